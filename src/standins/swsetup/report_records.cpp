/*
 * Brings finished records of report definitions and entity lists into the shape the programs
 * expect, changing the bytes in place. settle_report_record chooses the routine by type number and
 * passes over a record too short for the structure laid on it. Each routine first refuses what
 * can't be stored, and only then tidies the record. That order matters, since tidying would
 * silently turn an unknown summary letter into none.
 */
#include "standins/swsetup/report_records.h"

#include <algorithm>
#include <string>

#include "reportdef/definition_record.h"
#include "reportdef/entity_list.h"
#include "reportdef/list_chain.h"
#include "reportdef/print_format.h"

namespace sw::swsetup {
namespace {

/// What the report editor can't store would be lost, or misread, when the definition is loaded.
void check_report_definition(const reportdef::ReportDefinitionRecord& definition, const Source& source) {
  // A blank format is allowed; only a name that print_format_by_name doesn't know is refused.
  const std::string_view format = definition.format_name.trimmed();
  if (!format.empty() && reportdef::print_format_by_name(format, false) == reportdef::PrintFormat::none) {
    std::string names;
    for (const auto& row : reportdef::print_formats) {
      // Lists and summaries of relationships share their names with those of entities.
      if (reportdef::print_format_by_name(row.name, false) == row.format) {
        names += (names.empty() ? "" : ", ") + std::string(row.name);
      }
    }
    source["Format"].reject("`Format` must be one of: " + names);
  }
  for (const reportdef::StoredRule& rule : definition.rules) {
    // Only a named rule needs text, and one line that isn't blank is enough. A rule without a
    // field name is cleared later.
    if (!rule.field_name.blank() && std::ranges::all_of(rule.lines, &FixedText<48>::blank)) {
      source["Select"].reject("a selection on " + std::string(rule.field_name.trimmed()) + " needs a rule");
    }
  }
  for (const reportdef::StoredColumn& column : definition.columns) {
    const char summary = static_cast<char>(column.summary);
    // A NUL comes from a column left out and a blank from an empty entry; both count as no
    // summary.
    if (summary != '\0' && summary != ' ' && column.summary != reportdef::Summary::count &&
        column.summary != reportdef::Summary::total) {
      source["Column"].reject("a column's summary is C (count), T (total) or none");
    }
  }
}

void settle_report_definition(std::span<char> record, const Source& source) {
  // The overlay shares the record's bytes, so each assignment below changes the record itself.
  auto& definition = overlay<reportdef::ReportDefinitionRecord>(record);
  check_report_definition(definition, source);
  const std::size_t name_length = definition.format_name.trimmed().size();
  // The NUL takes the cell right after the trimmed name. A name that fills the whole field has no
  // such cell and stays as it is.
  if (name_length > 0 && name_length < definition.format_name.chars.size()) {
    definition.format_name.chars[name_length] = '\0';
  }
  for (reportdef::StoredRule& rule : definition.rules) {
    if (rule.field_name.blank()) {
      rule = {};
      continue;
    }
    // A line that was left out is all zero bytes, so until_nul gives an empty text and the line
    // turns blank.
    for (FixedText<48>& line : rule.lines) line = until_nul(line.view());
  }
  for (reportdef::StoredColumn& column : definition.columns) {
    if (column.field_name.blank()) column = {};
    // This turns a blank summary into none, also for a column that does have a field.
    if (column.summary != reportdef::Summary::count && column.summary != reportdef::Summary::total) {
      column.summary = reportdef::Summary::none;
    }
  }
  for (reportdef::FieldName& sort_field : definition.sort_fields) {
    if (sort_field.blank()) sort_field = reportdef::FieldName();
  }
}

void settle_entity_list(std::span<char> record, const Source& source) {
  for (const dictionary::EntityReference& entry : overlay<reportdef::EntityListRecord>(record).entries) {
    const dictionary::EntityKey& key = entry.key;
    // An entry with nothing in its key is merely unused. One with a key that key_in_use turns down
    // is a mistake, and is refused before the list is normalized.
    if (!trimmed(view_of(key)).empty() && !reportdef::key_in_use(entry)) {
      source["Entry Type"].reject("there is no type " + std::string(trimmed(key.type_code.view())) + ", or " +
                                  std::string(key.entity_name.trimmed()) + " is no entity's name");
    }
  }
  (void)reportdef::normalize_entity_list(record);
}

}  // namespace

void settle_report_record(const dictionary::EntityTypeDescriptor& type, std::span<char> record,
                          const Source& source) {
  using dictionary::TypeNumber;
  const TypeNumber number = type.type_number;
  // The size is tested along with the type, because the overlays need a record at least as long as
  // their structure.
  if ((number == TypeNumber::report || number == TypeNumber::screen_data_report) &&
      record.size() >= sizeof(reportdef::ReportDefinitionRecord)) {
    settle_report_definition(record, source);
  } else if (number == TypeNumber::entity_list && record.size() >= sizeof(reportdef::EntityListRecord)) {
    settle_entity_list(record, source);
  }
}

}  // namespace sw::swsetup
