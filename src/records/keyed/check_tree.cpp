#include <unordered_set>
#include <utility>

#include "records/keyed/checker.h"

namespace sw::records::keyed {
namespace {

/// The nodes of one level from left to right, each under the high key that its parent gives it; or, beneath
/// the leaves, the entries.
using Level = std::vector<CheckedEntry>;

void check_place(const Tree& tree, const Node& node, const Level& level, std::size_t index) {
  const bool last = index + 1 == level.size();
  expect(tree.file->has_pieces() || node.position % tree.format.node_size == 0, "a node overlaps others");
  expect(node.right == (last ? 0 : level[index + 1].position), "a node's right link is wrong");
  expect(node.left == (node.leaf && index > 0 ? level[index - 1].position : 0),
         "a node's left link is wrong");
  expect(node.high_key == level[index].key, "a node's high key is not the one that its parent has");
}

void check_key_range(const KeyFormat& format, const Node& node, const Level& level, std::size_t index) {
  const auto below = [&](std::string_view a, std::string_view b) { return compare_keys(format, a, b) < 0; };
  const bool ends_all_high = node.right == 0 && !node.leaf;
  if (node.count() == (ends_all_high ? 1 : 0)) return;
  expect(index == 0 || below(level[index - 1].key, node.key(0)), "a key belongs in a node further left");
  expect(node.right == 0 || !below(node.high_key, node.key(node.count() - 1)),
         "a key lies above its high key");
}

}  // namespace

std::vector<CheckedEntry> check_tree(const Tree& tree) {
  expect(view_of(tree.header().limits) == view_of(tree.format.limits), "the node limits don't suit the key");
  Level level;
  if (tree.header().root != 0) level.push_back({all_high_key(tree.format), tree.header().root});
  std::unordered_set<Position> seen;
  for (bool leaves = level.empty(); !leaves;) {
    Level beneath;
    for (std::size_t index = 0; index < level.size(); ++index) {
      expect(seen.insert(level[index].position).second, "a node has two parents");
      const Node node = read_node(tree, level[index].position);
      if (index == 0) leaves = node.leaf;
      expect(node.leaf == leaves, "the leaves lie at different depths");
      check_place(tree, node, level, index);
      check_key_range(tree.format, node, level, index);
      for (std::size_t slot = 0; slot < node.count(); ++slot) {
        beneath.push_back({std::string(node.key(slot)), node.pointers[slot]});
      }
    }
    level = std::move(beneath);
  }
  expect(level.size() == tree.header().entries, "the count of keys is wrong");
  return level;
}

}  // namespace sw::records::keyed
