/*
 * Builds and checks the byte images of the journal and of the stamp in the spare area, and leaves
 * reading and writing files to its callers. A checksum guards each header, entry and stamp, and
 * the salt ties entries to their header. `parse_journal` reads the header, then entry after entry
 * until one fails a check, so a torn tail drops off and the whole entries before it still count.
 */
#include "records/keyed/journal.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace sw::records::keyed {
namespace {

std::optional<JournalEntry> whole_entry(std::string_view journal, std::size_t at, std::uint32_t salt) {
  if (at + sizeof(JournalEntry) > journal.size()) return std::nullopt;
  const auto entry = load<JournalEntry>(journal.substr(at, sizeof(JournalEntry)));
  // A new journal overwrites the file from offset 0 without cutting it, so entries of a longer,
  // earlier one may follow with a good checksum. Their salt tells them apart. The size check above
  // keeps the subtraction from wrapping below zero.
  if (entry.salt != salt || entry.length > journal.size() - at - sizeof entry) return std::nullopt;
  const std::string_view bytes = journal.substr(at + sizeof entry, entry.length);
  const std::string_view fields = journal.substr(at, offsetof(JournalEntry, crc));
  if (crc32(bytes, crc32(fields)) != entry.crc) return std::nullopt;
  return entry;
}

}  // namespace

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc) {
  // Undoes the inversion that ended an earlier call, so `crc32(b, crc32(a))` equals the checksum
  // of a followed by b. The checks of entries and stamps rely on this chaining.
  crc = ~crc;
  for (const char byte : bytes) {
    crc ^= static_cast<unsigned char>(byte);
    // `0U - 1U` wraps to all ones, so the polynomial is applied just when the lowest bit is set.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return ~crc;
}

std::string journal_header_image(const JournalStart& start, std::string_view mark) {
  // `mark` must not exceed `max_mark_size`: the copy below stops there, while `mark_size` would
  // still give the full length. `begin_journal` checks this.
  JournalHeader header{.salt = start.salt,
                       .data_length = static_cast<std::uint32_t>(start.data_length),
                       .in_use_end = static_cast<std::uint32_t>(start.in_use_end),
                       .mark_size = static_cast<std::uint16_t>(mark.size())};
  journal_magic.copy(header.magic.data(), header.magic.size());
  mark.copy(header.mark.data(), header.mark.size());
  header.crc = crc32(view_of(header).substr(0, offsetof(JournalHeader, crc)));
  return std::string(view_of(header));
}

std::string journal_entry_image(std::uint32_t salt, std::uint32_t position, std::string_view bytes) {
  JournalEntry entry{.salt = salt, .position = position, .length = static_cast<std::uint32_t>(bytes.size())};
  entry.crc = crc32(bytes, crc32(view_of(entry).substr(0, offsetof(JournalEntry, crc))));
  return std::string(view_of(entry)) + std::string(bytes);
}

std::uint32_t stamp_crc(std::string_view owner_bytes, const JournalStamp& stamp) {
  return crc32(view_of(stamp).substr(0, offsetof(JournalStamp, crc)), crc32(owner_bytes));
}

std::string stamped_spare_area(std::string_view owner_bytes, std::uint32_t salt, std::uint64_t journal_end) {
  // `owner_bytes` has to be exactly `journal_stamp_offset` long. The checksum takes in all of it,
  // but the image keeps only that many bytes, so a longer one would get a stamp that `stamp_of`
  // rejects.
  JournalStamp stamp{.salt = salt, .journal_end = static_cast<std::uint32_t>(journal_end)};
  stamp.crc = stamp_crc(owner_bytes, stamp);
  return std::string(owner_bytes.substr(0, journal_stamp_offset)) + std::string(view_of(stamp));
}

std::optional<JournalStamp> stamp_of(std::string_view spare_area) {
  if (spare_area.size() != spare_area_size) return std::nullopt;
  const auto stamp = load<JournalStamp>(spare_area.substr(journal_stamp_offset));
  // Fails also when the owner's bytes changed without a new stamp, since the checksum starts with
  // them.
  if (stamp_crc(spare_area.substr(0, journal_stamp_offset), stamp) != stamp.crc) return std::nullopt;
  return stamp;
}

std::optional<JournalContents> parse_journal(std::string_view journal) {
  if (journal.size() < sizeof(JournalHeader)) return std::nullopt;
  const auto header = load<JournalHeader>(journal.substr(0, sizeof(JournalHeader)));
  if (as_text(header.magic) != journal_magic || header.mark_size > max_mark_size ||
      header.in_use_end > header.data_length ||
      crc32(journal.substr(0, offsetof(JournalHeader, crc))) != header.crc) {
    return std::nullopt;
  }
  JournalContents contents{.salt = header.salt,
                           .whole_end = sizeof header,
                           .data_length = header.data_length,
                           .in_use_end = header.in_use_end,
                           .marks = {std::string(as_text(header.mark).substr(0, header.mark_size))}};
  // Each pass moves on by at least the 16 bytes of an entry, so the loop ends even when entries
  // have no bytes.
  for (std::size_t at = sizeof header; const auto entry = whole_entry(journal, at, header.salt);) {
    std::string bytes(journal.substr(at + sizeof(JournalEntry), entry->length));
    // Old bytes lie within the file as it was: an entry that says otherwise was not written by a change.
    if (entry->position != further_mark &&
        std::uint64_t{entry->position} + entry->length > contents.data_length) {
      // The sum is made in 64 bits, because position 0xFFFFFFF0 with length 0x20 would wrap to
      // 0x10 in 32 and pass. `whole_end` stays at the end of the entry before.
      break;
    }
    if (entry->position == further_mark) {
      contents.marks.push_back(std::move(bytes));
    } else {
      contents.old_bytes.emplace_back(entry->position, std::move(bytes));
    }
    at += sizeof(JournalEntry) + entry->length;
    contents.whole_end = at;
  }
  return contents;
}

bool retired_journal(std::string_view journal) {
  // An empty file passes too, as `all_of` is true for no bytes.
  return std::ranges::all_of(journal.substr(0, sizeof(JournalHeader)), [](char byte) { return byte == 0; });
}

std::uint32_t new_salt() {
  static std::uint32_t counter = 0;
  // Either clock alone may repeat a value, the steady one after a restart and the system one when
  // it is set back. The counter, as the starting checksum, separates two calls within one tick.
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count();
  return crc32(view_of(Le<std::int64_t>(ticks)), ++counter);
}

}  // namespace sw::records::keyed
