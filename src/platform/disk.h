// What the platform layer's own file routines share.
#pragma once

#include <string>

namespace sw::platform {

/// The seam that every change of a file passes first. False when a test has broken the disk.
[[nodiscard]] bool admit_write();

/// The files that the program holds open.
void note_opened(int descriptor);
void note_closed(int descriptor);
bool is_held_open(const std::string& host_path);

}  // namespace sw::platform
