/*
 * Keeps the cursor and form of an entity type ready for whoever works with that type.
 * load_type_form leaves no other type's form open, while open_type_form fills a handle that the
 * caller keeps. The cursor belongs to the type, not to the caller, so binding it again loses the
 * place of an earlier search.
 */
#include "dictionary/type_binding.h"

#include "dictionary/entities.h"

namespace sw::dictionary {
namespace {

void close_type_forms(const EntityTypeDescriptor* kept = nullptr) {
  for (EntityTypeDescriptor& type : entity_types()) {
    if (&type != kept) forms::close_form(type.form);
  }
}

}  // namespace

DictionaryCursor& bind_type_cursor(EntityTypeDescriptor& type) { return type.cursor = init_cursor(type); }

DictionaryCursor& bind_system_type_cursor(EntityTypeDescriptor& type) {
  return type.cursor = init_cursor(type, system_dictionary());
}

Status open_type_form(const EntityTypeDescriptor& type, forms::FormHandle& form) {
  const Status status = forms::open_form(type.form_name, form, forms::FormFile::system);
  if (status == Status::ok) return status;
  return last_status() = report_system_error(type_form_error, status);
}

Status load_type_form(EntityTypeDescriptor& type) {
  close_type_forms(&type);
  bind_type_cursor(type);
  // A form that is already open is kept, so loading the same type twice only sets its cursor back.
  return type.form ? Status::ok : open_type_form(type, type.form);
}

void release_type_forms_and_cursors() {
  close_type_forms();
  for (EntityTypeDescriptor& type : entity_types()) bind_type_cursor(type);
}

Status find_system_entity(EntityTypeDescriptor& type, std::string_view name) {
  name = trimmed(name);
  DictionaryCursor& cursor = bind_system_type_cursor(type);
  // A blank name is not looked up at all, and is shown as not found.
  const Status status = name.empty() ? Status::not_found : read_entity(cursor, type.record(), name);
  if (status != Status::not_found) return report_dictionary_error(status);
  const std::string subject = type.long_name + ' ' + std::string(name);
  acknowledge(subject + message_text(Message::entity_not_in_system_dictionary));
  return status;
}

}  // namespace sw::dictionary
