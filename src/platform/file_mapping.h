#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/file.h"

namespace sw::platform {

/// The first bytes of a file, to read without a system call. What is written to the file shows at once.
/// The mapping may be longer than the file, but only bytes that the file has may be touched.
class FileMapping {
 public:
  FileMapping() = default;
  FileMapping(const File& file, std::size_t size);

  /// Empty when the file could not be mapped.
  [[nodiscard]] std::string_view bytes() const { return bytes_ ? *bytes_ : std::string_view(); }

 private:
  struct Unmap {
    void operator()(const std::string_view* bytes) const;
  };

  std::unique_ptr<const std::string_view, Unmap> bytes_;
};

}  // namespace sw::platform
