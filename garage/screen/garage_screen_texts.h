// The fixed texts of the upgrade screen: the breadcrumb its bottom bar leaves in the log, the
// error for a tree without roots, the name of the status bar's child whose width follows the
// screen, and the screen's registry row. Listed in docs/protocol.md.
#pragma once

#include <string_view>

namespace GarageScreenTexts {

inline constexpr std::string_view BottomBarRefreshWarning = "VCGarageUpgradeBehavior: refreshing the bottom bar";
inline constexpr std::string_view NoRootsError = "VCGarageUpgradeBehavior: the tree has no root category to show";
inline constexpr std::string_view StatusBarWidgetChildName = "StatusBarWidget";
// Below the screen registry's prefix.
inline constexpr std::string_view ScreenPrefabPath = "Garage/VCGarageUpgradeBehavior";

}  // namespace GarageScreenTexts
