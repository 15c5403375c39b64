// A rename has four steps: add a copy under the negated id, delete the entity, add it under its new name, and
// delete the copy. Which records exist tells how far it has come, since each step is synced before the next.
#include "dictionary/audit.h"
#include "dictionary/change_stamp.h"
#include "dictionary/entities.h"
#include "dictionary/record_store.h"
#include "platform/program.h"

namespace sw::dictionary {
namespace {

/// Adds a stored record again under another key, with its id negated.
Status add_twin(std::string record, KeyClass key_class, const EntityName& name) {
  const auto head = load<StoredHead>(record);
  store(record, Le<EntityId>(negated(head.entity_id)), offsetof(StoredHead, entity_id));
  return write_entity_record(project_dictionary(), {key_class, head.key.type_number, name}, std::move(record),
                             Write::add);
}

Status add_temporary_copy(const std::string& record) {
  return add_twin(record, KeyClass::being_renamed, load<StoredKey>(record).name);
}

/// Leaves the record empty when there is none of the class.
Status read_if_present(EntityId id, KeyClass key_class, std::string& record) {
  const Status status = read_stored_record(project_dictionary(), id, record);
  if (load<StoredKey>(record).key_class != key_class) record.clear();
  return status == Status::not_found ? Status::ok : status;
}

Status remove(const std::string& record) {
  return record.empty() ? Status::ok : delete_stored_record(project_dictionary(), load<StoredKey>(record));
}

Status check_name_free(TypeNumber type, const EntityName& name) {
  return check_key_free(project_dictionary(), {KeyClass::entity, type, name});
}

Status read_stamped(const StoredKey& key, std::string& record) {
  if (const Status status = read_stored_record(project_dictionary(), key, record); status != Status::ok) {
    return status;
  }
  record.resize(std::max(record.size(), sizeof(AuditHeader)));
  return stamp_audit_fields(header_of(record), Stamp::changed | Stamp::unlock);
}

}  // namespace

Status finish_name_change(EntityId id, std::string_view new_name) {
  const EntityName name = new_name;
  std::string entity;
  std::string copy;
  Status status = read_if_present(id, KeyClass::entity, entity);
  if (status == Status::ok) status = read_if_present(negated(id), KeyClass::being_renamed, copy);
  if (status != Status::ok || (entity.empty() && copy.empty())) return status;
  if (!entity.empty() && load<StoredKey>(entity).name == name) return remove(copy);

  status = check_name_free(load<StoredKey>(copy.empty() ? entity : copy).type_number, name);
  // Without its copy, the entity lacks the stamp that the rename gave the copy.
  if (status == Status::ok && copy.empty()) status = read_stamped(load<StoredKey>(entity), entity);
  if (status == Status::ok && copy.empty()) status = add_temporary_copy(entity);
  // Each step is on the disk before the next one goes on from it, or a loss of power could keep a later step
  // without an earlier one.
  if (status == Status::ok) status = flush_dictionary(project_dictionary());
  if (status == Status::ok) status = read_stored_record(project_dictionary(), negated(id), copy);
  if (status == Status::ok) status = remove(entity);
  if (status == Status::ok) status = flush_dictionary(project_dictionary());
  if (status == Status::ok) status = add_twin(copy, KeyClass::entity, name);
  if (status == Status::ok) status = flush_dictionary(project_dictionary());
  return status == Status::ok ? remove(copy) : status;
}

Status change_entity_name(const EntityTypeDescriptor& type, std::string_view old_name,
                          std::string_view new_name) {
  const platform::StopDeferral deferral;
  if (!is_valid_entity_name(new_name)) return Status::reported;
  const EntityName name = trimmed(new_name);
  DictionaryFile& file = project_dictionary();
  std::string record;
  Status status = check_name_free(type.type_number, name);
  if (status == Status::ok) status = read_stamped({KeyClass::entity, type.type_number, old_name}, record);
  const EntityId id = load<StoredHead>(record).entity_id;
  if (status == Status::ok) status = write_intent_record(file, id, Operation::rename, name.view());
  if (status != Status::ok) return status;

  file.unsettled = true;
  const std::uint64_t writes = file.writes;
  status = add_temporary_copy(record);
  if (status == Status::ok) status = finish_name_change(id, name.view());
  if (status != Status::ok) {
    if (file.writes == writes) withdraw_intent_record(file);
    end_change(file);
    return status;
  }
  file.unsettled = false;
  note_system_definition_change(type.type_number, true);
  return clear_intent_record(file);
}

}  // namespace sw::dictionary
