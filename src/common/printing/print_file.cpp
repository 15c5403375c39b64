#include "common/printing/print_file.h"

#include "common/printing/postscript.h"
#include "common/printing/print_queue.h"
#include "common/printing/printer_port.h"
#include "platform/drive.h"
#include "platform/file.h"

namespace sw::printing {
namespace {

/// A port that is a file on a full disk is ready enough: the disk is to blame.
PrintResult send_failure(const platform::Port& port) {
  return port.disk_full() ? PrintResult::disk_full : PrintResult::not_ready;
}

PrintResult print_directly(std::string_view file) {
  platform::Port port = port_setup();
  if (!port.printer_ready()) return PrintResult::not_ready;
  if (!port.send("\r")) return send_failure(port);
  const auto bytes = platform::read_file(file);
  if (!bytes) return PrintResult::file_not_opened;
  return port.send(*bytes + '\f') ? PrintResult::printed : send_failure(port);
}

PrintResult print_translation(std::string_view file, Scan scan) {
  const PrintResult result = text_to_postscript(file, scan);
  if (result != PrintResult::printed) return result;
  const std::string translation = postscript_name(file);
  const PrintResult printed = print_directly(translation);
  platform::remove_file(translation);
  return printed;
}

/// PRINT may still hold an earlier translation of the same name, so the kill list deletes this one too.
PrintResult queue_translation(std::string_view file, Scan scan) {
  const PrintResult result = text_to_postscript(file, scan);
  if (result != PrintResult::printed) return result;
  const std::string translation = postscript_name(file);
  add_to_kill_list(translation);
  return queue_file(translation);
}

/// A temporary file goes on the kill list before PRINT is asked, and is deleted once PRINT doesn't hold it,
/// whether PRINT took it or not.
PrintResult print_through_queue(std::string_view file, PrintFlags flags, bool postscript, Scan scan) {
  if (flags != PrintFlags::keep) add_to_kill_list(file);
  return postscript ? queue_translation(file, scan) : queue_file(file);
}

}  // namespace

PrintResult print_file(std::string_view file, PrintFlags flags) {
  const Scan scan = flags == PrintFlags::temporary_long_scan ? Scan::long_scan : Scan::short_scan;
  const bool postscript = state_area().output_format == PrinterType::postscript;
  if (prints_through_queue()) return print_through_queue(file, flags, postscript, scan);
  const PrintResult result = postscript ? print_translation(file, scan) : print_directly(file);
  if (result == PrintResult::printed && flags != PrintFlags::keep) platform::remove_file(file);
  return result;
}

}  // namespace sw::printing
