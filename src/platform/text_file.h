// Buffered files in text mode.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace sw::platform {

/// Reads CR LF, and LF alone, as '\n'. A Ctrl-Z ends the text.
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(std::string_view path) : file_(path, OpenMode::read) {}

  explicit operator bool() const { return static_cast<bool>(file_); }

  /// None at the end, or after an error.
  std::optional<char> get();

  /// The next line without its end. Of one longer than `limit`, the rest is skipped.
  std::optional<std::string> read_line(std::size_t limit = 4096);

  [[nodiscard]] bool failed() const { return failed_; }
  void rewind();

 private:
  std::optional<char> peek();

  File file_;
  std::string buffer_;
  std::size_t next_ = 0;
  bool failed_ = false;
};

/// Writes '\n' as CR LF. A failure sticks, so that checking `close` checks every write.
class TextWriter {
 public:
  TextWriter() = default;
  explicit TextWriter(std::string_view path, OpenMode mode = OpenMode::create) : file_(path, mode) {}
  TextWriter(TextWriter&&) = default;
  TextWriter& operator=(TextWriter&& other) noexcept;
  ~TextWriter();

  explicit operator bool() const { return static_cast<bool>(file_); }

  void write(std::string_view text);

  /// Writes the bytes as they are.
  void write_binary(std::string_view bytes);

  [[nodiscard]] bool failed() const { return failed_; }
  [[nodiscard]] bool flush();
  /// Puts all that was written on the disk, before the user is told that it is there.
  [[nodiscard]] bool sync();
  [[nodiscard]] bool close();
  /// For output that is announced once this returns. See `File::close_synced`.
  [[nodiscard]] bool close_synced();

 private:
  File file_;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace sw::platform
