// The fixed texts of the car detail, engine maintenance and post-race maintenance screens: class
// names, opening keys, localisation keys, sprite names, number formats and the notification
// names they post or observe (docs/protocol.md).
#pragma once

#include <string_view>

#include "ui/screens/video_ads_screen_keys.h"

namespace GarageTexts {

// Screens, by the class names the registry knows them under.
inline constexpr const char* CarGarageDetailViewClassName = "CarGarageDetailView";
inline constexpr const char* MaintenanceViewClassName = "MaintenanceView";
inline constexpr const char* MaintenanceConfirmViewClassName = "MaintenanceConfirmView";
inline constexpr const char* PostRaceMaintenanceViewClassName = "PostRaceMaintenanceView";
inline constexpr const char* CurrencyControllerClassName = "CurrencyController";
inline constexpr const char* VideoAdsControllerClassName = VideoAdsScreenKeys::ClassName;

// Opening keys: the user-car id (shared with the home and video screens) and the detail mode.
inline constexpr std::string_view UserCarIDKey = VideoAdsScreenKeys::UserCarID;
inline constexpr const char* DetailModeKey = "garageDetailMode";

// Notifications, under their posters' names.
inline constexpr std::string_view CarLoadedNotification = "CarLoadedNotification";
inline constexpr std::string_view CarRepairsCompletedNotification = "EngineRepairCompletedNotification";
inline constexpr std::string_view PartInstallationUpdatedNotification = "PartInstallationFinishedNotification";
inline constexpr std::string_view HintsWindowClosedNotification = "HintsWindowClosedNotification";
inline constexpr std::string_view ResultPopupShownNotification = "ResultPopupShownNotification";
inline constexpr std::string_view ResultPopupHiddenNotification = "ResultPopupHiddenNotification";
inline constexpr std::string_view MaintenancePopupShownNotification = "MaintenancePopupShownNotification";
inline constexpr std::string_view MaintenancePopupHiddenNotification = "MaintenancePopupHiddenNotification";

// Localisation keys. The damage template takes "{0}" the damage and "{1}" the ceiling; the
// repair-time template "{0}" the duration; the horsepower template "{0}" the horsepower; the
// outer time template "{0}" the hours-minutes-seconds text, which takes "{0}" to "{2}".
inline constexpr const char* GarageTitleKey = "GARAGE_DETAIL_TITLE";
inline constexpr const char* DamageTemplateKey = "MAINTENANCE_DAMAGE";
inline constexpr const char* HorsePowerCaptionKey = "MAINTENANCE_HORSEPOWER";
inline constexpr const char* HorsePowerTemplateKey = "MAINTENANCE_HP";
inline constexpr const char* RepairTimeTemplateKey = "MAINTENANCE_REPAIR_TIME";
inline constexpr const char* RemainingOuterTemplateKey = "MAINTENANCE_REMAINING";
inline constexpr const char* RemainingHMSTemplateKey = "MAINTENANCE_REMAINING_HMS";
inline constexpr const char* FreeKey = "MAINTENANCE_FREE";
inline constexpr const char* FinishNowKey = "MAINTENANCE_FINISH_NOW";
inline constexpr const char* GemRepairKey = "MAINTENANCE_GEM_REPAIR";
inline constexpr const char* BuyKey = "MAINTENANCE_BUY";
inline constexpr const char* CloseKey = "MAINTENANCE_CLOSE";
inline constexpr const char* RushInProgressKey = "MAINTENANCE_RUSH_IN_PROGRESS";
inline constexpr const char* NotEnoughCashKey = "MAINTENANCE_NOT_ENOUGH_CASH";
inline constexpr const char* NotEnoughGemsKey = "MAINTENANCE_NOT_ENOUGH_GEMS";
inline constexpr const char* StartingRepairKey = "MAINTENANCE_STARTING_REPAIR";
inline constexpr const char* RepairCaptionKey = "MAINTENANCE_REPAIR";
inline constexpr const char* WatchVideoKey = "MAINTENANCE_WATCH_VIDEO";
inline constexpr const char* DamagedWarningTitleKey = "GARAGE_DETAIL_DAMAGED_TITLE";
inline constexpr const char* DamagedWarningMessageKey = "GARAGE_DETAIL_DAMAGED_MESSAGE";
inline constexpr const char* RaceAnywayKey = "GARAGE_DETAIL_RACE_ANYWAY";
inline constexpr const char* GoRepairKey = "GARAGE_DETAIL_GO_REPAIR";
inline constexpr const char* SellTemplateKey = "GARAGE_DETAIL_SELL_QUESTION";
inline constexpr const char* SellKey = "GARAGE_DETAIL_SELL";
inline constexpr const char* OnlyCarKey = "GARAGE_DETAIL_ONLY_CAR";
inline constexpr const char* PerkTitleKey = "POST_RACE_PERK_TITLE";
inline constexpr const char* PerkTemplateKey = "POST_RACE_PERK_VALUE";

// Sprites.
inline constexpr const char* DamageBarSprite = "maintenance_damage_bar";
inline constexpr const char* RepairingSprite = "garage_repairing";
inline constexpr const char* GemIconSprite = "icon_gem";

// The fixed name of the post-race popup's background child, which its hide animation leaves.
inline constexpr const char* PopupBackgroundName = "Background";

// The team perk types these screens read: repair prices (10) and engine stress (6).
inline constexpr int PerkTypeEngineStress = 6;

}  // namespace GarageTexts
