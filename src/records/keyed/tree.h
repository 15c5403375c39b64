// A B-tree in a keyed file: one of the indexes of an index file, or the free-space index of a data file.
// Nodes are split but never joined, so a leaf may be empty.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "records/keyed/keyed_file.h"
#include "records/keyed/node.h"

namespace sw::records::keyed {

struct Tree {
  KeyedFile* file = nullptr;
  std::size_t member = 0;
  KeyFormat format;
  std::unordered_map<Position, Node> cache;
  std::vector<Position> changed;  ///< The cached nodes that are ahead of the file.
  Node* recent_leaf = nullptr;    ///< In the cache: where the last search ended, and the next often does.

  [[nodiscard]] FileHeader& header() const { return file->headers[member]; }
};

/// The key is good until the tree is next used.
struct Entry {
  std::string_view key;
  Position position = 0;
  Position following = 0;  ///< That of the next key, where the search had it at hand.
};

Tree open_tree(KeyedFile& file, std::size_t member);

/// A node as the file has it.
Node read_node(const Tree& tree, Position position);

// Every key that is passed in has the format's length.

std::optional<Entry> find_equal(Tree& tree, std::string_view key);
std::optional<Entry> find_greater_or_equal(Tree& tree, std::string_view key);
std::optional<Entry> find_greater(Tree& tree, std::string_view key);
std::optional<Entry> find_last(Tree& tree);

/// False when the tree holds the key already.
[[nodiscard]] bool insert_key(Tree& tree, std::string_view key, Position position);

/// False when the tree doesn't hold the key for this position.
[[nodiscard]] bool erase_key(Tree& tree, std::string_view key, Position position);

void write_changed_nodes(Tree& tree);

}  // namespace sw::records::keyed
