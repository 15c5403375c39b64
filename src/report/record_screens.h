// Showing a record through its forms, to be read only.
#pragma once

#include <span>

#include "dictionary/entity_types.h"

namespace sw::report {

/// One screen for each form of the chain, from form number `first` on. An entity comes with its type, and in
/// a buffer that has been through `copy_audit_for_display`; screen data have no type. `ok` after the last
/// screen, `cancelled`, or `reported` for a chain of more than ten forms.
[[nodiscard]] Status show_record_forms(forms::Form& chain, std::span<char> record,
                                       const dictionary::EntityTypeDescriptor* type, int first = 0);

}  // namespace sw::report
