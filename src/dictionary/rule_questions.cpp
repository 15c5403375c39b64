/*
 * Gives the rules three functions that answer from the dictionary, through a table that is filled
 * when the program calls answer_rule_questions.
 */
#include "dictionary/rule_questions.h"

#include "dictionary/entities.h"
#include "forms/rule_dictionary.h"

namespace sw::dictionary {
namespace {

bool is_type_code(std::string_view value) {
  return trimmed_length(value) == sizeof(TypeCode) && is_known_type_code(value);
}

Status read_code_table(std::string_view name, std::span<char> record) {
  return read_entity_of(TypeNumber::table_of_codes, name, record);
}

}  // namespace

void answer_rule_questions() {
  forms::rule_dictionary() = {is_type_code, is_valid_entity_name, read_code_table};
}

}  // namespace sw::dictionary
