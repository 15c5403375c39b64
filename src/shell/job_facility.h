#pragma once

#include <optional>

#include "session/document_run.h"
#include "session/menu_image.h"

namespace sw::shell {

/// Gives the job a new output name, which goes into the table, and fills the job fields of the state area
/// that its facility will get. None for a job that no facility can do.
std::optional<session::NamedFacility> prepare_job_facility(const session::DocJobEntry& job,
                                                           session::DocJobTable& table, StateArea& area);

}  // namespace sw::shell
