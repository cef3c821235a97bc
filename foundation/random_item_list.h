// A weighted random pick: items with 32-bit weights; each is drawn with probability
// weight / total. Main thread only (draws from the engine's random source).
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/random.h"

template <typename T>
class RandomItemList {
 public:
  struct Entry {
    T item;
    int32_t weight;
  };

  // A negative weight counts as 0: the item is never drawn.
  void AddItemWithWeight(T item, int32_t weight) {
    weight = std::max(weight, 0);
    entries_.push_back({std::move(item), weight});
    total_ += weight;
  }
  // Heavier first: negative when a is heavier, positive when b is, 0 when equal.
  static int CompareWeight(const Entry& a, const Entry& b) {
    return a.weight > b.weight ? -1 : a.weight < b.weight ? 1 : 0;
  }
  // None for an empty list or a total weight of 0.
  std::optional<T> GetRandomItem() {
    if (entries_.empty() || total_ <= 0) return std::nullopt;
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return CompareWeight(a, b) < 0; });
    RandomSource generator(Random::Shared().NextUInt());
    const int64_t r = static_cast<int64_t>(generator.NextUInt() % static_cast<uint64_t>(total_));
    int64_t sum = 0;
    for (const Entry& entry : entries_) {
      sum += entry.weight;
      if (sum > r) return entry.item;
    }
    return std::nullopt;
  }
  int64_t totalWeight() const { return total_; }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  int64_t total_ = 0;
};
