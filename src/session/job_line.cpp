/*
 * Turns a job into a line of the list and back. Both ways ask `needs_facility` whether an entity
 * field stands between the file name and the parameters, so a change to that set alters how lines
 * are read as well as written.
 */
#include "session/job_line.h"

namespace sw::session {
namespace {

constexpr std::size_t entity_width = 32;

/// Takes a word and the one blank behind it off the text.
std::string take_word(std::string_view& text) {
  text = skip_blanks(text);
  const std::string_view word = text.substr(0, text.find(' '));
  text = slice(text, word.size() + 1);
  return std::string(word);
}

}  // namespace

bool needs_facility(JobType type) {
  using enum JobType;
  constexpr std::array others{picture,        screen_design,   report_design, report,
                              graph_analysis, graph_explosion, entity_list,   extended_analysis};
  // A number without a name, such as 20, fails both tests, and `names_temporary_file` is then true
  // for it.
  return (type >= verify_entities && type <= verify_levels) || std::ranges::count(others, type) != 0;
}

bool names_temporary_file(JobType type) {
  return type != JobType::group && type != JobType::text_file && !needs_facility(type);
}

std::string format_job_line(const DocumentJobLine& job) {
  std::string line = std::to_string(number_of(job.type)) + ' ' + job.file_name + ' ';
  if (needs_facility(job.type)) {
    line += (job.type == JobType::picture ? job.entity : padded(job.entity, entity_width)) + ' ';
  }
  for (const std::string& parameter : job.parameters) line += parameter + ' ';
  // The newline is added after `blank_controls`, so that this call can't blank it.
  return blank_controls(line) + '\n';
}

DocumentJobLine parse_job_line(std::string_view line) {
  DocumentJobLine job;
  job.type = static_cast<JobType>(leading_number(take_word(line)));
  job.file_name = take_word(line);
  if (needs_facility(job.type)) {
    // Cut by width and not at a blank, so an entity name may contain blanks.
    job.entity = trimmed(slice(line, 0, entity_width));
    line = slice(line, entity_width);
  }
  while (!skip_blanks(line).empty()) job.parameters.push_back(take_word(line));
  return job;
}

}  // namespace sw::session
