// ListExtension: generic operations on the game's lists (std::vector): sorts by one, two or
// three keys in NaturalOrder, filtered, projected, type-filtered and de-duplicated copies,
// counts, list equality, intersection, grouping into a Map, the largest element and a shuffle.
// Sorts are stable, so elements with equal keys keep their order. Stateless; a call is as
// thread-safe as the list it is given.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/random.h"
#include "foundation/juv_log.h"
#include "foundation/map.h"
#include "foundation/natural_order.h"

class ListExtension {
 public:
  // --- Sorting ------------------------------------------------------------------------------
  // In place, ascending by key (descending reverses the whole comparison); returns the list.

  template <typename T, typename Key>
  static std::vector<T>& SortByField(std::vector<T>& list, Key key, bool descending) {
    return SortWith(
        list, [&](const T& a, const T& b) { return CompareBy(a, b, key); }, descending);
  }

  // key1 breaks ties of key0.
  template <typename T, typename Key0, typename Key1>
  static std::vector<T>& SortByField(std::vector<T>& list, Key0 key0, Key1 key1, bool descending) {
    return SortWith(
        list,
        [&](const T& a, const T& b) {
          const int r = CompareBy(a, b, key0);
          return r != 0 ? r : CompareBy(a, b, key1);
        },
        descending);
  }

  template <typename T, typename Key0, typename Key1, typename Key2>
  static std::vector<T>& SortByField(std::vector<T>& list, Key0 key0, Key1 key1, Key2 key2,
                                     bool descending) {
    return SortWith(
        list,
        [&](const T& a, const T& b) {
          int r = CompareBy(a, b, key0);
          if (r == 0) r = CompareBy(a, b, key1);
          return r != 0 ? r : CompareBy(a, b, key2);
        },
        descending);
  }

  // A sorted copy; the source keeps its order. Takes the same arguments as SortByField.
  template <typename T, typename... KeysAndFlag>
  static std::vector<T> CopySorted(const std::vector<T>& list, KeysAndFlag&&... keysAndFlag) {
    std::vector<T> copy = list;
    SortByField(copy, std::forward<KeysAndFlag>(keysAndFlag)...);
    return copy;
  }

  // A copy sorted by key, largest first.
  template <typename T, typename Key>
  static std::vector<T> CopySortedDescending(const std::vector<T>& list, Key key) {
    return CopySorted(list, key, true);
  }

  // --- Copies and queries ---------------------------------------------------------------------

  // The first element of each distinct key, in source order.
  template <typename T, typename Key>
  static std::vector<T> CopyUnique(const std::vector<T>& list, Key key) {
    using KeyType = std::decay_t<std::invoke_result_t<Key&, const T&>>;
    std::unordered_set<KeyType> seen;
    std::vector<T> unique;
    for (const T& element : list) {
      if (seen.insert(std::invoke(key, element)).second) unique.push_back(element);
    }
    return unique;
  }

  template <typename T, typename Selector>
  static auto CopySelection(const std::vector<T>& list, Selector selector) {
    std::vector<std::decay_t<std::invoke_result_t<Selector&, const T&>>> selected;
    selected.reserve(list.size());
    for (const T& element : list) selected.push_back(std::invoke(selector, element));
    return selected;
  }

  template <typename T, typename Predicate>
  static std::vector<T> CopyWhere(const std::vector<T>& list, Predicate predicate) {
    std::vector<T> kept;
    for (const T& element : list) {
      if (std::invoke(predicate, element)) kept.push_back(element);
    }
    return kept;
  }

  // The elements that are instances of Target, as Target, in source order; nulls are skipped.
  template <typename Target, typename Source>
  static std::vector<std::shared_ptr<Target>> CopyAsType(
      const std::vector<std::shared_ptr<Source>>& list) {
    std::vector<std::shared_ptr<Target>> converted;
    converted.reserve(list.size());
    for (const auto& element : list) {
      if (auto cast = std::dynamic_pointer_cast<Target>(element))
        converted.push_back(std::move(cast));
    }
    return converted;
  }
  template <typename Target, typename Source>
  static std::vector<Target*> CopyAsType(const std::vector<Source*>& list) {
    std::vector<Target*> converted;
    converted.reserve(list.size());
    for (Source* element : list) {
      if (auto* cast = dynamic_cast<Target*>(element)) converted.push_back(cast);
    }
    return converted;
  }

  template <typename T, typename Predicate>
  static int32_t CountWhere(const std::vector<T>& list, Predicate predicate) {
    int32_t count = 0;
    for (const T& element : list) {
      if (std::invoke(predicate, element)) ++count;
    }
    return count;
  }

  template <typename T, typename Predicate>
  static bool Contains(const std::vector<T>& list, Predicate predicate) {
    return std::any_of(list.begin(), list.end(), predicate);
  }

  // Same count and a[i] == b[i] for every i.
  template <typename T>
  static bool IsIdentical(const std::vector<T>& a, const std::vector<T>& b) {
    return a == b;
  }

  // Same count and every element of a occurs in b; repetitions are not counted, so (x, x, y)
  // and (x, y, y) are identical by this test.
  template <typename T>
  static bool ItemsAreIdentical(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    return std::all_of(a.begin(), a.end(), [&](const T& x) { return Occurs(b, x); });
  }

  // The elements of a that occur in b, with a's order and repetitions.
  template <typename T>
  static std::vector<T> Intersect(const std::vector<T>& a, const std::vector<T>& b) {
    return CopyWhere(a, [&](const T& x) { return Occurs(b, x); });
  }

  // Groups the elements: key(element) to the values of its elements, in source order.
  template <typename T, typename KeySelector, typename ValueSelector>
  static auto BuildMap(const std::vector<T>& list, KeySelector key, ValueSelector value) {
    using KeyType = std::decay_t<std::invoke_result_t<KeySelector&, const T&>>;
    using ValueType = std::decay_t<std::invoke_result_t<ValueSelector&, const T&>>;
    Map<KeyType, ValueType> map(list.size());
    for (const T& element : list)
      map[std::invoke(key, element)].push_back(std::invoke(value, element));
    return map;
  }

  // The largest element in NaturalOrder (the first of several equal ones); T's default for an
  // empty list. A NaN gives way to the first number and never replaces one.
  template <typename T>
  static T Highest(const std::vector<T>& list) {
    if (list.empty()) return T{};
    const T* best = &list.front();
    for (const T& element : list) {
      if (NaturalOrder::Compare(*best, element) < 0) best = &element;
    }
    return *best;
  }

  // Fisher-Yates from the end, drawing from the given source (or a new clock-seeded one).
  template <typename T>
  static void Shuffle(std::vector<T>& list, RandomSource& random) {
    for (size_t n = list.size(); n > 1;) {
      const auto k = static_cast<size_t>(random.Range(0, static_cast<int32_t>(n)));
      --n;
      std::swap(list[k], list[n]);
    }
  }
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    if (list.size() < 2) return;
    RandomSource random(ClockSeed());
    Shuffle(list, random);
  }

  // --- Walking ----------------------------------------------------------------------------------

  // Calls action for each item of the range; a null range does nothing.
  template <typename Range, typename Action>
  static void ForEach(const Range* range, Action action) {
    if (range == nullptr) return;
    for (const auto& item : *range) action(item);
  }

  // A JSON array calls action(element) for each element; a JSON object calls
  // action(key, value) for each pair. Null does nothing; anything else, or an action that
  // cannot take the items, logs a warning and calls nothing.
  template <typename Action>
  static void ForEach(const nlohmann::ordered_json* value, Action action) {
    using Json = nlohmann::ordered_json;
    if (value == nullptr || value->is_null()) return;
    if (value->is_array()) {
      if constexpr (std::is_invocable_v<Action&, const Json&>) {
        for (const Json& element : *value) action(element);
        return;
      }
    } else if (value->is_object()) {
      if constexpr (std::is_invocable_v<Action&, const std::string&, const Json&>) {
        for (const auto& [key, element] : value->items()) action(key, element);
        return;
      }
    }
    WarnNotEnumerable(*value);
  }

 private:
  template <typename T, typename Key>
  static int CompareBy(const T& a, const T& b, Key& key) {
    return NaturalOrder::Compare(std::invoke(key, a), std::invoke(key, b));
  }

  template <typename T, typename Compare>
  static std::vector<T>& SortWith(std::vector<T>& list, Compare compare, bool descending) {
    std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) {
      return descending ? compare(b, a) < 0 : compare(a, b) < 0;
    });
    return list;
  }

  template <typename T>
  static bool Occurs(const std::vector<T>& list, const T& x) {
    return std::find(list.begin(), list.end(), x) != list.end();
  }

  static uint32_t ClockSeed();
  static void WarnNotEnumerable(const nlohmann::ordered_json& value);
};
