/*
 * Decides which machine the process works on, and lets it and the loader wake each other. One
 * attachment points at a private machine on the heap or at a shared mapping; without either, the
 * first call of machine() makes a private one. share_machine has to run before a program starts,
 * which inherits the descriptors and learns their numbers from an environment variable in
 * join_shared_machine. The doorbell is a socket pair whose bytes carry no meaning.
 */
#include "platform/machine.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/host.h"
#include "platform/loader_link.h"
#include "platform/video.h"

namespace sw::platform {
namespace {

/// Holds the descriptors of the mapping and of the programs' end of the doorbell.
constexpr const char* link_variable = "SKEINWRIGHT_MACHINE";

struct Attachment {
  Machine* machine = nullptr;
  std::unique_ptr<Machine> private_machine;
  int doorbell = -1;
};
constinit Attachment attachment;

Machine* map_machine(int descriptor) {
  struct stat status {};
  // Turns away a descriptor of something else, or of a Machine whose size differs from this
  // program's.
  if (fstat(descriptor, &status) != 0 || status.st_size != sizeof(Machine)) return nullptr;
  void* address = mmap(nullptr, sizeof(Machine), PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
  return address == MAP_FAILED ? nullptr : static_cast<Machine*>(address);
}

void switch_on(Machine& fresh, std::string_view drive_root) {
  // Comes first, as text_page is given a segment but no machine.
  attachment.machine = &fresh;
  fresh.drive_root.assign(drive_root);
  fresh.program_directory.assign(executable_directory());
  std::ranges::fill(text_page(monochrome_segment), Cell{});
  std::ranges::fill(text_page(colour_segment), Cell{});
}

}  // namespace

Machine& machine() {
  if (attachment.machine == nullptr) use_private_machine(".");
  return *attachment.machine;
}

bool in_session() { return attachment.doorbell >= 0; }

void use_private_machine(std::string_view host_directory) {
  std::error_code error;
  const std::string root = std::filesystem::canonical(host_directory, error);
  // A copy, not a view, because making the new machine frees the old private one that holds the
  // text.
  const std::string record(attachment.machine != nullptr ? attachment.machine->change_record.view() : "");
  attachment.private_machine = std::make_unique<Machine>();
  attachment.doorbell = -1;
  switch_on(*attachment.private_machine, root);
  attachment.private_machine->change_record.assign(record);
}

std::optional<int> share_machine() {
  const int mapping = memfd_create("skeinwright-machine", 0);
  std::array<int, 2> ends{};
  if (mapping < 0 || ftruncate(mapping, sizeof(Machine)) != 0) return std::nullopt;
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends.data()) != 0) return std::nullopt;
  Machine* shared = map_machine(mapping);
  // Programs must not inherit the loader's end, or it would stay open after the loader's death and
  // they would not see the line close.
  if (shared == nullptr || fcntl(ends[0], F_SETFD, FD_CLOEXEC) != 0) return std::nullopt;

  const Machine& before = machine();
  switch_on(*new (shared) Machine, before.drive_root.view());
  shared->settings = before.settings;
  // Freed only now, as the settings were still to be copied from it.
  attachment.private_machine.reset();
  setenv(link_variable, (std::to_string(mapping) + " " + std::to_string(ends[1])).c_str(), 1);
  return ends[0];
}

bool join_shared_machine() {
  const char* link = std::getenv(link_variable);
  int mapping = -1;
  int doorbell = -1;
  if (link == nullptr || std::sscanf(link, "%d %d", &mapping, &doorbell) != 2) return false;
  Machine* shared = map_machine(mapping);
  if (shared == nullptr) return false;
  attachment.machine = shared;
  attachment.doorbell = doorbell;
  return true;
}

void ring_doorbell(int doorbell) {
  // A ring that finds the line full is not needed: the other side has yet to answer the earlier ones.
  send(doorbell, "!", 1, MSG_NOSIGNAL);
}

bool answer_doorbell(int doorbell) {
  std::array<char, 512> rings{};
  const ssize_t count = recv(doorbell, rings.data(), rings.size(), 0);
  // Zero means that the other end is closed. The socket doesn't block, so a line without rings
  // gives EAGAIN, which counts as alive.
  return count > 0 || (count < 0 && (errno == EAGAIN || errno == EINTR));
}

void await_loader(std::optional<std::chrono::milliseconds> limit) {
  // Set before the ring, so that the loader finds it when it wakes.
  machine().program_waiting = true;
  ring_doorbell(attachment.doorbell);
  pollfd watch{attachment.doorbell, POLLIN, 0};
  // No limit becomes -1, an endless wait, and a negative limit becomes 0.
  const int rung = poll(&watch, 1, limit ? std::max(static_cast<int>(limit->count()), 0) : -1);
  machine().program_waiting = false;
  if (rung <= 0) {
    // After a timeout or a failed poll, this ring tells the loader that the program has stopped
    // waiting.
    ring_doorbell(attachment.doorbell);
  } else if (!answer_doorbell(attachment.doorbell)) {
    machine().stop_requested = true;
  }
}

std::span<char> memory_at(FarAddress address, std::size_t size) {
  const std::span<char> memory = machine().memory;
  const std::size_t start = address.segment * paragraph_size + address.offset;
  // The address 0xFFFF:0xFFFF is 0x10FFEF, past the first megabyte, so it gives an empty span and
  // doesn't wrap to 0. The first test bounds the size, so the sum in the second can't overflow.
  if (size > segment_size - address.offset || start + size > memory.size()) return {};
  return memory.subspan(start, size);
}

}  // namespace sw::platform
