// Stops a process at each of its writes in turn, and looks at what trimdex makes of the files.
#include "records/repair.h"

#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "dictionary/record_store.h"
#include "dictionary/relationships.h"
#include "dictionary/type_binding.h"
#include "entity/commands.h"
#include "records/keyed/layout.h"
#include "standins/trimdex/trimdex.h"
#include "support/dictionary_fixture.h"
#include "support/project_state.h"
#include "trimdex/small_project.h"

namespace sw::trimdex {
namespace {

using namespace dictionary;
using namespace test;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Effect = platform::WriteFault::Effect;
using Work = std::function<void()>;

// The name has no extension because it stands for the whole file set, whose parts the tests reach
// singly as pcswd.dat, pcswd.idx and pcswd.out.
const std::string path = "C:\\PROJECT\\pcswd";

// The constructor leaves a closed small project and keeps its files in start_. A test that wants
// another starting point assigns start_, and start_over() then returns to that one.
class Repair : public DictionaryTest {
 protected:
  Repair() {
    open_project(small_project);
    close_project();
    start_ = project_files();
  }

  /// A program that makes one change, which is not to be lost, before the given one.
  Work program(const Work& change) {
    return [this, change] {
      open_project("[ELE.Earlier]");
      // The file marks that the addition of Earlier has returned. Where a stop leaves no marker,
      // Earlier may rightly be missing; where the marker is there, a missing Earlier is a failure.
      std::ignore = platform::write_file("\\EARLIER", "");
      change();
      close_project();
    };
  }

  void start_over() {
    restore_project_files(start_);
    // The marker lies in the root of the drive, outside the project folder, so it is removed by
    // name. One left from the previous round would make a missing Earlier look like a loss.
    platform::remove_file("\\EARLIER");
  }

  /// The records and every file but the dictionary's own.
  static NamedBytes state() {
    NamedBytes files = project_files();
    // A rebuild may lay out the dictionary's files differently for the same records, so they are
    // compared by the records read from them, under keys of class, type and name such as "1 1
    // Price".
    std::erase_if(files, [](const auto& file) { return file.first.starts_with("PCSWD."); });
    files.merge(stored_records());
    return files;
  }

  NamedBytes state_after(const Work& change) {
    start_over();
    program(change)();
    return state();
  }

  /// Afterwards the dictionary is sound, has nothing pending, and gives out no id that is in use.
  std::string repair() {
    const Outcome outcome = repair_dictionary(path);
    EXPECT_TRUE(outcome.sound) << outcome.report;
    EXPECT_EQ(records::check_file_set(path), std::nullopt);
    EXPECT_EQ(repair_dictionary(path).report, "") << "a second run finds it sound";
    open_project();
    EXPECT_FALSE(intent_pending(project_dictionary()));
    const EntityId next = assign_entity_id();
    std::string record(record_buffer_size, '\0');
    // Eight ids are probed and not one, so that a counter put back too low shows up even if the
    // first id after it is free. With next at 20, the ids 20 to 27 must have no record.
    for (EntityId id = next; id < next + 8; ++id) EXPECT_NE(read_entity_by_id(id, record), Status::ok);
    close_project();
    return outcome.report;
  }

  static void rewrite_item() {
    std::string record = record_of("REC", "Item");
    auto& entries = overlay<ElementListRecord>(record).entries;
    entries[0].name = "Weight";
    // Item has two entries, so index 40 lies well past the last one in use, while index 0 takes
    // Price out. The rewrite has both a relationship to drop and new ones to make.
    entries[40].name = "Size";
    EXPECT_EQ(rewrite_entity(bind_type_cursor(type("REC")), record), Status::ok);
  }

  static void remove(std::string_view code, std::string_view name) {
    EXPECT_EQ(entity::delete_entities(name, type(code), entity::Confirm::no), Status::ok);
  }

  static void rename(std::string_view code, std::string_view name) {
    // The key is queued before the call, as the rename of a record reads an answer and nobody is
    // there to type it.
    if (code == "REC") type_ahead({"N"});
    EXPECT_EQ(entity::rename_entity(name, "Renamed", type(code)), Status::ok);
  }

  NamedBytes start_;
};

// Runs each change once whole to learn its before and after, then repeatedly with the stop one
// write later. After the repair the state must equal one of the two.
TEST_F(Repair, AChangeThatIsStoppedAtAnyWriteIsThereWholeOrNotAtAll) {
  const std::pair<const char*, Work> changes[] = {
      {"add", [] { add_entities("[REC.New]\nEntry = ['Price', 'Weight', ['Item', 1, 3, 'R']]"); }},
      {"add naming a new element", [] { add_entities("[REC.New]\nEntry = ['Price', 'Novel']"); }},
      {"rewrite", rewrite_item},
      {"delete", [] { remove("REC", "Item"); }},
      {"rename a record", [] { rename("REC", "Item"); }},
      {"rename a process", [] { rename("PRC", "Sell"); }},
      {"rename a diagram", [] { rename("DFD", "Overview"); }},
  };
  const NamedBytes before = state_after([] {});
  for (const auto& [name, change] : changes) {
    const NamedBytes after = state_after(change);
    ASSERT_NE(before, after) << name;
    std::set<bool> outcomes;
    // The comma operator makes start_over() run before each attempt. The loop ends with the round
    // in which the program has fewer writes than the number given and so is not stopped.
    for (int write = 1; start_over(), stopped_at_write(write, program(change)); ++write) {
      SCOPED_TRACE(format_text("%s, write %d", name, write));
      const std::string report = repair();
      // A stop after the change is complete finds every id that it gave out noted as given.
      EXPECT_THAT(report, Not(HasSubstr("never given out")));
      NamedBytes found = state();
      // insert() leaves an Earlier that is already there alone, so this covers a stop before its
      // record was stored as well as one between the record and the marker.
      if (!platform::file_exists("\\EARLIER")) found.insert(*before.find("1 1 Earlier"));
      outcomes.insert(found == after);
      ASSERT_THAT(differences(found, found == before ? before : after), IsEmpty()) << report;
    }
    // Both outcomes must turn up: a repair that took back each change, however far it had come,
    // would pass the comparison above and fail here.
    EXPECT_EQ(outcomes.size(), 2) << name;
  }
}

TEST_F(Repair, ARenameThatItFinishesCarriesTheStampOfARename) {
  open_project();
  const auto before = load<AuditHeader>(record_of("PRC", "Sell"));
  close_project();
  int finished = 0;
  for (int write = 1; start_over(), stopped_at_write(write, program([] { rename("PRC", "Sell"); }));
       ++write) {
    SCOPED_TRACE(write);
    repair();
    open_project();
    if (has_entity("PRC", "Renamed")) {
      const auto after = load<AuditHeader>(record_of("PRC", "Renamed"));
      // The count goes up by exactly one, from 4 to 5 for example, whether the program or the
      // repair completed the rename.
      EXPECT_EQ(after.change_count, before.change_count + 1);
      // Either name is right: that of the test's user if the program got as far as the stamp,
      // trimdex if the repair wrote it.
      EXPECT_THAT(std::string(after.changed_by.trimmed()), ::testing::AnyOf("tester", "trimdex"));
      ++finished;
    }
    close_project();
  }
  EXPECT_GT(finished, 0);
}

TEST_F(Repair, NamesTheEntityWhoseDeleteLeftItsDiagramsHalfChanged) {
  const Work change = [] { remove("PRC", "Sell"); };
  const NamedBytes before = state_after([] {});
  const NamedBytes after = state_after(change);
  int warnings = 0;
  for (int write = 1; start_over(), stopped_at_write(write, program(change)); ++write) {
    const std::string report = repair();
    // Without the marker Earlier may be missing, and the state would differ from both for that
    // reason alone. A delete that ended whole, or was taken back whole, needs no warning.
    if (!platform::file_exists("\\EARLIER") || state() == before || state() == after) continue;
    ASSERT_THAT(report, HasSubstr("PRC \"Sell\"\n  may be half changed: delete it again")) << write;
    ++warnings;
    // Follows the report's advice on the repaired files, with no start_over() in between, and must
    // arrive where an unstopped delete does.
    program(change)();
    ASSERT_THAT(differences(state(), after), IsEmpty()) << write;
  }
  EXPECT_GT(warnings, 0);
}

// First looks for a stop that leaves a rename to be finished and makes it the starting point. Then
// the repair itself is interrupted, once by ending its process and once by failing writes.
TEST_F(Repair, ARepairThatStopsOrFailsAtAnyWriteCanBeRunAgain) {
  const Work change = [] { rename("PRC", "Sell"); };
  const NamedBytes after = state_after(change);
  for (int write = 1; start_over(), stopped_at_write(write, program(change)); ++write) {
    // Two signs together: the intent record still starts with the byte 1, and the new name is
    // already in the data file. The break leaves the files in just this state.
    if (contents_of("pcswd.dat").substr(IntentRecord::file_offset).starts_with('\1') &&
        contents_of("pcswd.dat").find("Renamed") != std::string::npos) {
      break;
    }
  }
  start_ = project_files();
  const Work trimdex = [] { repair_dictionary(path); };
  for (int write = 1; start_over(), stopped_at_write(write, trimdex); ++write) {
    SCOPED_TRACE(write);
    repair();
    ASSERT_THAT(differences(state(), after), IsEmpty());

    start_over();
    // Writes fail from this one on while the repair keeps running, so it has to report the
    // failure, which the stopped process above had no chance to do.
    break_write(write, Effect::fail_from_then_on);
    platform::set_input_feed([] { type_ahead({" "}); });
    const Outcome outcome = repair_dictionary(path);
    // The fault must be lifted before repair(), whose own writes would fail as well.
    mend_writes();
    EXPECT_FALSE(outcome.sound);
    EXPECT_THAT(outcome.report, HasSubstr("NOT repaired: a write failed"));
    repair();
    ASSERT_THAT(differences(state(), after), IsEmpty());
  }
}

// Gone gets a newer id than the project's records and is deleted again, so no entity tells of that
// id any more. The repair must still keep it from being given out.
TEST_F(Repair, AnIdThatNoRecordHoldsAnyMoreIsNotGivenOutAgain) {
  const Work killed = [this] {
    open_project();
    add_entities("[EXT.Gone]");
    std::ignore = platform::write_file(
        "\\GONE", std::to_string(load<AuditHeader>(record_of("EXT", "Gone")).entity_id.value()));
    remove("EXT", "Gone");
    std::string record = record_of("EXT", "Buyer");
    // Makes Buyer the entity of the last change, so that this change does not lead the repair to
    // Gone's id.
    EXPECT_EQ(rewrite_entity(bind_type_cursor(type("EXT")), record), Status::ok);
  };
  if (fork() == 0) {
    killed();
    // _exit() skips the destructors, and close_project() was not called, which leaves the
    // dictionary as a killed program does.
    _exit(0);
  }
  int status = 0;
  wait(&status);
  EXPECT_TRUE(repair_dictionary(path).sound);
  open_project();
  EXPECT_GT(assign_entity_id(), std::stoi(contents_of("\\GONE")));
}

TEST_F(Repair, LeavesASoundDictionaryAndOneBeyondRepairAsTheyAre) {
  EXPECT_EQ(repair_dictionary(path).report, "");
  EXPECT_THAT(differences(project_files(), start_), IsEmpty());

  std::string& data = start_["PCSWD.DAT"];
  // Six bytes give way to six, so the rest of the file keeps its place. data refers into start_,
  // so start_over() lays down the damaged file.
  data.replace(data.find("\xFA\xFA"), 6, "damage");
  start_over();
  const Outcome outcome = repair_dictionary(path);
  EXPECT_FALSE(outcome.sound);
  EXPECT_THAT(outcome.report, HasSubstr("Restore it from a backup"));
  EXPECT_THAT(differences(project_files(), start_), IsEmpty());
}

TEST_F(Repair, RebuildsFromWhatLiesUpToTheEndThatTheHeaderGivesAndIgnoresATornPieceBeyond) {
  const NamedBytes before = state();
  std::string data = contents_of("pcswd.dat");
  auto header = load<records::keyed::FileHeader>(data);
  // Marks the file as not closed, so that the repair rebuilds it although its records are sound.
  header.update_flag = records::keyed::UpdateFlag::in_use;
  data.replace(0, sizeof header, view_of(header));
  // logical_end is the position of the last byte that counts, so the torn piece starts one after
  // it. If it were 9999, the 512 bytes of x would fill 10000 to 10511.
  const std::size_t end = header.logical_end + 1;
  // A piece that was being added when the power went, torn in its header.
  data.resize(std::max(data.size(), end + 1024), '\xFF');
  data.replace(end, 512, std::string(512, 'x'));
  create_file("pcswd.dat", data);
  EXPECT_THAT(repair(), HasSubstr("It can be used again"));
  EXPECT_THAT(differences(state(), before), IsEmpty());

  // Now the header counts the same torn bytes as part of the file: 9999 would become 10511, the
  // last x. Inside the end they can't be ignored, and the repair gives up with an error.
  header.logical_end = header.logical_end + 512;
  create_file("pcswd.dat", data.replace(0, sizeof header, view_of(header)));
  const Outcome outcome = repair_dictionary(path);
  EXPECT_FALSE(outcome.sound);
  EXPECT_THAT(outcome.report, HasSubstr("keyed file error 123"));
}

TEST_F(Repair, NamesAFolderThatTakesTheNameOfItsWorkFile) {
  std::string data = contents_of("pcswd.dat");
  auto header = load<records::keyed::FileHeader>(data);
  // Without the flag the repair would find a sound dictionary and have no need of its work file.
  header.update_flag = records::keyed::UpdateFlag::in_use;
  create_file("pcswd.dat", data.replace(0, sizeof header, view_of(header)));
  ASSERT_TRUE(platform::make_directory("~REBUILD.DAT"));
  const Outcome outcome = repair_dictionary(path);
  EXPECT_FALSE(outcome.sound);
  EXPECT_THAT(outcome.report, HasSubstr("C:\\PROJECT\\~REBUILD.DAT is a folder: move it away"));
  EXPECT_THAT(outcome.report, Not(HasSubstr("Make room")));
}

/// Stores the record of that key anew, as `change` leaves it, through a dictionary that is closed cleanly.
void change_stored_record(const StoredKey& key, const std::function<void(std::string&)>& change,
                          Write write = Write::rewrite) {
  std::string record;
  ASSERT_EQ(read_stored_record(project_dictionary(), key, record), Status::ok);
  change(record);
  // The key is read from the changed record and not taken from the argument, so a change may move
  // the record to another key. That needs Write::add, and the record under the old key stays.
  ASSERT_EQ(write_entity_record(project_dictionary(), load<StoredKey>(record), record, write), Status::ok);
}

// The damage goes through the dictionary's own calls and a clean close, so it shows in the records
// alone. The repair must bring back the full state from before.
TEST_F(Repair, MendsRecordsThatBreakTheirInvariantsThoughTheFilesAreSound) {
  constexpr std::size_t count_at = offsetof(RelationshipRecord, entry_count);
  constexpr std::size_t entries_at = offsetof(RelationshipRecord, slots);
  const auto negate_id = [](std::string& record) {
    // A copy stored beside its original can't carry the same id, so it gets the negated one.
    store(record, Le<EntityId>(negated(load<StoredHead>(record).entity_id)), offsetof(StoredHead, entity_id));
  };
  const auto raise_count = [](std::uint16_t by) {
    return [by](std::string& record) {
      store(record, Le<std::uint16_t>(load<Le<std::uint16_t>>(record, count_at) + by), count_at);
    };
  };
  const struct {
    const char* damage;
    KeyClass key_class;
    std::function<void(std::string&)> change;
    // The lengths in these texts follow from the damage. Price's relationship record is 253 bytes
    // long, so 130 more make 383. Sell's is cut 7 bytes into its second slot, which makes 143, as
    // the head and the first slot take 136.
    const char* told;
    const char* code = "ELE";
    const char* name = "Price";
  } cases[] = {
      // Sell's relationships come from the diagrams that show it, which only their files still tell.
      {"a count raised by one", KeyClass::relationships, raise_count(1), "has its relationships out of order",
       "PRC", "Sell"},
      {"an entry with an id of FF FF FF FF", KeyClass::relationships,
       [](std::string& record) { store(record, Le<std::uint32_t>(UINT32_MAX), entries_at); },
       "has a relationship with the id -1", "PRC", "Sell"},
      {"a length that leaves one entry whole", KeyClass::relationships,
       [](std::string& record) { record.resize(entries_at + sizeof(RelationshipEntry) + 7); },
       "is 143 bytes long for its 4 relationships", "PRC", "Sell"},
      {"a diagram's record with a count raised by ten", KeyClass::diagram_relationships, raise_count(10),
       "is 253 bytes long for its", "DFD", "Overview"},
      {"the reserved byte after the count", KeyClass::relationships,
       [](std::string& record) { record[offsetof(RelationshipRecord, reserved)] = '\1'; },
       "has a reserved byte set"},
      {"an id that was never given out", KeyClass::relationships,
       [](std::string& record) { store(record, Le<EntityId>(-1), offsetof(StoredHead, entity_id)); },
       "has the id -1, which was never given out"},
      {"a key class that the dictionary doesn't know", KeyClass::entity,
       [&](std::string& record) {
         negate_id(record);
         store(record, KeyClass{5});
       },
       "Took away a record of class 5, type 1, \"Price\": it has the key class 5"},
      {"an entry count of 65535", KeyClass::relationships,
       [](std::string& record) { store(record, Le<std::uint16_t>(65535), count_at); },
       "counts 65535 relationships, more than fit"},
      {"a length that the count does not give", KeyClass::relationships,
       [](std::string& record) { record.resize(record.size() + 130); },
       "is 383 bytes long for its 1 relationships"},
      {"an entry twice", KeyClass::relationships,
       [](std::string& record) {
         // The count goes up along with the copied slot, so that what is wrong is the order of the
         // entries, which allows no two equal ones.
         store(record, Le<std::uint16_t>(2), count_at);
         record.replace(entries_at + sizeof(RelationshipEntry), sizeof(RelationshipEntry), record, entries_at,
                        sizeof(RelationshipEntry));
       },
       "has its relationships out of order"},
      {"the copy of a finished rename", KeyClass::entity,
       [&](std::string& record) {
         negate_id(record);
         store(record, KeyClass::being_renamed);
       },
       "Took away the copy that a rename of ELE \"Price\" had left"},
  };
  const NamedBytes before = state();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    start_over();
    open_project();
    // Cases of the entity class change the key and so add a record beside the original; the others
    // alter the stored record in place.
    const Write write = c.key_class == KeyClass::entity ? Write::add : Write::rewrite;
    change_stored_record({c.key_class, type(c.code).type_number, EntityName(c.name)}, c.change, write);
    close_project();
    EXPECT_THAT(repair(), HasSubstr(c.told));
    EXPECT_THAT(differences(state(), before), IsEmpty());
  }

  SCOPED_TRACE("only the copy of a rename");
  start_over();
  open_project();
  const StoredKey price{KeyClass::entity, type("ELE").type_number, EntityName("Price")};
  change_stored_record(
      price,
      [&](std::string& record) {
        negate_id(record);
        store(record, KeyClass::being_renamed);
      },
      Write::add);
  // The original is deleted after the copy was made from it, which leaves the copy as the sole
  // record to bring Price back from.
  ASSERT_EQ(delete_stored_record(project_dictionary(), price), Status::ok);
  close_project();
  EXPECT_THAT(repair(),
              HasSubstr("ELE \"Price\" was there only as the copy that a rename makes: it is back"));
  EXPECT_THAT(differences(state(), before), IsEmpty());
}

TEST_F(Repair, ClearsTheByteAfterANameThatNoWriteOfTheDictionarySets) {
  const NamedBytes before = state();
  for (const KeyClass key_class : {KeyClass::entity, KeyClass::relationships}) {
    SCOPED_TRACE(number_of(key_class));
    start_over();
    std::string data = contents_of("pcswd.dat");
    const std::size_t at =
        data.find(view_of(StoredKey{key_class, type("ELE").type_number, EntityName("Price")}));
    ASSERT_NE(at, std::string::npos);
    // The byte is set in the raw file, at its offset from the start of the key, with which the
    // stored record begins.
    data[at + offsetof(StoredHead, reserved)] = 'x';
    create_file("pcswd.dat", data);
    EXPECT_THAT(repair(), HasSubstr("ELE \"Price\" had the byte after its name set: it is clear again"));
    EXPECT_THAT(differences(state(), before), IsEmpty());
  }
}

// Unlike a wrong id in a relationship record, one in the entity's own record is not mended. The
// dictionary stays unsound, and a second run must say the same as the first.
TEST_F(Repair, NamesAnEntityWhoseIdWasNeverGivenOutAndGoesOnDoingSo) {
  for (const EntityId id : {-1, 0x7FFFFFF0}) {
    SCOPED_TRACE(id);
    start_over();
    open_project();
    change_stored_record(
        {KeyClass::entity, type("EXT").type_number, EntityName("Buyer")},
        [&](std::string& r) { store(r, Le<EntityId>(id), offsetof(StoredHead, entity_id)); });
    close_project();
    for (int run = 0; run < 2; ++run) {
      const Outcome outcome = repair_dictionary(path);
      EXPECT_FALSE(outcome.sound) << run;
      EXPECT_THAT(
          outcome.report,
          HasSubstr(format_text("EXT \"Buyer\" is damaged: it has the id %d, which was never given out", id)))
          << run;
    }
  }
}

TEST_F(Repair, TakesAwayARecordOfAnUnknownKeyClassThatLiesPastTheLogicalEnd) {
  const NamedBytes before = state();
  const records::keyed::Position end = load<records::keyed::FileHeader>(contents_of("pcswd.dat")).logical_end;
  open_project();
  change_stored_record(
      {KeyClass::entity, type("ELE").type_number, EntityName("Price")},
      [](std::string& record) {
        store(record, Le<EntityId>(negated(load<StoredHead>(record).entity_id)),
              offsetof(StoredHead, entity_id));
        store(record, KeyClass{7});
      },
      Write::add);
  close_project();
  std::string data = contents_of("pcswd.dat");
  ASSERT_GT(data.find(view_of(StoredKey{KeyClass{7}, type("ELE").type_number, EntityName("Price")})), end);
  // The piece went out whole, and the header that would have counted it did not.
  auto header = load<records::keyed::FileHeader>(data);
  // Puts back the end from before the add, with the record already in the file. Unlike a torn
  // piece, a whole one past the end is taken in, and its key class then has to be dealt with.
  header.logical_end = end;
  header.update_flag = records::keyed::UpdateFlag::in_use;
  create_file("pcswd.dat", data.replace(0, sizeof header, view_of(header)));
  EXPECT_THAT(repair(), HasSubstr("Took away a record of class 7"));
  EXPECT_THAT(differences(state(), before), IsEmpty());
}

TEST_F(Repair, TakesBackAnAddWhoseRecordALossOfPowerToreUnderANameAndAnIdOfNoise) {
  const NamedBytes before = state();
  for (const EntityId noise : {0x20202020, -7}) {
    SCOPED_TRACE(noise);
    start_over();
    // The program ends as a failed step and then a loss of power leave it: the add's record is on the disk,
    // torn, with nothing after, and no journal can take it back.
    const pid_t child = fork();
    if (child == 0) {
      open_project();
      const EntityId added = assign_entity_id();
      // The intent is written first and names the id added, while the stored record bears another
      // id and a garbled name. The repair can't find the record by the id in the intent.
      std::ignore = write_intent_record(project_dictionary(), added, Operation::add, {});
      change_stored_record(
          {KeyClass::entity, type("ELE").type_number, EntityName("Price")},
          [&](std::string& record) {
            store(record, EntityName("Pr\xb1\xb1\xb1\xb1"), offsetof(StoredKey, name));
            store(record, Le<EntityId>(noise), offsetof(StoredHead, entity_id));
          },
          Write::add);
      std::ignore = flush_dictionary(project_dictionary());
      end_change(project_dictionary());  // As a step that fails part way ends it.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(status, 0);
    EXPECT_THAT(repair(), HasSubstr("Took away a record that an interrupted add had left torn"));
    EXPECT_THAT(differences(state(), before), IsEmpty());
  }
}

TEST_F(Repair, MakesALostLogRecordAgainWithTheHighestIdThatARecordHolds) {
  const NamedBytes before = state();
  // Nor does the intent record tell the last id given out, as in a dictionary that no change has touched.
  records::FileSetHandle file;
  // Despite its name, next_entity_id is the number that the report must give as the last id, so
  // here it holds the last one given out and not the one after.
  LogRecord log;
  ASSERT_EQ(records::fileopen(file, path, records::FileMode::variable_length), Status::ok);
  ASSERT_EQ(records::recgetk(file, bytes_of(log), view_of(log_key)), Status::ok);
  ASSERT_GT(log.next_entity_id, 8);
  ASSERT_EQ(records::recfindk(file, view_of(log_key)), Status::ok);
  ASSERT_EQ(records::record_delete(file), Status::ok);
  ASSERT_EQ(records::write_spare_area(file, 0, view_of(IntentRecord{})), Status::ok);
  ASSERT_EQ(records::fileclos(file), Status::ok);

  const std::string report = repair();
  EXPECT_THAT(report, Not(HasSubstr("never given out")));
  EXPECT_THAT(report,
              HasSubstr(format_text("Its LOG record was missing: it is made again, with %d as the last",
                                    log.next_entity_id.value())));
  EXPECT_THAT(differences(state(), before), IsEmpty());
}

/// As a hand that changed the data file leaves it.
void damage_stored(const StoredKey& key, std::size_t at, std::string_view bytes) {
  std::string data = contents_of("pcswd.dat");
  const std::size_t found = data.find(view_of(key));
  ASSERT_NE(found, std::string::npos);
  create_file("pcswd.dat", data.replace(found + at, bytes.size(), bytes));
}

TEST_F(Repair, KeepsBothOfTwoRecordsThatHoldOneIdAndCanBeStoppedAtAnyWrite) {
  const NamedBytes before = state();
  const EntityId price = load<AuditHeader>(before.at("1 1 Price")).entity_id;
  // Buyer gets the id of Price. The rebuild keeps one of the two under it, so Buyer has to be put
  // back with a new id.
  damage_stored({KeyClass::entity, type("EXT").type_number, EntityName("Buyer")},
                offsetof(StoredHead, entity_id), view_of(Le<EntityId>(price)));
  start_ = project_files();
  const std::string report = repair();
  EXPECT_THAT(report, HasSubstr(format_text("EXT \"Buyer\" was left out by the rebuild, as it had the id %d, "
                                            "which ELE \"Price\" has: it is back, with the id",
                                            price)));
  const NamedBytes after = state();
  EXPECT_THAT(differences(after, before), ::testing::ElementsAre("1 11 Buyer"));
  // state() leaves out files that start with PCSWD., so the file of records kept aside is checked
  // by itself.
  EXPECT_FALSE(platform::file_exists("pcswd.out"));

  const Work trimdex = [] { std::ignore = repair_dictionary(path); };
  for (int write = 1; start_over(), stopped_at_write(write, trimdex); ++write) {
    SCOPED_TRACE(write);
    repair();
    // The new id must come out the same as without a stop, or Buyer's record would differ from
    // after.
    ASSERT_THAT(differences(state(), after), IsEmpty());
    EXPECT_FALSE(platform::file_exists("pcswd.out"));
  }
}

TEST_F(Repair, KeepsARecordWhoseNameAnotherHasWholeBesideTheDictionaryAndGoesOnNamingIt) {
  const NamedBytes before = state();
  open_project();
  const StoredKey detail{KeyClass::entity, type("DFD").type_number, EntityName("Detail")};
  close_project();
  damage_stored(detail, offsetof(StoredKey, name), view_of(EntityName("Overview")));
  const std::string damaged = contents_of("pcswd.dat");
  // The second run must find the record kept aside once, not twice, and still call the dictionary
  // unsound.
  for (int run = 0; run < 2; ++run) {
    const Outcome outcome = repair_dictionary(path);
    EXPECT_FALSE(outcome.sound);
    EXPECT_THAT(outcome.report, HasSubstr("DFD \"Overview\" was left out by the "
                                          "rebuild, as another record has its name: it is kept whole in "
                                          "C:\\PROJECT\\PCSWD.OUT"));
    EXPECT_THAT(outcome.report, HasSubstr("It can be used again, but without the records kept aside"));
    const std::vector<std::string> kept = records::read_left_out(path);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_NE(damaged.find(kept[0]), std::string::npos) << "whole";
  }
  open_project();
  close_project();
  // With the file of kept records gone there is nothing left to name, and Detail's record, of type
  // 20, remains the one loss.
  platform::remove_file("pcswd.out");
  EXPECT_EQ(repair_dictionary(path).report, "");
  EXPECT_THAT(differences(state(), before), ::testing::ElementsAre("1 20 Detail"));
}

TEST_F(Repair, MakesALostOrDamagedIndexAnew) {
  const NamedBytes before = state();
  platform::remove_file("pcswd.idx");
  repair();
  EXPECT_THAT(differences(state(), before), IsEmpty());

  std::string index = contents_of("pcswd.idx");
  // Five letters replace five, so the index keeps its layout and one key in it is wrong, while the
  // data file still has Price right.
  create_file("pcswd.idx", index.replace(index.find("Price"), 5, "Prize"));
  EXPECT_THAT(repair(), HasSubstr("is damaged"));
  EXPECT_THAT(differences(state(), before), IsEmpty());
}

}  // namespace
}  // namespace sw::trimdex
