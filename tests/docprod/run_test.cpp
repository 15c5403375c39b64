/*
 * Drives document production with scripted keys and checks what the user and the drive are left
 * with: return status, status line, stored records, spool and batch files, summaries, paper and
 * the session's run area. The tests share a small project whose graph "My Book" is sent to a batch
 * file, a summary or the printer, or they add groups and fragments that have to be refused. One
 * fixture repeats a run while one write after another is made to fail. The last fixture goes
 * through the program's main function, where state passes by the session block.
 */
#include <set>

#include "common/analysis_queue.h"
#include "docprod/docprod.h"
#include "docprod/document_fixture.h"
#include "docprod/job_list.h"
#include "docprod/records.h"
#include "session/attached_block.h"
#include "support/file_steps.h"

namespace sw::docprod {
namespace {

using test::sees;
using enum KeyCode;

/// Types over the whole of a field.
Step retype(const std::string& text, std::size_t width) { return padded(text, width - 1) + "\r"; }

class DocumentRuns : public DocumentTest {
 protected:
  // The links count the nodes from 1: Root leads to A and Plain, and Plain leads to Prices. Plain
  // asks for no outline, so a run makes three outputs and not four: the outline of Root, the text
  // A and the report on Prices.
  DocumentRuns() {
    open_project("[ELE.Price]");
    add_group("Root", "Outline = 'Y'\n'Outline File' = 'TOC'");
    add_group("Plain", "");
    add_text("A", "'DPI File' = 'FIRST'");
    add_fragment("Prices", "ELE", "S", "Pr*");
    draw("My Book", {{group, "Root", 0}, {fragment, "A", 1}, {group, "Plain", 2}, {fragment, "Prices"}},
         {{1, 2}, {1, 3}, {3, 4}});
  }

  static std::string dpi_name(std::string_view name) {
    return std::string(load<FragmentRecord>(record_of("DOF", name)).dpi_file_name.trimmed());
  }
};

TEST_F(DocumentRuns, ABatchFilePrintsOneSpoolFile) {
  set_up_printer(PrinterType::condensed);
  const auto steps = test::watch_file_steps([this] {
    // The first name is that of the open dictionary. It is refused and the question comes again,
    // so a second "F" is needed before GO.BAT.
    EXPECT_EQ(
        execute("DCG", "My Book",
                {"F", retype("PCSWD.DAT", 11), sees("Unable to open that file"), "F", retype("GO.BAT", 11)}),
        Status::ok);
  });
  ASSERT_EQ(temporary_files().size(), 1);
  const std::string spool = temporary_files().front();
  // Success may be announced only after both files have been synced, data and name. The matcher
  // fails if the message was already up at that sync, and also if there was no such sync, since
  // Optional needs a value.
  for (const std::string& file : {spool, std::string("GO.BAT")}) {
    for (const auto& status :
         {test::status_at_last_sync(steps, file), test::status_at_name_sync(steps, file)}) {
      EXPECT_THAT(status, Optional(Not(HasSubstr(document_processed)))) << file;
    }
  }
  EXPECT_THAT(status_line(), HasSubstr(document_processed));
  EXPECT_EQ(contents_of("GO.BAT"), "plotfeed " + spool + " \r\ndel " + spool + " \r\ndel GO.BAT \r\n");
  // The spool holds outline, text and report in graph order, with a form feed after each. No 0x0F
  // may stand between DATE and Price, although the printer is set up as condensed.
  EXPECT_THAT(contents_of(spool),
              testing::MatchesRegex("Root\r\n[^\f]*\f<A>\f\r\nDATE[^\f\x0F]*Price[^\f]*\f"));
  EXPECT_EQ(paper(), "");
}

TEST_F(DocumentRuns, ASummaryListsTheFilesAndAlwaysNeedsTheShell) {
  const auto steps = test::watch_file_steps([this] {
    EXPECT_EQ(
        execute("DCG", "My Book", {"V", sees("My_Book_.DPI"), enter, sees("C:\\PROJECT\\My_Book_"), enter}),
        session::jobs_requested);
  });
  Lines outputs = temporary_files();  // The outline of the root and the report on the prices.
  EXPECT_EQ(outputs.size(), 2);
  outputs.emplace_back("My_Book_.DPI");
  for (const std::string& file : outputs) {
    EXPECT_TRUE(test::status_at_last_sync(steps, file) && test::status_at_name_sync(steps, file)) << file;
  }
  // Name and directory come from the graph's name, brought to eight characters with underscores
  // for the blank and for what is missing at the end: "My Book" gives My_Book_ and "G" gives
  // G_______.
  EXPECT_EQ(area_.run_summary_path.view(), "C:\\PROJECT\\My_Book_\\My_Book_.DPI");
  const std::string rule = " " + std::string(78, '-') + "\n";
  const std::string heads =
      " \n Fragment                       Dpi        Entity                        Entity\n"
      " Name                           Filename   Name                            Type\n" +
      rule;
  EXPECT_EQ(contents_of(area_.run_summary_path.view()),
            " \n \n \n                      Filename Index\n \n" + rule + rule +
                " \n \n                Document Graph :My Book                          \n \n"
                "                Summary Name   :My_Book_.DPI \n \n"
                "                Directory      :C:\\PROJECT\\My_Book_ \n \n" +
                rule + " \n \nGroup: Root                            Dpi Table of Contents file: TOC.TXT \n" +
                heads +
                "A                               FIRST.TXT  A.TXT                           TXF\n"
                " \n \nGroup: Plain                           Dpi Table of Contents file:  \n" +
                heads + "Prices                          " + dpi_name("Prices") +
                ".TXT PR*                             ELE\n");
}

TEST_F(DocumentRuns, AFailedRunKeepsItsSummary) {
  add_text("Hidden", "Suppress = 'Y'");
  // No fragment Gone is added, so this graph ends in a listing of errors. Hidden is suppressed
  // instead: it makes nothing and ends as cancelled.
  draw_group("Broken", "Root", {"Gone"});
  const struct {
    std::string_view code, name;
    Status status;
  } cases[] = {{"DCG", "Broken", Status::reported}, {"DOF", "Hidden", Status::cancelled}};
  for (const auto& c : cases) {
    std::vector<Step> steps{"V", enter, enter};
    if (c.status == Status::reported) steps.emplace_back(" ");  // The listing of the errors.
    EXPECT_EQ(execute(c.code, c.name, steps), c.status) << c.name;
    EXPECT_TRUE(platform::file_exists(area_.run_summary_path.view())) << c.name;
  }
}

TEST_F(DocumentRuns, AFailedRunListsWhatItHadMadeAndDeletesIt) {
  using session::DocumentJobLine;
  using session::JobType;
  // Gone comes last, so the outputs before it exist when the run fails and there is something to
  // clean up.
  draw_group("Broken", "Root", {"Prices", "A", "Gone"});
  EXPECT_THAT(errors_of("DCG", "Broken", Action::execute), ElementsAre(HasSubstr("needs to be described")));
  const auto line = [](JobType type) { return testing::Field(&DocumentJobLine::type, type); };
  EXPECT_THAT(job_list(), testing::UnorderedElementsAre(
                              line(JobType::outline), line(JobType::standard_report),
                              testing::AllOf(line(JobType::text_file),
                                             testing::Field(&DocumentJobLine::file_name, "A.TXT"))));
  EXPECT_THAT(temporary_files(), IsEmpty());
  // A.TXT is the user's own text and not made by the run, so it stays although the job list names
  // it.
  EXPECT_TRUE(platform::file_exists("A.TXT"));
}

TEST_F(DocumentRuns, TheCleanUpDeletesOnlyFilesOfTheRunsOwnDirectory) {
  ASSERT_TRUE(platform::make_directory("SUB"));
  const Lines deleted{"PICTURE", "DPF3", "TOC", "REPORT"};
  const Lines kept{"GROUP", "KEEP.TXT", "UP", "\\UP", "\\TMP\\OUT", "SUB\\OUT"};
  for (const Lines& names : {deleted, kept}) {
    for (const std::string& name : names) create_file(name, "");
  }
  // A line starts with a job type, followed by a name. Types 0 and 7 keep their file although it
  // lies in the directory; types 1, 5, 6 and 9 lose it. A name with a path or a drive is passed
  // over, with either slash: C:UP would otherwise reach the UP created above. The last line has
  // neither a name nor a line end.
  create_file(session::job_list_name,
              "0 GROUP 0 \r\n1 PICTURE DIAGRAM.DFD \r\n5 DPF3 \r\n6 TOC 0 \r\n7 KEEP.TXT \r\n"
              "9 REPORT Prices                           2 22 \r\n5 ..\\UP \r\n5 \\TMP\\OUT \r\n"
              "6 SUB/OUT 0 \r\n5 C:UP \r\n5 PCSWD.DAT \r\n5");
  dpf_discard_listed_files();
  for (const std::string& name : deleted) EXPECT_FALSE(platform::file_exists(name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(platform::file_exists(name)) << name;
  EXPECT_TRUE(platform::file_exists("PCSWD.DAT"));  // The open dictionary.
}

TEST_F(DocumentRuns, GivingUpOnThePrinterKeepsTheOutputs) {
  platform::machine().settings.port_paths[0].assign("NOWHERE/PAPER");
  EXPECT_EQ(execute("DCG", "My Book", {"P", sees("(R)Retry or (A)Abort ?"), "A"}), Status::ok);
  EXPECT_EQ(status_line(), "Processing completed");
  EXPECT_EQ(temporary_files().size(), 2);  // The outline of the root and the report on the prices.
  EXPECT_TRUE(platform::file_exists("A.TXT"));
}

TEST_F(DocumentRuns, TheDialogRefusesWhatCannotBeUsed) {
  drive_.write("SESSION.TOML", "settings");
  // SESSION.TOML lies in the root, so its name is refused once the directory is "\": there the
  // summary would replace the settings. It is typed in small letters, which must make no
  // difference.
  std::vector<Step> steps{"V", "session.toml\r", retype("\\", 31), sees("Unable to open"), enter};
  for (const char* name : {".DPI", "NINELONGS.D", "NOPOINT", "A.B.C"}) {
    steps.insert(steps.end(), {retype(name, 12), sees("Bad name; re-enter")});
  }
  steps.push_back(retype("a.b", 12));
  // Refused in turn: a drive without a root, a leading digit, another drive, a way that leads
  // through the file A.TXT, and an empty path.
  for (const std::string& path : Lines{"C:OUT", "1ST", "D:\\OUT", "A.TXT\\OUT", ""}) {
    steps.insert(steps.end(), {retype(path, 31), sees("Bad path; Can not create directory")});
  }
  steps.insert(steps.end(), {std::string(31, 'X') + "\r", sees("Bad path"), "OUT\\DEEP ", enter});
  EXPECT_EQ(execute("DOF", "A", steps), session::jobs_requested);
  EXPECT_TRUE(drive_.has("PROJECT/OUT/DEEP/A.B"));
  EXPECT_EQ(drive_.read("SESSION.TOML"), "settings");

  area_.run_status = Status::ok;
  EXPECT_EQ(execute("DOF", "A",
                    {"V", retype("PCSWD.DAT", 12), retype("\\PROJECT", 31), sees("Unable to open that file"),
                     enter, sees("Enter Summary File name"), enter, escape}),
            Status::ok);
  state_area().dtp_target = -1;
  state_area().output_format = PrinterType::plain;
  EXPECT_EQ(execute("DOF", "A", {right, enter}), Status::ok);
  EXPECT_EQ(status_line(), "No printer device selected -- cannot proceed");
  EXPECT_EQ(paper(), "");
}

TEST_F(DocumentRuns, AGeneratedNameIsKeptAndNeverGivenTwice) {
  std::set<std::string> names;
  // Setting the name generator back is what could give a name twice; the set would then hold fewer
  // than three names. The second pass must leave the stored record as it is.
  for (const std::string name : {"One", "Two", "Three"}) {
    add_group(name);
    draw_group(name, name, {});
    platform::machine().last_unique_name = {};  // As in a new session at the same time of day.
    EXPECT_THAT(errors_of("DCG", name), IsEmpty());
    const std::string record = record_of("DOC", name);
    names.emplace(load<GroupRecord>(record).outline_file_name.trimmed());
    EXPECT_THAT(errors_of("DCG", name), IsEmpty());
    EXPECT_EQ(record_of("DOC", name), record);
  }
  EXPECT_EQ(names.size(), 3);
  add_group("Path", "Outline = 'Y'\n'Outline File' = '/X'");
  draw_group("G", "Path", {});
  EXPECT_THAT(errors_of("DCG", "G"), ElementsAre(HasSubstr("do not include path")));
}

TEST_F(DocumentRuns, AUserWhoMayOnlyReadGetsNamesForOneRun) {
  add_group("One");
  add_group("Two");
  draw("G", {{group, "One", 0}, {group, "Two"}}, {{1, 2}});
  const std::string record = record_of("DOC", "Two");
  state_area().user_access_level = Access::read_only;
  // One refusal for each of the two groups, as both need a made-up name that this user may not
  // store. The run still goes on to the shell.
  const Step refusal = sees("System Error SWD");
  EXPECT_EQ(execute("DCG", "G", {"V", enter, enter, refusal, " ", refusal, " "}), session::jobs_requested);
  EXPECT_EQ(record_of("DOC", "Two"), record);
}

TEST_F(DocumentRuns, TwoPartsOfASummaryCannotNameOneFile) {
  // FIRST and first are one file on the drive, so Copy clashes with A. Using A twice is no clash:
  // the error names Copy.
  add_text("Copy", "'DPI File' = 'first'");
  draw_group("G", "Root", {"A", "A", "Copy"});
  const auto listing = [] {
    EXPECT_EQ(screen_row(1), "Error in Document Fragment Description: Copy:");
    EXPECT_THAT(screen_row(2), HasSubstr("has the same DPI file name"));
  };
  EXPECT_EQ(execute("DCG", "G", {"V", enter, enter, listing, " "}), Status::reported);
  EXPECT_THAT(platform::list_directory("G_______"), ElementsAre("G_______.DPI"));
  EXPECT_EQ(execute("DCG", "G"), Status::ok);
}

TEST_F(DocumentRuns, ARunWithoutOutputLeavesNoBatchFile) {
  add_text("Hidden", "Suppress = 'Y'");
  // Having nothing to print ends as cancelled but is no failure, so the message is one of success.
  // A batch file would have no spool to name.
  EXPECT_EQ(execute("DOF", "Hidden", {"F", retype("GO.BAT", 11)}), Status::cancelled);
  EXPECT_EQ(status_line(), "Document was successfully processed");
  EXPECT_FALSE(platform::file_exists("GO.BAT"));
  EXPECT_EQ(execute("DCG", "Unknown", {"F", retype("GO.BAT", 11)}), Status::cancelled);
  EXPECT_THAT(status_line(), shows(Message::entity_not_found));
  EXPECT_FALSE(platform::file_exists("GO.BAT"));
}

/// What may be left of "My Book" after a failure: each output whole, or a spool of the first ones whole.
class FailingDocumentRuns : public DocumentRuns {
 protected:
  /// A text of two copy blocks, so that a spool can be cut inside it.
  FailingDocumentRuns() { create_file("A.TXT", "<" + std::string(600, 'a') + ">"); }

  void expect_only_whole_files() const {
    for (const std::string& name : temporary_files()) {
      const std::string bytes = contents_of(name);
      EXPECT_TRUE(std::ranges::find(outputs_, bytes) != outputs_.end() || is_spool_of_first(bytes)) << name;
    }
  }

  // The order counts: for outputs r, t and p the accepted contents are r, then r t, then r t p,
  // with a form feed after each output. A lone t, a missing last form feed or an empty file is
  // refused.
  [[nodiscard]] bool is_spool_of_first(std::string_view bytes) const {
    std::string spooled;
    for (const std::string& output : outputs_) {
      spooled += output + '\f';
      if (bytes == spooled) return true;
    }
    return false;
  }

  /// The outputs of a run that went well, in order.
  Lines outputs_;
};

TEST_F(FailingDocumentRuns, NeitherPassForSuccessNorLeaveHalfMadeFiles) {
  EXPECT_EQ(execute("DCG", "My Book", {"F", retype("GO.BAT", 11)}), Status::ok);
  std::istringstream spool(contents_of(temporary_files().at(0)));
  for (std::string output; std::getline(spool, output, '\f');) outputs_.push_back(output);
  ASSERT_EQ(outputs_.size(), 3);
  platform::remove_file(temporary_files().at(0));
  // Breaks the first write, then the second and so on. The loop has no bound of its own: it ends
  // when mend_writes says that no write was broken, because the run needed fewer than that number.
  for (int write = 1;; ++write) {
    SCOPED_TRACE(write);
    platform::remove_file("GO.BAT");
    // While a failure is shown, the batch file and whatever was half made are gone already.
    const auto look = [this] {
      EXPECT_FALSE(platform::file_exists("GO.BAT"));
      expect_only_whole_files();
    };
    std::vector<Step> steps{"F", retype("GO.BAT", 11)};
    // A failure can hold the program at more than one screen. Three waits are laid in, and
    // drop_script throws away those not used.
    for (int wait = 0; wait < 3; ++wait) steps.insert(steps.end(), {look, escape});
    clear_message();
    break_write(write);
    execute("DCG", "My Book", steps);
    drop_script();
    if (!mend_writes()) break;
    expect_only_whole_files();
    const Lines left = temporary_files();
    if (status_line() == document_processed) {
      const std::string spool_name = contents_of("GO.BAT").substr(std::string("plotfeed ").size(), 7);
      EXPECT_THAT(left, ElementsAre(spool_name));
      EXPECT_EQ(contents_of(spool_name), outputs_[0] + '\f' + outputs_[1] + '\f' + outputs_[2] + '\f');
    } else if (status_line() == "Processing completed") {
      // Each output is still there: the one that could not be spooled, those after it, and in the spool
      // those before.
      EXPECT_FALSE(platform::file_exists("GO.BAT"));
      // The text lies in A.TXT and in no temporary file of its own, so it is put in first.
      Lines kept{contents_of("A.TXT")};
      for (const std::string& name : left) {
        std::istringstream bytes(contents_of(name));
        // Splitting serves both kinds of file: a spool gives its outputs one by one, and an output
        // without a form feed gives itself.
        for (std::string output; std::getline(bytes, output, '\f');) kept.push_back(output);
      }
      for (const std::string& output : outputs_) EXPECT_THAT(kept, testing::Contains(output));
    } else {
      EXPECT_THAT(left, IsEmpty());
      EXPECT_FALSE(platform::file_exists("GO.BAT"));
    }
    for (const std::string& name : temporary_files()) platform::remove_file(name);
  }
  EXPECT_EQ(status_line(), document_processed);
}

class DocumentProgram : public DocumentRuns {
 protected:
  static session::DocumentRunArea& area() { return session::session_block().document_run_area; }

  // The program opens the project itself, so it is closed first. The state area has to be copied
  // out before the start, because the program takes it from the session block. The exit code is 0
  // even after an error; what came of the run is in area().run_status.
  void run_program(const std::vector<Step>& steps) {
    close_project();
    state_area().overstrike_mode = 1;
    session::copy_state_area_out();
    script(steps);
    EXPECT_EQ(dpf_main(Lines{"docprod", "4096", "243"}), 0);
  }
};

TEST_F(DocumentProgram, EndsForTheShellAndComesBackToTheSameAction) {
  run_program({"F", "X", "A\r", "V", enter, enter});
  EXPECT_EQ(area().run_status, session::jobs_requested);
  // With a carriage return in front of the path, the next start reports that the document was not
  // processed and then returns to the fragment prompt.
  area().run_summary_path.chars.front() = '\r';
  run_program({sees("Error: Doc fragment or complete graph not processed"), enter, sees("Fragment Name"),
               "A\r", sees("Where should output go?"), escape, Click{8, 5}, "X", enter,
               sees("Doc Group Name"), escape, escape, "E"});
  EXPECT_EQ(area().run_status, Status::ok);
}

TEST_F(DocumentProgram, GroupsAndFragmentsAreKeptFromItsMenus) {
  const Step menus = sees("DOCUMENT PRODUCTION");
  // New is made and copied, Copy is renamed to Other and New is deleted, so the title that Other
  // shows has come through both the copy and the rename.
  run_program({"DANew\rA title",
               f3,
               menus,
               "CNew\tCopy\rRCopy\tOther\rDNew\rY",
               menus,
               "IOther\r",
               sees("A title"),
               escape,
               menus,
               "L\r",
               sees("Other"),
               " ",
               menus,
               escape,
               "FMPrices\r",
               sees("Pr*"),
               f3,
               "SA\rF",
               retype("SUM.TXT", 12),
               "OPrices\rNF",
               retype("OUT.TXT", 12),
               menus,
               "V\r",
               sees("Prices"),
               escape,
               menus,
               escape,
               "E"});
  EXPECT_EQ(area().run_status, Status::cancelled);
  EXPECT_THAT(contents_of("SUM.TXT"), HasSubstr("TXF"));
  EXPECT_THAT(contents_of("OUT.TXT"), HasSubstr("Pr*"));
  open_project();
  EXPECT_TRUE(has_entity("DOC", "Other"));
  EXPECT_FALSE(has_entity("DOC", "New") || has_entity("DOC", "Copy"));
}

TEST_F(DocumentProgram, AGraphWaitsForTheAnalysisQueue) {
  // One waiting diagram is enough to hold up the run; the keys below then choose to have the
  // analysis prepared first and this program restarted.
  ASSERT_EQ(analysis_queue_add({.file_name = {"ABCDEFG.DFD"}, .entity_id = 1}, QueueMode::append),
            QueueResult::ok);
  run_program({"G", "X", sees(numbered(Message::queue_pending)), "P", "Y"});
  EXPECT_EQ(session::session_block().state_area.shell_follow_up, FollowUp::analysis_prep_then_restart);
}

TEST_F(DocumentProgram, WithoutItsDictionaryItAsksForNoJobs) {
  close_project();
  create_file("PCSWD.IDX", "damaged");
  // A value left by an earlier run. The failed start has to replace it, or the shell would be
  // asked for jobs that this run never prepared.
  area().run_status = session::jobs_requested;
  session::copy_state_area_out();
  script({sees("System Error SWD  1."), " "});
  EXPECT_EQ(dpf_main(Lines{"docprod", "4096", "243"}), 0);
  EXPECT_EQ(area().run_status, Status::reported);
}

}  // namespace
}  // namespace sw::docprod
