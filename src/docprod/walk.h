// Going through a document in its order: each group before its parts, and expansions where they stand.
#pragma once

#include <string_view>

#include "docprod/fragment.h"

namespace sw::docprod {

[[nodiscard]] Status dpf_walk_graph(RunState& run, std::string_view graph_name);

/// A fragment by itself. Gives `suppressed` for one that is.
[[nodiscard]] Status dpf_walk_fragment(RunState& run, std::string_view name);

}  // namespace sw::docprod
