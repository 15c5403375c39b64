#include "records/take_back.h"

#include <algorithm>

#include "platform/drive.h"
#include "platform/file.h"
#include "records/description.h"
#include "records/errors.h"
#include "records/keyed/journal.h"
#include "records/keyed/layout.h"

namespace sw::records {
namespace {

using keyed::spare_area_position;
using keyed::spare_area_size;

std::optional<keyed::JournalContents> journal_of(std::string_view name) {
  const std::optional<std::string> journal = platform::read_file(build_file_description(name).journal_path());
  return journal ? keyed::parse_journal(*journal) : std::nullopt;
}

/// The old bytes of an entry with the patch over them, so that the spare area goes from the change's mark to
/// its patched old state in one write, and a take-back that stops half way is taken again.
std::string patched(const std::pair<std::uint32_t, std::string>& entry, std::size_t at,
                    std::string_view patch) {
  std::string bytes = entry.second;
  const std::size_t from = std::max<std::size_t>(at, entry.first);
  const std::size_t to = std::min<std::size_t>(at + patch.size(), entry.first + bytes.size());
  if (from < to) bytes.replace(from - entry.first, to - from, patch.substr(from - at, to - from));
  return bytes;
}

bool put_back(platform::File& data, const keyed::JournalContents& journal, std::size_t at,
              std::string_view patch) {
  // The last first, so that the oldest bytes of a place written twice are the ones left.
  for (std::size_t entry = journal.old_bytes.size(); entry-- > 0;) {
    const auto& old = journal.old_bytes[entry];
    if (!data.write_at(old.first, patched(old, at, patch))) return false;
  }
  const std::uint64_t length = data.size().value_or(0);
  const std::uint64_t filled = std::min(length, journal.data_length);
  if (!data.write_at(at, patch)) return false;
  if (filled > journal.in_use_end &&
      !data.write_at(journal.in_use_end, std::string(filled - journal.in_use_end, keyed::filler))) {
    return false;
  }
  return length <= journal.data_length || data.resize(journal.data_length);
}

}  // namespace

std::optional<LeftJournal> read_left_journal(std::string_view name) {
  const std::optional<keyed::JournalContents> journal = journal_of(name);
  if (!journal) return std::nullopt;
  const platform::File data(build_file_description(name).data_path(), platform::OpenMode::read);
  LeftJournal left{journal->marks, std::string(spare_area_size, '\0')};
  if (!data.read_at(spare_area_position, left.spare_area)) return std::nullopt;
  return left;
}

Status take_back_journal(std::string_view name, std::size_t offset, std::string_view patch) {
  const std::optional<keyed::JournalContents> journal = journal_of(name);
  if (!journal) return read_failed;
  if (offset + patch.size() > spare_area_size) return Status::bad_length;
  platform::File data(build_file_description(name).data_path(), platform::OpenMode::update);
  if (!data) return cannot_open;
  const bool done =
      put_back(data, *journal, spare_area_position + offset, patch) && data.sync() && data.close();
  return done ? Status::ok : write_failed;
}

bool remove_journal(std::string_view name) {
  const std::string path = build_file_description(name).journal_path();
  return !platform::file_exists(path) || platform::remove_file(path);
}

}  // namespace sw::records
