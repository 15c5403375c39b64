// The login program: it asks for a user and a project of SYS.DAT and fills the waiting shell's state area.
// It tells users apart and no more, as the file holds no passwords.
#pragma once

#include "platform/program.h"

namespace sw::gatewick {

int gatewick_main(platform::Arguments arguments);

}  // namespace sw::gatewick
