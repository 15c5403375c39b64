/*
 * Turns input events into key codes, and into button presses for callers of `wait_input`. The
 * other readers take their events through `take_key`, which drops buttons. The snapshot key and
 * the help prefix are acted on here and come out as `none`, while `help_requested` in the console
 * state tells the caller that the prefix came before the key.
 */
#include "common/keys.h"

#include "common/screen.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/console.h"
#include "platform/drive.h"
#include "platform/file.h"
#include "platform/machine.h"
#include "platform/program.h"

namespace sw::inline common {
namespace {

using platform::InputEvent;
using namespace std::chrono_literals;

constexpr auto second_button_time = 250ms;
constexpr int hundredths_per_blink = 50;

// Where a button was last pressed. It outlives the call, so `wait_input` has a position to give
// with a key too.
struct Pointer {
  int row = 1;
  int column = 1;
};

bool is_button(const std::optional<InputEvent>& event) {
  return event && event->kind == InputEvent::Kind::button;
}

KeyCode code_of(InputEvent event) {
  if (event.kind == InputEvent::Kind::extended_key) {
    // Extended keys are numbered on from `rubout`: extended code 5 becomes `rubout` + 5.
    return static_cast<KeyCode>(number_of(KeyCode::rubout) + event.code);
  }
  if (event.code == platform::escape_character) return KeyCode::escape;
  return event.code == platform::rubout_character ? KeyCode::rubout : static_cast<KeyCode>(event.code);
}

InputEvent take_key() {
  InputEvent event = platform::take_input();
  while (is_button(event)) event = platform::take_input();
  return event;
}

/// `none` for the two keys that mean nothing by themselves: the snapshot and the help prefix.
KeyCode act_on_key(InputEvent event) {
  const KeyCode key = code_of(event);
  if (key == KeyCode::alt_f1) screen_snapshot();
  if (key == KeyCode::f1) console().help_requested = true;
  return key == KeyCode::alt_f1 || key == KeyCode::f1 ? KeyCode::none : key;
}

/// A press of the other button within a moment makes it both.
KeyCode act_on_button(InputEvent press) {
  platform::program_state<Pointer>() = {press.row, press.column};
  if (press.code == InputEvent::both_buttons) return KeyCode::both_buttons;
  const auto next = platform::await_input(second_button_time);
  // The next event has only been looked at. Anything but the other button stays in the input and
  // is read in its turn.
  if (!is_button(next) || next->code == press.code) return static_cast<KeyCode>(press.code);
  platform::take_input();
  return KeyCode::both_buttons;
}

// Swaps plain and reverse but keeps the bright and blink bits.
std::uint8_t blink_partner(std::uint8_t attribute) {
  const int effects = attribute & (platform::bright_bit | platform::blink_bit);
  const bool reversed = (attribute & platform::reverse_attribute) != 0;
  return effects | (reversed ? platform::plain_attribute : platform::reverse_attribute);
}

/// Blinks the cell at the cursor until there is input. Nobody watches a private machine.
void blink_until_input() {
  Cell& cell = cell_at(console().cursor_row, console().cursor_col);
  const std::uint8_t own = cell.attribute;
  while (platform::in_session() && !platform::peek_input()) {
    const int now = platform::local_time().hundredths;
    cell.attribute = now >= hundredths_per_blink ? blink_partner(own) : own;
    // Sleeps up to the next half second: at 73 hundredths, 50 - 23 = 27, so 270 ms. The remainder
    // is at most 49, so the wait is at least 10 ms.
    platform::await_input((hundredths_per_blink - now % hundredths_per_blink) * 10ms);
  }
  // Restored before the key is acted on, so a snapshot doesn't catch the swapped attribute.
  cell.attribute = own;
}

char read_snapshot_letter() {
  const InputEvent event = take_key();
  const char letter = static_cast<char>(event.code);
  return event.kind == InputEvent::Kind::character && platform::is_file_name_character(letter) ? letter : 'A';
}

}  // namespace

// Discards buttons at the head of the input, so that a press alone doesn't count as a key.
bool key_waiting() {
  while (is_button(platform::peek_input())) platform::take_input();
  return platform::peek_input().has_value();
}

KeyCode read_key() {
  const KeyCode key = read_key_or_help();
  console().help_requested = key == KeyCode::none;
  // The key after the prefix is given as it is, through `code_of`, so a second F1 or an Alt-F1 has
  // no effect of its own here.
  return key == KeyCode::none ? code_of(take_key()) : key;
}

KeyCode read_key_or_help() {
  InputEvent event = take_key();
  for (; code_of(event) == KeyCode::alt_f1; event = take_key()) screen_snapshot();
  return act_on_key(event);
}

Input wait_input(WaitMode mode) {
  // Cleared once before the loop: F1 sets it and yields `none`, and the key that ends the wait
  // then finds it still set.
  console().help_requested = false;
  KeyCode key = KeyCode::none;
  while (key == KeyCode::none) {
    if (mode == WaitMode::blink_cell) blink_until_input();
    const InputEvent event = platform::take_input();
    key = is_button(event) ? act_on_button(event) : act_on_key(event);
  }
  const Pointer& pointer = platform::program_state<Pointer>();
  return {key, pointer.row, pointer.column};
}

KeyCode wait_key() { return button_as_key(wait_input(WaitMode::acknowledge).key); }

void beep() { platform::sound_speaker(); }

Status screen_snapshot() {
  beep();
  // Braces evaluate from left to right, so the letter typed first comes first: B and 7 give
  // "B7.SCN". In parentheses the order would be open.
  const std::string name{read_snapshot_letter(), read_snapshot_letter()};
  const platform::TextPage page = screen_page();
  platform::File file(name + ".SCN", platform::OpenMode::update_or_create);
  // Writes the page's memory as it stands. Closing counts as part of the success, and the second
  // beep sounds either way.
  const bool saved =
      file.write({reinterpret_cast<const char*>(page.data()), page.size_bytes()}) && file.close();
  beep();
  return saved ? Status::ok : Status::reported;
}

}  // namespace sw::inline common
