// One run of the shell at a time, on the private machine, with the test in the loader's place.
#pragma once

#include "session/attached_block.h"
#include "session/swap_file.h"
#include "shell/shell.h"
#include "support/machine_test.h"
#include "support/menu_fixture.h"

namespace sw::shell {

class ShellTest : public test::MachineTest {
 protected:
  ShellTest() {
    image_.shell_state_block = {
        .shell_state = ShellState::top_menu, .start_directory = "C:TMP", .swsize = 459};
    image_.remembered_items = {};
    block().state_area = state_area();
    block().mode_letter = 'F';
  }

  static session::SessionBlock& block() { return session::session_block(); }

  /// Runs the shell on `image_`. Gives the program that it hands off; nothing when it ends the session.
  std::string start(const std::vector<test::Step>& steps) {
    EXPECT_EQ(session::write_menu_image(image_), session::SwapResult::ok);
    return resume(session::LoaderStatus::ok, steps);
  }

  /// The same, on the image that the last run left.
  std::string resume(session::LoaderStatus status, const std::vector<test::Step>& steps) {
    block().loader_status = status;
    block().request = session::Request::run_shell;
    script(steps);
    EXPECT_EQ(run_shell(), 0);
    EXPECT_NE(block().request, session::Request::run_shell);
    return std::string(block().request == session::Request::run_program ? block().next_program.view() : "");
  }

  static std::optional<int> run_shell() {
    platform::release_program_state();
    return test::exit_code_of([] { shell_main(std::vector<std::string>{"SWTop", "4096", "0"}); });
  }

  session::MenuImage image_ = test::sample_menus();
};

}  // namespace sw::shell
