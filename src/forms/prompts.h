// The small dialogs that the facilities share: the title, the name prompt and the output destination.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/flags.h"
#include "common/status.h"
#include "forms/menu.h"
#include "platform/text_file.h"

namespace sw::forms {

inline constexpr int name_prompt_row = 21;  ///< Of the first name; the second is below it.
inline constexpr int name_prompt_column = 34;
inline constexpr int destination_row = 23;
inline constexpr int destination_column = 48;

inline constexpr std::string_view name_help = "Please type in a name";
inline constexpr std::string_view partial_name_help =
    "Please type in a name, or a partial name ending with *";
inline constexpr std::string_view destination_question = "Where should output go?";
inline constexpr std::string_view cannot_open_output = "Unable to open that file";

void show_title(std::string_view text);
void clear_prompt_lines();
void clear_destination_prompt();

struct NamePrompt {
  std::string_view first_label;
  std::string_view second_label;
  bool two_names = false;
  bool first_may_be_partial = false;  ///< It may be blank and may hold a '*'.
  bool second_may_be_partial = false;
  int width = 32;
};

/// Edits one blank-padded name of `width` characters, or two, one directly after the other.
/// `ok` or `cancelled`.
[[nodiscard]] Status prompt_for_names(std::span<char> names, const NamePrompt& prompt);

/// A set: a document job can ask for a file that is also printed.
enum class Destination : std::int16_t { none = 0, file = 1, printer = 2, screen = 4 };
constexpr bool is_flag_set(Destination) { return true; }

Destination& output_destination();

/// The file's name, "CON" for the screen or the name of the printer's spool file; empty for none.
std::string& output_name();

/// Sets `output_destination` and `output_name` and opens the file, which stays closed for the screen: that
/// output goes to `platform::print`. `ok` or `cancelled`.
[[nodiscard]] Status ask_output_destination(platform::TextWriter& file);

/// False for a file that the installation depends on: its settings, a diagram, or any file that is not text,
/// such as a keyed file. Output whose name the user typed must not replace one of these.
bool may_hold_output(std::string_view path);

/// The menu of that question: the file, the screen and the printer.
Menu destination_menu(std::string_view file_name);

/// One edit of a file name in the place of that menu. The blank-padded name; none when cancelled.
std::optional<std::string> edit_output_file_name(std::string_view proposed);

}  // namespace sw::forms
