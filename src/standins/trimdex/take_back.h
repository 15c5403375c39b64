#pragma once

#include <string>

#include "common/status.h"

namespace sw::trimdex {

/// The journal of the change that was under way can't be used, and nothing was put back.
inline constexpr Status journal_unusable{-31};

/// True when the journal beside the dictionary `path` holds a change that a loss of power interrupted (its
/// intent record is pending and is one that the change wrote), or when the intent record is pending and the
/// journal that it relies on can't be used.
bool has_change_to_take_back(const std::string& path);

/// Puts the dictionary back as it was before such a change, says so in `report`, and removes the journal. A
/// journal that applies to nothing is left for the end of the repair. Work that went on beyond the dictionary
/// (diagram labels) is left for the settling of the intent record, which stays pending for it. A journal
/// that can't be used is named in `report` and kept, nothing is changed, and the result is
/// `journal_unusable`.
[[nodiscard]] Status take_back_interrupted_change(const std::string& path, std::string& report);

}  // namespace sw::trimdex
