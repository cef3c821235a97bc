// Map: the game's multimap, from a key to the list of its values. Looking up a key that is not
// there stores an empty list for it first, so the returned list can be appended to in place.
// Keys enumerate in the order they were first looked up. Not synchronised.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

template <typename Key, typename Value>
class Map {
 public:
  // capacity: the expected number of keys.
  explicit Map(size_t capacity = 0) {
    lists_.reserve(capacity);
    keys_.reserve(capacity);
  }

  // The stored list of key, created empty when the key is new. The reference stays valid for
  // the life of the map.
  std::vector<Value>& operator[](const Key& key) {
    const auto [it, added] = lists_.try_emplace(key);
    if (added) keys_.push_back(key);
    return it->second;
  }

  // The list of key without adding the key; null when absent.
  const std::vector<Value>* Find(const Key& key) const {
    const auto it = lists_.find(key);
    return it == lists_.end() ? nullptr : &it->second;
  }

  // A new list of the present keys, in the order they were added.
  std::vector<Key> Keys() const { return keys_; }
  size_t Count() const { return keys_.size(); }

 private:
  std::unordered_map<Key, std::vector<Value>> lists_;
  std::vector<Key> keys_;
};
