/*
 * Writes a listing of relationships under a heading that names one entity, indented by level. It
 * turns pages and pauses itself, because these rows do not pass through `write_report_record`.
 * `begin_related_listing` has to come first: it starts the output if nothing has been written yet
 * and clears `pending`, after which further listings can follow on the same stream. The previous
 * row and its level are kept so that a repeated first side and verb can be left out.
 */
#include "report/related_listing.h"

#include <algorithm>

#include "common/text.h"
#include "report/pages.h"

namespace sw::report {
namespace {

using dictionary::EntityKey;

constexpr int type_column = 1;
constexpr int name_column = 41;
constexpr int heading_lines = 2;
constexpr int lines_after_new_page = 4;
constexpr int indent_per_level = 3;
constexpr int margin = 7;  ///< What an indented row leaves for the blanks in and around it.

void write_heading(const RelatedListing& listing) {
  std::string& line = start_line(listing.output);
  place_text(line, type_column, "TYPE " + std::string(listing.entity.type_code.view()));
  place_text(line, name_column, "NAME " + std::string(listing.entity.entity_name.view()));
  write_uncounted_line(listing.output, line);
  write_text(listing.output, "\n");
}

void start_page(const RelatedListing& listing) {
  new_report_page(listing.output);
  write_heading(listing);
  // Set last, because `new_report_page` puts the count back to 0.
  listing.output.line_count = lines_after_new_page;
}

std::string side_text(const EntityKey& side) {
  return blank_controls(side.type_code.view()) + ' ' + blank_controls(side.entity_name.trimmed());
}

bool continues_group(const RelatedListing& listing, const dictionary::RelationshipKey& row, int level) {
  const auto& previous = listing.previous_row;
  return previous && listing.previous_level == level && previous->a.key == row.a.key &&
         previous->verb_name == row.verb_name;
}

}  // namespace

Status begin_related_listing(RelatedListing& listing) {
  ReportOutput& output = listing.output;
  if (output.pending) start_output(output);
  if (output.screen.unread) pause_output(output);
  // A heading needs room for at least one row below it: at a count of 51 it still goes on this
  // page, at 52 it starts a new one.
  if (output.pending || output.line_count + heading_lines + 1 >= page_lines) {
    start_page(listing);
  } else {
    write_heading(listing);
    output.line_count += heading_lines;
  }
  output.pending = false;
  return check_output(output);
}

Status write_level_row(RelatedListing& listing, const dictionary::RelationshipKey& row, int level) {
  ReportOutput& output = listing.output;
  if (output.line_count >= page_lines) {
    start_page(listing);
  } else if (screen_is_full(output)) {
    pause_output(output);
    // Only the screen was full, not the page, so the entity's heading is repeated without a page
    // heading and the line count stays. After Esc this writes nothing.
    write_heading(listing);
  }

  const std::string first = side_text(row.a.key);
  const std::string verb = blank_controls(row.verb_name.trimmed());
  const std::string second = side_text(row.b.key);
  const int room =
      output.line_width - 1 - margin - static_cast<int>(first.size() + verb.size() + second.size());
  // Deep levels are held back so that the row still fits. With a room of 10, level 5 is treated as
  // 3 and starts at column 10; a negative room gives column 1.
  const int start = 1 + indent_per_level * std::max(std::min(level, room / indent_per_level), 0);
  const std::string group = first + ' ' + verb + ' ';

  std::string& line = start_line(output);
  if (!continues_group(listing, row, level)) place_text(line, start, group);
  // The width of the group is added even when its text was left out, which keeps second sides of
  // equal groups below one another.
  place_text(line, start + static_cast<int>(group.size()), second);
  write_line(output, line);
  listing.previous_row = row;
  listing.previous_level = level;
  return check_output(output);
}

Status end_related_listing(RelatedListing& listing) {
  // Sets this listing apart from what follows on paper; on the screen the next one begins with a
  // pause instead.
  if (!to_screen()) write_empty_lines(listing.output, 2);
  return check_output(listing.output);
}

}  // namespace sw::report
