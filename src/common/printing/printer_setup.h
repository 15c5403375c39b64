// What the selected printer is sent before a report of a given width in columns.
#pragma once

#include <string>

#include "platform/text_file.h"

namespace sw::printing {

/// The widths of a report: what every printer takes, and what it takes in condensed print.
inline constexpr int narrow_width = 80;
inline constexpr int wide_width = 132;

/// The start sequence; empty for a printer that needs none.
std::string printer_setup_string(int report_width);

/// For a PCL printer, writes a reset and the soft font of the forms directory, if there is one.
void download_soft_font(int report_width, platform::TextWriter& output);

/// All that goes before a report that is printed by itself, and all that goes after it.
void set_up_printer(int report_width, platform::TextWriter& output);
void reset_printer(platform::TextWriter& output);

}  // namespace sw::printing
