#pragma once

#include <cstdint>

namespace sw::printing {

/// How printing a file ended, and what state the PRINT queue is in.
enum class PrintResult : std::int16_t {
  file_not_opened = 1,
  not_ready = 2,
  printed = 3,  ///< Or queued, or converted. Of the queue: it holds files.
  queue_full = 4,
  not_converted = 5,  ///< The PostScript file could not be written.
  unavailable = 6,
  queue_empty = 7,
  disk_full = 8,  ///< A file that the output needed could not be written.
};

}  // namespace sw::printing
