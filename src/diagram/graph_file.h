// Reading a diagram file, item after item or by index. Every operation gives `ok` or a status of errors.h.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/errors.h"
#include "diagram/items.h"

namespace sw::diagram {

enum class AccessMode : std::uint8_t { sequential = 0, indexed = 1 };

/// An open diagram. It holds the file's text and no handle, so there is nothing to close or release.
struct GraphFileState {
  Status status = file_not_opened;
  AccessMode mode = AccessMode::sequential;
  std::string path;
  std::string text;
  std::size_t position = 0;
  std::map<ItemKind, std::vector<std::int32_t>> offsets;
  std::map<ItemKind, std::vector<std::int16_t>> ids;  ///< Of the objects and of the connections.
  ItemKind current_kind = ItemKind::none;             ///< With `last_read`, where sequential reading stands.
  int last_read = -1;
  std::size_t name_position = 0;  ///< Of the name line last read; 0 when the item had none.

  explicit operator bool() const { return status == Status::ok; }

  /// The items of a kind have the indexes 0 to `count` - 1.
  [[nodiscard]] int count(ItemKind kind) const;
};

/// After a failure the state is false, has no items, and its `status` says why.
GraphFileState open_graph_file(std::string_view path, AccessMode mode);

/// The objects, then the connections, the F, the C and the Y items, then `no_item_left`. Sequential mode
/// only.
[[nodiscard]] Status read_next_graph_item(GraphFileState& file, GraphItem& item, Level level);

/// Indexed mode only. For `connection_name` the item is a connection with nothing but its name.
[[nodiscard]] Status read_graph_item_at(GraphFileState& file, ItemKind kind, int index, GraphItem& item,
                                        Level level);

/// These serve both modes. In sequential mode they read on from where the file stands.
[[nodiscard]] Status read_object_item(GraphFileState& file, int index, GraphObjectItem& item, Level level);
[[nodiscard]] Status read_connection_item(GraphFileState& file, int index, GraphConnectionItem& item,
                                          Level level);
[[nodiscard]] Status read_f_item(GraphFileState& file, int index, GraphFItem& item, Level level);
[[nodiscard]] Status read_c_item(GraphFileState& file, int index, GraphCItem& item, Level level);
[[nodiscard]] Status read_y_item(GraphFileState& file, int index, GraphYItem& item, Level level);

struct GraphContents {
  std::vector<GraphObjectItem> objects;
  std::vector<GraphConnectionItem> connections;
};

/// All of a file's objects and connections, at `Level::fixed`. For a file that is not open, its `status`.
[[nodiscard]] Status read_graph_contents(GraphFileState& file, GraphContents& contents);

/// These read one extra line into the item, and leave the file where it stands.
[[nodiscard]] Status read_connection_name(GraphFileState& file, int index, GraphConnectionItem& item,
                                          Level level);
[[nodiscard]] Status read_connection_reference(GraphFileState& file, int index, GraphConnectionItem& item);
[[nodiscard]] Status read_object_reference(GraphFileState& file, int index, GraphObjectItem& item);

/// Moves to an item, which sequential reading then takes next, or to an extra line if there is one.
[[nodiscard]] Status seek_graph_item(GraphFileState& file, ItemKind kind, int index);

/// What `graph_index_of_id` gives for an id that nothing has.
inline constexpr int no_such_id = 937;

/// The index of the first object or connection with an id. In a diagram so large that `no_such_id` is an
/// index too, the item's own id tells them apart.
int graph_index_of_id(const GraphFileState& file, ItemKind kind, int id);

}  // namespace sw::diagram
