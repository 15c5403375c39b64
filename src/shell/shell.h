// SWTop, the menu shell: a state machine that goes on where it stopped each time the loader runs it.
#pragma once

#include "platform/program.h"
#include "session/document_run.h"
#include "session/login.h"
#include "session/menu_image.h"

namespace sw::shell {

using session::ShellState;

/// What one run of the shell holds. Only the image outlives a hand-off as it is.
struct Shell {
  session::MenuImage image;
  bool shell_redraw = true;
  bool docprod_fresh = false;             ///< Document Production has just been chosen from a menu.
  session::SessionAreas session_areas{};  ///< What the programs of a document run get and leave.
  session::DocJobTable doc_job_table;

  [[nodiscard]] ShellState state() const { return image.shell_state_block.shell_state; }
  void enter(ShellState state) { image.shell_state_block.shell_state = state; }
};

/// Ends the program with a hand-off or with the session.
[[noreturn]] int shell_main(platform::Arguments arguments);

/// Runs the login program and goes to the top menu; ends the session when that fails or the user gives up.
void run_login(Shell& shell, session::LoginMode mode);

/// One round of the top menu or of the open submenu.
void shell_menus(Shell& shell);

enum class LastScreen { cleared, kept };

[[noreturn]] void quit_session(const Shell& shell, LastScreen screen = LastScreen::cleared);

}  // namespace sw::shell
