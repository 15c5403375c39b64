// Which records a report takes.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "forms/field_value.h"
#include "forms/rule.h"
#include "reportdef/work_area.h"

namespace sw::report {

/// The record from one occurrence of a field on.
inline std::string_view field_value(std::string_view record, const forms::FieldDescriptor& field,
                                    int occurrence = 0) {
  return slice(record, field.record_offset + occurrence * field.occurrence_stride);
}

/// Exactly `width` characters.
inline std::string field_text(std::string_view record, const forms::FieldDescriptor& field, int width,
                              int occurrence = 0) {
  return format_field_value(field_value(record, field, occurrence), format_of(field, width));
}

/// The names that start alike. With all 32 characters it is one name, and with none every name.
struct NameKey {
  dictionary::EntityName name{""};
  std::size_t length = 0;

  [[nodiscard]] bool exact() const { return length == dictionary::entity_name_width; }
  [[nodiscard]] bool admits(const dictionary::EntityName& other) const {
    return other.view().starts_with(name.view().substr(0, length));
  }
};

/// Of a whole name, or of what stands before a '*'.
NameKey name_key_of(std::string_view pattern);

/// The selection rules of a work area, read once for all its records.
struct Selection {
  struct Test {
    forms::FieldDescriptor field;
    std::array<forms::Rule, 2> lines;
    NameKey key;  ///< Narrows the field when a line is one quoted string and nothing else.
  };

  std::vector<Test> tests;
  NameKey name;  ///< A further test of a record's first name.
};

Selection read_selection(const reportdef::ReportWorkArea& area, std::string_view name = {});

/// The two lines of a rule may match different occurrences of its field.
bool record_passes_rules(const Selection& selection, std::string_view record);

// These two tell a source what it need not read. They find the field by its offset in the record.

NameKey name_key_from_rules(const Selection& selection, std::size_t name_offset);
bool type_passes_rule(const Selection& selection, std::size_t type_offset, const dictionary::TypeCode& code);

}  // namespace sw::report
