// Small stateless helpers of the game: tolerant comparison of doubles, localisation of
// static-data texts, the currency colours, number and ordinal texts, clean-up of user-entered
// text and Unix time conversion. Main thread only (Fix reuses one buffer per thread).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/game_timer.h"

// The font helper of the interface: it has no members; fonts come from the interface layer.
class UIFontHelper {};

class DoubleHelper {
 public:
  // |a - b| < 1e-6; false when either is NaN.
  static bool FirstDoubleIsEqualTo(double a, double b);
};

class LocalizationHelper {
 public:
  // Static-data texts whose key starts with one of these are looked up in the localisation.
  static constexpr std::string_view kStaticDataPrefix = "SD_";
  static constexpr std::string_view kLocalizedPrefix = "LOC_";
  static std::string GetStaticDataLoc(const std::string& text);
};

class UIColorHelper {
 public:
  struct Color {
    float r, g, b, a;
    bool operator==(const Color&) const = default;
  };
  static Color OrangeStreetCreditColor();
  static Color DarkBluePremiumCurrency();
  static Color DarkGreenCash();
};

class UtilityFunctions {
 public:
  static std::string FormatNumber(int64_t n);
  static std::string FormatNumberAsOrdinalString(int64_t n);
  // By n % 10 with its sign: 1 "st", 2 "nd", 3 "rd", anything else "th".
  static std::string GetOrdinalStringForInt(int32_t n);
};

class UnsupportedCharacterUtil {
 public:
  // Drops characters outside the basic multilingual plane (emoji) and replaces each "\uXXXX"
  // escape by "?".
  static std::string Fix(std::string_view text);
  static std::string Fix(std::nullptr_t) { return {}; }
};

class Utils {
 public:
  using DateTime = GameTimer::DateTime;
  static double DateTimeToUnixTimestamp(DateTime dateTime);
  static DateTime UnixTimeStampToDateTime(double seconds);
  // The value under key, or null when the dictionary has none.
  static const nlohmann::ordered_json* GetValueAs(const nlohmann::ordered_json& dictionary,
                                                  const std::string& key);
};
