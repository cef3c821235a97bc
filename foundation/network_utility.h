// Maps server dictionaries onto model objects by property name and back. A dictionary names its
// class under kTypeKey; a key's first letter is upper-cased to find the property. Model objects
// are written with lower-first names and booleans as 1 and 0. Failures never throw: the
// functions return null and, when asked, say why (the caller takes its failure path).
// Main thread only.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/juv_log.h"
#include "foundation/model_class.h"

class NetworkUtility {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr const char* kTypeKey = "__type";
  static constexpr const char* kSyncSequenceKey = "syncSequence";
  static constexpr const char* kPartIdKey = "partID";
  static constexpr const char* kFriendsListKey = "Friends";
  // Properties the first serialiser never writes.
  static constexpr std::string_view kSkippedProperties[] = {"Initialised", "Context"};
  // Name fragments (lower case) the second serialiser leaves out.
  static constexpr std::string_view kSkippedFragments[] = {"context", "cache"};

  // The model object a dictionary describes; null without a known class under kTypeKey, or on
  // a failure (then `failure`, when given, holds the reason). `context` is handed on unchanged.
  static ModelPtr DictionaryToManagedObject(const Json& dictionary, const void* context = nullptr,
                                            std::string* failure = nullptr);
  template <typename T>
  static std::shared_ptr<T> DictionaryToManagedObject(const Json& dictionary,
                                                      const void* context = nullptr,
                                                      std::string* failure = nullptr);

  // The JSON value converted to a property's kind; none when it cannot be converted.
  static std::optional<ModelValue> ChangeType(const Json& value, const ModelProperty& property);

  // Copies plain values, already of the members' types, onto an existing object; false (with the
  // reason) when a value has another type or two keys differ only in case.
  static bool TransferValuesOnly(const Json& dictionary, MappedObject& target,
                                 std::string* failure = nullptr);

  // Null for a null model.
  static Json ManagedObjectToDictionary(const MappedObject* model);
  // The friend-list serialiser: objects already in `visited` give null.
  static Json ManagedObjectToDictionaryTheObjectsInCollection(const MappedObject* model,
                                                              std::set<std::string>& visited);

  // "CarID" -> "carID"; the empty text stays empty.
  static std::string LowercaseFirstLetter(std::string_view text);
  static void RefreshDataInMemoryForContext() {}
};

template <typename T>
std::shared_ptr<T> NetworkUtility::DictionaryToManagedObject(const Json& dictionary,
                                                             const void* context,
                                                             std::string* failure) {
  ModelPtr object = DictionaryToManagedObject(dictionary, context, failure);
  if (!object) return nullptr;
  auto typed = std::dynamic_pointer_cast<T>(object);
  if (!typed) {
    JUVLog::Error("NetworkUtility: expected " + std::string(T::StaticClassName()) + ", built " +
                  std::string(object->ClassName()));
  }
  return typed;
}
