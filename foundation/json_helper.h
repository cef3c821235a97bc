// The front of the JSON reader and writer: text to loose values (nlohmann::ordered_json, key
// order kept) and back. It never throws: a failure is logged and gives the empty text or no
// value. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/model_class.h"

class JSONHelper {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr int kMaxDepth = 500;

  // Compact JSON text of a value; the empty text (logged) when it cannot be written.
  static std::string ToJson(const Json& value);
  // The value of a JSON text; none (logged) when the text is not JSON.
  static std::optional<Json> ToObject(std::string_view text);
  // A model object as one JSON object of its public properties under their own names (dates as
  // UTC text "YYYY-MM-DDTHH:MM:SSZ", enums as numbers, models nested); the empty text (logged)
  // when it cannot be written (a cycle of objects, say).
  static std::string ToJson(const MappedObject& object);
  // The object of a registered class with its properties set from the text's members of the
  // same names (nested objects take the property's class); null (logged) on failure.
  static ModelPtr ToObject(std::string_view text, std::string_view className);
  template <typename T>
  static std::shared_ptr<T> ToObject(std::string_view text) {
    return std::dynamic_pointer_cast<T>(ToObject(text, T::StaticClassName()));
  }
  // The text of a dictionary, nested at most kMaxDepth deep; none (logged) on failure. Text that
  // is not UTF-8 is a failure, unless replaceInvalidText is set: then each invalid sequence
  // becomes U+FFFD, with a warning.
  static std::optional<std::string> DictionaryToJsonString(const Json& dictionary,
                                                           bool replaceInvalidText = false);
  // The objects of a text: an array of objects as it is, one object as a one-element list,
  // text that is not JSON as one empty entry. Any other value is a failure: none, logged.
  static std::optional<std::vector<std::optional<Json>>> JsonToDictionary(std::string_view text);
};
