// Gathering what goes wrong. Like a mistake in a source, a failure to write is thrown as a `SourceError`.
#pragma once

#include <string>
#include <string_view>

#include "common/status.h"
#include "standins/swsetup/source.h"

namespace sw::swsetup {

inline void require_written(bool written, std::string_view what) {
  if (!written) throw SourceError(std::string(what) + " can't be written");
}

inline void require_written(Status status, std::string_view what) {
  if (status == Status::ok) return;
  throw SourceError(std::string(what) + " can't be written (error " + std::to_string(number_of(status)) +
                    ")");
}

/// Goes on after a mistake, and throws them all at the end, one to a line.
template <class Items, class Step>
void for_each_checked(Items&& items, Step step) {
  std::string mistakes;
  for (auto&& item : items) {
    try {
      step(item);
    } catch (const SourceError& mistake) {
      mistakes += (mistakes.empty() ? "" : "\n") + std::string(mistake.what());
    }
  }
  if (!mistakes.empty()) throw SourceError(mistakes);
}

}  // namespace sw::swsetup
