// A user who types and clicks at random, but looks at the screen, and so more often goes deeper than out.
#pragma once

#include <random>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace sw::fuzz {

/// The text page on show, row after row, each ended by a line feed. Frames and shading are blanks.
std::string screen_of(const platform::Machine& machine);

/// The first key or click of what a terminal sends.
std::string_view first_stroke(std::string_view bytes);

class Monkey {
 public:
  explicit Monkey(unsigned seed) : dice_(seed) {}

  /// What a terminal sends for one key or click.
  std::string next_stroke(const platform::Machine& machine);

 private:
  std::size_t below(std::size_t limit) { return dice_() % limit; }
  std::string one_of(std::string_view choices);
  std::string next_phrase(const std::string& screen);
  std::string click_on(const std::string& screen);

  std::mt19937 dice_;
  std::string phrase_;  ///< What is left to type of it.
};

}  // namespace sw::fuzz
