// Paths, temporary names and copies of files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/status.h"
#include "platform/file.h"

namespace sw::inline common {

/// The exit code of a program that can't work with the session's environment.
inline constexpr int bad_environment_exit_code = 254;

/// The value of a variable, also of one that was set with a blank after its name, less up to `most_blanks` of
/// its leading blanks.
std::optional<std::string_view> environment_setting(std::string_view variable, std::size_t most_blanks = 60);

/// The path of a file in the directory that a variable names; an unset TMP means the current directory.
/// Any other unset variable, and a path of more than 63 characters, ends the program.
std::string env_file_path(std::string_view variable, std::string_view file_name = {});

/// Seven characters for the name of a file: never the same twice in a session, and none that a file in the
/// current or the TMP directory has. Characters 3 to 6 differ from call to call too, as do the last six.
std::string unique_name();

/// `ok`, or `reported` though nothing is shown. A partly written target is left in place.
[[nodiscard]] Status copy_file(std::string_view source, std::string_view target);

/// Copies from the position of the source, up to its end, to the position of the target.
[[nodiscard]] bool copy_file_blocks(platform::File& target, platform::File& source);

}  // namespace sw::inline common
