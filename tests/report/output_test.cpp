#include "common/analysis_queue.h"
#include "common/printing/print_queue.h"
#include "output_fixture.h"
#include "platform/drive.h"
#include "report/record_screens.h"
#include "support/file_steps.h"

namespace sw::report {
namespace {

using namespace test;
using reportdef::PrintFormat;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class Output : public OutputTest {
 protected:
  Output() {
    open_project();
    platform::machine().settings.port_paths[0].assign("PAPER");
  }

  static Status run(PrintFormat format, std::string_view name = "*") {
    return run_standard_report({type("ELE"), {}, format, name});
  }

  static bool has_spool_file() {
    return std::ranges::any_of(platform::list_directory("."),
                               [](const auto& n) { return n.ends_with(".PRN"); });
  }

  /// Answers every pause until the report ends, and gathers the screens.
  Step read_on(std::string& screens) {
    return [this, &screens] {
      screens += screen_text();
      script({" "});
      if (shows(Message::more_output).Matches(status_line())) script({read_on(screens)});
    };
  }
};

TEST_F(Output, PagesHold55LinesOfFullWidthAndTheirNumbersGoOnUncut) {
  add_elements(53);
  auto area = area_of("Element", PrintFormat::entity_summary);
  const auto bytes = [&] { return bytes_of_job([&] { return execute_report(area); }); };
  EXPECT_THAT(bytes(), AllOf(StartsWith("\r\nDATE:"), HasSubstr(padded("\nE052", 133) + "\f\r\nDATE:"),
                             EndsWith(padded("\nE053", 133))));
  EXPECT_EQ(area.print_format.first_page, 3);

  area.print_format.first_page = 999;
  EXPECT_THAT(bytes(), AllOf(StartsWith("\f"), HasSubstr("PAGE     999\r"), HasSubstr("PAGE    1000\r")));
}

TEST_F(Output, OnTheScreenEveryLineCanBeReadBeforeItGoes) {
  add_elements(60);
  std::string entries;
  for (int number = 1; number <= 60; ++number) entries += format_text("'E%03d',", number);
  add_entities("REC.All.Entry = [" + entries + "]");
  const struct {
    std::string_view domain;
    PrintFormat format;
    std::string answers;
  } cases[] = {{"Element", PrintFormat::entity_summary, "S"},
               {"Element", PrintFormat::output, "YS"},
               {"REC Contains ELE", PrintFormat::relationship_summary, "S"},
               {"Record", PrintFormat::explosion, "S"},
               {"Record", PrintFormat::output, "NS"},
               {"Record", PrintFormat::where_used, "S"},
               {"Element", PrintFormat::where_used, "S"},
               {"Element", PrintFormat::list, ""},
               {"REC Contains ELE", PrintFormat::relationship_list, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(number_of(c.format));
    auto area = area_of(c.domain, c.format);
    std::string screens;
    if (!c.answers.empty()) script({c.answers});
    script({read_on(screens)});
    ASSERT_EQ(execute_report(area), Status::ok);
    for (int number = 1; number <= 60; ++number) {
      EXPECT_THAT(screens, HasSubstr(format_text("E%03d", number)));
    }
    EXPECT_EQ(screens.find("TIME: 09:05") != screens.npos, !c.answers.empty());
    EXPECT_THAT(screens, shows(Message::end_of_output));
    EXPECT_EQ(console().clear_fill_cell.character, '\xB0');
  }
}

TEST_F(Output, OnTheScreenOnlyALongLineTakesTwoRowsAndItsColumnsStayInLine) {
  add_entities(R"(
    ELE.A = { Definition = "Nine long" }
    ELE.B = { "Alternate Name" = "Bee", Definition = "Too long for the row" }
    ELE.C = { "Alternate Name" = "An alias that fills all its room", Definition = "Unbreakable" }
  )");
  const std::string fold(19, ' ');
  std::string screens;
  script({"S", read_on(screens)});
  ASSERT_EQ(run(PrintFormat::entity_summary), Status::ok);
  EXPECT_THAT(screens, AllOf(testing::ContainsRegex("ELEMENT - SUMMARY OUTPUT +PAGE +1\nTIME"),
                             HasSubstr(padded("A", 71) + "Nine long\n" + padded("B", 38) + "Bee\n" + fold +
                                       "Too long for the row\nC"),
                             HasSubstr("its room\n" + fold + "Unbreakable\n")));
}

TEST_F(Output, EscAtAPauseStopsTheReportWithoutItsLastWords) {
  add_elements(30);
  script({"S", says(Message::more_output), KeyCode::escape});
  EXPECT_EQ(run(PrintFormat::audit), Status::cancelled);
  script({[] { EXPECT_EQ(screen_row(23), "   E021"); }, KeyCode::escape});
  EXPECT_EQ(run(PrintFormat::list), Status::cancelled);
}

TEST_F(Output, EscAtAQuestionOpensNothing) {
  add_elements(1);
  for (const std::vector<Step>& keys : {std::vector<Step>{KeyCode::escape}, {"N", KeyCode::escape}}) {
    script(keys);
    EXPECT_EQ(run(PrintFormat::output), Status::cancelled);
    EXPECT_THAT(status_line(), shows(Message::changes_discarded));
    EXPECT_FALSE(has_spool_file());
  }
}

TEST_F(Output, AFileIsKeptAndThePrinterGetsItsCodesAroundTheReport) {
  add_elements(1);
  script({"F", KeyCode::enter});
  const auto steps = watch_file_steps([] { EXPECT_EQ(run(PrintFormat::audit), Status::ok); });
  EXPECT_THAT(status_line(), shows(Message::output_in_file));
  // A power cut just after the message loses nothing of the report.
  for (const auto& status :
       {status_at_last_sync(steps, forms::output_name()), status_at_name_sync(steps, forms::output_name())}) {
    EXPECT_THAT(status, testing::Optional(Not(shows(Message::output_in_file))));
  }
  const std::string report = contents_of(forms::output_name());
  ASSERT_TRUE(platform::remove_file(forms::output_name()));

  const std::string marker = "\r\nReSeTrEsEtReSeT\r\n";
  const struct {
    PrinterType type;
    std::string start, end;
  } cases[] = {{PrinterType::plain, "\r\r\n", ""},
               {PrinterType::pcl_a4, "\r\033E", "\033E"},
               {PrinterType::caret_commands, "\r" + marker, marker + "^PY^-\r\n^IS10^-^PN^-"}};
  for (const auto& c : cases) {
    create_file("\\PAPER", "");
    state_area().printer_a = {.type = c.type};
    script({"P"});
    EXPECT_EQ(run(PrintFormat::audit), Status::ok);
    EXPECT_THAT(status_line(), shows(Message::output_to_printer));
    EXPECT_THAT(contents_of("\\PAPER"), AllOf(StartsWith(c.start), EndsWith(report + c.end + '\f')));
    EXPECT_FALSE(has_spool_file());
  }
}

TEST_F(Output, AJobFileGetsNoPrinterCodesWhateverTheDestination) {
  add_elements(1);
  state_area().printer_a = {.type = PrinterType::caret_commands};
  for (const forms::Destination destination : {forms::Destination::file, forms::Destination::printer}) {
    platform::TextWriter file("JOB.TXT");
    {
      const ScopedJobOutput job(file, destination);
      report_interactive() = false;
      EXPECT_EQ(run(PrintFormat::audit), Status::ok);
      report_interactive() = true;
    }
    ASSERT_TRUE(file.close());
    EXPECT_THAT(contents_of("JOB.TXT"), AllOf(StartsWith("\r\nDATE:"), Not(HasSubstr("ReSeT"))))
        << number_of(destination);
    EXPECT_FALSE(has_spool_file());
  }
}

TEST_F(Output, AnEmptyReportIsNotPrintedAndAnAbsentPrinterIsAFailure) {
  auto area = area_of("Element", PrintFormat::audit);
  script({"P"});
  EXPECT_EQ(execute_report(area), Status::ok);
  EXPECT_FALSE(platform::file_exists("\\PAPER") || has_spool_file());

  add_elements(1);
  platform::machine().settings.port_paths[0].assign("");
  script({"P", says(Message::printer_not_ready), " "});
  EXPECT_EQ(execute_report(area), Status::reported);
  EXPECT_TRUE(has_spool_file());
}

TEST_F(Output, AFullQueueRefusesTheReportAndItsFileGoesWithTheKillList) {
  add_elements(1);
  state_area().print_resident = 1;
  platform::machine().settings.print_resident = true;
  platform::machine().settings.port_paths[0].assign("OFFLINE/PAPER");
  for (int queued = 0; queued < 10; ++queued) {
    script({"P"});
    ASSERT_EQ(run(PrintFormat::audit), Status::ok);
  }
  script({"P", says(Message::print_queue_full), " "});
  EXPECT_EQ(run(PrintFormat::audit), Status::reported);
  EXPECT_THAT(contents_of(forms::output_name()), HasSubstr("E001"));
  EXPECT_THAT(contents_of("KILL.LST"), HasSubstr(forms::output_name() + "\r\n"));
  printing::finish_print_queue();
  EXPECT_FALSE(platform::file_exists(forms::output_name()));
}

TEST_F(Output, AFailedWriteFailsTheReportEarlyOrLateAndLeavesNoFile) {
  add_elements(300);
  for (const std::string_view name : {"E001", "*"}) {
    script({[] { break_write(1); }, "P"});
    EXPECT_EQ(run(PrintFormat::audit, name), output_failed);
    EXPECT_THAT(status_line(), shows(Message::work_list_full));
    EXPECT_FALSE(platform::file_exists("\\PAPER") || has_spool_file());
    script({[] { break_write(1); }, "F", KeyCode::enter});
    EXPECT_EQ(run(PrintFormat::audit, name), output_failed);
    EXPECT_FALSE(has_spool_file());

    platform::TextWriter file("JOB.TXT");
    const ScopedJobOutput job(file);
    report_interactive() = false;
    clear_message();
    break_write(1);
    EXPECT_EQ(run(PrintFormat::audit, name), output_failed);
    EXPECT_EQ(status_line(), "");
    report_interactive() = true;
  }
}

/// Whether the disk fills while the spool is written or while the port's file is, the user hears of the disk,
/// and neither file is left as the failure made it.
TEST_F(Output, AFullDiskWhilePrintingSaysSoAndLeavesNoFile) {
  add_elements(1);
  int printer_failures = 0;
  for (const bool printed_before : {false, true}) {
    if (printed_before) create_file("\\PAPER", "before");
    for (int write = 1;; ++write) {
      SCOPED_TRACE(testing::Message() << printed_before << " " << write);
      std::string told;
      script({"P", [&] { told = status_line(); }, " "});
      break_write(write);
      const Status status = run(PrintFormat::audit);
      drop_script();
      if (!mend_writes()) {
        EXPECT_EQ(status, Status::ok);
        break;
      }
      EXPECT_NE(status, Status::ok);
      // Only the printing waits for a key.
      printer_failures += told.empty() ? 0 : 1;
      EXPECT_THAT(told.empty() ? status_line() : told, HasSubstr(message_text(Message::work_list_full)));
      EXPECT_EQ(platform::file_exists("\\PAPER") ? contents_of("\\PAPER") : "(none)",
                printed_before ? "before" : "(none)");
      EXPECT_FALSE(has_spool_file());
    }
  }
  EXPECT_EQ(printer_failures, 8);
}

TEST_F(Output, AFormatThatDoesNotSuitIsRefusedWithItsReason) {
  const struct {
    PrintFormat format;
    std::string_view domain;
    std::string detail;
  } cases[] = {{PrintFormat::none, "Element", "-1"},
               {PrintFormat::user_defined, "Element", "-2"},
               {PrintFormat::missing_entity, "Element", "-3"},
               {PrintFormat::audit, "Nothing", "-4"}};
  for (const auto& c : cases) {
    reportdef::ReportWorkArea area;
    area.domain = c.domain;
    area.print_format.format = c.format;
    ReportOutput output;
    script({says(testing::ContainsRegex("DLF.*21.*" + c.detail)), " "});
    EXPECT_EQ(open_report_output(output, area), Status::reported);
    EXPECT_EQ(close_report_output(output, area.print_format), Status::ok);
  }
}

TEST_F(Output, AChainOfElevenFormsIsRefused) {
  std::string source;
  for (int number = 1; number <= 11; ++number) {
    source += format_text("[[form]]\nname = 'F%d'\nscreen = 'Screen %d'\n", number, number);
    if (number < 11) source += format_text("next = 'F%d'\n", number + 1);
  }
  const forms::FormHandle chain = make_form(source, "F1");
  script({says(testing::ContainsRegex("DLF.*21")), " "});
  EXPECT_EQ(show_record_forms(*chain, {}, nullptr), Status::reported);

  script({says(StartsWith("Press any key for next screen, [PgUp]")), " ",
          [] { EXPECT_THAT(screen_text(), HasSubstr("Screen 11")); }, " "});
  EXPECT_EQ(show_record_forms(*chain->next_form, {}, nullptr, 8), Status::ok);
}

TEST_F(Output, AStandardReportTakesItsNameAsItStands) {
  add_entities(R"(ELE = { 'A' = {}, 'AB' = {}, 'A", "B' = {}, 'B' = {} })");
  const struct {
    std::string_view name, lines;
  } cases[] = {
      {"A", "A\n"}, {"A*B", "A\nA\", \"B\nAB\n"}, {"A\", \"B", "A\", \"B\n"}, {"A\"*", "A\", \"B\n"}};
  for (const auto& c : cases) {
    const std::string text = tidied(bytes_of_job([&] { return run(PrintFormat::entity_summary, c.name); }));
    EXPECT_THAT(text,
                AllOf(HasSubstr("  ELEMENT - SUMMARY OUTPUT  "), HasSubstr("  NAME: " + std::string(c.name)),
                      EndsWith("-\n" + std::string(c.lines))));
  }
  EXPECT_NE(run(PrintFormat::entity_summary, "C*"), Status::ok);
  EXPECT_THAT(status_line(), shows(Message::entity_not_found));
}

TEST_F(Output, AStandardReportOfRelationshipsSelectsByTheFirstSide) {
  add_entities(R"(REC = { A.Entry = ["X"], B.Entry = ["Y"] })");
  const auto contains = dictionary::parse_relationship_type_text("REC Contains ELE");
  const std::string text = tidied(bytes_of_job([&] {
    return run_standard_report({type("REC"), contains, PrintFormat::missing_entity, "B"});
  }));
  EXPECT_THAT(text, AllOf(HasSubstr("REC CONTAINS ELE - MISSING ENTITY"),
                          EndsWith("-\n" + padded("B", 33) + padded("Y", 38) + "001  001\n")));

  script({says(testing::ContainsRegex("DLF.*22")), " "});
  EXPECT_EQ(run_standard_report({type("REC"), contains, PrintFormat::audit, "B"}), Status::reported);
}

TEST_F(Output, OnlyAStandardReportThatNeedsTheDiagramsWaitsForTheQueue) {
  add_elements(1);
  ASSERT_EQ(analysis_queue_add({{"F000001.DFD"}, 1}, QueueMode::append), QueueResult::ok);
  EXPECT_EQ(run(PrintFormat::where_used), Status::cancelled);
  EXPECT_THAT(status_line(), shows(Message::queue_pending));
  EXPECT_THAT(bytes_of_job([] { return run(PrintFormat::audit); }), HasSubstr("E001"));
}

}  // namespace
}  // namespace sw::report
