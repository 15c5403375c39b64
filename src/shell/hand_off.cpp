/*
 * Starts other programs by leaving a request in the session block and ending the shell. The block
 * gets the program and its command tail, the menu image goes to the swap file, and the process
 * then ends. Shared data therefore has to be copied out before hand_off_program is called. A
 * failure comes back to the caller with the menu and a message on the screen.
 */
#include "shell/hand_off.h"

#include <cstddef>
#include <string>

#include "common/messages.h"
#include "session/attached_block.h"
#include "session/environment.h"
#include "session/swap_file.h"
#include "shell/shell_screen.h"

namespace sw::shell {
namespace {

using session::SessionBlock;
using session::SwapResult;

std::string facility_command_tail() {
  const SessionBlock& block = session::session_block();
  platform::FarAddress area = session::block_address();
  // The tail gives the address of the state area inside the block, not of the shell's own, hence
  // the copying out before each hand-off.
  area.offset += offsetof(SessionBlock, state_area);
  const SessionTables tables{platform::FarAddress::from_number(block.relationship_types_copy),
                             platform::FarAddress::from_number(block.field_locations_copy),
                             block.mode_letter};
  return FacilityCommandTail{area, tables}.text();
}

void hand_off_program(Shell& shell, std::string_view program, std::string_view tail) {
  SessionBlock& block = session::session_block();
  if (!block.next_program.assign(program) || !block.command_tail.assign(tail)) {
    return return_to_menu(shell, unable_to_execute);
  }
  if (session::write_menu_image(shell.image) != SwapResult::ok) {
    return return_to_menu(shell, session::swapfile_error_text);
  }
  // Set last, so that a failure above leaves no new request behind.
  block.request = session::Request::run_program;
  platform::end_program(0);
}

}  // namespace

void hand_off_facility(Shell& shell, const session::FacilityEntry& entry) {
  // With N in either case the entry's text is the whole tail, and the program is given no
  // addresses.
  const bool own_arguments = to_upper(entry.argument_mode) == 'N';
  if (own_arguments) session::clear_to_blanks();
  session::copy_state_area_out();
  hand_off_program(shell, entry.program_command.view(),
                   own_arguments ? std::string(entry.argument_text.trimmed()) : facility_command_tail());
}

void hand_off_analysis_prep(Shell& shell, FollowUp afterwards) {
  state_area().shell_follow_up = afterwards;
  session::copy_state_area_out();
  hand_off_program(shell, find_facility_command(shell.image, session::NamedFacility::analysis_prep),
                   facility_command_tail());
}

void hand_off_with_areas(Shell& shell, std::string_view program) {
  session::copy_session_areas_out(shell.session_areas);
  if (session::write_doc_job_table(shell.doc_job_table) == SwapResult::ok) {
    hand_off_program(shell, program, facility_command_tail());
  } else {
    return_to_menu(shell, session::swapfile_error_text);
  }
  // Reached only after a failure. It replaces the state that the caller entered for the program's
  // return.
  shell.enter(shell.image.shell_state_block.saved_state);
}

bool last_program_failed() { return session::session_block().loader_status != session::LoaderStatus::ok; }

void return_to_menu(Shell& shell, std::string_view message) {
  state_area().shell_follow_up = FollowUp::none;
  draw_shell_screen(shell.image);
  shell.shell_redraw = false;
  show_message(message);
}

}  // namespace sw::shell
