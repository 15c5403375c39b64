// What joins the loader and the programs: the shared mapping, and a doorbell that either side rings.
#pragma once

#include <chrono>
#include <optional>

namespace sw::platform {

/// The loader's side. Moves the machine into a mapping that the programs started from now on inherit, and
/// gives the loader's end of the doorbell.
std::optional<int> share_machine();

/// A program's side. False when no loader started it.
bool join_shared_machine();

void ring_doorbell(int doorbell);

/// Forgets the rings so far. False when the other side is gone.
bool answer_doorbell(int doorbell);

/// Has the loader show the screen, then sleeps until it rings or the time is up.
void await_loader(std::optional<std::chrono::milliseconds> limit);

/// True when the session was told to stop but the program can't end here; when it can, it does.
bool stop_is_deferred();

}  // namespace sw::platform
