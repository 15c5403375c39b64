/*
 * Checks how a stored report definition is loaded into a work area and written back. A record laid
 * out by hand goes into the current record buffer, and the loader reads it there, guided by a
 * request with the command and names. Field names become positions in the domain's catalogue,
 * which the cases turn back into names to compare. Requests for entity lists draw on the request's
 * names or on a stored report instead.
 */
#include "reportdef/catalogue.h"
#include "reportdef/definition_record.h"
#include "reportdef/request.h"
#include "support/dictionary_fixture.h"

namespace sw::reportdef {
namespace {

using dictionary::Command;
using dictionary::TypeNumber;
using namespace std::string_literals;

/// A User-Defined report on elements, laid out by hand.
std::string sample_record(std::string_view domain = "Element", std::string_view format = "User-Defined") {
  // Places that are not written below stay zero, which is also how unused rules, columns and sort
  // fields are stored.
  std::string bytes(3504, '\0');
  const auto put = [&](std::size_t offset, const std::string& text) {
    bytes.replace(offset, text.size(), text);
  };
  put(0, padded("REPSizes", 35));
  put(120, padded(domain, 32) + padded("Chosen", 32) + padded("", 16) + padded("Sizes", 40) +
               padded("In bytes", 40));
  // Overwrites part of the 16 blanks just put at 184, leaving the name, a zero byte and blanks.
  // The blanks therefore have to be written first.
  put(184, std::string(format) + '\0');
  put(280, padded("Length", 16) + padded("> 3", 48) + padded("< 9", 48));
  // The s suffix keeps the zero bytes, at which a plain literal would end. A column takes 36
  // bytes, so the next starts at 876.
  put(840, padded("Name", 16) + padded("Element", 16) + "\x14\0\0C"s);
  put(876, padded("Length", 16) + padded("Bytes", 16) + "\x07\0\0T"s);
  put(1560, padded("Length", 16) + padded("Name", 16));
  return bytes;
}

class Definition : public test::DictionaryTest {
 protected:
  Definition() { open_project(); }

  Status load_record(std::string_view record, const ReportRequest& request = {}) {
    // The loader takes the record from this buffer. Bytes beyond a shorter record keep their old
    // content.
    std::ranges::copy(record, dictionary::current_record_buffer().begin());
    return load_report_definition(area_, request);
  }

  std::string name_at(int position) const { return std::string(field_name_at(area_, position).trimmed()); }

  ReportWorkArea area_;
};

TEST_F(Definition, IsLoadedByFieldNamesAndStoredByteForByte) {
  const std::string bytes = sample_record();
  for (const Command command : {execute_command, Command::modify}) {
    ASSERT_EQ(load_record(bytes, {.command = command}), Status::ok);
    // Loading to modify leaves out the type field and so shifts the positions by one, which is why
    // fields are compared by name.
    EXPECT_EQ(name_at(0), command == execute_command ? "Type" : "Name");
    EXPECT_EQ(area_.flags, AreaFlags::listed);
    EXPECT_EQ(name_at(area_.selection_rules[0].field), "Length");
    EXPECT_EQ(area_.selection_rules[0].lines[1].trimmed(), "< 9");
    EXPECT_EQ(name_at(area_.sort_fields[1]), "Name");
    EXPECT_EQ(area_.sort_fields[2], no_field);
    EXPECT_EQ(area_.columns[1].summary, Summary::total);
    EXPECT_EQ(column_line_width(area_.columns), 28);

    // Keeps the 120 bytes of the header and fills the definition with question marks up to 1704. A
    // byte that the four store calls miss shows up as a difference.
    auto record = load<ReportDefinitionRecord>(bytes.substr(0, 120) + std::string(1584, '?'));
    store_definition_names(area_, record);
    store_selection_rules(area_, record);
    store_sort_fields(area_, record);
    store_print_format(area_, record);
    EXPECT_EQ(view_of(record), bytes);
  }
}

TEST_F(Definition, AFieldThatIsGoneLeavesItsPlaceEmpty) {
  auto record = load<ReportDefinitionRecord>(sample_record());
  // Element has no such field. The entries after the lost ones keep their places and do not move
  // up.
  record.rules[0].field_name = record.sort_fields[0] = record.columns[0].field_name = "Weight";
  record.columns[1].width = 0;
  ASSERT_EQ(load_record(view_of(record)), Status::ok);
  EXPECT_EQ(test::status_line(), "Error - field name used which does not exist in domain");
  EXPECT_FALSE(area_.selection_rules[0].used());
  EXPECT_TRUE(area_.selection_rules[0].lines[0].blank());
  EXPECT_EQ(area_.sort_fields[0], no_field);
  EXPECT_EQ(name_at(area_.sort_fields[1]), "Name");
  EXPECT_FALSE(area_.columns[0].used());
  EXPECT_EQ(area_.columns[1].width, 5) << "the field's own width";
}

TEST_F(Definition, TheFormatOfANameDependsOnTheDomain) {
  const struct {
    const char *domain, *name;
    PrintFormat format;
    const char* message = "";
  } cases[] = {
      {"Element", "List", PrintFormat::list},
      {"REC Contains ELE", "List", PrintFormat::relationship_list},
      {"Element", "Summary Output", PrintFormat::entity_summary},
      {"REC Contains ELE", "Summary Output", PrintFormat::relationship_summary},
      {"REC Contains ELE", "Missing Entity", PrintFormat::missing_entity},
      {"Element", "", PrintFormat::none},
      {"Element", "Lis", PrintFormat::none, "Cannot understand the print format of this report"},
  };
  for (const auto& c : cases) {
    // Empties the rules, columns and sort fields, 280 to 1704, so that no unknown field name
    // leaves a message of its own.
    ASSERT_EQ(load_record(sample_record(c.domain, c.name).replace(280, 1424, 1424, '\0')), Status::ok);
    EXPECT_EQ(area_.print_format.format, c.format) << c.domain << ", " << c.name;
    EXPECT_EQ(test::status_line(), c.message);
  }
}

TEST_F(Definition, ListWorkTakesItsListAndDomainFromTheNames) {
  using enum ListOperation;
  const struct {
    Command command;
    ListOperation operation;
    const char *list, *domain;
  } cases[] = {
      {Command::add, selection, "", "Element"},
      {Command::add, selection_from_list, "Element", "Record"},
      {Command::modify, selection_from_list, "Own", "Element"},
      {Command::modify, sort, "Own", "Element"},
      {execute_command, none, "Own", "Element"},
  };
  for (const auto& c : cases) {
    // Adding by selection takes Element as the domain. Adding from a list takes Element as the
    // source list and Record as the domain. In the other cases the list is Own.
    const ReportRequest request{
        TypeNumber::entity_list, c.command, c.operation, {{{"Own"}, {"Element"}, {"Record"}}}};
    ASSERT_EQ(load_record(sample_record(), request), Status::ok);
    EXPECT_EQ(area_.entity_list.trimmed(), c.list);
    EXPECT_EQ(has(area_.flags, AreaFlags::listed), *c.list != '\0');
    EXPECT_EQ(area_.domain.trimmed(), c.domain);
    EXPECT_EQ(name_at(0), "Name");
    EXPECT_FALSE(area_.selection_rules[0].used());
  }
}

TEST_F(Definition, AReportThatFillsAListGivesItsRulesAndLeavesTheListsRecordAlone) {
  const std::string list = padded("ELSNew", 244);
  const ReportRequest request{
      TypeNumber::entity_list, Command::add, ListOperation::report_execution, {{{"New"}, {"Sizes"}}}};
  EXPECT_EQ(load_record(list, request), Status::not_found);
  EXPECT_THAT(test::status_line(), test::shows(Message::entity_not_found));

  std::string report = sample_record();
  dictionary::DictionaryCursor cursor = dictionary::init_cursor(type("REP"));
  ASSERT_EQ(dictionary::add_entity(cursor, report), Status::ok);
  // The rule and the source list now come from the stored report, but its sort fields are not
  // taken over.
  ASSERT_EQ(load_record(list, request), Status::ok);
  EXPECT_EQ(name_at(0), "Type");
  EXPECT_EQ(area_.entity_list.trimmed(), "Chosen");
  EXPECT_EQ(name_at(area_.selection_rules[0].field), "Length");
  EXPECT_EQ(area_.sort_fields[0], no_field);
  EXPECT_EQ(as_text(dictionary::current_record_buffer().first(list.size())), list);
}

TEST(UnderlineRuler, LeavesTwoBlanksBeforeEachColumn) {
  // A column reaches to two blanks before the next: A NAME and 3 blanks make 9 dashes, and its
  // inner blank does not split it. The last one reaches the end of the line.
  EXPECT_EQ(make_underline_ruler("  A NAME     TEXT  X   "), "  ---------  ----  ----");
}

}  // namespace
}  // namespace sw::reportdef
