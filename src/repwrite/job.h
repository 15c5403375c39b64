#pragma once

#include "dictionary/entity_types.h"

namespace sw::repwrite {

/// Runs the REP or SDR definition that the state area's job fields name, into the file that they name, and
/// asks nothing. The file is closed when this returns.
[[nodiscard]] Status run_report_job(dictionary::EntityTypeDescriptor& type);

}  // namespace sw::repwrite
