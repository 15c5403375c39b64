#pragma once

#include "common/messages.h"

namespace sw::repwrite {

/// An action was chosen for which the program knows no names to ask.
inline constexpr SystemError no_name_prompts_error{"SWD", 19};
/// The facility type of the menu entry that started the program is not one of the Report Writer's.
inline constexpr SystemError facility_type_error{"DLF", 18};

}  // namespace sw::repwrite
