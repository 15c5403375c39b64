/*
 * Loads a whole diagram file into memory and finds its items through the offset tables at its
 * start. Opening reads the text, the tables and then the ids, and each step needs the one before.
 * Later reads go through one shared `position`: indexed mode seeks before each item, while
 * sequential mode reads on and keeps its place in `current_kind` and `last_read`. The item readers
 * called here advance that place themselves after a success.
 */
#include "diagram/graph_file.h"

#include <algorithm>
#include <new>

#include "diagram/lines.h"
#include "platform/code_page.h"
#include "platform/file.h"

namespace sw::diagram {
namespace {

using enum ItemKind;

/// Twice the largest offset: no item can reach beyond this.
constexpr std::uint64_t max_file_size = 2'000'000;
constexpr char header_letter = 'I';
constexpr std::size_t object_id_position = 3;  ///< Among the numbers of its first line, as is the next.
constexpr std::size_t connection_id_position = 1;

// Sequential reading goes from one kind to the next without a seek, so this order must be the
// order of the items in the file.
constexpr std::array item_sequence{object, connection, f_item, c_item, y_item};

/// An offset table, and the number of the counts line that gives its last index.
struct Table {
  ItemKind kind;
  std::size_t count_position;
};

// The tables are read one after another from the current position, so their order here is their
// order in the file. Kinds with the same count position have tables of equal length, such as
// objects and their references.
constexpr std::array<Table, 8> tables{{{object, 1},
                                       {object_reference, 1},
                                       {connection, 2},
                                       {connection_name, 2},
                                       {connection_reference, 2},
                                       {f_item, 3},
                                       {c_item, 6},
                                       {y_item, 21}}};

Status load_text(GraphFileState& file) {
  const platform::File input(file.path, platform::OpenMode::read);
  const std::optional<std::uint64_t> size = input.size();
  if (!size) return file_not_opened;
  file.text.resize(std::min(*size, max_file_size));
  if (!input.read_at(0, file.text)) return file_not_opened;
  // Without an end mark `find` gives the largest size, and the minimum then keeps the whole text.
  file.text.resize(std::min(file.text.find(platform::end_of_text), file.text.size()));
  return Status::ok;
}

Status read_table(GraphFileState& file, ItemKind kind, int last_index) {
  // This creates the table even when the last index is -1 and no line follows. `seek_graph_item`
  // relies on that to tell an empty kind from an unknown one.
  std::vector<std::int32_t>& offsets = file.offsets[kind];
  for (int index = 0; index <= last_index; ++index) {
    const auto line = next_line(file);
    if (!line || parse_numbers(*line, {&offsets.emplace_back(), 1}) == 0) return table_line_missing;
  }
  return Status::ok;
}

Status read_tables(GraphFileState& file) {
  const auto header = next_line(file, max_file_size);
  if (!header) return table_line_missing;
  if (!header->starts_with(header_letter)) return not_a_diagram;
  const Numbers last_indexes(next_line(file).value_or(""));
  // Positions count from 1, so one equal to the size still exists. A last index of -1 means an
  // empty table, and anything lower is refused.
  const auto lacks_count = [&](Table table) {
    return table.count_position > last_indexes.size() || last_indexes[table.count_position] < -1;
  };
  if (std::ranges::any_of(tables, lacks_count)) return counts_missing;
  for (const Table& table : tables) {
    const Status status = read_table(file, table.kind, last_indexes[table.count_position]);
    if (status != Status::ok) return status;
  }
  return Status::ok;
}

Status read_ids(GraphFileState& file, ItemKind kind, std::size_t id_position) {
  const std::size_t first_item = file.position;
  for (int index = 0; index < file.count(kind); ++index) {
    if (seek_offset(file, kind, index) != Status::ok) return seek_failed;
    const auto line = next_line(file);
    if (!line) return id_line_missing;
    file.ids[kind].push_back(Numbers(*line)[id_position]);
  }
  // Collecting ids moves through the items. Going back to where the tables ended lets sequential
  // reading begin with the first item.
  file.position = first_item;
  return Status::ok;
}

Status load_graph(GraphFileState& file) try {
  Status status = load_text(file);
  if (status == Status::ok) status = read_tables(file);
  if (status == Status::ok) status = read_ids(file, object, object_id_position);
  if (status == Status::ok) status = read_ids(file, connection, connection_id_position);
  return status;
} catch (const std::bad_alloc&) {
  return no_memory;
}

/// The first kind that has items, from a place in the sequence on.
ItemKind first_kind_with_items(const GraphFileState& file, const ItemKind* from) {
  const auto* found =
      std::find_if(from, item_sequence.end(), [&](ItemKind kind) { return file.count(kind) > 0; });
  return found == item_sequence.end() ? none : *found;
}

// `emplace` discards what the variant held, so an item starts from its defaults even when the same
// variable is used for many reads.
Status read_item(GraphFileState& file, ItemKind kind, int index, GraphItem& item, Level level) {
  switch (kind) {
    case object:
      return read_object_item(file, index, item.emplace<GraphObjectItem>(), level);
    case connection:
      return read_connection_item(file, index, item.emplace<GraphConnectionItem>(), level);
    case connection_name:
      return read_connection_name(file, index, item.emplace<GraphConnectionItem>(), level);
    case f_item:
      return read_f_item(file, index, item.emplace<GraphFItem>(), level);
    case c_item:
      return read_c_item(file, index, item.emplace<GraphCItem>(), level);
    case y_item:
      return read_y_item(file, index, item.emplace<GraphYItem>(), level);
    default:
      return unknown_kind;
  }
}

}  // namespace

int GraphFileState::count(ItemKind kind) const {
  const auto table = offsets.find(kind);
  // Looks the kind up without inserting it, so asking for an unknown kind gives 0 and adds no
  // table.
  return table == offsets.end() ? 0 : static_cast<int>(table->second.size());
}

GraphFileState open_graph_file(std::string_view path, AccessMode mode) {
  GraphFileState file{.mode = mode, .path = std::string(path)};
  file.status = load_graph(file);
  // A fresh state is returned on failure, which drops the text and any tables that were partly
  // filled.
  if (!file) return {.status = file.status};
  file.current_kind = first_kind_with_items(file, item_sequence.begin());
  return file;
}

// With two objects, no connections and three F items, the read after object 1 gives F item 0. At
// the end `current_kind` stays as it is, so further calls give `no_item_left` again.
Status read_next_graph_item(GraphFileState& file, GraphItem& item, Level level) {
  if (file.mode != AccessMode::sequential) return wrong_access_mode;
  if (file.current_kind == none) return no_item_left;
  const int count = file.count(file.current_kind);
  if (file.last_read >= count) return last_read_out_of_range;
  if (file.last_read + 1 < count) return read_item(file, file.current_kind, file.last_read + 1, item, level);
  const ItemKind next = first_kind_with_items(file, std::ranges::find(item_sequence, file.current_kind) + 1);
  return next == none ? no_item_left : read_item(file, next, 0, item, level);
}

Status read_graph_item_at(GraphFileState& file, ItemKind kind, int index, GraphItem& item, Level level) {
  return file.mode == AccessMode::indexed ? read_item(file, kind, index, item, level) : wrong_access_mode;
}

// In sequential mode this needs a file that stands at its first object, as after opening. The
// element is added before it is read, so after a failure the last one may be incomplete.
Status read_graph_contents(GraphFileState& file, GraphContents& contents) {
  contents = {};
  // Starting from the file's own status skips both loops when the open failed.
  Status status = file.status;
  for (int index = 0; index < file.count(object) && status == Status::ok; ++index) {
    status = read_object_item(file, index, contents.objects.emplace_back(), Level::fixed);
  }
  for (int index = 0; index < file.count(connection) && status == Status::ok; ++index) {
    status = read_connection_item(file, index, contents.connections.emplace_back(), Level::fixed);
  }
  return status;
}

Status seek_graph_item(GraphFileState& file, ItemKind kind, int index) {
  if (!file.offsets.contains(kind)) return unknown_kind;
  if (index < 0 || index >= file.count(kind)) return index_out_of_range;
  if (is_extra_line(kind)) {
    // Offset 0 marks an item without this extra line: the call succeeds and the position stays.
    return file.offsets[kind][index] == 0 ? Status::ok : seek_offset(file, kind, index);
  }
  const Status status = seek_offset(file, kind, index);
  if (status == Status::ok && file.mode == AccessMode::sequential) {
    file.current_kind = kind;
    // The next read takes `last_read` + 1, so seeking index 3 stores 2, and index 0 stores -1.
    file.last_read = index - 1;
  }
  return status;
}

int graph_index_of_id(const GraphFileState& file, ItemKind kind, int id) {
  const auto ids = file.ids.find(kind);
  // A kind without items has no id list, because `read_ids` adds one with the first id.
  if (ids == file.ids.end()) return no_such_id;
  const auto found = std::ranges::find(ids->second, id);
  return found == ids->second.end() ? no_such_id : static_cast<int>(found - ids->second.begin());
}

}  // namespace sw::diagram
