#include "records/keyed/file_set.h"

#include "records/keyed/fault.h"

namespace sw::records::keyed {
namespace {

KeyedFile open_clean_file(std::string_view path, FileMode mode) {
  const bool read_only = mode == FileMode::read_only;
  KeyedFile file = open_keyed_file(path, read_only ? platform::OpenMode::read : platform::OpenMode::update);
  require(file.header().update_flag == UpdateFlag::clean, not_closed_cleanly);
  const int mode_word = number_of(mode) | (file.has_pieces() ? number_of(FileMode::variable_length) : 0);
  if (!read_only && file.header().mode != mode_word) {
    file.header().mode = mode_word;
    write_headers(file);
  }
  return file;
}

void open_indexes(FileSet& set, const std::vector<IndexDescription>& descriptions) {
  require(set.index_file.header().type == FileType::index, unknown_file_type);
  require(descriptions.size() <= max_indexes, too_many_indexes);
  require(descriptions.size() == set.index_file.headers.size(), index_count_mismatch);
  for (const IndexDescription& description : descriptions) {
    const FileHeader& header = set.index_file.headers[set.indexes.size()];
    require(describes(description, header), key_length_mismatch);
    require(description.key_offset + description.key_length <= set.data.header().record_length,
            bad_record_length);
    set.indexes.push_back({open_tree(set.index_file, set.indexes.size()), description.key_offset});
  }
}

/// New bytes go to the logical end, so a header that misplaces it would have records overwritten. The
/// physical end may lie below the logical end, though not within the header area.
void check_ends(const KeyedFile& file) {
  require(file.end() >= header_area_size(file.header()) && !physical_end_misplaced(file), beyond_logical_end);
  require(file.end() <= file.length, read_failed);
}

void set_update_flag(KeyedFile& file, UpdateFlag flag) {
  file.header().update_flag = flag;
  write_headers(file);
}

/// The counters change only along with bytes that are not yet on the disk.
void write_counters(const FileSet& set, KeyedFile& file) {
  if (set.changed && file.unsynced) write_headers(file);
}

void sync_with_headers(const FileSet& set, KeyedFile& file) {
  write_counters(set, file);
  sync(file);
}

}  // namespace

void check_data_header(const FileHeader& header) {
  require(header.type != FileType::index, unknown_file_type);
  if (header.type == FileType::fixed_data) {
    require(header.record_length >= sizeof(DeletedSlot), bad_record_length);
  } else {
    require(header.node_size >= spare_area_position + spare_area_size, bad_node_size);
    require(header.key_length == sizeof(FreeSpaceKey) && header.duplicates != 0 && header.key_type == 0,
            bad_key);
  }
}

bool describes(const IndexDescription& description, const FileHeader& header) {
  return header.key_length == description.key_length ||
         (header.duplicates != 0 && header.key_length == description.key_length + sizeof(Position));
}

void open_file_set(FileSet& set, const FileSetDescription& description) {
  set.read_only = description.mode == FileMode::read_only;
  set.data = open_clean_file(description.data_path(), description.mode);
  set.index_file =
      open_clean_file(description.index_path(), set.read_only ? FileMode::read_only : FileMode{});
  check_data_header(set.data.header());
  set.data.journal.path = description.journal_path();
  if (set.data.has_pieces()) set.free_space = open_tree(set.data, 0);
  open_indexes(set, description.indexes);
}

// Each file's flag is on the disk before anything else of a change reaches it, and is cleared only once the
// rest is there too. So a file whose flag reads clean after a loss of power is the one that was opened or
// the one that was closed. A commit writes the headers' counters along, so that clearing a flag changes no
// other byte.

void mark_in_use(FileSet& set) {
  if (set.changed) return;
  check_ends(set.data);
  check_ends(set.index_file);
  set.failed = true;
  for (KeyedFile* file : {&set.data, &set.index_file}) {
    set_update_flag(*file, UpdateFlag::in_use);
    sync(*file);
  }
  set.changed = true;
  set.failed = false;
}

// While a journal covers the change, the index file goes unsynced until the next change that none covers, or
// the close. Its flag, synced ahead of the first change, has a repair after a loss of power make every index
// anew from the records. The old index file helps that rebuild only past a piece that a torn write broke
// before the logical end, and the journal puts back every such overwrite before the rebuild reads a byte.

void commit(FileSet& set) {
  require(!set.failed, write_failed);
  set.failed = true;
  if (set.free_space) write_changed_nodes(*set.free_space);
  sync_with_headers(set, set.data);
  for (RecordIndex& index : set.indexes) write_changed_nodes(index.tree);
  if (set.data.journal.active) {
    write_counters(set, set.index_file);
    set.index_behind = set.index_behind || set.index_file.unsynced;
  } else {
    sync_with_headers(set, set.index_file);
    set.index_behind = false;
  }
  set.failed = false;
}

void catch_up_index(FileSet& set) {
  if (!set.index_behind || set.data.journal.active) return;
  sync(set.index_file);
  set.index_behind = false;
}

void begin_journal(FileSet& set, std::string_view mark) {
  require(!set.read_only, opened_read_only);
  require(!set.failed, write_failed);
  begin_journal(set.data, mark);
}

void end_journal(FileSet& set) {
  Journal& journal = set.data.journal;
  if (!journal.active) return;
  const bool failed_part_way = marked(set.data);
  if (failed_part_way) remove_stamp(set.data);
  if (failed_part_way || !set.data.held.empty()) commit(set);
  if (failed_part_way) retire_journal(journal);
  journal.active = false;
}

void close_file_set(FileSet& set) {
  require(!set.failed, write_failed);
  end_journal(set);
  if (set.changed) {
    commit(set);
    for (KeyedFile* file : {&set.index_file, &set.data}) {
      set_update_flag(*file, UpdateFlag::clean);
      sync(*file);
    }
  }
  require(set.index_file.file.close() && set.data.file.close(), close_failed);
}

}  // namespace sw::records::keyed
