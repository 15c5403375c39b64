/*
 * Walks a document depth first, checking each part and, in an execute run, adding its jobs,
 * outline entries and summary lines in document order. Graphs, groups and fragments call each
 * other in turn, because an expansion fragment opens another graph. `RunState` gathers the
 * results, while a `Place` is passed by value, so a change made for one subtree doesn't reach its
 * neighbours. Faults in the document are logged and the walk goes on; a status of `reported`
 * unwinds it.
 */
#include "docprod/walk.h"

#include <algorithm>
#include <utility>

#include "common/files.h"
#include "docprod/dpi_names.h"
#include "docprod/errors.h"
#include "docprod/fragment.h"
#include "docprod/graph.h"
#include "docprod/job_list.h"
#include "docprod/records.h"
#include "docprod/summary_file.h"
#include "platform/drive.h"

namespace sw::docprod {
namespace {

using session::JobType;

constexpr int max_expansion_depth = 4;

/// Where a part stands in the document.
struct Place {
  int level = 0;
  // 0 in the graph or fragment that the run was started on.
  int expansion_depth = 0;
  bool outline_on = false;  ///< The group that it belongs to has an outline.
};

struct Group {
  std::string description;
  std::string outline_name;  ///< Empty without an outline.
  bool skipped = false;
};

// Declared ahead because the calls form a ring: graph, tree, fragment, expansion and graph again.
Status walk_graph(RunState& run, std::string_view name, Place place);

/// A part beyond the last entry is left out of the table, unless an outline needs it.
Status add_outline_entry(RunState& run, Place place, std::string_view text, std::string_view file = {}) {
  if (run.outline.size() < max_outline_entries) {
    // A part without an outline still takes a slot, with empty text. Its level matters, as it can
    // end the subtree of an earlier group.
    run.outline.push_back({place.level, std::string(place.outline_on ? text : ""), std::string(file)});
  } else if (place.outline_on) {
    dpf_log_error(run.errors, ErrorIn::graph,
                  "Outline exceeds maximum of 70 items. Suppress Outline for one or more Groups.");
    return Status::reported;
  }
  return Status::ok;
}

Status refuse_expansion(RunState& run) {
  constexpr std::string_view message = "Graph exceeds maximum of 4 expansion levels. Revise Graph.";
  // An execute run stops here, while a verify run logs the fault and goes on to look for others.
  if (run.execute) {
    show_briefly(message);
    return Status::reported;
  }
  dpf_log_error(run.errors, ErrorIn::graph, message);
  return Status::ok;
}

bool is_graph_on_stack(const RunState& run, std::string_view name) {
  // `open_graphs` holds only the graphs being walked now, so a graph used twice side by side is
  // allowed. Only one that is reached from within itself is refused.
  return std::ranges::count(run.open_graphs, name) != 0;
}

Status dpf_expand_graph(RunState& run, std::string_view name, Place place) {
  // Expansions are walked at depths 1 to 4; one met at depth 4 would be the fifth and is refused.
  // This limit is tested before the test for self-reference.
  if (place.expansion_depth == max_expansion_depth) return refuse_expansion(run);
  if (is_graph_on_stack(run, name)) {
    dpf_log_error(run.errors, ErrorIn::graph,
                  "Document Graph references itself in an Expansion Graph. Revise.", name);
    return Status::ok;
  }
  // `outline_on` is left false, so the expanded graph doesn't inherit the outline of the group
  // around it. Its own groups turn theirs on.
  return walk_graph(run, name, {place.level + 1, place.expansion_depth + 1});
}

Status process_fragment(RunState& run, const FragmentWork& fragment, Place place) {
  if (!dpf_check_fragment(run, fragment)) return Status::ok;
  if (run.execute) {
    // The flag is cleared as it is read, so the heads come once, before the first fragment after a
    // group. It starts true, so a fragment run by itself gets them too.
    if (std::exchange(run.after_group, false)) dpf_write_column_heads(run.output);
    if (add_outline_entry(run, place, fragment.description) != Status::ok) return Status::reported;
    if (const Status status = dpf_emit_fragment(run, fragment); status != Status::ok) return status;
    show_message(please_wait);
  }
  // Expansions are followed in a verify run as well, so faults in the nested graphs are found
  // before anything is executed.
  return fragment.type.kind == FragmentKind::expansion ? dpf_expand_graph(run, fragment.entity, place)
                                                       : Status::ok;
}

Status walk_fragment(RunState& run, std::string_view name, Place place) {
  std::optional<FragmentWork> fragment;
  if (const Status status = dpf_read_fragment(run, name, fragment); status != Status::ok) return status;
  // An `ok` without a fragment leaves nothing to process, and the walk goes on.
  return fragment ? process_fragment(run, *fragment, place) : Status::ok;
}

/// A group with a fault is logged, and then counts as one without an outline.
Status dpf_read_group(RunState& run, std::string_view name, Group& group) {
  auto cursor = init_cursor(built_in_type(dictionary::TypeNumber::document_group));
  dictionary::EntityRecord buffer;
  if (read_entity(cursor, bytes_of(buffer), name) != Status::ok) {
    dpf_log_error(run.errors, ErrorIn::group, "One or more Groups needs to be described to the SWD.", name);
    return Status::ok;
  }
  auto& record = overlay<GroupRecord>(bytes_of(buffer));
  group = {.description = blank_controls(record.description.trimmed()), .skipped = is_yes(record.skip_flag)};
  // A skipped group, or one without an outline, leaves before its file name is looked at, so a bad
  // name there is not logged.
  if (group.skipped || !is_yes(record.outline_flag)) return Status::ok;
  const std::span field(record.outline_file_name.chars);
  // An empty name is filled in through `field`, which is a view of the record itself, so the test
  // below sees the new name. This happens in a verify run too.
  if (first_word(as_text(field)).empty() &&
      assign_dpi_name(run, cursor, buffer, field, field.size()) != Status::ok) {
    return Status::reported;
  }
  if (platform::is_plain_name(first_word(as_text(field)))) {
    group.outline_name = first_word(as_text(field));
  } else {
    dpf_log_error(run.errors, ErrorIn::group, path_not_allowed, name);
  }
  return Status::ok;
}

/// The outline's file is written when the walk is over.
Status dpf_emit_group(RunState& run, std::string_view name, const Group& group, Place place) {
  const std::string file = unique_name();
  // The index is taken before the entry is added, so it is the place the entry will get: with 12
  // entries present, 12. A full table gives 0, which reaches a job only for a group without an
  // outline; one with an outline fails in the next step.
  const std::size_t entry = run.outline.size() < max_outline_entries ? run.outline.size() : 0;
  if (add_outline_entry(run, place, group.description, place.outline_on ? file : "") != Status::ok) {
    return Status::reported;
  }
  if (dpf_add_job(run, {.type = place.outline_on ? JobType::outline : JobType::group,
                        .file_name = file,
                        .parameters = {std::to_string(entry)}}) != Status::ok) {
    return Status::reported;
  }
  dpf_write_group_line(run, name, group.outline_name);
  run.after_group = true;
  return Status::ok;
}

/// An object without a name has been logged with the tree, and only its parts are left to check.
Status dpf_walk_tree(RunState& run, const DocumentTree& tree, const GraphNode& node, Place place) {
  if (node.is_fragment) {
    const Status status = node.name.empty() ? Status::ok : walk_fragment(run, node.name, place);
    // Within a graph a suppressed fragment is passed over and its neighbours still count. Any
    // other status becomes `reported`, which stops the walk.
    return status == Status::ok || status == suppressed ? Status::ok : Status::reported;
  }
  Group group;
  if (!node.name.empty() && dpf_read_group(run, node.name, group) != Status::ok) return Status::reported;
  // Skipping a group leaves out everything beneath it, nested groups and expansions included.
  if (group.skipped) return Status::ok;
  // `place` is this call's own copy. The children see this group's outline setting and the next
  // level, while the caller's siblings keep theirs.
  place.outline_on = !group.outline_name.empty();
  if (run.execute && dpf_emit_group(run, node.name, group, place) != Status::ok) return Status::reported;
  ++place.level;
  for (const std::size_t child : node.children) {
    if (dpf_walk_tree(run, tree, tree.nodes[child], place) != Status::ok) return Status::reported;
  }
  return Status::ok;
}

Status walk_graph(RunState& run, std::string_view name, Place place) {
  const std::optional<DocumentTree> tree = dpf_build_tree(name, run.errors);
  // Without a tree there is nothing to walk. The builder was given the error log, and the walk
  // goes on with the next part.
  if (!tree) return Status::ok;
  if (alloc_or_report(expansion_memory_error, [&] { run.open_graphs.emplace_back(name); }) != Status::ok) {
    return Status::reported;
  }
  const Status status = dpf_walk_tree(run, *tree, tree->nodes[tree->root], place);
  // The name is removed whether or not the tree was walked to its end, so the list again ends with
  // the enclosing graph.
  run.open_graphs.pop_back();
  return status;
}

}  // namespace

Status dpf_walk_graph(RunState& run, std::string_view graph_name) {
  // The header must come before the walk, which writes its lines as it meets the parts. A fragment
  // run by itself gets none.
  dpf_write_summary_header(run.output, graph_name);
  return walk_graph(run, graph_name, {});
}

Status dpf_walk_fragment(RunState& run, std::string_view name) { return walk_fragment(run, name, {}); }

}  // namespace sw::docprod
