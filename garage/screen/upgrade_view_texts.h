// The fixed texts of the upgrade screen's views: the figure format and the brackets around a
// change, the stage texts and localisation keys of the stage groups, and the paths of the
// prefabs and textures the views load. Listed in docs/protocol.md.
#pragma once

#include <array>
#include <string_view>

namespace UpgradeViewTexts {

// Figures print with one decimal ("350.0"); a rise reads "+12.5", and the new figure is followed
// by its change in brackets: "362.5 (+12.5)". A figure that is not finite prints as this text.
inline constexpr std::string_view IncreasePrefix = "+";
inline constexpr std::string_view ChangeOpening = " (";
inline constexpr std::string_view ChangeClosing = ")";
inline constexpr std::string_view NotAFigure = "--";

// The short texts of stages 0 to 2 (not localised) and the keys of stages 3 to 7.
inline constexpr std::array<std::string_view, 3> PlainStageTexts = {"ST", "S1", "S2"};
inline constexpr std::array<std::string_view, 5> StageKeys = {
    "GARAGE_STAGE_3", "GARAGE_STAGE_4", "GARAGE_STAGE_5", "GARAGE_STAGE_6", "GARAGE_STAGE_7"};
// The keys of the three stage groups: stage 0, stages 1 and 2, stages 3 to 7.
inline constexpr std::array<std::string_view, 3> StageGroupKeys = {
    "GARAGE_STAGE_GROUP_STOCK", "GARAGE_STAGE_GROUP_STREET", "GARAGE_STAGE_GROUP_PRO"};

}  // namespace UpgradeViewTexts
