// The summary file: an index of the files that a document is turned into for desk-top publishing. Its lines
// end in LF. Each of these does nothing in a run without one.
#pragma once

#include <string_view>

#include "docprod/run_state.h"
#include "session/summary_line.h"

namespace sw::docprod {

void dpf_write_summary_header(RunOutput& output, std::string_view graph_name);
void dpf_write_column_heads(RunOutput& output);

/// These two log a file that another part has named already. `outline_name` is empty for a group without an
/// outline.
void dpf_write_group_line(RunState& run, std::string_view group_name, std::string_view outline_name);
void dpf_write_summary_line(RunState& run, const session::FragmentSummary& summary);

}  // namespace sw::docprod
