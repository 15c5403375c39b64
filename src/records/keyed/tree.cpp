#include "records/keyed/tree.h"

#include <algorithm>
#include <string>
#include <utility>

#include "records/keyed/fault.h"

namespace sw::records::keyed {
namespace {

/// About 20 MB, and enough for the names of 250,000 entities.
constexpr std::size_t max_cached_nodes = 16384;

/// The branches above a node, from the root down.
using Path = std::vector<Node*>;

Node& node_at(Tree& tree, Position position) {
  const auto cached = tree.cache.find(position);
  if (cached != tree.cache.end()) return cached->second;
  return tree.cache.emplace(position, read_node(tree, position)).first->second;
}

/// Follows the links between nodes, and knows that it is in a loop when it has seen more than the file holds.
class Walk {
 public:
  /// Drops the nodes of earlier walks when there are too many.
  explicit Walk(Tree& tree) : tree_(tree), steps_left_(tree.file->end() / tree.format.node_size) {
    if (tree.cache.size() <= max_cached_nodes) return;
    write_changed_nodes(tree);
    tree.cache.clear();
    tree.recent_leaf = nullptr;
  }

  Node& to(Position position) {
    require(steps_left_-- > 0, broken_node_chain);
    return node_at(tree_, position);
  }

  Node& beside(const Node& node, Position position) {
    Node& neighbour = to(position);
    require(neighbour.leaf == node.leaf, broken_node_chain);
    return neighbour;
  }

  /// The leaf in which a key belongs. The tree has a root.
  Node& to_leaf(std::string_view key, Path* path = nullptr) {
    if (path == nullptr && tree_.recent_leaf != nullptr && spans(*tree_.recent_leaf, key)) {
      return *tree_.recent_leaf;
    }
    for (Node* node = &to(tree_.header().root);;) {
      const std::size_t slot = node->leaf ? 0 : lower_bound(tree_.format, *node, key);
      if (node->leaf ? is_beyond(*node, key) : slot == node->count()) {
        node = &beside(*node, node->right);
      } else if (node->leaf) {
        tree_.recent_leaf = node;
        return *node;
      } else {
        if (path != nullptr) path->push_back(node);
        node = &to(node->pointers[slot]);
      }
    }
  }

 private:
  [[nodiscard]] bool spans(const Node& leaf, std::string_view key) const {
    return leaf.count() > 0 && compare_keys(tree_.format, leaf.key(0), key) <= 0 &&
           compare_keys(tree_.format, key, leaf.key(leaf.count() - 1)) <= 0;
  }

  [[nodiscard]] bool is_beyond(const Node& leaf, std::string_view key) const {
    return leaf.right != 0 && compare_keys(tree_.format, key, leaf.high_key) > 0;
  }

  Tree& tree_;
  std::uint64_t steps_left_;
};

bool holds(const Tree& tree, const Node& node, std::size_t slot, std::string_view key) {
  return slot < node.count() && compare_keys(tree.format, node.key(slot), key) == 0;
}

std::optional<Entry> find_from(Tree& tree, std::string_view key, bool skip_equal) {
  if (tree.header().root == 0) return std::nullopt;
  Walk walk(tree);
  for (Node* leaf = &walk.to_leaf(key);; leaf = &walk.beside(*leaf, leaf->right)) {
    std::size_t slot = lower_bound(tree.format, *leaf, key);
    if (skip_equal && holds(tree, *leaf, slot, key)) ++slot;
    const Position following = slot + 1 < leaf->count() ? leaf->pointers[slot + 1] : 0;
    if (slot < leaf->count()) return Entry{leaf->key(slot), leaf->pointers[slot], following};
    if (leaf->right == 0) return std::nullopt;
  }
}

Node& to_change(Tree& tree, Node& node) {
  ++tree.file->edits;
  if (!node.changed) tree.changed.push_back(node.position);
  node.changed = true;
  return node;
}

/// In a data file the piece is written at once, so that the pieces after it can be walked to.
Position allocate_node(Tree& tree) {
  const std::size_t size = tree.format.node_size;
  if (!tree.file->has_pieces()) return allocate(*tree.file, size);
  std::string piece(sizeof(PieceHeader) + size, '\0');
  store(piece, PieceHeader{PieceMark::node, size, size});
  const Position start = allocate(*tree.file, piece.size());
  write_bytes(*tree.file, start, piece);
  return start + sizeof(PieceHeader);
}

Node& new_node(Tree& tree, bool leaf) {
  const Position position = allocate_node(tree);
  Node& node = tree.cache[position];
  node = {.position = position,
          .leaf = leaf,
          .key_length = tree.format.length,
          .high_key = all_high_key(tree.format)};
  return to_change(tree, node);
}

Node& new_root(Tree& tree) {
  Node& root = new_node(tree, tree.header().root == 0);
  if (!root.leaf) root.insert(0, root.high_key, tree.header().root);
  tree.header().root = root.position;
  return root;
}

/// Moves the upper entries of a node to a new right neighbour.
Node& split(Tree& tree, Node& node) {
  const std::size_t kept = split_point(tree.format, node);
  Node& right = new_node(tree, node.leaf);
  right.keys = node.keys.substr(kept * node.key_length);
  right.pointers.assign(node.pointers.begin() + kept, node.pointers.end());
  node.keys.resize(kept * node.key_length);
  node.pointers.resize(kept);
  right.high_key = std::exchange(node.high_key, node.key(kept - 1));
  right.right = std::exchange(node.right, right.position);
  if (node.leaf) right.left = node.position;
  if (node.leaf && right.right != 0) to_change(tree, node_at(tree, right.right)).left = right.position;
  return right;
}

/// A node that its parent doesn't name is found from its left neighbour, and so is its new half.
void enter_halves(Tree& tree, Node& parent, const Node& left) {
  const std::size_t slot = lower_bound(tree.format, parent, left.high_key);
  if (slot == parent.count() || parent.pointers[slot] != left.position) return;
  to_change(tree, parent).pointers[slot] = left.right;
  parent.insert(slot, left.high_key, left.position);
}

/// Splits a changed leaf and the branches above it until all fit. With compression one split may not do, and
/// even erasing a key can make a node longer.
void make_fit(Tree& tree, Node& leaf, Path& path) {
  for (Node* node = &leaf; !fits(tree.format, *node); path.pop_back()) {
    if (path.empty()) path.push_back(&new_root(tree));
    while (!fits(tree.format, *node)) {
      Node& right = split(tree, *node);
      enter_halves(tree, *path.back(), *node);
      node = &right;
    }
    node = path.back();
  }
}

}  // namespace

Tree open_tree(KeyedFile& file, std::size_t member) {
  require(file.headers[member].node_size == file.header().node_size, bad_node_size);
  return {.file = &file, .member = member, .format = key_format_of(file.headers[member])};
}

Node read_node(const Tree& tree, Position position) {
  const std::size_t size = tree.format.node_size;
  require(position + size <= tree.file->end(), beyond_logical_end);
  require(in_use(*tree.file, position, size), node_out_of_place);
  if (tree.file->has_pieces()) {
    const auto piece =
        load<PieceHeader>(read_bytes(*tree.file, position - sizeof(PieceHeader), sizeof(PieceHeader)));
    require(piece.mark == PieceMark::node && piece.space >= size, node_out_of_place);
  }
  Node node = decode_node(tree.format, read_bytes(*tree.file, position, size), tree.member);
  node.position = position;
  return node;
}

std::optional<Entry> find_equal(Tree& tree, std::string_view key) {
  if (tree.header().root == 0) return std::nullopt;
  const Node& leaf = Walk(tree).to_leaf(key);
  const std::size_t slot = lower_bound(tree.format, leaf, key);
  if (!holds(tree, leaf, slot, key)) return std::nullopt;
  return Entry{leaf.key(slot), leaf.pointers[slot]};
}

std::optional<Entry> find_greater_or_equal(Tree& tree, std::string_view key) {
  return find_from(tree, key, false);
}

std::optional<Entry> find_greater(Tree& tree, std::string_view key) { return find_from(tree, key, true); }

std::optional<Entry> find_last(Tree& tree) {
  if (tree.header().root == 0) return std::nullopt;
  Walk down(tree);
  Walk back(tree);
  const Node* leaf = &down.to_leaf(all_high_key(tree.format));
  while (leaf->right != 0) leaf = &down.beside(*leaf, leaf->right);
  while (leaf->count() == 0 && leaf->left != 0) leaf = &back.beside(*leaf, leaf->left);
  if (leaf->count() == 0) return std::nullopt;
  return Entry{leaf->key(leaf->count() - 1), leaf->pointers.back()};
}

bool insert_key(Tree& tree, std::string_view key, Position position) {
  if (tree.header().root == 0) new_root(tree);
  Path path;
  Node& leaf = Walk(tree).to_leaf(key, &path);
  const std::size_t slot = lower_bound(tree.format, leaf, key);
  if (holds(tree, leaf, slot, key)) return false;
  to_change(tree, leaf).insert(slot, key, position);
  tree.header().entries = tree.header().entries + 1;
  make_fit(tree, leaf, path);
  return true;
}

bool erase_key(Tree& tree, std::string_view key, Position position) {
  if (tree.header().root == 0) return false;
  Path path;
  Node& leaf = Walk(tree).to_leaf(key, &path);
  const std::size_t slot = lower_bound(tree.format, leaf, key);
  if (!holds(tree, leaf, slot, key) || leaf.pointers[slot] != position) return false;
  to_change(tree, leaf).erase(slot);
  tree.header().entries = tree.header().entries - 1;
  make_fit(tree, leaf, path);
  return true;
}

void write_changed_nodes(Tree& tree) {
  std::ranges::sort(tree.changed);
  for (const Position position : tree.changed) {
    write_bytes(*tree.file, position, encode_node(tree.format, tree.cache[position], tree.member));
  }
  for (const Position position : tree.changed) tree.cache[position].changed = false;
  tree.changed.clear();
}

}  // namespace sw::records::keyed
