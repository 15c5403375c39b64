#pragma once

#include <string>

#include "common/status.h"

namespace sw::trimdex {

/// True when the journal beside the dictionary `path` holds a change that a loss of power interrupted: its
/// intent record is pending and is one that the change wrote.
bool has_change_to_take_back(const std::string& path);

/// Puts the dictionary back as it was before such a change, says so in `report`, and removes the journal. A
/// journal that applies to nothing is left for the end of the repair. Work that went on beyond the dictionary
/// (diagram labels) is left for the settling of the intent record, which stays pending for it.
[[nodiscard]] Status take_back_interrupted_change(const std::string& path, std::string& report);

}  // namespace sw::trimdex
