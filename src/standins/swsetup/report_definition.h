// The record of a report definition, as the report editor would have saved it.
#pragma once

#include <span>

#include "standins/swsetup/source.h"

namespace sw::swsetup {

/// Leaves the record of a definition as the report editor saves it: the format's name ends in a NUL, a rule's
/// lines are blank throughout, and what is not used is zero bytes. What the editor can't store is a mistake
/// in the source, which would otherwise be lost or misread when the definition is loaded.
void settle_report_definition(std::span<char> record, const Source& source);

}  // namespace sw::swsetup
