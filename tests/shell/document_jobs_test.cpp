/*
 * Puts lists of print jobs through the shell and checks what is printed, spooled, kept or deleted.
 * A run begins when submit has docprod.exe started and then leaves a job list in DPFDATA.BIN and a
 * request in the session block. Each later resume lets the shell carry on from its saved state
 * until it names the next program, and do_job first puts in place what the program just named
 * would have left. The tests then look at the printer port's file, the current directory and the
 * failure mark in the run area.
 */
#include <filesystem>

#include "platform/drive.h"
#include "shell/shell_fixture.h"

namespace sw::shell {
namespace {

using namespace test;
using session::LoaderStatus;
using testing::ElementsAre;
using testing::IsEmpty;

const std::string report_job = "9 XXXXXXX " + padded("Sizes", 32) + " 2 22 \n";

/// The test is the loader, and every facility too.
class DocumentJobs : public ShellTest {
 protected:
  // The document program takes the slot that the key R picks. The first port leads to the file
  // PAPER, so that printed output can be read back, and printer type 1 is the value that later
  // checks expect to find restored.
  DocumentJobs() {
    image_.branches[0].facilities[0] = facility("Document Production", "docprod.exe", 9);
    image_.branches[1].facilities[1] = facility("Report Writer", "repwrite.exe");
    block().state_area.printer_a = {};
    block().state_area.output_format = PrinterType{1};
    platform::machine().settings.port_paths[0].assign("PAPER");
    platform::machine().program_directory.assign(SW_PROGRAM_DIR);
    create_file("NOTE.TXT", "note");
  }

  static session::DocumentRunArea& run() { return block().document_run_area; }
  // The shell reports failure by a carriage return at the front of the summary path. submit
  // replaces the whole run area, so a mark from an earlier run does not linger.
  static bool marked_as_failed() { return run().run_summary_path.chars.front() == '\r'; }

  /// Gives the program that the shell starts first for these jobs.
  std::string submit(const std::string& jobs, std::string_view batch_file = "", std::string_view summary = "",
                     const std::vector<Step>& steps = {}) {
    EXPECT_EQ(start({"R"}), "docprod.exe");
    EXPECT_EQ(run().run_status, Status::ok);
    create_file("DPFDATA.BIN", jobs);
    run() = {.run_status = session::jobs_requested};
    run().run_batch_file.assign(batch_file);
    // A summary changes where the outputs go: they become files beside BOOK.DPI instead of going
    // to the port or the spool.
    if (!summary.empty()) {
      run().run_summary_path.assign("C:\\TMP\\BOOK.DPI");
      create_file("\\TMP\\BOOK.DPI", summary);
    }
    return resume(LoaderStatus::ok, steps);
  }

  /// Does the job that was handed off, and gives the next program.
  std::string do_job(int status = 1, LoaderStatus ending = LoaderStatus::ok) {
    // The shell chose this name before the hand-off, so the output has to be there before the
    // shell resumes.
    create_file(until_nul(block().state_area.job_file_name.view()), "job");
    // Status 1 reports an output. The tests below use 26 and -2 for failures, and 0 for a job that
    // ended well with nothing to print.
    block().state_area.job_parameter = static_cast<std::int16_t>(status);
    return resume(ending, {});
  }

  // Leaves out the job list and the standing note, so that what remains is what a run left behind:
  // a spool, a batch file or an output not yet printed.
  static std::vector<std::string> other_files() {
    std::vector<std::string> names = platform::list_directory(".");
    std::erase_if(names, [](const auto& name) { return name == "DPFDATA.BIN" || name == "NOTE.TXT"; });
    return names;
  }
};

// Job 0 adds nothing to the paper, and job 7 needs no program. Job 9 goes to repwrite.exe and job
// 1 to SGF.EXE. The port so receives four outputs in list order, each between a carriage return
// and a form feed. DPF0 is deleted once printed, while NOTE.TXT survives.
TEST_F(DocumentJobs, OutputsArePrintedInOrderAndTheFacilityReports) {
  create_file("DPF0", "standard");
  EXPECT_EQ(submit("0 XXXXXXX 0 \n7 NOTE.TXT \n" + report_job + "1 XXXXXXX A.DFD \n2 DPF0 \n"),
            "repwrite.exe");
  EXPECT_EQ(do_job(), "C:\\BIN\\SGF.EXE");
  EXPECT_EQ(do_job(), "docprod.exe");
  EXPECT_EQ(drive_.read("PAPER"), "\rnote\f\rjob\f\rjob\f\rstandard\f");
  EXPECT_THAT(other_files(), IsEmpty());
  EXPECT_TRUE(platform::file_exists("NOTE.TXT"));
  EXPECT_EQ(run().run_status, session::jobs_requested);
  EXPECT_FALSE(marked_as_failed());

  // A facility that dies now must not have its jobs run again.
  EXPECT_EQ(resume(LoaderStatus::failed, {sees(24, "Error Return from Executing Facility"), "E1"}), "");
}

// The picture reaches the port as its program wrote it; the text file after it is what gets
// PostScript in front.
TEST_F(DocumentJobs, APictureIsNeverTurnedIntoPostScript) {
  block().state_area.output_format = PrinterType::postscript;
  submit("1 XXXXXXX A.DFD \n7 NOTE.TXT \n");
  do_job();
  EXPECT_THAT(drive_.read("PAPER"), testing::StartsWith("\rjob\f\r/newline"));
}

TEST_F(DocumentJobs, AFailedJobFailsTheRunAndClearsItsFilesAway) {
  // A bad status or a bad ending is enough by itself: 26 fails with a normal ending, and 1 fails
  // when the loader reports failed or not_executed.
  const struct {
    std::string job;
    int status;
    LoaderStatus ending;
  } cases[] = {
      {report_job, 26, LoaderStatus::ok},
      {report_job, 1, LoaderStatus::failed},
      {"1 XXXXXXX A.DFD \n", -2, LoaderStatus::ok},
      {"1 XXXXXXX A.DFD \n", 1, LoaderStatus::not_executed},
  };
  for (const auto& c : cases) {
    // Every pass needs a new DPF0, because the failed run deletes it even though its job was not
    // reached.
    create_file("DPF0", "");
    submit("7 NOTE.TXT \n" + c.job + "5 DPF0 \n", "GO.BAT");
    EXPECT_EQ(do_job(c.status, c.ending), "docprod.exe");
    EXPECT_TRUE(marked_as_failed()) << c.job;
    EXPECT_THAT(other_files(), IsEmpty()) << c.job;
  }
}

TEST_F(DocumentJobs, GivingUpOnThePrinterKeepsTheOutputs) {
  create_file("DPF0", "standard");
  EXPECT_EQ(submit(report_job + "5 DPF0 \n"), "repwrite.exe");
  const std::string output(until_nul(block().state_area.job_file_name.view()));
  // The port breaks after submit, so that the report's own output is what cannot be printed.
  platform::machine().settings.port_paths[0].assign("NOWHERE/PAPER");
  create_file(output, "job");
  block().state_area.job_parameter = 1;
  EXPECT_EQ(resume(LoaderStatus::ok, {sees(24, "(R)Retry or (A)Abort ?"), "A"}), "docprod.exe");
  EXPECT_TRUE(marked_as_failed());
  // Unlike a failed job, an abort at the printer leaves both the unprinted report and the waiting
  // DPF0 on disk.
  EXPECT_THAT(other_files(), testing::UnorderedElementsAre("DPF0", output));
}

TEST_F(DocumentJobs, ASpoolThatFailsIsKeptAndForgottenAndTheOutputsLeftAreKept) {
  create_file("DPF1", "standard");
  // Runs as a step while the message is up, so it shows that the batch file is absent at that
  // moment too.
  const auto no_batch_file = [] { EXPECT_FALSE(platform::file_exists("GO.BAT")); };
  EXPECT_EQ(submit("7 NOTE.TXT \n5 GONE \n5 DPF1 \n", "GO.BAT", "",
                   {sees(24, "EMPTY batch file created: cannot execute doc graph or doc fragment"),
                    no_batch_file, " "}),
            "docprod.exe");
  EXPECT_TRUE(marked_as_failed());
  EXPECT_FALSE(platform::file_exists("GO.BAT"));
  // The shell picks the spool's name, so the spool is found by elimination.
  std::vector<std::string> files = other_files();
  ASSERT_EQ(files.size(), 2);
  std::erase(files, "DPF1");
  ASSERT_EQ(files.size(), 1);
  EXPECT_EQ(contents_of(files.front()), "note\f");
  EXPECT_EQ(contents_of("DPF1"), "standard");
  session::DocJobTable saved;
  ASSERT_EQ(session::read_doc_job_table(saved), session::SwapResult::ok);
  EXPECT_EQ(saved.spool_name.view(), "");
}

// Each list comes straight back to docprod.exe with the failure mark set. The file named in
// another directory is left alone, and a name of 33 letters is refused with a message.
TEST_F(DocumentJobs, AJobThatCannotBeDoneStartsNothing) {
  create_file("\\TMP\\OTHER", "");
  EXPECT_EQ(submit("15 XXXXXXX List \n"), "docprod.exe");
  EXPECT_TRUE(marked_as_failed());
  EXPECT_EQ(submit("5 \\TMP\\OTHER \n"), "docprod.exe");
  EXPECT_TRUE(marked_as_failed());
  EXPECT_TRUE(platform::file_exists("\\TMP\\OTHER"));
  EXPECT_EQ(
      submit("7 " + std::string(33, 'N') + " \n", "", "", {sees(24, "Name for disk file too long"), " "}),
      "docprod.exe");
  EXPECT_TRUE(marked_as_failed());
}

TEST_F(DocumentJobs, ABatchFileIsLeftOnlyWhenSomethingWasSpooled) {
  submit("1 XXXXXXX A.DFD \n", "GO.BAT");
  // Status 0 without an output file is no failure, but it leaves nothing to spool.
  block().state_area.job_parameter = 0;
  EXPECT_EQ(resume(LoaderStatus::ok, {}), "docprod.exe");
  EXPECT_FALSE(marked_as_failed());
  EXPECT_THAT(other_files(), IsEmpty());

  block().state_area.printer_a.port = 2;
  submit("7 NOTE.TXT \n" + report_job, "ZZZZZZZZ.B", "", {sees(24, "WARNING! Serial output"), " "});
  do_job();
  // The batch file's name begins with Z so that the spool is listed before it.
  const std::string spool = other_files().front();
  EXPECT_THAT(other_files(), ElementsAre(spool, "ZZZZZZZZ.B"));
  // Both outputs share one spool. Each ends in a form feed but lacks the carriage return that
  // printing puts in front.
  EXPECT_EQ(contents_of(spool), "note\fjob\f");
  EXPECT_EQ(contents_of("ZZZZZZZZ.B"),
            "plotfeed " + spool + " \r\ndel " + spool + " \r\ndel ZZZZZZZZ.B \r\n");
}

TEST_F(DocumentJobs, OnlyTheFirstHundredJobsRun) {
  std::string jobs;
  // A list of exactly 100 jobs brings no warning. Each job prints one form feed, so two runs make
  // 200.
  for (int i = 0; i < 100; ++i) jobs += "7 NOTE.TXT \n";
  submit(jobs);
  create_file("DPF0", "");
  submit(jobs + "5 DPF0 \n", "", "", {sees(24, "will only process first 100 entries"), " "});
  EXPECT_EQ(std::ranges::count(drive_.read("PAPER"), '\f'), 200);
  EXPECT_THAT(other_files(), ElementsAre("DPF0"));
}

TEST_F(DocumentJobs, TheSummaryNamesTheFileOfEachJob) {
  // Without a loader, a converter takes the host's current directory for the root of its drive.
  const auto host_directory = std::filesystem::current_path();
  std::filesystem::current_path(drive_.path());
  // The DOS directory moves to the root as well, so the input files are made again there.
  ASSERT_TRUE(platform::set_current_directory("\\"));
  create_file("NOTE.TXT", "note");
  create_file("OUTLINE", "outline");
  // Outputs are matched to summary rows: NOTE.TXT becomes TEXT.TXT and the picture becomes
  // PICT1.GEM, without the carriage return and form feed of printed output. The row for MORE.TXT
  // yields no file.
  submit("6 OUTLINE 0 \n0 XXXXXXX 1 \n7 NOTE.TXT \n1 XXXXXXX A.DFD \n", "",
         " \n                Summary Name   :BOOK.TXT \n"
         "Group: A.TXT                           Dpi Table of Contents file: TOC.TXT \n"
         "More                            MORE.TXT   CHAPTER                         EXP\n"
         "Group: EXP                             Dpi Table of Contents file:  \n"
         "Group: B.GEM                    TEXT.TXT   NOTE.TXT                        TXF\n"
         "*                               PICT1.GEM  Flow                            DFD\n");
  // The format is switched while the jobs run and put back when the run ends.
  EXPECT_EQ(block().state_area.output_format, PrinterType::desk_top_publishing);
  EXPECT_EQ(do_job(), "docprod.exe");
  EXPECT_FALSE(marked_as_failed());
  EXPECT_THAT(platform::list_directory("\\TMP"), ElementsAre("BOOK.DPI", "PICT1.GEM", "TEXT.TXT", "TOC.TXT"));
  EXPECT_EQ(contents_of("\\TMP\\TEXT.TXT") + contents_of("\\TMP\\PICT1.GEM"), "notejob");
  EXPECT_THAT(other_files(), ElementsAre("PROJECT", "SW", "TMP"));
  std::filesystem::current_path(host_directory);
  EXPECT_EQ(block().state_area.output_format, PrinterType{1});
}

TEST_F(DocumentJobs, AnOutputWithoutAUsableTargetFailsTheRun) {
  const std::string line = "Note                            ../X.TXT   NOTE.TXT                        TXF\n";
  // The first summary has no row for the report, and the second names a target outside the
  // summary's directory. The failure shows after the program has done its job, and the format must
  // be restored even then.
  for (const std::string& summary : {std::string(" \n"), line}) {
    submit(report_job, "", summary);
    EXPECT_EQ(do_job(), "docprod.exe");
    EXPECT_TRUE(marked_as_failed());
    EXPECT_EQ(block().state_area.output_format, PrinterType{1});
  }
  // Replacing three characters at column 32 turns ../X.TXT into ABCX.TXT, a usable target, so that
  // the missing source is what fails.
  submit("7 GONE.TXT \n", "", std::string(line).replace(32, 3, "ABC"),
         {sees(24, "Text conversion for DTPS failed: GONE.TXT to C:\\TMP\\ABCX.TXT"), " "});
  EXPECT_TRUE(marked_as_failed());
}

}  // namespace
}  // namespace sw::shell
