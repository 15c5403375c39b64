#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standins/loader/terminal.h"

namespace sw::loader {

/// Keeps the programs off the terminal: their standard input is empty, and what they write is kept.
class CapturedStreams {
 public:
  CapturedStreams();
  CapturedStreams(const CapturedStreams&) = delete;
  CapturedStreams& operator=(const CapturedStreams&) = delete;
  ~CapturedStreams();

  /// What was written so far, without its control characters.
  [[nodiscard]] std::string text() const;

 private:
  std::array<int, 3> saved_{};
  int capture_;
};

/// Runs one program at a time, and meanwhile serves it the terminal.
class Supervisor {
 public:
  explicit Supervisor(int doorbell);
  Supervisor(const Supervisor&) = delete;
  Supervisor& operator=(const Supervisor&) = delete;
  ~Supervisor();

  [[nodiscard]] bool has_terminal() const { return static_cast<bool>(terminal_); }

  /// The exit code, or minus the signal that killed it; none when the program can't be started.
  std::optional<int> run(std::string_view program, const std::vector<std::string>& arguments);

  /// Shows the screen until a key or a stop. What was typed ahead was meant for another screen, and is
  /// dropped.
  void await_new_key();

  /// The signal that told the loader to stop; 0 for none.
  [[nodiscard]] int stop_signal() const { return stop_signal_; }
  [[nodiscard]] std::string program_output() const { return streams_.text(); }

 private:
  using Clock = std::chrono::steady_clock;

  void serve();
  void take_signal();
  void stop(int signal);
  [[nodiscard]] int poll_time() const;
  /// False while a key could be lost or answer a question unseen.
  [[nodiscard]] bool takes_keys() const;

  int doorbell_;
  int signals_;
  Terminal terminal_;
  CapturedStreams streams_;
  int stop_signal_ = 0;
  Clock::time_point stopped_at_;
  Clock::time_point received_at_;
  Clock::time_point painted_at_;
};

}  // namespace sw::loader
