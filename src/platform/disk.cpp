#include "platform/disk.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/machine.h"

namespace sw::platform {
namespace {

std::vector<int>& open_descriptors() {
  // Never destroyed: a file may still be closed while the process exits.
  static auto* descriptors = new std::vector<int>;
  return *descriptors;
}

}  // namespace

bool admit_write() {
  WriteFault& fault = machine().write_fault;
  ++fault.steps;
  switch (fault.effect) {
    case WriteFault::Effect::none:
      return true;
    case WriteFault::Effect::fail_once:
      return fault.steps != fault.at_step;
    case WriteFault::Effect::fail_from_then_on:
      return fault.steps < fault.at_step;
    case WriteFault::Effect::stop_process:
      if (fault.steps == fault.at_step) _exit(WriteFault::stopped_exit_code);
  }
  return true;
}

void note_opened(int descriptor) { open_descriptors().push_back(descriptor); }

void note_closed(int descriptor) { std::erase(open_descriptors(), descriptor); }

bool is_held_open(const std::string& host_path) {
  struct stat file {};
  return stat(host_path.c_str(), &file) == 0 && std::ranges::any_of(open_descriptors(), [&](int descriptor) {
           struct stat held {};
           return fstat(descriptor, &held) == 0 && held.st_dev == file.st_dev && held.st_ino == file.st_ino;
         });
}

}  // namespace sw::platform
