#include "records/keyed/pieces.h"

#include <optional>
#include <string>

#include "records/keyed/fault.h"

namespace sw::records::keyed {
namespace {

/// A rest of this size is too small for a piece of its own, however short the records may be.
constexpr std::size_t negligible_rest = 64;

struct Space {
  Position position = 0;
  std::size_t size = 0;
};

void list_space(Tree& free_space, Space space) {
  const FreeSpaceKey key{space.size, space.position};
  require(insert_key(free_space, view_of(key), space.position), listed_piece_not_free);
}

void unlist_space(Tree& free_space, Space space) {
  const FreeSpaceKey key{space.size, space.position};
  require(erase_key(free_space, view_of(key), space.position), free_piece_not_listed);
}

/// A space that is being freed, with the free piece that directly follows it.
Space joined_with_next(Tree& free_space, Space space) {
  const std::uint64_t next_position = space.position + space.size + sizeof(PieceHeader);
  if (next_position > free_space.file->end()) return space;
  const PieceHeader next = read_piece(*free_space.file, next_position);
  const std::size_t joined = space.size + sizeof next + next.space;
  if (next.mark != PieceMark::free || joined > max_piece_space) return space;
  unlist_space(free_space, {static_cast<Position>(next_position), next.space});
  return {space.position, joined};
}

Space take_space(Tree& free_space, std::size_t size) {
  const std::optional<Entry> listed = find_greater_or_equal(free_space, view_of(FreeSpaceKey{size, 0}));
  if (!listed) {
    return {
        static_cast<Position>(allocate(*free_space.file, sizeof(PieceHeader) + size) + sizeof(PieceHeader)),
        size};
  }
  const Space space{listed->position, load<FreeSpaceKey>(listed->key).space};
  const PieceHeader piece = read_piece(*free_space.file, space.position);
  require(piece.mark == PieceMark::free && piece.space == space.size, listed_piece_not_free);
  unlist_space(free_space, space);
  return space;
}

/// Puts a record into a space, of which it keeps at least `room` bytes. The header of a rest that is split
/// off goes out in the same write.
void fill_space(Tree& free_space, Space space, std::string_view record, std::size_t room) {
  const std::size_t spare = space.size - room;
  const bool splits =
      spare > free_space.header().record_length + sizeof(PieceHeader) && spare > negligible_rest;
  std::string image(view_of(PieceHeader{PieceMark::record, splits ? room : space.size, record.size()}));
  image += record;
  image.resize(sizeof(PieceHeader) + room);
  std::optional<Space> rest;
  if (splits) {
    const auto position = static_cast<Position>(space.position + image.size());
    rest = joined_with_next(free_space, {position, spare - sizeof(PieceHeader)});
    image += view_of(PieceHeader{PieceMark::free, rest->size});
  }
  write_bytes(*free_space.file, space.position - sizeof(PieceHeader), image);
  if (rest) list_space(free_space, *rest);
}

/// Moves a record, unchanged, to where it has `room` bytes. A stop half way leaves two copies that are alike,
/// whatever the rewrite will do to the keys; the sync sees to it that a loss of power leaves at least one.
Position move_record(Tree& free_space, Position position, std::size_t room) {
  const std::string record(read_piece_record(*free_space.file, position));
  const Space space = take_space(free_space, room);
  fill_space(free_space, space, record, room);
  sync(*free_space.file);
  free_piece(free_space, position);
  return space.position;
}

}  // namespace

PieceHeader read_piece(const KeyedFile& file, std::uint64_t position) {
  constexpr std::size_t size = sizeof(PieceHeader);
  require(position != 0, piece_position_zero);
  require(position >= size && in_use(file, position - size, size), beyond_logical_end);
  const auto piece = load<PieceHeader>(read_bytes(file, position - size, size));
  require(piece.marked(), bad_piece_mark);
  require(position + piece.space <= file.end(), beyond_logical_end);
  return piece;
}

std::string_view read_piece_record(const KeyedFile& file, Position position) {
  const PieceHeader piece = read_piece(file, position);
  require(piece.mark == PieceMark::record, not_a_record);
  require(piece.used > 0, empty_record);
  require(piece.used <= piece.space, record_exceeds_space);
  require(piece.used >= file.header().record_length, record_too_short);
  return read_bytes(file, position, piece.used);
}

std::vector<Position> piece_positions(const KeyedFile& file) {
  std::vector<Position> positions;
  for (std::uint64_t start = header_area_size(file.header()); start < file.end();) {
    const std::uint64_t position = start + sizeof(PieceHeader);
    start = position + read_piece(file, position).space;
    positions.push_back(position);
  }
  return positions;
}

Position store_in_piece(Tree& free_space, std::string_view record) {
  const Space space = take_space(free_space, record.size());
  fill_space(free_space, space, record, record.size());
  return space.position;
}

Position rewrite_piece(Tree& free_space, Position position, std::string_view record) {
  if (record.size() > read_piece(*free_space.file, position).space) {
    position = move_record(free_space, position, record.size());
  }
  fill_space(free_space, {position, read_piece(*free_space.file, position).space}, record, record.size());
  return position;
}

void free_piece(Tree& free_space, Position position) {
  const Space space = joined_with_next(free_space, {position, read_piece(*free_space.file, position).space});
  write_bytes(*free_space.file, position - sizeof(PieceHeader),
              view_of(PieceHeader{PieceMark::free, space.size}));
  list_space(free_space, space);
}

}  // namespace sw::records::keyed
