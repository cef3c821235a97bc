/*
 * Keeps the text tables by language in one function-local static and answers look-ups through a
 * pointer to the selected table. Set and SetLanguage move that pointer together with the language
 * name, and Get only reads it.
 */
#include "foundation/localization.h"

#include <utility>

#include "foundation/juv_log.h"

namespace {

struct Tables {
  std::unordered_map<std::string, Localization::Table> byLanguage;
  std::string language;
  // Points into byLanguage. An unordered_map does not move its elements when it rehashes and
  // nothing here erases one, so the pointer survives later Set calls.
  const Localization::Table* current = nullptr;
};

Tables& State() {
  static Tables tables;
  return tables;
}

}  // namespace

std::string Localization::Get(std::string_view key) {
  const Tables& state = State();
  if (state.current != nullptr) {
    const auto found = state.current->find(std::string(key));
    if (found != state.current->end()) return found->second;
  }
  return std::string(key);
}

void Localization::Set(std::string_view language, Table table) {
  Tables& state = State();
  auto& stored = state.byLanguage[std::string(language)];
  stored = std::move(table);
  state.language = std::string(language);
  state.current = &stored;
}

const std::string& Localization::language() { return State().language; }

bool Localization::SetLanguage(std::string_view language) {
  Tables& state = State();
  const auto found = state.byLanguage.find(std::string(language));
  if (found == state.byLanguage.end()) {
    JUVLog::Warning("No localisation table for language '" + std::string(language) + "'");
    return false;
  }
  state.language = found->first;
  state.current = &found->second;
  return true;
}
