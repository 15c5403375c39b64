#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sw::platform {

enum class OpenMode {
  read,
  update,            ///< Read and write a file that exists.
  update_or_create,  ///< The same, made when missing.
  create,            ///< Made, or emptied when it exists.
  create_new,        ///< Fails when it exists.
  append,            ///< Made when missing; the position starts at the end.
};

/// An open file of the drive, unbuffered and binary. Every call on one that is not open fails.
/// A file that the program already holds open opens again only for `read` and `update`.
class File {
 public:
  File() = default;
  File(std::string_view path, OpenMode mode);
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File();

  explicit operator bool() const { return descriptor_ >= 0; }

  /// The number of bytes read, short only at the end of the file; none after an error.
  [[nodiscard]] std::optional<std::size_t> read(std::span<char> buffer);
  [[nodiscard]] bool write(std::string_view bytes);
  void seek(std::uint64_t position) { position_ = position; }
  [[nodiscard]] std::uint64_t position() const { return position_; }

  /// These two leave the position alone, and succeed only for the whole length.
  [[nodiscard]] bool read_at(std::uint64_t position, std::span<char> buffer) const;
  [[nodiscard]] bool write_at(std::uint64_t position, std::string_view bytes);

  [[nodiscard]] std::optional<std::uint64_t> size() const;
  [[nodiscard]] bool resize(std::uint64_t size);

  /// Forces what was written to the disk, and the name of a file that this made.
  [[nodiscard]] bool sync();
  [[nodiscard]] bool close();
  /// Closes a file whose making is announced once this returns: a power cut after that loses none of it.
  [[nodiscard]] bool close_synced();

 private:
  friend class FileMapping;

  [[nodiscard]] bool sync_new_name();

  int descriptor_ = -1;
  std::uint64_t position_ = 0;
  std::string unsynced_folder_;  ///< The host folder whose entry for the file made here is not yet synced.
};

/// A folder sync is heard on the file whose name it keeps, or on the folder itself after a rename.
enum class FileStep : std::uint8_t { write, sync, folder_sync };

/// Has a test hear of every write and sync of a file just before it is made. The number names the file while
/// it is open. Null stops it.
void watch_file_steps(void (*watcher)(int file, FileStep step));

/// Lets the watcher hear of a write or sync that is made without a `File`, such as a port's.
void note_step(int descriptor, FileStep step);

/// The whole of a file; none when it can't be read.
std::optional<std::string> read_file(std::string_view path);

/// Creates or replaces a file.
[[nodiscard]] bool write_file(std::string_view path, std::string_view bytes);

}  // namespace sw::platform
