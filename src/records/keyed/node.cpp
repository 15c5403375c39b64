/*
 * Converts nodes between expanded keys in memory and a stored image of fixed size, and searches,
 * measures and splits them. Measuring and encoding both rest on `omitted_bytes`, so `fits` judges
 * exactly the bytes that `encode_node` will produce. An entry may be compressed against the key
 * before it, so an insertion or removal can also change the size of the next entry. A node must
 * fit before it is encoded, because the image is resized to set lengths.
 */
#include "records/keyed/node.h"

#include <algorithm>

#include "records/keyed/fault.h"

namespace sw::records::keyed {
namespace {

/// The bytes at either end of a key's value that are not stored.
struct Omitted {
  std::size_t leading = 0;
  std::size_t trailing = 0;
};

// The leaf keys of a duplicate index already end with the record's position, so storing it again
// would waste four bytes. Branches need their pointers, which name children.
bool stores_pointers(const KeyFormat& format, const Node& node) { return !node.leaf || !format.duplicates; }

std::size_t byte_limit(const KeyFormat& format, const Node& node) {
  return node.leaf ? format.limits.leaf_bytes : format.limits.branch_bytes;
}

/// The slots whose keys are in order: all but the one that takes any key.
std::size_t ordered_slots(const Node& node) { return node.count() - (!node.leaf && node.right == 0); }

// Trailing spaces are counted in what the shared prefix leaves, so no byte is omitted twice. After
// "SMITH   ", the key "SMYTHE  " omits 2 leading and 2 trailing bytes and stores "YTHE"; with a
// pointer and both counts, its entry takes 4 + 2 + 4 = 10 bytes.
Omitted omitted_bytes(const KeyFormat& format, const Node& node, std::size_t slot) {
  std::string_view value = node.key(slot).substr(0, format.value_length());
  Omitted omitted;
  if (format.leading_compression && slot > 0) {
    omitted.leading = std::ranges::mismatch(value, node.key(slot - 1)).in1 - value.begin();
    value.remove_prefix(omitted.leading);
  }
  if (format.trailing_compression) omitted.trailing = value.size() - (value.find_last_not_of(' ') + 1);
  return omitted;
}

std::size_t entry_size(const KeyFormat& format, const Node& node, std::size_t slot) {
  const Omitted omitted = omitted_bytes(format, node, slot);
  return (stores_pointers(format, node) ? sizeof(Position) : 0) + format.count_bytes() + format.length -
         omitted.leading - omitted.trailing;
}

std::size_t stored_size(const KeyFormat& format, const Node& node) {
  if (format.count_bytes() == 0 && node.count() > 0) return node.count() * entry_size(format, node, 0);
  std::size_t size = 0;
  for (std::size_t slot = 0; slot < node.count(); ++slot) size += entry_size(format, node, slot);
  return size;
}

// `decode_entry` takes the parts in this same order, so the two must change together.
void encode_entry(const KeyFormat& format, const Node& node, std::size_t slot, std::string& image) {
  const auto [leading, trailing] = omitted_bytes(format, node, slot);
  if (stores_pointers(format, node)) image += view_of(Le(node.pointers[slot]));
  if (format.leading_compression) image += static_cast<char>(leading);
  if (format.trailing_compression) image += static_cast<char>(trailing);
  image += node.key(slot).substr(leading, format.value_length() - leading - trailing);
  if (format.duplicates) image += node.key(slot).substr(format.value_length());
}

std::string_view take(std::string_view& area, std::size_t size) {
  require(size <= area.size(), bad_node_counts);
  const std::string_view bytes = area.substr(0, size);
  area.remove_prefix(size);
  return bytes;
}

void decode_entry(const KeyFormat& format, std::string_view& area, Node& node) {
  Position pointer = stores_pointers(format, node) ? +load<Le<Position>>(take(area, sizeof pointer)) : 0;
  const std::size_t leading = format.leading_compression ? take(area, 1).front() : 0;
  const std::size_t trailing = format.trailing_compression ? take(area, 1).front() : 0;
  require(leading + trailing <= format.value_length() && (leading == 0 || node.count() > 0), bad_compression);
  // The prefix comes from the entry decoded just before, which is why a node can be decoded only
  // from its first slot on.
  if (leading > 0) node.keys += node.key(node.count() - 1).substr(0, leading);
  node.keys += take(area, format.value_length() - leading - trailing);
  node.keys.append(trailing, ' ');
  if (format.duplicates) {
    const std::string_view position = take(area, sizeof pointer);
    node.keys += position;
    if (node.leaf) pointer = load<Be<Position>>(position);
  }
  // Comes last, since `count()` goes by the pointers and must not include an entry whose key is
  // incomplete.
  node.pointers.push_back(pointer);
}

}  // namespace

// The key must have exactly `key_length` bytes, or every later slot would be read from the wrong
// place.
void Node::insert(std::size_t slot, std::string_view new_key, Position pointer) {
  keys.insert(slot * key_length, new_key);
  pointers.insert(pointers.begin() + slot, pointer);
}

void Node::erase(std::size_t slot) {
  keys.erase(slot * key_length, key_length);
  pointers.erase(pointers.begin() + slot);
}

// Among the keys 10, 20 and 30, a search for 25 gives slot 2 and one for 99 gives 3: the count in
// a leaf, but the catch-all slot if a last branch has a fourth key.
std::size_t lower_bound(const KeyFormat& format, const Node& node, std::string_view key) {
  std::size_t low = 0;
  for (std::size_t high = ordered_slots(node); low < high;) {
    const std::size_t middle = (low + high) / 2;
    if (compare_keys(format, node.key(middle), key) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

bool fits(const KeyFormat& format, const Node& node) {
  return stored_size(format, node) <= byte_limit(format, node);
}

// Needs at least two entries; the share is at most half of the total, so the loop stops before it
// runs out of them. Five entries of 10 bytes with a limit of 45 give a share of 25: two make 20, a
// third would make 30, so two stay. The first entry is kept whatever its size.
std::size_t split_point(const KeyFormat& format, const Node& node) {
  const std::size_t share = std::min(stored_size(format, node) / 2, byte_limit(format, node));
  std::size_t kept = 1;
  for (std::size_t size = entry_size(format, node, 0); (size += entry_size(format, node, kept)) <= share;) {
    ++kept;
  }
  return kept;
}

std::string encode_node(const KeyFormat& format, const Node& node, std::size_t member) {
  std::string image(sizeof(NodeHeader), '\0');
  image.reserve(format.node_size);
  for (std::size_t slot = 0; slot < node.count(); ++slot) encode_entry(format, node, slot, image);
  store(image, NodeHeader{.right = node.right,
                          .left = node.left,
                          .key_count = node.count(),
                          .bytes_used = image.size() - sizeof(NodeHeader),
                          .leaf = node.leaf,
                          .member_number = static_cast<std::uint8_t>(member)});
  if (node.leaf) {
    // The padding puts the high key at the fixed place where `decode_node` looks for it. A branch
    // stores none, as its last key serves.
    image.resize(sizeof(NodeHeader) + format.limits.leaf_bytes);
    image += node.high_key;
  }
  image.resize(format.node_size);
  return image;
}

Node decode_node(const KeyFormat& format, std::string_view image, std::size_t member) {
  const auto header = load<NodeHeader>(image);
  require(header.member_number == member, wrong_member);
  Node node{
      .right = header.right, .left = header.left, .leaf = header.leaf != 0, .key_length = format.length};
  // An entry takes more than one byte, so a sound node passes, and the count is bounded before
  // memory is reserved by it.
  require(header.bytes_used <= byte_limit(format, node) && header.key_count <= header.bytes_used,
          bad_node_counts);
  node.keys.reserve(header.key_count * format.length);
  node.pointers.reserve(header.key_count);
  std::string_view area = image.substr(sizeof header, header.bytes_used);
  while (node.count() < header.key_count) decode_entry(format, area, node);
  // A branch without entries is refused here, before `ordered_slots` subtracts one from its count
  // and its last key is read.
  require(area.empty() && (node.leaf || node.count() > 0), bad_node_counts);
  for (std::size_t slot = 1; slot < ordered_slots(node); ++slot) {
    require(compare_keys(format, node.key(slot - 1), node.key(slot)) < 0, keys_out_of_order);
  }
  node.high_key = node.leaf ? image.substr(sizeof header + format.limits.leaf_bytes, format.length)
                            : node.key(node.count() - 1);
  return node;
}

}  // namespace sw::records::keyed
