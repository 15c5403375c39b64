#include "records/take_back.h"

#include <algorithm>

#include "platform/drive.h"
#include "platform/file.h"
#include "platform/host.h"
#include "records/description.h"
#include "records/errors.h"
#include "records/keyed/journal.h"
#include "records/keyed/layout.h"

namespace sw::records {
namespace {

using keyed::spare_area_position;
using keyed::spare_area_size;

/// The journal's bytes, or what keeps them from being read. A link is not followed, even within the drive:
/// what it leads to is no journal that this set wrote.
JournalFault read_journal_file(const std::string& path, std::string& bytes) {
  const std::size_t name = path.rfind('\\') + 1;
  const std::optional<std::string> directory = platform::host_path(path.substr(0, name));
  const std::optional<std::string> entry =
      directory ? platform::find_host_entry(*directory, path.substr(name)) : std::nullopt;
  if (!entry) return JournalFault::missing;
  switch (platform::host_entry_kind(*directory + '/' + *entry)) {
    case platform::HostEntryKind::file:
      break;
    case platform::HostEntryKind::link:
      return JournalFault::link;
    case platform::HostEntryKind::folder:
      return JournalFault::folder;
    default:
      return JournalFault::unreadable;
  }
  std::optional<std::string> read = platform::read_file(path);
  if (!read) return JournalFault::unreadable;
  bytes = std::move(*read);
  return JournalFault::none;
}

/// What the journal lacks of what the stamp relies on.
JournalFault fault_against(const keyed::JournalContents& journal, std::size_t size,
                           const keyed::JournalStamp& stamp) {
  if (journal.salt != stamp.salt) return JournalFault::damaged;
  if (journal.whole_end >= stamp.journal_end) return JournalFault::none;
  return size < stamp.journal_end ? JournalFault::cut_short : JournalFault::damaged;
}

std::optional<keyed::JournalContents> journal_of(std::string_view name) {
  std::string bytes;
  const std::string path = build_file_description(name).journal_path();
  if (read_journal_file(path, bytes) != JournalFault::none) return std::nullopt;
  return keyed::parse_journal(bytes);
}

/// The old bytes of an entry with `kept` over the part of them that lies in [at, at + kept).
std::string patched(const std::pair<std::uint32_t, std::string>& entry, std::size_t at,
                    std::string_view kept) {
  std::string bytes = entry.second;
  const std::size_t from = std::max<std::size_t>(at, entry.first);
  const std::size_t to = std::min<std::size_t>(at + kept.size(), entry.first + bytes.size());
  if (from < to) bytes.replace(from - entry.first, to - from, kept.substr(from - at, to - from));
  return bytes;
}

/// The spare area as it was before the change: the old bytes that an entry has of it, the first entry's
/// last, over the area as it is now.
std::string old_spare_area(const keyed::JournalContents& journal, std::string spare) {
  for (std::size_t entry = journal.old_bytes.size(); entry-- > 0;) {
    const auto& [position, bytes] = journal.old_bytes[entry];
    const std::uint64_t from = std::max<std::uint64_t>(position, spare_area_position);
    const std::uint64_t to =
        std::min<std::uint64_t>(position + bytes.size(), spare_area_position + spare.size());
    if (from < to) spare.replace(from - spare_area_position, to - from, bytes, from - position, to - from);
  }
  return spare;
}

/// Everything but the spare area, which keeps the change's mark so that a repair cut short is made again.
bool put_back_records(platform::File& data, const keyed::JournalContents& journal, std::string_view spare) {
  // The last first, so that the oldest bytes of a place written twice are the ones left.
  for (std::size_t entry = journal.old_bytes.size(); entry-- > 0;) {
    const auto& old = journal.old_bytes[entry];
    if (!data.write_at(old.first, patched(old, spare_area_position, spare))) return false;
  }
  const std::uint64_t length = data.size().value_or(0);
  const std::uint64_t filled = std::min(length, journal.data_length);
  if (filled > journal.in_use_end &&
      !data.write_at(journal.in_use_end, std::string(filled - journal.in_use_end, keyed::filler))) {
    return false;
  }
  return length <= journal.data_length || data.resize(journal.data_length);
}

/// One write, which no cut tears: the spare area lies within the first sector.
bool put_back_spare_area(platform::File& data, std::string spare, std::size_t offset,
                         std::string_view patch) {
  spare.replace(offset, patch.size(), patch);
  std::fill(spare.begin() + keyed::journal_stamp_offset, spare.end(), '\0');
  return data.write_at(spare_area_position, spare);
}

}  // namespace

std::optional<LeftJournal> read_left_journal(std::string_view name) {
  const platform::File data(build_file_description(name).data_path(), platform::OpenMode::read);
  LeftJournal left{.spare_area = std::string(spare_area_size, '\0')};
  if (!data.read_at(spare_area_position, left.spare_area)) return std::nullopt;
  const std::optional<keyed::JournalStamp> stamp = keyed::stamp_of(left.spare_area);
  left.stamped = stamp.has_value();
  std::string bytes;
  left.fault = read_journal_file(build_file_description(name).journal_path(), bytes);
  if (left.fault == JournalFault::missing && !stamp) return std::nullopt;
  if (left.fault != JournalFault::none) return left;
  const std::optional<keyed::JournalContents> journal = keyed::parse_journal(bytes);
  if (!journal) {
    if (!stamp && keyed::retired_journal(bytes)) return std::nullopt;
    left.fault = JournalFault::damaged;
    return left;
  }
  left.marks = journal->marks;
  if (stamp) left.fault = fault_against(*journal, bytes.size(), *stamp);
  return left;
}

Status take_back_journal(std::string_view name, std::size_t offset, std::string_view patch) {
  const std::optional<keyed::JournalContents> journal = journal_of(name);
  if (!journal) return read_failed;
  if (offset + patch.size() > keyed::journal_stamp_offset) return Status::bad_length;
  platform::File data(build_file_description(name).data_path(), platform::OpenMode::update);
  if (!data) return cannot_open;
  std::string spare(spare_area_size, '\0');
  const bool done = data.read_at(spare_area_position, spare) && put_back_records(data, *journal, spare) &&
                    data.sync() &&
                    put_back_spare_area(data, old_spare_area(*journal, spare), offset, patch) &&
                    data.sync() && data.close();
  return done ? Status::ok : write_failed;
}

bool remove_journal(std::string_view name) {
  const std::string path = build_file_description(name).journal_path();
  return !platform::file_exists(path) || platform::remove_file(path);
}

}  // namespace sw::records
