// Fails each write of a piece of work in turn, once and from then on. The user has to be told, nothing may
// report success, and after the repair that the loader would run nothing stored earlier may be missing.
#include "entity/editing.h"
#include "records/repair.h"
#include "report/standard_reports.h"
#include "reportdef/entity_list.h"
#include "standins/trimdex/trimdex.h"
#include "support/dictionary_fixture.h"
#include "support/project_state.h"

namespace sw::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Effect = platform::WriteFault::Effect;

class FullDisk : public DictionaryTest {
 protected:
  // `work` runs once for each write that is failed, so it has to give the same result from the
  // same files. `state` reads what has to survive, and is called while the project is closed.
  struct Sweep {
    std::vector<Step> keys;
    std::function<Status()> work;
    ::testing::Matcher<std::string> complaint;
    std::function<NamedBytes()> state = stored_records;
  };

  /// Starts from the project as it is, which is open.
  void fail_each_write(const Sweep& sweep) {
    close_project();
    const NamedBytes start = project_files();
    const NamedBytes before = sweep.state();
    // A run without a fault shows what the finished work looks like.
    ASSERT_EQ(attempt(sweep, 1, Effect::none).status, Status::ok);
    const NamedBytes after = sweep.state();
    for (const Effect effect : {Effect::fail_once, Effect::fail_from_then_on}) {
      for (int write = 1;; ++write) {
        SCOPED_TRACE(format_text("effect %d, write %d", number_of(effect), write));
        restore_project_files(start);
        const Attempt result = attempt(sweep, write, effect);
        if (!result.struck) {
          // Ending at write 3 or later proves that at least two writes were failed, so the sweep
          // can't pass by testing nothing.
          EXPECT_GT(write, 2);
          break;
        }
        EXPECT_NE(result.status, Status::ok);
        EXPECT_THAT(result.told, sweep.complaint);
        ASSERT_TRUE(trimdex::repair_dictionary("C:\\PROJECT\\pcswd").sound);
        ASSERT_EQ(records::check_file_set("pcswd"), std::nullopt);
        const NamedBytes found = sweep.state();
        // The state has to be entirely the old or entirely the new one. A mixture isn't equal to
        // `before`, so it is compared with `after` and its differences are shown.
        ASSERT_THAT(differences(found, found == before ? before : after), IsEmpty());
      }
    }
  }

 private:
  struct Attempt {
    Status status;
    bool struck;
    std::string told;  ///< The status line at the first wait after the keys, or else at the end.
  };

  Attempt attempt(const Sweep& sweep, int write, Effect effect) {
    open_project();
    // The keys type over what the fields hold: "Item " with its blank covers all five letters of
    // "Price".
    state_area().overstrike_mode = 1;
    std::optional<std::string> told;
    script(sweep.keys);
    // This step runs when the keys are used up and the work waits for another, which is when the
    // user would read the complaint. The enter then lets the work go on.
    script({[&] { told = status_line(); }, KeyCode::enter});
    break_write(write, effect);
    const Status status = sweep.work();
    const bool struck = effect != Effect::none && platform::machine().write_fault.steps >= write;
    const Attempt result{status, struck, told.value_or(status_line())};
    // A fault that wasn't reached is removed before the close, or it could strike there unnoticed.
    // One that struck stays, so a lasting failure affects the close as well.
    if (!struck) mend_writes();
    dictionary::close_dictionary(dictionary::project_dictionary());
    mend_writes();
    drop_script();
    close_project();
    return result;
  }
};

TEST_F(FullDisk, DuringAnEntitySave) {
  open_project(R"(ELS.Stock."Entry Type" = [["ELE", "Price"], ["ELE", "Size"]])");
  fail_each_write({
      .keys = {"\t\t\tREC\tItem \tELE\tWeight\tELE\tColour", KeyCode::f3},
      .work = [] { return entity::add_or_modify_entity(type("ELS"), "Stock", dictionary::Command::modify); },
      .complaint = HasSubstr("System Error SWD 10"),
  });
  // The last attempt ran without a failure, so the new entry has to be there. This shows that the
  // keys did change the entity.
  EXPECT_THAT(stored_records()["1 43 Stock"], HasSubstr("RECItem "));
}

/// Every entry is the same entity, or one other, so that few writes go into relationships.
Status store_list(int count, int place_of_other) {
  records::WorkList list;
  EXPECT_EQ(reportdef::create_entity_list(list), Status::ok);
  for (int place = 0; place < count; ++place) {
    EXPECT_EQ(list_append(list, "ELE" + padded(place == place_of_other ? "Other" : "Same", 32)), Status::ok);
  }
  return store_entity_list("Stock", list, reportdef::Continuations::numbered);
}

TEST_F(FullDisk, DuringAListStore) {
  // Reads the list back entry by entry, with the place as the key, so that a lost or moved entry
  // shows. It opens and closes the project itself.
  const auto entries = [this] {
    open_project();
    reportdef::EntityListRecord first;
    records::WorkList list;
    EXPECT_EQ(read_entity_list("Stock", first), Status::ok);
    EXPECT_EQ(reportdef::create_entity_list(list), Status::ok);
    EXPECT_EQ(load_entity_list(first, list), Status::ok);
    NamedBytes found;
    // The number of entries found so far is also the place of the next one.
    for (std::string key(sizeof(dictionary::EntityKey), ' ');
         list_get(list, found.size(), key) == Status::ok;) {
      found.emplace(std::to_string(found.size()), key);
    }
    list = {};
    close_project();
    return found;
  };
  open_project();
  // The old list has 140 entries with the other one first, the new list 270 with it last, so the
  // two can't be confused.
  ASSERT_EQ(store_list(140, 0), Status::ok);
  fail_each_write({.work = [] { return store_list(270, 269); },
                   .complaint = HasSubstr("System Error SWD 10"),
                   .state = entries});
}

TEST_F(FullDisk, DuringAReportToAFile) {
  std::string elements;
  // Makes E0 to E59, the entities of the type that the report covers.
  for (int number = 0; number < 60; ++number) elements += format_text("ELE.E%d.Length = 5\n", number);
  open_project(elements);
  fail_each_write({
      .keys = {"NF", KeyCode::enter},
      .work =
          [] {
            return report::run_standard_report({type("ELE"), {}, reportdef::PrintFormat::output, "*"});
          },
      .complaint = shows(Message::work_list_full),
  });
}

}  // namespace
}  // namespace sw::test
