// What the reader and the writer of form files share.
#pragma once

#include <span>

#include "forms/form.h"

namespace sw::forms {

/// Calls `visit(table, count)` for the tables and pools in their stored order, each with the word of the
/// header that counts its entries.
template <class Visit>
void visit_tables(Form& form, Visit visit) {
  visit(form.placements, form.header.placement_count);
  visit(form.regions, form.header.region_count);
  visit(form.input_fields, form.header.input_field_count);
  visit(form.output_fields, form.header.output_field_count);
  visit(form.literals, form.header.literal_count);
  visit(form.text_pool, form.header.text_pool_size);
  visit(form.rule_pool, form.header.rule_pool_size);
  visit(form.help_pool, form.header.help_pool_size);
}

template <class Table>
std::span<char> table_bytes(Table& table) {
  return {reinterpret_cast<char*>(table.data()), table.size() * sizeof(typename Table::value_type)};
}

/// True when nothing points outside the tables, the screen or the largest record, and each region has its
/// placements together, in rows of like kinds. All other code relies on it.
[[nodiscard]] bool is_sound(const Form& form);

/// The bytes of the record up to the end of the last field that the form places.
int covered_length(const Form& form);

}  // namespace sw::forms
