// Asking for the names of an action. Each prompt fills `request.names`, and gives `ok`, `cancelled`, or the
// status of a failure that has been shown.
#pragma once

#include "repwrite/menu_screen.h"

namespace sw::repwrite {

/// The entity's name, and for a copy or a rename the new one. A wildcard stays as it is.
[[nodiscard]] Status prompt_entity_name(entity::Action action, reportdef::ReportRequest& request);

/// The entity's name and the one or two others that the request needs. Wildcards are resolved.
[[nodiscard]] Status prompt_list_names(const MenuScreen& screen, reportdef::ReportRequest& request);

/// True when the request names, as the type to report on, one of the system's own types.
bool is_refused_type_name(const reportdef::ReportRequest& request);

}  // namespace sw::repwrite
