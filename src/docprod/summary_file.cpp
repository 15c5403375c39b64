/*
 * Writes the index of the document's files and catches two parts that claim the same one. The walk
 * calls in here in document order: header, then a line for each group, with column heads before
 * the first fragment that follows. All text goes through `write`, which drops it when no summary
 * is open, so callers needn't ask. Clashes go to the run's error log, and the line is still
 * written.
 */
#include "docprod/summary_file.h"

#include "dictionary/entity_record.h"

namespace sw::docprod {
namespace {

constexpr std::string_view gap = " \n";
constexpr std::string_view rule =
    " ------------------------------------------------------------------------------\n";

void write(RunOutput& output, std::initializer_list<std::string_view> texts) {
  if (!output.summary) return;
  for (const std::string_view text : texts) output.summary.write_binary(text);
}

void dpf_write_group_gap(RunOutput& output) { write(output, {gap, gap}); }

/// A copy of a group or a fragment names the same file, and would take its place.
void claim_file(RunState& run, const session::DtpTarget& target, ErrorIn kind, std::string_view name) {
  if (!run.output.summary || target.name.empty()) return;
  const std::pair part(kind, std::string(name));
  // `try_emplace` keeps an existing entry, so the comparison is with the part that claimed the
  // name first. The same part met twice is no clash. The key is in upper case, so `intro` and
  // `INTRO` count as one file.
  if (run.dpi_files.try_emplace(upper_case(target.file_name()), part).first->second != part) {
    dpf_log_error(run.errors, kind, "Another Group or Fragment has the same DPI file name. Revise.", name);
  }
}

}  // namespace

void dpf_write_summary_header(RunOutput& output, std::string_view graph_name) {
  const std::string_view path = output.summary_path;
  // `C:\DOCS\INTRO___.DPI` is split into `INTRO___.DPI` and `C:\DOCS`. In a run without a summary
  // the path is empty: `npos + 1` wraps to 0, and both `substr` calls stay in range.
  const std::size_t backslash = path.rfind('\\');
  write(output, {gap, gap, gap, "                      Filename Index\n", gap, rule, rule, gap, gap});
  write(output,
        {"                Document Graph :", padded(graph_name, dictionary::entity_name_width), gap, gap});
  write(output, {"                Summary Name   :", path.substr(backslash + 1), gap, gap});
  write(output, {"                Directory      :", path.substr(0, backslash), gap, gap, rule});
}

void dpf_write_column_heads(RunOutput& output) {
  write(output, {gap, " Fragment                       Dpi        Entity                        Entity\n",
                 " Name                           Filename   Name                            Type\n", rule});
}

void dpf_write_group_line(RunState& run, std::string_view group_name, std::string_view outline_name) {
  claim_file(run, {std::string(outline_name)}, ErrorIn::group, group_name);
  dpf_write_group_gap(run.output);
  write(run.output, {session::group_summary_line(group_name, outline_name)});
}

void dpf_write_summary_line(RunState& run, const session::FragmentSummary& summary) {
  // An expansion gets its line but claims no file name, so it can't clash with another part.
  if (summary.type_code != session::expansion_code) {
    claim_file(run, summary.target, ErrorIn::fragment, summary.fragment_name);
  }
  write(run.output, {session::fragment_summary_line(summary)});
}

}  // namespace sw::docprod
