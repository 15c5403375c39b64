#pragma once

#include "common/messages.h"
#include "common/status.h"

namespace sw::forms {

/// Memory ran out in the forms facility. The detail tells what it was needed for.
inline constexpr SystemError forms_memory_error{"SDF", 7};

/// From `open_form`: the form's tables contradict each other, or reach outside the screen or a record.
inline constexpr Status damaged_form = Status::bad_length;

}  // namespace sw::forms
