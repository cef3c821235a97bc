/*
 * Reads, edits and merges loose JSON objects whose shape the caller cannot rely on. The single-key
 * reads start at Find, which answers null both for a missing key and for something that is not an
 * object, so those cases end in a silent default; in the typed reads a value that is present but
 * unusable goes to WarnWrongKind instead. Merge copies its first argument and leaves the rest to
 * AddEntriesFromDictionary. Nothing is kept between calls.
 */
#include "foundation/dictionary_extension.h"

#include <cctype>

#include "foundation/juv_log.h"
#include "foundation/string_x.h"
#include "foundation/json_helper.h"

using Json = DictionaryExtension::Json;

// The pointer refers into dictionary and holds only until that dictionary is changed or destroyed.
// A key stored with a null value counts as found.
const Json* DictionaryExtension::Find(const Json& dictionary, std::string_view key) {
  if (!dictionary.is_object()) return nullptr;
  const auto found = dictionary.find(key);
  return found == dictionary.end() ? nullptr : &*found;
}

std::string DictionaryExtension::ValueText(const Json& value) {
  if (value.is_null()) return std::string();
  if (value.is_string()) return value.get<std::string>();
  // Text from outside may hold invalid UTF-8; a log line must not throw over it.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void DictionaryExtension::WarnWrongKind(std::string_view expected, const Json& found) {
  std::string text = "Loose dictionary read expected a value of type ";
  text += expected;
  text += " but found '";
  text += ValueText(found);
  text += "'";
  JUVLog::Warning(text);
}

void DictionaryExtension::WarnDuplicateKey(std::string_view key) {
  std::string text = "Dictionary merge kept the existing value of key '";
  text += key;
  text += "'";
  JUVLog::Warning(text);
}

void DictionaryExtension::Set(Json& dictionary, std::string_view key, Json value) {
  // Starting afresh drops whatever the non-object held; indexing an array or a text by key would
  // throw.
  if (!dictionary.is_object()) dictionary = Json::object();
  dictionary[std::string(key)] = std::move(value);
}

Json DictionaryExtension::Get(const Json& dictionary, std::string_view key, Json fallback) {
  const Json* value = Find(dictionary, key);
  return value == nullptr ? std::move(fallback) : *value;
}

// With a = {x: 1} and b = {x: 2, y: 3} the result is {x: 1, y: 3}, with one warning for x.
Json DictionaryExtension::Merge(const Json& a, const Json& b) {
  Json merged = a.is_object() ? a : Json::object();
  AddEntriesFromDictionary(merged, b);
  return merged;
}

Json& DictionaryExtension::AddEntriesFromDictionary(Json& target, const Json& source) {
  if (!target.is_object()) target = Json::object();
  if (!source.is_object()) return target;
  for (const auto& [key, value] : source.items()) {
    if (target.contains(key)) {
      WarnDuplicateKey(key);
    } else {
      target[key] = value;
    }
  }
  return target;
}

std::vector<std::string> DictionaryExtension::KeysAsList(const Json& dictionary) {
  std::vector<std::string> keys;
  // Without this check items() on an array would yield its indexes as keys.
  if (!dictionary.is_object()) return keys;
  keys.reserve(dictionary.size());
  for (const auto& item : dictionary.items()) keys.push_back(item.key());
  return keys;
}

std::vector<Json> DictionaryExtension::ValuesAsList(const Json& dictionary) {
  std::vector<Json> values;
  if (!dictionary.is_object()) return values;
  values.reserve(dictionary.size());
  for (const Json& value : dictionary) values.push_back(value);
  return values;
}

bool DictionaryExtension::IsIdentical(const Json& a, const Json& b) {
  const Json empty = Json::object();
  const Json& left = a.is_object() ? a : empty;
  const Json& right = b.is_object() ? b : empty;
  // The loop walks left only, so equal sizes are what rules out extra keys in right.
  if (left.size() != right.size()) return false;
  for (const auto& [key, value] : left.items()) {
    const Json* other = Find(right, key);
    if (other == nullptr || *other != value) return false;
  }
  return true;
}

std::string DictionaryExtension::JSONString(const Json& dictionary) {
  return JSONHelper::DictionaryToJsonString(dictionary, true).value_or("");
}

int32_t DictionaryExtension::GetInt(const Json& dictionary, std::string_view key) {
  const Json* value = Find(dictionary, key);
  if (value == nullptr) return 0;
  if (value->is_string()) {
    const auto parsed = StringX::ParseInt32(value->get_ref<const std::string&>());
    if (parsed) return *parsed;
  } else if (JsonKind<int32_t>::Is(*value)) {
    return JsonKind<int32_t>::From(*value);
  }
  // Text that does not parse lands here too: "42" gives 42, while "abc" warns and gives 0.
  WarnWrongKind(JsonKind<int32_t>::Name, *value);
  return 0;
}

std::optional<std::string> DictionaryExtension::GetString(const Json& dictionary,
                                                          std::string_view key) {
  return GetAsType<std::string>(dictionary, key);
}

bool DictionaryExtension::GetBool(const Json& dictionary, std::string_view key) {
  const Json* value = Find(dictionary, key);
  if (value == nullptr) return false;
  if (JsonKind<int32_t>::Is(*value)) return JsonKind<int32_t>::From(*value) != 0;
  if (value->is_string()) {
    const auto& text = value->get_ref<const std::string&>();
    if (text.empty()) return false;
    // The cast keeps tolower defined for bytes above 127. Only the first character counts: "True"
    // and "10" are true, "yes" and "0" are false, all without a warning.
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
    return first == 't' || first == '1';
  }
  if (value->is_boolean()) return value->get<bool>();
  WarnWrongKind(JsonKind<bool>::Name, *value);
  return false;
}

// A missing key, a value of the wrong kind and a stored 0 all give 0, so the caller cannot tell
// them apart by the result.
int64_t DictionaryExtension::GetDate(const Json& dictionary, std::string_view key) {
  return GetAsType<int64_t>(dictionary, key).value_or(0);
}

// {a: 1, b: "x"} gives "a: 1; b: x; 2".
std::string DictionaryExtension::ToContentString(const Json& dictionary) {
  std::string text;
  size_t count = 0;
  if (dictionary.is_object()) {
    for (const auto& [key, value] : dictionary.items()) {
      text += key;
      text += ": ";
      text += ValueText(value);
      text += "; ";
      ++count;
    }
  }
  text += std::to_string(count);
  return text;
}

// An empty array gives an empty list, not none. One bad element, such as the 5 in [{}, 5],
// discards the whole list.
std::optional<std::vector<Json>> DictionaryExtension::DictionaryListFromObject(const Json& value) {
  if (!value.is_array()) return std::nullopt;
  return ConvertArray<Json>(value);
}
