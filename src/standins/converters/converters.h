// The two programs that turn the output of a document job into a file for desk-top publishing.
#pragma once

#include "platform/program.h"

namespace sw::converters {

/// The exit codes of both.
inline constexpr int converted = 1;
inline constexpr int not_converted = 2;

/// "glyphwarp SOURCE TARGET a": copies a picture.
int glyphwarp(platform::Arguments arguments);

/// "lexmorph SOURCE TARGET": copies a text without the codes that reports send to printers.
int lexmorph(platform::Arguments arguments);

}  // namespace sw::converters
