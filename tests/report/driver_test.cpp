#include "report/driver.h"

#include <sstream>

#include "common/analysis_queue.h"
#include "platform/drive.h"
#include "report/destination.h"
#include "run_fixture.h"

namespace sw::report {
namespace {

using reportdef::AreaFlags;
using reportdef::PrintFormat;
using test::Lines;
using test::says;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr std::string_view sale_form = R"(
  [[form]]
  name = "SALE"
  screen = '''
    __________________________________ ________ ________ ______
  '''
  fields = [{ name = "Key" }, { name = "Day", type = "date", picture = "MM/DD/YY" },
            { name = "Price", type = "real" }, { name = "Change", type = "integer" }]
)";

class Driver : public test::ReportRunTest {
 protected:
  Driver() {
    test::install_forms(sale_form, forms::FormFile::user);
    open_project(R"(
      [ELE]
      A = { Length = 10, Unit = "kg" }
      B = { Length = 9, Unit = "m" }
      C = { Length = 100, Unit = "kg" }
      D = { Length = 2, Unit = "k" }
      [REC.Whole]
      Entry = [["A", 3], ["B", 20], ["D", 1]]
      [SDE.Sales]
      Form = "SALE"
      records = [{ Key = "a", Day = "01/05/89", Price = 10.5, Change = -2 },
                 { Key = "b", Day = "12/20/88", Price = 9.5, Change = 3 },
                 { Key = "c", Day = "02/01/88", Price = -20.25, Change = -10 },
                 { Key = "d", Day = "01/06/89", Price = -3, Change = 0 }]
    )");
  }

  Lines listed(Status ending = Status::ok, ReportRun run = {}) {
    records::WorkList target = list_of({});
    run.target_list = &target;
    area_.print_format.format = PrintFormat::entity_list;
    EXPECT_EQ(execute_report(area_, run), ending);
    EXPECT_EQ(last_status(), ending);
    return entries_of(target);
  }

  std::string printed() {
    platform::TextWriter file("OUT.TXT");
    const ScopedJobOutput job(file);
    EXPECT_EQ(execute_report(area_), Status::ok);
    EXPECT_TRUE(file.close());
    return test::contents_of("OUT.TXT");
  }

  /// Those lines of a report that hold a single letter.
  std::string printed_letters() {
    std::string letters;
    std::istringstream lines(printed());
    for (std::string line; std::getline(lines, line);) {
      if (trimmed_length(line) == 1) letters += line.front();
    }
    return letters;
  }
};

TEST_F(Driver, SortsByEachFieldInTurnAndSaysHowManyItSelected) {
  describe("Element");
  sort_by({"Unit", "Length"});
  EXPECT_THAT(listed(), ElementsAre("ELE D", "ELE A", "ELE C", "ELE B"));
  EXPECT_THAT(test::status_line(), testing::ContainsRegex("4 +Records Selected"));
}

TEST_F(Driver, ARuleThatAsksTheDictionaryDoesNotMisleadTheSort) {
  add_entities("TAB.Codes.Code = [['A', ''], ['D', '']]");
  describe("Element");
  select("Name", R"(FROM "Codes")");
  sort_by({"Unit"});
  EXPECT_THAT(listed(), ElementsAre("ELE D", "ELE A"));
}

TEST_F(Driver, ScreenDataThatTheirKeyDoesNotFindAgainFailTheSort) {
  describe("Sales", AreaFlags::screen_data);
  print_columns({"Key"});
  sort_by({"Price"});
  ++area_.key_offset;
  platform::TextWriter file("JOB.TXT");
  const ScopedJobOutput job(file);
  expect_error("DLF 15");
  EXPECT_EQ(execute_report(area_), Status::reported);
}

TEST_F(Driver, NumbersAndDatesSortByValue) {
  const std::pair<std::string, std::string> cases[] = {
      {"Day", "cbad"}, {"Price", "cdba"}, {"Change", "cadb"}};
  for (const auto& [name, order] : cases) {
    describe("Sales", AreaFlags::screen_data);
    print_columns({"Key"});
    sort_by({name});
    EXPECT_EQ(printed_letters(), order) << name;
  }
  describe("Sales", AreaFlags::screen_data);
  print_columns({"Key"});
  select("Day", R"(> "12/01/88")");
  EXPECT_EQ(printed_letters(), "abd");
}

TEST_F(Driver, RowsAndUserRecordsAreKeptWhileTheyAreSorted) {
  describe("REC Contains ELE");
  sort_by({"Occ"});
  EXPECT_THAT(listed(), ElementsAre("ELE D", "ELE A", "ELE B"));

  test::create_file("USER.DAT", "0036ELE" + padded("Late", 32) + "z0036PRC" + padded("Soon", 32) + "a");
  platform::File file("USER.DAT", platform::OpenMode::read);
  describe("Any Entity Type", AreaFlags::user_data);
  sort_by({"Changed By"});
  EXPECT_THAT(listed(Status::ok, {.user_data = &file}), ElementsAre("PRC Soon", "ELE Late"));

  test::create_file("BAD.DAT", "12x4");
  file = platform::File("BAD.DAT", platform::OpenMode::read);
  expect_error("SWD 10.14");
  listed(Status::reported, {.user_data = &file});
}

TEST_F(Driver, MoreRecordsThanASortCanHoldIsAFailure) {
  std::string bytes;
  for (int number = 0; number <= records::max_list_records; ++number) {
    bytes += format_text("0035ELE%-32d", number);
  }
  test::create_file("USER.DAT", bytes);
  platform::File file("USER.DAT", platform::OpenMode::read);
  describe("Element", AreaFlags::user_data);
  area_.record_size = sizeof(dictionary::AuditHeader);
  sort_by({"Name"});
  EXPECT_THAT(listed(Status::reported, {.user_data = &file}), IsEmpty());
  EXPECT_THAT(test::status_line(), test::shows(Message::work_list_full));
}

TEST_F(Driver, ASortFieldAfterAnEmptySlotIsRefusedUnlessThatIsTheFirst) {
  describe("Element");
  area_.sort_fields[2] = field("Length");
  EXPECT_THAT(listed(), ElementsAre("ELE A", "ELE B", "ELE C", "ELE D"));
  area_.sort_fields[0] = field("Unit");
  expect_error("DLF 17");
  EXPECT_THAT(listed(Status::reported), IsEmpty());
}

TEST_F(Driver, AListIsSortedInPlace) {
  records::WorkList list = list_of({"ELE C", "ELE A", "ELE B"});
  describe("Element", AreaFlags::listed);
  sort_by({"Length"});
  area_.print_format.format = PrintFormat::entity_list;
  EXPECT_EQ(execute_report(area_, {&list, &list}), Status::ok);
  EXPECT_THAT(entries_of(list), ElementsAre("ELE B", "ELE A", "ELE C"));
}

TEST_F(Driver, AKeyAsksWhetherToStopButNotInAJob) {
  const auto asks = says("Do you want to stop this report? (Y/N)");
  describe("Element");
  type_ahead({"x"});
  script({asks, "n"});
  EXPECT_THAT(listed(), testing::SizeIs(4));
  type_ahead({"y"});
  script({asks, "y"});
  EXPECT_THAT(listed(Status::cancelled), IsEmpty());

  report_interactive() = false;
  type_ahead({"y"});
  EXPECT_THAT(listed(), testing::SizeIs(4));
  drop_script();
}

TEST_F(Driver, AFailureThatBreaksOffTheReportLeavesItTotalledAnnouncedAndPrinted) {
  platform::machine().settings.port_paths[0].assign("PAPER");
  const auto totalled = HasSubstr("TOTAL");
  const struct {
    std::string key;
    Message end;
    std::string_view printed;  ///< The file to read, when not the one that the user chose.
  } cases[] = {{"F\r", Message::output_in_file, ""},
               {"P", Message::output_to_printer, "\\PAPER"},
               {"S", Message::end_of_output, "CON"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    test::create_file("USER.DAT", "0036ELE" + padded("Late", 32) + "z12x4");
    platform::File file("USER.DAT", platform::OpenMode::read);
    describe("Element", AreaFlags::user_data);
    print_columns({"Name", "Length"});
    area_.columns[1].summary = reportdef::Summary::total;
    const bool on_screen = c.printed == "CON";
    script({c.key});
    expect_error("SWD 10.14");
    if (on_screen) script({says(c.end), [&] { EXPECT_THAT(test::screen_text(), totalled); }, " "});
    EXPECT_EQ(execute_report(area_, {.user_data = &file}), Status::reported);
    if (on_screen) continue;
    EXPECT_THAT(test::status_line(), test::shows(c.end));
    const std::string printed = c.printed.empty() ? forms::output_name() : std::string(c.printed);
    EXPECT_THAT(test::contents_of(printed), AllOf(HasSubstr("Late"), totalled));
  }
}

TEST_F(Driver, SelectingNothingIsASuccessThatOnlyAnInteractiveRunMentions) {
  describe("Element");
  select("Length", "> 100");
  report_interactive() = false;
  EXPECT_THAT(listed(), IsEmpty());
  EXPECT_EQ(test::status_line(), "");
  report_interactive() = true;
  EXPECT_THAT(listed(), IsEmpty());
  EXPECT_EQ(test::status_line(), "No records found for this report execution");
}

TEST_F(Driver, WhereUsedListsOnlyEntitiesThatAreRelatedAndLeavesTheWorkAreaAsItWas) {
  describe("Element");
  area_.print_format.format = PrintFormat::where_used;
  sort_by({"Length"});
  const std::string report = printed();
  EXPECT_THAT(report,
              testing::ContainsRegex("ELE D Contained-In REC Whole.*ELE B Contained-In.*ELE A Contained-In"));
  EXPECT_THAT(report, Not(HasSubstr("NAME C")));
  EXPECT_EQ(area_.domain.trimmed(), "Element");
  EXPECT_EQ(area_.print_format.first_page, 2);

  select("Name", R"("C")");
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(test::status_line(), "No records found for this report execution");
}

TEST_F(Driver, OnlyWhatDependsOnDiagramsWaitsForTheAnalysisQueue) {
  const struct {
    std::string_view domain;
    PrintFormat format;
    QueueWait wait;
  } cases[] = {
      {"Element", PrintFormat::entity_summary, QueueWait::none},
      {"Element", PrintFormat::where_used, QueueWait::pending},
      {"Element", PrintFormat::expanded_output, QueueWait::pending},
      {"REC Contains ELE", PrintFormat::relationship_summary, QueueWait::none},
      {"PRC Feeds PRC", PrintFormat::relationship_summary, QueueWait::pending},
  };
  describe("PRC Feeds PRC");
  EXPECT_EQ(report_waits_for_queue(area_), QueueWait::none);
  ASSERT_EQ(analysis_queue_add({{"DIAGRAM.DFD"}, 7}, QueueMode::append), QueueResult::ok);
  for (const auto& c : cases) {
    describe(c.domain);
    area_.print_format.format = c.format;
    EXPECT_EQ(report_waits_for_queue(area_), c.wait) << c.domain;
  }
  area_.domain = "PRC Eats PRC";
  EXPECT_EQ(report_waits_for_queue(area_), QueueWait::none);

  ASSERT_TRUE(platform::remove_file(analysis_queue_name));
  EXPECT_EQ(check_analysis_queue(area_), Status::cancelled);
  EXPECT_THAT(test::status_line(), test::shows(Message::queue_missing));
  state_area().facility_type = FacilityType::system_definition;
  EXPECT_EQ(report_waits_for_queue(area_), QueueWait::none);
}

}  // namespace
}  // namespace sw::report
