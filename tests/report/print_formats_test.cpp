#include "dictionary/audit.h"
#include "forms/text_block.h"
#include "output_fixture.h"
#include "report/related_listing.h"
#include "reportdef/entity_list.h"

namespace sw::report {
namespace {

using namespace test;
using reportdef::PrintFormat;
using reportdef::Summary;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view note_definition = R"(
  [types]
  NOT = { number = 50, name = "Note", form = "D.NOT.1", columns = ["Author", "Subject"] }
)";

constexpr std::string_view note_form = R"(
[[form]]
name = "D.NOT.1"
next = "D.AUD.1"
start = 120
top = 4
screen = '''
  Author  ________   Written ________   Cost ________   Copies ___
  Subject ____________________




  Text    ____________________
          ____________________
                                                                            PgDn
'''
fields = [
  { name = "Author" },
  { name = "Written", type = "date", picture = "DD/MM/YY" },
  { name = "Cost", type = "real" },
  { name = "Copies", type = "integer" },
  { name = "Subject" },
  { name = "Text", type = "block", lines = 6 },
]
)";

constexpr std::string_view entities = R"(
  [ELE]
  Code = { "Alternate Name" = "CODE-NO", Definition = "Names a product", Length = 12 }
  Count = { Definition = "How many", "Data Type" = "B", Length = 3 }
  Day = { "Data Type" = "D", Length = 8 }
  Price = { Definition = "Of one", "Data Type" = "P", Length = 5, Decimals = 2 }
  Weight = { "Data Type" = "F", Length = 1 }

  [REC.Line]
  Definition = "One product"
  Entry = ["Code", "Count", "Price"]

  [REC.Order]
  "Alternate Name" = "ORDER-REC"
  Definition = "What is wanted"
  Entry = ["Day", ["Line", 10, 2, "R"], "Lost", ["Weight", 2]]

  [NOT]
  First = { Author = "Ada", Written = "07/03/88", Cost = 10.25, Copies = 3, Subject = "Looms", Text = "The warp is set up first.\n\nThen comes the weft." }
  Second = { Cost = 0.5, Copies = 120, Subject = "Dyes" }
)";

class PrintFormats : public OutputTest {
 protected:
  PrintFormats() {
    extend_definition(note_definition, note_form);
    open_project(entities);
  }

  static reportdef::ReportWorkArea columns_of(
      std::string_view domain, const std::vector<std::tuple<std::string_view, int, Summary>>& columns) {
    auto area = area_of(domain, PrintFormat::user_defined);
    std::ranges::transform(columns, area.columns.begin(), [&](const auto& column) {
      const auto& [name, width, summary] = column;
      return reportdef::PrintColumn{field_position_by_name(area, name), name, summary, width};
    });
    return area;
  }

  static std::vector<std::string> keys_in(const records::WorkList& list) {
    std::vector<std::string> keys;
    dictionary::EntityKey key;
    while (list_get(list, std::ssize(keys), bytes_of(key)) == Status::ok) {
      keys.emplace_back(trimmed(view_of(key)));
    }
    return keys;
  }
};

TEST_F(PrintFormats, EachPrintsItsColumns) {
  std::string record = record_of("ELE", "Price");
  state_area().user_name = "Sixteen letters!";
  using dictionary::Stamp;
  ASSERT_EQ(stamp_audit_fields(dictionary::header_of(record), Stamp::changed | Stamp::lock), Status::ok);
  dictionary::DictionaryCursor cursor = init_cursor(type("ELE"));
  ASSERT_EQ(rewrite_entity(cursor, record), Status::ok);

  const struct {
    std::string file;
    std::string_view domain;
    PrintFormat format;
  } cases[] = {
      {"summary", "Any Entity Type", PrintFormat::entity_summary},
      {"audit", "Element", PrintFormat::audit},
      {"explosion", "Record", PrintFormat::explosion},
      {"output", "Note", PrintFormat::output},
      {"relationship_summary", "REC Contains ANY", PrintFormat::relationship_summary},
      {"missing_entity", "REC Contains ELE", PrintFormat::missing_entity},
      {"where_used", "Record", PrintFormat::where_used},
      {"expanded_output", "Record", PrintFormat::expanded_output},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printed(area_of(c.domain, c.format)), expected_output(c.file)) << c.file;
  }
}

TEST_F(PrintFormats, UserDefinedPrintsARowForEachOccurrenceAndTotalsWholeValues) {
  EXPECT_EQ(printed(columns_of("Note", {{"Name", 8, Summary::count},
                                        {"Author", 6, Summary::count},
                                        {"Written", 8, Summary::count},
                                        {"Cost", 6, Summary::total},
                                        {"Cost", 3, Summary::total},
                                        {"Copies", 6, Summary::total},
                                        {"Text", 20, Summary::none}})),
            expected_output("user_defined"));
}

TEST_F(PrintFormats, UserDefinedLeavesOutTheUnusedEntriesOfARecord) {
  EXPECT_THAT(printed(columns_of("Record", {{"Entry", 6, Summary::none}, {"Occ", 5, Summary::total}})),
              EndsWith("Price      1\n\nDay        1\nLine      10\nLost       1\nWeight     2\n\n"
                       "------ -----\n       TOTAL\n          17\n"));
}

TEST_F(PrintFormats, UserDefinedPrintsAtMost115RowsOfARecord) {
  std::string source = "[ELS.Long]\n'Entry Type' = [";
  for (int number = 1; number <= 120; ++number) source += format_text("['ELE', 'E%d'],", number);
  add_entities(source + "]");
  const std::string text = printed(columns_of("Entity List", {{"Entry Name", 5, Summary::count}}));
  EXPECT_THAT(text, HasSubstr("\nE115\n\n"));
  EXPECT_THAT(text, EndsWith("COUNT\n  115\n"));
}

TEST_F(PrintFormats, UserDefinedKeepsAnEmptyParagraph) {
  std::string record = record_of("NOT", "First");
  record.replace(record.find("Then comes the"), 14, padded(std::string(1, forms::paragraph_mark), 14));
  dictionary::DictionaryCursor cursor = init_cursor(type("NOT"));
  ASSERT_EQ(rewrite_entity(cursor, record), Status::ok);
  EXPECT_THAT(printed(columns_of("Note", {{"Text", 20, Summary::none}})), HasSubstr("first.\n\n\nweft."));
}

TEST_F(PrintFormats, OnTheScreenAWideRowIsFoldedBeforeTheColumnThatCrossesTheEdge) {
  auto area = columns_of("Note", {{"Name", 70, Summary::none}, {"Text", 20, Summary::none}});
  const std::string fold(60, ' ');
  script(
      {"S", [&] { EXPECT_THAT(screen_text(), HasSubstr("First\n" + fold + "The warp is set up\n")); }, " "});
  EXPECT_EQ(execute_report(area), Status::ok);
}

TEST_F(PrintFormats, UserDefinedHeadsAPageOnceAndEndsItsLinesAt132) {
  EXPECT_THAT(printed(columns_of("Element", {{"Picture", 7, Summary::count}})),
              EndsWith("Skeinwright\n\nPicture\n-------\n  COUNT\n      0\n"));
  EXPECT_THAT(printed(columns_of("Note", {{"Name", 80, Summary::none}, {"Subject", 80, Summary::none}})),
              HasSubstr('\n' + std::string(80, '-') + ' ' + std::string(51, '-') + '\n'));
}

TEST_F(PrintFormats, ALongRecordGoesOnUnderTheHeadingsOfANewPage) {
  std::string source = "[REC.Long]\nEntry = [";
  for (int number = 1; number <= 60; ++number) source += format_text("'E%d',", number);
  add_entities(source + "]");
  const std::string text = printed(columns_of("Record", {{"Entry", 6, Summary::none}}));
  EXPECT_THAT(text, HasSubstr("\nE51\n\f\nDATE:"));
  EXPECT_THAT(text, HasSubstr("Skeinwright\n\n\nEntry\n------\nE52\n"));

  const struct {
    PrintFormat format;
    const char* page_break;
  } cases[] = {
      {PrintFormat::explosion, "\nE25 [^\n]*\f.*\n\nELEMENT/RECORD[^\n]*\n[- ]*\n\nE26 "},
      {PrintFormat::output, "\n +E48 [^\n]*\f.*Skeinwright\n\n +E49 "},
  };
  for (const auto& c : cases) {
    const auto run = [&] { return run_standard_report({type("REC"), {}, c.format, "Long"}); };
    EXPECT_THAT(tidied(bytes_of_job(run)), testing::ContainsRegex(c.page_break));
  }
}

TEST_F(PrintFormats, OutputOverstrikesItsFieldsWhenAsked) {
  platform::TextWriter file("JOB.TXT");
  const ScopedJobOutput job(file);
  script({"y"});
  ASSERT_EQ(run_standard_report({type("NOT"), {}, PrintFormat::output, "Second"}), Status::ok);
  ASSERT_TRUE(file.close());
  const std::string name(32, '_');
  EXPECT_THAT(contents_of("JOB.TXT"),
              AllOf(HasSubstr("\r\n     " + name + "        " + name + "   \rTYPE Note  "),
                    HasSubstr("\r\n" + padded("          ____________________", 80) + "\r  Subject Dyes ")));
}

TEST_F(PrintFormats, OutputOnTheScreenShowsTheUnderlinesBeneathTheLines) {
  std::string shown;
  script({"y", "S", [&] { shown = screen_text(); }, " ", " "});
  ASSERT_EQ(run_standard_report({type("NOT"), {}, PrintFormat::output, "Second"}), Status::ok);
  const std::string name(32, '_');
  EXPECT_THAT(shown, HasSubstr("\nTYPE Note                               NAME Second\n     " + name +
                               "        " + name + "\n"));
  EXPECT_THAT(shown, HasSubstr("\n  Subject Dyes\n          ____________________\n"));
}

TEST_F(PrintFormats, OutputOfEveryTypeTakesEachTypesFormAndLeavesOutUnusedEntries) {
  const std::string text = printed(area_of("Any Entity Type", PrintFormat::output));
  EXPECT_THAT(text, HasSubstr("Definition      Names a product\n"));
  EXPECT_THAT(text, HasSubstr("Weight                             2       4     E\n\n\n  "));
  EXPECT_THAT(text, HasSubstr("Subject Dyes\n"));
  EXPECT_THAT(text, Not(HasSubstr("F3 save")));
}

TEST_F(PrintFormats, ExplosionEndsAtEightLevelsAndNeverShowsALengthThatWrapped) {
  add_entities(R"(REC.Self.Entry = [["Code", 32767], ["Self", 32767, 2, "R"]])");
  const std::string text = tidied(bytes_of_job([] {
    return run_standard_report({type("REC"), {}, PrintFormat::explosion, "Self"});
  }));
  EXPECT_THAT(text,
              EndsWith("\n" + padded("              Self", 50) + "*****32767R\n\nRecord length is *****.\n"));
}

TEST_F(PrintFormats, MissingEntityReadFromTheOtherSideSaysSoFirst) {
  EXPECT_THAT(printed(area_of("ELE Contained-In REC", PrintFormat::missing_entity)),
              HasSubstr("\nMissing Element Contained-In Record  "));
}

TEST_F(PrintFormats, ADeepRowIsIndentedOnlyAsFarAsItFits) {
  auto area = area_of("Record", PrintFormat::expanded_output);
  const std::string text = tidied(bytes_of_job([&] {
    ReportOutput output;
    EXPECT_EQ(open_report_output(output, area), Status::ok);
    RelatedListing listing{output, {{"REC"}, {"Top"}}};
    EXPECT_EQ(begin_related_listing(listing), Status::ok);
    for (int row = 0; row < 52; ++row) {
      const auto key = dictionary::build_relationship_key({{"REC"}, {"A"}}, {{"ELE"}, {"B"}}, "Contains");
      EXPECT_EQ(write_level_row(listing, key, 29), Status::ok);
    }
    return close_report_output(output, area.print_format);
  }));
  EXPECT_THAT(text, HasSubstr('\n' + std::string(52, ' ') + "REC A Contains ELE B\n"));
  EXPECT_THAT(text, EndsWith("Skeinwright\n\n" + padded(" TYPE REC", 41) + "NAME Top\n\n" +
                             std::string(67, ' ') + "ELE B\n"));
}

TEST_F(PrintFormats, TheListsAreDrawnInAPanel) {
  const auto panel = [](const std::string& file) -> Step {
    return [=] { EXPECT_EQ(screen_text(), expected_output(file)) << file; };
  };
  auto entities_area = area_of("Any Entity Type", PrintFormat::list);
  script({panel("list"), [] { EXPECT_EQ(cell_at(23, 78).attribute, cell_at(3, 3).attribute); }, " "});
  EXPECT_EQ(execute_report(entities_area), Status::ok);

  auto relationships_area = area_of("REC Contains ANY", PrintFormat::relationship_list);
  script({panel("relationship_list"), " "});
  EXPECT_EQ(execute_report(relationships_area), Status::ok);
}

TEST_F(PrintFormats, EntityListAppendsEachSecondSideOnce) {
  add_entities(R"(REC.Again.Entry = ["Price", "Day", "Price"])");
  records::WorkList list;
  ASSERT_EQ(reportdef::create_entity_list(list), Status::ok);
  ASSERT_EQ(list_append(list, padded("ELEDay", 35)), Status::ok);
  ASSERT_EQ(list_append(list, padded("ELECo*", 35)), Status::ok);
  auto area = area_of("REC Contains ELE", PrintFormat::entity_list);
  ASSERT_EQ(execute_report(area, {.target_list = &list}), Status::ok);
  EXPECT_THAT(keys_in(list), ElementsAre("ELEDay", "ELECo*", "ELEPrice", "ELELost", "ELEWeight"));
}

TEST_F(PrintFormats, RelationshipRowsAreAppendedOnce) {
  add_entities(R"(REC.Again.Entry = ["Price", "Day", "Price"])");
  records::WorkList list;
  ASSERT_EQ(create_list(list, 109, 1000), Status::ok);
  auto area = area_of("REC Contains ELE", PrintFormat::relationship_rows);
  ASSERT_EQ(execute_report(area, {.target_list = &list, .name = "Again"}), Status::ok);
  EXPECT_THAT(keys_in(list), ElementsAre("RECAgain", "RECAgain"));
}

TEST_F(PrintFormats, RecordScreensPageBothWaysAndPauseBetweenRecords) {
  const auto sees = [](std::string text, testing::Matcher<std::string> status) -> Step {
    return [=] {
      EXPECT_THAT(screen_text(), HasSubstr(text));
      EXPECT_THAT(status_line(), status);
    };
  };
  const Step first = sees("Subject Looms", shows(Message::more_output));
  const Step audit = sees("880307", "Press any key for menu, [PgUp] for previous screen");
  script({first, KeyCode::page_up, first, " ", audit, KeyCode::page_up, first, " ", " ",
          sees("First", shows(Message::more_output)), " ", sees("Subject Dyes", testing::_),
          Click{.button = KeyCode::right_button}});
  auto area = area_of("Note", PrintFormat::record_screens);
  EXPECT_EQ(execute_report(area), Status::cancelled);
}

}  // namespace
}  // namespace sw::report
