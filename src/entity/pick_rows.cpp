/*
 * Collects the rows of a pick list from one of two sources. Entities are read through a cursor
 * that keeps its place, so calls with a growing count go on where the last one stopped. Entity
 * types and relationship types are gathered in one go, sorted, and then filtered by the prefix.
 */
#include "entity/pick_rows.h"

#include <algorithm>

#include "dictionary/entities.h"
#include "dictionary/relationship_types.h"

namespace sw::entity {
namespace {

using dictionary::TypeNumber;

void append_entity_types(std::vector<PickRow>& rows) {
  for (const dictionary::EntityTypeDescriptor& type : dictionary::entity_types()) {
    if (is_system_entity_type(type) || type.type_code.blank()) continue;
    rows.push_back({type.long_name, std::string(type.type_code.view())});
  }
}

void append_relationship_types(std::vector<PickRow>& rows, std::string_view prefix) {
  // A prefix that gives no type number leaves `none` here; the filter in `definition_rows` applies
  // in either case.
  const TypeNumber own_type = dictionary::type_number_of_code(prefix).value_or(TypeNumber::none);
  for (const auto& row : dictionary::iterate_relationship_types({.own_type = own_type})) {
    const dictionary::EntityTypeDescriptor* other = relationship_type_sides(row).second;
    rows.push_back({relationship_type_text(row), other == nullptr ? "" : other->long_name});
  }
}

void sort_by_name(std::vector<PickRow>& rows) { std::ranges::stable_sort(rows, {}, &PickRow::name); }

}  // namespace

Status read_entity_rows(EntityRows& source, std::vector<PickRow>& rows, std::size_t count) {
  dictionary::EntityRecord record;
  // `count` is the size that `rows` is to reach, not the number to add: with 1 row present and a
  // count of 19, up to 18 are read.
  while (!source.ended && rows.size() < count) {
    const Status status = read_next_with_prefix(source.cursor, bytes_of(record), source.prefix);
    // Set on a failure too, so that a later call does not read on.
    source.ended = status != Status::ok;
    if (status == Status::end_of_range) break;
    if (status != Status::ok) return dictionary::report_dictionary_error(status);
    rows.push_back(
        {std::string(record.header.entity_name.view()),
         std::string(slice(as_text(record.form_data), source.column.offset, source.column.width))});
  }
  return Status::ok;
}

bool lists_definition(TypeNumber type) {
  return type == TypeNumber::entity_type || type == TypeNumber::relationship_list ||
         type == TypeNumber::type_selector_list;
}

std::vector<PickRow> definition_rows(TypeNumber list, std::string_view prefix) {
  std::vector<PickRow> rows;
  if (list != TypeNumber::relationship_list) append_entity_types(rows);
  // Sorted before the relationship types are added, so in the combined list these follow the
  // entity types in the order in which they were read.
  sort_by_name(rows);
  if (list != TypeNumber::entity_type) append_relationship_types(rows, prefix);
  if (list == TypeNumber::relationship_list) sort_by_name(rows);
  std::erase_if(rows, [prefix](const PickRow& row) {
    // The padding lets a name without a '*' match as a whole: its prefix carries the trailing
    // blanks, so CUST does not match CUSTOMER.
    return compare_nocase_n(padded(row.name, dictionary::entity_name_width), prefix, prefix.size()) != 0;
  });
  return rows;
}

}  // namespace sw::entity
