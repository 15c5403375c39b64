// Shows the machine's screen through curses.
#pragma once

#include <string>

namespace sw::loader {

/// True while the window can't show the screen, which then only says what size it needs.
bool window_too_small();

/// Paints what has changed since the last call.
void paint_screen();

/// Has the next call paint everything.
void forget_painted_screen();

/// 1 when a terminal of 24 rows leaves out the screen's first row, otherwise 0.
int hidden_top_rows();

/// The rows of the text screen that hold any text, in UTF-8, each with a line end.
std::string text_left_on_screen();

}  // namespace sw::loader
