/*
 * Resumes a session where the last hand-off left it and runs it as a state machine. Startup
 * attaches the session block and reads the menu image, which holds the state; a failure of the
 * program that ran last is then reported, and the loop runs one state per round. The loop has no
 * exit of its own, so a hand-off or quit_session has to end the program.
 */
#include "shell/shell.h"

#include <algorithm>
#include <cstdlib>

#include "common/files.h"
#include "common/messages.h"
#include "common/printing/print_queue.h"
#include "common/screen.h"
#include "session/attached_block.h"
#include "session/environment.h"
#include "session/swap_file.h"
#include "shell/document_jobs.h"
#include "shell/hand_off.h"
#include "shell/shell_screen.h"

namespace sw::shell {
namespace {

using session::LoaderStatus;

constexpr std::int64_t default_swsize = 459;
constexpr std::int64_t least_swsize = 440;

// Without a setting the result is 459; a setting of 300 is raised to 440, and one of 40000 is cut
// to 32767.
int swsize_setting() {
  const std::optional<std::string_view> setting = environment_setting("SWSIZE");
  return std::clamp<std::int64_t>(setting ? leading_number(*setting) : default_swsize, least_swsize,
                                  INT16_MAX);
}

// Belongs to the login state alone: in a later run it would overwrite the directory that
// quit_session goes back to.
void begin_session(session::MenuImage& image) {
  image.shell_state_block.start_directory = session::current_directory();
  image.shell_state_block.swsize = swsize_setting();
  image.top_menu.current_item = 0;
  image.remembered_items = {};
}

Status return_to_start_directory(const Shell& shell) {
  return session::change_directory(shell.image.shell_state_block.start_directory);
}

void shell_startup(Shell& shell, platform::Arguments arguments) {
  session::attach_session_block(arguments);
  session::copy_state_area_in();
  // The shell ends every session with 0; the loader tells the user what the screen said.
  if (session::read_menu_image(shell.image) != session::SwapResult::ok) {
    session::delete_swapfile();
    session::report_swapfile_error(EXIT_SUCCESS);
  }
  // The state is part of the image, so this test has to wait until read_menu_image has filled it.
  if (shell.state() == ShellState::login) {
    begin_session(shell.image);
  } else if (!state_area().is_monochrome()) {
    session::disable_blink();
  }
}

void report_last_program(Shell& shell, LoaderStatus status) {
  const bool from_menu = shell.state() == ShellState::top_menu || shell.state() == ShellState::submenu ||
                         shell.state() == ShellState::run_doc_jobs;
  if (!from_menu || status == LoaderStatus::ok) return;
  clear_below_title();
  if (state_area().shell_follow_up != FollowUp::restart_facility) {
    draw_shell_screen(shell.image);
    // A status above ok means that the program couldn't be run, one below it that the program ran
    // and returned an error.
    show_message(status > LoaderStatus::ok ? unable_to_execute : "Error Return from Executing Facility");
  }
  // Another drawing would wipe the message. After a restart nothing has been drawn, which is why
  // refuse in start_facility.cpp tests for that case as well.
  shell.shell_redraw = false;
}

void finish_exit_after_analysis_prep(const Shell& shell, LoaderStatus status) {
  // A program that ran ends the session here even if it returned an error, and quit_session
  // doesn't come back. The lines below are for one that couldn't be run.
  if (status <= LoaderStatus::ok) quit_session(shell);
  const OpenMessageFile messages;
  show_message(Message::analysis_prep_failed);
  state_area().shell_follow_up = FollowUp::none;
}

void run_state(Shell& shell) {
  switch (shell.state()) {
    case ShellState::login:
      return run_login(shell, session::LoginMode::login);
    case ShellState::top_menu:
    case ShellState::submenu:
      return shell_menus(shell);
    case ShellState::start_document_production:
      return start_document_production(shell);
    case ShellState::run_doc_jobs:
      return run_doc_jobs(shell);
    case ShellState::next_doc_job:
      return next_doc_job(shell);
    case ShellState::finish_doc_job:
      return finish_doc_job(shell);
    case ShellState::finish_batch_file:
      return finish_batch_file(shell);
    default:
      // A state without a case of its own isn't an error: the next round opens the top menu.
      return shell.enter(ShellState::top_menu);
  }
}

}  // namespace

int shell_main(platform::Arguments arguments) {
  Shell shell;
  shell_startup(shell, arguments);
  console().clear_fill_cell = background_fill_cell();
  const LoaderStatus status = session::session_block().loader_status;
  report_last_program(shell, status);
  if (state_area().shell_follow_up == FollowUp::exit_after_analysis_prep) {
    finish_exit_after_analysis_prep(shell, status);
  }
  for (;;) run_state(shell);
}

void quit_session(const Shell& shell, LastScreen screen) {
  printing::finish_print_queue();
  // With LastScreen::kept, the current directory stays as it is along with the screen.
  if (screen == LastScreen::cleared) {
    session::clear_to_blanks();
    return_to_start_directory(shell);
  }
  session::delete_swapfile();
  // The request has to be in the session block before end_program, as nothing of the shell runs
  // after that.
  session::session_block().request = session::Request::end_session;
  platform::end_program(0);
}

}  // namespace sw::shell
