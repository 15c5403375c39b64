// What a repair does with the journal that a change left beside its data file (see begin_journal).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace sw::records {

struct LeftJournal {
  std::vector<std::string> marks;  ///< Those of its change.
  std::string spare_area;          ///< As the data file has it now.
};

/// None when no journal of the set `name` has a whole header, or the data file can't be read.
std::optional<LeftJournal> read_left_journal(std::string_view name);

/// Puts back the old bytes of every whole entry, the last first, cuts the data file back to its length at
/// the change's start, puts `patch` at `offset` of the spare area, and syncs. The caller has made sure that
/// the spare area still holds one of the marks.
[[nodiscard]] Status take_back_journal(std::string_view name, std::size_t offset, std::string_view patch);

/// False when a journal is left.
bool remove_journal(std::string_view name);

}  // namespace sw::records
