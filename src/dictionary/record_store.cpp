/*
 * Reads, writes and deletes whole records by stored key or entity id. A rewrite or a deletion
 * first finds the key, because the record layer then acts on the record last found. Each change
 * that succeeds is counted in `writes`, from which callers tell whether a failed operation had
 * begun.
 */
#include "dictionary/record_store.h"

namespace sw::dictionary {
namespace {

// The buffer is opened to its full 6138 bytes for the read and then cut to the length read, say
// 200. After a failure it is empty, so nothing of an earlier record remains.
Status read_whole(DictionaryFile& file, std::string_view key, records::Index index, std::string& record) {
  record.resize(max_stored_length);
  const Status status = records::recgetk(file.handle, record, key, index);
  record.resize(status == Status::ok ? std::min(records::length_read(file.handle), record.size()) : 0);
  return status;
}

/// A write that fails part way leaves the file set refusing changes, which a flush finds out.
Status counted(DictionaryFile& file, Status status) {
  if (status == Status::ok) ++file.writes;
  return status;
}

}  // namespace

StoredHead current_head(const DictionaryFile& file) {
  return load<StoredHead>(records::key_buffer(file.handle));
}

// Finding nothing is the good outcome here. Failures other than `not_found` are passed on, so they
// can't be taken for a free name.
Status check_key_free(DictionaryFile& file, const StoredKey& key) {
  const Status found = records::recfindk(file.handle, view_of(key));
  if (found == Status::not_found) return Status::ok;
  return found == Status::ok ? name_taken : found;
}

Status read_stored_record(DictionaryFile& file, const StoredKey& key, std::string& record) {
  return read_whole(file, view_of(key), records::Index::name, record);
}

Status read_stored_record(DictionaryFile& file, EntityId id, std::string& record) {
  return read_whole(file, view_of(Le<EntityId>(id)), records::Index::entity_id, record);
}

Status write_entity_record(DictionaryFile& file, const StoredKey& key, std::string record, Write write) {
  if (record.size() < sizeof(AuditHeader) || record.size() > max_stored_length) return Status::bad_length;
  // The caller's key is blanked in full first, so that none of its bytes are left over where the
  // stored key doesn't cover them.
  store(record, EntityKey{});
  store(record, key);
  if (write == Write::add) return counted(file, records::recput(file.handle, record));
  const Status status = records::recfindk(file.handle, view_of(key));
  return status == Status::ok ? counted(file, records::recupdat(file.handle, record)) : status;
}

Status delete_stored_record(DictionaryFile& file, const StoredKey& key) {
  const Status status = records::recfindk(file.handle, view_of(key));
  return status == Status::ok ? counted(file, records::record_delete(file.handle)) : status;
}

// The name is loaded before the store begins, which matters because both keys occupy the start of
// the same record.
void restore_entity_key(std::span<char> record, const TypeCode& code) {
  store(record, EntityKey{code, load<StoredKey>(as_text(record)).name});
}

}  // namespace sw::dictionary
