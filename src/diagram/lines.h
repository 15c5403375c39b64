// The lines of an open diagram file, and the numbers on them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "diagram/graph_file.h"

namespace sw::diagram {

inline constexpr std::size_t max_line_length = 130;

/// The line at a position, without its end; empty at the end of the file.
std::string_view line_at(const GraphFileState& file, std::size_t position);

/// Takes the line at which the file stands. None at the end of the file, or for one that is too long.
std::optional<std::string_view> next_line(GraphFileState& file, std::size_t limit = max_line_length);

/// Reads the decimal numbers that a line begins with, and gives how many it found.
std::size_t parse_numbers(std::string_view line, std::span<std::int32_t> numbers);

/// The numbers of an item's first line.
class Numbers {
 public:
  explicit Numbers(std::string_view line) : found_(parse_numbers(line, values_)) {}

  /// Counted from 1, as the format does; 0 for one that the line lacks.
  std::int16_t operator[](std::size_t position) const {
    return static_cast<std::int16_t>(values_[position - 1]);
  }
  [[nodiscard]] std::size_t size() const { return found_; }

 private:
  std::array<std::int32_t, 22> values_{};
  std::size_t found_;
};

/// Moves to the offset that a kind's table holds for an index, which must lie in the table.
[[nodiscard]] Status seek_offset(GraphFileState& file, ItemKind kind, int index);

constexpr bool is_extra_line(ItemKind kind) { return kind >= ItemKind::connection_name; }

}  // namespace sw::diagram
