#pragma once

#include <string_view>

#include "common/keys.h"
#include "dictionary/audit.h"

namespace sw::reportdef {

/// The save key, with which every type's edit routine asks for its record to be stored.
inline constexpr auto definition_saved = static_cast<Status>(KeyCode::f3);

/// Edits the REP or SDR record in the current record buffer, for `add` or `modify`. A new record names its
/// domain already. Gives `definition_saved`, the only ending that changes the buffer; `ok` when the user
/// chose not to save; or the status of a failure that has been shown.
[[nodiscard]] Status edit_report_definition(const dictionary::EntityTypeDescriptor& type,
                                            std::string_view name, dictionary::Command command);

}  // namespace sw::reportdef
