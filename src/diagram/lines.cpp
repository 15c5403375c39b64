/*
 * Walks the text of a diagram file held in memory: seek_offset places file.position, next_line
 * reads from there and advances it, and parse_numbers turns a line into integers.
 */
#include "diagram/lines.h"

#include <algorithm>
#include <charconv>

#include "common/layout.h"

namespace sw::diagram {

std::string_view line_at(const GraphFileState& file, std::size_t position) {
  std::string_view line = slice(std::string_view(file.text), position);
  line = line.substr(0, line.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

std::optional<std::string_view> next_line(GraphFileState& file, std::size_t limit) {
  if (file.position >= file.text.size()) return std::nullopt;
  const std::string_view line = line_at(file, file.position);
  if (line.size() > limit) return std::nullopt;
  // Without a newline find gives npos, so the last line moves the position to the end of the text:
  // for a size of 10, min gives 9 and the sum is 10.
  file.position = std::min(file.text.find('\n', file.position), file.text.size() - 1) + 1;
  return line;
}

std::size_t parse_numbers(std::string_view line, std::span<std::int32_t> numbers) {
  std::size_t found = 0;
  for (; found < numbers.size(); ++found) {
    line = skip_blanks(line);
    const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), numbers[found]);
    // A number that overflows ends the count just as a non-number does, and its slot keeps the old
    // value.
    if (error != std::errc{}) break;
    line.remove_prefix(rest - line.data());
  }
  return found;
}

Status seek_offset(GraphFileState& file, ItemKind kind, int index) {
  const std::int32_t offset = file.offsets.at(kind)[index];
  // An offset equal to the size passes, and next_line then gives none.
  if (offset < 0 || static_cast<std::size_t>(offset) > file.text.size()) return seek_failed;
  file.position = offset;
  return Status::ok;
}

}  // namespace sw::diagram
