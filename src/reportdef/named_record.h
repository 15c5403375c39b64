// Reading the entities that a report names, without touching the current record buffer or a type's cursor.
#pragma once

#include <span>
#include <string_view>

#include "dictionary/entities.h"

namespace sw::reportdef {

/// `not_found` is left to the caller; any other failure is shown.
[[nodiscard]] inline Status look_up_record(dictionary::TypeNumber type, std::string_view name,
                                           std::span<char> record) {
  const Status status = read_entity_of(type, name, record);
  return status == Status::not_found ? status : dictionary::report_dictionary_error(status);
}

/// For a name that the user gave: every failure is shown.
[[nodiscard]] inline Status read_named_record(dictionary::TypeNumber type, std::string_view name,
                                              std::span<char> record) {
  const Status status = look_up_record(type, name, record);
  if (status == Status::not_found) show_message(Message::entity_not_found);
  return status;
}

}  // namespace sw::reportdef
