/*
 * Translates between formats and their stored names through one table, and draws the dashes under
 * a heading.
 */
#include "reportdef/print_format.h"

#include <algorithm>

namespace sw::reportdef {

// For a set of formats the first matching row in table order gives the name.
std::string_view print_format_name(PrintFormat format) {
  const auto row = std::ranges::find_if(print_formats, [&](const auto& r) { return has(format, r.format); });
  return row == print_formats.end() ? std::string_view() : row->name;
}

PrintFormat print_format_by_name(std::string_view name, bool of_relationships) {
  // "List" and "Summary Output" each stand twice in the table. The search stops at the entity row,
  // which is then exchanged for the relationship format.
  const auto row = std::ranges::find(print_formats, name, &PrintFormatRow::name);
  if (row == print_formats.end()) return PrintFormat::none;
  if (of_relationships && row->format == PrintFormat::list) return PrintFormat::relationship_list;
  if (of_relationships && row->format == PrintFormat::entity_summary) {
    return PrintFormat::relationship_summary;
  }
  return row->format;
}

std::string make_underline_ruler(std::string_view heading) {
  constexpr std::string_view gap = "  ";
  std::string ruler(heading.size(), '-');
  // "Name  Type" gives "----  ----". A single blank inside a header keeps its dash.
  for (std::size_t start = gap.size(); start < heading.size(); ++start) {
    if (heading[start] > ' ' && heading.substr(0, start).ends_with(gap)) {
      ruler.replace(start - gap.size(), gap.size(), gap);
    }
  }
  return ruler;
}

}  // namespace sw::reportdef
