#pragma once

#include <string>
#include <string_view>

namespace sw::test {

/// A host directory that is removed with all it holds. Names are host paths beneath it.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  ~TemporaryDirectory();

  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

  /// Makes the directories that the name needs.
  void write(std::string_view name, std::string_view bytes) const;

  /// Empty for a file that is missing.
  [[nodiscard]] std::string read(std::string_view name) const;
  [[nodiscard]] bool has(std::string_view name) const;

 private:
  std::string path_;
};

}  // namespace sw::test
