/*
 * Chooses by entity type the routine that edits a record and the one that runs after the save key,
 * and holds that second routine for records that define entity types. The routines answer with
 * shared status values: `keep_editing` sends the user back to the record, and `ok` lets it be
 * stored. A definition that passes its checks changes the entity type's descriptor at once, before
 * the record is stored.
 */
#include "entity/type_operations.h"

#include <algorithm>
#include <string>

#include "dictionary/implied_fields.h"
#include "entity/errors.h"
#include "entity/names.h"
#include "entity/record_entry.h"
#include "reportdef/editor.h"
#include "reportdef/entity_list.h"

namespace sw::entity {
namespace {

using dictionary::EntityTypeDescriptor;
using dictionary::TypeNumber;

// `edit_report` hands on the report editor's status unchanged, so a saved definition has to give
// the value that edit callbacks use for a save.
static_assert(reportdef::definition_saved == save_requested);

Status edit_report(EntityTypeDescriptor& type, ZoomState& /*zoom*/, dictionary::Command command) {
  if (command == dictionary::Command::inspect) return show_entity_form(type);
  // A copy, so that the name holds even if the buffer it came from is overwritten during the edit.
  const dictionary::EntityName name = current_header().entity_name;
  return reportdef::edit_report_definition(type, name.view(), command);
}

Status refuse_form(const EntityTypeRecord& record, Message reason) {
  // Nothing is put between the three parts, so the reason's text has to bring its own blanks.
  acknowledge(std::string(record.form_name.trimmed()) + message_text(reason) +
              std::string(record.header.entity_name.trimmed()));
  return keep_editing;
}

/// A type's forms cover its form data and the audit fields, but not the rest of the header.
Status measure_form(EntityTypeRecord& record) {
  forms::FormHandle form;
  // Opened even for the type number `any`, whose length does not depend on the form, so a missing
  // form is refused there too.
  if (open_form(record.form_name.view(), form, forms::FormFile::system) != Status::ok) {
    return refuse_form(record, Message::type_form_not_found);
  }
  const std::size_t length = record.type_number == TypeNumber::any
                                 ? dictionary::max_record_length
                                 : form->chain_length + dictionary::audit_fields_offset;
  // Checked before the length is stored, so a refused record keeps the one it had.
  if (length > dictionary::max_record_length) return refuse_form(record, Message::type_form_too_long);
  record.record_length = static_cast<std::int32_t>(length);
  return Status::ok;
}

void redefine_type(EntityTypeDescriptor& type, const EntityTypeRecord& record) {
  // Only a type in a user slot takes its long name from the record; the others keep theirs.
  if (user_type_slot(type.type_number) >= 0) type.long_name = record.header.entity_name.trimmed();
  type.type_code = record.type_code;
  type.form_name = record.form_name.trimmed();
  // Only the low 16 bits count, without a sign: a stored -25536 is read as 40000. The clamp then
  // holds the result between the start of the form data and the maximum, so 0 gives
  // `form_data_offset`.
  type.record_length = std::clamp<std::size_t>(static_cast<std::uint16_t>(record.record_length),
                                               dictionary::form_data_offset, dictionary::max_record_length);
}

}  // namespace

TypeOperationsRow type_operations(const EntityTypeDescriptor& type) {
  // Members that a row does not name keep their defaults: nested add allowed, not view-only, and
  // no after-edit routine.
  switch (type.type_number) {
    case TypeNumber::record:
      return {.edit_callback = edit_entity_form,
              .after_edit_callback = dictionary::normalize_record_elements};
    case TypeNumber::entity_list:
      return {.edit_callback = edit_entity_form, .after_edit_callback = reportdef::normalize_entity_list};
    case TypeNumber::entity_type:
      return {.nested_add = false,
              .edit_callback = edit_entity_form,
              .after_edit_callback = apply_entity_type_definition};
    case TypeNumber::report:
    case TypeNumber::screen_data_report:
      return {.nested_add = false, .view_only = true, .edit_callback = edit_report};
    case TypeNumber::document_graph:
    case TypeNumber::document_group:
    case TypeNumber::document_fragment:
    case TypeNumber::screen_data_entry:
    case TypeNumber::screen_design:
    case TypeNumber::report_design:
      return {.nested_add = false, .view_only = true, .edit_callback = edit_entity_form};
    default:
      return {.nested_add = type.kind != dictionary::FileKind::diagram, .edit_callback = edit_entity_form};
  }
}

Status apply_entity_type_definition(std::span<char> record) {
  auto& definition = overlay<EntityTypeRecord>(record);
  // Changed in the record itself, so the code is both compared and stored in upper case.
  definition.type_code = upper_case(definition.type_code.view());
  const EntityTypeDescriptor* holder = dictionary::entity_type_by_code(definition.type_code.view());
  // A type may keep its own code; only one that another type holds is refused.
  if (holder != nullptr && holder->type_number != definition.type_number) {
    acknowledge(Message::type_code_in_use);
    return keep_editing;
  }
  // A blank form name skips the measuring and leaves the record length as it stands.
  if (!definition.form_name.blank() && measure_form(definition) != Status::ok) return keep_editing;
  EntityTypeDescriptor* type = entity_type_by_number(definition.type_number);
  if (type == nullptr) {
    report_system_error(type_number_error, Status::not_found);
    return keep_editing;
  }
  // Comes after the checks, so a refused record leaves the entity type as it was.
  redefine_type(*type, definition);
  return Status::ok;
}

}  // namespace sw::entity
