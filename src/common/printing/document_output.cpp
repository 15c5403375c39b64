#include "common/printing/document_output.h"

#include <optional>
#include <tuple>

#include "common/date.h"
#include "common/files.h"
#include "common/messages.h"
#include "common/printing/postscript.h"
#include "common/printing/print_file.h"
#include "common/screen.h"
#include "common/state_area.h"
#include "platform/drive.h"
#include "platform/file.h"
#include "platform/text_file.h"

namespace sw::printing {
namespace {

using platform::File;
using platform::OpenMode;

constexpr int full_queue_seconds = 30;
constexpr int retry_seconds = 10;

bool create_spool_file(SpoolName& spool) {
  spool.assign(unique_name());
  return File(spool.view(), OpenMode::create).close();
}

/// The source is opened first: a file that is open can't be appended to, so the spool is never its own
/// source. An append that fails half way is cut off again, so that the spool holds whole outputs only.
bool append_with_form_feed(std::string_view spool, std::string_view file) {
  File source(file, OpenMode::read);
  if (!source || !platform::file_exists(spool)) return false;
  File target(spool, OpenMode::append);
  const std::optional<std::uint64_t> before = target.size();
  if (!before) return false;
  if (copy_file_blocks(target, source) && target.write("\f") && target.sync()) return target.close();
  std::ignore = target.resize(*before) && target.sync();
  return false;
}

bool append_to_spool(std::string_view spool, std::string_view file) {
  if (state_area().output_format != PrinterType::postscript) return append_with_form_feed(spool, file);
  if (text_to_postscript(file, Scan::short_scan) != PrintResult::printed) return false;
  const std::string translation = postscript_name(file);
  const bool appended = append_with_form_feed(spool, translation);
  platform::remove_file(translation);
  return appended;
}

/// A spool that already held outputs is kept for them; one made for this file holds nothing of use. Neither
/// it nor the batch file, which won't be written now, is left for the user to find while the failure is
/// shown.
Status spool_output(std::string_view file, Afterwards afterwards, SpoolName& spool,
                    std::string_view batch_file) {
  const bool new_spool = spool.view().empty();
  if ((!new_spool || create_spool_file(spool)) && append_to_spool(spool.view(), file)) {
    if (afterwards == Afterwards::delete_file) platform::remove_file(file);
    return Status::ok;
  }
  if (new_spool) platform::remove_file(spool.view());
  spool = {};
  if (!batch_file.empty()) platform::remove_file(batch_file);
  show_message("EMPTY batch file created: cannot execute doc graph or doc fragment");
  wait_key();
  return Status::reported;
}

bool user_retries() {
  show_message("Printer error or File not found: (R)Retry or (A)Abort ?");
  const KeyCode key = read_key();
  clear_message();
  if (is_key(key, 'R')) wait_seconds(retry_seconds);
  return !is_key(key, 'A');
}

Status print_output(std::string_view file, Afterwards afterwards) {
  const PrintFlags flags = afterwards == Afterwards::delete_file ? PrintFlags::temporary : PrintFlags::keep;
  set_cursor(1, 1);
  while (true) {
    const PrintResult result = print_file(file, flags);
    if (result == PrintResult::printed) return Status::ok;
    if (result == PrintResult::queue_full) {
      wait_seconds(full_queue_seconds);
    } else if (!user_retries()) {
      return Status::reported;
    }
  }
}

}  // namespace

Status dpf_output_file(OutputMode mode, std::string_view file, Afterwards afterwards, SpoolName& spool,
                       std::string_view batch_file) {
  return mode == OutputMode::spool ? spool_output(file, afterwards, spool, batch_file)
                                   : print_output(file, afterwards);
}

bool write_batch_file(std::string_view batch_file, SpoolName& spool) {
  const std::string spooled(spool.view());
  platform::TextWriter batch(batch_file);
  batch.write("plotfeed " + spooled + " \ndel " + spooled + " \ndel " + std::string(batch_file) + " \n");
  if (!batch.close_synced() || spooled.empty()) {
    platform::remove_file(batch_file);
    spool = {};
    return spooled.empty();
  }
  spool = {};
  return true;
}

void discard_spool_file(SpoolName& spool) {
  platform::remove_file(spool.view());
  spool = {};
}

}  // namespace sw::printing
