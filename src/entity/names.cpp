/*
 * Looks entities up by name for the commands: one routine reads a record into the type's buffer,
 * the other makes sure that a new name is free. Both turn a failed lookup into a message.
 */
#include "entity/names.h"

#include "dictionary/entities.h"
#include "dictionary/type_binding.h"

namespace sw::entity {

Status read_named_entity(dictionary::EntityTypeDescriptor& type, std::string_view name) {
  const dictionary::EntityName pattern = name;
  const std::string_view prefix = name_prefix(pattern);
  // Only the part before '*' is compared: "CUST*" is read with "CUST" and length 4, and the delete
  // loop starts from the record found.
  const Status status = read_entity(bind_type_cursor(type), type.record(), prefix, prefix.size());
  return is_missing(status) ? report_failure(Message::entity_not_found)
                            : dictionary::report_dictionary_error(status);
}

Status check_new_name(const dictionary::EntityTypeDescriptor& type, std::string_view name) {
  if (!dictionary::is_valid_entity_name(name)) return report_failure(Message::wildcard_not_allowed);
  dictionary::DictionaryCursor cursor = init_cursor(type);
  // Here a missing key is the good outcome, and a key that is found is the failure.
  const Status status = find_entity_key(cursor, trimmed(name));
  if (status == Status::ok) return report_failure(Message::name_exists);
  return is_missing(status) ? Status::ok : dictionary::report_dictionary_error(status);
}

}  // namespace sw::entity
