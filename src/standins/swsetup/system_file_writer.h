#pragma once

#include <span>
#include <string>

#include "standins/swsetup/source.h"

namespace sw::swsetup {

/// Makes SYS.DAT in a directory, given with its closing backslash, from the printers, colours and users of
/// the source. Each project has the directory of its name at the root of the drive.
void write_system_file(const std::string& directory, const Source& source,
                       std::span<const std::string> projects);

}  // namespace sw::swsetup
