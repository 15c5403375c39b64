/*
 * Reads the keys of an edit and keeps the state that outlasts one: the clicked position, whether a
 * refusal is on show, and the overstrike setting. `refuse_key` sets a flag that the next
 * `read_edit_key` resets as it clears the message.
 */
#include "forms/editing.h"

#include <utility>

#include "common/messages.h"
#include "common/state_area.h"
#include "platform/program.h"

namespace sw::forms {
namespace {

struct Refusal {
  bool shown = false;
};

bool shows_pointer(WaitMode mode) { return mode == WaitMode::pointer || mode == WaitMode::blink_cell; }

}  // namespace

EditPosition& edit_position() { return platform::program_state<EditPosition>(); }

EditKey read_edit_key(WaitMode mode) {
  Input input = wait_input(mode);
  while (input.key == KeyCode::left_button && !shows_pointer(mode)) input = wait_input(mode);
  // Without a refusal the message stays, so one that was shown for another reason is not wiped by
  // the next key.
  if (std::exchange(platform::program_state<Refusal>().shown, false)) clear_message();

  if (input.key == KeyCode::left_button) {
    edit_position().entry_row = input.row;
    edit_position().entry_column = input.column;
  }
  return {button_as_key(input.key), console().help_requested};
}

void refuse_key(std::string_view reason) {
  show_message(reason);
  ring_bell();
  platform::program_state<Refusal>().shown = true;
}

bool ends_edit(KeyCode key) {
  using enum KeyCode;
  // The last test relies on the extended keys having codes above `rubout`.
  return key == left_button || key == tab || key == line_feed || key == enter || key == escape ||
         key > rubout;
}

bool overstriking() { return state_area().overstrike_mode != 0; }

void toggle_overstrike() {
  state_area().overstrike_mode = overstriking() ? 0 : 1;
  show_message(overstriking() ? "Now in OVERSTRIKE mode" : "Now in INSERT mode");
}

}  // namespace sw::forms
