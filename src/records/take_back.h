// What a repair does with the journal that a change left beside its data file (see begin_journal).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace sw::records {

/// Why a journal can't be used: then nothing of it may be put back.
enum class JournalFault { none, missing, folder, link, unreadable, damaged, cut_short };

struct LeftJournal {
  std::vector<std::string> marks;  ///< Those of its change.
  std::string spare_area;          ///< As the data file has it now.
  /// The spare area says that it was written under this journal, which must then be whole.
  bool stamped = false;
  JournalFault fault = JournalFault::none;
};

/// None when the data file can't be read, or when it holds no stamp and no journal beside it applies to
/// anything. A journal that is there but can't be read, or whose header is damaged, has its fault; so does
/// one that the stamp relies on and that is missing, of another change, or not whole as far as the stamp
/// goes. A torn entry beyond that, cut while it was appended, is no fault.
std::optional<LeftJournal> read_left_journal(std::string_view name);

/// Puts back the old bytes of every whole entry, the last first, fills the file with filler again from the
/// logical end at the change's start, cuts it back to its length then, and syncs. Then it puts `patch` at
/// `offset` of the spare area, takes the stamp away, and syncs again: the change's mark goes only once the
/// rest is on the disk. The caller has made sure that the journal has no fault and that the spare area
/// still holds one of its marks.
[[nodiscard]] Status take_back_journal(std::string_view name, std::size_t offset, std::string_view patch);

/// False when a journal is left.
bool remove_journal(std::string_view name);

}  // namespace sw::records
