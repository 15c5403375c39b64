/*
 * Renames the labels of a diagram's objects or connections by overwriting their fixed-width name
 * fields, on disk and in memory. Both public functions hand a reader and a test to rename_items,
 * which walks the items of one kind and passes each match to rewrite_name. The two steps are tied
 * by file.name_position, which has to belong to the item just read when rewrite_name runs.
 */
#include "diagram/rename.h"

#include "common/text.h"
#include "diagram/lines.h"
#include "platform/file.h"

namespace sw::diagram {
namespace {

/// Rewrites the name line last read. The file is opened for writing only now, so that it may be read-only
/// for as long as nothing in it changes.
Status rewrite_name(GraphFileState& file, std::string_view name) {
  platform::File output(file.path, platform::OpenMode::update);
  if (!output) return file_not_opened;
  // On a shorter line the fixed-width write would run over the line end into what follows.
  if (line_at(file, file.name_position).size() < name_width) return name_line_too_short;
  const std::string field = blank_controls(padded(name, name_width));
  if (!output.write_at(file.name_position, field) || !output.sync() || !output.close()) {
    return name_not_written;
  }
  // Memory follows only once the file holds the name, so a failed write leaves the text unchanged.
  file.text.replace(file.name_position, name_width, field);
  return Status::ok;
}

template <class Item>
using ItemReader = Status (*)(GraphFileState&, int, Item&, Level);

template <class Item, class Matches>
RenameResult rename_items(GraphFileState& file, ItemKind kind, ItemReader<Item> read, Matches matches,
                          std::string_view new_name) {
  RenameResult result;
  Item item;
  for (int index = 0; index < file.count(kind); ++index) {
    Status status = read(file, index, item, Level::fixed);
    if (status != Status::ok) return {status, result.count};
    // A name position of 0 means that the item has no name line to rewrite.
    if (file.name_position == 0 || !matches(item)) continue;
    status = rewrite_name(file, new_name);
    if (status == Status::ok) {
      ++result.count;
    } else {
      // The failure stays in the result while the walk goes on: if the second of three matches
      // fails, the count is 2 and the status is that error.
      result.status = status;
    }
  }
  return result;
}

}  // namespace

RenameResult rename_graph_objects(GraphFileState& file, std::string_view old_name, std::string_view new_name,
                                  std::uint8_t shape) {
  const auto matches = [&](const GraphObjectItem& item) {
    return item.name == old_name && item.shape == shape;
  };
  return rename_items(file, ItemKind::object, read_object_item, matches, new_name);
}

RenameResult rename_graph_connections(GraphFileState& file, std::string_view old_name,
                                      std::string_view new_name, std::uint8_t kind) {
  const auto matches = [&](const GraphConnectionItem& item) {
    return item.name == old_name && item.kind == kind;
  };
  return rename_items(file, ItemKind::connection, read_connection_item, matches, new_name);
}

}  // namespace sw::diagram
