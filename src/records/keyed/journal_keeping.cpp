/*
 * Does the file work of the journal and keeps the order that a rollback depends on: old bytes are
 * synced in the journal before the data file gets new ones. `begin_journal` saves the header area
 * at once, and `write_held_bytes` adds whatever else is about to be overwritten. `journaled`
 * remembers what is saved, so that a later overwrite of the same bytes doesn't save the change's
 * own data as old. After a failed change, `remove_stamp` must be committed before `retire_journal`
 * runs.
 */
#include <string>

#include "records/keyed/fault.h"
#include "records/keyed/keyed_file.h"

namespace sw::records::keyed {
namespace {

void append(Journal& journal, std::string_view entries) {
  if (entries.empty()) return;
  require(journal.file.write_at(journal.end, entries) && journal.file.sync(), write_failed);
  // Moves only after the sync, so a stamp, which records `end`, never counts bytes that may not be
  // on the disk.
  journal.end += entries.size();
}

/// The old bytes of what is held back that the journal lacks.
std::string entries_for_held(KeyedFile& file) {
  Journal& journal = file.journal;
  std::string entries;
  for (const auto& [position, bytes] : file.held) {
    for (const auto& [from, to] : uncovered(journal.journaled, position, position + bytes.size())) {
      // What is held is not in the file yet, so the mapping still gives the old bytes. If 0-1000
      // is journaled and 990-1010 is held, only 1000-1010 gets an entry.
      const std::string_view old = file.mapping.bytes().substr(from, to - from);
      entries += journal_entry_image(journal.salt, static_cast<Position>(from), old);
    }
    add_range(journal.journaled, position, position + bytes.size());
  }
  return entries;
}

/// In the same write as the owner's bytes, so that the data file never holds the mark of a change without the
/// stamp of its journal. The spare area lies in the header area, whose old bytes the journal has.
void stamp(KeyedFile& file) {
  const std::string owner_bytes(read_bytes(file, spare_area_position, journal_stamp_offset));
  hold(file.held, spare_area_position, stamped_spare_area(owner_bytes, file.journal.salt, file.journal.end));
}

void start_journal(KeyedFile& file, std::string_view mark) {
  Journal& journal = file.journal;
  if (!journal.file) journal.file = platform::File(journal.path, platform::OpenMode::update_or_create);
  require(static_cast<bool>(journal.file), cannot_create);
  journal.salt = new_salt();
  journal.in_use_end = file.end();
  journal.marks = {std::string(mark)};
  journal.journaled.clear();
  journal.stamping = true;
  const std::size_t header_area = header_area_size(file.header());
  std::string image = journal_header_image({journal.salt, file.length, file.end()}, mark);
  // Saved whole and up front, because `stamp` adds to the held bytes after their entries have been
  // made.
  image += journal_entry_image(journal.salt, 0, file.mapping.bytes().substr(0, header_area));
  // Starts over at the front of the file. With a header area of 1024 bytes, `end` becomes 90 + 16
  // + 1024 = 1130.
  journal.end = 0;
  append(journal, image);
  add_range(journal.journaled, 0, header_area);
  // Set last, so that a failed write or sync above leaves no active journal.
  journal.active = true;
}

}  // namespace

void begin_journal(KeyedFile& file, std::string_view mark) {
  require(mark.size() <= max_mark_size && spare_area_position + mark.size() <= file.length,
          Status::bad_length);
  if (!file.journal.active) return start_journal(file, mark);
  append(file.journal, journal_entry_image(file.journal.salt, further_mark, mark));
  file.journal.marks.emplace_back(mark);
}

void write_held_bytes(KeyedFile& file) {
  append(file.journal, entries_for_held(file));
  // Comes after the append, whose new `end` it records, and before the loop, which writes the
  // stamp along with the rest. It happens even when nothing else is held.
  if (file.journal.active && file.journal.stamping) stamp(file);
  for (const auto& [position, bytes] : file.held) {
    require(file.file.write_at(position, bytes), write_failed);
  }
  // Reached only when every write succeeded; a failure leaves all runs held. Syncing the data file
  // is left to the caller.
  file.held.clear();
  file.assembled.clear();
}

void remove_stamp(KeyedFile& file) {
  // Without this the next `write_held_bytes` would put a new stamp over the zeros.
  file.journal.stamping = false;
  hold(file.held, spare_area_position + journal_stamp_offset, std::string(sizeof(JournalStamp), '\0'));
}

bool marked(const KeyedFile& file) {
  for (const std::string& mark : file.journal.marks) {
    if (read_bytes(file, spare_area_position, mark.size()) == mark) return true;
  }
  return false;
}

void retire_journal(Journal& journal) {
  // Zeroing the header is enough: without its magic `parse_journal` gives nothing, whatever
  // entries follow.
  const std::string zeros(sizeof(JournalHeader), '\0');
  require(journal.file.write_at(0, zeros) && journal.file.sync(), write_failed);
  journal.active = false;
  journal.stamping = false;
}

}  // namespace sw::records::keyed
