/*
 * Builds and writes the control sequences that set the selected printer up for a report and reset
 * it afterwards. The printer type picks the sequence, and a report of more than 80 columns picks
 * the wide form where the type has one. The order of output matters: marker line, PCL reset and
 * soft font, then the setup string.
 */
#include "common/printing/printer_setup.h"

#include <algorithm>

#include "common/state_area.h"
#include "platform/code_page.h"
#include "platform/port.h"

namespace sw::printing {
namespace {

constexpr std::string_view pcl_reset = "\033E";
// Plain pointers, because printer_setup_string returns them as a std::string, which has no
// implicit conversion from a string_view.
constexpr const char* condensed_on = "\x0F";
constexpr const char* condensed_off = "\x12";
constexpr std::string_view caret_marker_line = "\nReSeTrEsEtReSeT\n";
constexpr std::string_view caret_reset = "^PY^-\n^IS10^-^PN^-";

bool is_pcl(PrinterType type) { return type == PrinterType::pcl_letter || type == PrinterType::pcl_a4; }

// Puts an escape character before each command, so "A\x0C" and "2" become ESC A 0x0C ESC 2.
std::string escaped(std::initializer_list<std::string_view> commands) {
  std::string sequence;
  for (const std::string_view command : commands) (sequence += platform::escape_character) += command;
  return sequence;
}

std::string pcl_setup(const PrinterSettings& printer, bool wide) {
  const bool a4 = printer.type == PrinterType::pcl_a4;
  // Page size, perforation skip off, Roman-8, fixed pitch, upright, medium, Courier.
  const std::string font = escaped({a4 ? "&l26A" : "&l02A", "&l0L", "(8U", "(s0P", "(s0S", "(s0B", "(s3T"});
  // Landscape has a single pitch, so `wide` counts in portrait only: 20 characters per inch for a
  // wide report, 12 for a narrow one.
  if (printer.landscape != 0) {
    return font + escaped({"&l1O", "&l3E", a4 ? "&l5.7C" : "&l5.9C", "&a6L", "(s7.2V", "(s16H", "&a0R"});
  }
  return font + escaped({"&l0O", "&l3E", a4 ? "&l8.3C" : "&l006D", "&a5L", "&a0R"}) +
         (wide ? escaped({"(s7.2V", "(s20H"}) : escaped({"(s10V", "(s12H"}));
}

std::optional<std::string> read_soft_font(const PrinterSettings& printer, bool wide) {
  const auto read_for = [&](const std::string& paper) {
    return platform::read_file(in_form_directory("LJ" + paper + (printer.landscape != 0 ? "LND" : "PRT") +
                                                 (wide ? "W.FNT" : "N.FNT")));
  };
  // For a wide landscape report on A4 this tries LJA4LNDW.FNT, then LJXXLNDW.FNT. With neither
  // file the result is empty.
  auto font = read_for(printer.type == PrinterType::pcl_a4 ? "A4" : "LT");
  return font ? font : read_for("XX");
}

// Swaps each byte found in the platform's table for its replacement text and copies the others
// unchanged, so the result need not be as long as the font.
std::string protect_from_print(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    const auto* found = std::ranges::find(platform::protected_bytes, byte, &platform::ProtectedByte::byte);
    text += found == platform::protected_bytes.end() ? std::string_view(&byte, 1) : found->text;
  }
  return text;
}

}  // namespace

std::string printer_setup_string(int report_width) {
  const PrinterSettings& printer = state_area().selected_printer();
  // 80 columns still count as narrow, 81 as wide.
  const bool wide = report_width > narrow_width;
  switch (printer.type) {
    case PrinterType::pcl_letter:
    case PrinterType::pcl_a4:
      return pcl_setup(printer, wide);
    case PrinterType::condensed:
      // A narrow report sends the off code, since reset_printer leaves a condensed printer as the
      // last report set it.
      return wide ? condensed_on : condensed_off;
    case PrinterType::caret_commands:
      return wide ? "^PY^-\n^IOL^-^PN^-" : "";
    case PrinterType::line_spacing:
      return escaped({"A\x0C", "2"});  // 12/72 inch, made active.
    default:
      return {};
  }
}

void download_soft_font(int report_width, platform::TextWriter& output) {
  const PrinterSettings& printer = state_area().selected_printer();
  if (!is_pcl(printer.type)) return;
  // The reset must precede the font, because a PCL reset deletes temporary soft fonts. It is
  // written even when no font file is found.
  output.write(pcl_reset);
  const auto font = read_soft_font(printer, report_width > narrow_width);
  if (font) output.write_binary(state_area().print_resident == 1 ? protect_from_print(*font) : *font);
}

void set_up_printer(int report_width, platform::TextWriter& output) {
  if (state_area().selected_printer().type == PrinterType::caret_commands) output.write(caret_marker_line);
  download_soft_font(report_width, output);
  // The setup string holds no PCL reset, so a font just downloaded survives it. A type without a
  // sequence still gets the newline.
  output.write('\n' + printer_setup_string(report_width));
}

void reset_printer(platform::TextWriter& output) {
  const PrinterType type = state_area().selected_printer().type;
  if (is_pcl(type)) output.write(pcl_reset);
  if (type != PrinterType::caret_commands) return;
  output.write(caret_marker_line);
  output.write(caret_reset);
}

}  // namespace sw::printing
