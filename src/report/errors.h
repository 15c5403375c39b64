#pragma once

#include "common/messages.h"
#include "common/status.h"

namespace sw::report {

inline constexpr Status output_failed{5};     ///< The report's file could not be written.
inline constexpr Status bad_user_record{14};  ///< In a user data file: a wrong length, or a record cut short.
inline constexpr Status bad_user_entity{23};  ///< In a user data file: an unknown type or an invalid name.

/// The file of a report could not be closed, most often because the disk is full.
inline constexpr SystemError output_close_error{"SWD", 12};
/// Memory ran out while the relationships of a report were read.
inline constexpr SystemError row_memory_error{"DLF", 6};
/// A third input stream was opened, or a stream was used that is not open.
inline constexpr SystemError no_stream_error{"DLF", 8};
/// A record of screen data that was selected could not be read again after the sort.
inline constexpr SystemError screen_data_read_error{"DLF", 15};
/// The file of a diagram whose fields a report uses is missing or damaged.
inline constexpr SystemError diagram_file_error{"DLF", 16};
/// A sort field follows an empty one, most often because the domain has lost the earlier field.
inline constexpr SystemError sort_field_error{"DLF", 17};
/// The domain of a report is no entity type and no relationship type, or is screen data with an entity list.
inline constexpr SystemError input_domain_error{"DLF", 19};
/// The print format is unknown, has no columns or doesn't suit the domain; or a record has over ten forms.
inline constexpr SystemError output_format_error{"DLF", 21};
/// A standard report of entities was asked of relationships, or the reverse.
inline constexpr SystemError standard_format_error{"DLF", 22};
/// A domain, or an entry of an entity list, names no type or no entity.
inline constexpr SystemError unknown_type_error{"DLF", 23};

}  // namespace sw::report
