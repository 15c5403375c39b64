/*
 * Runs the shell's menus with scripted keys and clicks and checks which program it hands off, with
 * what command line, and what it says when that program comes back. A test first adjusts the menu
 * image, the session block or the machine, because start writes the image to the swap file before
 * the shell reads it. After that, resume continues from the image the last run left, with the
 * loader's status telling how the facility ended. An empty result from either means that the
 * session ended with no program to run.
 */
#include "common/analysis_queue.h"
#include "common/screen.h"
#include "platform/drive.h"
#include "shell/hand_off.h"
#include "shell/shell_fixture.h"

namespace sw::shell {
namespace {

using session::LoaderStatus;
using test::Click;
using test::says;
using test::screen_row;
using test::sees;
using test::status_line;

// E opens the EXIT submenu and 1 picks Return to DOS.
const test::Step quit = "E1";

// The header and the entries are NUL bytes, so the number of entries shows in the file's length
// alone.
void queue_entries(int count) {
  test::create_file(analysis_queue_name,
                    std::string(analysis_queue_header_size + count * sizeof(AnalysisQueueEntry), '\0'));
}

TEST_F(ShellTest, DrawsTheMenuScreenAndEndsTheSessionCleanly) {
  // Runs as a step while the menu is up. The checks after start see the screen already cleared.
  const auto look = [] {
    EXPECT_EQ(screen_row(2), "   WORKBENCH");
    EXPECT_EQ(screen_row(5), "        R Reports");
    EXPECT_EQ(screen_row(18), std::string(35, ' ') + "Project:project");
    EXPECT_EQ(screen_row(19), "        E EXIT" + std::string(21, ' ') + padded("User:tester", 29) + "V1");
    EXPECT_EQ(screen_row(20), std::string(35, ' ') + "Date: 7-MAR-88");
    EXPECT_THAT(screen_row(21), ::testing::MatchesRegex(" {35}Free Disk Space: [1-9][0-9]+"));
    EXPECT_EQ(cell_at(21, 7), (Cell{'\xB2', 0x70}));
    EXPECT_EQ(cell_at(15, 28), (Cell{' ', 0x40}));
  };
  EXPECT_EQ(start({look, quit}), "");
  EXPECT_EQ(cell_at(12, 40), blank_cell);
  EXPECT_EQ(platform::current_path(), "C:\\TMP");
  // A session that ends cleanly removes its swap file.
  EXPECT_FALSE(drive_.has("SW/SWAPFILE.1"));
}

TEST_F(ShellTest, HandsAFacilityItsCommandLine) {
  // A segment and an offset are packed into one number and passed in decimal: 12345 * 65536 + 719
  // gives the 809042639 in the command line below.
  block().relationship_types_copy = 12345U * 65536 + 719;
  block().field_locations_copy = 12345U * 65536 + 20000;
  // In this mode the facility gets its own argument text instead of the shell's numbers. The tail
  // is then a length byte, the text and a carriage return: 6, REPORT, return.
  image_.branches[1].facilities[0]->argument_mode = 'n';
  image_.branches[1].facilities[0]->argument_text = "REPORT";
  EXPECT_EQ(start({"r"}), "repwrite.exe");
  EXPECT_EQ(block().command_tail.view(), "4096 243 809042639 809061920 F");
  EXPECT_EQ(number_of(block().state_area.facility_type.value()), 3);

  EXPECT_EQ(resume(LoaderStatus::ok, {"t1"}), "C:\\BIN\\SGF.EXE");
  EXPECT_EQ(view_of(block().command_tail).substr(0, 8), "\6REPORT\r");
  EXPECT_EQ(cell_at(1, 1), blank_cell);
}

TEST_F(ShellTest, ComesBackToTheOpenSubmenuAndTellsHowTheFacilityEnded) {
  image_.branches[1].facilities[1] = test::facility("Other", "other.exe");
  EXPECT_EQ(start({"t2"}), "other.exe");
  // Enter alone starts other.exe again, because the submenu reopens with the last choice still
  // selected. Items count from 0, so key 2 is chosen_item 1.
  EXPECT_EQ(resume(LoaderStatus::failed, {sees(24, "Error Return from Executing Facility"), KeyCode::enter}),
            "other.exe");
  EXPECT_EQ(block().state_area.chosen_item, 1);
  // Escape closes the reopened submenu and empties its row. The last click falls on the top menu's
  // Reports line while the EXIT submenu is open, so the run hands off repwrite.exe instead of
  // ending the session.
  resume(LoaderStatus::not_executed,
         {sees(24, "Unable to Execute that facility"), sees(6, "2 Prepare"), KeyCode::escape,
          [] { EXPECT_EQ(screen_row(6), ""); }, "t3", sees(24, "Unable to Execute that facility"),
          Click{19, 10}, sees(5, "1   Return to DOS"), Click{5, 10}});
  EXPECT_EQ(block().next_program.view(), "repwrite.exe");
}

// Letters are matched without regard to case, as S against s shows. Level 126 is enough for L but
// 64 is not, and 100 falls short of M. A blank access letter lets level 127 past the first check,
// but the blank privilege letter still refuses a user with P.
TEST_F(ShellTest, ChecksAccessLevelAndPrivilege) {
  const struct {
    char access_letter;
    int level;
    char privilege_letter, privilege;
    std::string refusal;
  } cases[] = {
      {'m', 100, ' ', 'S', "access level"},
      {'M', 127, 'S', 's', ""},
      {'L', 64, ' ', 'S', "access level"},
      {'L', 126, 'P', 'P', ""},
      {'A', 64, 'p', 'u', "privilege"},
      {' ', 127, 'S', 'P', "privilege"},
      {'A', 64, 'A', 'U', ""},
  };
  for (const auto& c : cases) {
    image_.branches[0].facilities[0]->access_letter = c.access_letter;
    image_.branches[0].facilities[0]->privilege_letter = c.privilege_letter;
    block().state_area.user_access_level = static_cast<Access>(c.level);
    block().state_area.user_privilege = c.privilege;
    if (c.refusal.empty()) {
      EXPECT_EQ(start({"r"}), "repwrite.exe");
    } else {
      // A refusal returns to the menu, so the session has to be ended by key.
      EXPECT_EQ(start({"r", sees(24, "You do not have the " + c.refusal + " for this facility"), quit}), "");
    }
  }
}

TEST_F(ShellTest, TooLittleMemoryIsAWarningOrARefusal) {
  platform::machine().settings.free_paragraphs = 20000;
  image_.branches[1].facilities[1] = test::facility("Document Production", "docprod.exe", 9);
  // The recommendation can be overridden: r then y starts repwrite.exe. The requirement cannot, as
  // y there still ends in Unable to Execute. Answering n returns to the menu with the status line
  // cleared.
  EXPECT_EQ(start({"r", sees(11, "  We recommend that you have 52KB more RAM than"), "n",
                   sees(5, "R Reports"), says(""), "t1", sees(12, "provides to enter this facilty."), "y",
                   sees(24, "Unable to Execute"), "2", sees(11, "Skeinwright requires that you have 52KB"),
                   sees(12, "enter this facility."), "y", KeyCode::escape, "ry"}),
            "repwrite.exe");

  // Memory is still short here, so an unasked start shows that a restart skips the check's
  // question.
  block().state_area.shell_follow_up = FollowUp::restart_facility;
  EXPECT_EQ(resume(LoaderStatus::ok, {}), "repwrite.exe") << "a restart asks nothing";
}

// The warning comes at 1,024,000 free bytes and stops one byte above. 2^31 bytes must not wrap
// into a negative number and warn. With TMP unset or on D:, the project directory's disk is judged
// instead.
TEST_F(ShellTest, WarnsOfLowDiskSpace) {
  const struct {
    std::optional<std::string_view> tmp;
    std::uint64_t free_bytes;
    std::string disk;
  } cases[] = {
      {" c:\\TMP", 1'024'000, "TMP"},       {"C:\\TMP", 1'024'001, ""},        {"C:\\TMP", 1ULL << 31, ""},
      {std::nullopt, 1'024'000, "project"}, {"D:\\TMP", 1'024'000, "project"},
  };
  for (const auto& c : cases) {
    platform::set_environment_value("TMP", c.tmp);
    platform::machine().free_bytes_limit = c.free_bytes;
    const test::Step warning = sees(11, "WARNING: Disk where your " + c.disk + " directory is located may");
    EXPECT_EQ(c.disk.empty() ? start({"r"}) : start({"r", warning, "n", sees(5, "R Reports"), "ry"}),
              "repwrite.exe");
  }
}

TEST_F(ShellTest, RunsAnalysisPrepForAFacilityAndThenRestartsIt) {
  for (const LoaderStatus status : {LoaderStatus::ok, LoaderStatus::failed}) {
    // The last pass left a restart request, which would start a facility before any menu key is
    // read.
    block().state_area.shell_follow_up = FollowUp::none;
    start({"t1"});
    // Stands for the facility asking for analysis prep before it ends. Prep is followed by the
    // facility even if it failed, and the follow-up value tells the facility which it was.
    block().state_area.shell_follow_up = FollowUp::analysis_prep_then_restart;
    EXPECT_EQ(resume(LoaderStatus::ok, {}), "APF.EXE");
    EXPECT_EQ(resume(status, {}), "C:\\BIN\\SGF.EXE");
    EXPECT_EQ(block().state_area.shell_follow_up,
              status == LoaderStatus::ok ? FollowUp::restart_facility : FollowUp::restart_after_failure);
  }
}

TEST_F(ShellTest, AnAnalysisFacilityAsksAboutTheQueueAndReportsAfterwards) {
  queue_entries(2);
  // Declining leaves the submenu open, so 2 alone picks the same item again.
  EXPECT_EQ(start({"t2", says(Message::confirm_analysis_prep), "n", "2y"}), "APF.EXE");
  EXPECT_EQ(resume(LoaderStatus::ok, {says(Message::analysis_prep_done), "2y"}), "APF.EXE");
  resume(LoaderStatus::failed, {says(Message::analysis_prep_failed), KeyCode::escape, quit});
}

// When prep could not be executed the submenu stays open for another try, but a normal ending
// closes the session without a message. An empty queue needs no prep, so after the notice and a
// key the session ends.
TEST_F(ShellTest, AnalysisPrepAndExitEndsTheSessionUnlessWorkIsLeft) {
  queue_entries(1);
  EXPECT_EQ(start({"e4n", "4y"}), "APF.EXE");
  EXPECT_EQ(resume(LoaderStatus::not_executed, {says(Message::analysis_prep_failed), "4y"}), "APF.EXE");
  EXPECT_EQ(resume(LoaderStatus::ok, {}), "");
  queue_entries(0);
  block().state_area.shell_follow_up = FollowUp::none;
  EXPECT_EQ(start({"e4", says(Message::queue_empty), " "}), "");
}

TEST_F(ShellTest, NothingIsHandedOffWhenTheImageCannotBeSaved) {
  // The write breaks inside the script, after start has stored a good image, so it is the shell's
  // own save that fails.
  EXPECT_EQ(start({[] { test::break_write(1); }, "r", sees(24, "Cannot access data in Swapfile"), quit}), "");
}

TEST_F(ShellTest, ADocumentRunHandsOverItsOwnAreasAndSavesTheJobs) {
  // This shell carries its own areas, apart from the session block. The hand-off must copy them
  // into the block and write the job table to the swap file, where the next program finds them.
  Shell shell{.image = image_};
  shell.session_areas.state_area.job_parameter = 7;
  shell.session_areas.document_run_area.run_status = session::jobs_requested;
  shell.doc_job_table.job_count = 2;
  EXPECT_EQ(test::exit_code_of([&] { hand_off_with_areas(shell, "docprod.exe"); }), 0);
  EXPECT_EQ(block().next_program.view(), "docprod.exe");
  EXPECT_EQ(block().state_area.job_parameter, 7);
  EXPECT_EQ(block().document_run_area.run_status, session::jobs_requested);
  session::DocJobTable saved;
  ASSERT_EQ(session::read_doc_job_table(saved), session::SwapResult::ok);
  EXPECT_EQ(saved.job_count, 2);
}

TEST_F(ShellTest, ADamagedImageEndsTheSession) {
  block().swapfile_number = 1;
  // The file has the right size but wrong contents, so its length cannot give it away. run_shell
  // is called directly because start would write a good image over it.
  drive_.write("SW/SWAPFILE.1", std::string(session::menu_image_size, '\1'));
  EXPECT_EQ(run_shell(), 0);
  EXPECT_EQ(screen_row(1), "Fatal Error - Cannot access data in Swapfile");
  EXPECT_EQ(block().request, session::Request::end_session);
}

}  // namespace
}  // namespace sw::shell
