/*
 * Reads, adds, rewrites and deletes the records of a file set, and keeps its indexes in step with
 * the data file. Each writing function first makes the checks that need no change, such as those
 * for length and duplicate keys, and then passes its steps to `change`. Steps that stop part way
 * leave the set marked as failed, and `check_writable` then refuses further writes. Whether the
 * set has a free-space index decides between pieces and fixed slots.
 */
#include <string>

#include "records/keyed/fault.h"
#include "records/keyed/file_set.h"
#include "records/keyed/pieces.h"
#include "records/keyed/slots.h"

namespace sw::records::keyed {
namespace {

void check_writable(const FileSet& set) {
  require(!set.read_only, opened_read_only);
  require(!set.failed, write_failed);
}

/// The bytes of a record that the data file would hold.
std::string_view storable(const FileSet& set, std::string_view record) {
  // The least length of a variable record, but the exact one of a fixed record: with 40, a record
  // of 55 bytes is stored whole in the first case and cut to 40 in the second.
  const std::size_t length = set.data.header().record_length;
  if (set.free_space) {
    require(record.size() <= max_piece_space, record_too_long);
    require(record.size() >= length, record_too_short);
    return record;
  }
  require(record.size() >= length, Status::bad_length);
  require(!is_deleted(record), deleted_slot);
  return record.substr(0, length);
}

std::uint64_t edits_of(const FileSet& set) { return set.data.edits + set.index_file.edits; }

/// The set counts as failed when the steps stop after they began to change the files or their nodes. One that
/// they refuse before that leaves the set as sound as it was.
template <class Steps>
void change(FileSet& set, Steps steps) {
  mark_in_use(set);
  catch_up_index(set);
  // Taken after the two calls above, so that their own writes are not blamed on the steps.
  const std::uint64_t edits = edits_of(set);
  // Set in advance, so that an exception other than `Fault` also leaves the set failed.
  set.failed = true;
  try {
    steps();
  } catch (const Fault&) {
    set.failed = edits_of(set) != edits;
    throw;
  }
  set.failed = false;
}

// `find_conflict` has already ruled out a taken key in a unique index, and the position makes the
// others distinct, so a refusal here means that index and data disagree.
void add_key(RecordIndex& index, std::string_view record, Position position) {
  require(insert_key(index.tree, key_of(index, record, position), position), key_without_record);
}

void remove_key(RecordIndex& index, std::string_view record, Position position) {
  require(erase_key(index.tree, key_of(index, record, position), position), key_without_record);
}

}  // namespace

std::string_view read_record(const KeyedFile& data, Position position) {
  if (data.has_pieces()) return read_piece_record(data, position);
  const std::string_view slot = read_slot(data, position);
  require(!is_deleted(slot), deleted_slot);
  return slot;
}

void prefetch_record(const KeyedFile& data, Position position) {
  // Begins at the piece header, which a read checks first, and covers 6 * 64 = 384 bytes. Nothing
  // is checked or returned, as this only warms the cache.
  constexpr std::size_t cache_line = 64;
  constexpr std::size_t lines = 6;
  const std::string_view start =
      slice(data.mapping.bytes(), position - sizeof(PieceHeader), lines * cache_line);
  for (std::size_t offset = 0; offset < start.size(); offset += cache_line) {
    __builtin_prefetch(&start[offset]);
  }
}

std::vector<Position> record_positions(const KeyedFile& data) {
  std::vector<Position> positions;
  if (data.has_pieces()) {
    positions = piece_positions(data);
    std::erase_if(positions,
                  [&](Position piece) { return read_piece(data, piece).mark != PieceMark::record; });
    return positions;
  }
  const FileHeader& header = data.header();
  for (std::uint64_t slot = header_area_size(header); slot < data.end(); slot += header.record_length) {
    if (!is_deleted(read_slot(data, slot))) positions.push_back(slot);
  }
  return positions;
}

// The key has to lie within the first `record_length` bytes, because rewriting and deleting keep
// no more than those of the old record.
std::string_view key_value(const RecordIndex& index, std::string_view record) {
  return record.substr(index.key_offset, index.tree.format.value_length());
}

std::string key_of(const RecordIndex& index, std::string_view record, Position position) {
  std::string key(key_value(index, record));
  // Stored high byte first, so that records with equal values sort by position.
  if (index.tree.format.duplicates) key += view_of(Be(position));
  return key;
}

Position find_conflict(FileSet& set, std::string_view record, Position own) {
  for (RecordIndex& index : set.indexes) {
    if (index.tree.format.duplicates) continue;
    const std::optional<Entry> holder = find_equal(index.tree, key_value(index, record));
    // A rewrite passes the record's own position, so a key that it keeps is no conflict.
    if (holder && holder->position != own) return holder->position;
  }
  return 0;
}

Position add_record(FileSet& set, std::string_view record) {
  check_writable(set);
  record = storable(set, record);
  require(find_conflict(set, record) == 0, duplicate_key);
  FileHeader& header = set.data.header();
  require(header.serial_number != UINT32_MAX, serial_number_wrapped);
  Position position = 0;
  change(set, [&] {
    position = set.free_space ? store_in_piece(*set.free_space, record) : store_in_slot(set.data, record);
    header.serial_number = header.serial_number + 1;
    for (RecordIndex& index : set.indexes) add_key(index, record, position);
  });
  return position;
}

Position rewrite_record(FileSet& set, Position position, std::string_view record) {
  check_writable(set);
  record = storable(set, record);
  // A copy, since the view that `read_record` gives ends with the first write, while the old keys
  // are needed after it.
  const std::string old_keys(read_record(set.data, position).substr(0, set.data.header().record_length));
  require(find_conflict(set, record, position) == 0, duplicate_key);
  Position new_position = position;
  change(set, [&] {
    if (set.free_space) {
      new_position = rewrite_piece(*set.free_space, position, record);
    } else {
      write_bytes(set.data, position, record);
    }
    for (RecordIndex& index : set.indexes) {
      // A record that moved needs new entries in all indexes, even where its value is the same,
      // since they hold its position.
      if (new_position == position && key_value(index, old_keys) == key_value(index, record)) continue;
      // The old key goes first: in a unique index, an unchanged value would otherwise still be
      // taken when it is added with the new position.
      remove_key(index, old_keys, position);
      add_key(index, record, new_position);
    }
  });
  return new_position;
}

void delete_record(FileSet& set, Position position) {
  check_writable(set);
  require(set.free_space || position != set.data.header().delete_chain, already_deleted);
  const std::string old_keys(read_record(set.data, position).substr(0, set.data.header().record_length));
  change(set, [&] {
    // Keys go before the space is freed, so that no index entry leads to a freed space in between.
    for (RecordIndex& index : set.indexes) remove_key(index, old_keys, position);
    if (set.free_space) {
      free_piece(*set.free_space, position);
    } else {
      free_slot(set.data, position);
    }
  });
}

}  // namespace sw::records::keyed
