#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "standins/loader/key_decoder.h"

struct screen;

namespace sw::loader {

/// Why standard input and output can't carry a session; none when they can.
std::optional<std::string> terminal_problem();

/// The terminal, held for as long as this exists and then given back as it was found.
class Terminal {
 public:
  Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  ~Terminal();

  explicit operator bool() const { return screen_ != nullptr; }
  [[nodiscard]] int input_descriptor() const { return fileno(input_); }

  /// Shows what has changed on the machine's screen.
  void paint();
  void follow_resize();

  /// Reads what the terminal has sent. False when it has gone away.
  bool receive();

  /// Moves what was received into the machine's queue, as far as there is room; true when anything was added.
  /// `complete` says that the rest of an unfinished sequence is not coming.
  bool deliver(bool complete);
  [[nodiscard]] bool has_undelivered() const { return !received_.empty(); }
  void drop_undelivered();

 private:
  std::FILE* input_;
  std::FILE* output_;
  screen* screen_ = nullptr;
  std::vector<KeySpelling> spellings_;
  std::string received_;
  std::uint32_t bells_ = 0;
};

}  // namespace sw::loader
