// Drive C:, the installation directory. Every path here is a DOS path: either slash separates, ".." stops at
// the root, names match in any case, new ones are made in upper case, and no link leads out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw::platform {

inline constexpr char drive_letter = 'C';
/// What DOS allows before the dot of a name. The drive itself takes longer ones.
inline constexpr std::size_t longest_file_stem = 8;

/// The host path of a file or directory, which need not exist though its directory must. None for another
/// drive, a name that DOS doesn't allow, or a link that leads out of the drive.
std::optional<std::string> host_path(std::string_view path);

/// True when a host path relative to the drive's root stays beneath it as the host follows it: no ".." and no
/// link leads out. What doesn't exist yet is judged by its names alone.
bool host_path_stays_on_drive(std::string_view relative_path);

/// True for a character that a file name can hold.
bool is_file_name_character(char character);

/// True for the name of a file with no drive or directory in it.
bool is_plain_name(std::string_view name);

/// The current directory in full: "C:\" or "C:\DEMO".
std::string current_path();

[[nodiscard]] bool set_current_directory(std::string_view path);
[[nodiscard]] bool make_directory(std::string_view path);
/// Makes the directory unless it is there.
[[nodiscard]] bool ensure_directory(std::string_view path);
[[nodiscard]] bool directory_exists(std::string_view path);
[[nodiscard]] bool file_exists(std::string_view path);

/// The names in a directory, in upper case and sorted.
std::vector<std::string> list_directory(std::string_view path);

/// Fails for a file that the program holds open.
bool remove_file(std::string_view path);

/// Replaces `to` in one step, and syncs the folders, so that the new name outlasts a loss of power. Fails
/// when the program holds either file open.
[[nodiscard]] bool rename_file(std::string_view from, std::string_view to);

/// None for a drive that doesn't exist.
std::optional<std::uint64_t> free_bytes(char drive);

}  // namespace sw::platform
