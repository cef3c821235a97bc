/*
 * Lays a JSON text of setting names and values over a GameSettings object. The text goes through a
 * depth check, a parse and a shape check that picks the object holding the entries; then a walk
 * finds each entry's field and stores the value by the field's C++ type. Settings are written only
 * in that walk, so each return before it leaves them unchanged.
 */
#include "staticdata/game_settings_override.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/bounded_json.h"
#include "foundation/int_bool_extension.h"
#include "foundation/json_kinds.h"
#include "foundation/juv_log.h"
#include "staticdata/static_data_error.h"

namespace {

using Json = nlohmann::ordered_json;

// False when the value cannot be held by the setting.
bool StoreOverrideValue(GameSettings& settings, const GameSettingField& field, const Json& value) {
  // The visit hands over the field's member pointer, and the type it points at selects the branch
  // at compile time. Each branch checks the JSON kind before it stores, so a refused value leaves
  // the setting as it was.
  return std::visit(
      [&](auto pointer) -> bool {
        using T = std::remove_reference_t<decltype(settings.*pointer)>;
        if constexpr (std::is_same_v<T, bool>) {
          if (value.is_boolean()) {
            settings.*pointer = value.get<bool>();
            return true;
          }
          if (!JsonKind<int32_t>::Is(value)) return false;
          settings.*pointer = IntBoolExtension::ToBool(JsonKind<int32_t>::From(value));
          return true;
        } else if constexpr (std::is_same_v<T, int32_t>) {
          if (!JsonKind<int32_t>::Is(value)) return false;
          settings.*pointer = JsonKind<int32_t>::From(value);
          return true;
        } else {
          // float takes integers only; double takes every number.
          const bool accepted =
              std::is_same_v<T, double> ? value.is_number() : value.is_number_integer();
          // A float setting accepts 2 but refuses 2.0 and 2.5, which JSON parses as floating-point
          // numbers; a double setting accepts all three.
          if (!accepted) return false;
          settings.*pointer = value.get<T>();
          return true;
        }
      },
      field.member);
}

}  // namespace

std::optional<Error> ApplyGameSettingsOverride(GameSettings& settings, std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Runs on the raw text, so nesting that is too deep is refused before the parser builds a tree
  // from it.
  if (auto deep = BoundedJson::DepthError(text, "game settings override")) {
    return StaticDataError(StaticDataErrorCode::BadOverride, std::move(*deep));
  }
  const Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error comes back as a discarded value. The caller gets the same
  // empty result as on success; only the log tells them apart.
  if (parsed.is_discarded()) {
    JUVLog::Warning("Game settings override is not JSON; settings stay as loaded");
    return std::nullopt;
  }
  const Json* entries = &parsed;
  if (parsed.is_array()) {
    if (parsed.empty()) {
      return StaticDataError(StaticDataErrorCode::BadOverride,
                             "game settings override is an empty list");
    }
    // Later elements are ignored: [{"A":1},{"A":2}] applies 1. A null first element counts as no
    // override.
    entries = &parsed.front();
    if (entries->is_null()) return std::nullopt;
  }
  if (!entries->is_object()) {
    return StaticDataError(StaticDataErrorCode::BadOverride,
                           "game settings override is neither an object nor a list of objects");
  }
  for (const auto& [key, value] : entries->items()) {
    if (value.is_null()) continue;
    const GameSettingField* field = FindGameSettingFieldIgnoringCase(key);
    if (!field) continue;
    if (!StoreOverrideValue(settings, *field, value)) {
      return StaticDataError(
          StaticDataErrorCode::BadOverrideValue,
          "game settings override: " + std::string(field->name) + " cannot hold " + value.dump());
    }
  }
  return std::nullopt;
}
