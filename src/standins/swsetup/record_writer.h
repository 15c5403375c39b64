// Filling a record from a table of values by field name. docs/own-project.md shows how they are written.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/field_descriptor.h"
#include "standins/swsetup/source.h"

namespace sw::swsetup {

/// What a chain of forms says of a record, leaving out the audit form at its end.
struct RecordLayout {
  std::string form_name;
  std::vector<forms::FieldDescriptor> fields;
  std::string defaults;  ///< The record, with every field at its default.

  [[nodiscard]] std::size_t length() const { return defaults.size(); }

  /// Null for none.
  [[nodiscard]] const forms::FieldDescriptor* find(std::string_view name) const;

  /// The same, but none is a mistake at `place`.
  [[nodiscard]] const forms::FieldDescriptor& field(std::string_view name, const Source& place) const;

  /// The fields that share a line of a scroll region with one of `fields`; outside a region, that one alone.
  [[nodiscard]] std::vector<forms::FieldDescriptor> line_of(const forms::FieldDescriptor& field) const;
};

/// A form that can't be opened is a mistake at `place`.
RecordLayout read_layout(std::string_view form_name, forms::FormFile file, const Source& place);

/// Fields that `values` leaves out get their defaults; lines that it leaves out are zero bytes. The keys in
/// `other_keys` are the caller's.
std::string make_record(const RecordLayout& layout, const Source& values,
                        std::span<const std::string_view> other_keys = {});

}  // namespace sw::swsetup
