// Drives a whole session, for the tests and the benchmarks.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/video.h"
#include "support/temporary_directory.h"
#include "support/terminal.h"

namespace sw::test {

/// Every step waits for the screen, and throws when that doesn't come.
class Session {
 public:
  static constexpr std::string_view logo_text = "Press any key to continue";
  static constexpr std::string_view menu_text = "Free Disk Space:";

  /// Changes a copy of the starter's sources, by their names beneath starter/, before `install`.
  void append_to_source(std::string_view name, std::string_view text) {
    copy_sources();
    sources_->write(name, sources_->read(name).append(text));
  }
  void replace_in_source(std::string_view name, std::string_view old_text, std::string_view new_text) {
    copy_sources();
    replace_in(*sources_, name, old_text, new_text);
  }

  /// Runs swsetup. `start` does so when nobody has.
  void install() {
    Terminal setup({SW_PROGRAM_DIR "/swsetup", sources_ ? sources_->path() : starter, installation.path()});
    if (setup.wait_for_exit() != 0) throw std::runtime_error("swsetup failed:\n" + setup.text());
  }

  /// Starts the loader and waits for nothing.
  void start(const TerminalOptions& options = {}) {
    if (!installation.has("SESSION.TOML")) install();
    open_terminal(options);
  }

  /// The same, on the directory as it is.
  Terminal& open_terminal(const TerminalOptions& options = {}) {
    return terminal_.emplace(std::vector<std::string>{SW_PROGRAM_DIR "/skeinwright", installation.path()},
                             options);
  }

  /// From the start to the top menu. An empty name keeps the proposed one.
  void log_in(const std::string& user = "", const std::string& project = "",
              const TerminalOptions& options = {}) {
    start(options);
    expect(logo_text);
    press(" ", "Esc ends the session");
    press(user + keys::enter + project + keys::enter, menu_text);
  }

  void type(std::string_view bytes) { terminal().type(bytes); }

  void expect(std::string_view text) {
    require(terminal().wait_for(text), "to show \"" + std::string(text) + '"');
  }

  void expect_gone(std::string_view text) {
    require(terminal().wait_until([&] { return !on_screen(text); }), "to lose \"" + std::string(text) + '"');
  }

  /// Types, then expects a text, which must not have been on the screen before.
  void press(std::string_view bytes, std::string_view text) {
    type(bytes);
    expect(text);
  }

  /// Waits until the video memory holds the text and the program waits, with every key that reached it taken.
  /// Unlike `expect`, which can find the text in rows of an earlier screen that the terminal has yet to
  /// repaint.
  void expect_at_rest(std::string_view text) {
    const platform::Machine& machine = terminal().machine();
    require(terminal().wait_until([&] {
      return machine.program_waiting && machine.input.empty() &&
             characters_on_show().find(text) != std::string::npos;
    }),
            "to wait for a key with \"" + std::string(text) + "\" on show");
  }

  /// From the top menu to the end of a session that went well.
  void leave() {
    expect(menu_text);
    press("E", "Return to DOS");
    type("1");
    require(terminal().wait_for_exit() == 0 && terminal().restored(), "to be given back with exit code 0");
  }

  [[nodiscard]] bool on_screen(std::string_view text) {
    return terminal().text().find(text) != std::string::npos;
  }

  /// The video memory, without line ends. It is ahead of the terminal, which is painted only now and then.
  [[nodiscard]] std::string characters_on_show() {
    const platform::Machine& machine = terminal().machine();
    const std::size_t page = machine.video.text_segment * std::size_t{16};
    std::string characters;
    for (std::size_t cell = 0; cell < platform::TextPage::extent; ++cell) {
      characters += machine.memory[page + cell * sizeof(platform::Cell)];
    }
    return characters;
  }

  Terminal& terminal() { return terminal_.value(); }

  /// Changes the first place in a file that holds the text.
  static void replace_in(const TemporaryDirectory& directory, std::string_view name,
                         std::string_view old_text, std::string_view new_text) {
    std::string text = directory.read(name);
    const std::size_t place = text.find(old_text);
    if (place == std::string::npos) {
      throw std::runtime_error(std::string(name) + " lacks " + std::string(old_text));
    }
    directory.write(name, text.replace(place, old_text.size(), new_text));
  }

  /// Drive C:. Its names are host paths in upper case, such as "DEMO/APQUEUE.BIN".
  TemporaryDirectory installation;

 private:
  static constexpr const char* starter = SW_SOURCE_DIR "/starter";

  void copy_sources() {
    if (!sources_) {
      std::filesystem::copy(starter, sources_.emplace().path(), std::filesystem::copy_options::recursive);
    }
  }

  void require(bool happened, const std::string& what) {
    if (!happened) {
      throw std::runtime_error("Expected the terminal " + what + ". It shows:\n" + terminal().text());
    }
  }

  std::optional<TemporaryDirectory> sources_;
  std::optional<Terminal> terminal_;
};

}  // namespace sw::test
