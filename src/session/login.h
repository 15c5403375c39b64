// What passes between the shell and the login program, beside the state area.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/layout.h"
#include "common/status.h"

namespace sw::session {

enum class LoginMode : std::int16_t { login = 2, change_project = 3 };

struct LoginPair {
  Le<LoginMode> mode;
  Le<Status> result;  ///< `cancelled` when the user gave up.
};

/// Where in the waiting shell's memory the login program finds the state area and the pair.
struct LoginCommandTail {
  /// Of `login_pair_offset` on the command line.
  static constexpr std::size_t pair_position = 3;

  std::uint16_t segment = 0;
  std::uint16_t state_area_offset = 0;
  std::uint16_t login_pair_offset = 0;

  /// From argument 0 on.
  [[nodiscard]] std::vector<std::string> arguments() const {
    return {"c:", std::to_string(segment), std::to_string(state_area_offset),
            std::to_string(login_pair_offset), "0"};
  }
};

}  // namespace sw::session
