#include "net/json_helper.h"

#include "foundation/juv_log.h"

namespace {

int Depth(const JSONHelper::Json& value, int limit) {
  if (!value.is_structured()) return 0;
  if (limit <= 0) return 1;
  int deepest = 0;
  for (const auto& child : value) deepest = std::max(deepest, Depth(child, limit - 1));
  return deepest + 1;
}

}  // namespace

std::string JSONHelper::ToJson(const Json& value) {
  try {
    return value.dump(-1, ' ', false, Json::error_handler_t::strict);
  } catch (const std::exception& error) {
    JUVLog::Exception(error, "JSONHelper.ToJson");
    return {};
  }
}

std::optional<JSONHelper::Json> JSONHelper::ToObject(std::string_view text) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const std::exception& error) {
    JUVLog::Exception(error, "JSONHelper.ToObject");
    return std::nullopt;
  }
}

std::optional<std::string> JSONHelper::DictionaryToJsonString(const Json& dictionary) {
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
    return buffer;
  } catch (const std::exception& error) {
    JUVLog::Error(std::string("JSONHelper.DictionaryToJsonString: ") + error.what());
    return std::nullopt;
  }
}

std::optional<std::vector<std::optional<JSONHelper::Json>>> JSONHelper::JsonToDictionary(
    std::string_view text) {
  std::vector<std::optional<Json>> out;
  const std::optional<Json> value = ToObject(text);
  if (!value) {
    out.emplace_back(std::nullopt);
    return out;
  }
  if (value->is_array() && !value->empty() &&
      std::all_of(value->begin(), value->end(), [](const Json& e) { return e.is_object(); })) {
    for (const auto& element : *value) out.emplace_back(element);
    return out;
  }
  if (value->is_object()) {
    out.emplace_back(*value);
    return out;
  }
  JUVLog::Error("JSONHelper.JsonToDictionary: the text holds no dictionary");
  return std::nullopt;
}
