// trimdex, which repairs the dictionaries that a program left open or a failed write left half changed.
#pragma once

#include <string>
#include <vector>

#include "platform/program.h"

namespace sw::trimdex {

/// The file sets of the system dictionary and of every project on the drive, by their full paths.
std::vector<std::string> find_dictionaries();

struct Outcome {
  bool sound = true;   ///< False when the dictionary still needs repair.
  std::string report;  ///< Lines that tell what was done; none when it was left untouched.
};

/// Checks one of those and repairs it if need be. It may be interrupted at any point, and run again.
/// Changes the current directory.
Outcome repair_dictionary(const std::string& path);

/// "trimdex DIR". The exit code is 0 when every dictionary is sound afterwards.
int trimdex_main(platform::Arguments arguments);

}  // namespace sw::trimdex
