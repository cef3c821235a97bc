// DictionaryExtension: how the game reads loose dictionaries (server replies, socket messages,
// notification payloads), held as nlohmann::ordered_json objects. The typed reads never throw: a
// missing key gives the default silently, a value of the wrong kind gives the default and a
// warning. Also insert-or-replace, default-valued look-up, merging, key and value lists and a
// text form for logs, for loose dictionaries and for ordinary maps alike. Stateless.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/json_kinds.h"

// A map other than a loose dictionary: std::map, std::unordered_map, nlohmann::ordered_map.
template <typename D>
concept OrdinaryMap = !std::is_same_v<D, nlohmann::ordered_json> && requires {
  typename D::key_type;
  typename D::mapped_type;
};

class DictionaryExtension {
 public:
  using Json = nlohmann::ordered_json;

  // --- Ordinary maps (std::map, std::unordered_map, nlohmann::ordered_map) -------------------

  // Replaces the value of key, or adds the pair when the key is absent.
  template <OrdinaryMap Dictionary, typename Key, typename Value>
  static void Set(Dictionary& dictionary, Key&& key, Value&& value) {
    dictionary.insert_or_assign(std::forward<Key>(key), std::forward<Value>(value));
  }

  // The value of key, or fallback (the value type's default) when absent.
  template <OrdinaryMap Dictionary, typename Key>
  static typename Dictionary::mapped_type Get(const Dictionary& dictionary, const Key& key) {
    return Get(dictionary, key, typename Dictionary::mapped_type{});
  }
  template <OrdinaryMap Dictionary, typename Key>
  static typename Dictionary::mapped_type Get(const Dictionary& dictionary, const Key& key,
                                              typename Dictionary::mapped_type fallback) {
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? fallback : found->second;
  }

  // A copy of a, then every pair of b whose key a lacks. A key on both sides keeps a's value
  // and logs a warning.
  template <OrdinaryMap Dictionary>
  static Dictionary Merge(const Dictionary& a, const Dictionary& b) {
    Dictionary merged = a;
    AddEntriesFromDictionary(merged, b);
    return merged;
  }

  // Adds every pair of source to target, in source's order; returns target. A key already in
  // target keeps its value and logs a warning; the remaining pairs are still added.
  template <OrdinaryMap Dictionary>
  static Dictionary& AddEntriesFromDictionary(Dictionary& target, const Dictionary& source) {
    for (const auto& [key, value] : source) {
      if (!target.emplace(key, value).second) WarnDuplicateKey(KeyText(key));
    }
    return target;
  }

  template <OrdinaryMap Dictionary>
  static std::vector<typename Dictionary::key_type> KeysAsList(const Dictionary& dictionary) {
    std::vector<typename Dictionary::key_type> keys;
    keys.reserve(dictionary.size());
    for (const auto& pair : dictionary) keys.push_back(pair.first);
    return keys;
  }

  template <OrdinaryMap Dictionary>
  static std::vector<typename Dictionary::mapped_type> ValuesAsList(const Dictionary& dictionary) {
    std::vector<typename Dictionary::mapped_type> values;
    values.reserve(dictionary.size());
    for (const auto& pair : dictionary) values.push_back(pair.second);
    return values;
  }

  // Same keys with equal values; the order of the keys does not matter.
  template <OrdinaryMap Dictionary>
  static bool IsIdentical(const Dictionary& a, const Dictionary& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a) {
      const auto found = b.find(key);
      if (found == b.end() || !(found->second == value)) return false;
    }
    return true;
  }

  // --- Loose dictionaries -------------------------------------------------------------------
  // A loose dictionary argument that is not a JSON object reads as an empty dictionary.

  static void Set(Json& dictionary, std::string_view key, Json value);
  // The stored value, or fallback (null by default) when the key is absent.
  static Json Get(const Json& dictionary, std::string_view key, Json fallback = nullptr);
  static Json Merge(const Json& a, const Json& b);
  static Json& AddEntriesFromDictionary(Json& target, const Json& source);
  static std::vector<std::string> KeysAsList(const Json& dictionary);
  static std::vector<Json> ValuesAsList(const Json& dictionary);
  static bool IsIdentical(const Json& a, const Json& b);
  // The dictionary's JSON text; invalid UTF-8 in it is replaced (with a warning), and a
  // dictionary nested too deep gives the empty text (logged).
  static std::string JSONString(const Json& dictionary);

  // The value when it is exactly of kind T (JsonKind<T> says what that is); none, with a
  // warning, for a present value of another kind; none, silently, for a missing key.
  template <typename T>
  static std::optional<T> GetAsType(const Json& dictionary, std::string_view key) {
    const Json* value = Find(dictionary, key);
    if (value == nullptr) return std::nullopt;
    if (JsonKind<T>::Is(*value)) return JsonKind<T>::From(*value);
    WarnWrongKind(JsonKind<T>::Name, *value);
    return std::nullopt;
  }

  // Text holding a decimal 32-bit integer (white space around it allowed), or a 32-bit integer.
  static int32_t GetInt(const Json& dictionary, std::string_view key);
  // Text only: a number reads as none, with a warning.
  static std::optional<std::string> GetString(const Json& dictionary, std::string_view key);
  // A 32-bit integer (true when not 0), text (true when it starts with t, T or 1), or a bool.
  static bool GetBool(const Json& dictionary, std::string_view key);
  // Seconds since 1970 as a 64-bit integer; text is not parsed.
  static int64_t GetDate(const Json& dictionary, std::string_view key);

  // The array under key, each element converted to T; none, silently, when the value is not an
  // array; none, with a warning, when an element does not convert. For T = Json (dictionary
  // elements) each element must be an object or null, and nulls are kept.
  template <typename T>
  static std::optional<std::vector<T>> GetArray(const Json& dictionary, std::string_view key) {
    const Json* value = Find(dictionary, key);
    if (value == nullptr || !value->is_array()) return std::nullopt;
    return ConvertArray<T>(*value);
  }

  // "key: value; " for each pair, then the number of pairs. An empty dictionary gives "0".
  static std::string ToContentString(const Json& dictionary);

  // The elements of an array of dictionaries (null elements kept as null); none for anything
  // that is not an array, and none with a warning for an element that is not a dictionary.
  static std::optional<std::vector<Json>> DictionaryListFromObject(const Json& value);

  // The text form of a value in warnings and content texts: text as is, null empty, otherwise
  // its JSON text.
  static std::string ValueText(const Json& value);

 private:
  static const Json* Find(const Json& dictionary, std::string_view key);
  static void WarnWrongKind(std::string_view expected, const Json& found);
  static void WarnDuplicateKey(std::string_view key);

  template <typename Key>
  static std::string KeyText(const Key& key) {
    if constexpr (std::is_convertible_v<const Key&, std::string_view>) {
      return std::string(std::string_view(key));
    } else if constexpr (std::is_arithmetic_v<Key>) {
      return std::to_string(key);
    } else {
      return "(key)";
    }
  }

  template <typename T>
  static std::optional<std::vector<T>> ConvertArray(const Json& array) {
    std::vector<T> converted;
    converted.reserve(array.size());
    for (const Json& element : array) {
      if constexpr (std::is_same_v<T, Json>) {
        if (!element.is_null() && !element.is_object()) {
          WarnWrongKind("dictionary", element);
          return std::nullopt;
        }
        converted.push_back(element);
      } else {
        if (!JsonKind<T>::Is(element)) {
          WarnWrongKind(JsonKind<T>::Name, element);
          return std::nullopt;
        }
        converted.push_back(JsonKind<T>::From(element));
      }
    }
    return converted;
  }
};
