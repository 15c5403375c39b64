// How the keys of one tree compare, and how many of them a node holds.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "records/description.h"
#include "records/keyed/layout.h"

namespace sw::records::keyed {

struct KeyFormat {
  std::size_t length = 0;  ///< With the record's position, which ends the keys of a duplicate index.
  KeyType comparison = KeyType::bytes;
  bool leading_compression = false;
  bool trailing_compression = false;
  bool duplicates = false;
  std::size_t node_size = 0;
  NodeLimits limits;

  /// The part of a key that comes from the record.
  [[nodiscard]] std::size_t value_length() const { return length - (duplicates ? sizeof(Position) : 0); }

  /// The bytes that each stored entry spends on compression counts.
  [[nodiscard]] std::size_t count_bytes() const { return leading_compression + trailing_compression; }
};

/// Refuses a header that no tree could work with.
KeyFormat key_format_of(const FileHeader& header);

int compare_numeric_keys(const KeyFormat& format, std::string_view a, std::string_view b);

/// Negative when `a` sorts before `b`. Both have the format's length.
inline int compare_keys(const KeyFormat& format, std::string_view a, std::string_view b) {
  if (format.comparison == KeyType::bytes) return std::memcmp(a.data(), b.data(), format.length);
  return compare_numeric_keys(format, a, b);
}

/// The key that ends the last node of every level.
std::string all_high_key(const KeyFormat& format);

}  // namespace sw::records::keyed
