// The rollback journal beside a data file: while a change is made under a mark in the spare area, the old
// bytes of what the change overwrites are in the journal, on the disk, before the data file gets the new
// ones. A repair puts them back while the spare area still holds one of the journal's marks, and cuts off
// what the change added. docs/formats/keyed-files.md gives the layout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/layout.h"
#include "platform/file.h"
#include "records/keyed/held_bytes.h"
#include "records/keyed/layout.h"

namespace sw::records::keyed {

inline constexpr std::string_view journal_magic = "SWJOURN1";
inline constexpr std::size_t max_mark_size = 64;

/// At offset 0. Rewritten only by the start of another change, and zeroed when it is retired.
struct JournalHeader {
  std::array<char, 8> magic{};
  Le<std::uint32_t> salt;  ///< Differs for every journal, and is in each of its entries.
  Le<std::uint32_t> data_length;
  Le<std::uint32_t> in_use_end;  ///< The logical end then, plus one: filler lay from there on.
  Le<std::uint16_t> mark_size;
  std::array<char, max_mark_size> mark{};
  Le<std::uint32_t> crc;  ///< Of the bytes before it.
};
static_assert(sizeof(JournalHeader) == 90);

/// Entries follow the header and each other, and are only ever appended. The old bytes follow the entry.
struct JournalEntry {
  Le<std::uint32_t> salt;
  Le<std::uint32_t> position;  ///< `further_mark` for a further mark of the change, which its bytes give.
  Le<std::uint32_t> length;
  Le<std::uint32_t> crc;  ///< Of the salt, the position, the length and the bytes.
};
static_assert(sizeof(JournalEntry) == 16);

inline constexpr std::uint32_t further_mark = UINT32_MAX;

/// The last bytes of the data file's spare area while a change lasts, written in one piece with the bytes
/// before them at every sync of the change: the journal that takes the change back, and how much of it was
/// on the disk before the data file got any of those bytes. A repair may rely on nothing less.
struct JournalStamp {
  Le<std::uint32_t> salt;
  Le<std::uint32_t> journal_end;
  Le<std::uint32_t> crc;  ///< Of the spare area before the stamp, then of the salt and the end.
};
static_assert(sizeof(JournalStamp) == 12);

/// The spare area's owner keeps to the bytes before it.
inline constexpr std::size_t journal_stamp_offset = spare_area_size - sizeof(JournalStamp);

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0);

struct JournalStart {
  std::uint32_t salt = 0;
  std::uint64_t data_length = 0;
  std::uint64_t in_use_end = 0;
};

std::string journal_header_image(const JournalStart& start, std::string_view mark);
std::string journal_entry_image(std::uint32_t salt, std::uint32_t position, std::string_view bytes);

/// The whole spare area: `owner_bytes`, the bytes before the stamp, then a stamp made for them.
std::string stamped_spare_area(std::string_view owner_bytes, std::uint32_t salt, std::uint64_t journal_end);

/// None unless the spare area ends in a stamp that was made for the bytes before it.
std::optional<JournalStamp> stamp_of(std::string_view spare_area);

/// A journal as a repair reads it: the header and the entries up to the first that is not whole.
struct JournalContents {
  std::uint32_t salt = 0;
  std::uint64_t whole_end = 0;  ///< Of the last whole entry.
  std::uint64_t data_length = 0;
  std::uint64_t in_use_end = 0;
  std::vector<std::string> marks;
  std::vector<std::pair<std::uint32_t, std::string>> old_bytes;  ///< By position, in the order written.
};

/// None when the header is not whole.
std::optional<JournalContents> parse_journal(std::string_view journal);

/// True for one that applies to nothing: retired, or made while its header never reached the disk.
bool retired_journal(std::string_view journal);

/// The journal of a data file while it is open for changes.
struct Journal {
  std::string path;
  platform::File file;  ///< Opened at the first change.
  bool active = false;  ///< A change is being made.
  std::uint32_t salt = 0;
  std::uint64_t in_use_end = 0;  ///< At the start of the change: bytes from there on are written at once.
  std::uint64_t end = 0;         ///< Where the next entry goes.
  Ranges journaled;
  std::vector<std::string> marks;
  bool stamping = false;  ///< Each sync stamps the spare area, until the journal is to be retired.
};

/// A salt that no journal made before has, as far as a clock and a counter can tell.
std::uint32_t new_salt();

struct KeyedFile;

/// Holds back every overwrite of the file from now on, with its old bytes journaled first. The journal is on
/// the disk when this returns, before the caller writes the mark. Called again during the change, it adds
/// the further mark that the change goes on under.
void begin_journal(KeyedFile& file, std::string_view mark);

/// Journals the old bytes of what is held back, syncs the journal, then writes what is held back and the
/// stamp.
void write_held_bytes(KeyedFile& file);

/// The change failed part way and its journal is to be retired: the next sync takes the stamp away, so that
/// a repair doesn't look for the journal.
void remove_stamp(KeyedFile& file);

/// True while the spare area holds one of the change's marks, so that the journal would take the change back.
bool marked(const KeyedFile& file);

/// Makes the journal one that applies to nothing, on the disk.
void retire_journal(Journal& journal);

}  // namespace sw::records::keyed
