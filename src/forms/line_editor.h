#pragma once

#include <span>

#include "forms/editing.h"

namespace sw::forms {

/// Edits in place a blank-padded text that the caller has shown, and gives the key that ended the edit.
/// The cursor starts at the position nearest to `start`.
KeyCode edit_line(std::span<char> text, const EditOptions& options, int start = 0);

}  // namespace sw::forms
