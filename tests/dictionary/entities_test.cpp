/*
 * Takes dictionary entities through their life: adding, finding, walking, rewriting, renaming and
 * erasing them, and opening and closing the files around that. The tests begin with the project
 * dictionary open, so those that look at its files from outside first close it or restart the
 * program. Records go in and out through a cursor bound to one entity type, or through helpers
 * that take a key. stored() then reads back what the dictionary really holds.
 */
#include "common/date.h"
#include "dictionary/entity_list.h"
#include "dictionary/record_store.h"
#include "dictionary/type_binding.h"
#include "forms/rule.h"
#include "platform/clock.h"
#include "records/repair.h"
#include "small_project.h"

namespace sw::dictionary {
namespace {

using namespace std::string_literals;

class Entities : public SmallProject {
 protected:
  static std::string stored(KeyClass key_class, TypeNumber type, std::string_view name) {
    std::string record;
    EXPECT_EQ(read_stored_record(project_dictionary(), {key_class, type, name}, record), Status::ok) << name;
    return record;
  }

  /// From the closed file set.
  static std::string log_record() {
    // Goes round the dictionary layer with a handle of its own. The key is two zero bytes and the
    // name LOG; the 200 bytes are cut to the length read, so that comparisons see no padding.
    records::FileSetHandle files;
    std::string record(200, '\0');
    EXPECT_EQ(records::fileopen(files, "pcswd", records::FileMode::variable_length), Status::ok);
    EXPECT_EQ(records::recgetk(files, record, "\0\0LOG "s), Status::ok);
    return record.substr(0, records::length_read(files));
  }
};

TEST_F(Entities, TheFilesHoldTheDocumentedBytes) {
  add_new(key("DAF", "first"));
  add_new(key("ELE", "Price"), "ab  c   ");
  // The name fills 32 bytes after the class and type bytes, and 6 + 80 more bring the form data to
  // offset 120. Trailing blanks of the text are not stored: eight characters go in, five come
  // back.
  EXPECT_EQ(stored(KeyClass::entity, ele, "Price"),
            "\1\1Price" + std::string(27, ' ') + "\0\0\2\0\0\0"s + std::string(80, '\0') + "ab  c");
  ASSERT_EQ(change_entity_name(built_in_type(ele), "Price", "Cost"), Status::ok);
  ASSERT_EQ(close_dictionary(project_dictionary()), Status::ok);

  EXPECT_EQ(test::contents_of("pcswd.dat").substr(64, 40), "\0\0\2\0\0\0\4\0Cost"s + std::string(28, ' '));
  // The last four bytes, at offset 122 (34 + 88), hold 2 after two adds and a rename.
  EXPECT_EQ(log_record(), "\0\0LOG"s + std::string(29, ' ') + std::string(88, '\0') + "\2\0\0\0"s);
  EXPECT_EQ(records::check_file_set("pcswd"), std::nullopt);
}

TEST_F(Entities, AProgramThatNeverClosedLeavesTheDictionaryRefused) {
  restart_program();
  EXPECT_EQ(check_dictionary_closed(project_dictionary()), not_closed_properly);
  // A refusal must not pass for a clean close, so the second attempt fails like the first. Byte
  // 120 is zero after a clean close and 3 after the session left open and these two attempts.
  for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(OpenDictionary().status(), Status::reported);
  EXPECT_EQ(log_record()[120], 3);
}

TEST_F(Entities, TheOwnerClosesCleanlyHoweverTheProgramEnds) {
  ASSERT_EQ(close_dictionary(project_dictionary()), Status::ok);
  // end_program is called while the OpenDictionary object is still in scope. The dictionary must
  // be closed all the same, and the exit code must stay 7.
  EXPECT_EQ(test::exit_code_of([] {
              const OpenDictionary dictionary;
              add_new(key("ELE", "a"));
              platform::end_program(7);
            }),
            7);
  EXPECT_EQ(check_dictionary_closed(project_dictionary()), Status::ok);

  test::create_file(definition_path, "X");
  // An opening that fails over the definition file must still leave the dictionary closed, or the
  // next start would be refused.
  expect_message(StartsWith("System Error SWD 23."));
  EXPECT_FALSE(OpenDictionary());
  EXPECT_EQ(check_dictionary_closed(project_dictionary()), Status::ok);
}

TEST_F(Entities, ADictionaryWithoutALogRecordOpensOnlyAfterTheCheckHasAddedOne) {
  // A bare file set has no log record, so the first opening gives not_found. The check has to come
  // between the two openings for the second to succeed.
  ASSERT_EQ(records::filecreat("C:\\SW\\sld", records::FileMode::variable_length), Status::ok);
  EXPECT_EQ(open_dictionary(system_dictionary()), Status::not_found);
  EXPECT_EQ(check_dictionary_closed(system_dictionary()), Status::ok);
  const OpenDictionary system(system_dictionary());
  ASSERT_TRUE(system);

  EntityTypeDescriptor& type = built_in_type(ele);
  std::string record = record_of(key("ELE", "Known"), "system");
  ASSERT_EQ(add_entity(bind_system_type_cursor(type), record), Status::ok);
  // The record went into the system dictionary, so a look-up by key in the project dictionary
  // finds nothing, while find_system_entity finds it and leaves it in the type's record buffer.
  EXPECT_EQ(entity_id_of(key("ELE", "Known")), std::nullopt);
  EXPECT_EQ(find_system_entity(type, "Known"), Status::ok);
  EXPECT_EQ(as_text(type.record()), record);
  expect_message(AllOf(StartsWith("Element Other "), test::shows(Message::entity_not_in_system_dictionary)));
  EXPECT_EQ(find_system_entity(type, "Other   "), Status::not_found);
}

TEST_F(Entities, SearchesStayWithinTheirType) {
  for (const char* name : {"Order", "Order date", "Price"}) add_new(key("ELE", name));
  add_new(key("REC", "Address"));
  // length says how much of name is compared. With 32 the whole padded field counts, so Ord does
  // not find Order; with 3 the asterisk of Pri* falls outside and Price matches; with 0 the first
  // element does. No element follows Q, and the search must not run on into REC.
  const struct {
    std::string_view name;
    std::size_t length;
    Search search;
    Status status;
    std::string_view found;
  } cases[] = {
      {"Order", 32, Search::match, Status::ok, "ELE Order"},
      {"Ord", 32, Search::match, Status::not_found},
      {"Pri*", 3, Search::match, Status::ok, "ELE Price"},
      {"Pro", 3, Search::match, Status::not_found},
      {"", 0, Search::match, Status::ok, "ELE Order"},
      {"Order", 32, Search::greater, Status::ok, "ELE Order date"},
      {"Q", 32, Search::greater_or_equal, Status::end_of_range},
  };
  for (const auto& c : cases) {
    DictionaryCursor cursor = cursor_of("ELE");
    EntityRecord record;
    EXPECT_EQ(find_entity_key(cursor, c.name, c.length, c.search), c.status) << c.name;
    EXPECT_EQ(read_entity(cursor, bytes_of(record), c.name, c.length, c.search), c.status) << c.name;
    // found is empty for the cases that fail, so a failed search must leave the record blank.
    EXPECT_EQ(c.status == Status::ok ? text_of(record.header.key()) : trimmed(view_of(record)), c.found);
  }
  DictionaryCursor cursor = cursor_of("ELE");
  std::string tiny(38, ' ');
  EXPECT_EQ(read_entity(cursor, tiny, "Order"), buffer_too_small);
}

TEST_F(Entities, AWalkGoesOnPastDeletesAndOtherCursors) {
  for (const char* name : {"a", "b", "c", "d"}) add_new(key("ELE", name));
  add_new(key("REC", "next type"));
  DictionaryCursor cursor = cursor_of("ELE");
  std::string seen;
  // A header is buffer enough for the walk. At a the record is deleted, at b it is deleted and
  // another look-up follows, at c there is just the look-up; each time the walk must resume at the
  // next name, and it must end before REC.
  for (AuditHeader header; read_next_entity(cursor, bytes_of(header)) == Status::ok;) {
    seen += header.entity_name.trimmed();
    if (seen == "a" || seen == "ab") {
      EXPECT_EQ(delete_entity(cursor), Status::ok);
    }
    if (seen == "ab" || seen == "abc") {
      EXPECT_TRUE(entity_id_of(key("REC", "next type")));
    }
  }
  EXPECT_EQ(seen, "abcd");
  EXPECT_FALSE(entity_id_of(key("ELE", "b")));
  EXPECT_TRUE(entity_id_of(key("ELE", "c")));
}

TEST_F(Entities, AnIdOutlivesRewritesAndRenamesAndIsNeverGivenTwice) {
  const EntityId id = add_new(key("ELE", "a"), "a long first text");
  const EntityId other = add_new(key("ELE", "b"));
  std::string record = record_of(key("ELE", "a"), "short");
  ASSERT_EQ(rewrite(record), Status::ok);
  EXPECT_EQ(change_entity_name(built_in_type(ele), "a", "b"), name_taken);
  EXPECT_EQ(change_entity_name(built_in_type(ele), "a", "c*"), Status::reported);
  ASSERT_EQ(change_entity_name(built_in_type(ele), "a", "c"), Status::ok);
  ASSERT_EQ(erase(key("ELE", "b")), Status::ok);
  reopen();

  // Filled with x so that bytes the read leaves untouched show up. After the shorter rewrite,
  // neither an x nor a rest of the long first text may remain.
  std::string found(record.size(), 'x');
  ASSERT_EQ(read_entity_by_id(id, found), Status::ok);
  EXPECT_EQ(header_of(found).key(), key("ELE", "c"));
  // The rewrite counts as a change; the successful rename does not.
  EXPECT_EQ(header_of(found).change_count, 1);
  EXPECT_EQ(found.substr(form_data_offset), record.substr(form_data_offset));
  // The id of the erased b is as unknown as zero or a negative one. The next add takes other + 1
  // instead of reusing it, even after a reopening.
  for (const EntityId none : {0, -id, other}) EXPECT_EQ(read_entity_by_id(none, found), Status::end_of_range);
  EXPECT_EQ(add_new(key("ELE", "a")), other + 1);
}

TEST_F(Entities, BadRecordsAreRefused) {
  DictionaryCursor cursor = cursor_of("ELE");
  // An empty name, a leading blank, an asterisk and a tab, inside or at the end, are refused, and
  // so is a record whose type is not the cursor's.
  for (const EntityKey& bad : {key("ELE", ""), key("ELE", " a"), key("ELE", "a*"), key("ELE", "a\tb"),
                               key("ELE", "a\t"), key("REC", "other type")}) {
    std::string record = record_of(bad);
    EXPECT_EQ(add_entity(cursor, record), Status::reported) << text_of(bad);
  }
  std::string record = record_of(key("ELE", "a"));
  EXPECT_EQ(rewrite_entity(cursor, record), Status::not_found);
  EXPECT_EQ(delete_entity(cursor), records::no_current_record);
  // 119 is one byte short of offset 120, where the form data begin; 6139 is too long.
  for (const std::size_t length : {119, 6139}) {
    record.resize(length);
    EXPECT_EQ(add_entity(cursor, record), Status::bad_length);
  }
  built_in_type(ele).form_name = "MISSING";
  record.resize(300);
  expect_message(StartsWith(test::system_error_text("SWD", 4, 101)));
  EXPECT_EQ(add_entity(cursor, record), Status::reported);
  // The refused adds must have stored nothing, so the walk finds no element.
  EXPECT_EQ(read_next_entity(cursor, record), Status::end_of_range);
}

TEST_F(Entities, AWriteKeepsDataBeyondTheFormAndLeavesTheRestOfTheBufferAlone) {
  built_in_type(ele).form_name = "SHORT";
  std::string buffer = record_of(key("ELE", "a"), "more than ten bytes ") + "behind";
  // Just the first 300 bytes are handed over, and the text behind them must stay as it is. All 19
  // characters of the form data are stored, without the trailing blank.
  ASSERT_EQ(add(std::span(buffer).first(300)), Status::ok);
  EXPECT_EQ(buffer.substr(300), "behind");
  EXPECT_EQ(stored(KeyClass::entity, ele, "a").substr(form_data_offset), "more than ten bytes");
}

TEST_F(Entities, RulesAskTheDictionaryWithoutTouchingTheRecordInHand) {
  add_new(key("TAB", "Colours"), std::string(128, ' ') + "R       Red");
  // The fill shows whether a rule's look-up went through the shared record buffer, which would
  // destroy the record being edited.
  std::ranges::fill(current_record_buffer(), 'x');
  EXPECT_EQ(forms::match_rule("R", "FROM \"Colours\"", "X"), Status::ok);
  EXPECT_EQ(forms::match_rule("G", "FROM \"Colours\"", "X"), Status::reported);
  EXPECT_EQ(forms::match_rule("R", "FROM \"Colour\"", "X"), Status::not_found);
  EXPECT_EQ(as_text(current_record_buffer()), std::string(record_buffer_size, 'x'));

  EXPECT_EQ(forms::match_rule("dfd", "IS A TYPE", "X"), Status::ok);
  EXPECT_EQ(forms::match_rule("DFDX", "IS A TYPE", "X"), Status::reported);
  EXPECT_EQ(forms::match_rule("a b", "IS A NAME", "X"), Status::ok);
  EXPECT_EQ(forms::match_rule("a*", "IS A NAME", "X"), Status::reported);
}

TEST_F(Entities, AListHoldsAnEntityByNameOrByPattern) {
  records::WorkList list;
  ASSERT_EQ(records::create_list(list, sizeof(EntityReference), 72), Status::ok);
  // The entry of type XXX matches nothing, not even its equal. Take* covers Take order, but under
  // PRC alone; Price has no asterisk and so does not cover Prices.
  for (const EntityKey& entry : {key("XXX", "a"), key("ELE", "Price"), key("PRC", "Take*")}) {
    ASSERT_EQ(records::list_append(list, view_of(entry)), Status::ok);
  }
  EXPECT_TRUE(list_contains_entity(list, key("ELE", "Price")));
  EXPECT_TRUE(list_contains_entity(list, key("PRC", "Take order")));
  for (const EntityKey& absent : {key("XXX", "a"), key("ELE", "Prices"), key("ELE", "Take order")}) {
    EXPECT_FALSE(list_contains_entity(list, absent)) << text_of(absent);
  }
}

TEST_F(Entities, ChangesToTheMetamodelAreStampedAtTheClose) {
  const auto stamp_after = [&](FacilityType facility, const std::function<void()>& changes) {
    state_area().facility_type = facility;
    changes();
    // The clock moves between the changes and the close, so a stamp with the time of the close
    // would show.
    platform::fix_clock(platform::LocalTime{2027, 1, 1});
    reopen();
    return stored(KeyClass::entity, TypeNumber::system_definition, "System Definition").substr(120);
  };
  add_new(key("SYD", "System Definition"));
  // An RLV record changed in another facility gives no stamp, nor does adding a SHP record in the
  // right one; the third call has both the facility and the type.
  EXPECT_EQ(stamp_after(FacilityType::document_production, [] { add_new(key("RLV", "a")); }), "");
  EXPECT_EQ(stamp_after(FacilityType::system_definition, [] { add_new(key("SHP", "box")); }), "");
  const std::string stamp = stamp_after(FacilityType::system_definition, [] {
    add_new(key("RLV", "b"));
    platform::fix_clock(platform::LocalTime{2026, 12, 26, 14, 30, 5});
    EXPECT_EQ(erase(key("SHP", "box")), Status::ok);
  });
  // Offsets 60 and 62 count from the start of the form data. The time is that of the erase, the
  // last change, and not that of the RLV add before it.
  EXPECT_EQ(unpack(load<Le<PackedDate>>(stamp, 60)), (Date{2026, 12, 26}));
  EXPECT_EQ(stamp.substr(62), "14:30:05");

  state_area().facility_type = FacilityType::system_definition;
  // The stamp belongs in the SYD record, so without that record the close has nowhere to put it
  // and reports an error.
  ASSERT_EQ(erase(key("SYD", "System Definition")), Status::ok);
  add_new(key("RLV", "c"));
  expect_message(StartsWith("System Error SWD 24.101."));
  reopen();
}

}  // namespace
}  // namespace sw::dictionary
