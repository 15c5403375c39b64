#include "platform/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/file.h"
#include "platform/machine.h"

namespace sw::platform {
namespace {

struct OpenDescriptor {
  int descriptor;
  std::string host_path;
};

std::vector<OpenDescriptor>& open_descriptors() {
  // Never destroyed: a file may still be closed while the process exits.
  static auto* descriptors = new std::vector<OpenDescriptor>;
  return *descriptors;
}

/// How the recorder stores one change; the path and then the bytes follow it.
struct ChangeEntry {
  std::uint8_t kind;
  std::array<std::uint8_t, 3> reserved;
  std::uint32_t path_size;
  std::uint64_t offset;
  std::uint64_t bytes_size;
};
static_assert(sizeof(ChangeEntry) == 24);

/// The recorder's file, opened once in each program that records.
int record_descriptor() {
  static std::string opened_for;
  static int descriptor = -1;
  const std::string_view wanted = machine().change_record.view();
  if (wanted != opened_for) {
    if (descriptor >= 0) ::close(descriptor);
    opened_for = wanted;
    descriptor =
        wanted.empty() ? -1 : open(opened_for.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  }
  return descriptor;
}

/// Beneath the drive root; none for a file outside it.
std::optional<std::string> drive_path_of(const std::string& host_path) {
  const std::string root = std::string(machine().drive_root.view()) + '/';
  if (!host_path.starts_with(root)) return std::nullopt;
  return host_path.substr(root.size());
}

/// One write, so that the entries of several programs never interleave.
void append_change(RecordedChange::Kind kind, const std::string& host_path, std::uint64_t offset,
                   std::string_view bytes) {
  const int descriptor = record_descriptor();
  if (descriptor < 0) return;
  const std::optional<std::string> path = drive_path_of(host_path);
  if (!path) return;
  const ChangeEntry entry{
      static_cast<std::uint8_t>(kind), {}, static_cast<std::uint32_t>(path->size()), offset, bytes.size()};
  std::string image(reinterpret_cast<const char*>(&entry), sizeof entry);
  image += *path;
  image += bytes;
  if (::write(descriptor, image.data(), image.size()) != std::ssize(image)) {
    _exit(WriteFault::stopped_exit_code);  // A record with a gap would replay a disk that never was.
  }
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

void note_opened(int descriptor, const std::string& host_path) {
  open_descriptors().push_back({descriptor, host_path});
}

void note_closed(int descriptor) {
  std::erase_if(open_descriptors(),
                [&](const OpenDescriptor& open) { return open.descriptor == descriptor; });
}

bool is_held_open(const std::string& host_path) {
  struct stat file {};
  return stat(host_path.c_str(), &file) == 0 &&
         std::ranges::any_of(open_descriptors(), [&](const auto& open) {
           struct stat held {};
           return fstat(open.descriptor, &held) == 0 && held.st_dev == file.st_dev &&
                  held.st_ino == file.st_ino;
         });
}

std::string folder_of(const std::string& host_path) {
  return host_path.substr(0, std::max<std::size_t>(host_path.find_last_of('/'), 1));
}

bool sync_folder(const std::string& host_folder, int noted_as) {
  const int folder = ::open(host_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  note_step(noted_as >= 0 ? noted_as : folder, FileStep::folder_sync);
  const bool synced = machine().drive_is_scratch || ::fsync(folder) == 0;
  ::close(folder);
  return synced;
}

void record_change(RecordedChange::Kind kind, int descriptor, std::uint64_t offset, std::string_view bytes) {
  if (machine().change_record.view().empty()) return;
  const auto open = std::ranges::find(open_descriptors(), descriptor, &OpenDescriptor::descriptor);
  if (open != open_descriptors().end()) append_change(kind, open->host_path, offset, bytes);
}

void record_change(RecordedChange::Kind kind, const std::string& host_path, std::string_view bytes) {
  if (machine().change_record.view().empty()) return;
  if (kind != RecordedChange::Kind::rename) return append_change(kind, host_path, 0, bytes);
  if (const std::optional<std::string> target = drive_path_of(std::string(bytes))) {
    append_change(kind, host_path, 0, *target);
  }
}

std::vector<RecordedChange> read_recorded_changes(const std::string& record_path) {
  std::ifstream file(record_path, std::ios::binary);
  const std::string image{std::istreambuf_iterator<char>(file), {}};
  std::vector<RecordedChange> changes;
  for (std::size_t at = 0; at + sizeof(ChangeEntry) <= image.size();) {
    ChangeEntry entry{};
    std::memcpy(&entry, &image[at], sizeof entry);
    at += sizeof entry;
    if (image.size() - at < entry.path_size + entry.bytes_size) break;
    changes.push_back({static_cast<RecordedChange::Kind>(entry.kind), entry.offset,
                       image.substr(at, entry.path_size),
                       image.substr(at + entry.path_size, entry.bytes_size)});
    at += entry.path_size + entry.bytes_size;
  }
  return changes;
}

}  // namespace sw::platform
