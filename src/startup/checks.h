// The checks of the session's environment.
#pragma once

#include "common/status.h"

namespace sw::startup {

/// Takes the display type from DSP and the form directory from FORM. Ends the program when it can't.
void check_display_type();

/// `ok` when TMP names a directory that exists, by a path with a drive or from the root.
[[nodiscard]] Status check_tmp_dir();

}  // namespace sw::startup
