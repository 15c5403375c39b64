// The invariants of a dictionary's stored records, beyond those of the keyed file format.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/entity_record.h"

namespace sw::trimdex {

/// The ids that a dictionary has given out.
struct GivenIds {
  dictionary::EntityId highest = 0;
  /// Relationship records may also have ids from the first to the second: those that an interrupted change,
  /// or the repair itself, gave them after the intent record last told the highest.
  std::pair<dictionary::EntityId, dictionary::EntityId> later{1, 0};

  /// And those that the repair gave to records that a rebuild left out.
  std::vector<dictionary::EntityId> kept;

  [[nodiscard]] bool has(dictionary::EntityId id) const {
    return (id >= 1 && id <= highest) || std::ranges::find(kept, id) != kept.end();
  }
  [[nodiscard]] bool has_for_record(dictionary::EntityId id) const {
    return has(id) || (id >= later.first && id <= later.second);
  }
};

/// What a repair can do about a broken invariant.
enum class Remedy : std::uint8_t {
  clear_reserved,  ///< Only a reserved byte is set: rewriting the record clears it.
  keep_entries,    ///< A relationship record keeps its valid entries.
  take_away,       ///< No program can read or change the record, and nothing else refers to it.
  name,            ///< Only the user can mend it.
};

struct RecordFault {
  std::string what;  ///< Follows "the record".
  Remedy remedy = Remedy::name;
};

/// The first invariant of its kind that a stored record of a dictionary breaks; none for a sound one. A
/// temporary copy that a rename makes counts here as sound.
[[nodiscard]] std::optional<RecordFault> record_fault(std::string_view record, const GivenIds& given);

}  // namespace sw::trimdex
