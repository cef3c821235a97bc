// Fixed texts and small text helpers of the car display views (docs/protocol.md).
#pragma once

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/localization.h"
#include "foundation/text_format.h"

namespace CarViewTexts {

// Car class badges.
inline constexpr const char* CarClassSpritePrefix = "class_badge_";
inline constexpr const char* CarClassLabelName = "CarClassLabel";
inline constexpr const char* CarRatingLabelName = "CarRatingLabel";
inline constexpr const char* ClassBadgeName = "ClassBadge";
inline constexpr const char* SmallClassBadgeName = "SmallClassBadge";
inline constexpr const char* RatingBadgeName = "RatingBadge";
// Car bar.
inline constexpr const char* PerkValueTextKey = "CAR_BAR_PERK_VALUE";
inline constexpr const char* PerkTitleTextKey = "CAR_BAR_PERK_TITLE";
inline constexpr const char* NoBestETTextKey = "CAR_BAR_NO_BEST_ET";
// Transition view and thumbnail picker.
inline constexpr const char* MakeLogoNamePrefix = "make_";
inline constexpr const char* ThumbCarCellPrefabPath = "UI/Cells/ThumbCarPickerScrollerCell";
inline constexpr const char* SelectedCellSpriteName = "thumb_cell_selected";
inline constexpr const char* UnselectedCellSpriteName = "thumb_cell_unselected";

// Letters a to z upper-cased; every other byte (digits, signs, other scripts) kept.
inline std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The localised pattern with every "{0}" replaced by the argument; "{1}" ... "{9}" stay as they
// are. FormatPlaceholders never reads an argument again, so each of those is its own argument.
inline std::string FillKey(const std::string& key, const std::string& argument) {
  return FormatPlaceholders(Localization::Get(key), {argument, "{1}", "{2}", "{3}", "{4}", "{5}",
                                                     "{6}", "{7}", "{8}", "{9}"});
}

// A whole number, rounded to nearest; NaN gives 0, out-of-range values the limits.
inline int64_t WholeNumber(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (value <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return std::llround(value);
}

// RatingFormat: the shown rating as a whole number.
inline std::string RatingText(double displayRating) { return std::to_string(WholeNumber(displayRating)); }

// BestETFormat: seconds with three decimals.
std::string BestETText(double et);

}  // namespace CarViewTexts
