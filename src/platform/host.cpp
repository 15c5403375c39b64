/*
 * Answers questions about host files and locks an installation's directory. The lock has two
 * parts: a flock on a descriptor that started programs inherit, and a record lock on a second
 * descriptor that they don't. A contender that finds the first taken looks for the second, to tell
 * a living holder from programs it left behind, and waits accordingly. An environment variable
 * carries the number of the inherited descriptor.
 */
#include "platform/host.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

#include "platform/code_page.h"

namespace sw::platform {
namespace {

/// Tells the programs that a holder starts which of the descriptors they inherit is the lock.
constexpr const char* lock_variable = "SKEINWRIGHT_LOCK";

bool inherits_lock_on(int directory) {
  const char* inherited = std::getenv(lock_variable);
  // An inherited descriptor that is still open can't have the number that open just gave out, so
  // equal numbers mean that the variable names no inherited lock.
  if (inherited == nullptr || std::atoi(inherited) == directory) return false;
  struct stat ours {};
  struct stat theirs {};
  return fstat(directory, &ours) == 0 && fstat(std::atoi(inherited), &theirs) == 0 &&
         ours.st_dev == theirs.st_dev && ours.st_ino == theirs.st_ino;
}

int show_sign_of_life(int directory) {
  // Opened anew, as this kind of lock belongs to the open file: on the one that started programs
  // share, the sign would outlive the holder.
  const int descriptor = openat(directory, ".", O_RDONLY | O_CLOEXEC);
  const struct flock sign { .l_type = F_RDLCK };
  fcntl(descriptor, F_OFD_SETLK, &sign);
  return descriptor;
}

bool holder_lives(int directory) {
  struct flock sign {
    .l_type = F_WRLCK
  };
  // Only asks whether a write lock would meet another lock. A failed query counts as a living
  // holder, which gives the shorter wait.
  return fcntl(directory, F_OFD_GETLK, &sign) != 0 || sign.l_type != F_UNLCK;
}

/// Even a holder that was killed takes a moment to go.
bool take_lock(int directory) {
  using namespace std::chrono_literals;
  const auto start = std::chrono::steady_clock::now();
  while (flock(directory, LOCK_EX | LOCK_NB) != 0) {
    // Chosen afresh on each round but counted from the one start: if the holder dies after 200 ms,
    // the limit moves from 300 ms to 30 s.
    const auto patience = errno != EWOULDBLOCK ? 0ms : holder_lives(directory) ? 300ms : 30'000ms;
    if (std::chrono::steady_clock::now() >= start + patience) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

}  // namespace

std::string executable_directory() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

std::vector<std::string> list_host_directory(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(directory, error), end; entry != end;
       entry.increment(error)) {
    names.push_back(entry->path().filename());
  }
  return names;
}

std::optional<std::string> find_host_entry(const std::string& directory, std::string_view name) {
  const std::string upper = ascii_upper(name);
  struct stat status {};
  if (lstat((directory + "/" + upper).c_str(), &status) == 0) return upper;
  std::vector<std::string> names = list_host_directory(directory);
  std::erase_if(names, [&](const std::string& entry) { return ascii_upper(entry) != upper; });
  // Upper case sorts first in ASCII, so Readme.txt wins over readme.txt.
  return names.empty() ? std::nullopt : std::optional(std::ranges::min(names));
}

HostEntryKind host_entry_kind(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return HostEntryKind::none;
  if (S_ISLNK(status.st_mode)) return HostEntryKind::link;
  if (S_ISDIR(status.st_mode)) return HostEntryKind::folder;
  return S_ISREG(status.st_mode) ? HostEntryKind::file : HostEntryKind::other;
}

std::optional<std::string> unwritable_directory(const std::string& directory) {
  if (access((directory + "/.").c_str(), R_OK | W_OK | X_OK) == 0) return std::nullopt;
  return directory + " is not a directory that you can write to";
}

InstallationLock::InstallationLock(std::string_view host_directory)
    : descriptor_(open(std::string(host_directory).c_str(), O_RDONLY | O_DIRECTORY)) {
  if (descriptor_ < 0) return;
  const bool inherited = inherits_lock_on(descriptor_);
  held_ = inherited || take_lock(descriptor_);
  // A program under the holder relies on the inherited descriptor for the lock, so its own is
  // closed. The -1 keeps the destructor from removing the variable.
  if (inherited || !held_) {
    close(std::exchange(descriptor_, -1));
    return;
  }
  sign_of_life_ = show_sign_of_life(descriptor_);
  setenv(lock_variable, std::to_string(descriptor_).c_str(), 1);
}

InstallationLock::~InstallationLock() {
  if (descriptor_ < 0) return;
  unsetenv(lock_variable);
  close(sign_of_life_);
  close(descriptor_);
}

}  // namespace sw::platform
