// The records that a rebuild of a dictionary left out, because another record had their name or id.
#pragma once

#include <string>
#include <vector>

#include "common/status.h"
#include "dictionary/entity_record.h"

namespace sw::trimdex {

struct LeftOut {
  std::vector<dictionary::EntityId> ids;  ///< Given to those that are back, or found on them.
  std::vector<std::string> aside;         ///< Those that still can't be kept.
};

/// For the open dictionary at `path`: stores again each record of its left-out file whose name is free, with
/// a new id when its own is taken, and names it. One that an earlier run stored is known by all but its id.
/// The others are named, and are to stay in the file.
[[nodiscard]] Status take_in_left_out(const std::string& path, LeftOut& left_out, std::string& report);

}  // namespace sw::trimdex
