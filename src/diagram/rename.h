// Giving the objects and connections that show an entity its new name, in place.
#pragma once

#include <cstdint>
#include <string_view>

#include "diagram/graph_file.h"

namespace sw::diagram {

struct RenameResult {
  /// A read error ends the walk. It goes on past `name_line_too_short` and `name_not_written`, and past
  /// `file_not_opened` for a file that may only be read.
  Status status = Status::ok;
  int count = 0;  ///< Of the names rewritten.
};

/// The file is open in indexed mode. The old name has no trailing blanks and must match in case; an empty new
/// name clears the label.
[[nodiscard]] RenameResult rename_graph_objects(GraphFileState& file, std::string_view old_name,
                                                std::string_view new_name, std::uint8_t shape);
[[nodiscard]] RenameResult rename_graph_connections(GraphFileState& file, std::string_view old_name,
                                                    std::string_view new_name, std::uint8_t kind);

}  // namespace sw::diagram
