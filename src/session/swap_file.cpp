/*
 * Keeps the menu image and the document job table at two fixed places in one swap file. Transfers
 * go through `read_region` and `write_region`, which share one handle and open the file when it
 * isn't open yet. The file's number lives in the session block, where another program can find it.
 */
#include "session/swap_file.h"

#include "common/files.h"
#include "platform/console.h"
#include "platform/drive.h"
#include "platform/file.h"
#include "session/attached_block.h"
#include "session/environment.h"

namespace sw::session {
namespace {

using platform::OpenMode;

constexpr std::uint64_t menu_image_position = 0;
// Must stay past the image, which takes the first 10395 bytes.
constexpr std::uint64_t job_table_position = 10752;

struct SwapFile {
  platform::File file;
};

platform::File& swapfile_handle() { return platform::program_state<SwapFile>().file; }

std::string swapfile_path() {
  return env_file_path("SYS", "SWAPFILE." + std::to_string(session_block().swapfile_number));
}

bool open_swapfile(bool for_writing) {
  if (swapfile_handle()) return true;
  // Set before the path is built from it. A read uses the number already in the block.
  if (for_writing) session_block().swapfile_number = 1;
  swapfile_handle() =
      platform::File(swapfile_path(), for_writing ? OpenMode::update_or_create : OpenMode::update);
  return static_cast<bool>(swapfile_handle());
}

SwapResult read_region(std::uint64_t position, std::span<char> buffer) {
  if (!open_swapfile(false)) return SwapResult::open_failed;
  return swapfile_handle().read_at(position, buffer) ? SwapResult::ok : SwapResult::transfer_failed;
}

SwapResult write_region(std::uint64_t position, std::string_view bytes) {
  if (!open_swapfile(true)) return SwapResult::open_failed;
  return swapfile_handle().write_at(position, bytes) ? SwapResult::ok : SwapResult::transfer_failed;
}

}  // namespace

SwapResult read_menu_image(MenuImage& image) {
  std::string bytes(menu_image_size, '\0');
  if (const SwapResult result = read_region(menu_image_position, bytes); result != SwapResult::ok) {
    return result;
  }
  // Decoded apart, so `image` changes only when everything has succeeded.
  std::optional<MenuImage> decoded = decode_menu_image(bytes);
  if (!decoded) return SwapResult::damaged;
  image = std::move(*decoded);
  return SwapResult::ok;
}

SwapResult write_menu_image(const MenuImage& image) {
  const std::optional<std::string> bytes = encode_menu_image(image);
  if (!bytes) return SwapResult::arena_full;
  const SwapResult result = write_region(menu_image_position, *bytes);
  const bool closed = swapfile_handle().close();
  // A failed close can mean lost data, so it spoils a good write; an earlier error keeps its own
  // code.
  return result == SwapResult::ok && !closed ? SwapResult::transfer_failed : result;
}

SwapResult read_doc_job_table(DocJobTable& table) { return read_region(job_table_position, bytes_of(table)); }

SwapResult write_doc_job_table(const DocJobTable& table) {
  return write_region(job_table_position, view_of(table));
}

void delete_swapfile() {
  // Lets go of the file first, since some systems won't delete one that is open.
  swapfile_handle() = {};
  platform::remove_file(swapfile_path());
}

void report_swapfile_error(int exit_code) {
  clear_to_blanks();
  platform::print(std::string(swapfile_error_text) + "\n");
  // Has to precede `end_program`, which doesn't return.
  session_block().request = Request::end_session;
  platform::end_program(exit_code);
}

}  // namespace sw::session
