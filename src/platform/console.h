// The keyboard, the mouse, the speaker and standard input and output.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sw::platform {

/// A key or a press of a mouse button.
struct InputEvent {
  enum class Kind : std::uint8_t { character, extended_key, button };
  static constexpr std::uint8_t left_button = 1;
  static constexpr std::uint8_t right_button = 2;
  static constexpr std::uint8_t both_buttons = 3;

  Kind kind = Kind::character;
  std::uint8_t code = 0;  ///< A character of code page 437, a scan code or a button.
  std::uint8_t row = 0;   ///< Of a button, from 1, as is the column.
  std::uint8_t column = 0;

  bool operator==(const InputEvent&) const = default;
};

/// The next event, left in the queue; none when nothing is waiting. Costs no system call.
/// Like every wait, it ends the program when the session has been told to stop.
std::optional<InputEvent> peek_input();

/// Waits for the next event and takes it.
InputEvent take_input();

/// Waits at most `limit` for an event and leaves it in the queue.
std::optional<InputEvent> await_input(std::chrono::milliseconds limit);

/// Gives a private machine its input: `feed` is called whenever a wait without a limit finds the queue empty.
void set_input_feed(std::function<void()> feed);
/// For a tool whose screen nobody sees: Enter answers every wait, such as that after a library's message.
void run_unattended();

void sound_speaker();

/// Standard output: a teletype into video memory, where a line feed starts a new line. A program that was
/// started by hand writes to the host's standard output.
void print(std::string_view text);

/// Standard error of a program that was started by hand: the text and a line end.
void print_error(std::string_view line);

/// Prints a question and reads the next blank-separated word of the host's standard input; none at its end.
/// From then on a signal to stop only ends that input, so that the program can clear up.
std::optional<std::string> ask_word(std::string_view question);

}  // namespace sw::platform
