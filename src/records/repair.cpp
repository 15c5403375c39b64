#include "records/repair.h"

#include <algorithm>
#include <tuple>

#include "platform/drive.h"
#include "records/keyed/checker.h"
#include "records/keyed/fault.h"

namespace sw::records {
namespace {

using namespace keyed;

/// Whether the walk of the pieces may step over this one.
bool is_whole(const KeyedFile& data, std::uint64_t at, const PieceHeader& piece) {
  if (!piece.marked() || at + sizeof piece + piece.space > data.length) return false;
  return piece.mark != PieceMark::record ||
         (piece.used >= data.header().record_length && piece.used <= piece.space);
}

/// Filler or nothing from `from` to `to`, or to the end of the file.
bool never_written(const KeyedFile& data, std::uint64_t from, std::uint64_t to) {
  const std::string_view bytes = read_bytes(data, from, std::min(to, data.length) - from);
  return std::ranges::all_of(bytes, [](char byte) { return byte == filler || byte == '\0'; });
}

/// The header's logical end is the least that was in use at the last commit: the pieces go on up to the
/// filler, or up to one that was being added to the end of the file. Past that end no sync need have reached,
/// so the first piece that is not whole there ends them, whatever it holds. Before it only a piece that was
/// never written may end them, when the header of a commit reached the disk ahead of the pieces it counts.
std::uint64_t end_of_pieces(const KeyedFile& data) {
  const std::uint64_t durable_end = data.end();
  std::uint64_t end = header_area_size(data.header());
  while (end + sizeof(PieceHeader) <= data.length) {
    const std::string_view bytes = read_bytes(data, end, sizeof(PieceHeader));
    const auto piece = load<PieceHeader>(bytes);
    if (!is_whole(data, end, piece)) {
      require(end >= durable_end || never_written(data, end, durable_end), bad_piece_mark);
      break;
    }
    end += sizeof piece + piece.space;
  }
  return end;
}

/// Filler reads as deleted slots.
std::uint64_t end_of_slots(const KeyedFile& data) {
  return data.length - data.length % data.header().record_length;
}

KeyedFile open_old_data(const FileSetDescription& description) {
  KeyedFile data = open_keyed_file(description.data_path(), platform::OpenMode::update);
  check_data_header(data.header());
  require(data.length <= UINT32_MAX, file_too_large);
  if (data.header().update_flag != UpdateFlag::clean) {
    const std::uint64_t end = data.has_pieces() ? end_of_pieces(data) : end_of_slots(data);
    require(data.has_pieces() || end >= data.end(), read_failed);
    data.header().logical_end = static_cast<Position>(end - 1);
  }
  return data;
}

/// The indexes keep their kind when the old index file can still tell it.
void adopt_index_formats(FileSetDescription& description) {
  const KeyedFile old = open_keyed_file(description.index_path(), platform::OpenMode::read);
  require(old.headers.size() == description.indexes.size(), index_count_mismatch);
  FileSetDescription adopted = description;
  for (std::size_t member = 0; member < old.headers.size(); ++member) {
    const KeyFormat format = key_format_of(old.headers[member]);
    IndexDescription& index = adopted.indexes[member];
    require(describes(index, old.headers[member]) && format.node_size == old.header().node_size, bad_key);
    index.key_length = format.value_length();
    index.key_type = static_cast<KeyType>(old.headers[member].key_type);
    index.duplicates = format.duplicates;
  }
  adopted.node_size = old.header().node_size;
  adopted.index_extension = old.header().extension;
  description = adopted;
}

FileSetDescription describe_new_set(FileSetDescription description, const KeyedFile& old) {
  std::ignore = attempt([&] { adopt_index_formats(description); });
  description.name.replace(description.name.find_last_of("\\/") + 1, std::string::npos, rebuild_work_name);
  description.mode = old.has_pieces() ? FileMode::variable_length : FileMode::fixed_length;
  description.record_length = old.header().record_length;
  description.data_extension = old.header().extension;
  return description;
}

/// A record that was being moved is there twice.
void copy_records(const KeyedFile& old, FileSet& set, RebuildResult& result) {
  for (const Position position : record_positions(old)) {
    const std::string_view record = read_record(old, position);
    const Position holder = find_conflict(set, record);
    if (holder == 0) {
      add_record(set, record);
      ++result.records;
    } else if (read_record(set.data, holder) != record) {
      ++result.conflicts;
    }
  }
}

/// Other programs may keep something in the header bytes that the format leaves unused.
void keep_unused_bytes(const FileHeader& old, FileHeader& header) {
  header.reserved_12 = old.reserved_12;
  header.reserved_19 = old.reserved_19;
  header.reserved_44 = old.reserved_44;
}

/// From an old index file that can still be read and has as many indexes.
void keep_unused_index_bytes(const FileSetDescription& old_set, KeyedFile& index_file) {
  std::ignore = attempt([&] {
    const KeyedFile old = open_keyed_file(old_set.index_path(), platform::OpenMode::read);
    if (old.headers.size() != index_file.headers.size()) return;
    for (std::size_t member = 0; member < old.headers.size(); ++member) {
      keep_unused_bytes(old.headers[member], index_file.headers[member]);
    }
  });
}

void fill_new_set(const FileSetDescription& old_set, const FileSetDescription& description,
                  const KeyedFile& old, RebuildResult& result) {
  FileSet set;
  open_file_set(set, description);
  mark_in_use(set);
  copy_records(old, set, result);
  write_bytes(set.data, spare_area_position, read_bytes(old, spare_area_position, spare_area_size));
  FileHeader& header = set.data.header();
  header.serial_number = std::max<std::uint32_t>(header.serial_number, old.header().serial_number);
  header.mode = old.header().mode;
  keep_unused_bytes(old.header(), header);
  keep_unused_index_bytes(old_set, set.index_file);
  close_file_set(set);
}

/// The old data file must not pass for clean while the new index file stands beside it.
void retire(KeyedFile old) {
  if (old.header().update_flag != UpdateFlag::clean) return;
  old.header().update_flag = UpdateFlag::in_use;
  write_headers(old);
  sync(old);
}

}  // namespace

std::optional<std::string> check_file_set(const FileSetDescription& description) {
  FileSetDescription reading = description;
  reading.mode = FileMode::read_only;
  try {
    const Status status = attempt([&] {
      FileSet set;
      open_file_set(set, reading);
      check_files(set);
    });
    if (status == Status::ok) return std::nullopt;
    return format_text("keyed file error %d", number_of(status));
  } catch (const Violation& violation) {
    return std::string(violation.what);
  }
}

std::optional<std::string> check_file_set(std::string_view name) {
  return check_file_set(build_file_description(name));
}

RebuildResult rebuild_file_set(const FileSetDescription& description) {
  RebuildResult result;
  std::optional<FileSetDescription> new_set;
  result.status = attempt([&] {
    KeyedFile old = open_old_data(description);
    new_set = describe_new_set(description, old);
    remove_file_set(*new_set);
    create_file_set(*new_set);
    fill_new_set(description, *new_set, old, result);
    retire(std::move(old));
    require(platform::rename_file(new_set->index_path(), description.index_path()), write_failed);
    require(platform::rename_file(new_set->data_path(), description.data_path()), write_failed);
  });
  if (new_set) remove_file_set(*new_set);
  return result;
}

RebuildResult rebuild_file_set(std::string_view name) {
  return rebuild_file_set(build_file_description(name));
}

}  // namespace sw::records
