// The table of contents of a document, of which each group with an outline gets its own part.
#pragma once

#include <string>
#include <vector>

#include "common/status.h"

namespace sw::docprod {

inline constexpr std::size_t max_outline_entries = 70;

struct OutlineEntry {
  int level = 0;
  std::string text;  ///< Empty for a group without an outline, and for its fragments.
  std::string file;  ///< Where a group's outline goes.
};

using Outline = std::vector<OutlineEntry>;

/// Fills the file of each entry that has one with that entry and those beneath it. False when one can't be
/// written whole.
[[nodiscard]] bool dpf_write_outlines(const Outline& outline);

}  // namespace sw::docprod
