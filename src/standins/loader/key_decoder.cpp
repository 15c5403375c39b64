#include "standins/loader/key_decoder.h"

#include <algorithm>
#include <cstdio>

#include "common/status.h"
#include "platform/code_page.h"
#include "platform/video.h"
#include "standins/loader/modified_keys.h"

namespace sw::loader {
namespace {

using platform::InputEvent;

constexpr char escape = platform::escape_character;
constexpr char control_c = 3;
constexpr char rubout = platform::rubout_character;
constexpr std::size_t longest_sequence = 256;
constexpr std::size_t unfinished = 0;
constexpr std::string_view short_mouse_report = "\x1b[M";
constexpr std::size_t short_mouse_report_length = 6;
constexpr std::string_view console_function_key = "\x1b[[";  ///< Of the Linux console. A letter follows.
/// The second bytes that begin a sequence. After any other byte, an escape is the Esc key.
constexpr std::string_view sequence_introducers = "[O]P^_";

InputEvent character_event(char character) {
  return {InputEvent::Kind::character, static_cast<std::uint8_t>(character)};
}

InputEvent extended_event(KeyCode key) {
  return {InputEvent::Kind::extended_key,
          static_cast<std::uint8_t>(number_of(key) - number_of(KeyCode::rubout))};
}

/// The codes 1 to 3 stand for mouse buttons, so no key may give them.
std::optional<InputEvent> ascii_event(char character) {
  if (character == control_c) return character_event(escape);
  if (character == rubout) return character_event('\b');
  return character < control_c ? std::nullopt : std::optional(character_event(character));
}

Decoded decode_utf8(std::string_view input) {
  const auto [length, glyph] = platform::first_utf8_sequence(input);
  if (!glyph) return {length};
  // The glyphs of control codes would act as those codes, and the last character as a rubout.
  const char character = platform::character_of_glyph(*glyph).value_or('\0');
  if (character <= rubout || character == platform::hard_blank) return {length};
  return {length, character_event(character)};
}

/// A control sequence ends with a letter, or is cut short by the escape that begins the next one.
std::size_t control_sequence_length(std::string_view input) {
  const auto last =
      std::find_if(input.begin() + 2, input.end(), [](char c) { return c >= '@' || c == escape; });
  if (last == input.end()) return unfinished;
  return last - input.begin() + (*last == escape ? 0 : 1);
}

/// A string ends with a bell or with an escape and a backslash; another escape cuts it short.
std::size_t string_length(std::string_view input) {
  constexpr char terminator_end = '\\';
  const auto last =
      std::find_if(input.begin() + 2, input.end(), [](char c) { return c == '\a' || c == escape; });
  const std::size_t at = last - input.begin();
  if (last == input.end() || (*last == escape && at + 1 == input.size())) return unfinished;
  if (*last == '\a') return at + 1;
  return input[at + 1] == terminator_end ? at + 2 : at;
}

/// The length of the sequence that starts with an escape and the byte of a sequence introducer.
std::size_t sequence_length(std::string_view input) {
  const auto exactly = [&](std::size_t length) { return input.size() >= length ? length : unfinished; };
  if (input.starts_with(short_mouse_report)) return exactly(short_mouse_report_length);
  if (input.starts_with(console_function_key)) return exactly(console_function_key.size() + 1);
  return input[1] == '[' || input[1] == 'O' ? control_sequence_length(input) : string_length(input);
}

std::optional<InputEvent> button_event(int report, int column, int row) {
  constexpr int modifier_bits = 4 | 8 | 16;
  constexpr std::array buttons{InputEvent::left_button, InputEvent::both_buttons, InputEvent::right_button};
  const auto button = static_cast<std::size_t>(report & ~modifier_bits);
  if (button >= buttons.size() || row < 1 || row > platform::text_rows || column < 1 ||
      column > platform::text_columns) {
    return std::nullopt;
  }
  return InputEvent{InputEvent::Kind::button, buttons[button], static_cast<std::uint8_t>(row),
                    static_cast<std::uint8_t>(column)};
}

std::optional<InputEvent> mouse_event(const std::string& sequence) {
  if (sequence.starts_with(short_mouse_report)) {
    return button_event(sequence[3] - ' ', sequence[4] - ' ', sequence[5] - ' ');
  }
  int report = 0;
  int column = 0;
  int row = 0;
  const bool is_press = sequence.ends_with('M') &&
                        std::sscanf(sequence.c_str(), "\x1b[<%4d;%4d;%4d", &report, &column, &row) == 3;
  return is_press ? button_event(report, column, row) : std::nullopt;
}

/// The numeric keypad of a terminal that tells it from the main keys.
std::optional<InputEvent> keypad_event(std::string_view sequence) {
  constexpr char shift = 'M' - '\r';
  const char last = sequence.back();
  const bool is_keypad =
      sequence.size() == 3 && sequence[1] == 'O' && (last == 'M' || (last >= 'j' && last <= 'y'));
  return is_keypad ? std::optional(character_event(static_cast<char>(last - shift))) : std::nullopt;
}

Decoded decode_sequence(std::string_view input, const std::vector<KeySpelling>& spellings) {
  for (const KeySpelling& spelling : spellings) {
    if (input.starts_with(spelling.bytes)) return {spelling.bytes.size(), extended_event(spelling.key)};
  }
  if (input.size() == 1) return {unfinished};
  if (sequence_introducers.find(input[1]) == std::string_view::npos) return {1, character_event(escape)};
  const std::size_t length = sequence_length(input);
  if (length == unfinished) return {unfinished};
  // An introducer that the next sequence cuts short was typed after Esc.
  if (length == 2) return {1, character_event(escape)};
  const std::string sequence(input.substr(0, length));
  if (const auto keypad = keypad_event(sequence)) return {length, keypad};
  if (const auto mouse = mouse_event(sequence)) return {length, mouse};
  return {length, modified_key_event(sequence)};
}

}  // namespace

std::vector<KeySpelling> common_spellings() {
  const struct {
    KeyCode key;
    std::vector<std::string> after_escape;
  } keys[] = {
      {KeyCode::f1, {"OP", "[11~", "[[A", "1"}},
      {KeyCode::f2, {"OQ", "[12~", "[[B", "2"}},
      {KeyCode::f3, {"OR", "[13~", "[[C", "3"}},
      {KeyCode::f4, {"OS", "[14~", "[[D", "4"}},
      {KeyCode::alt_f1, {"[1;3P", "O3P", "O1;3P", "[11;3~", "\x1bOP", "\x1b[11~", "0"}},
      {KeyCode::up, {"OA", "[A"}},
      {KeyCode::down, {"OB", "[B"}},
      {KeyCode::right, {"OC", "[C"}},
      {KeyCode::left, {"OD", "[D"}},
      {KeyCode::home, {"OH", "[H", "[1~", "[7~"}},
      {KeyCode::end, {"OF", "[F", "[4~", "[8~"}},
      {KeyCode::insert, {"[2~"}},
      {KeyCode::del, {"[3~"}},
      {KeyCode::page_up, {"[5~"}},
      {KeyCode::page_down, {"[6~"}},
      {KeyCode::shift_tab, {"[Z", "\t"}},
  };
  std::vector<KeySpelling> spellings;
  for (const auto& [key, tails] : keys) {
    for (const std::string& tail : tails) spellings.push_back({escape + tail, key});
  }
  return spellings;
}

Decoded decode_input(std::string_view input, const std::vector<KeySpelling>& spellings, bool complete) {
  if (input.empty()) return {unfinished};
  if (input.front() != escape && input.front() <= rubout) return {1, ascii_event(input.front())};
  const Decoded decoded = input.front() == escape ? decode_sequence(input, spellings) : decode_utf8(input);
  if (decoded.length != unfinished || (!complete && input.size() < longest_sequence)) return decoded;
  // An escape and one more byte, which nothing follows, were two keys.
  return input.size() <= 2 && input.front() == escape ? Decoded{1, character_event(escape)}
                                                      : Decoded{input.size()};
}

}  // namespace sw::loader
