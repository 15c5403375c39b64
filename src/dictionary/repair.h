// What the repair program needs of a dictionary that no other program may open.
#pragma once

#include <string_view>

#include "dictionary/dictionary_file.h"

namespace sw::dictionary {

/// True when `open_dictionary` would accept the file set at `path`. Reads a few blocks and writes nothing.
[[nodiscard]] bool is_closed_cleanly(std::string_view path);

/// Opens a file set that has been rebuilt as the project's dictionary, whatever its LOG record says, and
/// raises the id counter to the highest id. A LOG record that is missing is made again. It goes on needing
/// repair until `finish_repair`; while a change is pending, what is written until then can be taken back
/// whole, as a session's change can.
[[nodiscard]] Status open_for_repair(std::string_view path);

/// The ids of the dictionary that `open_for_repair` opened last, as it found them.
struct FoundIds {
  /// The last that its LOG and intent records say was given out.
  EntityId given = 0;
  /// Where the repair goes on from: the highest that any record holds, if that is higher.
  EntityId held = 0;
  /// There was no LOG record, and so nothing but the records could tell what was given out.
  bool log_made_again = false;
};
FoundIds ids_found_by_repair();

/// Clears the intent record and closes the dictionary cleanly, once all that was done is on the disk.
[[nodiscard]] Status finish_repair();

/// Closes the dictionary, if it is still open, as one that needs repair.
void abandon_repair();

}  // namespace sw::dictionary
