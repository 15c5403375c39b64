#pragma once

#include <string>

#include "common/status.h"

namespace sw::trimdex {

/// Deals with the change that the open dictionary was in the middle of, and adds lines about it to `report`.
/// A rename is taken to its end; nothing is ever deleted. What a second try would not mend is only reported.
[[nodiscard]] Status settle_intent_record(std::string& report);

}  // namespace sw::trimdex
