/*
 * Reads, changes, stores and moves whole relationship records, each kept under a key class, a type
 * number and an entity's name. A change reads the record or starts one, edits its list in memory
 * and writes it back only if the number of entries is different. Writing an empty record deletes
 * it. New verb codes are handed out here too, from a counter in the program's state that is filled
 * by reading the stored verbs.
 */
#include "dictionary/relationships.h"

#include <utility>

#include "dictionary/audit.h"
#include "dictionary/entities.h"
#include "dictionary/record_store.h"
#include "platform/program.h"

namespace sw::dictionary {
namespace {

// Gives the place of the code both for reading stored verbs and for filling in a new one.
struct RelationshipVerbRecord {
  Reserved<246> head;
  VerbCode verb_code = 0;
};

struct VerbCodes {
  // Empty until a code is first asked for.
  std::optional<int> next;
};

/// A record has room for the next whole block of ten entries.
std::size_t stored_length(const RelationshipRecord& record) {
  constexpr std::size_t block = 10;
  // 9 entries take 10 slots, but 10 take 20, since a full block brings another. 25 entries take 30
  // slots, or 123 + 30 * 13 = 513 bytes.
  return offsetof(RelationshipRecord, slots) +
         (record.entries().size() / block + 1) * block * sizeof(RelationshipEntry);
}

std::optional<StoredKey> stored_key(const EntityKey& entity, KeyClass key_class) {
  const std::optional<TypeNumber> type = type_number_of_code(entity.type_code.view());
  return type ? std::optional(StoredKey{key_class, *type, entity.entity_name}) : std::nullopt;
}

Status find_next_verb_code(std::optional<int>& next) {
  DictionaryCursor cursor = init_cursor(built_in_type(TypeNumber::relationship_verb));
  RelationshipVerbRecord verb;
  VerbCode highest = 0;
  Status status = Status::ok;
  while ((status = read_next_entity(cursor, bytes_of(verb))) == Status::ok) {
    highest = std::max(highest, verb.verb_code);
  }
  // Running out of verbs is the only good end. After any other status `next` keeps its old value,
  // as the highest code isn't known.
  if (status != Status::end_of_range) return report_dictionary_error(status);
  next = highest + 1;
  return Status::ok;
}

}  // namespace

Status new_relationship_record(const EntityKey& entity, RelationshipRecord& record) {
  const EntityTypeDescriptor* type = entity_type_by_code(entity.type_code.view());
  if (type == nullptr) return Status::reported;
  record = {{type->type_code, entity.entity_name, 0, assign_entity_id()}};
  return stamp_audit_fields(record.header, Stamp::added);
}

Status read_entity_record(const EntityKey& entity, KeyClass key_class, RelationshipRecord& record) {
  const EntityTypeDescriptor* type = entity_type_by_code(entity.type_code.view());
  if (type == nullptr) return Status::not_found;
  DictionaryCursor cursor = init_cursor(*type, project_dictionary(), key_class);
  const Status status = read_entity(cursor, bytes_of(record), entity.entity_name.view());
  if (status != Status::ok || record.entry_count <= max_relationships) return status;
  // The count is cleared so that a caller can't go on with the damaged number; the report still
  // gets it.
  const int count = std::exchange(record.entry_count, std::uint16_t{0});
  return report_system_error(record_length_error, count);
}

Status write_relationship_record(const RelationshipRecord& record, KeyClass key_class) {
  if (record.entry_count == 0) return delete_relationship_record(record.header.key(), key_class);
  const std::optional<StoredKey> key = stored_key(record.header.key(), key_class);
  if (!key) return Status::reported;
  std::string image(view_of(record));
  // Mostly this cuts off unused slots. A full record grows instead: 447 entries take 450 slots,
  // and the 39 bytes past the struct are zeros.
  image.resize(stored_length(record));
  const bool is_stored = check_key_free(project_dictionary(), *key) == name_taken;
  return write_entity_record(project_dictionary(), *key, std::move(image),
                             is_stored ? Write::rewrite : Write::add);
}

Status delete_relationship_record(const EntityKey& entity, KeyClass key_class) {
  const std::optional<StoredKey> key = stored_key(entity, key_class);
  const Status status = key ? delete_stored_record(project_dictionary(), *key) : Status::not_found;
  return status == Status::not_found ? Status::ok : status;
}

Status relationship_record_change(const EntityKey& entity, const RelationshipEntry& entry, EntryChange change,
                                  KeyClass key_class) {
  RelationshipRecord record;
  Status status = read_entity_record(entity, key_class, record);
  if (status == Status::not_found) {
    // Only an add starts a record. A removal has nothing to do when there is none.
    status = change == EntryChange::add ? new_relationship_record(entity, record) : Status::ok;
  }
  if (status != Status::ok) return status;
  const std::uint16_t count = record.entry_count;
  update_relationship_list(record, entry, change);
  // An entry is never changed in place, so an equal count means a duplicate, a refused entry or
  // nothing to remove, and the write is spared.
  return record.entry_count == count ? Status::ok : write_relationship_record(record, key_class);
}

Status move_relationship_record(const EntityKey& from, const EntityKey& to, KeyClass key_class) {
  RelationshipRecord record;
  Status status = read_entity_record(from, key_class, record);
  if (status != Status::ok) return status == Status::not_found ? Status::ok : status;
  RelationshipRecord there;
  status = read_entity_record(to, key_class, there);
  if (status == Status::ok) {
    // Only the entries are compared, because the copy has a name and an id of its own. If they
    // agree, deleting the old record completes the move.
    const bool moved_before = std::ranges::equal(there.entries(), record.entries());
    if (moved_before) return delete_relationship_record(from, key_class);
    return report_failure(Message::name_exists);
  }
  if (status != Status::not_found) return status;
  store(bytes_of(record), to);
  // The original is still stored under the old id, so the copy gets a new one.
  record.header.entity_id = assign_entity_id();
  status = write_relationship_record(record, key_class);
  // The copy is on the disk before the original goes: a loss of power could keep the delete without it.
  if (status == Status::ok) status = flush_dictionary(project_dictionary());
  return status == Status::ok ? delete_relationship_record(from, key_class) : status;
}

Status assign_verb_code(std::span<char> record) {
  std::optional<int>& next = platform::program_state<VerbCodes>().next;
  // Searches when there is no counter yet, and again when it has run out, as the highest verbs may
  // have been deleted since. Codes that are free below the highest one stay unused.
  if (next.value_or(no_verb) >= no_verb && find_next_verb_code(next) != Status::ok) return Status::reported;
  const int code = next.value_or(no_verb);
  if (code >= no_verb) return report_failure(Message::too_many_verbs);
  store(record, static_cast<VerbCode>(code), offsetof(RelationshipVerbRecord, verb_code));
  // Counted on in memory, so the next new verb needs no search and gets another code even if this
  // one isn't stored yet.
  next = code + 1;
  return Status::ok;
}

}  // namespace sw::dictionary
