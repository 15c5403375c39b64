/*
 * Finds programs by their DOS names, starts them as child processes and waits for them, and
 * carries out a few interpreter commands itself. `run_program` goes through `find_program`,
 * `posix_spawn` and `waitpid` in turn; a caller that starts a program without waiting owes
 * `await_program` the id. `run_command` starts no process: `interpret` gives the output as text,
 * and the text is then written to a file or printed.
 */
#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "platform/code_page.h"
#include "platform/drive.h"
#include "platform/file.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/print_command.h"

namespace sw::platform {
namespace {

bool is_executable(const std::optional<std::string>& path) {
  // With an error code, a path that can't be examined counts as not executable instead of
  // throwing.
  std::error_code error;
  return path && std::filesystem::is_regular_file(*path, error) && access(path->c_str(), X_OK) == 0;
}

/// What is put before a plain name to look for it on the drive.
std::vector<std::string> search_prefixes() {
  // The empty prefix comes first, so the current directory is searched before PATH.
  std::vector<std::string> prefixes{""};
  for (std::string_view rest = environment_value("PATH").value_or(""); !rest.empty();) {
    const std::string_view directory = rest.substr(0, rest.find(';'));
    if (!directory.empty()) prefixes.push_back(std::string(directory) + "\\");
    // The last directory has no semicolon after it, and the minimum keeps the removal within the
    // text. For "\A;\BIN" the steps are 3 and then 4, not 5.
    rest.remove_prefix(std::min(directory.size() + 1, rest.size()));
  }
  return prefixes;
}

/// Installed, the programs that a session starts have a directory of their own, apart from the commands.
std::optional<std::string> beside_the_loader(std::string_view name) {
  const std::string loader_directory(machine().program_directory.view());
  for (const std::string& directory : {loader_directory + "/" SW_PROGRAMS_FROM_BIN, loader_directory}) {
    const auto entry = find_host_entry(directory, name);
    if (auto path = entry ? std::optional(directory + "/" + *entry) : std::nullopt; is_executable(path)) {
      return path;
    }
  }
  return std::nullopt;
}

/// A command's output; none when it fails.
std::optional<std::string> interpret(const std::vector<std::string>& words) {
  const std::string command = words.empty() ? "" : ascii_upper(words.front());
  if (command == "CD" && words.size() == 1) return current_path() + "\r\n";
  // A lone CD has returned above, so there is a second word. A directory that is refused falls
  // through to the failure at the end.
  if (command == "CD" && set_current_directory(words[1])) return "";
  // Braces make a string of two characters; parentheses would take the letter as a repeat count.
  if (command == std::string{drive_letter, ':'}) return "";
  if (command == "PRINT" && machine().settings.print_resident) {
    return print_command(std::span(words).subspan(1));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> find_program(std::string_view name) {
  constexpr std::string_view extension = ".EXE";
  // The extension is dropped in either case, since the lookups below use the bare name: "edit.exe"
  // is sought as "edit".
  if (ascii_upper(name).ends_with(extension)) name.remove_suffix(extension.size());
  const bool plain = is_plain_name(name);
  // A name with more than a plain name in it is tried as it stands, neither along PATH nor beside
  // the loader.
  for (const std::string& prefix : plain ? search_prefixes() : std::vector<std::string>{""}) {
    if (auto path = host_path(prefix + std::string(name)); is_executable(path)) return path;
  }
  return plain ? beside_the_loader(name) : std::nullopt;
}

std::optional<int> start_program(std::string_view name, const std::vector<std::string>& arguments) {
  const auto path = find_program(name);
  if (!path) return std::nullopt;
  // One element more than there are arguments: it stays null and ends the list for `posix_spawn`.
  std::vector<char*> argv(arguments.size() + 1);
  for (std::size_t i = 0; i < arguments.size(); ++i) argv[i] = const_cast<char*>(arguments[i].c_str());

  sigset_t no_signals;
  sigemptyset(&no_signals);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A child inherits the caller's signal mask. An empty one lets it receive signals that are
  // blocked here.
  posix_spawnattr_setsigmask(&attributes, &no_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t process = 0;
  // The error is the return value; `errno` isn't used for it.
  const int error = posix_spawn(&process, path->c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  return error == 0 ? std::optional(process) : std::nullopt;
}

// An exit code of 3 gives 3, and death by SIGTERM gives -15. A wait that an interruption breaks
// off is repeated; one that fails otherwise counts as a kill.
int await_program(int process) {
  int status = 0;
  while (waitpid(process, &status, 0) < 0) {
    if (errno != EINTR) return -SIGKILL;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::optional<int> run_program(std::string_view name, const std::vector<std::string>& arguments) {
  const auto process = start_program(name, arguments);
  return process ? std::optional(await_program(*process)) : std::nullopt;
}

bool run_command(const std::vector<std::string>& words, std::string_view output) {
  const auto text = interpret(words);
  // A failed command returns before the output file is touched.
  if (!text) return false;
  if (!output.empty()) return write_file(output, *text);
  print(*text);
  return true;
}

}  // namespace sw::platform
