/*
 * Holds the untemplated ends of the list helpers: the clock seed for a Shuffle without a source,
 * and the warning for JSON that ForEach cannot walk.
 */
#include "foundation/list_extension.h"

#include <chrono>

#include "foundation/dictionary_extension.h"

uint32_t ListExtension::ClockSeed() {
  return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

void ListExtension::WarnNotEnumerable(const nlohmann::ordered_json& value) {
  JUVLog::Warning(DictionaryExtension::ValueText(value) + " cannot be walked: a JSON " +
                  value.type_name() + " does not enumerate items of that kind");
}
