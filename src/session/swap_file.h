// SWAPFILE.n in the SYS directory: what the shell keeps while other programs run. The first transfer opens
// the file, and only `write_menu_image`, a program's last, closes it.
#pragma once

#include "session/document_run.h"
#include "session/menu_image.h"

namespace sw::session {

enum class SwapResult {
  ok = 1,
  open_failed = -1,
  transfer_failed = -3,
  damaged = -4,     ///< The image that was read makes no sense.
  arena_full = -5,  ///< The image to write is too large.
};

[[nodiscard]] SwapResult read_menu_image(MenuImage& image);
[[nodiscard]] SwapResult write_menu_image(const MenuImage& image);
[[nodiscard]] SwapResult read_doc_job_table(DocJobTable& table);
[[nodiscard]] SwapResult write_doc_job_table(const DocJobTable& table);

void delete_swapfile();

inline constexpr std::string_view swapfile_error_text = "Fatal Error - Cannot access data in Swapfile";
inline constexpr int fatal_exit_code = 3;

/// Prints that text and ends the session, with `exit_code` for the loader.
[[noreturn]] void report_swapfile_error(int exit_code = fatal_exit_code);

}  // namespace sw::session
