/*
 * Hands out one mutable status, initially `none`, which callers share by reference.
 */
#include "common/status.h"

#include "platform/program.h"

namespace sw::inline common {

Status& last_status() {
  struct LastStatus {
    Status value = Status::none;
  };
  return platform::program_state<LastStatus>().value;
}

}  // namespace sw::inline common
