// How the start-up pass and the shell reach the session block.
#pragma once

#include "platform/machine.h"
#include "platform/program.h"
#include "session/session_block.h"

namespace sw::session {

/// Takes the block's segment and offset from the command line. A bad one ends the program with a message.
void attach_session_block(platform::Arguments arguments);

platform::FarAddress block_address();
SessionBlock& session_block();

/// Between the block and the program's `state_area`.
void copy_state_area_in();
void copy_state_area_out();

/// Between the block and a buffer of the caller's, which is apart from `state_area`.
void copy_session_areas_in(SessionAreas& areas);
void copy_session_areas_out(const SessionAreas& areas);

}  // namespace sw::session
