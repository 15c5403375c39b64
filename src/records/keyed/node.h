// A node of a tree as it is kept in memory, with its keys expanded, and its stored form.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/keyed/key_format.h"

namespace sw::records::keyed {

struct Node {
  Position position = 0;
  Position right = 0;
  Position left = 0;
  bool leaf = true;
  bool changed = false;
  std::size_t key_length = 0;
  std::string keys;                ///< End to end.
  std::vector<Position> pointers;  ///< For each key, its record or its child.
  std::string high_key;            ///< The largest key that may lie in or beneath the node.

  [[nodiscard]] std::size_t count() const { return pointers.size(); }
  [[nodiscard]] std::string_view key(std::size_t slot) const {
    return {keys.data() + slot * key_length, key_length};
  }

  void insert(std::size_t slot, std::string_view new_key, Position pointer);
  void erase(std::size_t slot);
};

/// The first slot whose key is not below `key`, or the count. In the last branch of a level the last slot
/// takes any key, since a number can lie above the all-high key.
std::size_t lower_bound(const KeyFormat& format, const Node& node, std::string_view key);

/// True when the stored form has room for all the entries.
bool fits(const KeyFormat& format, const Node& node);

/// How many entries a node that doesn't fit keeps: those that make up half of its bytes, and no more than
/// fit.
std::size_t split_point(const KeyFormat& format, const Node& node);

std::string encode_node(const KeyFormat& format, const Node& node, std::size_t member);

/// Checks all that can be seen in one node.
Node decode_node(const KeyFormat& format, std::string_view image, std::size_t member);

}  // namespace sw::records::keyed
