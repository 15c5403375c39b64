// What the loader and the set-up tools need of the host system.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw::platform {

/// The host directory that holds this program's executable.
std::string executable_directory();

/// Empty for a directory that can't be read.
std::vector<std::string> list_host_directory(const std::string& directory);

/// How a host directory spells a name, matched in any case. Of several spellings, upper case comes first.
std::optional<std::string> find_host_entry(const std::string& directory, std::string_view name);

/// What a host path names, without following a link.
enum class HostEntryKind { none, file, folder, link, other };
HostEntryKind host_entry_kind(const std::string& path);

/// "DIR is not a directory that you can write to", when the user may not read, write or enter it.
std::optional<std::string> unwritable_directory(const std::string& directory);

/// Holds an installation against every other session and tool. The programs that the holder starts share
/// the hold: they get the lock too, and keep it up should the holder die first. Such orphans are
/// on their way out, so they are waited for.
class InstallationLock {
 public:
  explicit InstallationLock(std::string_view host_directory);
  InstallationLock(const InstallationLock&) = delete;
  InstallationLock& operator=(const InstallationLock&) = delete;
  ~InstallationLock();

  explicit operator bool() const { return held_; }

 private:
  int descriptor_ = -1;
  int sign_of_life_ = -1;  ///< Not inherited: its lock ends with the holder.
  bool held_ = false;
};

}  // namespace sw::platform
