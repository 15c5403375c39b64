// What the line editor and the text-block editor share with each other and with the form input loop.
#pragma once

#include <string_view>

#include "common/keys.h"
#include "common/screen.h"
#include "platform/code_page.h"

namespace sw::forms {

/// Where and how a text is edited. The defaults are those of a prompt.
struct EditOptions {
  int row = 1;
  int column = 1;
  Style style = Style::highlight;
  bool auto_skip = false;                 ///< Typing on a line's last position ends the edit with `tab`.
  WaitMode mode = WaitMode::acknowledge;  ///< In the modes that show the pointer, a left click ends the edit.
};

/// The screen positions that one edit leaves for the next.
struct EditPosition {
  int entry_row = 0;  ///< Where the next edit starts; a left click sets it.
  int entry_column = 0;
  int remembered_column = 0;  ///< Of the cursor when the last edit ended.
  int text_block_row = 0;     ///< Of the cursor when the last edit of a text block ended.
};

EditPosition& edit_position();

struct EditKey {
  KeyCode code = KeyCode::none;
  bool prefixed = false;  ///< It followed F1.
};

/// The next key of an edit. The right button is `escape` and both are `f3`. A left click is noted in
/// `edit_position`, or passed over in a mode without the pointer.
EditKey read_edit_key(WaitMode mode);

/// Rings the bell and shows the reason until the next key of the edit.
void refuse_key(std::string_view reason);

/// True for a key that puts its character into the text.
constexpr bool is_typed(KeyCode key) { return key >= KeyCode::space && key < KeyCode::rubout; }

/// True for a control character that ends an edit, and for every extended key.
bool ends_edit(KeyCode key);

/// True for a character that the word-wise moves stop on.
constexpr bool is_word_character(char c) { return c > ' ' && c != platform::hard_blank; }

bool overstriking();

/// Switches between insert and overstrike for the whole session, and says so.
void toggle_overstrike();

}  // namespace sw::forms
