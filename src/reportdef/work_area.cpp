/*
 * Answers small questions about a work area: the width of its columns, its entity list, and the
 * way between field names and positions.
 */
#include "reportdef/work_area.h"

#include <algorithm>

#include "common/messages.h"
#include "dictionary/entity_types.h"

namespace sw::reportdef {

int column_line_width(const ColumnTable& columns) {
  int width = 0;
  for (const PrintColumn& column : columns) {
    if (column.used()) width += column.width + 1;
  }
  // Widths of 8 and 5 add up to 15 with their blanks, less the last blank 14. With no used column
  // the sum is -1, raised to 0.
  return std::max(width - 1, 0);
}

void set_entity_list_name(ReportWorkArea& area, std::string_view name) {
  area.entity_list = name;
  if (dictionary::is_valid_entity_name(area.entity_list.view())) area.flags |= AreaFlags::listed;
}

int field_position_by_name(const ReportWorkArea& area, std::string_view name) {
  // The name is brought to the catalogue's fixed size before the two are compared.
  const FieldName wanted(name);
  if (wanted.blank()) return no_field;
  const auto field = std::ranges::find(area.catalogue, wanted, &forms::FieldDescriptor::name);
  if (field != area.catalogue.end()) return static_cast<int>(field - area.catalogue.begin());
  show_briefly("Error - field name used which does not exist in domain");
  return no_field;
}

FieldName field_name_at(const ReportWorkArea& area, int position) {
  const bool inside = position >= 0 && position < std::ssize(area.catalogue);
  return inside ? area.catalogue[position].name : FieldName("");
}

}  // namespace sw::reportdef
