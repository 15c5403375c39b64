// The two menu states: the top menu alone, and a submenu or the EXIT menu open beside it.
#include <utility>

#include "common/analysis_queue.h"
#include "common/messages.h"
#include "common/printing/print_queue.h"
#include "shell/hand_off.h"
#include "shell/shell.h"
#include "shell/shell_screen.h"

namespace sw::shell {
namespace {

// In the order of the exit menu's rows, because the index of the chosen item is cast to this type:
// index 2, Change Users, becomes change_users.
enum class ExitChoice { return_to_dos, change_projects, change_users, analysis_prep_and_exit };

forms::Menu exit_menu() {
  forms::Menu menu = session::Branch{}.submenu;
  const auto add = [&](const char* text, const char* help) {
    const int row = menu.items.size();
    menu.items.push_back({.text_lines = {text},
                          .item_width = session::submenu_width,
                          .hot_key = text[1],
                          .help_text = help,
                          .row_offset = row});
  };
  add(" 1   Return to DOS          ", " Exit to the operating system");
  add(" 2   Change Projects         ", " Select a different project");
  add(" 3   Change Users            ", " Enter a different username and password");
  add(" 4   Analysis Prep & Exit ", " Execute Analysis Prep and then exit to operating system");
  return menu;
}

/// Starts the facility that asked for it again, without the user's choosing it.
void restart_facility(Shell& shell, int item) {
  // Changed before the start, because the hand-off copies the state area out for the facility.
  if (last_program_failed()) state_area().shell_follow_up = FollowUp::restart_after_failure;
  start_facility(shell, item);
}

void report_analysis_prep() {
  const OpenMessageFile messages;
  show_message(last_program_failed() ? Message::analysis_prep_failed : Message::analysis_prep_done);
  // Cleared so that the result is reported only once.
  state_area().shell_follow_up = FollowUp::none;
}

void change_login(Shell& shell, session::LoginMode mode) {
  if (state_area().print_resident == 1) {
    printing::list_print_queue();
    printing::purge_kill_list();
  }
  run_login(shell, mode);
}

// The session ends after the prep, or at once when the prep is not confirmed and the queue is
// empty. If it is not confirmed while entries are still queued, nothing is started and the menu
// goes on.
void analysis_prep_and_exit(Shell& shell) {
  if (const OpenMessageFile messages; confirm_analysis_queue()) {
    hand_off_analysis_prep(shell, FollowUp::exit_after_analysis_prep);
  } else if (analysis_queue_count() == 0) {
    quit_session(shell);
  }
}

void act_on_exit_choice(Shell& shell, ExitChoice choice) {
  switch (choice) {
    case ExitChoice::return_to_dos:
      quit_session(shell);
    case ExitChoice::change_projects:
      return change_login(shell, session::LoginMode::change_project);
    case ExitChoice::change_users:
      return change_login(shell, session::LoginMode::login);
    case ExitChoice::analysis_prep_and_exit:
      return analysis_prep_and_exit(shell);
  }
}

/// The item chosen; none when the user closed the submenu or chose in the top menu.
std::optional<int> show_submenu(Shell& shell, forms::Menu submenu) {
  int& remembered = shell.image.remembered_items[shell.image.top_menu.current_item];
  // The remembered item can lie beyond the end of the submenu: with 4 items, 3 is kept and 4 falls
  // back to 0.
  submenu.current_item = remembered < std::ssize(submenu.items) ? remembered : 0;
  draw_submenu(submenu);
  forms::Menu* const menus[] = {&shell.image.top_menu, &submenu};
  const forms::MenuChoice choice = forms::run_menu_list(menus, forms::cancellable_menu);
  if (choice.status == Status::cancelled) shell.enter(ShellState::top_menu);
  // Active 0 is the top menu. The state then stays submenu, so the next pass opens the submenu of
  // the newly chosen top item without running the top menu alone first.
  if (choice.status == Status::cancelled || choice.active == 0) {
    clear_submenu();
    return std::nullopt;
  }
  return remembered = shell.image.open_submenu_item = submenu.current_item;
}

void run_submenu(Shell& shell) {
  const int top_item = shell.image.top_menu.current_item;
  // EXIT comes after the last branch and has no branch of its own, so the branches must not be
  // indexed with it.
  const bool exiting = top_item == shell.image.menu_count();
  shell.enter(ShellState::submenu);
  if (state_area().shell_follow_up == FollowUp::report_analysis_prep) report_analysis_prep();
  const std::optional<int> item =
      show_submenu(shell, exiting ? exit_menu() : shell.image.branches[top_item].submenu);
  if (item && exiting) act_on_exit_choice(shell, static_cast<ExitChoice>(*item));
  if (item && !exiting) start_facility(shell, *item);
}

}  // namespace

void shell_menus(Shell& shell) {
  session::MenuImage& image = shell.image;
  // The pending programs come before any drawing. The prep gets restart_facility as its follow-up,
  // which the next test picks up once the shell is back.
  if (state_area().shell_follow_up == FollowUp::analysis_prep_then_restart) {
    return hand_off_analysis_prep(shell, FollowUp::restart_facility);
  }
  if (state_area().shell_follow_up == FollowUp::restart_facility) {
    // Without an open submenu the top item itself stands for the facility, which is item 0.
    return restart_facility(shell, shell.state() == ShellState::submenu ? image.open_submenu_item : 0);
  }
  if (std::exchange(shell.shell_redraw, false)) draw_shell_screen(image);
  if (shell.state() == ShellState::top_menu) forms::run_menu(image.top_menu);

  const int top_item = image.top_menu.current_item;
  if (top_item == image.menu_count() || !image.branches[top_item].submenu.items.empty()) {
    return run_submenu(shell);
  }
  // The state can still be submenu here, when the user went from an open submenu to a top item
  // that has none.
  shell.enter(ShellState::top_menu);
  start_facility(shell, 0);
}

}  // namespace sw::shell
