#pragma once

#include "common/messages.h"

namespace sw::entity {

/// The file of an entity could not be copied. The copy's record stays, without a file.
inline constexpr SystemError file_copy_error{"SWD", 2};
/// The file of a deleted entity could not be deleted.
inline constexpr SystemError file_delete_error{"SWD", 3};
/// An edit was asked for with a command that is none, or its change could not be stamped.
inline constexpr SystemError edit_command_error{"SWD", 32};
/// An Entity Type entity has a number that is neither built in nor one for a type of your own.
inline constexpr SystemError type_number_error{"SWD", 34};
/// A form lacks the field on which F4 was pressed.
inline constexpr SystemError field_missing_error{"SWD", 35};

}  // namespace sw::entity
