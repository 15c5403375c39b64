/*
 * Copies a report definition between its stored record and the work area, one part at a time. The
 * record names fields by text and the work area by position in the catalogue, so loading looks
 * names up and storing writes them out. When loading, the domain must come first and the catalogue
 * must be built from it before rules, sort fields and columns are loaded. A field that the
 * catalogue no longer has leaves its slot empty instead of failing the load.
 */
#include "reportdef/definition_record.h"

#include <algorithm>

#include "common/messages.h"

namespace sw::reportdef {
namespace {

constexpr std::string_view unknown_format_text = "Cannot understand the print format of this report";

/// The dictionary doesn't store the blanks that end a record, so a text may come back ending in NULs.
template <std::size_t Width>
std::array<FixedText<Width>, 2> blank_padded(const std::array<FixedText<Width>, 2>& lines) {
  return {lines[0].view(), lines[1].view()};
}

// A rule whose field is not found is dropped whole, with its lines, as they would mean nothing
// without the field.
SelectionRule loaded_rule(const ReportWorkArea& area, const StoredRule& stored) {
  const int field = field_position_by_name(area, stored.field_name.view());
  return field == no_field ? SelectionRule{} : SelectionRule{field, blank_padded(stored.lines)};
}

PrintColumn loaded_column(const ReportWorkArea& area, const StoredColumn& stored) {
  const int field = field_position_by_name(area, stored.field_name.view());
  if (field == no_field) return {};
  // A stored width below 1 is replaced by the field's display width, so a stored 0 for a field
  // shown in 8 characters gives 8.
  const int width = stored.width >= 1 ? stored.width.value() : area.catalogue[field].display_width;
  // Stored values other than count and total are read as no summary.
  const bool summed = stored.summary == Summary::count || stored.summary == Summary::total;
  return {field, stored.header.view(), summed ? stored.summary : Summary::none, width};
}

StoredColumn stored_column(const ReportWorkArea& area, const PrintColumn& column) {
  // An unused column has no field to name, so an empty one is stored.
  if (!column.used()) return {};
  return {.field_name = field_name_at(area, column.field),
          .header = column.header,
          .width = static_cast<std::int16_t>(column.width),
          .summary = column.summary};
}

}  // namespace

void load_definition_names(ReportWorkArea& area, const ReportDefinitionRecord& record) {
  area.domain = record.domain.view();
  set_entity_list_name(area, record.entity_list.view());
}

void load_selection_rules(ReportWorkArea& area, const ReportDefinitionRecord& record) {
  std::ranges::transform(record.rules, area.selection_rules.begin(),
                         [&](const StoredRule& rule) { return loaded_rule(area, rule); });
}

// Slots keep their places, so a lost field can leave a gap before a later one. `build_sort_key`
// reports such a gap.
void load_sort_fields(ReportWorkArea& area, const ReportDefinitionRecord& record) {
  std::ranges::transform(record.sort_fields, area.sort_fields.begin(),
                         [&](const FieldName& name) { return field_position_by_name(area, name.view()); });
}

void load_print_format(ReportWorkArea& area, const ReportDefinitionRecord& record) {
  // The name ends at its first NUL, which `store_print_format` puts there. Whatever follows in the
  // record is ignored.
  const std::string_view name = trimmed(until_nul(record.format_name.view()));
  // The lookup depends on the relationships flag, so the domain must have been settled before
  // this.
  const PrintFormat format = print_format_by_name(name, area.relationships());
  area.print_format.format = format;
  area.print_format.titles = blank_padded(record.titles);
  new_column_table(area);
  // Stored columns are read for the user-defined format alone. An empty name means that no format
  // was chosen and gives no message, unlike a name that isn't recognised.
  if (format == PrintFormat::user_defined) {
    std::ranges::transform(record.columns, area.columns.begin(),
                           [&](const StoredColumn& column) { return loaded_column(area, column); });
  } else if (format == PrintFormat::none && !name.empty()) {
    show_briefly(unknown_format_text);
  }
}

void store_definition_names(const ReportWorkArea& area, ReportDefinitionRecord& record) {
  record.domain = area.domain;
  record.entity_list = area.entity_list;
}

void store_selection_rules(const ReportWorkArea& area, ReportDefinitionRecord& record) {
  std::ranges::transform(area.selection_rules, record.rules.begin(), [&](const SelectionRule& rule) {
    // An unused rule is stored empty, so that text left in its lines is not kept.
    return rule.used() ? StoredRule{field_name_at(area, rule.field), rule.lines} : StoredRule{};
  });
}

void store_sort_fields(const ReportWorkArea& area, ReportDefinitionRecord& record) {
  std::ranges::transform(area.sort_fields, record.sort_fields.begin(), [&](int field) {
    return field == no_field ? FieldName() : field_name_at(area, field);
  });
}

void store_print_format(const ReportWorkArea& area, ReportDefinitionRecord& record) {
  const PrintFormat format = area.print_format.format;
  const std::string_view name = print_format_name(format);
  record.titles = area.print_format.titles;
  record.format_name = name;
  if (!name.empty()) {
    // Marks the end of the name, at index 5 for one of 5 characters. The name has to be shorter
    // than the stored text for this to fit.
    record.format_name.chars[name.size()] = '\0';
  } else if (format != PrintFormat::none) {
    // The message doesn't stop the store: the titles are already in the record, and the format
    // name is left empty.
    show_message(unknown_format_text);
  }
  // For other formats the columns of the record are left as the caller passed them.
  if (format == PrintFormat::user_defined) {
    std::ranges::transform(area.columns, record.columns.begin(),
                           [&](const PrintColumn& column) { return stored_column(area, column); });
  }
}

}  // namespace sw::reportdef
