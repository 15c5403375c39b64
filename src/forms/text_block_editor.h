// Text blocks on the screen: lines of equal width, seen through a window of fewer lines.
#pragma once

#include <span>
#include <string_view>

#include "forms/editing.h"

namespace sw::forms {

/// Edits in place, with word wrap, a block that the caller has shown, and gives the key that ended the edit.
/// `first_shown` is the offset of the window's first character, which the caller keeps between edits; the
/// cursor starts `start` characters after it. Both are brought inside the block.
KeyCode edit_text_block(std::span<char> block, const EditOptions& options, int width, int shown_lines,
                        int& first_shown, int start);

/// Paints `lines` lines downwards from `row`, beginning with the character at offset `from`. Gives the number
/// painted, which is smaller where the block ends first.
int paint_text_block(std::string_view block, int row, int column, int from, int lines, int width,
                     Style style);

}  // namespace sw::forms
