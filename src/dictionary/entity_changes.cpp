/*
 * Adds, rewrites and deletes entities, and keeps the relationships that their contents imply in
 * step with the stored records. The public functions check the record, cut it to length and
 * describe the work as a Change, which make_change carries out; a batch goes to make_additions
 * instead. Both put an intent record on the disk first, then write, and clear the intent at the
 * end. After a failure the intent is withdrawn if everything could be put back, and stays pending
 * for a repair if the file was left unsettled.
 */
#include <utility>
#include <vector>

#include "dictionary/change_stamp.h"
#include "dictionary/entities.h"
#include "dictionary/implied_relationships.h"
#include "dictionary/record_store.h"
#include "dictionary/type_binding.h"
#include "platform/program.h"

namespace sw::dictionary {
namespace {

StoredKey entity_key(const DictionaryCursor& cursor, const EntityName& name) {
  return {KeyClass::entity, cursor.entity_type->type_number, name};
}

/// What no form covers is kept too, so that a form missing from the chain costs no data.
std::size_t used_form_data(const forms::Form& form, std::string_view data) {
  // The length of 2 makes the NUL part of the set. For data that is all blanks and NULs the search
  // gives npos, and adding 1 wraps it to 0. With a chain of 100 and the last filled byte at index
  // 119, `filled` is 120 and all 120 bytes are kept.
  const std::size_t filled = data.find_last_not_of(std::string_view(" \0", 2)) + 1;
  if (filled > static_cast<std::size_t>(form.chain_length)) return filled;
  return forms::used_record_length(form, data) + 1;
}

/// Cuts a record down to what is stored of it.
Status cut_to_stored_length(const DictionaryCursor& cursor, std::span<char>& record, Length length) {
  const EntityTypeDescriptor& type = *cursor.entity_type;
  // The size is checked before the header is read, since a shorter record has no whole header to
  // look at.
  if (record.size() < sizeof(AuditHeader) || record.size() > max_stored_length) return Status::bad_length;
  if (header_of(record).type_code != type.type_code) return Status::reported;
  if (length == Length::given) return Status::ok;
  forms::FormHandle own_form;
  // A type whose form is already open lends that one; otherwise the form is opened for this call
  // and held in `own_form`, which has to last until the length is known.
  if (!type.form && open_type_form(type, own_form) != Status::ok) return Status::reported;
  const std::string_view data = as_text(record).substr(form_data_offset);
  record = slice(record, 0, form_data_offset + used_form_data(type.form ? *type.form : *own_form, data));
  return Status::ok;
}

/// The two records are as they are stored, and empty where there is none.
struct Change {
  Operation operation;
  EntityId id;
  StoredKey key;
  std::string_view before;
  std::string_view after;
};

Status write_change(DictionaryFile& file, const Change& change) {
  if (change.operation == Operation::remove) return delete_stored_record(file, change.key);
  const Write write = change.operation == Operation::add ? Write::add : Write::rewrite;
  return write_entity_record(file, change.key, std::string(change.after), write);
}

Status make_change(DictionaryCursor& cursor, const Change& change) {
  const platform::StopDeferral deferral;
  DictionaryFile& file = *cursor.file;
  Status status = write_intent_record(file, change.id, change.operation);
  if (status != Status::ok) return status;
  // The write is handed over as a callback, so that the relationship code can place it among its
  // own writes and undo them if it fails. The system's dictionary has no such relationships, and
  // there the record is written directly.
  const auto write = [&] { return write_change(file, change); };
  const TypeNumber type = change.key.type_number;
  status = &file == &project_dictionary()
               ? maintain_implicit_relationships(change.id, type, change.before, change.after, write)
               : write();
  if (status != Status::ok) {
    // The relationships are back as they were, and the record was refused as a whole or not written.
    if (!file.unsettled) withdraw_intent_record(file);
    end_change(file);
    return status;
  }
  // The cursor moves only after a success. After a removal it holds the name of the deleted
  // entity, from which a read of the next one can still go on.
  cursor.current_key = change.key.name;
  note_system_definition_change(type, change.operation == Operation::remove);
  return clear_intent_record(file);
}

/// Keys are compared whole, so a name has to be padded with blanks.
bool is_storable(const EntityName& name) {
  // The name is built afresh from its trimmed form, which pads it the standard way. One filled up
  // differently is unequal and refused, as look-ups would not find it.
  return is_valid_entity_name(name.view()) && name == EntityName(name.trimmed());
}

/// Checks a new record, and gives it its id.
Status plan_addition(DictionaryCursor& cursor, std::span<char> record, Change& addition,
                     Length length = Length::used) {
  if (const Status status = cut_to_stored_length(cursor, record, length); status != Status::ok) return status;
  AuditHeader& header = header_of(record);
  if (!is_storable(header.entity_name)) return Status::reported;
  const StoredKey key = entity_key(cursor, header.entity_name);
  if (const Status status = check_key_free(*cursor.file, key); status != Status::ok) return status;
  // The id is given last, so that a record refused by the checks above uses none up. It goes into
  // the caller's own buffer, which `after` then views.
  header.entity_id = assign_entity_id(*cursor.file);
  addition = {Operation::add, header.entity_id, key, {}, as_text(record)};
  return Status::ok;
}

/// Enters, or takes out again, the relationships of records that are not written yet.
Status imply_ahead(std::span<const Change> additions, EntryChange entries) {
  for (const Change& addition : additions) {
    Change change = addition;
    // An addition turned round is a removal: the record becomes `before`, and `after` is empty.
    if (entries == EntryChange::remove) std::swap(change.before, change.after);
    project_dictionary().being_added = load<EntityKey>(addition.after);
    // The callback writes nothing and succeeds, so only the relationships change here. The records
    // themselves are written or given up by the caller.
    const Status status = maintain_implicit_relationships(change.id, change.key.type_number, change.before,
                                                          change.after, [] { return Status::ok; });
    if (status != Status::ok) return status;
  }
  return Status::ok;
}

/// Leaves in `additions` those that it has not written. The intent record stays pending throughout.
Status write_additions(DictionaryCursor& cursor, std::span<const Change>& additions) {
  DictionaryFile& file = *cursor.file;
  for (; !additions.empty(); additions = additions.subspan(1)) {
    const Change& addition = additions.front();
    // Names the record about to be written, so that after an interruption the pending intent
    // points at the one that may be incomplete.
    Status status = write_intent_record(file, addition.id, Operation::add);
    file.unsettled = true;  // For a program that a damaged index ends here.
    if (status == Status::ok) status = write_change(file, addition);
    file.unsettled = false;
    if (status != Status::ok) return status;
    cursor.current_key = addition.key.name;
    note_system_definition_change(addition.key.type_number, false);
  }
  return Status::ok;
}

Status make_additions(DictionaryCursor& cursor, std::span<const Change> additions) {
  const platform::StopDeferral deferral;
  DictionaryFile& file = *cursor.file;
  // Needs at least one addition, which add_entities sees to. The intent has to be on the disk
  // before the first relationship is entered.
  Status status = write_intent_record(file, additions.front().id, Operation::add);
  if (status != Status::ok) return status;
  status = imply_ahead(additions, EntryChange::add);
  if (status == Status::ok) status = write_additions(cursor, additions);
  if (status == Status::ok) return clear_intent_record(file);
  // `additions` now holds only what was not written. If the third of five records fails, two stay
  // with their relationships, and those of the last three are taken out. If that fails as well,
  // the file is unsettled and the intent stays pending.
  file.unsettled = file.unsettled || imply_ahead(additions, EntryChange::remove) != Status::ok;
  // Those written are whole, and the others have left no trace.
  if (!file.unsettled) withdraw_intent_record(file);
  end_change(file);
  return status;
}

}  // namespace

Status add_entity(DictionaryCursor& cursor, std::span<char> record) {
  Change addition{};
  if (const Status status = plan_addition(cursor, record, addition); status != Status::ok) return status;
  cursor.file->being_added = header_of(record).key();
  return make_change(cursor, addition);
}

Status add_entities(DictionaryCursor& cursor, std::span<const std::span<char>> records, Length length) {
  std::vector<Change> additions;
  // The whole batch is checked before anything is written, so one bad record leaves the dictionary
  // as it was. Ids already given to the records before it are not taken back.
  for (const std::span<char> record : records) {
    const Status status = plan_addition(cursor, record, additions.emplace_back(), length);
    if (status != Status::ok) return status;
  }
  return additions.empty() ? Status::ok : make_additions(cursor, additions);
}

Status rewrite_entity(DictionaryCursor& cursor, std::span<char> record, Length length) {
  if (const Status status = cut_to_stored_length(cursor, record, length); status != Status::ok) return status;
  AuditHeader& header = header_of(record);
  // The key comes from the name in the record, so a record whose name was altered is looked up
  // under the new name and never replaces the old entity.
  const StoredKey key = entity_key(cursor, header.entity_name);
  std::string stored;
  if (const Status status = read_stored_record(*cursor.file, key, stored); status != Status::ok) {
    return status;
  }
  // The stored id wins over whatever the caller's record holds, so a rewrite can't change an
  // entity's identity.
  header.entity_id = load<StoredHead>(stored).entity_id;
  return make_change(cursor, {Operation::rewrite, header.entity_id, key, stored, as_text(record)});
}

Status delete_entity(DictionaryCursor& cursor) {
  if (!cursor.current_key) return records::no_current_record;
  const StoredKey key = entity_key(cursor, *cursor.current_key);
  // The old contents are needed to work out which relationships go with the entity. The string has
  // to outlive make_change, as the Change only views it.
  std::string stored;
  if (const Status status = read_stored_record(*cursor.file, key, stored); status != Status::ok) {
    return status;
  }
  return make_change(cursor, {Operation::remove, load<StoredHead>(stored).entity_id, key, stored, {}});
}

}  // namespace sw::dictionary
