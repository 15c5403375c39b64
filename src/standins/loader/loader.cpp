/*
 * Turns the command line into one session on an installation directory. loader_main settles which
 * directory is meant and checks the terminal; open_installation then makes the installation if
 * need be, locks it, loads its settings, shares the machine's memory and hands over to
 * run_session. A step that fails before the session prints its reason through refuse and ends the
 * program there.
 */
#include "standins/loader/loader.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/host.h"
#include "platform/loader_link.h"
#include "platform/machine.h"
#include "platform/process.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "standins/loader/session.h"
#include "standins/loader/terminal.h"

namespace sw::loader {
namespace {

namespace fs = std::filesystem;

constexpr const char* usage =
    "Usage: skeinwright [DIR]\n"
    "Starts a session on the installation in DIR, which is made from the starter when\n"
    "it is missing or empty. The default DIR is skeinwright under XDG_DATA_HOME\n"
    "(~/.local/share). skeinwright --version shows the version.";

int refuse(const std::string& reason) { return platform::fail_program("skeinwright", reason); }

// A relative XDG_DATA_HOME is passed over in favour of HOME. The path is empty when HOME gives
// nothing either, which loader_main refuses.
fs::path default_directory() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && *data == '/') return fs::path(data) / "skeinwright";
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? fs::path(home) / ".local/share/skeinwright" : fs::path();
}

// Whatever already exists there, other than an empty directory, counts as present and is left as
// it is.
bool create_if_missing(const fs::path& directory) {
  std::error_code error;
  if (fs::exists(directory, error) &&
      !(fs::is_directory(directory, error) && fs::is_empty(directory, error))) {
    return true;
  }
  const fs::path programs = platform::executable_directory();
  const fs::path starter = (programs / SW_DATA_FROM_BIN / "starter").lexically_normal();
  // With this as the drive, no program in the user's current directory can pass for swsetup.
  platform::use_private_machine(programs.string());
  return platform::run_program("swsetup", {"swsetup", starter, fs::absolute(directory, error)}) ==
         EXIT_SUCCESS;
}

int open_installation(const std::string& directory) {
  if (!create_if_missing(directory)) return refuse("no installation could be made in " + directory);
  if (const auto problem = platform::unwritable_directory(directory)) return refuse(*problem);
  // Held in a local variable, so the lock covers the whole session and goes when this function
  // returns.
  const platform::InstallationLock lock(directory);
  if (!lock) return refuse("another session is using " + directory);
  // Replaces the programs' directory, which create_if_missing may have made the drive, and must
  // come before the settings are loaded.
  platform::use_private_machine(directory);
  if (const auto problem = platform::load_settings()) return refuse(directory + "/" + *problem);
  const auto doorbell = platform::share_machine();
  if (!doorbell) return refuse("the session's memory can't be made");

  const Ending ending = run_session(*doorbell);
  std::fputs(ending.last_words.c_str(), stderr);
  // Only prints the problem; the exit code is still the one that the session gave.
  if (!ending.problem.empty()) refuse(ending.problem);
  return ending.exit_code;
}

}  // namespace

int loader_main(platform::Arguments arguments) {
  if (platform::answer_help(arguments, usage)) return EXIT_SUCCESS;
  if (arguments.size() == 2 && arguments[1] == "--version") {
    std::fputs("skeinwright " SW_VERSION "\n", stdout);
    return EXIT_SUCCESS;
  }
  // An empty argument is refused here, so an empty directory further down can only mean that there
  // is no default.
  if (arguments.size() > 2 ||
      (arguments.size() == 2 && (arguments[1].empty() || arguments[1].starts_with('-')))) {
    return platform::refuse_usage(usage);
  }
  const std::string directory = arguments.size() == 2 ? arguments[1] : default_directory().string();
  if (directory.empty()) return refuse("HOME is not set, so give the directory, as in: skeinwright DIR");
  if (const auto problem = terminal_problem()) return refuse(*problem);
  return open_installation(directory);
}

}  // namespace sw::loader
