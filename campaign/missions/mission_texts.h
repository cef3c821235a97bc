// The fixed texts of the mission engine: its own notification names and property, the
// award banner and the collect popup's keys.
#pragma once

#include <string_view>

namespace MissionTexts {
// Posted without payload when the player's missions change (loaded, unlocked, awarded,
// collected).
inline constexpr std::string_view MissionsChangedNotification = "MissionsChangedNotification";
// Reported when a completed mission's award entry is worked, with the mission id as value.
inline constexpr std::string_view MissionCompletedNotification = "MissionCompleted";
inline constexpr std::string_view MissionIDProperty = "MissionID";
// The award banner: title, then the mission's subtitle, separator, name and closing text.
inline constexpr std::string_view BannerTitle = "Goal Complete!";
inline constexpr std::string_view BannerSeparator = ": ";
inline constexpr std::string_view BannerClosing = "";
inline constexpr std::string_view BannerImageName = "goal_complete_banner";
// Localisation keys of the collect popup.
inline constexpr std::string_view CollectTitleKey = "GOAL_COMPLETE_TITLE";
inline constexpr std::string_view CollectButtonKey = "GOAL_COLLECT";
// The content view of the collect popup, made by class name.
inline constexpr std::string_view GoalCompleteViewClass = "GoalCompleteView";
inline constexpr std::string_view AlertViewClass = "JUVAlertView";
// The five task-event operator texts.
inline constexpr std::string_view GreaterThan = "GreaterThan";
inline constexpr std::string_view AtLeast = "AtLeast";
inline constexpr std::string_view LessThan = "LessThan";
inline constexpr std::string_view AtMost = "AtMost";
inline constexpr std::string_view EqualTo = "EqualTo";
}  // namespace MissionTexts
