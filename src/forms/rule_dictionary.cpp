/*
 * Gives rules access to the dictionary through one set of function pointers in program state, and
 * looks up codes in its tables.
 */
#include "forms/rule_dictionary.h"

#include "forms/rule.h"
#include "platform/program.h"

namespace sw::forms {

RuleDictionary& rule_dictionary() { return platform::program_state<RuleDictionary>(); }

Status lookup_table_code(std::string_view value, std::string_view table_name, std::string& description) {
  constexpr std::size_t longest_name = 32;
  constexpr std::size_t longest_description = 39;
  description.clear();
  CodeTableRecord table;
  const Status status =
      rule_dictionary().read_code_table(table_name.substr(0, longest_name), bytes_of(table));
  if (status == Status::not_found) show_rule_error("Table of Codes not found", table_name);
  if (status != Status::ok) return status;

  for (const CodeTableRecord::Entry& entry : table.entries) {
    // The value must arrive without trailing blanks, as match_rule passes it. The first matching
    // entry wins, and an empty value matches none.
    if (entry.code.starts_blank() || entry.code.trimmed() != value) continue;
    description = trimmed(entry.description.view().substr(0, longest_description));
    return Status::ok;
  }
  return Status::reported;
}

}  // namespace sw::forms
