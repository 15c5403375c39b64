/*
 * Checks how lists of entity keys are cut into chained records, read back, normalized and merged.
 * Most tests store numbered names through store() and read them again through loaded(), which
 * follows the chain from the first record. The tests of damaged, locked or wrapped records change
 * one link with record() and rewrite() in between. A record holds 134 entries, and most of the
 * counts used here lie on or just past multiples of that.
 */
#include "reportdef/entity_list.h"

#include "dictionary/audit.h"
#include "dictionary/record_store.h"
#include "support/dictionary_fixture.h"

namespace sw::reportdef {
namespace {

using records::WorkList;
using test::says;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Names = std::vector<std::string>;

Names numbered_names(int count) {
  Names names;
  for (int i = 0; i < count; ++i) names.push_back("E" + std::to_string(i));
  return names;
}

// A key is 35 characters: the type code of three and the name padded to 32. The names need not
// exist as elements in the project.
WorkList list_of(const Names& names) {
  WorkList list;
  EXPECT_EQ(create_entity_list(list), Status::ok);
  for (const std::string& name : names) EXPECT_EQ(list_append(list, "ELE" + padded(name, 32)), Status::ok);
  return list;
}

Names names_in(const WorkList& list) {
  Names names;
  // The number of names read so far is also the next position, and the loop ends at the first
  // position that list_get() can't deliver.
  for (dictionary::EntityKey key; list_get(list, names.size(), bytes_of(key)) == Status::ok;) {
    names.emplace_back(key.entity_name.trimmed());
  }
  return names;
}

class EntityList : public test::DictionaryTest {
 protected:
  EntityList() { open_project(); }

  static Status store(std::string_view name, int count,
                      Continuations continuations = Continuations::numbered) {
    return store_entity_list(name, list_of(numbered_names(count)), continuations);
  }

  // Two steps, as in the code under test: the first record is read by name, and the load then
  // appends its entries and those of its continuations to an empty list.
  static Names loaded(std::string_view name) {
    EntityListRecord first;
    WorkList list = list_of({});
    EXPECT_EQ(read_entity_list(name, first), Status::ok);
    EXPECT_EQ(load_entity_list(first, list), Status::ok);
    return names_in(list);
  }

  static EntityListRecord record(std::string_view name) {
    return load<EntityListRecord>(record_of("ELS", name));
  }

  static void rewrite(EntityListRecord changed) {
    dictionary::DictionaryCursor cursor = dictionary::init_cursor(type("ELS"));
    ASSERT_EQ(dictionary::rewrite_entity(cursor, bytes_of(changed)), Status::ok);
  }
};

TEST_F(EntityList, ARecordHolds134EntriesAndTheRestGoesOn) {
  ASSERT_EQ(store("Full", 134), Status::ok);
  EXPECT_TRUE(record("Full").continuation.blank());

  ASSERT_EQ(store("Long", 269), Status::ok);
  EXPECT_EQ(test::status_line(), "269  Entities in List");
  // The name of the next record stands at offset 212 and the entries begin at 244, 36 bytes apart:
  // 35 of key and a zero byte. 269 names fill two records of 134 and leave one, E268, for Long.2.
  EXPECT_EQ(record_of("ELS", "Long").substr(212, 72),
            padded("Long.1", 32) + padded("ELEE0", 35) + '\0' + "ELEE");
  EXPECT_EQ(record("Long.2").header.added_by.trimmed(), "tester");
  EXPECT_THAT(loaded("Long.2"), ElementsAre("E268"));
  EXPECT_EQ(loaded("Long"), numbered_names(269));
}

TEST_F(EntityList, ARecordIsStoredWithRoomForItsEntriesOnly) {
  const auto stored_length = [](std::string_view name) {
    std::string record;
    EXPECT_EQ(
        read_stored_record(dictionary::project_dictionary(),
                           {dictionary::KeyClass::entity, dictionary::TypeNumber::entity_list, name}, record),
        Status::ok);
    return record.size();
  };
  // The fixed part takes 244 bytes and an entry 36, so 134 entries give 244 + 4824 = 5068, and one
  // gives 280. The cases build on each other: 135 entries create List.1, which stays in the chain
  // for the two shorter lists after it.
  const struct {
    int entries;
    std::vector<std::size_t> lengths;
  } cases[] = {{134, {5068}}, {135, {5068, 280}}, {1, {280, 280}}, {0, {244, 244}}};
  for (const auto& c : cases) {
    ASSERT_EQ(store("List", c.entries), Status::ok);
    EXPECT_EQ(loaded("List"), numbered_names(c.entries));
    std::vector<std::size_t> lengths;
    for (const char* name : {"List", "List.1"}) {
      // List.1 is looked up only where a length is expected for it, since it doesn't exist yet in
      // the first case.
      if (lengths.size() < c.lengths.size()) lengths.push_back(stored_length(name));
    }
    EXPECT_EQ(lengths, c.lengths) << c.entries;
  }
}

TEST_F(EntityList, AShorterListKeepsTheChainAndItsDescription) {
  ASSERT_EQ(store("List", 300), Status::ok);
  EntityListRecord first = record("List");
  pad_copy(first.description, "Kept");
  // The next store raises this 16-bit count past its top and it wraps to 0, so 0 alone can't tell
  // a new record from an old one.
  first.header.change_count = 65535;
  rewrite(first);

  ASSERT_EQ(store("List", 10), Status::ok) << "a change count of 0 doesn't make the record a new one";
  EXPECT_EQ(loaded("List"), numbered_names(10));
  EXPECT_EQ(record("List").description, first.description);
  EXPECT_EQ(record("List.1").continuation.trimmed(), "List.2");
  // The last record is written again although none of the 10 names reach it, since entries left
  // there would still be loaded.
  EXPECT_EQ(record("List.2").header.change_count, 1);

  // 402 is 3 * 134, exactly what the three records made for 300 names can hold. No answer is
  // scripted, as no new record is needed.
  ASSERT_EQ(store("List", 402, Continuations::ask), Status::ok) << "the chain has room without a question";
  EXPECT_EQ(loaded("List"), numbered_names(402));
}

TEST_F(EntityList, NumberedNamesFitAndPassOverOtherLists) {
  const std::string name = "Thirty-two characters in my name";
  ASSERT_EQ(store("Thirty-two characters in my n.1", 1), Status::ok);
  // The list needs 100 records, so 99 continuations. As .1 belongs to another list, they run from
  // .2 to .100.
  ASSERT_EQ(store(name, 134 * 100), Status::ok);
  EXPECT_THAT(loaded("Thirty-two characters in my n.1"), ElementsAre("E0"));
  EXPECT_EQ(record(name).continuation.trimmed(), "Thirty-two characters in my n.2");
  // A name may have 32 characters, so the stem is cut to make room for the number. It has 29
  // characters up to .99 and 27 at .100, where the 28th would be a blank.
  EXPECT_EQ(record("Thirty-two characters in my n.99").continuation.trimmed(),
            "Thirty-two characters in my.100");
  EXPECT_EQ(loaded(name).size(), 13400U);
}

TEST_F(EntityList, TheUserNamesEachContinuationOrCancels) {
  ASSERT_EQ(store("Other", 1), Status::ok);
  console().screen_intact = true;
  for (const int row : {21, 22, 23}) put_text("Left over from the screen before", row, 1);
  const test::Step asks = [] {
    EXPECT_EQ(test::screen_row(21), std::string(42, ' ') + "Name");
    EXPECT_EQ(test::screen_row(22) + test::screen_row(23), "");
  };
  const auto refused = says(Message::name_exists);
  // 300 names need two continuations. "Other" is refused because it is stored, and "New" because
  // it is the name of the list being stored, though no record has it yet. "ReNew" is accepted, the
  // question comes again, and escape there drops everything.
  script({says("List full - enter name for a continuation list (or cancel)"), asks, "Other", KeyCode::enter,
          refused, asks, "New", KeyCode::enter, refused, asks, "ReNew", KeyCode::enter, asks,
          KeyCode::escape});
  EXPECT_EQ(store("New", 300, Continuations::ask), Status::cancelled);
  EXPECT_THAT(test::status_line(), test::shows(Message::changes_discarded));
  EXPECT_FALSE(has_entity("ELS", "New") || has_entity("ELS", "ReNew"));
}

TEST_F(EntityList, CancellingANameStoresNothing) {
  ASSERT_EQ(store_entity_list("List", list_of({"Last of all"}), Continuations::ask), Status::ok);
  for (const std::string_view name : {"List", "New"}) {
    // The first continuation gets a name and the second is cancelled. So the accepted "More" must
    // not be created either, and an existing list must keep its old entries.
    script({"More", KeyCode::enter, KeyCode::escape});
    EXPECT_EQ(store(name, 300, Continuations::ask), Status::cancelled) << name;
  }
  EXPECT_THAT(loaded("List"), ElementsAre("Last of all"));
  EXPECT_FALSE(has_entity("ELS", "New") || has_entity("ELS", "More"));
}

TEST_F(EntityList, ALockedContinuationStopsTheStoreBeforeAnythingIsWritten) {
  ASSERT_EQ(store("List", 135), Status::ok);
  EntityListRecord second = record("List.1");
  ASSERT_EQ(stamp_audit_fields(second.header, dictionary::Stamp::lock), Status::ok);
  // The lock is on the second record only. Three names would fit in the first, but the store
  // changes the whole chain, so it has to find the lock before it writes List.
  second.header.locked_by = "another";
  rewrite(second);

  state_area().user_access_level = Access::update;
  script({says(HasSubstr("SWD 21")), KeyCode::enter});
  EXPECT_EQ(store("List", 3), Status::reported);
  EXPECT_EQ(loaded("List"), numbered_names(135));
}

TEST_F(EntityList, AFailedWriteIsShownAndIsNoSuccess) {
  script({says(HasSubstr("System Error SWD")), KeyCode::enter});
  test::break_write(1);
  EXPECT_NE(store("List", 3), Status::ok);
  EXPECT_TRUE(test::mend_writes());
  EXPECT_FALSE(has_entity("ELS", "List"));
}

TEST_F(EntityList, AChainEndsAtANameMetBeforeOrUnknown) {
  ASSERT_EQ(store("List", 135), Status::ok);
  // The three names make the chain return to its start, point to itself, or lead to no record.
  // Without a check on names already met, the first two would load without end.
  for (const char* name : {"List", "List.1", "Deleted"}) {
    EntityListRecord second = record("List.1");
    second.continuation = name;
    // An entry of an undefined type, standing after a gap, is passed over and doesn't end or spoil
    // the load.
    second.entries[5].key = {{"???"}, {"Damaged"}};
    rewrite(second);
    EXPECT_EQ(loaded("List"), numbered_names(135)) << name;
  }
}

TEST_F(EntityList, NormalizingClosesTheGaps) {
  EntityListRecord list;
  list.entries[0].key = {{"ele"}, {"First"}};
  list.entries[1].key = {{"ELE"}, {""}};
  list.entries[2].key = {{"XYZ"}, {"Unknown"}};
  list.entries[3].key = {{"ELE"}, {"Wild*"}};
  list.entries[133].key = {{"Rec"}, {"Last"}};
  // Slots 1 to 3 are dropped for an empty name, an undefined type and a wildcard. Slot 133 moves
  // up to slot 1, type codes become upper case, and the remaining 4753 of the 134 * 36 = 4824
  // bytes must be zero.
  EXPECT_EQ(normalize_entity_list(bytes_of(list)), Status::ok);
  EXPECT_EQ(view_of(list.entries),
            padded("ELEFirst", 35) + '\0' + padded("RECLast", 35) + std::string(4753, '\0'));
}

TEST_F(EntityList, SetOperationsGiveEachKeyOnce) {
  using enum records::MergeMode;
  WorkList a = list_of({"y", "x", "x"});
  WorkList b = list_of({"z", "y"});
  // Merging walks both lists in key order, so they are sorted first. The x that stands twice in a
  // must still come out once.
  ASSERT_EQ(sort_entity_list(a), Status::ok);
  ASSERT_EQ(sort_entity_list(b), Status::ok);
  const std::pair<records::MergeMode, Names> cases[] = {{set_union, {"x", "y", "z"}},
                                                        {intersection, {"y"}},
                                                        {symmetric_difference, {"x", "z"}},
                                                        {difference, {"x"}}};
  for (const auto& [mode, expected] : cases) {
    WorkList result = list_of({});
    ASSERT_EQ(merge_entity_lists(a, b, mode, result), Status::ok);
    EXPECT_EQ(names_in(result), expected);
  }

  const WorkList repeating = list_of({"x", "x", "x", "y", "x", "x"});
  Names distinct;
  // Only neighbours are compared, so the x after y is given again. The call moves position past
  // the run that it has read.
  for (int position = 0; const auto key = next_distinct_list_entity(repeating, position);) {
    distinct.emplace_back(key->entity_name.trimmed());
  }
  EXPECT_THAT(distinct, ElementsAre("x", "y", "x"));
}

}  // namespace
}  // namespace sw::reportdef
