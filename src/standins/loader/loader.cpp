#include "standins/loader/loader.h"

#include <unistd.h>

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
    "Starts a session on the installation in DIR, which is made from the starter when it is missing or "
    "empty.\n"
    "The default is the directory skeinwright under XDG_DATA_HOME (~/.local/share).\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

int refuse(const std::string& reason) { return platform::fail_program("skeinwright", reason); }

fs::path default_directory() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && *data == '/') return fs::path(data) / "skeinwright";
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? fs::path(home) / ".local/share/skeinwright" : fs::path();
}

bool create_if_missing(const fs::path& directory) {
  std::error_code error;
  if (fs::exists(directory, error) &&
      !(fs::is_directory(directory, error) && fs::is_empty(directory, error))) {
    return true;
  }
  const fs::path programs = platform::executable_directory();
  const fs::path starter = programs.parent_path() / "share/skeinwright/starter";
  // With this as the drive, no program in the user's current directory can pass for swsetup.
  platform::use_private_machine(programs.string());
  return platform::run_program("swsetup", {"swsetup", starter, fs::absolute(directory, error)}) ==
         EXIT_SUCCESS;
}

int open_installation(const std::string& directory) {
  if (!create_if_missing(directory)) return refuse("no installation could be made in " + directory);
  if (access((directory + "/.").c_str(), R_OK | W_OK | X_OK) != 0) {
    return refuse(directory + " is not a directory that you can write to");
  }
  const platform::InstallationLock lock(directory);
  if (!lock) return refuse("another session is using " + directory);
  platform::use_private_machine(directory);
  if (const auto problem = platform::load_settings()) return refuse(directory + "/" + *problem);
  const auto doorbell = platform::share_machine();
  if (!doorbell) return refuse("the session's memory can't be made");

  const Ending ending = run_session(*doorbell);
  std::fputs(ending.last_words.c_str(), stderr);
  if (!ending.problem.empty()) refuse(ending.problem);
  return ending.exit_code;
}

}  // namespace

int loader_main(const std::vector<std::string>& arguments) {
  const std::string argument = arguments.empty() ? default_directory().string() : arguments.front();
  if (argument == "--help" || argument == "--version") {
    std::fputs(argument == "--help" ? usage : "skeinwright " SW_VERSION "\n", stdout);
    return EXIT_SUCCESS;
  }
  if (arguments.size() > 1 || argument.empty() || argument.starts_with('-')) {
    return refuse("give one directory, as in: skeinwright DIR (see --help)");
  }
  if (const auto problem = terminal_problem()) return refuse(*problem);
  return open_installation(argument);
}

}  // namespace sw::loader
