// The lines of a summary file that name the files for desk-top publishing. They stand in the order of the job
// list, which is how the shell learns the target of each job. Every other line begins with a blank.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sw::session {

/// The fragment type that has a line and no job.
inline constexpr std::string_view expansion_code = "EXP";

struct DtpTarget {
  std::string name;  ///< At most 6 characters; empty for none.
  bool graphics = false;

  /// With ".GEM" or ".TXT".
  [[nodiscard]] std::string file_name() const;
};

struct FragmentSummary {
  std::string fragment_name;
  DtpTarget target;
  std::string entity_name;
  std::string type_code;
};

/// Both end in '\n'.
std::string group_summary_line(std::string_view group_name, std::string_view outline_name);
std::string fragment_summary_line(const FragmentSummary& summary);

/// The target that a line, without its end, gives to a job. None for a line that belongs to no job.
std::optional<DtpTarget> target_of_summary_line(std::string_view line);

}  // namespace sw::session
