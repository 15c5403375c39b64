// What the selected printer is sent before a report of a given width in columns.
#pragma once

#include <string>

#include "platform/text_file.h"

namespace sw::printing {

/// The start sequence; empty for a printer that needs none.
std::string printer_setup_string(int report_width);

/// For a PCL printer, writes a reset and the soft font of the forms directory, if there is one.
void download_soft_font(int report_width, platform::TextWriter& output);

}  // namespace sw::printing
