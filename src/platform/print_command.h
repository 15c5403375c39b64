// PRINT, the command interpreter's print queue.
#pragma once

#include <span>
#include <string>

namespace sw::platform {

/// "print [FILE [PORT]]": sends what is waiting, takes the file if there is one, and gives the answer. That
/// is an empty line and the paths of the files queued, one to a line, or else a message of one line.
///
/// A file is sent at once when its port is ready. Otherwise it waits for a later command, of this session or
/// another: the queue is a file at the root of the drive.
std::string print_command(std::span<const std::string> arguments);

}  // namespace sw::platform
