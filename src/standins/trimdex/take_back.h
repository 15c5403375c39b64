#pragma once

#include <string>

#include "common/status.h"

namespace sw::trimdex {

/// True when the journal beside the dictionary `path` holds a change that a loss of power interrupted: its
/// intent record is pending and is one that the change wrote.
bool has_change_to_take_back(const std::string& path);

/// Puts the dictionary back as it was before such a change, and says so in `report`. The journal is removed
/// afterwards, whatever it held. Work that went on beyond the dictionary (diagram labels) is left for the
/// settling of the intent record, which stays pending for it.
[[nodiscard]] Status take_back_interrupted_change(const std::string& path, std::string& report);

}  // namespace sw::trimdex
