#include "records/repair.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/drive.h"
#include "platform/file.h"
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

/// The positions of every record that the old index file holds, in order. A commit writes the index nodes
/// only after the data file is synced, and between commits only a change that outgrows the node cache writes
/// them, so these are the records that were durable at the last commit. Without a sound index file nothing
/// can stand for the pieces that the walk can't read.
std::vector<Position> indexed_positions(const FileSetDescription& description) {
  std::vector<Position> positions;
  Status status = Status::ok;
  try {
    status = attempt([&] {
      KeyedFile index_file = open_keyed_file(description.index_path(), platform::OpenMode::read);
      for (std::size_t member = 0; member < index_file.headers.size(); ++member) {
        for (const CheckedEntry& entry : check_tree(open_tree(index_file, member))) {
          positions.push_back(entry.position);
        }
      }
    });
  } catch (const Violation&) {
    status = Status::reported;
  }
  require(status == Status::ok, bad_piece_mark);
  std::ranges::sort(positions);
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  return positions;
}

/// Where the walk goes on after a piece at `broken` that is not whole: at the first record beyond it that the
/// old index knows, since the bytes before that held nothing durable (the header of a free piece that was
/// split was lost in a torn write). When it knows none, the walk ends there if the piece was being added and
/// its header never reached the disk. Otherwise, and when the broken piece is that record's own, the file is
/// refused.
std::optional<std::uint64_t> resumption(const KeyedFile& data, std::uint64_t broken,
                                        const std::vector<Position>& indexed) {
  const auto next = std::ranges::upper_bound(indexed, broken);
  if (next == indexed.end()) {
    require(never_written(data, broken, broken + sizeof(PieceHeader)), bad_piece_mark);
    return std::nullopt;
  }
  require(*next - sizeof(PieceHeader) > broken && *next < data.end(), bad_piece_mark);
  return *next - sizeof(PieceHeader);
}

/// The record pieces of a data file that was not closed cleanly, and where its pieces end.
struct OldPieces {
  std::vector<Position> records;
  std::uint64_t end = 0;
  bool last_record = false;  ///< The piece that ends at `end` holds the last of the records.
};

/// A record that was split off a free piece went out in one write with the header of the rest, so when that
/// header is lost the record's own bytes may be stale too. One that the old index doesn't know was never
/// committed, and goes.
void drop_torn_record(OldPieces& pieces, const std::vector<Position>& indexed) {
  if (pieces.last_record && !std::ranges::binary_search(indexed, pieces.records.back())) {
    pieces.records.pop_back();
  }
  pieces.last_record = false;
}

/// The header's logical end is the least that was in use at the last commit: the pieces go on up to the
/// filler, or up to one that was being added to the end of the file. Past that end no sync need have reached,
/// so the first piece that is not whole there ends them, whatever it holds. Before it a piece that was never
/// written ends them, when the header of a commit reached the disk ahead of the pieces it counts; any other
/// broken piece is stepped over as far as the old index allows.
OldPieces walk_old_pieces(const KeyedFile& data, const FileSetDescription& description) {
  const std::uint64_t durable_end = data.end();
  OldPieces pieces{.end = header_area_size(data.header())};
  std::optional<std::vector<Position>> indexed;
  while (pieces.end + sizeof(PieceHeader) <= data.length) {
    const auto piece = load<PieceHeader>(read_bytes(data, pieces.end, sizeof(PieceHeader)));
    if (is_whole(data, pieces.end, piece)) {
      if (piece.mark == PieceMark::record) pieces.records.push_back(pieces.end + sizeof piece);
      pieces.last_record = piece.mark == PieceMark::record;
      pieces.end += sizeof piece + piece.space;
      continue;
    }
    if (pieces.end >= durable_end || never_written(data, pieces.end, durable_end)) break;
    if (!indexed) indexed = indexed_positions(description);
    drop_torn_record(pieces, *indexed);
    const std::optional<std::uint64_t> next = resumption(data, pieces.end, *indexed);
    if (!next) break;
    pieces.end = *next;
  }
  return pieces;
}

/// Filler reads as deleted slots.
std::uint64_t end_of_slots(const KeyedFile& data) {
  return data.length - data.length % data.header().record_length;
}

/// A data file to rebuild from, and the records to take from it.
struct OldData {
  KeyedFile file;
  std::vector<Position> records;
};

/// The logical end of a file that was not closed cleanly is set to where its records end.
OldData open_old_data(const FileSetDescription& description) {
  OldData old{.file = open_keyed_file(description.data_path(), platform::OpenMode::update)};
  KeyedFile& data = old.file;
  check_data_header(data.header());
  require(data.length <= UINT32_MAX, file_too_large);
  if (data.header().update_flag != UpdateFlag::clean && data.has_pieces()) {
    OldPieces pieces = walk_old_pieces(data, description);
    data.header().logical_end = static_cast<Position>(pieces.end - 1);
    old.records = std::move(pieces.records);
    return old;
  }
  if (data.header().update_flag != UpdateFlag::clean) {
    const std::uint64_t end = end_of_slots(data);
    require(end >= data.end(), read_failed);
    data.header().logical_end = static_cast<Position>(end - 1);
  }
  old.records = record_positions(data);
  return old;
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
void copy_records(const OldData& old, FileSet& set, RebuildResult& result) {
  for (const Position position : old.records) {
    const std::string_view record = read_record(old.file, position);
    const Position holder = find_conflict(set, record);
    if (holder == 0) {
      add_record(set, record);
      ++result.records;
    } else if (read_record(set.data, holder) != record) {
      result.left_out.emplace_back(record);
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
                  const OldData& old, RebuildResult& result) {
  FileSet set;
  open_file_set(set, description);
  mark_in_use(set);
  copy_records(old, set, result);
  write_bytes(set.data, spare_area_position, read_bytes(old.file, spare_area_position, spare_area_size));
  FileHeader& header = set.data.header();
  header.serial_number = std::max<std::uint32_t>(header.serial_number, old.file.header().serial_number);
  if (is_mode_word(old.file.header(), old.file.has_pieces())) header.mode = old.file.header().mode;
  keep_unused_bytes(old.file.header(), header);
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

/// Adds to what an earlier rebuild left out, which may have been interrupted.
bool keep_left_out(std::string_view name, const std::vector<std::string>& records) {
  if (records.empty()) return true;
  std::vector<std::string> kept = read_left_out(name);
  for (const std::string& record : records) {
    if (std::ranges::find(kept, record) == kept.end()) kept.push_back(record);
  }
  return write_left_out(name, kept);
}

}  // namespace

std::string left_out_path(std::string_view name) { return std::string(name) + ".out"; }

std::vector<std::string> read_left_out(std::string_view name) {
  std::vector<std::string> records;
  const std::string bytes = platform::read_file(left_out_path(name)).value_or("");
  for (std::size_t at = 0; at + sizeof(Le<std::uint16_t>) <= bytes.size();) {
    const std::size_t length = load<Le<std::uint16_t>>(bytes, at);
    at += sizeof(Le<std::uint16_t>);
    if (length > bytes.size() - at) break;
    records.push_back(bytes.substr(at, length));
    at += length;
  }
  return records;
}

bool write_left_out(std::string_view name, const std::vector<std::string>& records) {
  const std::string path = left_out_path(name);
  if (records.empty()) return !platform::file_exists(path) || platform::remove_file(path);
  std::string bytes;
  for (const std::string& record : records) {
    bytes.append(view_of(Le<std::uint16_t>(static_cast<std::uint16_t>(record.size())))).append(record);
  }
  std::string work(name);
  work.replace(work.find_last_of("\\/") + 1, std::string::npos, rebuild_work_name);
  work = left_out_path(work);
  platform::File file(work, platform::OpenMode::create);
  const bool written = file.write(bytes) && file.close_synced();
  return written && platform::rename_file(work, path);
}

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
    OldData old = open_old_data(description);
    new_set = describe_new_set(description, old.file);
    remove_file_set(*new_set);
    create_file_set(*new_set);
    fill_new_set(description, *new_set, old, result);
    retire(std::move(old.file));
    require(keep_left_out(description.name, result.left_out), write_failed);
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
