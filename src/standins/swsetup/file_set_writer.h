#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/status.h"

namespace sw::swsetup {

/// Creates or replaces a set of fixed-length records, by its DOS path without an extension.
[[nodiscard]] Status write_file_set(std::string_view path, int record_length,
                                    std::span<const std::string> records);

}  // namespace sw::swsetup
