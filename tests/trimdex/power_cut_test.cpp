// Records one session's writes and syncs, lays the drive out as a power cut after each sync would leave it,
// and has trimdex repair that as the loader would after a kill.
#include "support/power_cut.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "dictionary/relationships.h"
#include "dictionary/repair.h"
#include "dictionary/type_binding.h"
#include "entity/commands.h"
#include "records/repair.h"
#include "reportdef/entity_list.h"
#include "standins/trimdex/trimdex.h"
#include "support/dictionary_fixture.h"
#include "trimdex/small_project.h"

namespace sw::trimdex {
namespace {

using namespace dictionary;
using namespace test;
namespace fs = std::filesystem;

/// Tests that ctest can run side by side, each with every sixth cut point.
constexpr int shards = 6;

/// With the element that the record names.
const std::string entities = "\n  [ELE.Colour]" + std::string(small_project);

constexpr std::string_view settings = R"(
[environment]
FORM = 'C:\SW'
SYS = 'C:\SW'
TMP = 'C:\TMP'
)";

/// The records of a dictionary's data file by their keys, read piece by piece from its bytes alone. The LOG
/// record is left out: its counter may run ahead.
using Records = std::map<std::string, std::string>;

Records records_in(const std::string& data) {
  constexpr std::size_t piece_header = 6;
  const auto number = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(data[at]) |
                                    static_cast<unsigned char>(data[at + 1]) << 8);
  };
  Records found;
  for (std::size_t at = data.size() >= 4 ? number(2) : data.size(); at + piece_header <= data.size();) {
    const std::size_t mark = number(at);
    const std::size_t space = number(at + 2);
    if (mark != 0xFAFA && mark != 0xFDFD && mark != 0xFBFB) break;
    const std::string record = data.substr(at + piece_header, number(at + 4));
    if (mark == 0xFAFA && record.size() >= sizeof(StoredKey) && record.front() != '\0') {
      found[record.substr(0, sizeof(StoredKey))] = record;
    }
    at += piece_header + space;
  }
  return found;
}

std::string read_host_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

std::string name_of(const std::string& key) {
  return format_text("%d %d %s", key[0], key[1],
                     std::string(EntityName(key.substr(2, 32)).trimmed()).c_str());
}

/// Relationship records get ids of their own, which a repair may give anew: only their entries count.
std::string compared_part(const std::string& key, const std::string& record) {
  const auto key_class = static_cast<KeyClass>(key[0]);
  if (key_class != KeyClass::relationships && key_class != KeyClass::diagram_relationships) return record;
  return record.substr(std::min(record.size(), offsetof(RelationshipRecord, entry_count)));
}

/// A change that trimdex finishes is made by its own user, and today.
std::string as_made_in_session(std::string record, const std::string& expected) {
  if (record.size() < sizeof(AuditHeader) || expected.size() < sizeof(AuditHeader)) return record;
  auto header = load<AuditHeader>(record);
  if (header.changed_by.trimmed() != "trimdex") return record;
  const auto made = load<AuditHeader>(expected);
  header.changed_by = made.changed_by;
  header.date_changed = made.date_changed;
  store(record, header);
  return record;
}

/// The names of the records that only one side has, or that differ.
std::string differences(const Records& found, const Records& expected) {
  std::string names;
  for (const auto& [key, record] : found) {
    const auto other = expected.find(key);
    if (other == expected.end() ||
        compared_part(key, other->second) != compared_part(key, as_made_in_session(record, other->second))) {
      names += " [" + name_of(key) + (other == expected.end() ? " added]" : " changed]");
    }
  }
  for (const auto& [key, record] : expected) {
    if (!found.contains(key)) names += " [" + name_of(key) + " missing]";
  }
  return names;
}

/// One change of the session, and the changes of the disk that it made.
struct Change {
  std::string name;
  std::size_t first = 0;  ///< Of the recorded changes.
  std::size_t end = 0;
  Records after;
};

using Session = std::vector<std::pair<std::string, std::function<Status()>>>;

class PowerCut : public DictionaryTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    open_project(entities);
    add_entities(R"(ELS.Stock."Entry Type" = [["ELE", "Price"]])");
    close_project();
    drive_.write("SESSION.TOML", std::string(settings));
    states_ = drive_.path() + "-states";
    fs::create_directories(states_);
    fs::copy(drive_.path(), states_ + "/before", fs::copy_options::recursive);
  }
  ~PowerCut() override { fs::remove_all(states_); }

  /// The dictionary's records as the session has them now, which is all on the disk after a change.
  Records records_now() const { return records_in(read_host_file(drive_ / "PROJECT/PCSWD.DAT")); }

  void record_session(const Session& session) {
    const ChangeRecorder recorder(states_ + "/changes");
    open_project();
    before_ = records_now();
    for (const auto& [name, work] : session) {
      Change change{name, recorder.changes().size()};
      ASSERT_EQ(work(), Status::ok) << name;
      change.end = recorder.changes().size();
      change.after = records_now();
      changes_.push_back(std::move(change));
    }
    close_project();
    recorded_ = recorder.changes();
  }

  /// Adds, rewrites, renames, copies and deletes entities, stores a list, and grows the files.
  static Session whole_session() {
    Session work = {
        {"add", [] { return add("ELE", "Price", "Weight"); }},
        {"add a record", [] { return add("REC", "Item", "Order"); }},
        {"rewrite", rewrite_item},
        {"rename an element", [] { return rename("ELE", "Price", "Cost"); }},
        {"rename a process", [] { return rename("PRC", "Sell", "Vend"); }},
        {"copy", [] { return entity::copy_entity("Order", "Order Two", type("REC")); }},
        {"store a list", store_list},
        {"delete an element",
         [] { return entity::delete_entities("Colour", type("ELE"), entity::Confirm::no); }},
        {"rename a diagram", [] { return rename("DFD", "Overview", "Context"); }},
        {"delete a record", [] { return entity::delete_entities("Item", type("REC"), entity::Confirm::no); }},
    };
    for (int number = 0; number < 24; ++number) {
      work.emplace_back(format_text("add element %d", number),
                        [number] { return add("ELE", "Weight", format_text("Extra-%02d", number)); });
      if (number % 2 == 0) {
        work.emplace_back(format_text("add record %d", number),
                          [number] { return add("REC", "Order", format_text("Copy-%02d", number)); });
      }
    }
    work.emplace_back("store a long list", [] { return store_long_list("First"); });
    work.emplace_back("store over the long list", [] { return store_long_list("Second"); });
    work.emplace_back("rename a record", [] { return rename("REC", "Order", "Sale"); });
    work.emplace_back("delete a process",
                      [] { return entity::delete_entities("Vend", type("PRC"), entity::Confirm::no); });
    return work;
  }

  /// A new entity with the form data of another.
  static Status add(std::string_view code, std::string_view model, std::string_view name) {
    std::string record = record_of(code, model);
    header_of(record).entity_name = name;
    return add_entity(bind_type_cursor(type(code)), record);
  }

  static Status rewrite_item() {
    std::string record = record_of("REC", "Item");
    auto& entries = overlay<ElementListRecord>(record).entries;
    entries[0].name = "Weight";
    entries[40].name = "Size";
    return rewrite_entity(bind_type_cursor(type("REC")), record);
  }

  static Status rename(std::string_view code, std::string_view name, std::string_view new_name) {
    if (code == "REC" || code == "ELE") type_ahead({"N"});
    return entity::rename_entity(name, new_name, type(code));
  }

  static Status store_list() { return store_names("Stock", {"Weight", "Cost", "Colour"}); }

  static Status store_names(std::string_view list_name, const std::vector<std::string>& names) {
    records::WorkList list;
    Status status = reportdef::create_entity_list(list);
    for (const std::string& name : names) {
      if (status == Status::ok) status = list_append(list, "ELE" + padded(name, 32));
    }
    return status == Status::ok ? store_entity_list(list_name, list, reportdef::Continuations::numbered)
                                : status;
  }

  /// A list of two records, each of them rewritten in place when another is stored over it.
  static Status store_long_list(std::string_view prefix) {
    std::vector<std::string> names;
    for (int number = 0; number < 150; ++number)
      names.push_back(format_text("%s-%03d", prefix.data(), number));
    return store_names("Long", names);
  }

  /// The records that a cut just after `cut` may leave: as after the last change confirmed, or as after the
  /// one that was under way.
  std::vector<Records> allowed_at(std::size_t cut) const {
    const Records* confirmed = &before_;
    for (const Change& change : changes_) {
      if (cut < change.first) break;
      if (cut < change.end) return {*confirmed, change.after};
      confirmed = &change.after;
    }
    return {*confirmed};
  }

  /// A change of the session that takes several changes of the dictionary, such as a list stored over one
  /// of several records, may also leave any state between them: where all it wrote up to a sync is there,
  /// and no change is pending.
  std::vector<Records> settled_within(std::size_t cut) const {
    std::vector<Records> settled;
    const auto change = std::ranges::find_if(changes_, [&](const Change& made) { return cut < made.end; });
    if (change == changes_.end() || cut < change->first) return settled;
    for (const std::size_t point : cut_points(recorded_)) {
      if (point < change->first || point > cut) continue;
      const std::string state = states_ + "/settled";
      link_copy(states_ + "/before", state);
      lay_out_cut(
          recorded_, point, [](std::size_t) { return Tear{Fate::kept}; }, state);
      const std::string data = read_host_file(state + "/PROJECT/PCSWD.DAT");
      if (data.size() > IntentRecord::file_offset && data[IntentRecord::file_offset] == 0) {
        settled.push_back(records_in(data));
      }
      fs::remove_all(state);
    }
    return settled;
  }

  std::string change_at(std::size_t cut) const {
    for (const Change& change : changes_) {
      if (cut < change.end) return cut < change.first ? "between changes" : "during " + change.name;
    }
    return "after the session";
  }

  /// What the loader does after a kill: the real trimdex. Its exit code, and what it printed.
  static std::pair<int, std::string> run_trimdex(const std::string& state) {
    const std::string report = state + ".report";
    const pid_t child = fork();
    if (child == 0) {
      std::ignore = std::freopen(report.c_str(), "w", stdout);
      execl(SW_PROGRAM_DIR "/trimdex", "trimdex", state.c_str(), nullptr);
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_host_file(report)};
  }

  /// Empty when the state opens and repairs as it should.
  std::string fault_in_state(std::size_t cut, const Chooser& choose) const {
    const std::string state = states_ + format_text("/cut-%zu", cut);
    link_copy(states_ + "/before", state);
    lay_out_cut(recorded_, cut, choose, state);
    const auto [code, report] = run_trimdex(state);
    std::string fault = code == EXIT_SUCCESS ? "" : " trimdex did not call it sound;";
    fault += fault_in_records(cut, read_host_file(state + "/PROJECT/PCSWD.DAT"), report);
    fs::remove_all(state);
    fs::remove(state + ".report");
    if (fault.empty()) return fault;
    return format_text("cut at change %zu (%s):", cut, change_at(cut).c_str()) + fault + "\n" + report;
  }

  std::string fault_in_records(std::size_t cut, const std::string& data, const std::string& report) const {
    std::string fault;
    if (data.size() < IntentRecord::file_offset + sizeof(IntentRecord) ||
        data[IntentRecord::file_offset] != 0) {
      fault += " a change is left pending;";
    }
    Records found = records_in(data);
    std::vector<Records> allowed = allowed_at(cut);
    // A delete that had begun on the diagrams is named for the user to make again, and the entity stays.
    if (report.find("may be half changed: delete it again") != std::string::npos) {
      const auto of_no_entity = [](const auto& record) { return record.first.front() != '\1'; };
      std::erase_if(found, of_no_entity);
      for (Records& records : allowed) std::erase_if(records, of_no_entity);
    }
    const auto matches = [&](const Records& records) { return differences(found, records).empty(); };
    if (std::ranges::none_of(allowed, matches) && std::ranges::none_of(settled_within(cut), matches)) {
      for (const Records& records : allowed) fault += differences(found, records) + " or";
      fault += " none;";
    }
    return fault;
  }

  /// The number of changes that a cut just after `cut` finds confirmed.
  std::size_t confirmed_at(std::size_t cut) const {
    return std::ranges::count_if(changes_, [&](const Change& change) { return change.end <= cut; });
  }

  Records before_;
  std::vector<Change> changes_;
  std::vector<platform::RecordedChange> recorded_;
  std::string states_;
};

/// `make test` gives each cut point one of four fates in turn. SW_POWER_CUTS=all gives it all of them, and
/// SW_POWER_CUT_DRAWS (8) times two drawn at random.
TEST_P(PowerCut, LosesNothingConfirmedAndLeavesEveryOtherChangeWholeOrAbsent) {
  const char* setting = std::getenv("SW_POWER_CUTS");
  const bool all = setting != nullptr && std::string_view(setting) == "all";
  const char* draws = std::getenv("SW_POWER_CUT_DRAWS");
  ASSERT_NO_FATAL_FAILURE(record_session(whole_session()));
  const std::vector<std::size_t> cuts = cut_points(recorded_);
  std::size_t states = 0;
  std::size_t confirmed = 0;
  std::size_t failed = 0;
  for (std::size_t point = GetParam(); point < cuts.size(); point += shards) {
    const std::vector<Chooser> choices = fates(cuts[point], !all               ? 1
                                                            : draws != nullptr ? std::atoi(draws)
                                                                               : 8);
    for (std::size_t choice = 0; choice < choices.size(); ++choice) {
      if (!all && choice != point % choices.size()) continue;
      const std::string fault = fault_in_state(cuts[point], choices[choice]);
      ++states;
      confirmed += confirmed_at(cuts[point]);
      if (!fault.empty() && ++failed <= 5) ADD_FAILURE() << "fate " << choice << ", " << fault;
    }
  }
  std::printf("%zu cut points, %zu states opened, %zu confirmed changes checked, %zu states went wrong\n",
              (cuts.size() + shards - 1 - GetParam()) / shards, states, confirmed, failed);
  EXPECT_EQ(failed, 0);
}

INSTANTIATE_TEST_SUITE_P(Shard, PowerCut, testing::Range(0, shards));

using PowerCutInPlace = PowerCut;

/// Every write left unsynced is torn, at each cut point in turn.
std::vector<Chooser> tearings() {
  std::vector<Chooser> tears;
  for (const Fate fate : {Fate::torn_head, Fate::torn_tail}) {
    for (const std::size_t block : {512, 4096})
      tears.emplace_back([=](std::size_t) { return Tear{fate, block}; });
  }
  return tears;
}

TEST_F(PowerCutInPlace, LeavesAListStoredOverAnotherAndARecordsRelationshipsOldOrNew) {
  Session session{{"store a long list", [] { return store_long_list("First"); }}};
  // Each add rewrites the relationship records of the two elements that the record holds.
  for (int number = 0; number < 12; ++number) {
    session.emplace_back(format_text("add holder %d", number),
                         [number] { return add("REC", "Item", format_text("Holder-%02d", number)); });
  }
  session.emplace_back("store over the long list", [] { return store_long_list("Second"); });
  ASSERT_NO_FATAL_FAILURE(record_session(session));
  std::size_t failed = 0;
  for (const std::size_t cut : cut_points(recorded_)) {
    for (const Chooser& choice : tearings()) {
      const std::string fault = fault_in_state(cut, choice);
      if (!fault.empty() && ++failed <= 3) ADD_FAILURE() << fault;
    }
  }
  EXPECT_EQ(failed, 0);
}

using PowerCutInARename = PowerCut;

TEST_F(PowerCutInARename, LeavesTheEntityUnderOneOfItsNames) {
  ASSERT_NO_FATAL_FAILURE(record_session({{"rename", [] { return rename("ELE", "Price", "Cost"); }}}));
  const std::string price(view_of(StoredKey{KeyClass::entity, type("ELE").type_number, EntityName("Price")}));
  const std::string cost(view_of(StoredKey{KeyClass::entity, type("ELE").type_number, EntityName("Cost")}));
  for (const std::size_t cut : cut_points(recorded_)) {
    for (const Chooser& choice : fates(cut, 4)) {
      const std::string state = states_ + "/state";
      link_copy(states_ + "/before", state);
      lay_out_cut(recorded_, cut, choice, state);
      const auto [code, report] = run_trimdex(state);
      const Records found = records_in(read_host_file(state + "/PROJECT/PCSWD.DAT"));
      ASSERT_NE(found.contains(price), found.contains(cost)) << "cut at change " << cut << "\n" << report;
    }
  }
}

TEST_F(PowerCutInARename, MovesTheRelationshipsOfAProcessAndADiagramWhole) {
  ASSERT_NO_FATAL_FAILURE(
      record_session({{"rename a process", [] { return rename("PRC", "Sell", "Vend"); }},
                      {"rename a diagram", [] { return rename("DFD", "Overview", "Context"); }}}));
  for (const std::size_t cut : cut_points(recorded_)) {
    for (const Chooser& choice : fates(cut, 4)) EXPECT_EQ(fault_in_state(cut, choice), "");
  }
}

/// The repair of a state that a cut of the session left, with its own writes recorded, so that they can be
/// cut in turn.
struct Repair {
  int code = 0;
  Records records;
  std::string report;
  std::vector<platform::RecordedChange> changes;
};

class PowerCutInARepair : public PowerCut {
 protected:
  /// Changes an entity list, a record's element list, relationships and diagrams: a cut in any of them leaves
  /// a change for the repair to take back and settle.
  static Session settled_session() {
    return {
        {"add a record", [] { return add("REC", "Item", "Order"); }},
        {"rename a list", [] { return rename("ELS", "Stock", "Goods"); }},
        {"rename a record", [] { return rename("REC", "Item", "Sale"); }},
        {"rename an element", [] { return rename("ELE", "Price", "Cost"); }},
        {"rewrite", [] { return rewrite_named("Order"); }},
        {"rename a diagram", [] { return rename("DFD", "Overview", "Context"); }},
        {"delete an element",
         [] { return entity::delete_entities("Colour", type("ELE"), entity::Confirm::no); }},
        {"delete a record",
         [] { return entity::delete_entities("Order", type("REC"), entity::Confirm::no); }},
    };
  }

  static Status rewrite_named(std::string_view name) {
    std::string record = record_of("REC", name);
    overlay<ElementListRecord>(record).entries[3].name = "Weight";
    return rewrite_entity(bind_type_cursor(type("REC")), record);
  }

  /// A copy that shares nothing with `from`, since a repair writes its files in place.
  static void full_copy(const std::string& from, const std::string& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
  }

  /// trimdex in a child of this process, whose writes the recorder sees.
  Repair recorded_repair(const std::string& state) const {
    const ChangeRecorder recorder(states_ + "/repair-changes");
    const std::string report = state + ".report";
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      std::ignore = std::freopen(report.c_str(), "w", stdout);
      platform::release_program_state();  // As a program of its own would start.
      int code = EXIT_FAILURE;
      const std::vector<std::string> arguments{"trimdex", state};
      try {
        code = trimdex_main(arguments);
      } catch (const platform::ProgramEnd& end) {
        code = end.exit_code;
      }
      std::fflush(stdout);
      _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Repair repair{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                  records_in(read_host_file(state + "/PROJECT/PCSWD.DAT")), read_host_file(report),
                  recorder.changes()};
    fs::remove(report);
    return repair;
  }

  /// Empty when trimdex, cut at `cut` of its own writes and run again, ends as the repair that nothing cut.
  std::string fault_in_rerun(const std::string& state, const Repair& uncut, std::size_t cut,
                             const Chooser& choose) const {
    const std::string rerun = states_ + "/rerun";
    full_copy(state, rerun);
    lay_out_cut(uncut.changes, cut, choose, rerun);
    const auto [code, report] = run_trimdex(rerun);
    const std::string data = read_host_file(rerun + "/PROJECT/PCSWD.DAT");
    fs::remove_all(rerun);
    fs::remove(rerun + ".report");
    std::string fault =
        code == uncut.code ? "" : format_text(" trimdex ended with %d, not %d;", code, uncut.code);
    if (data.size() < IntentRecord::file_offset + sizeof(IntentRecord) ||
        data[IntentRecord::file_offset] != 0) {
      fault += " a change is left pending;";
    }
    if (const std::string names = differences(records_in(data), uncut.records); !names.empty()) {
      fault += names + ";";
    }
    if (fault.empty()) return fault;
    return format_text("repair cut at its change %zu:", cut) + fault + "\n" + report;
  }

  /// Lays out the cut of the session, repairs it, and cuts that repair at each of its syncs, with the fates
  /// that `repair_fates` gives for the number of the cut. The number of reruns that went wrong, of `reruns`.
  std::size_t faults_in_repairs_of(std::size_t session_cut, const Chooser& choose,
                                   const std::function<std::vector<Chooser>(std::size_t point)>& repair_fates,
                                   std::size_t& reruns,
                                   const std::function<void(const std::string&)>& damage = {}) const {
    const std::string state = states_ + "/state";
    const std::string original = states_ + "/original";
    link_copy(states_ + "/before", state);
    lay_out_cut(recorded_, session_cut, choose, state);
    if (damage) damage(state);
    full_copy(state, original);
    full_copy(original, state);  // The repair must not write through a link into the states before it.
    const Repair uncut = recorded_repair(state);
    std::size_t failed = 0;
    const std::vector<std::size_t> cuts = cut_points(uncut.changes);
    for (std::size_t point = 0; point < cuts.size(); ++point) {
      const std::vector<Chooser> choices = repair_fates(point + session_cut);
      for (std::size_t choice = 0; choice < choices.size(); ++choice) {
        ++reruns;
        const std::string fault = fault_in_rerun(original, uncut, cuts[point], choices[choice]);
        if (!fault.empty() && ++failed <= 3) {
          ADD_FAILURE() << "cut of the session at change " << session_cut << " (" << change_at(session_cut)
                        << "), repair fate " << choice << "; " << fault << "The repair that nothing cut:\n"
                        << uncut.report;
        }
      }
    }
    fs::remove_all(state);
    fs::remove_all(original);
    return failed;
  }
};

/// `make test` gives each cut of the session, and each of the repair's own, one fate in turn.
/// SW_POWER_CUTS=all gives each of them six: dropped, kept, and four drawn at random.
TEST_P(PowerCutInARepair, EndsWhenRunAgainAsTheRepairThatNothingCut) {
  const char* setting = std::getenv("SW_POWER_CUTS");
  const bool all = setting != nullptr && std::string_view(setting) == "all";
  ASSERT_NO_FATAL_FAILURE(record_session(settled_session()));
  const auto repair_fates = [all](std::size_t number) {
    std::vector<Chooser> choices = fates(number, all ? 2 : 1);
    if (all) return choices;
    return std::vector<Chooser>{choices[number % choices.size()]};
  };
  const std::vector<std::size_t> cuts = cut_points(recorded_);
  std::size_t reruns = 0;
  std::size_t failed = 0;
  for (std::size_t point = GetParam(); point < cuts.size(); point += shards) {
    const std::vector<Chooser> choices = fates(cuts[point], all ? 2 : 1);
    for (std::size_t choice = 0; choice < choices.size(); ++choice) {
      if (all || choice == point % choices.size()) {
        failed += faults_in_repairs_of(cuts[point], choices[choice], repair_fates, reruns);
      }
    }
  }
  std::printf("%zu repairs cut and run again, %zu went wrong\n", reruns, failed);
  EXPECT_GT(reruns, 0);
  EXPECT_EQ(failed, 0);
}

INSTANTIATE_TEST_SUITE_P(Shard, PowerCutInARepair, testing::Range(0, shards));

/// A list's record spans blocks of the disk, so that the write of it under its new name can tear.
TEST_F(PowerCutInARepair, FinishesTheRenameOfAListWhole) {
  std::vector<std::string> names(30);
  for (std::size_t number = 0; number < names.size(); ++number) {
    names[number] = format_text("Element-%02zu", number);
  }
  ASSERT_NO_FATAL_FAILURE(record_session({{"store a list", [&] { return store_names("Cut", names); }},
                                          {"rename the list", [] { return rename("ELS", "Cut", "Kept"); }}}));
  // The session is cut just before its rename was confirmed: it is taken back, and the repair renames.
  const std::vector<std::size_t> cuts = cut_points(recorded_);
  const auto last = std::ranges::find_if(cuts.rbegin(), cuts.rend(), [&](std::size_t cut) {
    return change_at(cut) == "during rename the list";
  });
  ASSERT_NE(last, cuts.rend());
  std::size_t reruns = 0;
  const std::size_t failed = faults_in_repairs_of(
      *last, [](std::size_t) { return Tear{Fate::dropped}; }, [](std::size_t) { return tearings(); }, reruns);
  std::printf("%zu repairs cut and run again, %zu went wrong\n", reruns, failed);
  EXPECT_GT(reruns, 0);
  EXPECT_EQ(failed, 0);
}

/// The repair makes changes of its own when no change of the session is pending: a record that holds
/// another's id is stored again with a new one, and the relationships that it implies with it.
TEST_F(PowerCutInARepair, KeepsARecordWhoseIdAnotherHoldsWhereverTheRepairIsCut) {
  ASSERT_NO_FATAL_FAILURE(record_session({{"add a record", [] { return add("REC", "Item", "Order"); }}}));
  const auto give_order_the_id_of_price = [](const std::string& state) {
    const std::string path = state + "/PROJECT/PCSWD.DAT";
    std::string data = read_host_file(path);
    const auto id_at = [&](std::string_view code, std::string_view name) {
      const StoredKey key{KeyClass::entity, type(code).type_number, EntityName(name)};
      const std::size_t found = data.find(view_of(key));
      EXPECT_NE(found, std::string::npos) << name;
      return found + offsetof(StoredHead, entity_id);
    };
    data.replace(id_at("REC", "Order"), sizeof(EntityId), data, id_at("ELE", "Price"), sizeof(EntityId));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
  };
  std::size_t reruns = 0;
  const std::size_t failed = faults_in_repairs_of(
      cut_points(recorded_).back(), [](std::size_t) { return Tear{Fate::kept}; },
      [](std::size_t) { return tearings(); }, reruns, give_order_the_id_of_price);
  std::printf("%zu repairs cut and run again, %zu went wrong\n", reruns, failed);
  EXPECT_GT(reruns, 0);
  EXPECT_EQ(failed, 0);
}

}  // namespace
}  // namespace sw::trimdex
