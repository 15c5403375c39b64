/*
 * Makes up file names for entities, and writes their names and titles to fixed places on the
 * screen.
 */
#include "dictionary/display.h"

#include <algorithm>

#include "common/files.h"
#include "common/screen.h"

namespace sw::dictionary {
namespace {

constexpr int title_row = 2;
constexpr int title_column = 3;
constexpr int name_column = 46;

}  // namespace

std::string make_entity_file_name(const EntityTypeDescriptor& type) {
  std::string name = unique_name();
  // Data files get a bare name, without an extension.
  if (type.kind != FileKind::data_files) name += '.' + type.extension;
  std::ranges::transform(name, name.begin(), to_lower);
  return name;
}

void show_entity_message(std::string_view name, std::string_view text) {
  // Padding the name to full width lines up the separators of successive messages. Control
  // characters are blanked in the name only, not in the text.
  const std::string line = blank_controls(padded(name, entity_name_width)) + " ; " + std::string(text);
  show_message(line.substr(0, screen_columns));
}

void show_title_line(std::string_view text) {
  clear_to_eol(title_row - 1, 1);
  clear_to_eol(title_row + 1, 1);
  // The fill lasts until the function returns, so it applies to the title row but not to the rows
  // above and below, which are cleared before it.
  const ScopedFill blanks;
  clear_to_eol(title_row, 1);
  put_text(text, title_row, title_column);
}

void show_entity_title(const AuditHeader& header, const EntityTypeDescriptor& type) {
  show_title_line(type.long_name.substr(0, entity_name_width));
  put_text(header.entity_name.view(), title_row, name_column);
}

}  // namespace sw::dictionary
