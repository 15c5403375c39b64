#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <tuple>
#include <utility>

#include "platform/disk.h"
#include "platform/drive.h"
#include "platform/machine.h"

namespace sw::platform {
namespace {

int open_flags(OpenMode mode) {
  switch (mode) {
    case OpenMode::read:
      return O_RDONLY;
    case OpenMode::update:
      return O_RDWR;
    case OpenMode::create:
      return O_RDWR | O_CREAT | O_TRUNC;
    case OpenMode::create_new:
      return O_RDWR | O_CREAT | O_EXCL;
    default:
      return O_RDWR | O_CREAT;
  }
}

bool writes(int flags) { return (flags & O_ACCMODE) != O_RDONLY; }

/// Opens the file that is there without emptying it, or makes it; `made` tells which.
int open_or_make(const std::string& host, int flags, bool& made) {
  // Without O_NONBLOCK, a FIFO would hang the program before it could be refused.
  constexpr int always = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  made = false;
  if ((flags & O_EXCL) == 0) {
    const int descriptor = open(host.c_str(), (flags & ~(O_CREAT | O_TRUNC)) | always);
    if (descriptor >= 0 || errno != ENOENT || (flags & O_CREAT) == 0) return descriptor;
  }
  const int descriptor = open(host.c_str(), flags | O_EXCL | always, 0666);
  made = descriptor >= 0;
  return descriptor;
}

/// Only a regular file opens, and only one whose sole name is this one may be written: a hard link would
/// carry the writes to a file that may lie anywhere.
bool may_open(int descriptor, int flags, const struct stat& status) {
  return S_ISREG(status.st_mode) && !(writes(flags) && status.st_nlink > 1) &&
         ((flags & O_TRUNC) == 0 || ftruncate(descriptor, 0) == 0);
}

std::optional<std::size_t> read_up_to(int descriptor, std::uint64_t position, std::span<char> buffer) {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t count =
        pread(descriptor, &buffer[done], buffer.size() - done, static_cast<off_t>(position + done));
    if (count == 0) break;
    if (count < 0 && errno != EINTR) return std::nullopt;
    if (count > 0) done += count;
  }
  return done;
}

void (*file_step_watcher)(int file, FileStep step) = nullptr;

}  // namespace

void note_step(int descriptor, FileStep step) {
  if (file_step_watcher != nullptr) file_step_watcher(descriptor, step);
}

File::File(std::string_view path, OpenMode mode) {
  const auto host = host_path(path);
  const int flags = open_flags(mode);
  if (!host || ((flags & O_CREAT) != 0 && is_held_open(*host))) return;
  bool made = false;
  descriptor_ = open_or_make(*host, flags, made);
  if (descriptor_ < 0) return;
  struct stat status {};
  if (fstat(descriptor_, &status) != 0 || !may_open(descriptor_, flags, status)) {
    ::close(std::exchange(descriptor_, -1));
    return;
  }
  note_opened(descriptor_, *host);
  if (made) unsynced_folder_ = folder_of(*host);
  if ((flags & O_CREAT) != 0) {
    record_change(mode == OpenMode::create ? RecordedChange::Kind::truncate : RecordedChange::Kind::create,
                  descriptor_, 0);
  }
  if (mode == OpenMode::append) position_ = status.st_size;
}

File::File(File&& other) noexcept { *this = std::move(other); }

File& File::operator=(File&& other) noexcept {
  std::ignore = close();
  descriptor_ = std::exchange(other.descriptor_, -1);
  position_ = other.position_;
  unsynced_folder_ = std::exchange(other.unsynced_folder_, {});
  return *this;
}

File::~File() { std::ignore = close(); }

std::optional<std::size_t> File::read(std::span<char> buffer) {
  const auto count = read_up_to(descriptor_, position_, buffer);
  position_ += count.value_or(0);
  return count;
}

bool File::write(std::string_view bytes) {
  if (!write_at(position_, bytes)) return false;
  position_ += bytes.size();
  return true;
}

bool File::read_at(std::uint64_t position, std::span<char> buffer) const {
  return *this && read_up_to(descriptor_, position, buffer) == buffer.size();
}

bool File::write_at(std::uint64_t position, std::string_view bytes) {
  if (*this) note_step(descriptor_, FileStep::write);
  if (!*this || !admit_write()) return false;
  for (std::string_view rest = bytes; !rest.empty();) {
    const ssize_t count = pwrite(descriptor_, rest.data(), rest.size(), static_cast<off_t>(position));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    rest.remove_prefix(count);
    position += count;
  }
  record_change(RecordedChange::Kind::write, descriptor_, position - bytes.size(), bytes);
  return true;
}

std::optional<std::uint64_t> File::size() const {
  struct stat status {};
  return fstat(descriptor_, &status) == 0 ? std::optional<std::uint64_t>(status.st_size) : std::nullopt;
}

bool File::resize(std::uint64_t size) {
  if (*this) note_step(descriptor_, FileStep::write);
  if (!*this || !admit_write() || ftruncate(descriptor_, static_cast<off_t>(size)) != 0) return false;
  record_change(RecordedChange::Kind::resize, descriptor_, size);
  return true;
}

bool File::sync() {
  if (*this) note_step(descriptor_, FileStep::sync);
  if (!*this || !admit_write() || (!machine().drive_is_scratch && fdatasync(descriptor_) != 0)) return false;
  record_change(RecordedChange::Kind::sync, descriptor_, 0);
  return sync_new_name();
}

bool File::sync_new_name() {
  if (unsynced_folder_.empty()) return true;
  if (!sync_folder(unsynced_folder_, descriptor_)) return false;
  unsynced_folder_.clear();
  return true;
}

bool File::close() {
  if (!*this) return false;
  const bool named = sync_new_name();
  note_closed(descriptor_);
  return ::close(std::exchange(descriptor_, -1)) == 0 && named;
}

bool File::close_synced() {
  const bool synced = sync();
  return close() && synced;
}

void watch_file_steps(void (*watcher)(int file, FileStep step)) { file_step_watcher = watcher; }

std::optional<std::string> read_file(std::string_view path) {
  const File file(path, OpenMode::read);
  std::string bytes(file.size().value_or(0), '\0');
  if (!file.read_at(0, bytes)) return std::nullopt;
  return bytes;
}

bool write_file(std::string_view path, std::string_view bytes) {
  File file(path, OpenMode::create);
  return file.write(bytes) && file.close();
}

}  // namespace sw::platform
