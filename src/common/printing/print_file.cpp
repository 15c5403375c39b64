#include "common/printing/print_file.h"

#include "common/printing/postscript.h"
#include "common/printing/print_queue.h"
#include "common/printing/printer_port.h"
#include "platform/drive.h"
#include "platform/file.h"

namespace sw::printing {
namespace {

PrintResult print_directly(std::string_view file) {
  platform::Port port = port_setup();
  if (!port.printer_ready() || !port.send("\r")) return PrintResult::not_ready;
  const auto bytes = platform::read_file(file);
  if (!bytes) return PrintResult::file_not_opened;
  return port.send(*bytes + '\f') ? PrintResult::printed : PrintResult::not_ready;
}

PrintResult print_as_it_is(std::string_view file) {
  return prints_through_queue() ? queue_file(file) : print_directly(file);
}

/// Deletes a temporary file that was printed: at once, or when PRINT is done with it.
void discard(std::string_view file) {
  if (prints_through_queue()) {
    add_to_kill_list(file);
  } else {
    platform::remove_file(file);
  }
}

PrintResult print_as_postscript(std::string_view file, Scan scan) {
  PrintResult result = text_to_postscript(file, scan);
  if (result != PrintResult::printed) return result;
  const std::string translation = postscript_name(file);
  result = print_as_it_is(translation);
  // PRINT may still hold an earlier translation of the same name.
  if (result == PrintResult::printed || !prints_through_queue()) discard(translation);
  return result;
}

}  // namespace

PrintResult print_file(std::string_view file, PrintFlags flags) {
  const Scan scan = flags == PrintFlags::temporary_long_scan ? Scan::long_scan : Scan::short_scan;
  const bool postscript = state_area().output_format == PrinterType::postscript;
  const PrintResult result = postscript ? print_as_postscript(file, scan) : print_as_it_is(file);
  if (result == PrintResult::printed && flags != PrintFlags::keep) discard(file);
  return result;
}

}  // namespace sw::printing
