// Keyboard, mouse and speaker.
#pragma once

#include <cstdint>

#include "common/text.h"

namespace sw::inline common {

/// A character as its code, an extended key as 255 plus its scan code, or a mouse button.
enum class KeyCode : std::uint16_t {
  none = 0,
  left_button = 1,
  right_button = 2,
  both_buttons = 3,
  backspace = 8,
  tab = 9,
  line_feed = 10,
  enter = 13,
  escape = 26,
  space = 32,
  rubout = 255,  ///< The character DEL.
  shift_tab = 270,
  f1 = 314,  ///< A prefix: it sets `help_requested` for the key after it.
  f2 = 315,
  f3 = 316,
  f4 = 317,
  home = 326,
  up = 327,
  page_up = 328,
  left = 330,
  right = 332,
  end = 334,
  down = 335,
  page_down = 336,
  insert = 337,
  del = 338,
  alt_f1 = 359,  ///< Takes a snapshot of the screen.
};

constexpr KeyCode key_of(char character) { return static_cast<KeyCode>(character); }

/// The character of a key; NUL for an extended key.
constexpr char character_of(KeyCode key) { return key < KeyCode::rubout ? static_cast<char>(key) : '\0'; }

/// True for the key of an upper-case letter, typed in either case.
constexpr bool is_key(KeyCode key, char letter) { return to_upper(character_of(key)) == letter; }

/// Where the mouse answers a question, the right button is `escape` and both buttons are `f3`.
constexpr KeyCode button_as_key(KeyCode key) {
  if (key == KeyCode::right_button) return KeyCode::escape;
  return key == KeyCode::both_buttons ? KeyCode::f3 : key;
}

/// True when a key has been typed and not yet read. Clicks before it are dropped.
bool key_waiting();

/// Waits for a key; the mouse is not read.
KeyCode read_key();

/// As `read_key`, but F1 gives `none` at once, with `help_requested` set.
KeyCode read_key_or_help();

enum class WaitMode { plain = 0, pointer = 1, acknowledge = 2, blink_cell = 3 };

struct Input {
  KeyCode key = KeyCode::none;
  int row = 1;  ///< Where the mouse was last pressed.
  int column = 1;
};

/// Waits for a key or a mouse button.
Input wait_input(WaitMode mode);

/// Waits for an acknowledgement: a key, or a button as `button_as_key` reads it.
KeyCode wait_key();

/// The terminal's bell has one pitch and one length.
void beep();

}  // namespace sw::inline common
