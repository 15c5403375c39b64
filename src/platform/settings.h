// SESSION.TOML, which stands for the PC's own set-up.
#pragma once

#include <optional>
#include <string>

namespace sw::platform {

/// Reads the file at the root of the drive into the machine's `Settings`.
/// Gives what is wrong with it, in one line; none when all is well.
[[nodiscard]] std::optional<std::string> load_settings();

}  // namespace sw::platform
