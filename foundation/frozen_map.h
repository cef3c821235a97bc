// FrozenMap: a multimap from a key to the list of its values that is built once and then only
// read, as the catalogue's indexes are. Every list lies in one array, each key's values in the
// order they were added, and a key finds its list with one hash probe: no allocation per key,
// and about a fifth of the memory a Map takes for lists of one or two values. Not synchronised.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include <boost/container_hash/hash.hpp>
#include <boost/unordered/unordered_flat_map.hpp>

template <typename Key, typename Value>
class FrozenMap {
  using Slots = boost::unordered_flat_map<Key, uint32_t, boost::hash<Key>>;

 public:
  // Gathers the values key by key, then freezes them into the map.
  class Builder {
   public:
    // values: the expected number of values added (an upper bound of the keys).
    explicit Builder(std::size_t values = 0) {
      slots_.reserve(values);
      added_.reserve(values);
    }

    // Appends value to the list of key.
    void Add(const Key& key, Value value) {
      const uint32_t slot = slots_.try_emplace(key, static_cast<uint32_t>(slots_.size()))
                                .first->second;
      added_.emplace_back(slot, std::move(value));
    }

    // The map of every list added; the builder is left empty.
    FrozenMap Build() && {
      FrozenMap map;
      const std::size_t keys = slots_.size();
      // Each key's values, grouped by key in the order the keys came, each group in the order
      // its values were added.
      map.starts_.assign(keys + 1, 0);
      for (const auto& [slot, value] : added_) ++map.starts_[slot + 1];
      for (std::size_t i = 0; i < keys; ++i) map.starts_[i + 1] += map.starts_[i];
      std::vector<uint32_t> next(map.starts_.begin(), map.starts_.end() - 1);
      map.values_.resize(added_.size());
      for (auto& [slot, value] : added_) map.values_[next[slot]++] = std::move(value);
      added_ = {};
      // A table reserved for more keys than came is cut to the keys there are.
      if (slots_.bucket_count() > 2 * keys + 32) slots_.rehash(0);
      map.slots_ = std::move(slots_);
      slots_ = Slots();
      return map;
    }

   private:
    Slots slots_;
    std::vector<std::pair<uint32_t, Value>> added_;
  };

  // The list of key, empty when the key is absent.
  std::span<const Value> Find(const Key& key) const {
    const auto it = slots_.find(key);
    if (it == slots_.end()) return {};
    return std::span<const Value>(values_.data() + starts_[it->second],
                                  starts_[it->second + 1] - starts_[it->second]);
  }
  bool Contains(const Key& key) const { return slots_.contains(key); }
  // The keys present.
  std::size_t Count() const { return slots_.size(); }

 private:
  // Each key's slot s; its values are values_[starts_[s] .. starts_[s + 1]).
  Slots slots_;
  std::vector<uint32_t> starts_;
  std::vector<Value> values_;
};
