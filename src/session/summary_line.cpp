/*
 * Writes the two kinds of summary line that name a publishing file, and reads the target back from
 * either. Both are laid out in fixed columns by the structs below, so the widths are the format: a
 * changed field moves what `target_of_summary_line` reads.
 */
#include "session/summary_line.h"

#include "common/layout.h"

namespace sw::session {
namespace {

constexpr std::string_view graphics_extension = ".GEM";
constexpr std::string_view text_extension = ".TXT";
constexpr std::size_t longest_target = 6;

struct FragmentLine {
  FixedText<31> fragment_name;
  char gap_1 = ' ';
  // Ten characters hold the longest name, six, and an extension of four.
  FixedText<10> target;
  char gap_2 = ' ';
  FixedText<31> entity_name;
  char gap_3 = ' ';
  FixedText<3> type_code;
};
static_assert(sizeof(FragmentLine) == 78 && offsetof(FragmentLine, target) == 32);

/// The outline's file follows, and the line is still shorter than a fragment's.
struct GroupLineStart {
  FixedText<7> label{"Group: "};
  FixedText<31> group_name;
  FixedText<29> file_label{" Dpi Table of Contents file: "};
};

DtpTarget target_of_file(std::string_view file) {
  const std::size_t point = file.rfind('.');
  // Also true without a point, when `rfind` gives the largest number. "FIG001.GEM" has its point
  // at 6 and passes; "FIG0001.GEM" has it at 7 and gives an empty target.
  if (point > longest_target) return {};
  return {std::string(file.substr(0, point)), file.substr(point) == graphics_extension};
}

}  // namespace

std::string DtpTarget::file_name() const {
  return std::string(name).append(graphics ? graphics_extension : text_extension);
}

std::string group_summary_line(std::string_view group_name, std::string_view outline_name) {
  // `file_name` would make a bare ".TXT" of an empty name.
  const std::string file = outline_name.empty() ? "" : DtpTarget{std::string(outline_name)}.file_name();
  return blank_controls(view_of(GroupLineStart{.group_name = group_name})) + file + " \n";
}

std::string fragment_summary_line(const FragmentSummary& summary) {
  const FragmentLine line{.fragment_name = {summary.fragment_name},
                          .target = {summary.target.file_name()},
                          .entity_name = {summary.entity_name},
                          .type_code = {summary.type_code}};
  return blank_controls(view_of(line)) + '\n';
}

std::optional<DtpTarget> target_of_summary_line(std::string_view line) {
  if (line.empty() || line.front() == ' ') return std::nullopt;
  if (line.size() < sizeof(FragmentLine)) return target_of_file(trimmed(slice(line, sizeof(GroupLineStart))));
  const auto fragment = load<FragmentLine>(line);
  // Such a line has no job, so returning its target would shift the targets of the jobs after it.
  if (fragment.type_code.view() == expansion_code) return std::nullopt;
  return target_of_file(fragment.target.trimmed());
}

}  // namespace sw::session
