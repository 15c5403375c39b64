#pragma once

#include "common/messages.h"

namespace sw::shell {

/// The summary file of a document run could not be read.
inline constexpr SystemError summary_read_error{"DPF", 1};
/// DPFDATA.BIN, the job list of a document run, could not be read.
inline constexpr SystemError job_list_error{"DPF", 20};

}  // namespace sw::shell
