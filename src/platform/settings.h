// SESSION.TOML, which stands for the PC's own set-up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sw::platform {

inline constexpr std::string_view settings_file_name = "SESSION.TOML";
/// It lies at the root of the drive.
inline std::string settings_path() { return '\\' + std::string(settings_file_name); }

/// Reads the file into the machine's `Settings`.
/// Gives what is wrong with it, in one line; none when all is well.
[[nodiscard]] std::optional<std::string> load_settings();

}  // namespace sw::platform
