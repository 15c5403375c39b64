// One Verify or Execute of a graph or a fragment, from its name to the printer or to the shell.
#pragma once

#include <string_view>

#include "entity/action.h"
#include "session/document_run.h"

namespace sw::docprod {

inline constexpr std::string_view document_processed = "Document was successfully processed";

/// Leaves the outcome in `area`. Its status is `jobs_requested` when the shell has to finish the document; it
/// stays as it was when the user gives no destination.
void dpf_run_object(const dictionary::EntityTypeDescriptor& type, entity::Action action,
                    dictionary::EntityName name, session::DocumentRunArea& area);

}  // namespace sw::docprod
