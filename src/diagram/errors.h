// How reading or renaming in a diagram file fails. Nothing in this folder shows a message: its callers do.
#pragma once

#include "common/status.h"

namespace sw::diagram {

// A line that is longer than the format allows counts as missing.
inline constexpr Status file_not_opened = Status::none;
inline constexpr Status id_line_missing{-2};  ///< The first line of an object or connection, at the open.
inline constexpr Status list_line_missing{101};
inline constexpr Status not_a_diagram{102};
inline constexpr Status no_memory{103};
inline constexpr Status index_out_of_range{104};
inline constexpr Status no_item_left{106};
inline constexpr Status counts_missing{107};
inline constexpr Status text_too_long{111};
inline constexpr Status last_read_out_of_range{114};
inline constexpr Status wrong_access_mode{115};
inline constexpr Status unknown_kind{116};
inline constexpr Status object_line_missing{119};
inline constexpr Status connection_line_missing{120};
inline constexpr Status f_line_missing{121};
inline constexpr Status c_line_missing{122};
inline constexpr Status table_line_missing{125};  ///< The header line too.
inline constexpr Status connection_name_missing{132};
inline constexpr Status list_count_missing{134};
inline constexpr Status y_line_missing{135};
inline constexpr Status seek_failed{136};  ///< An offset lies outside the file.
inline constexpr Status object_reference_missing{137};
inline constexpr Status connection_reference_missing{138};
inline constexpr Status name_line_too_short{139};  ///< A new name would run into the lines after it.
inline constexpr Status name_not_written{140};

}  // namespace sw::diagram
