// From the logo to the end of the session, with the real programs.
#include <filesystem>

#include "session/menu_image.h"
#include "support/session_fixture.h"

namespace sw::test {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Runs whole sessions with the real programs, from the logo through login and menu to the end, and
// checks the screen, the exit code, the terminal's state and the swap file. The swap file exists
// while a session runs and must be gone after it, also when the login is left or the file turns
// out damaged. Tests that need a fault or other settings change the source before the installation
// is made, or the installed files after `install`.
TEST_F(SessionTest, ANewUserLogsInChangesUserAndProjectAndLeaves) {
  fs::remove(installation.path());
  for (const int rows : {24, 25}) {
    Terminal& screen = open_terminal({.rows = rows});
    expect(logo_text);
    expect("█");
    press(" ", "Esc ends the session");
    press("\r\r", "User:user");
    expect("Free Disk Space");
    EXPECT_THAT(screen.row(20), ::testing::ContainsRegex("Date:[ 123][0-9]-[A-Z]{3}-[0-9]{2}$"));
    // The same file is looked for again after leaving, so this check proves that there was
    // something to delete.
    EXPECT_TRUE(installation.has("SW/SWAPFILE.1"));
    press("E3", "Esc ends the session");
    press("guest\r\r", "User:guest");
    press("E2", "Esc ends the session");
    // A project that isn't known is refused with a message and the field stays open, so the next
    // name can be typed at once.
    press("nowhere\r", "Project \"nowhere\" is not known here");
    press("demo\r", "Project:demo");
    leave();
    EXPECT_EQ(screen.text().find_first_not_of('\n'), std::string::npos) << screen.text();
    EXPECT_FALSE(installation.has("SW/SWAPFILE.1"));
  }
}

TEST_F(SessionTest, WithoutADirectoryTheInstallationIsMadeAmongTheUsersData) {
  // With XDG_DATA_HOME set the data goes there; when it is empty, the place is .local/share below
  // HOME. HOME is the test's own directory in both cases.
  const std::pair<std::string, std::string> cases[] = {{installation / "data", "data"}, {"", ".local/share"}};
  for (const auto& [data_home, place] : cases) {
    Terminal screen({SW_PROGRAM_DIR "/skeinwright"},
                    {.environment = {"HOME=" + installation.path(), "XDG_DATA_HOME=" + data_home}});
    EXPECT_TRUE(screen.wait_for(logo_text)) << screen.text();
    // Looked for while the logo shows, so the installation must be complete before anything is
    // asked of the user.
    EXPECT_TRUE(installation.has(place + "/skeinwright/SESSION.TOML"));
  }
}

TEST_F(SessionTest, EscapeAtTheLoginEndsTheSession) {
  start();
  expect(logo_text);
  type(std::string(" ") + keys::escape);
  EXPECT_EQ(terminal().wait_for_exit(), 0);
  EXPECT_FALSE(installation.has("SW/SWAPFILE.1"));
}

TEST_F(SessionTest, ALoginThatFailsEndsTheSessionWithItsMessage) {
  install();
  // Removed after `install`, since the installation is what creates it. The logo still comes up,
  // and the failure follows with the login.
  fs::remove(installation / "SW/SYS.DAT");
  start();
  expect(logo_text);
  type(" ");
  EXPECT_TRUE(terminal().wait_for_exit());
  EXPECT_THAT(terminal().text(), HasSubstr("SYS.DAT can't be read"));
}

TEST_F(SessionTest, ASwapFileDamagedDuringAFacilityEndsTheSessionWithItsMessage) {
  log_in();
  press("R", "Prep(P)");
  // The length is that of a real image, so reading succeeds and the content has to be refused: the
  // first word becomes 0x0101, a count of 257 top items. It is overwritten while a facility runs,
  // because the shell reads it when the facility returns.
  installation.write("SW/SWAPFILE.1", std::string(session::menu_image_size, '\1'));
  type("E");
  EXPECT_EQ(terminal().wait_for_exit(), 0);
  EXPECT_TRUE(terminal().restored());
  EXPECT_THAT(terminal().text(), HasSubstr("Fatal Error - Cannot access data in Swapfile"));
  EXPECT_FALSE(installation.has("SW/SWAPFILE.1"));
}

TEST_F(SessionTest, TheSettingsDecideWhatMemoryIsMissedAndWhetherPrintIsAsked) {
  replace_in_source("session.toml", "free_memory_kb = 576", "free_memory_kb = 300");
  replace_in_source("session.toml", "print_resident = false", "print_resident = true");
  replace_in_source("session.toml", "[environment]", "[environment]\nSWSIZE = '300'");
  log_in();
  press("R", "We recommend that you have 45KB more RAM");
  // Answering n gives up the facility and goes back to the menu, not to the end of the session.
  press("n", menu_text);
  press("E3", "Esc ends the session");
  EXPECT_THAT(installation.read("DEMO/OUTFILE"), HasSubstr("PRINT queue is empty"));
}

// The second login works on the same installation, so a lock or a half-written file left by the
// hang-up would stop it.
TEST_F(SessionTest, AHangUpAtTheLogoLeavesTheSystemDictionaryUsable) {
  start();
  expect(logo_text);
  terminal().hang_up();
  EXPECT_TRUE(terminal().wait_for_exit());
  log_in();
}

TEST_F(SessionTest, EveryDisplayTypeReachesTheMenu) {
  install();
  const std::string settings = installation.read("SESSION.TOML");
  for (const std::string display :
       {"HERC", "tecm", "3270", "COMPAQ", "6300", "ega", "WANG", "TANDEM", "TI", "EGAX"}) {
    SCOPED_TRACE(display);
    // The settings are restored in each turn because the replacement looks for EGAC, which the
    // turn before has overwritten.
    installation.write("SESSION.TOML", settings);
    replace_in(installation, "SESSION.TOML", "EGAC", display);
    log_in();
    leave();
  }
}

/// Adds "T Tools", whose submenu starts host programs that the installation holds.
class Facilities : public SessionTest {
 protected:
  // The order matters: the menus are changed before `install` uses them, and the host programs are
  // copied afterwards, when the project's directory exists. No file is copied for missing.exe, so
  // that facility can't be started at all.
  Facilities() {
    replace_in_source("menus.toml", "Item = [", R"(Item = [[5, "T Tools", "T", "MNU", "Tools"],)");
    append_to_source("menus.toml", R"(
[MNU.Tools]
Item = [[1, "1 Missing", "1", "FAC", "Missing"], [2, "2 Failing", "2", "FAC", "Failing"],
        [4, "4 Managers", "4", "FAC", "Managers"], [5, "5 Supervisors", "5", "FAC", "Supervisors"]]
[FAC.Missing]
Program = "missing.exe"
[FAC.Failing]
Program = "false.exe"
[FAC.Managers]
Program = "true.exe"
Access = "M"
[FAC.Supervisors]
Program = "true.exe"
Privilege = "S"
)");
    install();
    fs::copy_file("/bin/false", installation / "DEMO/FALSE");
    fs::copy_file("/bin/true", installation / "DEMO/TRUE");
  }
};

TEST_F(Facilities, TheMenuTellsHowEachOneEnded) {
  log_in();
  press("T1", "Unable to Execute that facility");
  press("2", "Error Return from Executing Facility");
  // The keys 4 and 5 start facilities that succeed, and the submenu takes the next key without a
  // message in between. Escape closes it, so the 9 is judged by the top menu.
  press(std::string("45") + keys::escape + "9", "This is not a known command");
  expect_gone("1 Missing");
  leave();
}

// The same two facilities run for the usual user in the test above. Here one is refused for its
// access letter M and the other for its privilege letter S, each with its own message.
TEST_F(Facilities, AreRefusedToAUserWithoutTheRights) {
  log_in("guest");
  press("T4", "You do not have the access level for this facility");
  press("5", "You do not have the privilege for this facility");
}

TEST_F(SessionTest, AFailedStartLeavesItsMessageOnTheTerminal) {
  // Each row spoils one setting. The first four are noticed before the logo; the last moves the
  // system directory away, which shows when the login needs the swap file.
  const struct {
    std::string_view old_setting, new_setting, message;
    int exit_code;
  } cases[] = {
      {"DSP =", "NOT_DSP =", "Display type not set", 254},
      {"EGAC", "VGA", "Unsupported Display Type", 254},
      {"FORM =", "NOT_FORM =", "environment vector is not set", 254},
      {"C:\\TMP", "C:\\GONE", "Please enter a new 'SET TMP=' statement.", 3},
      {"SYS = 'C:\\SW", "SYS = 'C:\\GONE", "Fatal Error - Cannot access data in Swapfile", 3},
  };
  install();
  const std::string settings = installation.read("SESSION.TOML");
  for (const auto& c : cases) {
    installation.write("SESSION.TOML", settings);
    replace_in(installation, "SESSION.TOML", c.old_setting, c.new_setting);
    start();
    // This failure comes after the logo, which waits for a key; without the space the program
    // would not get as far as the message.
    if (c.message.starts_with("Fatal")) {
      expect(logo_text);
      type(" ");
    }
    EXPECT_EQ(terminal().wait_for_exit(), c.exit_code) << c.message;
    // The terminal must be back in its normal state when the program ends, so the message stays
    // readable there.
    EXPECT_TRUE(terminal().restored());
    EXPECT_THAT(terminal().text(), HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace sw::test
