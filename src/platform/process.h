// Running other programs. No host shell is ever involved.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw::platform {

/// The host path of a program, by its DOS name with or without ".exe": in the current directory, along the
/// session's PATH, then among the programs that the loader starts, and beside the loader.
std::optional<std::string> find_program(std::string_view name);

/// Starts a program on this machine and gives its process id. `arguments` begins with argument 0.
std::optional<int> start_program(std::string_view name, const std::vector<std::string>& arguments);

/// Waits for a started program: its exit code, or minus the signal that killed it.
int await_program(int process);

/// Both of the above; none when the program can't be started.
std::optional<int> run_program(std::string_view name, const std::vector<std::string>& arguments);

/// The command interpreter, which knows "cd", a drive letter and, when it is resident, "print". The command's
/// output goes to the file `output`, or to standard output when that is empty. False when the command fails.
bool run_command(const std::vector<std::string>& words, std::string_view output = {});

}  // namespace sw::platform
