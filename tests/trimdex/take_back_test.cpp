// What trimdex makes of a change that a program left under way: taken back whole, also when trimdex itself is
// cut short, or nothing changed at all when its journal can't be used.
#include "standins/trimdex/take_back.h"

#include <sys/stat.h>

#include <filesystem>

#include "entity/commands.h"
#include "records/keyed/journal.h"
#include "standins/trimdex/trimdex.h"
#include "support/dictionary_fixture.h"
#include "support/power_cut.h"
#include "support/project_state.h"
#include "trimdex/small_project.h"

namespace sw::trimdex {
namespace {

using namespace dictionary;
using namespace test;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
namespace fs = std::filesystem;

const std::string path = "C:\\PROJECT\\pcswd";

/// The records and every file but the dictionary's own.
NamedBytes state() {
  NamedBytes files = project_files();
  std::erase_if(files, [](const auto& file) { return file.first.starts_with("PCSWD."); });
  files.merge(stored_records());
  return files;
}

// The constructor looks for the stop that the tests start from and keeps its files in
// interrupted_, with the state before the delete in before_. If no stop fits, interrupted_ stays
// empty, which is why the tests assert that it is not.
class TakeBack : public DictionaryTest {
 protected:
  TakeBack() {
    open_project(small_project);
    close_project();
    const NamedBytes start = project_files();
    before_ = state();
    // The last write of a delete that leaves it to be taken back: every record that it changes is changed,
    // and the data file relies on all of the journal.
    for (int write = 1; put_back(start), stopped_at_write(write, [this] { delete_item(); }); ++write) {
      // A later stop that fits replaces an earlier one, so the last of them remains. Stops that
      // leave nothing to take back are passed over.
      if (has_change_to_take_back(path) && journal_relied_on()) interrupted_ = project_files();
    }
  }
  // The folder lies beside the drive's own, where one of the cases puts a journal to link to.
  // Removing it is no error where it was not made.
  ~TakeBack() override { fs::remove_all(drive_.path() + "-outside"); }

  void delete_item() {
    open_project();
    EXPECT_EQ(entity::delete_entities("Item", type("REC"), entity::Confirm::no), Status::ok);
    close_project();
  }

  /// Also where a test has put a folder, a link or a pipe.
  void put_back(const NamedBytes& files) const {
    // Goes through the host's file system, because remove_all() takes away a folder with its
    // contents, a pipe, and a link without following it.
    for (const auto& entry : fs::directory_iterator(drive_ / "PROJECT")) fs::remove_all(entry.path());
    for (const auto& [name, bytes] : files) create_file(name, bytes);
  }

  static std::optional<records::keyed::JournalStamp> stamp() {
    return records::keyed::stamp_of(
        contents_of("PCSWD.DAT")
            .substr(records::keyed::spare_area_position, records::keyed::spare_area_size));
  }

  /// The file may go on with what an earlier change journaled.
  static std::size_t journal_end() {
    const auto journal = records::keyed::parse_journal(contents_of("PCSWD.JNL"));
    // A journal that can't be parsed counts as having its end at 0.
    return journal ? journal->whole_end : 0;
  }

  // Equal ends mean that the last whole entry of the journal is also the last that the data file
  // counts on, so damage before that end has to matter.
  static bool journal_relied_on() { return stamp() && stamp()->journal_end == journal_end(); }

  std::string journal_host() const { return drive_ / "PROJECT/PCSWD.JNL"; }

  NamedBytes before_;
  NamedBytes interrupted_;
};

TEST_F(TakeBack, NamesAJournalThatCantBeUsedAndChangesNothing) {
  ASSERT_FALSE(interrupted_.empty());
  const std::string journal = interrupted_.at("PCSWD.JNL");
  ASSERT_TRUE(stamp());
  const std::size_t end = stamp()->journal_end;
  const std::string outside = drive_.path() + "-outside";
  const auto changed = [&](std::size_t at) {
    // at is copied, as the parameter is gone by the time the case runs, while journal is a local
    // that outlives the cases.
    return [&, at] {
      std::string damaged = journal;
      damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
      create_file("PCSWD.JNL", damaged);
    };
  };
  const struct {
    std::string_view fault;
    std::function<void()> damage;
  } cases[] = {
      {"is missing", [&] { fs::remove(journal_host()); }},
      {"is a folder", [&] { fs::remove(journal_host()), fs::create_directory(journal_host()); }},
      {"is a link",
       [&] {
         // The link leads to a journal that is whole, so it is refused for being a link and not
         // for its contents. The same holds for the next case, whose link leads out of the
         // project.
         fs::rename(journal_host(), drive_ / "PROJECT/KEPT"), fs::create_symlink("KEPT", journal_host());
       }},
      {"is a link",
       [&] {
         fs::create_directories(outside);
         fs::rename(journal_host(), outside + "/PCSWD.JNL");
         fs::create_symlink(outside + "/PCSWD.JNL", journal_host());
       }},
      {"can't be read", [&] { fs::remove(journal_host()), mkfifo(journal_host().c_str(), 0600); }},
      {"is damaged", changed(9)},        // the header
      {"is damaged", changed(end / 2)},  // an entry
      {"is damaged", changed(end - 1)},  // the last entry
      {"ends short of the change", [&] { fs::resize_file(journal_host(), end - 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    put_back(interrupted_);
    c.damage();
    // symlink_status() looks at the link itself, and a missing file has a type of its own, so
    // comparing types later also shows that no journal was made or replaced.
    const fs::file_type left = fs::symlink_status(journal_host()).type();
    // Read just when it is a regular file: opening a pipe for reading would wait for a writer.
    const std::string journal_left = left == fs::file_type::regular ? contents_of("PCSWD.JNL") : "";
    const Outcome outcome = repair_dictionary(path);
    EXPECT_FALSE(outcome.sound);
    EXPECT_THAT(outcome.report, HasSubstr("C:\\PROJECT\\PCSWD.JNL, " + std::string(c.fault) + ".\n"));
    EXPECT_THAT(outcome.report, HasSubstr("NOT repaired: nothing was changed."));
    EXPECT_THAT(outcome.report, Not(HasSubstr("whole")));
    EXPECT_THAT(outcome.report, Not(HasSubstr("used again")));
    EXPECT_EQ(contents_of("PCSWD.DAT"), interrupted_.at("PCSWD.DAT"));
    EXPECT_EQ(contents_of("PCSWD.IDX"), interrupted_.at("PCSWD.IDX"));
    EXPECT_EQ(fs::symlink_status(journal_host()).type(), left);
    if (!journal_left.empty()) {
      EXPECT_EQ(contents_of("PCSWD.JNL"), journal_left);
    }
  }
}

TEST_F(TakeBack, FindsAnyBitThatIsWrongInAllOfTheJournalThatTheChangeWrote) {
  ASSERT_FALSE(interrupted_.empty());
  const std::string journal = interrupted_.at("PCSWD.JNL");
  ASSERT_TRUE(stamp());
  const std::size_t end = stamp()->journal_end;
  std::size_t passed_over = 0;
  for (std::size_t at = 0; at < end; at += 5) {
    put_back(interrupted_);
    std::string damaged = journal;
    // Steps of 5 reach the eight bits in turn: bytes 0, 5, 10, 15, 20, 25, 30 and 35 have bits 0,
    // 5, 2, 7, 4, 1, 6 and 3 flipped, and byte 40 starts again with bit 0.
    damaged[at] = static_cast<char>(damaged[at] ^ (1 << (at % 8)));
    create_file("PCSWD.JNL", damaged);
    const Outcome outcome = repair_dictionary(path);
    // Damage counts as passed over also when the repair reports it but has changed the data file.
    if (outcome.sound || contents_of("PCSWD.DAT") != interrupted_.at("PCSWD.DAT")) ++passed_over;
  }
  EXPECT_EQ(passed_over, 0);
}

TEST_F(TakeBack, TakesTheChangeBackWholeWhenTheJournalEndsInAnEntryCutWhileItWasAppended) {
  ASSERT_FALSE(interrupted_.empty());
  const std::string journal = interrupted_.at("PCSWD.JNL");
  const auto salt = load<records::keyed::JournalHeader>(journal).salt.value();
  // Made with the journal's own salt, so that the piece looks like a true next entry and its being
  // incomplete is what tells it apart.
  const std::string next = records::keyed::journal_entry_image(salt, 300, std::string(40, 'x'));
  for (const std::string& tail :
       {next.substr(0, 10), next.substr(0, next.size() - 1), std::string(512, '\0')}) {
    SCOPED_TRACE(tail.size());
    put_back(interrupted_);
    create_file("PCSWD.JNL", journal + tail);
    const Outcome outcome = repair_dictionary(path);
    EXPECT_TRUE(outcome.sound) << outcome.report;
    EXPECT_THAT(outcome.report, HasSubstr("Took back the change that was under way, whole."));
    EXPECT_THAT(differences(state(), before_), IsEmpty());
  }
}

/// Each write that no sync covers dropped, kept and torn, all alike; and, in a short run of them, each one
/// alone kept or alone dropped.
std::vector<Chooser> fates_at(const std::vector<platform::RecordedChange>& changes, std::size_t cut) {
  std::vector<Chooser> choices = fates(cut, 2);
  // first goes back to just after the last sync before the cut. With a sync at 3 and a cut at 7 it
  // ends at 4, and the loop below adds two choices for each of 4 to 7, eight in all.
  std::size_t first = cut;
  while (first > 0 && changes[first - 1].kind != platform::RecordedChange::Kind::sync) --first;
  // The number of added choices grows with the run, and each costs a full repair later, so a run
  // of 12 or more keeps to the general ones.
  if (cut - first >= 12) return choices;
  for (std::size_t only = first; only <= cut; ++only) {
    for (const Fate fate : {Fate::kept, Fate::dropped}) {
      const Fate others = fate == Fate::kept ? Fate::dropped : Fate::kept;
      choices.emplace_back([=](std::size_t index) { return Tear{index == only ? fate : others}; });
    }
  }
  return choices;
}

TEST_F(TakeBack, ARepairCutAtAnyOfItsWritesEndsWhenRunAgainAsTheRepairThatNothingCut) {
  ASSERT_FALSE(interrupted_.empty());
  put_back(interrupted_);
  ASSERT_TRUE(repair_dictionary(path).sound);
  const NamedBytes uncut = state();
  ASSERT_THAT(differences(uncut, before_), IsEmpty());

  put_back(interrupted_);
  std::vector<platform::RecordedChange> changes;
  {
    // The recorder lives for this one repair; the changes are copied out before it goes, and the
    // repairs below are not recorded.
    const ChangeRecorder recorder(drive_.path() + "-changes");
    std::ignore = repair_dictionary(path);
    changes = recorder.changes();
  }
  std::size_t states = 0;
  for (const std::size_t cut : cut_points(changes)) {
    const std::vector<Chooser> choices = fates_at(changes, cut);
    for (std::size_t choice = 0; choice < choices.size(); ++choice, ++states) {
      SCOPED_TRACE(format_text("cut after change %zu, fate %zu", cut, choice));
      put_back(interrupted_);
      lay_out_cut(changes, cut, choices[choice], drive_.path());
      const Outcome outcome = repair_dictionary(path);
      ASSERT_TRUE(outcome.sound) << outcome.report;
      ASSERT_THAT(differences(state(), uncut), IsEmpty()) << outcome.report;
    }
  }
  // Shows that cuts were in fact tried, as a loop without a round would pass too.
  EXPECT_GT(states, 10);
}

}  // namespace
}  // namespace sw::trimdex
