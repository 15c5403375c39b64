/*
 * Takes an entity through preparing, editing and storing, with the current record buffer carrying
 * it from step to step. An add starts from a cleared buffer with a new name and stamps, and the
 * other commands read the stored record. The edit loop then runs, and its ending decides whether
 * the buffer is written back. Nested edits come in through the same entry point with a higher
 * level.
 */
#include "entity/editing.h"

#include <algorithm>

#include "dictionary/entities.h"
#include "dictionary/relationships.h"
#include "dictionary/type_binding.h"
#include "entity/entity_files.h"
#include "entity/errors.h"
#include "entity/names.h"

namespace sw::entity {
namespace {

using dictionary::Command;
using dictionary::EntityTypeDescriptor;

Status prepare_new_entity(std::string_view name, const EntityTypeDescriptor& type) {
  Status status = check_command_allowed(Command::add);
  if (status == Status::ok) status = check_new_name(type, name);
  if (status != Status::ok) return status;
  // Clears what the previous record left in the buffer, after the checks have passed and before
  // the new fields are set.
  std::ranges::fill(dictionary::current_record_buffer(), '\0');
  return make_record_new(type, name);
}

Status prepare_entity_modify(std::string_view name, EntityTypeDescriptor& type) {
  if (const Status status = read_named_entity(type, name); status != Status::ok) return status;
  // Whatever status the lock check fails with becomes `entity_locked`, which lets an outer edit go
  // on where another failure would end it.
  return check_entity_lock(Command::modify, current_header()) == Status::ok ? Status::ok : entity_locked;
}

}  // namespace

Status add_or_modify_entity(EntityTypeDescriptor& type, std::string_view name, Command command,
                            std::size_t level) {
  if (check_command_allowed(command) != Status::ok) return Status::reported;
  if (!has(command, Command::add | Command::modify | Command::inspect)) {
    return report_system_error(edit_command_error, last_status());
  }
  Status status = prepare_entity_edit(type, name, command);
  if (status == Status::ok) status = entity_edit_loop(type, command, level);
  // Other endings skip the store and are returned as they are; after a save, the status of the
  // store takes their place.
  if (status == save_requested) status = store_edited_entity(type, command);
  // Only the outermost edit releases forms and cursors, since an outer level still needs its own
  // when a nested edit returns.
  if (level == 0) dictionary::release_type_forms_and_cursors();
  return status;
}

Status prepare_entity_edit(EntityTypeDescriptor& type, std::string_view name, Command command) {
  if (has(command, Command::add)) return prepare_new_entity(name, type);
  return has(command, Command::modify) ? prepare_entity_modify(name, type) : read_named_entity(type, name);
}

Status make_record_new(const EntityTypeDescriptor& type, std::string_view name) {
  const bool is_verb = type.type_number == dictionary::TypeNumber::relationship_verb;
  // The verb's code is assigned first, so a failure here leaves the type code, name and stamps
  // unset.
  if (is_verb && dictionary::assign_verb_code(type.record()) != Status::ok) return Status::reported;
  current_header().type_code = type.type_code;
  current_header().entity_name = trimmed(name);
  name_entity_file(type);
  return stamp_audit_fields(current_header(), dictionary::Stamp::added);
}

Status store_edited_entity(const EntityTypeDescriptor& type, Command command,
                           std::optional<std::size_t> length) {
  dictionary::DictionaryCursor cursor = init_cursor(type);
  // An added record got its stamps in `make_record_new`, so only a change is stamped below.
  if (has(command, Command::add)) {
    return dictionary::report_dictionary_error(add_entity(cursor, type.record()));
  }
  const Status stamped = stamp_audit_fields(current_header(), dictionary::Stamp::changed);
  if (stamped != Status::ok) return report_system_error(edit_command_error, stamped);
  const std::span<char> record = type.record();
  // `first` must not be asked for more than the span holds, so a length of 600 for a record of 512
  // is cut to 512.
  const Status status = length ? rewrite_entity(cursor, record.first(std::min(*length, record.size())),
                                                dictionary::Length::given)
                               : rewrite_entity(cursor, record);
  return dictionary::report_dictionary_error(status);
}

}  // namespace sw::entity
