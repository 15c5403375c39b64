#pragma once

#include "common/status.h"

namespace sw::report {

/// True at the start of a program. A job run clears it, and then asks nothing and shows only system errors.
bool& report_interactive();

/// When a key is waiting, takes it and asks whether to stop. `ok` or `cancelled`.
[[nodiscard]] Status ask_stop_report();

}  // namespace sw::report
