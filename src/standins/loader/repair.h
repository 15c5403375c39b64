// Running trimdex where a dictionary needs it. Looking whether one does costs a few small reads.
#pragma once

#include "standins/loader/supervisor.h"

namespace sw::loader {

/// Before a session, for what an earlier one may have left anywhere.
void repair_installation(Supervisor& supervisor);

/// After a facility, for the project whose directory it was started in.
void repair_project(Supervisor& supervisor, const std::string& directory);

}  // namespace sw::loader
