// The fixed texts of the home screen, its car rows and the garage organizer: opening keys,
// localisation keys, sprite names and the notification names it observes (docs/protocol.md).
#pragma once

#include <string_view>

#include "ui/screens/video_ads_screen_keys.h"

namespace HomeTexts {

// Opening keys. The user-car-id key is shared with the maintenance and video screens; the perk
// key is written by the showroom's purchase when a coin car goes into delivery.
inline constexpr std::string_view UserCarIDKey = VideoAdsScreenKeys::UserCarID;
inline constexpr const char* PerkAlertKey = "HomeShowPerkAlert";

// Notifications, under their posters' names.
inline constexpr std::string_view CarLoadedNotification = "CarLoadedNotification";
inline constexpr std::string_view CarRepairsCompletedNotification = "EngineRepairCompletedNotification";
inline constexpr std::string_view CarDeliveredNotification = "CarDeliveredNotification";
inline constexpr std::string_view CarRushDeliveredNotification = "CarRushDeliveredNotification";
inline constexpr std::string_view StarterPackPurchasedNotification = "StarterPackPurchasedNotification";
inline constexpr std::string_view PartInstallationUpdatedNotification = "PartInstallationFinishedNotification";
inline constexpr std::string_view ShouldResetUserCarNotification = "ShouldResetUserCarNotification";
inline constexpr std::string_view TurfWarPrizeWasAutoClaimedNotification = "TurfWarPrizeWasAutoClaimedNotification";
inline constexpr std::string_view SplashScreenClosedNotification = "SplashScreensClosedNotification";
inline constexpr std::string_view RacerGarageOpenedNotification = "RacerDetailsBeingDisplayedNotification";
inline constexpr std::string_view RacerGarageClosedNotification = "RacerDetailsDoneBeingDisplayedNotification";
inline constexpr std::string_view HomeViewShowNotification = "HomeViewShowNotification";
inline constexpr std::string_view CarBoughtBackNotification = "PinkSlipCarDeliveredNotification";
inline constexpr std::string_view CarBuyBackFailedNotification = "PinkSlipCarDeliveryFailedNotification";
inline constexpr std::string_view HidePopupsNotification = "HidePopupsNotification";

// Localisation keys.
inline constexpr const char* NoMatchingCarsKey = "GARAGE_ORGANIZER_NO_MATCHING_CARS";
inline constexpr const char* SortedByKeyPrefix = "GARAGE_ORGANIZER_SORTED_BY_";
inline constexpr const char* InDeliveryKey = "HOME_CAR_IN_DELIVERY";
inline constexpr const char* InRepairKey = "HOME_CAR_IN_REPAIR";
inline constexpr const char* RepairKey = "HOME_CAR_REPAIR";
inline constexpr const char* RepairingKey = "HOME_CAR_REPAIRING";
inline constexpr const char* DamagedKey = "HOME_CAR_DAMAGED";
inline constexpr const char* NotFoundMessage = "HomeView: the current car is not in the car list";
inline constexpr const char* PerkTitleKey = "HOME_TEAM_PERK_TITLE";
inline constexpr const char* PerkFullKey = "HOME_TEAM_PERK_FULL";
inline constexpr const char* PerkPartialKey = "HOME_TEAM_PERK_PARTIAL";
inline constexpr const char* LoadingTextKey = "HOME_LOADING_SHOWROOM";
inline constexpr const char* UpgradeTitleKey = "HOME_UPGRADE_TITLE";
inline constexpr const char* CustomizeTitleKey = "HOME_CUSTOMIZE_TITLE";
inline constexpr const char* OnlyCarKey = "HOME_SELL_ONLY_CAR";
inline constexpr const char* SellRefusedTitleKey = "HOME_SELL_REFUSED_TITLE";
inline constexpr const char* SellRefusedMessageKey = "HOME_SELL_REFUSED_MESSAGE";
inline constexpr const char* SellQuestionKey = "HOME_SELL_QUESTION";
inline constexpr const char* SellButtonKey = "HOME_SELL";
inline constexpr const char* UpgradeKey = "HOME_UPGRADE";
inline constexpr const char* CustomizeKey = "HOME_CUSTOMIZE";
inline constexpr const char* StarterPackExpiredKey = "HOME_STARTER_PACK_EXPIRED";
inline constexpr const char* SecondsFormatKey = "HOME_SECONDS_FORMAT";
inline constexpr const char* PinkSlipPlaceholderKey = "HOME_PINK_SLIP_CAR_NAME";
// The job panel: titles of the two kinds, the finish-now and watch texts, the free text, the
// rush confirmations ("{0}" the price in the price format), the spinners and the not-enough
// alerts.
inline constexpr const char* JobDeliveryTitleKey = "HOME_JOB_DELIVERY_TITLE";
inline constexpr const char* JobRepairTitleKey = "HOME_JOB_REPAIR_TITLE";
inline constexpr const char* FinishNowDeliveryKey = "HOME_JOB_DELIVERY_FINISH_NOW";
inline constexpr const char* FinishNowKey = "HOME_JOB_FINISH_NOW";
inline constexpr const char* WatchDeliveryKey = "HOME_JOB_DELIVERY_WATCH";
inline constexpr const char* WatchRepairKey = "HOME_JOB_REPAIR_WATCH";
inline constexpr const char* JobFreeKey = "HOME_JOB_FREE";
inline constexpr const char* RushDeliveryTitleKey = "HOME_JOB_RUSH_DELIVERY";
inline constexpr const char* PriceFormatKey = "HOME_JOB_PRICE";
inline constexpr const char* WaitTitleKey = "HOME_JOB_WAIT";
inline constexpr const char* RushRepairKey = "HOME_JOB_RUSH_REPAIR";
inline constexpr const char* RushRepairTitleKey = "HOME_JOB_RUSH_REPAIR_TITLE";
inline constexpr const char* RushRepairDeclineKey = "HOME_JOB_NOT_NOW";
inline constexpr const char* NotEnoughGemsKey = "HOME_JOB_NOT_ENOUGH_GEMS";
inline constexpr const char* NotEnoughGemsRepairKey = "HOME_JOB_NOT_ENOUGH_GEMS_REPAIR";
// The buy-back panels: the lost car ("{0}" make, "{1}" model), the countdown's join ("{0}" the
// larger unit, "{1}" the smaller) with the unit formats below 10 ("{0}" the number; from 10 on
// the server clock's own hour, minute and second formats), the expired text and the question
// ("{0}" make, "{1}" model).
inline constexpr const char* LostCarFormatKey = "HOME_PINK_SLIP_LOST_CAR";
inline constexpr const char* PinkSlipJoinKey = "HOME_PINK_SLIP_TIME";
inline constexpr const char* HoursBelowTenKey = "HOME_PINK_SLIP_HOURS";
inline constexpr const char* MinutesBelowTenKey = "HOME_PINK_SLIP_MINUTES";
inline constexpr const char* SecondsBelowTenKey = "HOME_PINK_SLIP_SECONDS";
inline constexpr const char* PinkSlipExpiredKey = "HOME_PINK_SLIP_EXPIRED";
inline constexpr const char* BuyBackQuestionKey = "HOME_BUY_BACK_QUESTION";
inline constexpr const char* LoadingHomeKey = "HOME_LOADING";
// The titles of the home screen's buttons.
inline constexpr const char* RaceButtonKey = "HOME_RACE";
inline constexpr const char* ShowroomButtonKey = "HOME_SHOWROOM";
inline constexpr const char* InventoryButtonKey = "HOME_INVENTORY";
inline constexpr const char* ShipyardButtonKey = "HOME_SHIPYARD";
inline constexpr const char* StarterPackButtonKey = "HOME_STARTER_PACK";
inline constexpr const char* GoalsButtonKey = "HOME_GOALS";
inline constexpr const char* EarnButtonKey = "HOME_EARN";
inline constexpr const char* WatchVideosButtonKey = "HOME_WATCH_VIDEOS";
inline constexpr const char* OfferWallButtonKey = "HOME_OFFER_WALL";

// Screens the buttons open by class name, and what they are given.
inline constexpr const char* WorldMapViewClassName = "WorldMapView";
inline constexpr const char* InventoryViewClassName = "InventoryView";
inline constexpr const char* GoalsViewClassName = "GoalsView";
inline constexpr const char* MaintenanceViewClassName = "MaintenanceView";
inline constexpr const char* VideoAdsControllerClassName = VideoAdsScreenKeys::ClassName;
inline constexpr const char* CurrencyControllerClassName = "CurrencyController";
inline constexpr const char* SplashScreenViewClassName = "JUVSplashScreenView";
// The two currency-store flags the watch-videos button adds to the video screen's own keys.
inline constexpr const char* VideoStoreFirstKey = "returnToStore";
inline constexpr const char* VideoStoreSecondKey = "returnToStoreAnimated";
inline constexpr const char* OfferWallPlacement = "home";
// The path of the showroom tree's starter-pack car, followed by its car id.
inline constexpr std::string_view StarterPackPathPrefix = "/showroom/1/specials/1/car/";

// Sprite names and markup.
inline constexpr const char* ActiveBackgroundSprite = "home_car_row_active";
inline constexpr const char* NormalBackgroundSprite = "home_car_row_normal";
inline constexpr const char* RepairImageSprite = "home_repair";
inline constexpr const char* DamagedRepairImageSprite = "home_repair_damaged";
inline constexpr const char* DamageIconSprite = "home_damage_icon";
inline constexpr const char* GemIconSprite = "icon_gem";
inline constexpr const char* BuyBackGemSprite = "icon_gem_buy_back";
inline constexpr const char* OrganizerOpenSprite = "organizer_open";
inline constexpr const char* OrganizerClosedSprite = "organizer_closed";
inline constexpr const char* SortIconSpritePrefix = "organizer_sort_";
// A sort button's background, unmarked and marked, and the marked button's check icon.
inline constexpr const char* SortButtonSprite = "organizer_button";
inline constexpr const char* SortButtonSelectedSprite = "organizer_button_selected";
inline constexpr const char* SortCheckSprite = "organizer_check";
inline constexpr const char* MarkupOpen = "[b]";
inline constexpr const char* MarkupClose = "[/b]";
inline constexpr const char* TruncationSuffix = "...";
inline constexpr size_t NameLimit = 16;

}  // namespace HomeTexts
