// Map: the game's multimap, from a key to the list of its values. Looking up a key that is not
// there stores an empty list for it first, so the returned list can be appended to in place.
// Keys enumerate in the order they were first looked up. Not synchronised.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

#include <boost/container_hash/hash.hpp>
#include <boost/unordered/unordered_flat_map.hpp>

template <typename Key, typename Value>
class Map {
 public:
  // capacity: the expected number of keys.
  explicit Map(size_t capacity = 0) { slots_.reserve(capacity); }

  // The stored list of key, created empty when the key is new. The reference stays valid for
  // the life of the map.
  std::vector<Value>& operator[](const Key& key) {
    if (const auto it = slots_.find(key); it != slots_.end()) return entries_[it->second].second;
    entries_.emplace_back(key, std::vector<Value>());
    slots_.emplace(key, entries_.size() - 1);
    return entries_.back().second;
  }

  // The list of key without adding the key; null when absent.
  const std::vector<Value>* Find(const Key& key) const {
    const auto it = slots_.find(key);
    return it == slots_.end() ? nullptr : &entries_[it->second].second;
  }

  // A new list of the present keys, in the order they were added.
  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
  }
  size_t Count() const { return entries_.size(); }

 private:
  // Each key's place in entries_, which holds the keys in order with their lists; a deque keeps
  // every list where it is as keys are added.
  boost::unordered_flat_map<Key, size_t, boost::hash<Key>> slots_;
  std::deque<std::pair<Key, std::vector<Value>>> entries_;
};
