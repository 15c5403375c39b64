/*
 * Runs the real loader in a terminal under the test's control, with a probe playing the start-up
 * pass, the shell and the facilities. The fixture lays out a drive, start() launches the loader on
 * it, and typed keys tell the probe what to do. What reached the probe is read back from the
 * screen, and the file CLOSED shows that a facility was unwound. The tests cover hand-offs, input,
 * appearance, window sizes, refusals and the ways in which a session can end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "support/temporary_directory.h"
#include "support/terminal.h"

namespace sw::test {
namespace {

using ::testing::HasSubstr;

const std::string loader = SW_PROGRAM_DIR "/skeinwright";

class Loader : public ::testing::Test {
 protected:
  Loader() {
    drive_.write("SESSION.TOML", "");
    std::filesystem::copy_file(SW_PROBE, drive_ / "SWSTART");
    // One binary under three names, since the probe chooses its part by the name it is started
    // with.
    for (const char* name : {"shell", "Facility"}) {
      std::filesystem::create_hard_link(drive_ / "SWSTART", drive_ / name);
    }
  }

  Terminal& start(const TerminalOptions& options = {}) {
    // The old session has to end first, because a second loader on the same drive is refused.
    terminal_.reset();
    return terminal_.emplace(std::vector{loader, drive_.path()}, options);
  }

  /// The key is typed before any program runs, so it has to survive the hand-off from the start-up pass.
  Terminal& start_echo(const TerminalOptions& options = {}) {
    start(options).type("e");
    see("echo");
    return *terminal_;
  }

  void see(std::string_view text) {
    // A failed ASSERT leaves only this helper, and the test itself goes on.
    ASSERT_TRUE(terminal_->wait_for(text)) << text << "\n" << terminal_->text();
  }

  TemporaryDirectory drive_;
  std::optional<Terminal> terminal_;
};

TEST_F(Loader, TellsTheShellHowEachFacilityEnded) {
  Terminal& terminal = start();
  see("status 0");
  // The shell passes the key on to the facility: f makes it return 7, o return 0, and c kill
  // itself. With m the shell names a program that doesn't exist, which gives status 1.
  for (const auto& [key, status] : {std::pair{"f", "-1"}, {"o", "0"}, {"c", "-1"}, {"m", "1"}}) {
    terminal.type(key);
    see(std::string("status ") + status);
  }
  terminal.type("q");
  EXPECT_EQ(terminal.wait_for_exit(), 0);
  EXPECT_TRUE(terminal.restored());
  // Blank in all 25 rows, as the shell clears the screen before it ends the session.
  EXPECT_EQ(terminal.text(), std::string(25, '\n'));
}

TEST_F(Loader, EveryKeyAndButtonArrivesOnEveryTerminal) {
  for (const char* setting :
       {"TERM=xterm-256color", "TERM=tmux-256color", "TERM=screen", "TERM=linux", "LC_ALL=C"}) {
    SCOPED_TRACE(setting);
    Terminal& terminal = start_echo({.environment = {setting}});
    for (const char* key : {keys::shift_tab, keys::f1, keys::f2, keys::f3, keys::f4, keys::home, keys::up,
                            keys::page_up, keys::left, keys::right, keys::end, keys::down, keys::page_down,
                            keys::insert, keys::del, "\x1b[99;5~", "é", "\x1b"}) {
      terminal.type(key);
    }
    // Scan codes appear with 255 added: Shift-Tab is 15 and shows as 270, F2 is 60 and shows as
    // 315. F1 has no number of its own but marks the next key. The unknown sequence before é
    // leaves no trace.
    see("[270 F1+315 316 317 326 327 328 330 332 334 335 336 337 338 130 26 ]");
    // F5, Ctrl-Left and Alt-E beyond the keys above, and Esc before a key in the same read.
    terminal.type("qe");
    for (const char* key : {"\x1b[15~", "\x1b[1;5D", "\x1b[101;3u", "\x1bz"}) terminal.type(key);
    see("[318 370 273 26 122 ]");
    // The q ends the facility, and the shell takes the e to start another with an empty list.
    terminal.type("qe");
    // The terminal numbers its buttons 0 left, 1 middle and 2 right. The program gets them as 1, 3
    // and 2, the middle one counting as both buttons.
    terminal.click(3, 70, 0);
    terminal.type(" ");
    terminal.click(24, 1, 2);
    terminal.type(" ");
    terminal.click(5, 6, 1);
    see("[1@3,70 32 2@24,1 32 3@5,6 ]");
  }
}

TEST_F(Loader, ShowsShadesGlyphsAndColours) {
  const struct {
    const char* setting;
    int text, highlight, shade;
    bool bold, reverse;
  } cases[] = {
      {"TERM=xterm-256color", 15, 1, 7, false, false},
      {"TERM=tmux-256color", 15, 1, 7, false, false},
      {"LC_ALL=C", 15, 1, 7, false, false},
      {"TERM=screen", 7, 1, 7, true, false},
      {"TERM=linux", 7, 1, 7, true, false},
      {"TERM=vt220", -1, -1, -1, true, true},
  };
  // Where 16 colours are available, bright white is colour 15. With eight it becomes colour 7 in
  // bold, and without colours (-1) the highlight is shown by bold and reverse.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    Terminal& terminal = start_echo({.environment = {c.setting}});
    see("bottom");
    EXPECT_EQ(terminal.row(2), "☺←é echo");
    const TerminalCell text = terminal.cell(2, 5);
    EXPECT_EQ(std::tie(text.foreground, text.background, text.bold, text.reverse),
              std::tie(c.text, c.highlight, c.bold, c.reverse));
    EXPECT_EQ(terminal.cell(10, 80).text, "░");
    EXPECT_EQ(terminal.cell(10, 80).background, c.shade);
  }
}

TEST_F(Loader, FitsTheScreenToTheWindow) {
  // One row short of the 25 that the screen has, so the last row is cut off until the cursor goes
  // there.
  Terminal& terminal = start_echo({.rows = 24});
  EXPECT_THAT(terminal.text(), ::testing::Not(HasSubstr("bottom")));
  // Moves the cursor to row 25 and the view down by one. Row 2 of the screen is then row 1 of the
  // window, and the click on window row 1 must arrive as 2,2.
  terminal.type("v");
  see("bottom");
  EXPECT_THAT(terminal.row(1), HasSubstr("echo"));
  terminal.click(1, 2);
  see("1@2,2");
  terminal.resize(20, 70);
  see("needs a window of 80 columns and 24 rows");
  // A key would answer what nobody sees, so it waits until the screen can be shown.
  const std::uint32_t delivered = terminal.machine().input.tail;
  terminal.type("x");
  terminal.resize(20, 40);
  // The text is exactly 40 characters long and fills the row. Once it is redrawn, the x has had
  // its chance to slip through.
  EXPECT_TRUE(
      terminal.wait_until([&] { return terminal.row(1) == "Skeinwright needs a window of 80 columns"; }));
  EXPECT_EQ(terminal.machine().input.tail, delivered);
  terminal.resize(30, 100);
  EXPECT_TRUE(
      terminal.wait_until([&] { return terminal.row(25) == "bottom" && terminal.row(2).ends_with("echo"); }));
  see("1@2,2 120 ]");
}

TEST_F(Loader, AStopUnwindsTheProgramAndGivesTheTerminalBack) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    // Left by the previous round, it would make the check below pass without an unwinding.
    std::filesystem::remove(drive_ / "CLOSED");
    Terminal& terminal = start_echo();
    terminal.send_signal(signal);
    // A shell's convention: 143 for SIGTERM, which is 15, and 129 for SIGHUP, which is 1.
    EXPECT_EQ(terminal.wait_for_exit(), 128 + signal);
    EXPECT_TRUE(terminal.restored());
    EXPECT_TRUE(drive_.has("CLOSED"));
    // Signal 0 sends nothing and merely asks whether the process group still has a member.
    EXPECT_EQ(kill(-terminal.process(), 0), -1) << "a process is left";
  }
}

TEST_F(Loader, AProgramUnwindsWhenTheTerminalOrTheLoaderIsGone) {
  start_echo().hang_up();
  EXPECT_EQ(terminal_->wait_for_exit(), 128 + SIGHUP);
  // True only if the file was there, so this checks the first half and clears the way for the
  // second.
  EXPECT_TRUE(std::filesystem::remove(drive_ / "CLOSED"));

  // A killed loader can't tell its program anything, so the program has to notice by itself.
  start_echo().send_signal(SIGKILL);
  // Serves only for its wait_until, since the session's own terminal has lost its loader.
  Terminal watcher({"/bin/cat"});
  EXPECT_TRUE(watcher.wait_until([&] { return drive_.has("CLOSED"); }));
}

TEST_F(Loader, WaitsForTheProgramOfAKilledLoaderToUnwind) {
  // Makes the probe take a second to unwind, so that the new loader starts while the old program
  // is still running.
  drive_.write("SESSION.TOML", "[environment]\nUNWIND = 'slowly'");
  Terminal killed({loader, drive_.path()});
  killed.type("e");
  ASSERT_TRUE(killed.wait_for("echo"));
  killed.send_signal(SIGKILL);
  start();
  see("status 0");
  EXPECT_TRUE(drive_.has("CLOSED"));
}

TEST_F(Loader, AFailedStartUpPassOrShellEndsTheSessionReadably) {
  start().type("n");
  EXPECT_EQ(terminal_->wait_for_exit(), 1);
  EXPECT_THAT(terminal_->text(), HasSubstr("Shell.Exe ended without naming the next program"));

  drive_.write("SESSION.TOML", "[environment]\nCOMPLAINT = 'Nothing is as it should be'");
  // The start-up pass returns 3, which the loader passes on as its own exit status.
  EXPECT_EQ(start().wait_for_exit(), 3);
  EXPECT_TRUE(terminal_->restored());
  EXPECT_EQ(terminal_->row(1), "Nothing is as it should be");
}

TEST_F(Loader, RefusesInOneLine) {
  const auto expect_refusal = [](const std::vector<std::string>& command, const char* reason,
                                 const char* term = "TERM=xterm") {
    // 200 columns keep a long reason on one row, so that row 2 shows whether more was printed.
    Terminal terminal(command, {.columns = 200, .environment = {term}});
    EXPECT_GT(terminal.wait_for_exit(), 0) << reason;
    EXPECT_THAT(terminal.row(1), HasSubstr(reason));
    EXPECT_EQ(terminal.row(2), "");
  };
  expect_refusal({"/bin/sh", "-c", loader + " " + drive_ / "NEW" + " </dev/null"}, "needs a terminal");
  expect_refusal({loader, drive_ / "NEW"}, "can't show a screen", "TERM=dumb");
  // A refused start must not create the directory it was given.
  EXPECT_FALSE(drive_.has("NEW"));
  expect_refusal({loader, drive_ / "SESSION.TOML"}, "not a directory");

  start_echo();
  expect_refusal({loader, drive_.path()}, "another session");
  // Otherwise the settings below would be refused because of the running session.
  terminal_.reset();
  // Each has its mistake in the second line, which is why three of them begin with a line break.
  for (const char* settings :
       {"\n[environment", "\nfree_memory_kb = 641", "\ncolour = 1", "[environment]\nTMP = 1"}) {
    drive_.write("SESSION.TOML", settings);
    expect_refusal({loader, drive_.path()}, "SESSION.TOML, line 2");
  }
}

}  // namespace
}  // namespace sw::test
