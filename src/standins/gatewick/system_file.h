#pragma once

#include <optional>
#include <vector>

#include "session/sys_record.h"

namespace sw::gatewick {

struct SystemFile {
  session::HardwareRecord hardware;
  std::vector<session::UserRecord> users;
  std::vector<session::ProjectRecord> projects;
};

/// SYS.DAT of the SYS directory. None when it can't be read, or has no user or no project.
std::optional<SystemFile> read_system_file();

}  // namespace sw::gatewick
