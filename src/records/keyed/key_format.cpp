/*
 * Turns the header of an index into a checked `KeyFormat`, and compares keys that start with a
 * number. `key_format_of` splits the key type into its parts, refuses types and sizes that don't
 * fit, and has `node_limits` work out the room in a node last, from the fields already filled in.
 * The refusals are thrown as a `Fault`.
 */
#include "records/keyed/key_format.h"

#include <compare>

#include "records/keyed/fault.h"

namespace sw::records::keyed {
namespace {

constexpr int comparison_bits = 0x03;
constexpr int ignored_bit = 0x10;
constexpr std::size_t fewest_slots = 3;
constexpr std::int32_t highest_signed_key = 0x7EFFFFFF;
// The bits of the largest finite double; the next higher pattern is infinity.
constexpr std::uint64_t highest_real_key = 0x7FEFFFFFFFFFFFFF;

/// How many bytes at the start of a key are a number.
std::size_t number_length(const KeyFormat& format) {
  switch (format.comparison) {
    case KeyType::unsigned_number:
      return format.value_length();
    case KeyType::signed_number:
      return sizeof(std::int32_t);
    case KeyType::real_number:
      return sizeof(double);
    default:
      // Other keys have no number in front, so they are compared as bytes from the start.
      return 0;
  }
}

std::weak_ordering compare_numbers(const KeyFormat& format, std::string_view a, std::string_view b) {
  if (format.comparison == KeyType::signed_number) {
    return load<Le<std::int32_t>>(a).value() <=> load<Le<std::int32_t>>(b).value();
  }
  if (format.comparison == KeyType::real_number) {
    // Unlike `<=>` on doubles, this ranks a NaN as well, so any two keys have an order.
    return std::weak_order(load<Le<double>>(a).value(), load<Le<double>>(b).value());
  }
  return std::lexicographical_compare_three_way(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

NodeLimits node_limits(const KeyFormat& format) {
  const std::size_t slot = format.length + format.count_bytes();
  const std::size_t pointed_slot = slot + sizeof(Position);
  // Also keeps the subtractions below from wrapping, since the area then has room for at least
  // three slots.
  require(format.node_size >= sizeof(NodeHeader) + fewest_slots * pointed_slot, bad_node_size);
  const std::size_t area = format.node_size - sizeof(NodeHeader);
  // A key in a duplicate index already ends in its position, so its leaf slot needs no separate
  // one. With an area of 1000, a slot of 10 and a position of 4, leaves take 100 slots and 990
  // bytes with duplicates, otherwise 71 slots and 71 * 14 - 10 = 984 bytes.
  const std::size_t leaf_slot = format.duplicates ? slot : pointed_slot;
  return {.leaf_bytes = area / leaf_slot * leaf_slot - slot,
          .branch_bytes = area,
          .leaf_slots = area / leaf_slot,
          .branch_slots = area / pointed_slot};
}

}  // namespace

KeyFormat key_format_of(const FileHeader& header) {
  const int type = header.key_type & ~ignored_bit;
  KeyFormat format{.length = header.key_length,
                   .comparison = static_cast<KeyType>(type & comparison_bits),
                   .leading_compression = (type & number_of(KeyType::leading_compressed)) != 0,
                   .trailing_compression = (type & number_of(KeyType::trailing_compressed)) != 0,
                   .duplicates = header.duplicates != 0,
                   .node_size = header.node_size};
  // A type is either a comparison alone or made up only of the bits in `fully_compressed`.
  require(type <= comparison_bits || (type & ~number_of(KeyType::fully_compressed)) == 0, bad_key);
  // At least one byte of value must remain beside the position: with duplicates, length 4 is
  // refused and 5 passes.
  require(format.length > (format.duplicates ? sizeof(Position) : 0) && format.length <= max_key_length,
          bad_key);
  // The number must fit into the value, so a real key with 6 bytes of value is refused.
  require(format.value_length() >= number_length(format), bad_key);
  require(format.node_size <= max_node_size, bad_node_size);
  format.limits = node_limits(format);
  return format;
}

int compare_numeric_keys(const KeyFormat& format, std::string_view a, std::string_view b) {
  const std::size_t length = number_length(format);
  const std::weak_ordering order = compare_numbers(format, a.substr(0, length), b.substr(0, length));
  if (std::is_neq(order)) return std::is_lt(order) ? -1 : 1;
  // Equal numbers are told apart by the bytes after them. Only the sign of the result counts, as
  // this may return more than 1 or less than -1. Both keys must be at least as long as the number.
  return a.substr(length).compare(b.substr(length));
}

std::string all_high_key(const KeyFormat& format) {
  std::string key(format.length, '\xFF');
  // Four bytes of 0xFF would read as -1, below every positive key, and eight as a NaN, so the
  // number is replaced. The bytes after it stay 0xFF.
  if (format.comparison == KeyType::signed_number) store(key, Le(highest_signed_key));
  if (format.comparison == KeyType::real_number) store(key, Le(highest_real_key));
  return key;
}

}  // namespace sw::records::keyed
