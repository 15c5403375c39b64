// Reads the five kinds of item and their extra lines.
#include <algorithm>
#include <charconv>

#include "common/layout.h"
#include "diagram/graph_file.h"
#include "diagram/lines.h"

namespace sw::diagram {
namespace {

constexpr std::size_t max_whole_text = 65;
constexpr std::size_t y_line_width = 131;
constexpr std::size_t max_fixed_y_lines = 20;
// Stands in both numbers 5 and 6 of an object that has no pair.
constexpr std::int16_t no_pair = 100;
constexpr std::int16_t max_code = 127;

// A count line has 6 columns for the count and 23 values of 5 columns, 121 in all. A continuation
// line has no count and holds 24 values in 120 columns.
constexpr std::size_t list_count_width = 6;
constexpr std::size_t list_value_width = 5;
constexpr int values_on_count_line = 23;
constexpr int values_on_continuation_line = 24;

// One column separates the name from the type code, which so starts at column 33, counted from 0.
constexpr std::size_t reference_type_column = name_width + 1;

// The length limit holds for `mixed` as well as `whole`. A text that is too long leaves `kept`
// unchanged.
Status keep_text(std::string_view text, Level level, std::size_t fixed_width, std::string& kept) {
  if (level != Level::fixed && text.size() > max_whole_text) return text_too_long;
  kept = level == Level::fixed ? text.substr(0, fixed_width) : text;
  return Status::ok;
}

// Unlike `keep_text`, this cannot fail: at `whole` a text over the limit becomes empty, and at
// `mixed` it is cut as at `fixed`.
std::string object_text(std::string_view text, Level level, std::size_t fixed_width) {
  if (level != Level::whole) return std::string(text.substr(0, fixed_width));
  return std::string(text.size() > max_whole_text ? "" : text);
}

/// Reads the extra line of an item into `line`, which stays empty when the item has none.
Status read_extra_line(GraphFileState& file, ItemKind kind, int index, Status missing,
                       std::string_view& line) {
  if (index < 0 || index >= file.count(kind)) return index_out_of_range;
  // Offset 0 means that the item has no such line, which is a success with `line` left empty.
  if (file.offsets[kind][index] == 0) return Status::ok;
  const std::size_t after_item = file.position;
  if (seek_offset(file, kind, index) != Status::ok) return seek_failed;
  const auto found = next_line(file);
  // The extra line lies elsewhere in the file. Going back, even when the line was missing, lets
  // sequential reading continue behind the item.
  file.position = after_item;
  line = found.value_or("");
  return found ? Status::ok : missing;
}

std::optional<GraphItemRef> parse_reference(std::string_view line) {
  const std::string_view name = skip_blanks(line.substr(0, name_width));
  // An empty line ends here too, so an item without the extra line gets no reference.
  if (name.empty()) return std::nullopt;
  return GraphItemRef{std::string(slice(line, reference_type_column, type_code_width)), std::string(name)};
}

void append_list_values(std::string_view columns, int count, std::vector<std::uint8_t>& list) {
  for (int i = 0; i < count; ++i) {
    const std::string_view digits = skip_blanks(slice(columns, i * list_value_width, list_value_width));
    // A group that holds no hexadecimal digits leaves this 0 and still adds a value, so the list
    // keeps its count. "   1F" adds 31.
    unsigned value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    list.push_back(static_cast<std::uint8_t>(value));
  }
}

// A count of 50 takes three lines: 23 values beside the count, then 24, then 3. A count of 0 still
// uses up its one line.
Status read_list(GraphFileState& file, Level level, std::vector<std::uint8_t>& list) {
  auto line = next_line(file);
  // The status for a missing count line depends on the level; a missing continuation line gives
  // the same one at all levels.
  if (!line) return level == Level::whole ? list_line_missing : list_count_missing;
  int left = static_cast<int>(leading_number(line->substr(0, list_count_width)));
  append_list_values(slice(*line, list_count_width), std::min(left, values_on_count_line), list);
  for (left -= values_on_count_line; left > 0; left -= values_on_continuation_line) {
    line = next_line(file);
    if (!line) return list_line_missing;
    append_list_values(*line, std::min(left, values_on_continuation_line), list);
  }
  return Status::ok;
}

Status read_object_lines(GraphFileState& file, const Numbers& n, GraphObjectItem& item, Level level) {
  // Assigning a new item also empties the lists, which `read_list` appends to, and clears the
  // texts and the reference.
  item = {n[1], n[2], n[3], static_cast<std::uint8_t>(std::clamp<std::int16_t>(n[4], 0, max_code))};
  if (n[5] != no_pair || n[6] != no_pair) item.pair = {n[5], n[6]};
  for (auto& list : item.lists) {
    if (const Status status = read_list(file, level, list); status != Status::ok) return status;
  }
  const auto text = next_line(file);
  // Taken before the name line is read, so that it points to the start of that line.
  file.name_position = file.position;
  const auto name = next_line(file);
  // Its content is not used, but it must be consumed, or sequential reading would take it for the
  // first line of the next item.
  const auto closing_line = next_line(file);
  if (!text || !name || !closing_line) return object_line_missing;
  item.text = object_text(skip_blanks(*text), level, fixed_text_width);
  // The inner trim keeps padding from counting towards the length limit. The outer one removes
  // blanks that the cut at 32 may leave at the end.
  item.name = trimmed(object_text(trimmed(*name), level, name_width));
  return Status::ok;
}

GraphConnectionItem connection_of(const Numbers& n) {
  // Keeps the low 8 bits, so -1 becomes 255; `direction` is then limited to 127.
  const auto byte = [&](std::size_t position) { return static_cast<std::uint8_t>(n[position]); };
  return {.id = n[1],
          .end_a = n[2],
          .end_b = n[3],
          .direction = std::min<std::uint8_t>(byte(4), max_code),
          .number_5 = byte(5),
          .number_6 = n[6],
          .number_7 = byte(7),
          .number_8 = n[8],
          .numbers_9_to_11 = {byte(9), byte(10), byte(11)},
          .numbers_12_to_18 = {n[12], n[13], n[14], n[15], n[16], n[17], n[18]},
          .number_21 = byte(21),
          .kind = byte(22)};
}

/// What reading every kind has in common. `read_rest` gets the numbers of the item's first line.
template <class ReadRest>
Status read_item(GraphFileState& file, ItemKind kind, int index, Status missing, ReadRest read_rest) {
  if (index < 0 || index >= file.count(kind)) return index_out_of_range;
  // Sequential mode does not seek: the caller must already stand at the item with this index.
  if (file.mode == AccessMode::indexed && seek_offset(file, kind, index) != Status::ok) return seek_failed;
  const auto first_line = next_line(file);
  const Status status = first_line ? read_rest(Numbers(*first_line)) : missing;
  // The place moves on only after the whole item was read, extra lines included. Indexed reading
  // leaves it alone.
  if (status == Status::ok && file.mode == AccessMode::sequential) {
    file.current_kind = kind;
    file.last_read = index;
  }
  return status;
}

}  // namespace

Status read_object_item(GraphFileState& file, int index, GraphObjectItem& item, Level level) {
  return read_item(file, ItemKind::object, index, object_line_missing, [&](const Numbers& n) {
    const Status status = read_object_lines(file, n, item, level);
    // The reference comes last because `read_object_lines` replaces the whole item.
    return status == Status::ok ? read_object_reference(file, index, item) : status;
  });
}

Status read_connection_item(GraphFileState& file, int index, GraphConnectionItem& item, Level level) {
  return read_item(file, ItemKind::connection, index, connection_line_missing, [&](const Numbers& n) {
    // This replaces the whole item, so the label, name and reference have to be filled in
    // afterwards.
    item = connection_of(n);
    const auto label = next_line(file);
    if (!label) return connection_line_missing;
    Status status = keep_text(skip_blanks(*label), level, fixed_text_width, item.label);
    if (status == Status::ok) status = read_connection_name(file, index, item, level);
    return status == Status::ok ? read_connection_reference(file, index, item) : status;
  });
}

Status read_f_item(GraphFileState& file, int index, GraphFItem& item, Level level) {
  return read_item(file, ItemKind::f_item, index, f_line_missing, [&](const Numbers& n) {
    // A negative number becomes 127, and others keep their low 8 bits: -5 gives 127 and 300 gives
    // 44.
    const auto byte = [&](std::size_t position) -> std::int16_t {
      return n[position] < 0 ? max_code : static_cast<std::uint8_t>(n[position]);
    };
    item = {{byte(1), byte(2), n[3], byte(4), byte(5), byte(6), n[7], n[8], n[9], n[10]}};
    const auto text = next_line(file);
    return text ? keep_text(*text, level, fixed_text_width, item.text) : f_line_missing;
  });
}

Status read_c_item(GraphFileState& file, int index, GraphCItem& item, Level level) {
  return read_item(file, ItemKind::c_item, index, c_line_missing, [&](const Numbers& n) {
    item = {n[1], n[2], static_cast<std::uint8_t>(n[3])};
    const auto text = next_line(file);
    if (!text) return c_line_missing;
    // A line of nothing but blanks leaves the text empty. Any other keeps its leading blanks.
    return trimmed(*text).empty() ? Status::ok : keep_text(*text, level, fixed_text_width, item.text);
  });
}

Status read_y_item(GraphFileState& file, int index, GraphYItem& item, Level level) {
  return read_item(file, ItemKind::y_item, index, y_line_missing, [&](const Numbers& n) {
    item = {n[1], {n[2], n[3], n[4], n[5], n[6]}, n[7] == 1};
    for (int i = 0; i < item.line_count; ++i) {
      const auto line = next_line(file, y_line_width);
      if (!line) return y_line_missing;
      // The lines beyond the twentieth are still read, so that the file ends up behind the item.
      // With 25 lines at `fixed`, 20 are kept, 5 are dropped and `line_count` stays 25.
      if (level != Level::whole && item.lines.size() == max_fixed_y_lines) continue;
      if (keep_text(*line, level, y_line_width, item.lines.emplace_back()) != Status::ok) {
        return text_too_long;
      }
    }
    return Status::ok;
  });
}

Status read_connection_name(GraphFileState& file, int index, GraphConnectionItem& item, Level level) {
  std::string_view line;
  Status status = read_extra_line(file, ItemKind::connection_name, index, connection_name_missing, line);
  if (status != Status::ok) return status;
  // For a connection without a name the offset is 0, which is also how `name_position` says that
  // there is none.
  file.name_position = file.offsets[ItemKind::connection_name][index];
  status = keep_text(trimmed(line), level, name_width, item.name);
  // Cutting at 32 characters can leave blanks at the end again, so the kept name is trimmed once
  // more.
  item.name.resize(trimmed_length(item.name));
  return status;
}

Status read_connection_reference(GraphFileState& file, int index, GraphConnectionItem& item) {
  std::string_view line;
  const Status status =
      read_extra_line(file, ItemKind::connection_reference, index, connection_reference_missing, line);
  // This runs after a failure too: `line` is then empty, and any earlier reference is cleared.
  item.reference = parse_reference(line);
  return status;
}

Status read_object_reference(GraphFileState& file, int index, GraphObjectItem& item) {
  std::string_view line;
  const Status status =
      read_extra_line(file, ItemKind::object_reference, index, object_reference_missing, line);
  // As for connections, an object without this line ends with no reference and a status of `ok`.
  item.reference = parse_reference(line);
  return status;
}

}  // namespace sw::diagram
