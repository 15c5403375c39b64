// The two programs that are run by hand in the directory of SYS.DAT.
#pragma once

#include "platform/program.h"

namespace sw::systools {

/// Creates the file with one record of each kind. Gives 1, or 2 after a failure, which leaves no new file.
int syscreate_main(platform::Arguments arguments);

/// What sysconvert ends with, whatever happens.
inline constexpr int sysconvert_exit_code = 1;

/// Upgrades a file of the older layout, wholly or not at all. Always gives `sysconvert_exit_code`.
int sysconvert_main(platform::Arguments arguments);

}  // namespace sw::systools
