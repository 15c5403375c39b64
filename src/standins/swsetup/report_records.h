// The records of report definitions and entity lists, as the programs leave them after an edit.
#pragma once

#include <span>

#include "dictionary/entity_types.h"
#include "standins/swsetup/source.h"

namespace sw::swsetup {

/// Leaves the record of a report definition (REP, SDR) as the report editor saves it: the format's name ends
/// in a NUL, a rule's lines are blank throughout, and what is not used is zero bytes. Leaves an entity list's
/// entries together with capital type codes. What the programs can't store is a mistake in the source, which
/// would otherwise be lost or misread when the record is loaded. Any other record is left as it is.
void settle_report_record(const dictionary::EntityTypeDescriptor& type, std::span<char> record,
                          const Source& source);

}  // namespace sw::swsetup
