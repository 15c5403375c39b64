/*
 * Asks where an executed document goes and prepares that destination while the user can still
 * correct it. The menu choice leads to one of three routes: a batch file, a summary file with its
 * directory, or the printer. A name that can't be used brings the question back, and Escape
 * cancels. The result is split between the caller's `RunOutput` and the shared
 * `output_destination`, which is reset first.
 */
#include "docprod/output_dialog.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "common/files.h"
#include "common/messages.h"
#include "forms/line_editor.h"
#include "forms/prompts.h"
#include "platform/console.h"
#include "platform/drive.h"
#include "session/document_run.h"

namespace sw::docprod {
namespace {

using forms::Destination;

constexpr int file_item = 0;
constexpr int summary_item = 1;
constexpr int summary_name_column = 60;
constexpr std::size_t summary_name_width = 12;
constexpr std::size_t directory_width = 31;
constexpr std::string_view bad_path = "Bad path; Can not create directory ";

/// The shell keeps the directory with a backslash and a NUL.
constexpr std::size_t longest_directory = sizeof(session::DocJobTable::summary_directory) - 2;

/// What stands for desk-top publishing in the menu; none when the session has no such system.
std::optional<std::string> dtp_item_text() {
  // The text and the absence of one mean different things: a blank still keeps a menu item, while
  // no value makes `output_menu` remove it.
  switch (state_area().dtp_target) {
    case dtp_targets::ventura:
      return "VENTURA";
    case dtp_targets::none:
      return "NONE";
    case dtp_targets::unnamed:
      return " ";
    default:
      return std::nullopt;
  }
}

forms::Menu output_menu(std::string_view batch_name) {
  forms::Menu menu = forms::destination_menu(batch_name);
  if (const auto text = dtp_item_text()) {
    menu.items[summary_item].text_lines = {*text};
    // The hot key follows the text, which must not be empty: V for VENTURA, N for NONE.
    menu.items[summary_item].hot_key = text->front();
  } else {
    menu.items.erase(menu.items.begin() + summary_item);
  }
  return menu;
}

bool is_name_character(char c) { return is_letter(c) || is_digit(c) || c == '_'; }

// Without a point, `find` gives `npos`, which is above the longest stem, so the name is refused. A
// leading point fails the lower bound, and a second one fails as it is no name character.
bool is_valid_dos_file_name(std::string_view name) {
  const std::size_t point = name.find('.');
  return point >= 1 && point <= platform::longest_file_stem &&
         std::ranges::all_of(name.substr(0, point), is_name_character) &&
         std::ranges::all_of(name.substr(point + 1), is_name_character);
}

// `C:\DOCS`, `\DOCS` and `DOCS` pass. `C:DOCS` is refused, as its meaning depends on the drive's
// current directory, and so is a path that starts with a digit or a slash.
bool is_valid_summary_path(std::string_view path) {
  if (path.empty() || path.size() > longest_directory) return false;
  if (!is_letter(path.front())) return path.front() == '\\';
  return slice(path, 1, 1) != ":" || slice(path, 2, 1) == "\\";
}

// Makes each level from the top down, since a directory needs its parent first. For `C:\A\B` the
// prefixes are `C:`, which is passed over as a bare drive, then `C:\A` and `C:\A\B`. Starting at 1
// keeps a leading backslash from giving an empty prefix.
bool make_directory_path(std::string_view path) {
  for (std::size_t end = 1; end <= path.size(); ++end) {
    if (end < path.size() && !is_one_of(path[end], "\\/")) continue;
    const std::string_view level = path.substr(0, end);
    if (!level.ends_with(':') && !platform::ensure_directory(level)) return false;
  }
  return true;
}

std::string path_in(std::string directory, std::string_view name) {
  if (!directory.ends_with('\\')) directory += '\\';
  return directory.append(name);
}

/// Edits a word until it is accepted. None when the user cancels.
std::optional<std::string> ask_word(std::string field, int column, bool (*accept)(std::string_view),
                                    std::string_view refusal) {
  // A refused word stays in the field for the user to correct. `accept` may have effects of its
  // own: for the summary directory it also creates the path, so it runs only after the edit has
  // been confirmed.
  while (true) {
    put_text(field, forms::destination_row, column, Style::highlight);
    if (forms::edit_line(field, {forms::destination_row, column}) == KeyCode::escape) return std::nullopt;
    forms::clear_destination_prompt();
    if (accept(first_word(field))) return std::string(first_word(field));
    show_message(refusal);
  }
}

std::string dpf_default_batch_name() { return unique_name() + ".BAT"; }

struct SummaryPlace {
  std::string name;
  std::string directory;
};

SummaryPlace dpf_default_summary(std::string_view object_name) {
  std::string stem = padded(object_name, platform::longest_file_stem);
  // The padding blanks are replaced too, so with a stem of eight, `INTRO` becomes `INTRO___`.
  std::ranges::replace_if(stem, std::not_fn(is_name_character), '_');
  std::string current = platform::current_path();
  // A current directory that is wider than the field is dropped. `path_in` then turns the empty
  // one into a backslash, and the proposal lies under the root.
  if (current.size() > directory_width) {
    platform::print("CAN'T GET CWD\n");
    current.clear();
  }
  return {stem + ".DPI", path_in(current, stem)};
}

Status ask_summary(std::string_view object_name, RunOutput& output) {
  while (true) {
    const SummaryPlace proposed = dpf_default_summary(object_name);
    show_message("Enter Summary File name or use default ");
    const auto name = ask_word(padded(proposed.name, summary_name_width), summary_name_column,
                               is_valid_dos_file_name, "Bad name; re-enter summary file name ");
    if (!name) return Status::cancelled;
    show_message("Enter pathname or use default ");
    const auto directory = ask_word(
        padded(proposed.directory, directory_width), forms::destination_column,
        [](std::string_view path) { return is_valid_summary_path(path) && make_directory_path(path); },
        bad_path);
    if (!directory) return Status::cancelled;
    const std::string path = path_in(*directory, *name);
    if (auto summary = forms::may_hold_output(path) ? platform::TextWriter(path) : platform::TextWriter()) {
      // The output is filled in only once the file is open, so a cancelled dialog leaves no path
      // behind for the run to act on.
      output = {.summary_directory = *directory, .summary_path = path, .summary = std::move(summary)};
      return Status::ok;
    }
    show_message(forms::cannot_open_output);
    while (read_key() != KeyCode::enter) continue;
  }
}

Status choose_printer() {
  if (state_area().output_format <= PrinterType::plain) {
    return report_failure("No printer device selected -- cannot proceed");
  }
  forms::output_destination() = Destination::printer;
  return Status::ok;
}

Status choose_output(std::string_view object_name, RunOutput& output) {
  const std::string proposed = dpf_default_batch_name();
  forms::Menu menu = output_menu(proposed);
  while (true) {
    draw_menu(menu);
    if (run_menu(menu, forms::cancellable_menu) != Status::ok) return Status::cancelled;
    // The printer is the last item whether or not the desk-top publishing item was removed, so it
    // must be tested first. Only then does an item other than the file mean the summary.
    if (menu.current_item + 1 == std::ssize(menu.items)) return choose_printer();
    if (menu.current_item != file_item) return ask_summary(object_name, output);
    const auto field = forms::edit_output_file_name(proposed);
    if (!field) return Status::cancelled;
    const std::string_view name = first_word(*field);
    // The job list's own name is refused in any letter case, because the run writes there.
    // Creating and closing the file now shows that it can be made before the document is
    // processed.
    if (compare_nocase(name, session::job_list_name) != 0 && forms::may_hold_output(name) &&
        platform::File(name, platform::OpenMode::create).close()) {
      forms::output_destination() = Destination::file;
      output.batch_file = name;
      return Status::ok;
    }
    show_message(forms::cannot_open_output);
  }
}

}  // namespace

Status dpf_ask_output(std::string_view object_name, RunOutput& output) {
  forms::output_destination() = Destination::none;
  show_message(forms::destination_question);
  const Status status = choose_output(object_name, output);
  forms::clear_destination_prompt();
  // A reported failure keeps its message on the screen; the other outcomes clear the prompts.
  if (status != Status::reported) clear_message();
  return status;
}

}  // namespace sw::docprod
