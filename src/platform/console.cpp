#include "platform/console.h"

#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdio>

#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/loader_link.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace sw::platform {
namespace {

constexpr InputEvent escape_key{InputEvent::Kind::character, escape_character};

std::function<void()> input_feed;

void feed_private_machine() {
  if (input_feed) {
    input_feed();
    return;
  }
  const int typed = std::getchar();
  if (typed == EOF) {
    machine().stop_requested = true;
  } else {
    machine().input.push(
        {InputEvent::Kind::character, static_cast<std::uint8_t>(typed == '\n' ? '\r' : typed)});
  }
}

}  // namespace

std::optional<InputEvent> peek_input() {
  if (stop_is_deferred()) return escape_key;
  const InputQueue& input = machine().input;
  return input.empty() ? std::nullopt : std::optional(input.front());
}

InputEvent take_input() {
  while (!stop_is_deferred()) {
    if (InputQueue& input = machine().input; !input.empty()) {
      const InputEvent event = input.front();
      input.pop();
      return event;
    }
    in_session() ? await_loader(std::nullopt) : feed_private_machine();
  }
  return escape_key;
}

std::optional<InputEvent> await_input(std::chrono::milliseconds limit) {
  using std::chrono::steady_clock;
  if (!in_session() && !peek_input()) pause_for(limit);
  const auto deadline = steady_clock::now() + limit;
  while (in_session() && !peek_input() && steady_clock::now() < deadline) {
    await_loader(std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now()));
  }
  return peek_input();
}

void set_input_feed(std::function<void()> feed) { input_feed = std::move(feed); }

void run_unattended() {
  set_input_feed([] { machine().input.push({.code = '\r'}); });
}

void sound_speaker() { ++machine().video.bells; }

void print(std::string_view text) {
  teletype(text);
  if (in_session() || input_feed) return;
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void print_error(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

std::optional<std::string> ask_word(std::string_view question) {
  struct sigaction action {};
  action.sa_handler = [](int) { close(STDIN_FILENO); };
  for (const int signal : {SIGHUP, SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
  print(question);
  int next = std::getchar();
  while (std::isspace(next) != 0) next = std::getchar();
  std::string word;
  for (; next != EOF && std::isspace(next) == 0; next = std::getchar()) word += static_cast<char>(next);
  return word.empty() ? std::nullopt : std::optional(word);
}

}  // namespace sw::platform
