// A document graph as a tree of groups and fragments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docprod/error_log.h"

namespace sw::docprod {

struct GraphNode {
  std::string name;  ///< Empty for an object that names no entity.
  bool is_fragment = false;
  std::int16_t object_id = 0;
  std::int16_t first_coordinate = 0;
  std::int16_t second_coordinate = 0;
  std::optional<std::size_t> parent;  ///< The root is its own.
  std::vector<std::size_t> children;  ///< In the order of the document.
};

struct DocumentTree {
  std::vector<GraphNode> nodes;
  std::size_t root = 0;
};

/// Loads the diagram of a document graph and logs every rule that it breaks. What hangs from the root is a
/// tree all the same; none when there is no group to start from.
std::optional<DocumentTree> dpf_build_tree(std::string_view graph_name, ErrorLog& errors);

}  // namespace sw::docprod
