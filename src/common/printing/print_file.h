// Sending a finished file to the selected printer.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/printing/print_result.h"

namespace sw::printing {

enum class PrintFlags : std::uint8_t {
  keep = 0,
  temporary = 1,            ///< The file is deleted once it is printed.
  temporary_long_scan = 2,  ///< The same, and its PostScript layout is chosen by `Scan::long_scan`.
};

/// Prints through the PRINT queue when that is resident and the port is parallel, otherwise directly; as
/// PostScript when that is the output format. Shows nothing. A temporary file that is printed directly is
/// deleted, and one that is not is kept for another try. One handed to PRINT, taken or refused, goes on the
/// kill list, and stays until a purge finds that PRINT doesn't hold it.
[[nodiscard]] PrintResult print_file(std::string_view file, PrintFlags flags);

}  // namespace sw::printing
