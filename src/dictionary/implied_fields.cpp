/*
 * Reads the names of other entities out of a record's fields. A relationship type row leads to a
 * field location, which says where a group of fields starts in the form data, how often and at
 * what distance it repeats, and where name and type code lie within one occurrence. Callers either
 * walk the occurrences with a position they keep, or start from a field's offset and are led back
 * to its row and occurrence. A Record's list of elements is also put in order here.
 */
#include "dictionary/implied_fields.h"

#include <algorithm>

#include "common/quick_sort.h"
#include "dictionary/relationship_types.h"

namespace sw::dictionary {
namespace {

/// In a Record's list of elements, a mark on each line tells records from elements.
bool is_element_list(const RelationshipTypeRow& row) {
  // The bound on `type_b` lets through the numbers 0 to 2: ANY, ELE and REC.
  return row.type_a == TypeNumber::record && row.type_b <= TypeNumber::record &&
         verb_code_by_name("Contains") == row.verb_code;
}

std::string_view occurrence_of(std::string_view record, const FieldLocationRow& location, int number) {
  // With a group offset of 92 and a stride of 42, occurrence 2 starts at 120 + 92 + 84 = 296.
  return slice(record, form_data_offset + location.group_offset + number * location.stride);
}

/// The occurrence whose name lies at an offset of the form data.
std::optional<int> occurrence_at(const FieldLocationRow& location, std::size_t value_offset) {
  const int distance = static_cast<int>(value_offset) - location.group_offset - location.value_offset;
  // Distance 0 is settled before the stride is looked at, so a field that does not repeat needs
  // none. With group offset 92, value offset 0 and stride 42, an offset of 176 gives distance 84
  // and occurrence 2, while 177 lies inside an occurrence and gives none.
  if (distance == 0) return 0;
  if (distance < 0 || location.stride <= 0 || distance % location.stride != 0) return std::nullopt;
  const int number = distance / location.stride;
  return number < location.occurrences ? std::optional(number) : std::nullopt;
}

/// Lines of equal number fall as the sort of work lists leaves them.
void sort_by_sequence(std::span<ElementEntry> entries) {
  const auto sequence = [](const ElementEntry& entry) { return entry.sequence.value(); };
  // A list already in order is not touched, so its lines of equal number keep their places.
  if (std::ranges::is_sorted(entries, {}, sequence)) return;
  quick_sort(
      static_cast<int>(entries.size()),
      [&](int a, int b) { return sequence(entries[a]) - sequence(entries[b]); },
      [&](int a, int b) { std::swap(entries[a], entries[b]); });
}

}  // namespace

const FieldLocationRow* field_location_of(const RelationshipTypeRow& row) {
  const std::vector<FieldLocationRow>& locations = system_definition().field_locations;
  const int number = row.field_location;
  const bool located = number != RelationshipTypeRow::no_field_location && number >= 0;
  return located && number < std::ssize(locations) ? &locations[number] : nullptr;
}

EntityName implied_field_value(std::string_view occurrence, const RelationshipTypeRow& row) {
  const FieldLocationRow* location = field_location_of(row);
  if (location == nullptr) return EntityName("");
  const std::size_t length = std::min<std::size_t>(location->value_length, entity_name_width);
  return trimmed(slice(occurrence, location->value_offset, length));
}

std::optional<TypeNumber> related_type_of_field(std::string_view occurrence, const RelationshipTypeRow& row) {
  const FieldLocationRow* location = field_location_of(row);
  if (location == nullptr) return std::nullopt;
  // The mark on the line is asked first, because the row alone cannot tell a record from an
  // element here. Other fields take the type from their own code or, when they have none, from the
  // row.
  if (is_element_list(row)) {
    const auto entry = load<ElementEntry>(occurrence, location->value_offset);
    return entry.names_record() ? TypeNumber::record : TypeNumber::element;
  }
  if (!location->has_type_code()) return row.type_b;
  return type_number_of_code(slice(occurrence, location->type_code_offset));
}

std::optional<ImpliedRelation> next_field_implied_relation(std::string_view record,
                                                           const RelationshipTypeRow& row, int& position) {
  const FieldLocationRow* location = field_location_of(row);
  while (location != nullptr && position < location->occurrences) {
    // The position moves on before the checks, so an occurrence that is passed over is not met
    // again, and the next call starts behind the one returned.
    const std::string_view occurrence = occurrence_of(record, *location, position++);
    const EntityName name = implied_field_value(occurrence, row);
    if (name.blank()) continue;
    // A code that names no type becomes ANY here, which the test below passes over. That test also
    // drops user slots that have no code yet.
    const TypeNumber number = related_type_of_field(occurrence, row).value_or(TypeNumber::any);
    const EntityTypeDescriptor* type = entity_type_by_number(number);
    if (number == TypeNumber::any || type == nullptr || type->type_code.blank()) continue;
    return ImpliedRelation{{type->type_code, name}, number, occurrence};
  }
  return std::nullopt;
}

Status relationship_for_field(const EntityTypeDescriptor& type, std::string_view record,
                              std::size_t value_offset, TypeNumber& related) {
  for (const RelationshipTypeRow& row : system_definition().relationship_types) {
    const FieldLocationRow* location = row.type_a == type.type_number ? field_location_of(row) : nullptr;
    const std::optional<int> number =
        location == nullptr ? std::nullopt : occurrence_at(*location, value_offset);
    // The first row with an occurrence at this offset decides. Later rows are not tried, even when
    // its type code names no type.
    if (!number) continue;
    const std::optional<TypeNumber> found =
        related_type_of_field(occurrence_of(record, *location, *number), row);
    if (!found) return related_type_unsettled;
    related = *found;
    return related == TypeNumber::any ? Status::reported : Status::ok;
  }
  return Status::reported;
}

std::optional<std::size_t> field_data_offset(const forms::Form& form, int placement) {
  if (forms::input_field_at_placement(form, placement) != nullptr) {
    return forms::shown_value_offset(form, placement);
  }
  acknowledge(Message::no_field_at_position);
  return std::nullopt;
}

Status normalize_record_elements(std::span<char> record) {
  auto list = load<ElementListRecord>(as_text(record));
  // `used_entries` stops at the first line without a name, so a gap would hide all lines behind
  // it. Removal moves the named lines up in their order but leaves old contents after them: A,
  // blank, B becomes A, B and a leftover, which the fill then empties.
  ElementEntry* unused = std::remove_if(list.entries.begin(), list.entries.end(),
                                        [](const ElementEntry& entry) { return entry.name.starts_blank(); });
  std::fill(unused, list.entries.end(), ElementEntry{});
  const std::span<ElementEntry> used(list.entries.begin(), unused);
  for (ElementEntry& entry : used) entry.kind = to_upper(entry.kind);
  sort_by_sequence(used);
  store(record, list);
  return Status::ok;
}

}  // namespace sw::dictionary
