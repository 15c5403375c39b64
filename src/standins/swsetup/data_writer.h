#pragma once

#include <string>

#include "standins/swsetup/source.h"

namespace sw::swsetup {

/// Makes the file set of a screen data entity from its `records`, which its `Form`, one of the project's own,
/// lays out.
void write_data_file(const std::string& name, const Source& entity);

}  // namespace sw::swsetup
