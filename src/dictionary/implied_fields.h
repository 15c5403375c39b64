// The fields of a record that name other entities.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "dictionary/system_definition.h"

namespace sw::dictionary {

/// Null for a relationship type that no field implies.
const FieldLocationRow* field_location_of(const RelationshipTypeRow& row);

/// `occurrence` is the record from the start of an occurrence of the row's field group on.
EntityName implied_field_value(std::string_view occurrence, const RelationshipTypeRow& row);

/// None when the occurrence holds a code that is no type's.
std::optional<TypeNumber> related_type_of_field(std::string_view occurrence, const RelationshipTypeRow& row);

struct ImpliedRelation {
  EntityKey related;
  TypeNumber related_type = TypeNumber::none;
  std::string_view occurrence;  ///< The record from the start of the occurrence on.
};

/// The first entity that the row's field group names in or after occurrence `position`, which starts at 0 and
/// is moved past it. Blank names and unknown types are passed over; the type is not held against `type_b`.
std::optional<ImpliedRelation> next_field_implied_relation(std::string_view record,
                                                           const RelationshipTypeRow& row, int& position);

/// The type of the entity that a field of a record names. `value_offset` is where the field's value lies in
/// the form data: the `field_data_offset` plus the lengths of the forms before it in the chain. `reported`,
/// though nothing is shown, when the field implies no relationship; or `related_type_unsettled`.
[[nodiscard]] Status relationship_for_field(const EntityTypeDescriptor& type, std::string_view record,
                                            std::size_t value_offset, TypeNumber& related);

/// Where the value of an input placement lies in the form's own data, with its region scrolled as it is now.
/// None, after a message, when there is no such field.
std::optional<std::size_t> field_data_offset(const forms::Form& form, int placement);

/// Closes the gaps in a Record entity's list of elements, and sorts it by its sequence numbers. Gives `ok`.
Status normalize_record_elements(std::span<char> record);

}  // namespace sw::dictionary
