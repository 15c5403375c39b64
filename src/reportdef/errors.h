#pragma once

#include "common/messages.h"

namespace sw::reportdef {

/// A form that describes the fields of a report's domain is missing from the system forms, or damaged.
inline constexpr SystemError domain_form_error{"DLF", 13};

}  // namespace sw::reportdef
