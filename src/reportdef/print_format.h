// The print formats, and the names by which definitions and users know them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/flags.h"
#include "common/status.h"

namespace sw::reportdef {

/// One format, or a set of them.
enum class PrintFormat : std::uint16_t {
  none = 0,
  record_screens = 0x0001,
  output = 0x0002,
  relationship_list = 0x0004,
  entity_summary = 0x0010,
  relationship_summary = 0x0020,
  entity_list = 0x0040,  ///< Writes the keys into a work list.
  where_used = 0x0080,
  explosion = 0x0100,
  audit = 0x0200,
  user_defined = 0x0400,
  list = 0x0800,  ///< Of entities, on the screen.
  missing_entity = 0x3000,
  expanded_output = 0x4000,
  relationship_rows = 0x8000,  ///< Writes the rows into a work list.
};
constexpr bool is_flag_set(PrintFormat) { return true; }

struct PrintFormatRow {
  PrintFormat format;
  std::string_view name;  ///< As definitions store it.
  std::string_view menu_text;
};

inline constexpr std::array<PrintFormatRow, 12> print_formats{{
    {PrintFormat::user_defined, "User-Defined", " 1 User-Defined"},
    {PrintFormat::output, "Output", " 2 Output"},
    {PrintFormat::entity_summary, "Summary Output", " 3 Summary"},
    {PrintFormat::list, "List", " 4 List"},
    {PrintFormat::audit, "Audit Output", " 5 Audit"},
    {PrintFormat::entity_list, "Entity List", " 7 Entity List"},
    {PrintFormat::relationship_summary, "Summary Output", " 2 Summary"},
    {PrintFormat::relationship_list, "List", " 3 List"},
    {PrintFormat::explosion, "Explosion", " 4 Explosion"},
    {PrintFormat::missing_entity, "Missing Entity", " 4 Missing Entity"},
    {PrintFormat::expanded_output, "Expanded Output", " 6 Expanded"},
    {PrintFormat::where_used, "Where Used", " 7 Where Used"},
}};

/// Empty for a format that has no name.
std::string_view print_format_name(PrintFormat format);

/// `none` for an unknown name. Lists and summaries of relationships are formats of their own.
PrintFormat print_format_by_name(std::string_view name, bool of_relationships);

/// The dashes under a heading line, with a gap of two blanks before each column.
std::string make_underline_ruler(std::string_view heading);

}  // namespace sw::reportdef
