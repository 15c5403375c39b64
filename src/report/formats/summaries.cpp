// The formats with one line for each record, on paper and in the panel on the screen.
#include "common/text.h"
#include "report/formats/formatters.h"
#include "report/pages.h"
#include "report/relationship_row.h"

namespace sw::report {
namespace {

using dictionary::EntityKey;
using dictionary::RelationshipTypeRow;

// The name columns leave one blank between neighbours: a first list value of 32 bytes at column 38
// fills 38 to 69, and the second one starts at 71.
constexpr int second_side_column = 33;
constexpr int first_list_column = 38;
constexpr int second_list_column = 71;
constexpr int occurrences_column = 71;
constexpr int sequence_column = 76;

constexpr std::size_t first_list_width = 32;
constexpr std::size_t second_list_width = 60;
constexpr std::size_t panel_list_width = 37;

// With a blank after each width, the columns start at 0, 33, 50, 59, 63, 80, 89, 104, 121 and 130.
// The texts in write_audit_record stand in this same order.
constexpr int change_count_width = 3;
constexpr std::array audit_widths{32, 16, 8, change_count_width, 16, 8, 14, 16, 8, 1};

constexpr int panel_row = 2;
constexpr int panel_column = 3;

// The start of a page and a change of type both bring a heading, so the line formats test this
// before they place anything.
bool heading_is_due(const ReportOutput& output) { return output.line_count == 0 || output.type_changed; }

/// The heading and its ruler are counted beforehand, so that the page doesn't end with them.
void write_type_heading(ReportOutput& output, std::string heading, std::string ruler) {
  write_empty_lines(output);
  // A count two short of page_lines already turns the page here. The two lines then go out
  // uncounted because this sum has taken them in.
  output.line_count += 2;
  if (output.line_count >= page_lines) new_report_page(output);
  write_uncounted_line(output, heading);
  write_uncounted_line(output, ruler);
}

std::string_view name_of(std::string_view record) {
  return slice(record, offsetof(EntityKey, entity_name), dictionary::entity_name_width);
}

// The column's offset counts from the start of the form data, not of the record. The limit cuts a
// wide field so that it can't run into its neighbour.
std::string_view list_column_text(std::string_view record, const dictionary::ListColumn& column,
                                  std::size_t limit) {
  return slice(record, dictionary::form_data_offset + column.offset, std::min(column.width, limit));
}

// Takes the date apart as decimal digits with the year in front: 19950317 gives 03/17/95. Zero and
// negative dates keep only the slashes, so the column stays aligned.
std::string audit_date(std::int32_t date) {
  if (date <= 0) return "  /  /  ";
  return format_text("%02d/%02d/%02d", date / 100 % 100, date % 100, date / 10000 % 100);
}

// The ruler follows audit_widths but the titles are spaced by hand, so a changed width needs the
// heading text changed with it.
void write_audit_heading(ReportOutput& output) {
  const std::string heading =
      padded(upper_case(output.type->long_name) + " NAME", dictionary::entity_name_width) +
      " LAST-MODIFY-BY   MOD-DATE NUM ADDED-BY         ADD-DATE"
      " LAST-PROJECT   LOCKED-BY        LOCK-DAT L";
  std::string ruler;
  for (const int width : audit_widths) ruler.append(width, '-') += ' ';
  write_type_heading(output, padded(heading, output.line_width), padded(ruler, output.line_width));
}

/// "Record Contains Missing Element", and read from the other side "Missing Element Contained-In Record".
std::string missing_text(const RelationshipTypeRow& type) {
  std::string text = relationship_type_text(type, dictionary::SideNames::long_names);
  // The insertion point is counted from the end: "Record Contains Element" has 23 characters and
  // "Element" 7, so the word goes in at 16. This relies on the text ending with the second side's
  // name.
  const std::size_t second_length = trimmed_length(relationship_type_sides(type).second->long_name);
  return text.insert(type.inverse ? 0 : text.size() - second_length, "Missing ");
}

void write_relationship_heading(ReportOutput& output) {
  const RelationshipTypeRow& type = *output.relationship_type;
  const bool missing = has(output.area->flags, reportdef::AreaFlags::missing_entities);
  std::string& line = start_line(output);
  place_text(line, 0,
             missing ? missing_text(type) : relationship_type_text(type, dictionary::SideNames::long_names));
  if (is_record_contents(type)) {
    place_text(line, occurrences_column, "Occ");
    place_text(line, sequence_column, "Seq");
  }
  write_line(output, line);
  // The heading must be written before this assignment, which puts the ruler into the same string.
  write_line(output, line = reportdef::make_underline_ruler(line));
}

/// The type code is shown where the heading doesn't tell it.
void place_side(std::string& line, int column, const EntityKey& entity,
                const dictionary::EntityTypeDescriptor& type) {
  // The name moves right by the size of the code and one blank, so it starts further along than in
  // a column whose type is fixed.
  if (type.type_number == dictionary::TypeNumber::any) {
    place_text(line, column, padded(entity.type_code.view(), sizeof(entity.type_code) + 1));
    column += sizeof(entity.type_code) + 1;
  }
  place_text(line, column, entity.entity_name.view());
}

/// The first side is left out when it is that of the row before.
std::string& relationship_line(ReportOutput& output, std::string_view row, int first_column,
                               int second_column) {
  const auto contains = load<ContainsRow>(row);
  const dictionary::RelationshipKey& key = contains.head.key;
  const auto [first, second] = relationship_type_sides(*output.relationship_type);
  std::string& line = start_line(output);
  // This only reads previous_key. Whoever wants the first side shown again has to clear the key
  // beforehand, as show_relationship_list_line does after its heading.
  if (key.a.key != output.previous_key) place_side(line, first_column, key.a.key, *first);
  place_side(line, second_column, key.b.key, *second);
  if (is_record_contents(*output.relationship_type)) {
    place_text(line, occurrences_column, three_digits(contains.occurrences));
  }
  return line;
}

// The row is taken before the count goes up, so a count of 0 writes on panel_row itself. There is
// no test for a full screen here; start_panel_heading makes that one.
void show_panel_line(ReportOutput& output, std::string_view line) {
  put_text(blank_controls(line), panel_row + output.line_count++, panel_column, Style::highlight);
}

/// Gives the row for a heading, which never ends a screen. None when the user stopped.
std::optional<int> start_panel_heading(ReportOutput& output) {
  // A heading needs at least one row below it. With a count of screen_lines - 1 it would take the
  // last row, so the pause comes first, and only after it is the user's wish to stop looked at.
  if (output.line_count + 1 >= screen_lines) screen_page_pause(output);
  if (output.stopped()) return std::nullopt;
  if (output.line_count == 0) {
    // A count of zero stands for a new screen: every row of the panel is overwritten, so that no
    // text of the previous one shows through.
    for (int row = 0; row < screen_lines; ++row) {
      put_text(start_line(output), panel_row + row, panel_column, Style::highlight);
    }
  }
  return panel_row + output.line_count;
}

}  // namespace

Status write_entity_summary(ReportOutput& output, std::string_view record) {
  const auto& [first, second] = output.list_columns.columns;
  if (heading_is_due(output)) {
    std::string heading = padded(output.type->long_name + " Name ", output.line_width);
    place_text(heading, first_list_column, first.title);
    place_text(heading, second_list_column, second.title);
    // Only the printed heading is put in capitals; the ruler is made from the text as it was laid
    // out, with the titles at the columns where the values will stand.
    write_type_heading(output, upper_case(heading), reportdef::make_underline_ruler(heading));
  }
  std::string& line = start_line(output);
  place_text(line, 0, name_of(record));
  place_text(line, first_list_column, list_column_text(record, first, first_list_width));
  place_text(line, second_list_column, list_column_text(record, second, second_list_width));
  write_line(output, line);
  return Status::ok;
}

Status write_audit_record(ReportOutput& output, std::string_view record) {
  if (heading_is_due(output)) write_audit_heading(output);
  const auto header = load<dictionary::AuditHeader>(record);
  // The array takes its size from audit_widths. A text too many doesn't compile, but a missing one
  // would silently leave the last column empty.
  const std::array<std::string, audit_widths.size()> texts{
      std::string(header.entity_name.view()),
      std::string(header.changed_by.view()),
      audit_date(header.date_changed),
      right_aligned(std::to_string(header.change_count), change_count_width),
      std::string(header.added_by.view()),
      audit_date(header.date_added),
      std::string(header.added_in_project.view()),
      std::string(header.locked_by.view()),
      audit_date(header.lock_date),
      std::string(view_of(header.lock_mark))};
  std::string& line = start_line(output);
  // The step adds the width of the column just placed and its blank, then moves the index on: 0,
  // 33, 50 and so forth. Each text is cut to its own width.
  for (int index = 0, column = 0; index < std::ssize(texts); column += audit_widths[index++] + 1) {
    place_text(line, column, slice(as_text(texts[index]), 0, audit_widths[index]));
  }
  write_line(output, line);
  return Status::ok;
}

// The sequence number is added to the finished line here because relationship_line also serves the
// panel, which shows occurrences but no sequence.
Status write_relationship_summary(ReportOutput& output, std::string_view row) {
  if (heading_is_due(output)) write_relationship_heading(output);
  std::string& line = relationship_line(output, row, 0, second_side_column);
  if (is_record_contents(*output.relationship_type)) {
    place_text(line, sequence_column, three_digits(load<ContainsRow>(row).sequence));
  }
  write_line(output, line);
  return Status::ok;
}

// The panel has room for the first list column only. When the user stops at the pause before a
// heading, the record isn't shown and `cancelled` goes back to the caller.
Status show_entity_list_line(ReportOutput& output, std::string_view record) {
  const dictionary::ListColumn& column = output.list_columns.columns[0];
  if (heading_is_due(output)) {
    const std::optional<int> row = start_panel_heading(output);
    if (!row) return Status::cancelled;
    put_text(output.type->long_name + " Name ", *row, panel_column + 1);
    put_text(column.title, *row, panel_column + first_list_column);
    ++output.line_count;
  }
  std::string& line = start_line(output);
  // Offset 1 within the line matches the heading, which is put at panel_column + 1.
  place_text(line, 1, name_of(record));
  place_text(line, first_list_column, list_column_text(record, column, panel_list_width));
  show_panel_line(output, line);
  return Status::ok;
}

Status show_relationship_list_line(ReportOutput& output, std::string_view row) {
  if (heading_is_due(output)) {
    const std::optional<int> top = start_panel_heading(output);
    if (!top) return Status::cancelled;
    const RelationshipTypeRow& type = *output.relationship_type;
    put_text(relationship_type_text(type, dictionary::SideNames::long_names), *top, panel_column + 1);
    if (is_record_contents(type)) put_text(" Occ ", *top, occurrences_column + 1);
    // Counts the heading and one empty row beneath it.
    output.line_count += 2;
    // The first row below a heading names its first side even when it continues the group from the
    // previous screen.
    output.previous_key = {};
  }
  show_panel_line(output, relationship_line(output, row, 1, first_list_column));
  return Status::ok;
}

}  // namespace sw::report
