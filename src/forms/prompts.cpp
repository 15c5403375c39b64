/*
 * Asks the user for names and for the place where output goes. prompt_for_names edits one or two
 * names directly in the caller's buffer until they pass is_refused or the user cancels.
 * ask_output_destination alternates between choose_output and open_output until a file opens, none
 * is needed or the user cancels. It then keeps the answer in program state, where
 * output_destination and output_name find it. An Output with the destination none stands for a
 * cancelled question throughout.
 */
#include "forms/prompts.h"

#include <algorithm>
#include <vector>

#include "common/files.h"
#include "common/layout.h"
#include "common/messages.h"
#include "diagram/graph_file.h"
#include "forms/line_editor.h"
#include "platform/drive.h"
#include "platform/program.h"
#include "platform/settings.h"

namespace sw::forms {
namespace {

constexpr int title_row = 2;
constexpr int title_column = 4;
constexpr int widest_name = 32;
// On a screen of 80 columns, the widest name and label start at 80 - 32 - 14 = 34. That is
// name_prompt_column, where clear_prompt_lines starts, so these widths and that column have to
// change together.
constexpr std::size_t widest_label = 14;
constexpr std::size_t file_name_width = 11;

/// Every binary file of an installation has a NUL within so many bytes.
constexpr std::size_t binary_probe_size = 512;

struct NameField {
  std::span<char> name;
  std::string_view label;
  bool may_be_partial = false;
  EditOptions place;
};

// The fields are views into `names`, not copies, so that buffer must outlive them.
std::vector<NameField> name_fields(std::span<char> names, const NamePrompt& prompt) {
  const int width = std::min(prompt.width, widest_name);
  const int column = screen_columns - width;
  std::vector<NameField> fields{
      {slice(names, 0, width), prompt.first_label, prompt.first_may_be_partial, {name_prompt_row, column}}};
  if (prompt.two_names) {
    // The second name starts at the full prompt.width, not at the clipped width. With a width of
    // 40, only 32 characters of each name are edited, but the second still begins at offset 40.
    fields.push_back({slice(names, prompt.width, width),
                      prompt.second_label,
                      prompt.second_may_be_partial,
                      {name_prompt_row + 1, column}});
  }
  return fields;
}

void draw_name_fields(const std::vector<NameField>& fields) {
  // With one name, front and back are the same field. Labels of 4 and 11 characters both get 12
  // columns, which leaves a gap before the names.
  const std::size_t longest = std::max(fields.front().label.size(), fields.back().label.size());
  const int label_width = static_cast<int>(std::min(longest + 1, widest_label));
  for (const NameField& field : fields) {
    put_text(padded(field.label, label_width), field.place.row, field.place.column - label_width);
    put_text(blank_controls(as_text(field.name)), field.place.row, field.place.column, field.place.style);
  }
}

// Only the first character is tested for a blank, which also catches a name that is blank
// throughout. A name that may be partial skips both tests.
bool is_refused(const NameField& field) {
  const std::string_view name = as_text(field.name);
  return !field.may_be_partial && (trimmed(name.substr(0, 1)).empty() || name.find('*') != name.npos);
}

std::string_view help_for(const NamePrompt& prompt) {
  if (!prompt.two_names) return prompt.first_may_be_partial ? partial_name_help : name_help;
  if (prompt.second_may_be_partial) return partial_name_help;
  return "Please type in a source name ( may use * ) and a destination name";
}

struct Output {
  Destination destination = Destination::none;
  std::string name;
};

/// The destination menu's current item, which outlives each question as the menu's own would: the file at
/// first, and then the item chosen last.
struct LastDestinationItem {
  int item = 0;
};

bool edit_file_name(std::string& name) {
  return edit_line(name, {destination_row, destination_column}) != KeyCode::escape;
}

// Later edits go on from what was typed, not from the proposal. A blank name returns to the editor
// without a message, and only escape gives up.
Output ask_file_name(std::string_view proposed) {
  std::optional<std::string> field = edit_output_file_name(proposed);
  if (!field) return {};
  do {
    const std::string_view name = trimmed(*field);
    if (std::ranges::any_of(name, [](char c) { return c <= ' '; })) {
      show_message("File name cannot have embedded blanks; choose another");
    } else if (!name.empty()) {
      // `name` is a view into `field`, so it is copied before that string is destroyed.
      return {Destination::file, std::string(name)};
    }
  } while (edit_file_name(*field));
  return {};
}

// The caller's menu is changed in place, so a repeated question starts at the item chosen before.
// Hot key 'F' of destination_menu is handled by the default case.
Output choose_output(Menu& menu, const std::string& proposed) {
  draw_menu(menu);
  if (run_menu(menu, cancellable_menu) != Status::ok) return {};
  switch (current_hot_key(menu)) {
    case 'S':
      return {Destination::screen, "CON"};
    case 'P':
      return {Destination::printer, proposed};
    default:
      return ask_file_name(proposed);
  }
}

bool is_binary_file(std::string_view path) {
  // The blanks ensure that bytes the read leaves untouched are not taken for NULs. A file that
  // can't be read counts as not binary.
  std::string start(binary_probe_size, ' ');
  return platform::File(path, platform::OpenMode::read).read(start) && start.find('\0') != start.npos;
}

// True also when there is nothing to open, which is how a cancelled question leaves the loop in
// ask_output_destination.
bool open_output(const Output& output, platform::TextWriter& file) {
  if (output.destination == Destination::none || output.destination == Destination::screen) return true;
  // This comes before the TextWriter is made, so that a file which must be kept is never opened
  // for writing.
  if (!may_hold_output(output.name)) return false;
  file = platform::TextWriter(output.name);
  return static_cast<bool>(file);
}

}  // namespace

void show_title(std::string_view text) {
  const ScopedFill blanks;
  clear_area({.top = title_row, .bottom = title_row + 1});
  put_text(text, title_row, title_column);
}

void clear_prompt_lines() {
  clear_area({.top = name_prompt_row, .bottom = name_prompt_row + 1, .left = name_prompt_column});
}

void clear_destination_prompt() { clear_to_eol(destination_row, destination_column); }

Status prompt_for_names(std::span<char> names, const NamePrompt& prompt) {
  const std::vector<NameField> fields = name_fields(names, prompt);
  draw_name_fields(fields);
  // At most two fields exist, so moving up means the first and moving down the last; with one name
  // both stay put.
  for (auto field = fields.begin();;) {
    const KeyCode key = edit_line(field->name, field->place);
    // Clearing before the key is handled lets a message shown below stay up during the next edit.
    clear_message();
    using enum KeyCode;
    switch (key) {
      case escape:
        return Status::cancelled;
      case f2:
        show_message(help_for(prompt));
        break;
      case shift_tab:
      case up:
      case home:
        field = fields.begin();
        break;
      case down:
      case tab:
        field = std::prev(fields.end());
        break;
      case enter:
      case f3:
        // The cursor goes to the first refused name. If the first may be partial and holds "CUST*"
        // while the second is blank, it lands on the second.
        field = std::ranges::find_if(fields, is_refused);
        if (field == fields.end()) return Status::ok;
        show_message("Name cannot begin with a blank or contain a *");
        break;
      default:
        break;
    }
  }
}

Destination& output_destination() { return platform::program_state<Output>().destination; }
std::string& output_name() { return platform::program_state<Output>().name; }

Status ask_output_destination(platform::TextWriter& file) {
  show_message(destination_question);
  const std::string proposed = unique_name() + ".PRN";
  Menu menu = destination_menu(proposed);
  // The menu is built anew for each question, so its current item has to be carried over from the
  // last one.
  menu.current_item = platform::program_state<LastDestinationItem>().item;
  Output output = choose_output(menu, proposed);
  while (!open_output(output, file)) {
    show_message(cannot_open_output);
    output = choose_output(menu, proposed);
  }
  platform::program_state<LastDestinationItem>().item = menu.current_item;

  // A cancelled question is stored too, and so replaces an earlier destination and name.
  platform::program_state<Output>() = output;
  if (output.destination == Destination::none) {
    clear_destination_prompt();
    return Status::cancelled;
  }
  clear_message();
  return Status::ok;
}

bool may_hold_output(std::string_view path) {
  // Both paths go through host_path so that they are compared in the same form.
  const bool is_settings_file = platform::host_path(path) == platform::host_path(platform::settings_path());
  return !is_settings_file && !is_binary_file(path) &&
         !diagram::open_graph_file(path, diagram::AccessMode::sequential);
}

Menu destination_menu(std::string_view file_name) {
  // The offsets leave two columns between items: the first covers 0 to 11, the second 14 to 21 and
  // the third 24 to 32. choose_output depends on the hot keys.
  return {.items = {{.text_lines = {std::string(file_name)}, .item_width = 12, .hot_key = 'F'},
                    {.text_lines = {" Screen"}, .item_width = 8, .hot_key = 'S', .column_offset = 14},
                    {.text_lines = {" Printer"}, .item_width = 9, .hot_key = 'P', .column_offset = 24}},
          .origin_column = destination_column,
          .origin_row = destination_row};
}

std::optional<std::string> edit_output_file_name(std::string_view proposed) {
  std::string name = padded(proposed, file_name_width);
  clear_destination_prompt();
  put_text(name, destination_row, destination_column, Style::highlight);
  show_message("Enter file name");
  if (!edit_file_name(name)) return std::nullopt;
  return name;
}

}  // namespace sw::forms
