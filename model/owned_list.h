// Adding to and removing from the owned objects' lists: removal takes the first entry that is the
// very object given (by reference, not by value).
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace OwnedList {

template <class T>
void RemoveObject(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& object) {
  const auto it = std::find(list.begin(), list.end(), object);
  if (it != list.end()) list.erase(it);
}

template <class T>
void AddAll(std::vector<std::shared_ptr<T>>& list, const std::vector<std::shared_ptr<T>>& more) {
  list.insert(list.end(), more.begin(), more.end());
}

template <class T>
void RemoveAll(std::vector<std::shared_ptr<T>>& list, const std::vector<std::shared_ptr<T>>& gone) {
  for (const auto& object : gone) RemoveObject(list, object);
}

}  // namespace OwnedList
