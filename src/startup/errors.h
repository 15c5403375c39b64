#pragma once

#include "common/messages.h"

namespace sw::startup {

/// The system dictionary or sld.cmp is not in the FORM directory, or is damaged.
inline constexpr SystemError system_dictionary_error{"TOP", 1};

}  // namespace sw::startup
