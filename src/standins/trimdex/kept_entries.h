// Mending a relationship record without losing an entry that is valid on its own.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/status.h"
#include "standins/trimdex/diagram_entries.h"
#include "standins/trimdex/record_faults.h"

namespace sw::trimdex {

/// Stores the record anew, in order and each once, with every entry that it holds whole whose two entities
/// exist with those ids and types and whose verb joins their types, and with the entries of `from_diagrams`
/// that it should hold. It keeps its audit fields, and its id if that was given out. Adds a line to `report`.
/// The implied relationships are the caller's to put in step.
[[nodiscard]] Status mend_relationship_record(std::string_view broken, const GivenIds& given,
                                              std::span<const HeldEntry> from_diagrams, std::string& report);

}  // namespace sw::trimdex
