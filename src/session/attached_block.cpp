/*
 * Keeps the address of the session block in the program's state and lays `SessionBlock` over the
 * memory there, so that `session_block` gives the block itself and the copy functions assign whole
 * areas. Until `attach_session_block` has run, the address is `platform::session_block_address`,
 * whatever the command line says.
 */
#include "session/attached_block.h"

namespace sw::session {
namespace {

struct Attachment {
  platform::FarAddress address = platform::session_block_address;
};

}  // namespace

void attach_session_block(platform::Arguments arguments) {
  platform::program_state<Attachment>().address = address_from_command_line(arguments, sizeof(SessionBlock));
}

platform::FarAddress block_address() { return platform::program_state<Attachment>().address; }

SessionBlock& session_block() {
  return overlay<SessionBlock>(platform::memory_at(block_address(), sizeof(SessionBlock)));
}

void copy_state_area_in() { state_area() = session_block().state_area; }
void copy_state_area_out() { session_block().state_area = state_area(); }

void copy_session_areas_in(SessionAreas& areas) {
  areas = {session_block().state_area, session_block().document_run_area};
}

void copy_session_areas_out(const SessionAreas& areas) {
  session_block().state_area = areas.state_area;
  session_block().document_run_area = areas.document_run_area;
}

}  // namespace sw::session
