#pragma once

#include "common/messages.h"
#include "common/status.h"
#include "records/errors.h"

namespace sw::dictionary {

/// The type has an entity of that name already.
inline constexpr Status name_taken = records::duplicate_key;

inline constexpr Status related_type_unsettled{3};  ///< A field's type code names no type.
inline constexpr Status buffer_too_small{18};       ///< A read into 38 bytes or less.
inline constexpr Status disk_full{34};
inline constexpr Status relationship_limit{447};   ///< A relationship record has no room left.
inline constexpr Status not_closed_properly{-11};  ///< From `check_dictionary_closed`.

/// The project's dictionary or the system's could not be opened.
inline constexpr SystemError open_dictionary_error{"SWD", 1};
/// The form of an entity type is missing from the system forms, or damaged.
inline constexpr SystemError type_form_error{"SWD", 4};
/// A record was added under a name or an id that the dictionary holds already.
inline constexpr SystemError duplicate_key_error{"SWD", 5};
/// A record that has to be in the dictionary is not.
inline constexpr SystemError record_missing_error{"SWD", 6};
/// A record is too long or too short, or counts more entries than it can hold.
inline constexpr SystemError record_length_error{"SWD", 7};
/// The dictionary, or a diagram that changes with it, could not be read or written.
inline constexpr SystemError dictionary_error{"SWD", 10};
/// A read-only user changed a record, or one of level 126 a record that another user has locked.
inline constexpr SystemError stamp_refused_error{"SWD", 21};
/// sld.cmp is not in the form directory.
inline constexpr SystemError definition_missing_error{"SWD", 22};
/// sld.cmp is not a compiled system definition.
inline constexpr SystemError definition_format_error{"SWD", 23};
/// The time of the last change could not be written into the System Definition entity.
inline constexpr SystemError change_stamp_error{"SWD", 24};

/// The SWD number under which a status is reported.
int dictionary_error_number(Status status);

/// Shows a failure of the dictionary, and nothing for `ok`. Gives the status back.
Status report_dictionary_error(Status status);

}  // namespace sw::dictionary
