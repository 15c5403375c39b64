#pragma once

#include "common/messages.h"

namespace sw::docprod {

/// There is no memory for an expansion of a document graph.
inline constexpr SystemError expansion_memory_error{"DPF", 7};
/// The file of an outline could not be created or written.
inline constexpr SystemError outline_file_error{"DPF", 9};
/// The names DPF0 to DPF9999, for the standard reports of documents, are used up.
inline constexpr SystemError report_names_error{"DPF", 30};
/// There is no memory for the objects of a document graph.
inline constexpr SystemError graph_memory_error{"DPF", 51};

}  // namespace sw::docprod
