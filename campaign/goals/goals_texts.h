// The fixed texts of the goals screens: class names and prefab paths, the load-data key of the
// close callback, sprite names, separators and localisation keys (docs/protocol.md).
#pragma once

namespace GoalsTexts {
inline constexpr const char* GoalsViewClass = "GoalsView";
inline constexpr const char* GoalCellViewClass = "GoalCellView";
inline constexpr const char* GoalCompleteViewClass = "GoalCompleteView";
inline constexpr const char* GoalsViewPath = "Goals/GoalsView";
inline constexpr const char* GoalCellViewPath = "Goals/GoalCellView";
inline constexpr const char* GoalCompleteViewPath = "Goals/GoalCompleteView";
// The award row the rows and the popup add to their awards tables.
inline constexpr const char* AwardRowPrefab = "UI/Goals/GoalAwardRow";
inline constexpr const char* AwardValueLabel = "Value";
inline constexpr const char* AwardIcon = "Icon";
// The close callback in the load data's objects (a GoalsView::CloseCallback).
inline constexpr const char* CloseCallbackKey = "GoalsCloseCallback";
// Row sprites.
inline constexpr const char* CompleteSprite = "goal_status_complete";
inline constexpr const char* OpenSprite = "goal_status_open";
inline constexpr const char* CashIconSprite = "goal_award_cash";
inline constexpr const char* GemIconSprite = "goal_award_gems";
// Between car-class names and after every car but the last.
inline constexpr const char* ClassSeparator = ", ";
inline constexpr const char* CarSeparator = ", ";
// Localisation keys.
inline constexpr const char* GoalTitleKey = "GOALS_TITLE";
inline constexpr const char* CarLostKey = "GOALS_CAR_LOST";
inline constexpr const char* CarInDeliveryKey = "GOALS_CAR_IN_DELIVERY";
inline constexpr const char* CarInRepairKey = "GOALS_CAR_IN_REPAIR";
inline constexpr const char* ExperienceFormatKey = "GOALS_XP_FORMAT";
inline constexpr const char* MaintenanceTitleKey = "GOALS_MAINTENANCE_TITLE";
inline constexpr const char* MaintenanceMessageKey = "GOALS_MAINTENANCE_MESSAGE";
inline constexpr const char* MaintenanceRaceKey = "GOALS_MAINTENANCE_RACE";
inline constexpr const char* MaintenanceRepairKey = "GOALS_MAINTENANCE_REPAIR";
// A goal row's buttons.
inline constexpr const char* GoButtonKey = "GOALS_GO";
inline constexpr const char* CollectButtonKey = "GOALS_COLLECT";
// The engine maintenance screen, opened by class name over the garage scene.
inline constexpr const char* MaintenanceViewClass = "MaintenanceView";
inline constexpr const char* UserCarIDKey = "UserCarID";
// Deep links that lead to the upgrade screens (checked for a lost or delivering car first).
inline constexpr const char* EngineUpgradeLinkText = "upgrades/EngineRoot";
inline constexpr const char* CarUpgradeLinkText = "upgrades/GarageRoot";
}  // namespace GoalsTexts
