// Puts the entities of sources into the project's dictionary, which is open.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "standins/swsetup/source.h"

namespace sw::swsetup {

/// Adds each `[TYPE."Name"]` that the dictionary lacks, and leaves the record of any other as it is. Either
/// way a diagram gets its file and its relationships anew, and a screen data entity its files if the current
/// directory has none. Gives the names of those data files.
std::vector<std::string> add_entities(std::span<const Source> sources);

}  // namespace sw::swsetup
