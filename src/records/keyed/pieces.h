// The records of a variable-length data file, which is given by its free-space index. Every write leaves an
// unbroken sequence of pieces in which each record is whole.
#pragma once

#include <string_view>
#include <vector>

#include "records/keyed/tree.h"

namespace sw::records::keyed {

/// The header of the piece at a position. It has one of the three marks, and its space is in use.
PieceHeader read_piece(const KeyedFile& file, std::uint64_t position);

std::string_view read_piece_record(const KeyedFile& file, Position position);

/// Of all pieces up to the logical end, in order.
std::vector<Position> piece_positions(const KeyedFile& file);

/// Takes the smallest free piece that will do, or a new one.
Position store_in_piece(Tree& free_space, std::string_view record);

/// Gives the position, which changes when the record outgrows its space.
Position rewrite_piece(Tree& free_space, Position position, std::string_view record);

void free_piece(Tree& free_space, Position position);

}  // namespace sw::records::keyed
