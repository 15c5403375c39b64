// Searching a table for one row.
#pragma once

#include <algorithm>
#include <functional>

namespace sw::inline common {

/// The first row that passes the test; null for none.
template <class Table, class Test>
constexpr auto* find_row_if(Table&& table, Test test) {
  const auto found = std::ranges::find_if(table, test);
  return found == std::ranges::end(table) ? nullptr : &*found;
}

/// The first row whose `column` has the value; null for none.
template <class Table, class Value, class Column>
constexpr auto* find_row(Table&& table, const Value& value, Column column) {
  return find_row_if(table, [&](const auto& row) { return std::invoke(column, row) == value; });
}

}  // namespace sw::inline common
