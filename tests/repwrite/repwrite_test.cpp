/*
 * Runs the whole report writer as the shell does: run() passes a state area through memory, starts
 * rw_main() and takes status and state back from the same place. Interactive tests send menu keys
 * and then check the dictionary, while job tests set a file and a report name and read the file
 * written. The project is closed while the program runs, so entities are added before a run and
 * looked at after it. Scripts queue up, and keys given earlier are used first.
 */
#include "repwrite/repwrite.h"

#include <filesystem>

#include "common/screen.h"
#include "platform/drive.h"
#include "report/errors.h"
#include "repwrite/job.h"
#include "support/entity_fixture.h"
#include "support/file_steps.h"

namespace sw::repwrite {
namespace {

using namespace test;
using enum KeyCode;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// The tests count on these lengths: Long selects b and c, with 30 and 20, and totals 50. List One
// names b twice, and the lists share only b, so each set operation on them gives a different
// result.
constexpr std::string_view project = R"(
  [ELE.a]
  Length = 1
  [ELE.b]
  Length = 30
  [ELE.c]
  Length = 20
  [PRC.p]
  [ELS.One]
  "Entry Type" = [["ELE", "b"], ["ELE", "a"], ["ELE", "b"]]
  [ELS.Two]
  "Entry Type" = [["PRC", "p"], ["ELE", "c"], ["ELE", "b"]]
  [REP.Long]
  Domain = "Element"
  Format = "User-Defined"
  Select = [["Length", "> 9"]]
  Column = [["Name", "Element", 10], ["Length", "Size", 6, "T"]]
  [REP.Uses]
  Domain = "Process"
  Format = "Where Used"
  [REP.Parts]
  Domain = "Record"
  Format = "Explosion"
  [REC.r]
)";

class ReportWriter : public EntityTest {
 protected:
  ReportWriter() { install_system_dictionary(); }

  /// Runs the program as the shell hands it off, and gives the status that it hands back. The project is open
  /// before and after.
  Status run(FacilityType facility, const std::vector<Step>& steps = {}) {
    // The program gets this address as text, the segment in decimal and the offset "0". As handed
    // refers to that memory, it shows what the program has written there by the end.
    constexpr platform::FarAddress address{0x5000, 0};
    StateArea& handed = overlay<StateArea>(platform::memory_at(address, sizeof(StateArea)));
    handed = state_area();
    handed.facility_type = facility;
    close_project();
    script(steps);
    // A failure isn't reported through the exit code, which is 0 even then; it comes back in
    // job_parameter. The screen must be left blank in every case.
    EXPECT_EQ(rw_main(std::vector<std::string>{"repwrite", std::to_string(address.segment), "0"}), 0);
    EXPECT_EQ(screen_text(), std::string(screen_rows, '\n'));
    close_project();
    // Brings back what the program changed in the state, such as the follow-up for the shell, so
    // that the next run starts from it.
    state_area() = handed;
    open_project();
    return static_cast<Status>(handed.job_parameter.value());
  }

  /// The steps of one action, and Exit.
  void on_lists(const std::vector<Step>& steps) {
    // Queued before the steps in run(), so the action comes first. The menu must then be showing
    // again for "E" to leave the program.
    script(steps);
    EXPECT_EQ(run(FacilityType::entity_list, {sees("Analysis"), "E"}), Status::ok);
  }

  Status run_job(std::string_view report, const std::vector<Step>& steps = {}, std::string_view file = "JOB",
                 FacilityType facility = FacilityType::report_job) {
    state_area().job_file_name = file;
    state_area().job_report_name = report;
    // This field also carries the status back, so the value set here is gone after the run.
    state_area().job_parameter = 1;
    return run(facility, steps);
  }

  static Step title_is(const std::string& title) {
    return [title] { EXPECT_EQ(skip_blanks(screen_row(2)), title); };
  }
};

TEST_F(ReportWriter, TheFacilityTypeChoosesTitleAndEntityType) {
  open_project(std::string(project) + "[SDR.Orders]");
  const struct {
    FacilityType facility;
    std::string title, entity;
  } cases[] = {
      {FacilityType::report_writer, "REPORT WRITER", "Long"},
      {FacilityType::screen_data_reporting, "SCREEN DATA REPORTING", "Orders"},
      {FacilityType::entity_list, "ENTITY LIST", "Two"},
      {FacilityType::untitled_entity_list, "", "Two"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.facility, {title_is(c.title), "L", sees("Name Range"), enter, sees(c.entity), " ",
                               title_is(c.title), escape, "E"}),
              Status::ok);
  }
  EXPECT_EQ(run(FacilityType::document_production, {sees("System Error DLF 18"), " "}), Status::reported);
  ASSERT_TRUE(platform::remove_file("\\SW\\SLD.DAT"));
  EXPECT_EQ(run(FacilityType::report_writer, {sees("System Error SWD  1"), " "}), Status::reported);
}

TEST_F(ReportWriter, ListsAreAddedAndModifiedInTenWays) {
  open_project(project);
  const Step proceed = "Y";
  // "A" adds and "M" modifies, with the digit choosing the way; "C" copies first. 2 to 5 are
  // union, intersection, symmetric difference and difference, so A5 with One and Two gives a, and
  // with Two and One gives c and p. In the last case the list holds a, b, c and p; sorting its
  // elements by Length, 1, 20 and 30, gives a, c, b and leaves out the process p.
  const struct {
    std::vector<Step> steps;
    Names entries;
  } cases[] = {
      {{"A1New\r\t\t\tele\tc", f3}, {"c"}},
      {{"A2New\rOne\tTwo\r"}, {"a", "b", "c", "p"}},
      {{"A3New\rOne\tTwo\r"}, {"b"}},
      {{"A4New\rOne\tTwo\r"}, {"a", "c", "p"}},
      {{"A5New\rOne\tTwo\r"}, {"a"}},
      {{"A5Newt\rTwo\tOne", f1, home, end, backspace, down, down, up, f3}, {"c", "p"}},
      {{"A6New\rElement\r", escape, proceed}, {"a", "b", "c"}},
      {{"A7New\rTwo\tProcess\r", escape, proceed}, {"p"}},
      {{"A8New\rLong\r"}, {"b", "c"}},
      {{"COne\tNew\rM6New\r"}, {"a", "b"}},
      {{"CTwo\tNew\rM5New\rOne\r"}, {"c", "p"}},
      {{"CTwo\tNew\rM5New\rTwo\r"}, {}},
      {{"CTwo\tNew\rM7New\rProcess\r", escape, proceed}, {"p"}},
      {{"A2New\rOne\tOne\rM2New\rTwo\rM8New\rElement\r", down, down, down, down, "\r1", escape, proceed},
       {"a", "c", "b"}},
  };
  for (int number = 0; const auto& c : cases) {
    SCOPED_TRACE(++number);
    on_lists(c.steps);
    EXPECT_EQ(entries_of("New"), c.entries);
    // New is deleted after each case, since adding a name that exists is refused.
    on_lists({"DNew\rY"});
  }
}

TEST_F(ReportWriter, AListThatCannotBeMadeIsNotStored) {
  open_project(project);
  // One less One is empty, and a new list without entries isn't stored. The other cases fail on a
  // missing list, a taken name or an undefined type, or are given up by the user. The keys of a
  // case must lead back to the menu, where on_lists() leaves.
  const std::vector<Step> cases[] = {
      {"A5New\rOne\tOne\r", sees("0    Entities in List")},
      {"A2New\rOne\tThree\r", says(Message::entity_not_found)},
      {"A2Two\rOne\tOne\r", says(Message::name_exists)},
      {"M2New\rOne\r", says(Message::entity_not_found)},
      {"A6New\rMenu\r", sees("This is not a defined type")},
      {"A7New\rOne\tFAC\r", sees("This is not a defined type")},
      {"A6New\rQ*\r", sees("This is not a defined type")},
      {"A6New\rElement\r", escape, "N"},
      {"A2New", escape, says(Message::changes_discarded)},
      {"A", sees("SWD Selection\n"), escape, "M", sees("Sort by Name"), escape},
  };
  for (const auto& steps : cases) on_lists(steps);
  EXPECT_EQ(names_of("ELS"), (Names{"One", "Two"}));
  // Two is the target of one refused add, so its entries are checked as well as its name.
  EXPECT_EQ(entries_of("Two"), (Names{"p", "c", "b"}));
}

TEST_F(ReportWriter, ALongListKeepsItsTailThroughCopiesAndRenames) {
  open_project(std::string(project) + numbered_entities("MOD", "M", 270) + "[ELS.'Twin.1']");
  // 270 modules fill two records and put 2 in a third, so two continuation names are asked for.
  on_lists({"A6Many\rModule\r", escape, "YSecond\rThird\r"});
  const Names all = entries_of("Many");
  ASSERT_EQ(all.size(), 270);

  // The copy numbers its own continuations, and as Twin.1 is a list of its own, they become Twin.2
  // and Twin.3.
  on_lists({"CMany\tTwin\r", says(Message::entity_copied)});
  EXPECT_EQ(entries_of("Twin"), all);
  // One has no modules, so the intersection empties Twin. Many must keep its entries, which it
  // would lose if the copy still pointed to Second and Third.
  on_lists({"M3Twin\rOne\r", sees("0    Entities in List")});
  EXPECT_EQ(entries_of("Many"), all);

  // The tail is renamed first, then the middle, then the head. The full list still loads from
  // First, so the record before a renamed one has to follow its new name.
  on_lists({"RThird\tLast\rRSecond\tMiddle\rRMany\tFirst\r", says(Message::entity_renamed)});
  EXPECT_EQ(entries_of("First"), all);
  EXPECT_EQ(names_of("ELS"),
            (Names{"First", "Last", "Middle", "One", "Twin", "Twin.1", "Twin.2", "Twin.3", "Two"}));
}

TEST_F(ReportWriter, WildcardsAreResolvedOneByOneButNeverInANewName) {
  open_project(project);
  // A wildcard is refused as a new name, because there is nothing to match it with. Removing it
  // and typing "New" goes on from there.
  script({"A5*", f3, says("Please type in a name"), backspace, del, "New\r"});
  // Existing names may be given as patterns. One that matches nothing is reported and the question
  // stays open.
  script({"X*\r", says(Message::no_entities_match), del, del, enter, escape, sees("And List")});
  // Enter on an empty name offers the lists, where one step down is Two. The Enters in on_lists()
  // then take One, so the result is Two less One.
  script({enter, down, enter, sees("Using List    Two")});
  on_lists({enter, enter, sees("2    Entities in List")});
  EXPECT_EQ(entries_of("New"), (Names{"c", "p"}));
}

TEST_F(ReportWriter, AnyoneMayExecuteWhatOnlySomeMayChange) {
  open_project(project);
  lock_for_ada("REP", "Long");
  lock_for_ada("ELS", "One");
  for (const Access level : {Access::read_only, Access::update}) {
    state_area().user_access_level = level;
    // A read-only user is stopped at "M", before a name is asked for, so no name is scripted. A
    // user with update access may name the entity and is then told who holds it.
    const Step refusal = level == Access::update ? sees("; ada") : says(Message::read_only_user);
    run(FacilityType::report_writer,
        {"XLong\rS", sees("50"), " M", level == Access::update ? "Long\r" : "", refusal, "E"});
    on_lists(
        {"XOne\rElement\r4Y", sees("Element Name"), " M", level == Access::update ? "6One\r" : "", refusal});
  }

  // A manager is asked once.
  state_area().user_access_level = Access::manager;
  on_lists({"M6One\r", sees("; ada"), "Y"});
  EXPECT_EQ(entries_of("One"), (Names{"a", "b"}));
  // "Y" accepts the warning about the lock, "E" and "S" save the definition, and the last "E"
  // leaves the program. A second warning at saving time would use up one of these keys.
  run(FacilityType::report_writer, {"MLong\r", sees("; ada"), "YESE"});
  EXPECT_EQ(audit_of("REP", "Long").change_count, 1);
}

TEST_F(ReportWriter, ANewDefinitionIsStoredOnlyWhenSaved) {
  open_project(project);
  run(FacilityType::report_writer,
      {"ADropped\rElement\rEN", "AKept\rProc*\r\rES", "ALong\rElement\r", says(Message::name_exists), "E"});
  EXPECT_EQ(names_of("REP"), (Names{"Kept", "Long", "Parts", "Uses"}));
  // The pattern "Proc*" was resolved before the save, so the record has the full domain name,
  // padded with blanks.
  EXPECT_EQ(record_of("REP", "Kept").substr(dictionary::form_data_offset, 8), "Process ");
}

TEST_F(ReportWriter, OnlyReadsTheSystemDictionaryAndRefusesOneLeftOpen) {
  open_project(project);
  state_area().sld_installed = 1;
  const auto written = [&] { return std::filesystem::last_write_time(drive_ / "SW/SLD.DAT"); };
  // The file's time is set back an hour, so that even a write right after this would show as a
  // change.
  std::filesystem::last_write_time(drive_ / "SW/SLD.DAT", written() - std::chrono::hours(1));
  const auto before = written();
  EXPECT_EQ(run(FacilityType::report_writer, {"E"}), Status::ok);
  EXPECT_EQ(written(), before);

  ASSERT_EQ(dictionary::open_dictionary(dictionary::system_dictionary()), Status::ok);
  // The contents are taken while the dictionary is open and put back after it is closed. The file
  // on disk then looks like one that was never closed, though nothing has it open.
  const std::string while_open = contents_of("\\SW\\SLD.DAT");
  ASSERT_EQ(dictionary::close_dictionary(dictionary::system_dictionary()), Status::ok);
  drive_.write("SW/SLD.DAT", while_open);
  EXPECT_EQ(run(FacilityType::report_writer, {sees("System Error SWD  1"), " "}), Status::reported);
}

TEST_F(ReportWriter, AnalysisPrepIsLeftToTheShell) {
  open_project(project);
  run(FacilityType::report_writer, {"P", says(Message::queue_empty), " E"});
  queue_a_diagram();
  // A waiting diagram holds up the Where Used report. "PN" declines the preparation and stays in
  // the program, while "PY" ends it, so no "E" follows.
  run(FacilityType::report_writer, {"XUses\r", says(Message::queue_pending), "PN", "PY"});
  EXPECT_EQ(state_area().shell_follow_up, FollowUp::analysis_prep_then_restart);
  for (const auto& [follow_up, message] :
       {std::pair(FollowUp::restart_facility, Message::analysis_prep_done),
        {FollowUp::restart_after_failure, Message::analysis_prep_failed}}) {
    // Stands in for the shell's answer. The program shows the matching message once and resets the
    // field, or the next start would show it again.
    state_area().shell_follow_up = follow_up;
    run(FacilityType::report_writer, {says(message), "E"});
    EXPECT_EQ(state_area().shell_follow_up, FollowUp::none);
  }
}

TEST_F(ReportWriter, AJobWritesItsFileAndAsksNothing) {
  open_demo_project();
  add_entities(std::string(project) + "[SDR.Orders]\nDomain = 'Recent Orders'\nFormat = 'Output'");
  // No keys are scripted for the job, so a question would find no answer.
  const auto steps = watch_file_steps([this] { EXPECT_EQ(run_job("Long"), Status::ok); });
  // The shell may print it, and delete it, at once.
  EXPECT_TRUE(status_at_last_sync(steps, "JOB") && status_at_name_sync(steps, "JOB"));
  // Long selects lengths above 9, so b with 30 is in the file and a with 1 isn't.
  EXPECT_THAT(contents_of("JOB"), AllOf(HasSubstr("\nb              30"), Not(HasSubstr("\na "))));
  EXPECT_EQ(run_job("Orders", {}, "DATA", FacilityType::screen_data_report_job), Status::ok);
  EXPECT_THAT(contents_of("DATA"), HasSubstr("Harbour Knitwear"));
}

TEST_F(ReportWriter, AJobHandsEveryFailureBack) {
  open_project(project);
  EXPECT_EQ(run_job("Long", {}, "NO\\DIR"), Status::reported);
  EXPECT_EQ(run_job("Long", {}, "PCSWD.DAT"), Status::reported);
  EXPECT_EQ(run_job("Missing"), Status::not_found);
  EXPECT_EQ(run_job("Parts"), Status::reported);
  EXPECT_EQ(run_job("Uses"), Status::ok);

  // The job is called directly here, without run(). The report name is still "Uses", which the
  // last run brought back in the state.
  state_area().job_file_name = "JOB";
  break_write(1);
  EXPECT_EQ(run_report_job(type("REP")), report::output_failed);
  EXPECT_TRUE(mend_writes());

  // Hides the helper of the same name within this test: a job's message is followed by the request
  // to press a key, and the whole text has to match.
  const auto says = [](Message reason) {
    return [reason] { EXPECT_EQ(current_message(), numbered(reason) + numbered(Message::press_any_key)); };
  };
  queue_a_diagram();
  EXPECT_EQ(run_job("Uses", {says(Message::queue_empty), " "}), Status::cancelled);
  create_file(analysis_queue_name, "");
  EXPECT_EQ(run_job("Uses", {says(Message::queue_missing), " "}), Status::cancelled);
}

}  // namespace
}  // namespace sw::repwrite
