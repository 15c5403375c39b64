/*
 * Runs changes to processes and records through a small project and checks which relationship
 * entries the dictionary stores for them. An entity that names another implies an entry, and that
 * entry lies in the relationship record of the named entity; most cases compare such entries as
 * text lines from stored_relationships. The first cases cover the layout, order and size limit of
 * one relationship record, later ones damage, random changes and failed writes. The failed-write
 * case restores the project files before each run and calls repair when the dictionary does not
 * open again.
 */
#include <map>
#include <random>

#include "dictionary/implied_fields.h"
#include "dictionary/implied_relationships.h"
#include "dictionary/record_store.h"
#include "records/repair.h"
#include "records/take_back.h"
#include "small_project.h"

namespace sw::dictionary {
namespace {

using namespace std::string_literals;

class Relationships : public SmallProject {
 protected:
  static Process process(std::string_view name, std::array<EntityKey, 4> inputs = {},
                         std::array<EntityKey, 4> outputs = {}) {
    return {{{"PRC"}, name}, inputs, outputs};
  }

  // Takes the process by value because the dictionary gets writable bytes: whatever it stores in
  // them stays in this copy. This function and rewrite hide the base class versions, so a test
  // with raw record bytes has to write SmallProject::add.
  static Status add(Process record) { return SmallProject::add(bytes_of(record)); }
  static Status rewrite(Process record) { return SmallProject::rewrite(bytes_of(record)); }

  /// Gives an element a record with entries from entities that are gone.
  static void fill_record(std::string_view name, int count) {
    RelationshipRecord record;
    ASSERT_EQ(new_relationship_record(key("ELE", name), record), Status::ok);
    for (int i = 0; i < count; ++i) {
      // The ids must differ, since an entry equal to a stored one is not added again and the
      // record would end up with fewer entries than count.
      update_relationship_list(record, implied_entry(9000 + i, prc, reads), EntryChange::add);
    }
    ASSERT_EQ(write_relationship_record(record, KeyClass::relationships), Status::ok);
  }

  static std::string stored_record(std::string_view name) {
    std::string record;
    EXPECT_EQ(read_stored_record(project_dictionary(), {KeyClass::relationships, ele, name}, record),
              Status::ok);
    return record;
  }
};

// The stored length is 120 bytes of header, 3 bytes up to the list and 13 bytes an entry, in count
// / 10 + 1 blocks of ten. So 9 entries take 123 + 130 = 253 bytes, 10 already need a second block
// (383), and 447 take 45 blocks (5973).
TEST_F(Relationships, RecordsAreStoredInBlocksOfTenEntries) {
  ASSERT_EQ(add(process("p", {key("ele", "e")})), Status::ok);
  // One entry follows the count: source id 1 with type 0x0A, the same pair as the related entity,
  // verb 3 and the inverse mark. The 117 zero bytes are the nine unused places of 13 bytes.
  EXPECT_EQ(stored_record("e").substr(120),
            "\1\0\0\1\0\0\0\x0A\1\0\0\0\x0A\3\1\xFF"s + std::string(117, '\0'));
  for (const auto& [count, length] : {std::pair(9, 253U), {10, 383U}, {447, 5973U}}) {
    fill_record("f", count);
    EXPECT_EQ(stored_record("f").size(), length);
  }
}

TEST_F(Relationships, EntriesAreKeptSortedAndDistinct) {
  // Listed in the expected order, with each neighbouring pair settled by the next key: inverse
  // mark, verb, related type, source id, related id. Ids compare as signed numbers, so source -1
  // precedes 1, and 5 precedes 256 although the low byte of 256 is zero.
  const std::vector<RelationshipEntry> sorted{{9, {}, 9, prc, 9, 0}, {9, {}, 8, prc, 1, 1},
                                              {9, {}, 7, ele, 2, 1}, {-1, {}, 6, prc, 2, 1},
                                              {1, {}, 5, prc, 2, 1}, {1, {}, 256, prc, 2, 1}};
  RelationshipRecord record;
  // Adds out of order and gives 3 and 5 twice; the repeats leave the list as it is.
  for (const int i : {3, 5, 0, 4, 3, 2, 1, 5}) update_relationship_list(record, sorted[i], EntryChange::add);
  const auto related = [&] {
    std::vector<int> ids;
    for (const RelationshipEntry& entry : record.entries()) ids.push_back(entry.related_id);
    return ids;
  };
  EXPECT_THAT(related(), ElementsAre(9, 8, 7, 6, 5, 256));
  // The second removal of 2 finds nothing and changes nothing.
  for (const int i : {2, 2, 5}) update_relationship_list(record, sorted[i], EntryChange::remove);
  EXPECT_THAT(related(), ElementsAre(9, 8, 6, 5));
}

// 447 entries are the most a record takes. An entry that does not fit is written to rels.log and
// left out, while the rest of the change is still stored and the call returns ok.
TEST_F(Relationships, AFullRecordIsLoggedAndTheChangeGoesOn) {
  fill_record("full", 447);
  expect_message("Relationship limit reached. Read rels.log for details. Hit any key.");
  ASSERT_EQ(add(process("p", {key("ELE", "full"), key("ELE", "other")})), Status::ok);
  // Moves the full element from input to output. Its input entry was never stored, so taking it
  // away frees no place and the output entry overflows as well.
  ASSERT_EQ(rewrite(process("p", {key("ELE", "other")}, {key("ELE", "full")})), Status::ok);
  const std::string head =
      "Relationship limit reached for ELE full,\r\nwhen processing PRC p.\r\nOverflow relationship:\r\n";
  EXPECT_EQ(test::contents_of("rels.log"),
            head + "ELE full Is Read By PRC p.\r\n\r\n" + head + "ELE full Written-By PRC p.\r\n\r\n");
  EXPECT_EQ(stored_relationships().count("ELE other Is Read By PRC p"), 1U);
}

TEST_F(Relationships, ASessionThatIsStoppedFinishesTheChangeThatWaitsForAKey) {
  fill_record("full", 447);
  // No key is scripted here: with a stop requested, the wait at the overflow has to end without an
  // answer and the change must still be completed.
  platform::machine().stop_requested = true;
  EXPECT_EQ(add(process("p", {key("ELE", "full"), key("ELE", "other")})), Status::ok);
  EXPECT_EQ(stored_relationships().count("ELE other Is Read By PRC p"), 1U);
  EXPECT_FALSE(intent_pending(project_dictionary()));
}

TEST_F(Relationships, ADamagedRecordStopsTheChangeAndWhatWasDoneIsTakenBack) {
  fill_record("damaged", 1);
  std::string record = stored_record("damaged");
  // The count is set to 448, one above the limit, while the record keeps its single entry. The
  // number comes back in the error message below.
  store(record, Le<std::uint16_t>(448), offsetof(RelationshipRecord, entry_count));
  ASSERT_EQ(write_entity_record(project_dictionary(), load<StoredKey>(record), record, Write::rewrite),
            Status::ok);

  expect_message(StartsWith("System Error SWD  7.448."));
  // Element a comes before the damaged one, so its entry may already be written when the error is
  // met. The checks below require that neither this entry nor the process itself remains.
  EXPECT_EQ(add(process("p", {key("ELE", "a"), key("ELE", "damaged")})), Status::reported);
  // Nothing is left to finish, but the id stays used.
  const IntentRecord intent = read_intent_record(project_dictionary()).value();
  EXPECT_TRUE(intent.pending == 0 && intent.operation != Operation::add && intent.last_id_given >= 2);
  RelationshipRecord other;
  EXPECT_EQ(read_entity_record(key("ELE", "a"), KeyClass::relationships, other), Status::not_found);
  EXPECT_FALSE(entity_id_of(key("PRC", "p")));
  EXPECT_EQ(add(process("p")), Status::ok);
  EXPECT_FALSE(intent_pending(project_dictionary()));
}

TEST_F(Relationships, ANameThatExistsIsRefusedBeforeAnyRelationshipIsWritten) {
  ASSERT_EQ(add(process("p")), Status::ok);
  // Makes the very first write fail. As mend_writes then returns false, the fault was never met,
  // so the name was refused before anything was written.
  test::break_write(1);
  EXPECT_EQ(add(process("p", {key("ELE", "e")})), name_taken);
  EXPECT_FALSE(test::mend_writes());
}

// Keeps a model of the lines that each entity's record implies and compares it with the stored
// entries every 50 steps. The seed is fixed, so a failing step can be run again, and nine names
// make clashes, repeats and self-references frequent.
TEST_F(Relationships, RandomChangesLeaveExactlyWhatTheRecordsImply) {
  std::mt19937 random(20261226);
  const auto name = [&] { return std::string(1, static_cast<char>('a' + random() % 9)); };
  // The inner set holds a line once even if two fields name the same entity, just as the
  // dictionary keeps one entry for them.
  std::map<EntityKey, std::set<std::string>> model;  // Of each entity, "ELE e Verb".
  for (int step = 0; step < 600; ++step) {
    const EntityKey entity = key(random() % 2 == 0 ? "PRC" : "REC", name());
    std::string record = record_of(entity);
    std::set<std::string> named;
    for (int field = static_cast<int>(random() % 5); field-- > 0;) {
      const EntityKey other = key(random() % 2 == 0 ? "ELE" : "REC", name());
      const bool output = random() % 2 == 0;
      if (entity.type_code.view() == "PRC") {
        (output ? overlay<Process>(record).outputs : overlay<Process>(record).inputs)[field] = other;
        named.insert(text_of(other) + (output ? " Written-By " : " Is Read By "));
      } else {
        const char kind = other.type_code.view() == "REC" ? 'r' : ' ';
        // Indexes 0, 38, 76 and 114 spread the names over the list of 115 and reach its last
        // place, with gaps between them.
        overlay<ElementListRecord>(record).entries[field * 38] = {.name = other.entity_name, .kind = kind};
        named.insert(text_of(other) + " Contained-In ");
      }
    }
    const EntityKey renamed{entity.type_code, std::string_view(name())};
    const auto action = random() % 5;
    // An entity that does not exist is added whatever the action. An existing one is rewritten in
    // three cases of five, otherwise erased or renamed; a rename to a taken name, its own
    // included, becomes an erase.
    if (!model.contains(entity) || action > 1) {
      ASSERT_EQ(model.contains(entity) ? SmallProject::rewrite(record) : SmallProject::add(record),
                Status::ok);
      model[entity] = named;
    } else if (action == 0 || model.contains(renamed)) {
      ASSERT_EQ(erase(entity), Status::ok);
      model.erase(entity);
    } else {
      ASSERT_EQ(change_entity_name(*entity_type_by_code(view_of(entity)), entity.entity_name.view(),
                                   renamed.entity_name.view()),
                Status::ok);
      // Moves just the lines implied by the renamed entity. Lines of other entities that name it
      // keep the old name, because their records still hold that name.
      model[renamed] = model.extract(entity).mapped();
    }
    if (step % 50 != 49) continue;
    // Restarts the program first, so the comparison reads what reached the files.
    reopen();
    std::multiset<std::string> expected;
    for (const auto& [implying, lines] : model) {
      for (const std::string& line : lines) expected.insert(line + text_of(implying));
    }
    ASSERT_EQ(stored_relationships(), expected) << "after step " << step;
  }
  ASSERT_EQ(close_dictionary(project_dictionary()), Status::ok);
  EXPECT_EQ(records::check_file_set("pcswd"), std::nullopt);
}

/// A change that a failed write stopped is taken back whole, while its intent record is pending. A rename is
/// then finished from the start.
void take_back_change() {
  const std::optional<records::LeftJournal> journal = records::read_left_journal("pcswd");
  if (!journal) return;
  // A view into the journal's spare area, which begins with the intent record; the journal has to
  // outlive it.
  const std::string_view intent = std::string_view(journal->spare_area).substr(0, sizeof(IntentRecord));
  // Something is taken back only if the intent is pending and the same bytes are among the
  // journal's marks.
  if (load<IntentRecord>(intent).pending == 0 ||
      std::ranges::find(journal->marks, intent) == journal->marks.end()) {
    return;
  }
  const bool renamed = load<IntentRecord>(intent).operation == Operation::rename;
  ASSERT_EQ(records::take_back_journal("pcswd", 0, renamed ? intent : std::string_view()), Status::ok);
  ASSERT_TRUE(records::remove_journal("pcswd"));
}

/// What a repair does, so far as it concerns this folder.
void repair() {
  // An ASSERT in a helper leaves just that helper, so its failure has to be passed on here. The
  // journal is dealt with before the rebuild, and the files are closed again before the dictionary
  // opens them.
  ASSERT_NO_FATAL_FAILURE(take_back_change());
  ASSERT_EQ(records::rebuild_file_set("pcswd").status, Status::ok);
  records::FileSetHandle files;
  ASSERT_EQ(records::fileopen(files, "pcswd", records::FileMode::variable_length), Status::ok);
  ASSERT_EQ(records::recfindk(files, view_of(log_key)), Status::ok);
  // Replaces the record that recfindk has just found. Number 100 lies above the ids of the few
  // entities in this test, so later additions cannot repeat one.
  ASSERT_EQ(records::recupdat(files, view_of(LogRecord{.next_entity_id = 100})), Status::ok);
  ASSERT_EQ(records::fileclos(files), Status::ok);
  ASSERT_EQ(open_dictionary(project_dictionary()), Status::ok);
  const IntentRecord intent = read_intent_record(project_dictionary()).value();
  if (intent.pending == 0) return;
  if (intent.operation == Operation::rename) {
    // The rename comes first, so that the alignment below works on the entity under its final
    // name.
    ASSERT_EQ(finish_name_change(intent.entity_id, intent.new_name.view()), Status::ok);
  }
  ASSERT_EQ(align_implied_relationships(intent.entity_id), Status::ok);
}

// Repeats each change with its first write failing, then its second, and so on, until a run no
// longer meets the fault. After each failure the project must reopen, if need be through repair,
// in one of the allowed states.
TEST_F(Relationships, AFailureAtAnyWriteIsReportedAndLeavesTheChangeWholeOrUndone) {
  const EntityKey a = key("ELE", "a"), b = key("ELE", "b"), c = key("ELE", "c");
  ASSERT_EQ(add(process("p", {a, b})), Status::ok);
  const auto state = [] {
    std::multiset<std::string> lines = stored_relationships();
    // Includes processes stored under the renaming key, so one left halfway through a rename shows
    // up in the state.
    for (const KeyClass key_class : {KeyClass::entity, KeyClass::being_renamed}) {
      DictionaryCursor cursor = init_cursor(built_in_type(prc), project_dictionary(), key_class);
      for (Process found; read_next_entity(cursor, bytes_of(found)) == Status::ok;) {
        lines.insert(text_of(found.header.key()) + " names " + text_of(found.inputs[0]));
      }
    }
    return lines;
  };
  const auto before = state();
  // The files are copied while closed, so that start_over puts back a complete project.
  ASSERT_EQ(close_dictionary(project_dictionary()), Status::ok);
  const std::string data = test::contents_of("pcswd.dat"), index = test::contents_of("pcswd.idx");
  const auto start_over = [&] {
    close_dictionary(project_dictionary());
    test::create_file("pcswd.dat", data);
    test::create_file("pcswd.idx", index);
    ASSERT_EQ(open_dictionary(project_dictionary()), Status::ok);
  };
  const std::function<Status()> changes[] = {
      [&] {
        return add(process("q", {a, c}));
      },
      [&] { return rewrite(process("p", {c}, {a})); },
      [&] { return erase(key("PRC", "p")); },
      [&] { return change_entity_name(built_in_type(prc), "p", "r"); },
      [&] {
        Process q = process("q", {a, c}), r = process("r", {b, c}), s = process("s", {key("ELE", "d")});
        DictionaryCursor cursor = init_cursor(built_in_type(prc));
        return add_entities(cursor, std::array<std::span<char>, 3>{bytes_of(q), bytes_of(r), bytes_of(s)});
      },
  };
  // The series may stop after any of its records.
  start_over();
  ASSERT_EQ(add(process("q", {a, c})), Status::ok);
  const auto with_one = state();
  ASSERT_EQ(add(process("r", {b, c})), Status::ok);
  const auto with_two = state();
  using Effect = platform::WriteFault::Effect;
  for (const auto& change : changes) {
    start_over();
    ASSERT_EQ(change(), Status::ok);
    const auto after = state();
    for (const Effect effect : {Effect::fail_once, Effect::fail_from_then_on}) {
      for (int write = 1;; ++write) {
        SCOPED_TRACE(
            format_text("change %td, effect %d, write %d", &change - changes, number_of(effect), write));
        start_over();
        test::break_write(write, effect);
        const Status status = change();
        // False means that the change made fewer writes than this number, so all its writes have
        // been tried for this effect.
        if (!test::mend_writes()) break;
        EXPECT_NE(status, Status::ok);
        // The status is ignored, as closing may also fail after a broken write; what counts is
        // whether the project opens again.
        close_dictionary(project_dictionary());
        if (open_dictionary(project_dictionary()) != Status::ok) repair();
        ASSERT_THAT(state(), ::testing::AnyOf(before, after, with_one, with_two));
      }
    }
  }
}

// Offsets count from the end of the header, and a name begins 3 bytes into each 35-byte key: 3,
// 38, 73 and 108. Offset 0 is a type code and 39 lies inside a name, so both are reported. At 280
// no code is stored and the relationship itself gives the type.
TEST_F(Relationships, AFieldTellsTheTypeOfTheEntityThatItNames) {
  const Process record = process("p", {key("REC", "r"), key("ele", "e"), key("XXX", "x"), key("ANY", "y")});
  const struct {
    std::size_t offset;
    Status status;
    TypeNumber type = TypeNumber::none;
  } cases[] = {{3, Status::ok, rec},  {38, Status::ok, ele},  {73, related_type_unsettled},
               {0, Status::reported}, {39, Status::reported}, {108, Status::reported, TypeNumber::any},
               {280, Status::ok, dfd}};
  for (const auto& c : cases) {
    TypeNumber type = TypeNumber::none;
    EXPECT_EQ(relationship_for_field(built_in_type(prc), view_of(record), c.offset, type), c.status)
        << c.offset;
    EXPECT_EQ(type, c.type) << c.offset;
  }
  // The unknown type XXX and the general type ANY do not stop the addition, but neither yields an
  // entry.
  ASSERT_EQ(add(record), Status::ok);
  EXPECT_THAT(stored_relationships(), ElementsAre("ELE e Is Read By PRC p", "REC r Is Read By PRC p"));
}

// A name that begins with a space counts as empty and is dropped. The others move to the front in
// order of sequence, 7 before 300, and the kind letter becomes a capital.
TEST_F(Relationships, AnElementListIsClosedUpAndSorted) {
  ElementListRecord record;
  record.entries[1] = {.name = {"last"}, .sequence = 300, .kind = 'r'};
  record.entries[2] = {.name = {" gone"}, .sequence = 2};
  record.entries[114] = {.name = {"first"}, .sequence = 7};
  ElementListRecord expected;
  expected.entries[0] = record.entries[114];
  expected.entries[1] = {.name = {"last"}, .sequence = 300, .kind = 'R'};
  EXPECT_EQ(normalize_record_elements(bytes_of(record)), Status::ok);
  EXPECT_EQ(view_of(record), view_of(expected));
}

TEST_F(Relationships, VerbCodesRiseAboveEveryStoredOneUpTo254) {
  std::string record = record_of(key("RLV", "new"));
  ASSERT_EQ(assign_verb_code(record), Status::ok);
  // No verb entity is stored yet, so the first code is 1; the verbs in the system definition's own
  // table do not count.
  EXPECT_EQ(record[246], 1);
  // The code lies 126 bytes into the data, at 120 + 126 = 246 in the record. Here 0xFC is 252, and
  // the smaller code is stored last to show that the highest one counts.
  add_new(key("RLV", "a"), std::string(126, ' ') + "\xFC");
  add_new(key("RLV", "b"), std::string(126, ' ') + "\x05");
  reopen();
  // The second call moves on to 254 although no verb with 253 was stored.
  for (const int code : {253, 254}) {
    ASSERT_EQ(assign_verb_code(record), Status::ok);
    EXPECT_EQ(record[246], code);
  }
  ASSERT_EQ(SmallProject::add(record), Status::ok);
  EXPECT_EQ(assign_verb_code(record), Status::reported);
  EXPECT_THAT(test::status_line(), test::shows(Message::too_many_verbs));
}

}  // namespace
}  // namespace sw::dictionary
