/*
 * Turns JSON text into loose values or registered model objects and back. Reading goes through a
 * depth check and the parser to a JSON value, which the model overload then walks member by
 * member; writing a model first builds a JSON value and then dumps it. The helpers that walk
 * models throw WriteFailure, which the public overloads turn into a logged error and an empty
 * result. DictionaryToJsonString works apart from these, with a buffer kept per thread.
 */
#include "foundation/json_helper.h"

#include <algorithm>
#include <utility>

#include "engine/bounded_json.h"
#include "foundation/juv_log.h"
#include "foundation/network_utility.h"

namespace {

// Counts levels of objects and arrays: a plain value is 0, an empty object 1, {"a":[1]} 2. The
// limit bounds the recursion: started with 501, the walk goes no further than level 502, enough
// for the caller to see a result above 500.
int Depth(const JSONHelper::Json& value, int limit) {
  if (!value.is_structured()) return 0;
  if (limit <= 0) return 1;
  int deepest = 0;
  for (const auto& child : value) deepest = std::max(deepest, Depth(child, limit - 1));
  return deepest + 1;
}

// Thrown through the recursion when reading as well as when writing. It does not derive from
// std::exception, so a handler for that type does not catch it.
struct WriteFailure {
  std::string reason;
};

JSONHelper::Json ObjectToJson(const MappedObject& object, int depth);

JSONHelper::Json ValueToJson(const ModelValue& value, int depth) {
  return std::visit(
      [depth](const auto& v) -> JSONHelper::Json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<V, GameTimer::DateTime>) {
          return GameTimer::UtcText(v);
        } else if constexpr (std::is_same_v<V, ModelPtr>) {
          // Only a step into another object raises the depth, so a cycle of objects climbs until
          // ObjectToJson refuses it.
          return v ? ObjectToJson(*v, depth + 1) : JSONHelper::Json(nullptr);
        } else if constexpr (std::is_same_v<V, std::vector<ModelPtr>>) {
          JSONHelper::Json list = JSONHelper::Json::array();
          for (const ModelPtr& e : v) {
            list.push_back(e ? ObjectToJson(*e, depth + 1) : JSONHelper::Json(nullptr));
          }
          return list;
        } else {
          return JSONHelper::Json(v);
        }
      },
      value);
}

JSONHelper::Json ObjectToJson(const MappedObject& object, int depth) {
  // The outermost object has depth 0, so depth 500 is still written and 501 throws.
  if (depth > JSONHelper::kMaxDepth) throw WriteFailure{"objects nested too deep (a cycle?)"};
  const ModelClass* modelClass = ModelRegistry::Of(object);
  if (!modelClass) throw WriteFailure{"unregistered class " + std::string(object.ClassName())};
  JSONHelper::Json out = JSONHelper::Json::object();
  for (const ModelProperty& property : modelClass->properties) {
    if (property.isPublic) out[property.name] = ValueToJson(property.get(object), depth);
  }
  return out;
}

ModelPtr JsonToObject(const JSONHelper::Json& value, const ModelClass& modelClass, int depth);

void SetMember(MappedObject& object, const ModelProperty& property, const JSONHelper::Json& value,
               int depth) {
  using Kind = ModelProperty::Kind;
  // Null when the registry does not know the class; the value then takes the plain conversion in
  // the last branch.
  const ModelClass* element =
      property.elementClass.empty() ? nullptr : ModelRegistry::Find(property.elementClass);
  // Null is treated by kind: it clears a model pointer, is a failure for a model list, and leaves
  // a plain property at the value it had after create().
  if (property.kind == Kind::Model && element) {
    property.set(object, value.is_null() ? ModelPtr() : JsonToObject(value, *element, depth + 1));
  } else if (property.kind == Kind::ModelList && element) {
    if (!value.is_array()) throw WriteFailure{"no array for " + property.name};
    std::vector<ModelPtr> list;
    for (const auto& e : value) list.push_back(JsonToObject(e, *element, depth + 1));
    property.set(object, std::move(list));
  } else if (!value.is_null()) {
    std::optional<ModelValue> converted = NetworkUtility::ChangeType(value, property);
    if (!converted) throw WriteFailure{"value " + value.dump() + " for " + property.name};
    property.set(object, std::move(*converted));
  }
}

ModelPtr JsonToObject(const JSONHelper::Json& value, const ModelClass& modelClass, int depth) {
  if (depth > JSONHelper::kMaxDepth) throw WriteFailure{"text nested too deep"};
  if (!value.is_object()) throw WriteFailure{"no object for " + modelClass.name};
  ModelPtr object = modelClass.create();
  for (const auto& [key, member] : value.items()) {
    const ModelProperty* property = modelClass.Find(key);
    // Members that match no public property are ignored, so extra keys in the text are not an
    // error.
    if (property && property->isPublic) SetMember(*object, *property, member, depth);
  }
  // Reached only when no member failed; a failure throws earlier and the half-filled object is
  // dropped. Nested objects are marked before their owner.
  object->MarkInitialised();
  return object;
}

}  // namespace

std::string JSONHelper::ToJson(const MappedObject& object) {
  try {
    return ToJson(ObjectToJson(object, 0));
  } catch (const WriteFailure& failure) {
    JUVLog::Error("JSONHelper.ToJson: " + failure.reason);
    return {};
  }
}

ModelPtr JSONHelper::ToObject(std::string_view text, std::string_view className) {
  const ModelClass* modelClass = ModelRegistry::Find(className);
  if (!modelClass) {
    JUVLog::Error("JSONHelper.ToObject: unregistered class " + std::string(className));
    return nullptr;
  }
  const std::optional<Json> value = ToObject(text);
  if (!value) return nullptr;
  try {
    return JsonToObject(*value, *modelClass, 0);
  } catch (const WriteFailure& failure) {
    JUVLog::Error("JSONHelper.ToObject: " + failure.reason);
    return nullptr;
  }
}

std::string JSONHelper::ToJson(const Json& value) {
  try {
    // An indent of -1 puts everything on one line, and strict makes invalid UTF-8 throw instead of
    // being altered.
    return value.dump(-1, ' ', false, Json::error_handler_t::strict);
  } catch (const std::exception& error) {
    JUVLog::Exception(error, "JSONHelper.ToJson");
    return {};
  }
}

std::optional<JSONHelper::Json> JSONHelper::ToObject(std::string_view text) {
  // Refused before the parser, and before any recursive walk of the value, meets it.
  if (const auto deep = BoundedJson::DepthError(text, "JSONHelper.ToObject")) {
    JUVLog::Error(*deep);
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const std::exception& error) {
    JUVLog::Exception(error, "JSONHelper.ToObject");
    return std::nullopt;
  }
}

std::optional<std::string> JSONHelper::DictionaryToJsonString(const Json& dictionary,
                                                              bool replaceInvalidText) {
  // One buffer per thread, emptied and reused by every call.
  thread_local std::string buffer = [] {
    std::string b;
    b.reserve(2048);
    return b;
  }();
  if (Depth(dictionary, kMaxDepth + 1) > kMaxDepth) {
    JUVLog::Error("JSONHelper.DictionaryToJsonString: nesting deeper than 500");
    return std::nullopt;
  }
  try {
    buffer.clear();
    nlohmann::detail::serializer<Json> writer(nlohmann::detail::output_adapter<char>(buffer), ' ',
                                              Json::error_handler_t::strict);
    writer.dump(dictionary, false, false, 0);
    // The caller gets a copy, so a later call on this thread cannot change its text.
    return buffer;
  } catch (const Json::type_error& error) {
    // 316: a string that is not UTF-8.
    if (!replaceInvalidText || error.id != 316) {
      JUVLog::Error(std::string("JSONHelper.DictionaryToJsonString: ") + error.what());
      return std::nullopt;
    }
    JUVLog::Warning(std::string("JSONHelper.DictionaryToJsonString: invalid UTF-8 replaced: ") +
                    error.what());
    // The failed pass may have left partial text in the buffer, and the second pass would append
    // to it.
    buffer.clear();
    nlohmann::detail::serializer<Json> writer(nlohmann::detail::output_adapter<char>(buffer), ' ',
                                              Json::error_handler_t::replace);
    writer.dump(dictionary, false, false, 0);
    return buffer;
  } catch (const std::exception& error) {
    JUVLog::Error(std::string("JSONHelper.DictionaryToJsonString: ") + error.what());
    return std::nullopt;
  }
}

std::optional<std::vector<std::optional<JSONHelper::Json>>> JSONHelper::JsonToDictionary(
    std::string_view text) {
  std::vector<std::optional<Json>> out;
  std::optional<Json> value = ToObject(text);
  if (!value) {
    // An entry without a value, which is not the same as a JSON null.
    out.emplace_back(std::nullopt);
    return out;
  }
  // The empty array is excluded by hand because all_of is true for it. So [{},{}] gives two
  // entries, while [] and [{},1] both end in the failure at the bottom.
  if (value->is_array() && !value->empty() &&
      std::all_of(value->begin(), value->end(), [](const Json& e) { return e.is_object(); })) {
    out.reserve(value->size());
    for (auto& element : *value) out.emplace_back(std::move(element));
    return out;
  }
  if (value->is_object()) {
    out.emplace_back(std::move(*value));
    return out;
  }
  JUVLog::Error("JSONHelper.JsonToDictionary: the text holds no dictionary");
  return std::nullopt;
}
