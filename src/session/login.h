// What passes between the shell and the login program, beside the state area.
#pragma once

#include <cstdint>

#include "common/layout.h"
#include "common/status.h"

namespace sw::session {

enum class LoginMode : std::int16_t { login = 2, change_project = 3 };

/// The login program's command line gives a segment, the offsets in it of the state area and of this pair,
/// and a 0.
struct LoginPair {
  Le<LoginMode> mode;
  Le<Status> result;  ///< `cancelled` when the user gave up.
};

}  // namespace sw::session
