// The keyed file handler: a data file and its indexes, kept in step. Errors are thrown as a `Fault`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/description.h"
#include "records/keyed/tree.h"

namespace sw::records::keyed {

struct RecordIndex {
  Tree tree;
  std::size_t key_offset = 0;
};

/// Stays where it is once it is open, since its trees point to its files.
struct FileSet {
  KeyedFile data;
  KeyedFile index_file;
  std::optional<Tree> free_space;  ///< Of a variable-length file.
  std::vector<RecordIndex> indexes;
  bool read_only = false;
  bool changed = false;       ///< The update flags on disk are set.
  bool failed = false;        ///< The files may disagree, so the flags must stay set.
  bool index_behind = false;  ///< The index file holds writes of a journalled change that no sync covers.
};

/// Refuses to replace a data file, and leaves no file when it fails.
void create_file_set(const FileSetDescription& description);

void open_file_set(FileSet& set, const FileSetDescription& description);

/// Refuses a data file's header by which records could not be found or stored.
void check_data_header(const FileHeader& header);

/// True when an index has the described key. The position in a duplicate index follows that key, or takes the
/// place of its last four bytes.
bool describes(const IndexDescription& description, const FileHeader& header);

/// Sets the update flags ahead of the first change.
void mark_in_use(FileSet& set);

/// Syncs the data file, and then writes the changed index nodes, so that they point only at records on the
/// disk. The index file is synced too, unless a journal covers the change: see `index_behind`.
void commit(FileSet& set);

/// Syncs what a journalled change left of the index file, ahead of a change that no journal covers.
void catch_up_index(FileSet& set);

/// A change under a mark that the owner writes to the spare area next: see journal.h. Refuses a set that is
/// read-only.
void begin_journal(FileSet& set, std::string_view mark);

/// The change is over. One whose mark the spare area still holds failed part way: what it held back goes to
/// the disk, and its journal is retired, so that it can't take back what follows.
void end_journal(FileSet& set);

/// Ends the journal first.
void close_file_set(FileSet& set);

/// Good until the next change.
std::string_view read_record(const KeyedFile& data, Position position);

/// Has the processor fetch the start of a record while it does other work. Any position will do.
void prefetch_record(const KeyedFile& data, Position position);

/// Of all records that a data file holds up to its logical end, in order.
std::vector<Position> record_positions(const KeyedFile& data);

/// The part of its key that a record holds.
std::string_view key_value(const RecordIndex& index, std::string_view record);

std::string key_of(const RecordIndex& index, std::string_view record, Position position);

/// The position of another record than `own` that has one of this record's unique keys; 0 for none.
Position find_conflict(FileSet& set, std::string_view record, Position own = 0);

// These three refuse what is wrong with the request before they change anything.

Position add_record(FileSet& set, std::string_view record);
Position rewrite_record(FileSet& set, Position position, std::string_view record);
void delete_record(FileSet& set, Position position);

}  // namespace sw::records::keyed
