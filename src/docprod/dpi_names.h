// The names that groups and fragments give to their files for desk-top publishing.
#pragma once

#include <span>

#include "dictionary/entities.h"
#include "docprod/run_state.h"

namespace sw::docprod {

/// How many characters of its name a fragment of many pictures keeps, before the number of each.
inline constexpr std::size_t picture_stem_width = 4;

/// Makes up a name for `field`, which lies in the group's or fragment's `record`, and stores the record. No
/// other group or fragment has a name that begins with the same `significant` characters. A failure is shown.
/// When the user may not change the record, the name serves for this run alone.
[[nodiscard]] Status assign_dpi_name(const RunState& run, dictionary::DictionaryCursor& cursor,
                                     dictionary::EntityRecord& record, std::span<char> field,
                                     std::size_t significant);

}  // namespace sw::docprod
