#include "records/keyed/checker.h"

#include <algorithm>

#include "records/keyed/fault.h"
#include "records/keyed/pieces.h"
#include "records/keyed/slots.h"

namespace sw::records::keyed {
namespace {

void check_extent(const KeyedFile& file) {
  expect(file.length == expected_length(file.header()), "a file's length doesn't match its physical end");
  expect(file.end() >= header_area_size(file.header()) && file.end() <= file.length,
         "a logical end is misplaced");
  expect(!physical_end_misplaced(file), "a physical end is misplaced");
}

/// The nodes of a data file's free-space index take one sector or two.
constexpr std::uint16_t sector_size = 128;

void check_data_fields(const KeyedFile& data) {
  const FileHeader& header = data.header();
  const bool node_size_fits = data.has_pieces()
                                  ? header.node_size == sector_size || header.node_size == 2 * sector_size
                                  : header.node_size == 0 && header.key_length == 0;
  expect(header.members == 0 && header.key_type == 0 && node_size_fits,
         "the header of the data file is wrong");
  expect(is_mode_word(header, data.has_pieces()), "the data file's mode is not one that an open leaves");
}

/// What concerns the whole file is all ones in the header of a member.
bool is_member_header(const FileHeader& header, std::size_t member) {
  constexpr std::uint16_t all_ones = UINT16_MAX;
  return header.version == format_version && header.type == FileType::index &&
         header.member_number == member && header.update_flag == UpdateFlag::clean &&
         header.extension == all_ones && header.mode == all_ones && header.members == all_ones &&
         header.logical_end == UINT32_MAX && header.physical_end == UINT32_MAX && header.serial_number == 0;
}

void check_members(const KeyedFile& index_file) {
  expect(index_file.end() % index_file.header().node_size == 0, "the index file ends within a node");
  expect(index_file.header().serial_number == 0, "the index file has a serial number");
  expect(is_mode_word(index_file.header(), false), "the index file's mode is not one that an open leaves");
  for (std::size_t member = 1; member < index_file.headers.size(); ++member) {
    expect(is_member_header(index_file.headers[member], member), "the header of an index member is wrong");
  }
}

void check_slots(const KeyedFile& data, std::size_t records) {
  const FileHeader& header = data.header();
  expect(header.entries == records, "the count of records is wrong");
  std::size_t deleted = (data.end() - header_area_size(header)) / header.record_length - records;
  for (Position position = header.delete_chain; position != 0; --deleted) {
    const std::string_view slot = read_slot(data, position);
    require(is_deleted(slot), broken_delete_chain);
    expect(deleted > 0, "the delete chain runs in a circle");
    position = load<DeletedSlot>(slot).next;
  }
  expect(deleted == 0, "the delete chain misses a deleted slot");
}

void check_pieces(const KeyedFile& data, const Tree& free_space) {
  std::vector<std::string> free_pieces;
  for (const Position position : piece_positions(data)) {
    const PieceHeader piece = read_piece(data, position);
    if (piece.mark == PieceMark::node) {
      expect(piece.used == data.header().node_size, "a node's piece has another size");
    }
    if (piece.mark != PieceMark::free) continue;
    expect(piece.used == 0, "a free piece has a used length");
    free_pieces.emplace_back(view_of(FreeSpaceKey{+piece.space, position}));
  }
  std::ranges::sort(free_pieces);
  const std::vector<CheckedEntry> listed = check_tree(free_space);
  require(std::ranges::includes(free_pieces, listed, {}, {}, &CheckedEntry::key), listed_piece_not_free);
  require(listed.size() == free_pieces.size(), free_piece_not_listed);
}

/// The keys of a sound tree all differ, so no two of them can fit the same record.
void check_index(const KeyedFile& data, const RecordIndex& index, const std::vector<Position>& records) {
  const std::vector<CheckedEntry> entries = check_tree(index.tree);
  for (const auto& [key, position] : entries) {
    expect(std::ranges::binary_search(records, position), "a key points to no record");
    expect(key == key_of(index, read_record(data, position), position), "a key is not that of its record");
  }
  expect(entries.size() == records.size(), "a record is missing from an index");
}

}  // namespace

void check_files(const FileSet& set) {
  check_extent(set.data);
  check_extent(set.index_file);
  check_data_fields(set.data);
  check_members(set.index_file);
  const std::vector<Position> records = record_positions(set.data);
  // Every record that was ever added raised it by one.
  expect(set.data.header().serial_number >= records.size(),
         "the serial number is below the count of records");
  if (set.free_space) {
    check_pieces(set.data, *set.free_space);
  } else {
    check_slots(set.data, records.size());
  }
  for (const RecordIndex& index : set.indexes) check_index(set.data, index, records);
}

}  // namespace sw::records::keyed
