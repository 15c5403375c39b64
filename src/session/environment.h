// The drive, its current directory and the state of the screen, which outlive the program that changes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/status.h"
#include "platform/drive.h"

namespace sw::session {

/// The drive, a colon and the directory without a leading backslash: "C:" or "C:DEMO".
std::string current_directory();

/// A path with a drive counts from that drive's root. A failure is shown on the status line.
Status change_directory(std::string_view path);

/// In bytes; -1 for a drive that doesn't exist.
std::int64_t free_disk_space(char drive = platform::drive_letter);

/// Leaves a plain screen with the cursor at its top, for printed lines or a program that is not ours.
void clear_to_blanks();

/// Attribute bit 7 then selects a bright background.
void disable_blink();

}  // namespace sw::session
