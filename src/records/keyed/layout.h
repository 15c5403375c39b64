// The stored layouts of a keyed file set. docs/formats/keyed-files.md tells how they fit together.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/layout.h"

namespace sw::records::keyed {

/// An offset in a file; 0 stands for none.
using Position = std::uint32_t;

/// A number stored high byte first, so that its bytes sort as it does.
template <class T>
struct Be {
  constexpr Be() = default;
  constexpr Be(T number) : bytes(Le<T>(number).bytes) { std::ranges::reverse(bytes); }
  constexpr operator T() const {
    Le<T> number;
    std::ranges::reverse_copy(bytes, number.bytes.begin());
    return number;
  }

  std::array<char, sizeof(T)> bytes{};
};

inline constexpr std::uint16_t format_version = 97;
inline constexpr std::size_t max_node_size = 1024;
inline constexpr std::size_t max_key_length = 64;
inline constexpr std::size_t max_members = 31;
inline constexpr std::size_t max_indexes = 10;

/// Lies between the logical and the physical end.
inline constexpr char filler = '\xFF';

enum class FileType : std::uint16_t { fixed_data = 0, index = 1, variable_data = 2 };
enum class UpdateFlag : std::uint8_t { clean = 0, compacted = 'c', in_use = 255 };

struct NodeLimits {
  Le<std::uint16_t> leaf_bytes;  ///< Also where in its key area a leaf keeps its high key.
  Le<std::uint16_t> branch_bytes;
  Le<std::uint16_t> leaf_slots;
  Le<std::uint16_t> branch_slots;
};

/// Starts every file, and describes one tree of it. An index file has one more for each further index.
struct FileHeader {
  Le<std::uint16_t> version;
  Le<std::uint16_t> node_size;
  Le<std::uint16_t> record_length;
  Le<std::uint16_t> extension;
  Le<std::uint16_t> mode;
  Le<FileType> type;
  Reserved<4> reserved_12{};  ///< The reserved bytes are kept as read, also by a rebuild.
  UpdateFlag update_flag{};
  std::uint8_t key_type = 0;
  std::uint8_t duplicates = 0;
  Reserved<1> reserved_19{};
  Le<std::uint32_t> entries;  ///< The keys of the tree, or the records of a fixed-length file.
  Le<Position> delete_chain;
  Le<Position> logical_end;   ///< The last byte in use.
  Le<Position> physical_end;  ///< The last byte allocated; it can lie below the logical end.
  Le<std::uint32_t> serial_number;
  Le<Position> root;
  Reserved<6> reserved_44{};
  NodeLimits limits;
  Le<std::uint16_t> key_length;
  Le<std::uint16_t> members;
  Le<std::uint16_t> member_number;
};
static_assert(sizeof(FileHeader) == 64 && offsetof(FileHeader, entries) == 20 &&
              offsetof(FileHeader, root) == 40 && offsetof(FileHeader, limits) == 50);

/// What follows the header in every data file and is left to the owner of the set.
inline constexpr Position spare_area_position = sizeof(FileHeader);
inline constexpr std::size_t spare_area_size = 64;

/// The start of a free slot in a fixed-length file.
struct DeletedSlot {
  static constexpr char deleted = '\xFF';

  char mark = deleted;
  Le<Position> next;
};
static_assert(sizeof(DeletedSlot) == 5);

enum class PieceMark : std::uint16_t { record = 0xFAFA, node = 0xFBFB, free = 0xFDFD };

/// Stands before every space in a variable-length file. The position of a piece is that of its space.
struct PieceHeader {
  Le<PieceMark> mark;
  Le<std::uint16_t> space;
  Le<std::uint16_t> used;

  [[nodiscard]] bool marked() const {
    return mark == PieceMark::record || mark == PieceMark::node || mark == PieceMark::free;
  }
};
static_assert(sizeof(PieceHeader) == 6);

inline constexpr std::size_t max_piece_space = 65529;

/// A key of the free-space index.
struct FreeSpaceKey {
  Be<std::uint16_t> space;
  Be<Position> position;
};
static_assert(sizeof(FreeSpaceKey) == 6);

struct NodeHeader {
  Le<Position> right;
  Le<Position> left;  ///< Of leaves only.
  Le<std::uint16_t> key_count;
  Le<std::uint16_t> bytes_used;
  std::uint8_t leaf = 0;
  std::uint8_t member_number = 0;
};
static_assert(sizeof(NodeHeader) == 14);

}  // namespace sw::records::keyed
