#pragma once

#include <string>
#include <string_view>

#include "common/printing/print_result.h"

namespace sw::printing {

/// How many lines are looked at to choose between the portrait and the wide layout.
enum class Scan { short_scan = 15, long_scan = 91 };

/// The .PSP file, in the current directory, that a text file is turned into.
std::string postscript_name(std::string_view file);

/// Writes that file: `printed`, or else `file_not_opened`, `not_converted` when it can't be made or
/// `disk_full` when it can't be written, and no file is left.
[[nodiscard]] PrintResult text_to_postscript(std::string_view file, Scan scan);

}  // namespace sw::printing
