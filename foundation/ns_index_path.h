// NSIndexPath: the position of a node in a tree as a list of indexes, root level first.
// A value type; not thread-safe.
#pragma once

#include <cstdint>
#include <vector>

class NSIndexPath {
 public:
  NSIndexPath() = default;
  explicit NSIndexPath(int32_t index) : indexes_{index} {}
  NSIndexPath(std::initializer_list<int32_t> indexes) : indexes_(indexes) {}

  static NSIndexPath IndexPathWithIndex(int32_t index) { return NSIndexPath(index); }

  int32_t Length() const { return static_cast<int32_t>(indexes_.size()); }
  // The index at that position, or -1 when the position is outside the path.
  int32_t IndexAtPosition(int32_t position) const {
    if (position < 0 || position >= Length()) return -1;
    return indexes_[static_cast<size_t>(position)];
  }

 private:
  std::vector<int32_t> indexes_;
};
