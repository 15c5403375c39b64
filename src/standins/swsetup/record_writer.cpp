/*
 * Builds the bytes of a record from source values, guided by the fields of a chain of forms.
 * read_layout gathers the fields and a record of defaults. make_record starts from zero bytes,
 * lays in the defaults of single fields and then stores the given values over them. A value for a
 * scroll region goes through store_lines, which fills it line by line or passes a plain text to
 * store_block for wrapping. A mistake is reported at the value that caused it.
 */
#include "standins/swsetup/record_writer.h"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "common/find.h"
#include "dictionary/entity_record.h"
#include "forms/field_value.h"
#include "forms/paint.h"
#include "forms/text_block.h"

namespace sw::swsetup {
namespace {

using forms::FieldDescriptor;

std::string name_of(const FieldDescriptor& field) { return "`" + std::string(field.name.trimmed()) + "`"; }

std::size_t offset_of(const FieldDescriptor& field, std::size_t line) {
  return field.record_offset + line * field.occurrence_stride;
}

// A real is stored as a double, so its `length` doesn't tell how many bytes it takes.
std::size_t size_of(const FieldDescriptor& field) {
  return forms::is_real(field.type_letter) ? sizeof(double) : field.length;
}

/// The value as it would be typed into the field.
std::string entry_for(const FieldDescriptor& field, const Source& value) {
  if (forms::is_integer(field.type_letter)) {
    // The range follows from the stored size: one byte holds -128 to 127, two bytes -32768 to
    // 32767, and any other length gets the full 32-bit range.
    const int largest = field.length == 1 ? INT8_MAX : field.length == 2 ? INT16_MAX : INT32_MAX;
    return std::to_string(value.number(-largest - 1, largest));
  }
  if (forms::is_real(field.type_letter)) {
    // as_text would also accept a quoted number, so a text is refused first.
    if (value.is_text()) value.reject(name_of(field) + " must be a number");
    return value.as_text();
  }
  // A date must be a text, while other fields that get here also take a bare number, written out.
  // An entry longer than the field is refused, not cut.
  return field.type_letter == forms::FieldType::date ? value.text() : value.as_text(field.length);
}

void store_value(std::span<char> record, const FieldDescriptor& field, std::size_t line,
                 const Source& value) {
  const std::string entry = entry_for(field, value);
  const std::span<char> target = slice(record, offset_of(field, line), size_of(field));
  if (forms::is_characters(field.type_letter)) return pad_copy(target, entry);

  const forms::FieldFormat format = forms::format_of(field, static_cast<int>(entry.size()));
  forms::parse_field_value(target, entry, format);
  const bool is_date = field.type_letter == forms::FieldType::date;
  // The stored date is written out again and compared with the entry. This catches a date that
  // parsing altered as well as one that doesn't follow the field's picture.
  if (is_date && forms::format_field_value(as_text(target), format) != entry) {
    value.reject(name_of(field) + " must be a date written as " + std::string(field.picture.trimmed()));
  }
}

void store_default(std::span<char> record, const RecordLayout& layout, const FieldDescriptor& field,
                   std::size_t line) {
  // The defaults are laid out like the record itself, so one offset serves both, also for a later
  // line of a scroll region.
  const std::span<char> target = slice(record, offset_of(field, line), size_of(field));
  slice(layout.defaults, offset_of(field, line)).copy(target.data(), target.size());
}

/// Fills lines with words. An empty line of the text ends a paragraph.
std::vector<std::string> wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> lines(1);
  std::istringstream source_lines(text);
  for (std::string source_line; std::getline(source_lines, source_line);) {
    if (trimmed(source_line).empty() && !lines.back().empty()) {
      // A full line has no cell left for the mark, which then goes on a line of its own.
      if (lines.back().size() == width) lines.emplace_back();
      lines.back() += forms::paragraph_mark;
      lines.emplace_back();
    }
    std::istringstream words(source_line);
    // setw limits each read to the width, so a longer word is split: at width 5, `abcdefgh` gives
    // `abcde` and `fgh`.
    for (std::string word; words >> std::setw(static_cast<int>(width)) >> word;) {
      // The 2 stands for the joining blank and one cell left free at the end. At width 10, words
      // of 4 and 4 letters share a line of 9 cells, but 5 and 4 come to 11 and are parted.
      if (!lines.back().empty() && lines.back().size() + word.size() + 2 > width) lines.emplace_back();
      lines.back() += (lines.back().empty() ? "" : " ") + word;
    }
  }
  return lines;
}

// Has to run before any line is stored, because the offset of a line too many lies outside the
// region.
void check_line_count(const FieldDescriptor& field, std::size_t count, const Source& value) {
  if (count <= static_cast<std::size_t>(field.occurrence_count)) return;
  value.reject(name_of(field) + " has room for " + std::to_string(field.occurrence_count) + " lines");
}

void store_block(std::span<char> record, const FieldDescriptor& field, const Source& value) {
  const std::vector<std::string> lines = wrap(value.text(), field.length);
  check_line_count(field, lines.size(), value);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    pad_copy(slice(record, offset_of(field, line), field.length), lines[line]);
  }
}

void store_lines(std::span<char> record, const RecordLayout& layout, const FieldDescriptor& first,
                 const Source& value) {
  // A region's lines are given once, under the first field of the line. A key naming a later field
  // is refused, so two keys can't fill the same lines.
  const std::vector<FieldDescriptor> fields = layout.line_of(first);
  if (fields.front().name != first.name) {
    value.reject("these lines are given under " + name_of(fields.front()));
  }
  if (value.is_text() && fields.size() == 1) return store_block(record, first, value);

  const std::vector<Source> lines = value.items();
  check_line_count(first, lines.size(), value);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    // A bare value stands for a line on which only the first field is given.
    const std::vector<Source> values = lines[line].is_list() ? lines[line].items() : std::vector{lines[line]};
    if (values.size() > fields.size()) lines[line].reject("the line ends with " + name_of(fields.back()));
    // The defaults go in before the values, so a line with fewer values than fields keeps them in
    // the rest.
    for (const FieldDescriptor& field : fields) store_default(record, layout, field, line);
    for (std::size_t i = 0; i < values.size(); ++i) store_value(record, fields[i], line, values[i]);
  }
}

}  // namespace

const FieldDescriptor* RecordLayout::find(std::string_view name) const {
  return find_row(fields, name, [](const auto& field) { return field.name.trimmed(); });
}

const FieldDescriptor& RecordLayout::field(std::string_view name, const Source& place) const {
  const FieldDescriptor* found = find(name);
  if (found == nullptr) place.reject("the form " + form_name + " has no field `" + std::string(name) + "`");
  return *found;
}

std::vector<FieldDescriptor> RecordLayout::line_of(const FieldDescriptor& field) const {
  if (field.occurrence_count == 0) return {field};
  std::vector<FieldDescriptor> line;
  // Fields share a line when their strides are equal and their offsets differ by less than one
  // stride. With a stride of 30, the field at 100 is joined by one at 112 but not by one at 130.
  std::ranges::copy_if(fields, std::back_inserter(line), [&](const FieldDescriptor& other) {
    return other.occurrence_stride == field.occurrence_stride &&
           std::abs(other.record_offset - field.record_offset) < field.occurrence_stride;
  });
  return line;
}

RecordLayout read_layout(std::string_view form_name, forms::FormFile file, const Source& place) {
  RecordLayout layout{.form_name = std::string(form_name)};
  forms::FormHandle head;
  if (forms::open_form(form_name, head, file) != Status::ok) {
    place.reject("there is no form " + layout.form_name);
  }

  int length = 0;
  const auto parts = forms::chain_parts(*head);
  for (const auto& [form, offset] : parts) {
    // The audit form adds nothing to the length, which becomes the size of the record and the
    // limit for its fields.
    if (form.header.form_name.trimmed() != dictionary::audit_form_name) length += form.record_length;
  }
  if (parts.size() > forms::max_chained_forms) {
    place.reject("more than ten forms follow each other from " + layout.form_name);
  }

  layout.fields = forms::list_form_fields(*head);
  std::erase_if(layout.fields, [&](const FieldDescriptor& field) { return field.record_offset >= length; });
  // The buffer gets its full size before the defaults are loaded into it; length() is read from it
  // afterwards.
  layout.defaults.resize(length);
  forms::load_defaults(*head, layout.defaults, forms::Paint::load_defaults);
  return layout;
}

std::string make_record(const RecordLayout& layout, const Source& values,
                        std::span<const std::string_view> other_keys) {
  std::string record(layout.length(), '\0');
  // Fields of scroll regions are passed over here. store_lines gives them their defaults, and only
  // on the lines it fills.
  for (const FieldDescriptor& field : layout.fields) {
    if (field.occurrence_count == 0) store_default(record, layout, field, 0);
  }
  for (const auto& [key, value] : values.entries()) {
    if (std::ranges::find(other_keys, key) != other_keys.end()) continue;
    const FieldDescriptor& field = layout.field(key, value);
    field.occurrence_count == 0 ? store_value(record, field, 0, value)
                                : store_lines(record, layout, field, value);
  }
  return record;
}

}  // namespace sw::swsetup
