// Localization: the look-up from a text key to the text of the current language. Tables are
// loaded per language (Set); Get answers from the selected one. A key the table lacks reads as
// the key itself, so a missing text shows up on screen instead of vanishing. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

class Localization {
 public:
  using Table = std::unordered_map<std::string, std::string>;

  // The text of key in the selected language; the key itself when absent.
  static std::string Get(std::string_view key);
  // Stores (or replaces) the table of a language and selects that language.
  static void Set(std::string_view language, Table table);
  // The selected language; empty before any table is set.
  static const std::string& language();
  // Selects a language whose table was set; an unknown language logs a warning and keeps the
  // current one. Returns whether the language is now selected.
  static bool SetLanguage(std::string_view language);
};
