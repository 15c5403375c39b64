/*
 * Runs the login program against scripted keys and checks what it leaves in memory, on the screen
 * and as the current directory. A test first writes a system file, except where its absence is the
 * point. Then run() stores the mode in the login pair and starts the program, which finds the pair
 * and the state area through the addresses on its command line. The fixture's two references
 * overlay the same memory, so the results can be read directly.
 */
#include "standins/gatewick/gatewick.h"

#include "platform/drive.h"
#include "records/record_layer.h"
#include "session/login.h"
#include "session/sys_record.h"
#include "support/machine_test.h"

namespace sw::gatewick {
namespace {

using session::LoginMode;
using test::sees;
using ::testing::HasSubstr;

class Login : public test::MachineTest {
 protected:
  /// The users "ann" and "user", and the projects "demo", "lost" and "other".
  void create_system_file() {
    session::HardwareRecord hardware = session::new_hardware_record("C:\\SW\\");
    hardware.printer_b = {.type = PrinterType::postscript, .port = 1};
    session::UserRecord ann = session::new_user_record("ann", "other");
    ann.privilege = 'U';
    ann.dtp_target = 2;
    // Counts from 0 and so picks printer_b: the login is expected to yield PostScript on port 1.
    ann.printer_select = 1;
    ann.access_level = 64;
    ann.colours = {1, 2, 3, 4, 5, 6};
    records::FileSetHandle file;
    ASSERT_EQ(records::filecreat("C:\\SW\\SYS", records::FileMode::fixed_length, sizeof ann), Status::ok);
    ASSERT_EQ(records::fileopen(file, "C:\\SW\\SYS", records::FileMode::fixed_length), Status::ok);
    const auto add = [&](const auto& record) {
      EXPECT_EQ(records::recput(file, view_of(record)), Status::ok);
    };
    add(hardware);
    add(ann);
    add(session::new_user_record());
    add(session::new_project_record("C:\\PROJECT\\"));
    // This directory is never created, so choosing "lost" has to be refused.
    add(session::new_project_record("C:\\LOST\\", "lost"));
    add(session::new_project_record("C:\\TMP\\", "other"));
  }

  int run(LoginMode mode, const std::vector<test::Step>& steps) {
    // A test may run the program twice, so the state of the first run has to go. The state area is
    // left alone, and change_project finds the user of the login there.
    platform::release_program_state();
    pair_ = {mode};
    script(steps);
    return gatewick_main(std::vector<std::string>{"c:", "8192", "16", "400", "0"});
  }

  // Segment 8192 with offsets 16 and 400 must agree with the command line in run().
  StateArea& state_ = overlay<StateArea>(platform::memory_at({8192, 16}, sizeof(StateArea)));
  session::LoginPair& pair_ = overlay<session::LoginPair>(platform::memory_at({8192, 400}, 4));
};

TEST_F(Login, TwoEntersTakeTheProposedUserAndProject) {
  create_system_file();
  EXPECT_EQ(run(LoginMode::login, {"\r\r"}), 0);
  EXPECT_EQ(pair_.result, Status::ok);
  EXPECT_EQ(state_.user_name.trimmed(), "user");
  EXPECT_EQ(state_.project_name.trimmed(), "demo");
  EXPECT_EQ(state_.user_access_level, Access::manager);
}

TEST_F(Login, RefusesUnknownNamesAndFillsInTheUsersSettings) {
  create_system_file();
  // The backspace removes the x, which leaves "ANN" and shows that case doesn't matter. The last
  // Enter accepts "other", the project in ann's record.
  run(LoginMode::login,
      {"bob\r", sees("User \"bob\" is not known here"), "ANx\bN\r", sees("Project  other"), "\r"});
  EXPECT_EQ(state_.user_name.trimmed(), "ann");
  EXPECT_EQ(state_.user_privilege, 'U');
  EXPECT_EQ(state_.user_access_level, Access::read_only);
  EXPECT_EQ(state_.output_format, PrinterType::postscript);
  EXPECT_EQ(state_.selected_printer().port, 1);
  EXPECT_EQ(state_.dtp_target, 2);
  // The six colours are 16-bit numbers with the low byte first, 12 bytes in all. The length is
  // given because the literal contains zeros.
  EXPECT_EQ(view_of(state_).substr(207, 12), std::string_view("\1\0\2\0\3\0\4\0\5\0\6\0", 12));
  EXPECT_EQ(platform::current_path(), "C:\\TMP");

  run(LoginMode::change_project, {"lost\r", sees("directory is missing: C:\\LOST\\"), "demo\r"});
  EXPECT_EQ(state_.user_name.trimmed(), "ann");
  EXPECT_EQ(state_.project_name.trimmed(), "demo");
  EXPECT_EQ(platform::current_path(), "C:\\PROJECT");
}

TEST_F(Login, F2AtEitherQuestionShowsItsHelp) {
  create_system_file();
  const auto help = [](std::string_view start) {
    return test::says(::testing::StartsWith(std::string(start)));
  };
  // Help is asked for once before and once after "ann" is typed. The Enter that follows must still
  // find the typed name.
  run(LoginMode::login, {KeyCode::f2, help("Your user name"), "ann", KeyCode::f2, help("Your user name"),
                         "\r", KeyCode::f2, help("The project to work in"), "\r"});
  EXPECT_EQ(pair_.result, Status::ok);
  EXPECT_EQ(state_.user_name.trimmed(), "ann");
  EXPECT_EQ(state_.project_name.trimmed(), "other");
}

TEST_F(Login, EscapeGivesUpAndChangesNothing) {
  create_system_file();
  // Giving up still returns 0, as the pair carries the outcome. The user was already accepted, yet
  // the state area must stay blank.
  EXPECT_EQ(run(LoginMode::login, {"ann\r", KeyCode::escape}), 0);
  EXPECT_EQ(pair_.result, Status::cancelled);
  EXPECT_TRUE(state_.user_name.blank());
}

TEST_F(Login, FailsWithoutASystemFile) {
  EXPECT_EQ(run(LoginMode::login, {}), 1);
  EXPECT_THAT(test::screen_text(), HasSubstr("SYS.DAT can't be read"));
}

}  // namespace
}  // namespace sw::gatewick
