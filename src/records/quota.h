#pragma once

#include <cstddef>
#include <memory>

namespace sw::records {

/// Goes back to its quota when it is destroyed, and may outlive it.
using Share = std::shared_ptr<void>;

/// A limit on how many of something a program holds at a time.
class Quota {
 public:
  explicit Quota(std::size_t limit) : left_(std::make_shared<std::size_t>(limit)) {}

  /// Null when there aren't that many left.
  Share take(std::size_t count) {
    if (count > *left_) return nullptr;
    *left_ -= count;
    return {left_.get(), [left = left_, count](void*) { *left += count; }};
  }

 private:
  std::shared_ptr<std::size_t> left_;
};

}  // namespace sw::records
