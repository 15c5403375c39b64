// A record with its elements, and those of the records in it, each at its offset.
#include <algorithm>
#include <limits>

#include "common/date.h"
#include "common/text.h"
#include "dictionary/entities.h"
#include "dictionary/errors.h"
#include "report/formats/formatters.h"
#include "report/pages.h"

namespace sw::report {
namespace {

using dictionary::ElementEntry;
using dictionary::ElementListRecord;
using dictionary::TypeNumber;

// Levels run from 0 to 7. A record named on level 7 gets its line but isn't opened, and adds
// nothing to the length.
constexpr int max_levels = 8;
constexpr int indent_per_level = 2;
constexpr int title_lines = 3;
constexpr int total_lines = 3;
constexpr int offset_column = 50;
constexpr int occurrences_column = 55;
constexpr int kind_column = 60;
constexpr int length_column = 66;
constexpr int definition_column = 71;
// The offset has the five columns from 50 to 54, right before the occurrences, so a sixth digit
// would run into them.
constexpr int largest_shown_offset = 99'999;

/// Nested occurrences multiply. No length goes beyond this one, which is shown as stars.
constexpr std::int64_t longest = std::numeric_limits<std::int32_t>::max();

/// The start of an Element entity's record.
struct ElementRecord {
  dictionary::AuditHeader header;
  FixedText<32> alias;
  char data_type = 0;
  Le<std::int16_t> length;
  Le<std::int16_t> decimals;
  Reserved<59> reserved_157{};
  FixedText<60> definition;
};
// The record is read as raw bytes, so each field must keep its place. A change to a field or a
// reserved gap has to leave these offsets as they are.
static_assert(offsetof(ElementRecord, data_type) == 152 && offsetof(ElementRecord, definition) == 216);

// Shared by all levels of the recursion. The functions return lengths, so a failure or a stop
// travels in the status instead.
struct Explosion {
  ReportOutput& output;
  Status status = Status::ok;
};

/// The bytes that a value takes: floating point, a date, packed decimal, binary, or else characters.
int stored_length(const ElementRecord& element) {
  switch (to_upper(element.data_type)) {
    case 'F':
      return sizeof(double);
    case 'D':
      return sizeof(PackedDate);
    case 'P':
      // The length counts the digits before the decimal point. With length 5 and 2 decimals there
      // are 7 digits and a sign, 8 half bytes, and (5 + 2 + 2) / 2 gives 4 bytes. An even number
      // of digits is rounded up: 6 digits also take 4.
      return (element.length + element.decimals + 2) / 2;  // Two digits to a byte, and a sign.
    case 'B':
      // Lengths of 1 and 2 stand for themselves, and from 3 on the value takes 4 bytes.
      return element.length > 2 ? 4 : element.length.value();
    default:
      return element.length;
  }
}

void write_heading(ReportOutput& output) {
  std::string& line = start_line(output);
  place_text(line, 0, "ELEMENT/RECORD");
  place_text(line, offset_column, "OFF  OCC  TYPE  LEN  DEFINITION");
  write_line(output, line);
  write_line(output, line = reportdef::make_underline_ruler(line));
  ++output.line_count;
}

void start_page(ReportOutput& output) {
  new_report_page(output);
  write_heading(output);
}

/// False for an entity that doesn't exist, and after a failure.
bool read_part(Explosion& explosion, TypeNumber type, const ElementEntry& entry, std::span<char> record) {
  // A missing entity leaves the explosion's status at ok, so the remaining entries are still
  // listed. Another failure is shown here, once, and is passed on as reported.
  const Status status = read_entity_of(type, entry.name.view(), record);
  if (status == Status::ok || is_missing(status)) {
    return status == Status::ok;
  }
  dictionary::report_dictionary_error(status);
  explosion.status = Status::reported;
  return false;
}

std::string& entry_line(ReportOutput& output, const ElementEntry& entry, int level, std::int64_t offset) {
  // The page is changed before the line is begun, so that the heading comes above the entry and
  // the entry stays whole.
  if (output.line_count >= page_lines) start_page(output);
  if (level == 0) write_empty_lines(output);
  std::string& line = start_line(output);
  place_text(line, indent_per_level * level, entry.name.view());
  // The offset is the absolute one within the outermost record, also for nested entries. For an
  // entry that occurs several times it is that of the first occurrence.
  place_text(line, offset_column,
             offset <= largest_shown_offset ? three_digits(static_cast<int>(offset)) : "*****");
  place_text(line, occurrences_column, three_digits(entry.occurrences));
  line[kind_column] = entry.kind < ' ' ? '?' : to_upper(entry.kind);
  return line;
}

std::int64_t explode(Explosion& explosion, const ElementListRecord& record, int level, std::int64_t offset);

// These two write the entry, and give the length of one occurrence.

std::int64_t write_element(Explosion& explosion, const ElementEntry& entry, std::string& line) {
  ElementRecord element;
  const bool found = read_part(explosion, TypeNumber::element, entry, bytes_of(element));
  // An element that wasn't found counts as 0 bytes and gets no length on its line. A negative
  // length is raised to 0, so that the offsets never run backwards.
  const int length = found ? std::max(stored_length(element), 0) : 0;
  if (found) {
    place_text(line, length_column, three_digits(length));
    place_text(line, definition_column, element.definition.view());
  }
  write_line(explosion.output, line);
  return length;
}

std::int64_t write_record(Explosion& explosion, const ElementEntry& entry, std::string& line, int level,
                          std::int64_t offset) {
  ElementListRecord record;
  const bool found = read_part(explosion, TypeNumber::record, entry, bytes_of(record));
  // A record's definition begins in the length column, since its length isn't known until its
  // entries have been gone through.
  if (found) place_text(line, length_column, record.definition.view());
  write_line(explosion.output, line);
  // The record's own line has to be written before this call, which writes those of its entries
  // beneath it. A result of 0 makes the next entry start at the same offset.
  return found && level + 1 < max_levels ? explode(explosion, record, level + 1, offset) : 0;
}

/// Records that contain each other many times over have millions of lines, so the user can stop at each.
bool goes_on(Explosion& explosion) {
  // The first status other than ok is kept and ends the loop of each level on the way back up.
  if (explosion.status == Status::ok) explosion.status = check_output(explosion.output);
  if (explosion.status == Status::ok) explosion.status = ask_stop_report();
  return explosion.status == Status::ok;
}

std::int64_t explode(Explosion& explosion, const ElementListRecord& record, int level, std::int64_t offset) {
  std::int64_t length = 0;
  for (const ElementEntry& entry : record.used_entries()) {
    if (!goes_on(explosion)) break;
    std::string& line = entry_line(explosion.output, entry, level, offset + length);
    const std::int64_t each = entry.names_record()
                                  ? write_record(explosion, entry, line, level, offset + length)
                                  : write_element(explosion, entry, line);
    // An element of 4 bytes at offset 10 that occurs 3 times adds 12, so the next entry starts at
    // 22. Neither factor exceeds 31 bits by more than the limit itself, so the product fits in 64
    // bits before it is capped. Negative occurrences count as none.
    length = std::min(length + each * std::max<int>(entry.occurrences, 0), longest);
  }
  return length;
}

void write_title(ReportOutput& output, const ElementListRecord& record) {
  constexpr int width = 60;
  const std::string name = right_aligned(blank_controls(record.header.entity_name.view()), width);
  const std::string alias = right_aligned(blank_controls(record.alias.view()), width);
  write_text(output, "\nNAME:  " + name + "DEFINITION:");
  write_text(output, "\nALIAS: " + alias + blank_controls(record.definition.view()) + '\n');
  output.line_count += title_lines;
}

}  // namespace

Status write_explosion(ReportOutput& output, std::string_view record) {
  // For a type other than a record, the bytes from the entries on are cut off, so that they aren't
  // taken for elements.
  const bool has_entries = output.type->type_number == TypeNumber::record;
  const auto exploded =
      load<ElementListRecord>(has_entries ? record : slice(record, 0, offsetof(ElementListRecord, entries)));
  write_title(output, exploded);
  write_heading(output);
  Explosion explosion{output};
  const std::int64_t length = explode(explosion, exploded, 0, 0);
  if (explosion.status != Status::ok) return explosion.status;

  // On paper the total moves to a new page, under a heading of its own, when its lines no longer
  // fit.
  if (!to_screen() && output.line_count + total_lines > page_lines) start_page(output);
  // A length that has reached the cap may be too small, so it isn't shown as a number.
  write_text(output, "\n\nRecord length is " + (length < longest ? std::to_string(length) : "*****") + '.');
  ++output.line_count;
  return Status::ok;
}

}  // namespace sw::report
