// Strict reads of one entry of a loose dictionary, for the readers whose Part makes a value of
// the wrong kind end the read: an absent key leaves the target as it is and succeeds; a present
// value of another kind fails (false) and leaves it too. Text targets held as std::optional also
// take null.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/json_kinds.h"

namespace typed_entry {

template <typename T>
bool Read(const nlohmann::ordered_json& dictionary, std::string_view key, T& out) {
  if (!dictionary.is_object()) return false;
  const auto it = dictionary.find(key);
  if (it == dictionary.end()) return true;
  if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (it->is_null()) {
      out.reset();
      return true;
    }
    if (!it->is_string()) return false;
    out = it->template get<std::string>();
    return true;
  } else {
    if (!JsonKind<T>::Is(*it)) return false;
    out = JsonKind<T>::From(*it);
    return true;
  }
}

// As Read, but an absent key fails too.
template <typename T>
bool ReadRequired(const nlohmann::ordered_json& dictionary, std::string_view key, T& out) {
  return dictionary.is_object() && dictionary.contains(key) && Read(dictionary, key, out);
}

}  // namespace typed_entry
