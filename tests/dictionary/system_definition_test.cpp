/*
 * Loads system definition files, both sound and damaged, and checks the tables, the list column
 * file and the texts of relationship types that come from them. Most cases build the file from
 * Definition, alter a row if needed and pass it to load_in_mode, which writes it, sets the
 * session's mode letter and loads. One case carries the tables on through a memory block, as one
 * program hands them to another.
 */
#include "platform/drive.h"
#include "session/session_block.h"
#include "small_project.h"

namespace sw::dictionary {
namespace {

using namespace std::string_literals;

class Loading : public SmallProject {
 protected:
  static Status load_in_mode(char mode, const std::string& file = Definition().file()) {
    test::create_file(definition_path, file);
    session_tables().session_mode_letter = mode;
    return load_system_definition();
  }

  static std::vector<std::string> texts(const RelationshipTypeIterator& iterator) {
    std::vector<std::string> found;
    for (const auto& row : iterate_relationship_types(iterator)) found.push_back(relationship_type_text(row));
    return found;
  }
};

TEST_F(Loading, AFileLaidOutByHand) {
  // A row with type number 0x31 and 0xFF in its other bytes; the load must succeed in spite of it.
  const std::string unknown_type = "\x31" + std::string(62, '\xFF');
  // Length 0x0100 is 256 and file name offset 0x80 is 128. Of the four extension bytes "TXTx"
  // three are kept.
  const std::string risk =
      "\x32\x00\x01\x80\x00RSK"s + padded("U.RSK.1", 16) + "\0\0LTXTx"s + padded("Risk", 32);
  const std::string plain =
      "\x01\xC8\x00\x00\x00"s
      "ELE" +
      padded("E", 16) + "\xFF\xFF EXT " + padded("Field", 32);
  const std::string file =
      "BE\3\0\xBD\0"s + unknown_type + risk + plain + "Z\1\0\x42\0"s +  // a letter without a body
      "V\1\0\x42\0"s + padded("Hits", 32) + padded("Hit-By", 32) + "\x09\x01" + "R\1\0\x18\0"s +
      padded("", 16) + "\x09\x32\x01\x05\xB8\0\0\0"s + "F\1\0\x0C\0\x10\0\xFF\xFF\2\0\3\0\x28\0\x20\0"s +  //
      "L\1\0\x29\0\x32\4\0\x0A\0"s + padded("Owner", 16) + "\x20\0\x05\0"s + padded("Due", 16);
  ASSERT_EQ(load_in_mode('A', file), Status::ok);

  const EntityTypeDescriptor& type = *entity_type_by_code("RSK");
  EXPECT_EQ(
      std::tuple(type.long_name, type.form_name, type.record_length, type.file_name_offset, type.extension),
      std::tuple("Risk", "U.RSK.1", 256U, 128, "TXT"));
  EXPECT_EQ(std::tuple(built_in_type(ele).kind, built_in_type(ele).extension),
            std::tuple(FileKind::none, ""));
  const RelationshipTypeRow row = system_definition().relationship_types.at(0);
  EXPECT_EQ(relationship_type_text(row, SideNames::long_names), "Risk Hits Field");
  // Flags 5 are bits 0 and 2; bit 1 is clear, so the row is not general. The auxiliary value 0xB8
  // is 184.
  EXPECT_TRUE(row.implied() && !row.general() && row.has_own_fields() && row.aux_value == 184);
  const FieldLocationRow location = system_definition().field_locations.at(0);
  EXPECT_TRUE(location.group_offset == 16 && location.value_offset == 2 && location.occurrences == 3 &&
              location.stride == 40);
  const ListColumn column = type_list_columns(type).columns[1];
  EXPECT_EQ(std::tuple(column.title, column.offset, column.width), std::tuple("Due", 32U, 5U));
  // SLD.LST has a 41-byte row for each type number, so type 0x32 = 50 starts at 50 * 41 = 2050,
  // the last row of the file.
  EXPECT_EQ(test::contents_of("C:\\SW\\SLD.LST").substr(50 * 41), file.substr(file.size() - 41));
}

TEST_F(Loading, AFacilityGetsTheRelationshipsThatTheStartUpPassCopied) {
  EXPECT_FALSE(platform::file_exists("C:\\SW\\SLD.LST"));
  const std::vector<std::string> all = texts({.both_directions = false});
  // In this mode the verb table is left empty, but the list columns are available afterwards.
  ASSERT_EQ(load_in_mode('T'), Status::ok);
  EXPECT_THAT(system_definition().verb_table, IsEmpty());
  EXPECT_EQ(type_list_columns(built_in_type(prc)).columns[0].title, "Diagram");
  ASSERT_TRUE(copy_system_definition_to_block({0x1000, 16}));

  const std::string_view memory = as_text(platform::memory_at({0x1000, 0}, 2000));
  const auto block = load<session::SessionBlock>(memory, 16);
  // The block of 719 bytes starts at offset 16, so the copies begin at 735. A far address has its
  // segment in the high 16 bits.
  EXPECT_EQ(block.relationship_types_copy, 0x10000000U + 735);
  // A copied row takes 13 bytes, and the nine rows with one more place make 130. The name is a far
  // address, 1000:0361, and 0x0361 = 865 = 735 + 130 is where the first name lies. Bytes 62 01 are
  // the auxiliary value 354.
  EXPECT_EQ(memory.substr(735, 13), "\x01\x14\x0A\x00\x61\x03\x00\x10\x00\x62\x01\xFF\x00"s);
  EXPECT_EQ(memory.substr(735 + 130, 10), "X.GRA.OBJ\0"s);
  // Three rows have a name, each 9 characters with a closing zero, hence 30 bytes.
  EXPECT_EQ(block.field_locations_copy, 0x10000000U + 735 + 130 + 30);
  EXPECT_EQ(block.sld_end_offset, 735 + 130 + 30 + 72);

  Definition changed_since;
  // With no relationships left in the file, those found after the load can only come from the copy
  // in memory.
  changed_since.relationships.clear();
  session_tables() = {platform::FarAddress::from_number(block.relationship_types_copy),
                      platform::FarAddress::from_number(block.field_locations_copy)};
  ASSERT_EQ(load_in_mode('F', changed_since.file()), Status::ok);
  EXPECT_EQ(texts({.both_directions = false}), all);
  EXPECT_EQ(system_definition().relationship_types.back().name.trimmed(), "X.OBJ.OBJ");
  EXPECT_EQ(section(Section::field_locations, system_definition().field_locations),
            section(Section::field_locations, changed_since.locations));

  // No copy was made at this address, so the load must refuse it.
  session_tables().sld_first_table = {0x3000, 0};
  expect_message(test::shows(Message::system_definition_damaged));
  EXPECT_EQ(load_in_mode('F'), Status::reported);
}

// All parts take 951 bytes. A copy that would end at 0x10000 is refused, as that end no longer
// fits a 16-bit offset, while one that ends at 0xFFFF is accepted. The refused call must leave the
// segment untouched.
TEST_F(Loading, CopiesMustEndWithinTheSegment) {
  constexpr std::uint16_t needed = 719 + 130 + 30 + 72;
  EXPECT_FALSE(copy_system_definition_to_block({0x1000, 0x10000 - needed}));
  EXPECT_EQ(as_text(platform::memory_at({0x1000, 0}, 0x10000)).find_first_not_of('\0'), std::string::npos);
  EXPECT_TRUE(copy_system_definition_to_block({0x1000, 0xFFFF - needed}));
}

// Each fault alters one value of a fresh definition, so a refusal can be traced to it. Length 119
// is shorter than the 120-byte header, file name offset 36 lies inside that header, and location 4
// is one past the last index, 3.
TEST_F(Loading, RowsThatReachOutsideARecordOrATableAreRefused) {
  const std::function<void(Definition&)> faults[] = {
      [](Definition& d) { d.types[1].record_length = 5945; },
      [](Definition& d) { d.types[1].record_length = 119; },
      [](Definition& d) { d.types[0].file_name_offset = 189; },
      [](Definition& d) { d.types[0].file_name_offset = 36; },
      [](Definition& d) { d.relationships[2].field_location = 4; },
      [](Definition& d) { d.relationships[2].aux_value = -1; },
      [](Definition& d) { d.locations[0].occurrences = 139; },
      [](Definition& d) { d.locations[1].stride = -35; },
      [](Definition& d) { d.locations[3].type_code_offset = 5900; },
      [](Definition& d) { d.layouts[0].columns[1].width = 6000; },
  };
  for (const auto& fault : faults) {
    Definition definition;
    fault(definition);
    expect_message(test::shows(Message::system_definition_damaged));
    EXPECT_EQ(load_in_mode('A', definition.file()), Status::reported) << &fault - faults;
  }
  // 100 bytes end within the second type row, which runs from byte 69 to 131.
  expect_message(test::shows(Message::system_definition_damaged));
  EXPECT_EQ(load_in_mode('A', Definition().file().substr(0, 100)), Status::reported);

  ASSERT_TRUE(platform::remove_file(definition_path));
  expect_message(StartsWith("System Error SWD 22."));
  EXPECT_EQ(load_system_definition(), Status::reported);
}

TEST_F(Loading, UntilAProgramLoadsTheDefinitionOnlyAnyHasListColumns) {
  ASSERT_EQ(load_in_mode('T'), Status::ok);
  ASSERT_EQ(type_list_columns(built_in_type(prc)).columns[0].title, "Diagram");
  ASSERT_EQ(close_dictionary(project_dictionary()), Status::ok);
  restart_program();

  // The columns of the general type need no definition, while those of a process stay empty until
  // the dictionary is opened.
  const ListColumn any = type_list_columns(built_in_type(TypeNumber::any)).columns[1];
  EXPECT_EQ(std::tuple(any.title, any.offset, any.width), std::tuple("Definition", 32U, 60U));
  const ListColumn process = type_list_columns(built_in_type(prc)).columns[0];
  EXPECT_EQ(std::tuple(process.title, process.offset, process.width), std::tuple("", 0U, 0U));

  ASSERT_EQ(open_dictionary(project_dictionary()), Status::ok);
  EXPECT_EQ(type_list_columns(built_in_type(prc)).columns[0].title, "Diagram");
}

TEST_F(Loading, ATypeWithoutSoundListColumnsGetsThoseOfAny) {
  EXPECT_EQ(type_list_columns(built_in_type(prc)).columns[0].title, "Alternate Name");
  // The file holds rows 0 and 1 only. Row 1, that of ELE, has offsets and widths out of range, and
  // the row of PRC would start at 10 * 41 = 410, past the end. Both types fall back to the columns
  // of ANY.
  test::create_file("C:\\SW\\SLD.LST", std::string(2 * 41, '\x7F'));
  for (const TypeNumber number : {ele, prc}) {
    const ListColumn column = type_list_columns(built_in_type(number)).columns[1];
    EXPECT_EQ(std::tuple(column.title, column.offset, column.width), std::tuple("Definition", 32U, 60U));
  }
}

TEST_F(Loading, RelationshipTypesAreNamedFromEitherSide) {
  const struct {
    std::string_view text;
    int row;
    bool inverse;
  } known[] = {
      {"REC Contains ELE", 2, false}, {"ELE Contained-In REC", 2, true}, {"ANY Is Read By PRC", 5, true}};
  for (const auto& c : known) {
    // The text is matched without regard to case and with padding, and is given back in its usual
    // spelling.
    const auto row = parse_relationship_type_text(padded(upper_case(c.text), 32)).value();
    EXPECT_EQ(std::tuple(row.number, row.inverse, relationship_type_text(row)),
              std::tuple(c.row, c.inverse, c.text));
  }
  // In turn: no verb, an empty verb, a missing space on either side, the verb read from the wrong
  // side, an unknown verb and an unknown type.
  for (const char* text : {"REC ELE", "REC  ELE", "RECContains ELE", "REC ContainsELE", "ELE Contains REC",
                           "REC Holds ELE", "XXX Contains ELE"}) {
    EXPECT_FALSE(parse_relationship_type_text(text)) << text;
  }
  const auto split =
      split_relationship_key(build_relationship_key(key("ELE", "e"), key("REC", "r"), "Contained-In"));
  // The key was built from the element's side. Splitting puts the record first again, as in the
  // stored row, and keeps the direction in inverse.
  EXPECT_TRUE(split && split->a == key("REC", "r") && split->verb_code == contains && split->inverse);
}

// Rows are taken in table order, first as stored and then from the other side. Sends-To joins PRC
// to PRC and so appears in both passes.
TEST_F(Loading, IterationGoesForwardAndThenInverse) {
  EXPECT_THAT(texts({.own_type = prc, .skip_bit0 = true}),
              ElementsAre("PRC Sends-To PRC", "PRC Shown-By DFD", "PRC Receives-From PRC"));
  EXPECT_THAT(texts({.own_type = prc, .other_type = dfd}),
              ElementsAre("PRC Explodes-To DFD", "PRC Shown-By DFD"));
  // With other_type alone, the lines start with that type.
  EXPECT_THAT(texts({.other_type = dfd}),
              ElementsAre("DFD Shows PRC", "DFD Shows DAF", "DFD Explodes-From PRC"));
  EXPECT_THAT(texts({.other_type = ele, .both_directions = false}), ElementsAre("ELE Contained-In REC"));
  // Row REC Contains ANY has flags 3, so skip_bit1 drops it.
  EXPECT_THAT(texts({.verb = contains, .both_directions = false, .skip_bit1 = true, .need_bit0 = true}),
              ElementsAre("REC Contains ELE", "REC Contains REC"));
}

}  // namespace
}  // namespace sw::dictionary
