// Starting a facility: the checks, and the hand-off to the loader, which ends this run of the shell.
#pragma once

#include <string_view>

#include "common/state_area.h"
#include "shell/shell.h"

namespace sw::shell {

inline constexpr std::string_view unable_to_execute = "Unable to Execute that facility";

/// Starts an item of the current top item. Returns when it is refused or declined, which the screen then
/// shows, and for Document Production, which the next state starts.
void start_facility(Shell& shell, int item);

/// Each of these returns only when the hand-off is impossible, with the reason on the menu screen.
void hand_off_facility(Shell& shell, const session::FacilityEntry& entry);
void hand_off_analysis_prep(Shell& shell, FollowUp afterwards);

/// For the programs of a document run: they get `session_areas`, and the job table is saved too.
/// When that is impossible the shell is back in its saved state.
void hand_off_with_areas(Shell& shell, std::string_view program);

/// True when the program that was handed off last could not be run, or ended with an error.
bool last_program_failed();

/// Gives up what was pending, draws the menu screen and shows the message.
void return_to_menu(Shell& shell, std::string_view message);

}  // namespace sw::shell
