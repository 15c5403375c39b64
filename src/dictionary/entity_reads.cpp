/*
 * Looks up dictionary records by name, by id or by place, and gives them back with the type code
 * that callers expect in their key. Reads through a cursor stay within its key class and entity
 * type: a record outside the two counts as the end of the range. Reads by id or place have no
 * cursor and take the type from the record found. The file has one current record, which any read
 * may move, so a step forward first checks where it stands.
 */
#include <algorithm>

#include "dictionary/entities.h"
#include "dictionary/record_store.h"

namespace sw::dictionary {
namespace {

constexpr std::size_t smallest_buffer = 39;

StoredKey key_at(const DictionaryCursor& cursor, const EntityName& name) {
  return {cursor.key_class, cursor.entity_type->type_number, name};
}

// Class and type number are part of every search. The name is cut to the given length: 3 searches
// by the first three characters, and anything over 32 counts as 32.
std::string_view search_key(const StoredKey& key, std::size_t name_length) {
  return view_of(key).substr(0, offsetof(StoredKey, name) + std::min(name_length, entity_name_width));
}

/// Moves the cursor to the record that a search has found, if that is one of its own.
Status follow_search(DictionaryCursor& cursor, Status status) {
  if (status != Status::ok) return status;
  const StoredKey found = current_head(*cursor.file).key;
  // The key compared with is built from the name just found, so only class and type number can
  // differ. They do when a search runs past the last entity of the type into other records.
  if (found != key_at(cursor, found.name)) return Status::end_of_range;
  cursor.current_key = found.name;
  return Status::ok;
}

template <class Read>
Status read_through(DictionaryCursor& cursor, std::span<char> buffer, Read read) {
  if (buffer.size() < smallest_buffer) return buffer_too_small;
  std::ranges::fill(buffer, '\0');
  const Status status = follow_search(cursor, read(cursor.file->handle));
  if (status == Status::ok) restore_entity_key(buffer, cursor.entity_type->type_code);
  // By now the read may have put a record of another type here, which the caller is not to see.
  if (status == Status::end_of_range) std::ranges::fill(buffer, '\0');
  return status;
}

template <class Read>
Status read_of_any_type(std::span<char> buffer, Read read) {
  if (buffer.size() < smallest_buffer) return buffer_too_small;
  std::ranges::fill(buffer, '\0');
  DictionaryFile& file = project_dictionary();
  const Status status = read(file.handle);
  if (status != Status::ok) return status == Status::not_found ? Status::end_of_range : status;
  const StoredKey key = current_head(file).key;
  const EntityTypeDescriptor* type = entity_type_by_number(key.type_number);
  // Log records, and records whose number belongs to no type, are reported like a missing one.
  if (key.key_class == KeyClass::log || type == nullptr) return Status::end_of_range;
  restore_entity_key(buffer, type->type_code);
  return Status::ok;
}

}  // namespace

Status find_entity_key(DictionaryCursor& cursor, std::string_view name, std::size_t length, Search search) {
  const StoredKey key = key_at(cursor, name);
  return follow_search(
      cursor, records::recfindk(cursor.file->handle, search_key(key, length), records::Index::name, search));
}

Status read_entity(DictionaryCursor& cursor, std::span<char> buffer, std::string_view name,
                   std::size_t length, Search search) {
  // The name may lie in the buffer, so it is taken before that is cleared.
  const StoredKey key = key_at(cursor, name);
  return read_through(cursor, buffer, [&](records::FileSetHandle& handle) {
    return records::recgetk(handle, buffer, search_key(key, length), records::Index::name, search);
  });
}

Status read_entity_of(TypeNumber built_in, std::string_view name, std::span<char> buffer) {
  DictionaryCursor cursor = init_cursor(built_in_type(built_in));
  return read_entity(cursor, buffer, name);
}

Status read_next_entity(DictionaryCursor& cursor, std::span<char> buffer) {
  const StoredKey key = key_at(cursor, cursor.current_key.value_or(EntityName{}));
  const Status status = read_through(cursor, buffer, [&](records::FileSetHandle& handle) {
    // The plain step works only while the file still stands on the cursor's record. When another
    // read has moved it, the search below finds the place again, even if the cursor's own record
    // is gone.
    if (current_head(*cursor.file).key == key) return records::record_next(handle, buffer);
    return records::recgetk(handle, buffer, view_of(key), records::Index::name, Search::greater);
  });
  return status == Status::not_found ? Status::end_of_range : status;
}

// Only a cursor without a current key searches for the prefix; one that has a key steps on from
// there. With AB1, AB2 and AC stored, the prefix AB gives the first two; the third call reads AC
// and reports the end.
Status read_next_with_prefix(DictionaryCursor& cursor, std::span<char> buffer, std::string_view prefix) {
  const Status status = cursor.current_key ? read_next_entity(cursor, buffer)
                                           : read_entity(cursor, buffer, prefix, prefix.size());
  if (status != Status::ok) return is_missing(status) ? Status::end_of_range : status;
  return cursor.current_key && cursor.current_key->view().starts_with(prefix) ? status : Status::end_of_range;
}

Status read_entity_by_id(EntityId id, std::span<char> buffer) {
  return read_of_any_type(buffer, [&](records::FileSetHandle& handle) {
    return records::recgetk(handle, buffer, view_of(Le<EntityId>(id)), records::Index::entity_id);
  });
}

Status read_entity_at(records::RecordPlace place, std::span<char> buffer) {
  return read_of_any_type(
      buffer, [&](records::FileSetHandle& handle) { return read_record_at(handle, buffer, place); });
}

std::optional<EntityKey> entity_key_by_id(EntityId id) {
  AuditHeader header;
  if (read_entity_by_id(id, bytes_of(header)) != Status::ok) return std::nullopt;
  return header.key();
}

std::optional<EntityId> entity_id_of(const EntityKey& key) {
  const EntityTypeDescriptor* type = entity_type_by_code(key.type_code.view());
  if (type == nullptr) return std::nullopt;
  DictionaryCursor cursor = init_cursor(*type);
  if (find_entity_key(cursor, key.entity_name.view()) != Status::ok) return std::nullopt;
  // The search has made the record it found the current one, so the id can be taken from its head
  // without reading the record.
  return current_head(*cursor.file).entity_id;
}

}  // namespace sw::dictionary
