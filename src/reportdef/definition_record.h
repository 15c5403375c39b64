// The records behind a report. docs/formats/report-definitions.md describes them.
#pragma once

#include <array>
#include <cstddef>

#include "reportdef/work_area.h"

namespace sw::reportdef {

struct StoredRule {
  FieldName field_name;
  RuleLines lines;
};

struct StoredColumn {
  FieldName field_name;
  FixedText<16> header;
  Le<std::int16_t> width;
  char reserved = 0;
  Summary summary = Summary::none;
};

/// The record of a Report (REP) or Screen Data Report (SDR) entity. What is empty is zero bytes.
struct ReportDefinitionRecord {
  dictionary::AuditHeader header;
  FixedText<32> domain;
  dictionary::EntityName entity_list;
  FixedText<16> format_name;  ///< Followed by a NUL.
  Titles titles;
  std::array<StoredRule, max_selection_rules> rules;
  std::array<StoredColumn, max_print_columns> columns;
  std::array<FieldName, max_sort_fields> sort_fields;
  Reserved<1800> reserved_1704{};
};
static_assert(sizeof(ReportDefinitionRecord) == 3504 && offsetof(ReportDefinitionRecord, rules) == 280 &&
              offsetof(ReportDefinitionRecord, columns) == 840 &&
              offsetof(ReportDefinitionRecord, sort_fields) == 1560);

/// The start of a Screen Data Entry (SDE) entity's record.
struct ScreenDataRecord {
  dictionary::AuditHeader header;
  FixedText<12> data_file;
  FixedText<forms::form_name_size> form_name;  ///< One of the user forms.
  Reserved<2> reserved_148{};
  Le<std::uint16_t> key_length;
  Le<std::uint16_t> key_offset;
};
static_assert(sizeof(ScreenDataRecord) == 154 && offsetof(ScreenDataRecord, key_length) == 150);

void load_definition_names(ReportWorkArea& area, const ReportDefinitionRecord& record);

/// These three need the catalogue. A field or format that is no longer known is shown, and left empty.
void load_selection_rules(ReportWorkArea& area, const ReportDefinitionRecord& record);
void load_sort_fields(ReportWorkArea& area, const ReportDefinitionRecord& record);
void load_print_format(ReportWorkArea& area, const ReportDefinitionRecord& record);

void store_definition_names(const ReportWorkArea& area, ReportDefinitionRecord& record);
void store_selection_rules(const ReportWorkArea& area, ReportDefinitionRecord& record);
void store_sort_fields(const ReportWorkArea& area, ReportDefinitionRecord& record);

/// The record's columns change only with the User-Defined format.
void store_print_format(const ReportWorkArea& area, ReportDefinitionRecord& record);

}  // namespace sw::reportdef
