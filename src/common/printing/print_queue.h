// The PRINT queue, and the kill list: the temporary files to delete once PRINT is done with them.
// PRINT's answers and the kill list are files of the current directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/printing/print_result.h"

namespace sw::printing {

struct QueueStatus {
  PrintResult result = PrintResult::file_not_opened;
  std::vector<std::string> names;  ///< Of the queued files, without their directories.
};

/// Sets `print_resident` of the state area.
void detect_print_resident();

/// True when PRINT is resident and the selected printer is on a parallel port.
bool prints_through_queue();

/// Has PRINT list its queue: "print >outfile".
void list_print_queue();

/// Hands a file to PRINT for the selected printer. It was taken when the result is `printed`.
[[nodiscard]] PrintResult queue_file(std::string_view file);

/// What PRINT answered last.
QueueStatus print_queue_status();

/// Asks PRINT afresh: `queue_empty` when there is nothing to wait for.
PrintResult print_queue_idle();

/// Lists a file once, however often it is added.
void add_to_kill_list(std::string_view file);

/// Deletes the listed files that are not in PRINT's last answer, and nothing unless that tells what is
/// queued.
void purge_kill_list();

/// Clears up at the end of a session.
void finish_print_queue();

}  // namespace sw::printing
