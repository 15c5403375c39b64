#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/status.h"
#include "dictionary/entity_record.h"

namespace sw::trimdex {

/// The first record of the file set at `path` that breaks an invariant of its kind, or that a rename left,
/// with its fault. Reads only.
[[nodiscard]] std::optional<std::string> faulty_record_in(std::string_view path);

/// For the open project dictionary, once its change is settled: stores a broken relationship record anew with
/// the entries that hold and those that diagrams and the implying records give, clears a reserved byte,
/// takes away a record that no program can read, and finishes or undoes a rename that left its copy. Adds a
/// line about each to `report`, and `records_left_broken` when one can't be mended.
/// The ids in `kept` were given to records that a rebuild left out.
[[nodiscard]] Status mend_records(std::string& report, std::span<const dictionary::EntityId> kept = {});

inline constexpr Status records_left_broken{-30};

}  // namespace sw::trimdex
