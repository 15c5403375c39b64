#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/status.h"

namespace sw::trimdex {

/// The first invariant of its kind that a stored record of a dictionary breaks; none for a sound one. A
/// temporary copy that a rename makes counts here as sound.
[[nodiscard]] std::optional<std::string> record_fault(std::string_view record);

/// The first record of the file set at `path` that `record_fault` finds at fault, or that a rename left, with
/// its fault. Reads only.
[[nodiscard]] std::optional<std::string> faulty_record_in(std::string_view path);

/// For the open project dictionary, once its change is settled: takes the place of a broken relationship
/// record by the relationships that entities imply, and finishes or undoes a rename that left its copy.
/// Adds a line about each to `report`, and `records_left_broken` when one can't be mended.
[[nodiscard]] Status mend_records(std::string& report);

inline constexpr Status records_left_broken{-30};

}  // namespace sw::trimdex
