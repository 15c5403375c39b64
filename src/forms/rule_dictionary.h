// What rules ask of the dictionary.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "common/layout.h"
#include "common/status.h"

namespace sw::forms {

/// The record of a Table of Codes.
struct CodeTableRecord {
  struct Entry {
    FixedText<8> code;  ///< An entry whose code starts with a blank or a control character is empty.
    FixedText<40> description;
  };

  Reserved<248> heading;
  std::array<Entry, 100> entries;
};
static_assert(sizeof(CodeTableRecord) == 5048);

/// The dictionary fills this when it opens. Until then it knows no type, no name and no table.
struct RuleDictionary {
  bool (*is_type_code)(std::string_view value) = [](std::string_view) { return false; };
  bool (*is_entity_name)(std::string_view value) = [](std::string_view) { return false; };

  /// Reads as much of the table's record as `record` holds, with a cursor of its own and without touching the
  /// shared record buffer. `ok`, `not_found` with nothing shown, or another failure.
  Status (*read_code_table)(std::string_view name, std::span<char> record) =
      [](std::string_view, std::span<char>) { return Status::not_found; };
};

RuleDictionary& rule_dictionary();

/// `ok` with the description of a code; `reported`, though nothing is shown, for a value that is no code of
/// the table; `not_found`, which is shown, when there is no such table.
[[nodiscard]] Status lookup_table_code(std::string_view value, std::string_view table_name,
                                       std::string& description);

}  // namespace sw::forms
