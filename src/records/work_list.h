// Temporary arrays of fixed-size records, which overflow into a file in the TMP directory.
// A failure is shown as a system error, and gives `reported`, which also goes into `last_status`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "common/status.h"

namespace sw::records {

struct ListFile;

/// Owns a list. Destroying it closes the list, silently.
struct WorkList {
  struct Closer {
    void operator()(ListFile* open) const;
  };

  explicit operator bool() const { return file != nullptr; }

  std::unique_ptr<ListFile, Closer> file;
};

inline constexpr int max_open_lists = 11;
inline constexpr int max_list_records = 32767;

/// Makes an empty list, in place of one that `list` holds. Its overflow file appears with the first record
/// that lies beyond `buffer_bytes`.
[[nodiscard]] Status create_list(WorkList& list, std::size_t record_size, std::size_t buffer_bytes);

/// Deletes the overflow file; when that fails the list stays open. Sets `last_status`.
Status close_list(WorkList& list);

/// Copies as much of a record as the buffer holds. `not_found` at or beyond the count, and `end_of_range` for
/// a record that the overflow file never got.
[[nodiscard]] Status list_get(const WorkList& list, int index, std::span<char> record);

/// Stores a record, cut or filled up with zero bytes to the record size, and raises the count to include it.
/// When the list or the disk is full, shows a message and gives `end_of_range`.
[[nodiscard]] Status list_put(WorkList& list, int index, std::string_view record);
[[nodiscard]] Status list_append(WorkList& list, std::string_view record);

/// Both are 0 for a list that is not open.
int list_count(const WorkList& list);
std::size_t list_record_size(const WorkList& list);

/// Records beyond the count are dropped; those below it are taken as written.
Status set_list_count(WorkList& list, int count);
Status clear_list(WorkList& list);

/// The index of the first record that has the key's bytes at `offset`. None also after a failed read.
std::optional<int> find_in_list(const WorkList& list, std::size_t offset, std::string_view key);

/// True when some record begins with these bytes.
bool list_contains(const WorkList& list, std::string_view start);

struct SortKeySpec {
  enum class Type : std::uint8_t {
    text,    ///< Compared up to a zero byte.
    binary,  ///< An unsigned byte, or a signed number of 2 or 4 bytes. Keys of other lengths are all equal.
  };

  Type type = Type::text;
  std::size_t offset = 0;
  std::size_t length = 0;
  bool ascending = true;
};

/// Leaves a list that is in order as it is; otherwise equal keys fall as `quick_sort` leaves them.
/// Sets `last_status`.
[[nodiscard]] Status sort_list(WorkList& list, const SortKeySpec& key);

enum class MergeMode : std::uint8_t {
  set_union = 1,  ///< Of two records with equal keys, the second list's.
  intersection = 2,
  symmetric_difference = 3,
  difference = 4,  ///< What only the first list has.
};

/// Merges two lists that are sorted by the text of their first `compare_length` bytes into `output`, from
/// index 0 on. A record that repeats the one before it counts once. Sets `last_status`.
[[nodiscard]] Status merge_lists(const WorkList& first, const WorkList& second, MergeMode mode,
                                 WorkList& output, std::size_t compare_length);

}  // namespace sw::records
