// The fixed texts of the hints engine, its rules and its popup: notification names, preference
// keys, localisation keys, link texts and the popup's child names (docs/protocol.md lists them).
#pragma once

#include <string_view>

#include "ui/common_texts.h"

namespace HintsTexts {

// ---- Preference keys ----
// A rule's time key: kTimeKeyPrefix, the notification name, the priority, kSeparator and the
// frequency (monetization and skill rules add kSeparator and their type's name). Its count key is
// kCountKeyPrefix followed by the time key.
inline constexpr std::string_view kTimeKeyPrefix = "VelocareHintTime_";
inline constexpr std::string_view kCountKeyPrefix = "VelocareHintCount_";
inline constexpr std::string_view kSeparator = "_";
inline constexpr std::string_view kUpgradeHintShownKey = "VelocareHintUpgradeShown";
inline constexpr std::string_view kSpentOnPartsKey = "VelocareHintSpentOnParts";
inline constexpr std::string_view kSpentOnCarsKey = "VelocareHintSpentOnCars";
inline constexpr std::string_view kChatRoomJoinCountKey = "VelocareHintChatRoomJoins";
inline constexpr std::string_view kRatedKey = "VelocareHintRated";
inline constexpr std::string_view kNeverAskKey = "VelocareHintNeverAskRating";
inline constexpr std::string_view kRatingAskCountKey = "VelocareHintRatingAsks";

// ---- Notifications the engine posts itself or observes under its own names ----
// The player's cash rose (posted by the engine on a UserDataChangedNotification whose coins rose).
inline constexpr std::string_view CurrencyIncreasedNotification = "CurrencyIncreasedNotification";
// A car or engine part was installed; the owned part (UserCarPart or UserEnginePart) as object.
inline constexpr std::string_view UserPartHintNotification = "UserPartHintNotification";
// A message value to show; no part of the game posts it.
inline constexpr std::string_view ValueHintNotification = "ValueHintNotification";
inline constexpr std::string_view ResultPopupShownNotification = "ResultPopupShownNotification";
inline constexpr std::string_view ResultPopupHiddenNotification = "ResultPopupHiddenNotification";
inline constexpr std::string_view HintsWindowShownNotification = "HintsWindowShownNotification";
inline constexpr std::string_view HintsWindowClosedNotification = "HintsWindowClosedNotification";
inline constexpr std::string_view HidePopupsNotification = "HidePopupsNotification";
// Names of the posters in the store (sales and purchases).
inline constexpr std::string_view CarSaleAddedNotification = "CarSaleAddedNotification";
inline constexpr std::string_view ConfirmPurchaseNotification = "ConfirmPurchaseNotification";

// ---- Messages and captions (localisation keys) ----
inline constexpr std::string_view kUpgradePartMessageKey = "HINT_UPGRADE_PART";
inline constexpr std::string_view kBuyCarMessageKey = "HINT_BUY_CAR";
inline constexpr std::string_view kCarSaleMessageKey = "HINT_CAR_SALE";
inline constexpr std::string_view kValueMessageKey = "HINT_VALUE";
inline constexpr std::string_view kStockWheelsMessageKey = "HINT_STOCK_WHEELS";
inline constexpr std::string_view kNoNitrousMessageKey = "HINT_NO_NITROUS";
inline constexpr std::string_view kNoForcedInductionMessageKey = "HINT_NO_FORCED_INDUCTION";
inline constexpr std::string_view kCleanLossMessageKey = "HINT_CLEAN_LOSS";
inline constexpr std::string_view kWheelspinMessageKey = "HINT_WHEELSPIN";
inline constexpr std::string_view kBogMessageKey = "HINT_BOG";
inline constexpr std::string_view kLateLaunchMessageKey = "HINT_LATE_LAUNCH";
inline constexpr std::string_view kFoulMessageKey = "HINT_FOUL";
inline constexpr std::string_view kFirstLobbyMessageKey = "HINT_FIRST_LOBBY";
inline constexpr std::string_view kSecondLobbyMessageKey = "HINT_SECOND_LOBBY";
inline constexpr std::string_view kLosingStreakMessageKey = "HINT_LOSING_STREAK";
inline constexpr std::string_view kCampaignLossMessageKey = "HINT_CAMPAIGN_LOSSES";
inline constexpr std::string_view kRateMessageKey = "HINT_RATE_APP";
inline constexpr std::string_view kSlowConnectionMessageKey = "HINT_SLOW_CONNECTION";
inline constexpr std::string_view kCarTradeMessageKey = "HINT_CAR_TRADE";
inline constexpr std::string_view kOkCaptionKey = CommonTexts::kOkKey;
inline constexpr std::string_view kUpgradeAcceptKey = "HINT_UPGRADE_ACCEPT";
inline constexpr std::string_view kUpgradeDeclineKey = "HINT_UPGRADE_DECLINE";
inline constexpr std::string_view kSaleAcceptKey = "HINT_SALE_ACCEPT";
inline constexpr std::string_view kSaleDeclineKey = "HINT_SALE_DECLINE";
inline constexpr std::string_view kStreakDeclineKey = "HINT_STREAK_DECLINE";
inline constexpr std::string_view kRateNeverKey = "HINT_RATE_NEVER";
// The slow-connection popup's button is not localised.
inline constexpr std::string_view kSlowConnectionButton = "OK";
// Joins a part's name with its category's name, and the fields of a debug description.
inline constexpr std::string_view kNameSeparator = " - ";
inline constexpr std::string_view kDebugSeparator = " | ";

// ---- Links (opened through URLManager, on the upgrades and dealership hosts) ----
inline constexpr std::string_view kLinkScheme = "velocare://";
// A car part's upgrade: kCarUpgradeLink (the garage tree's root node) followed by the part's path
// below it, which starts with its own separator.
inline constexpr std::string_view kCarUpgradeLink = "upgrades/GarageRoot/1";
// The engine upgrades: the upgrade screen's root.
inline constexpr std::string_view kEngineUpgradeLink = "upgrades";
// The wheels: kWheelsLink followed by the wheel category's id.
inline constexpr std::string_view kWheelsLink = "upgrades/GarageRoot/1/PartCategory/";
// A car in the showroom: kShowroomMakeLink, the make id, kShowroomCarLink, the car id.
inline constexpr std::string_view kShowroomMakeLink = "dealership/showroom/1/make/";
inline constexpr std::string_view kShowroomCarLink = "/car/";
// A car on sale: kSaleLink followed by the car id (the showroom's sale section is section 1).
inline constexpr std::string_view kSaleLink = "dealership/sale/1/car/";

}  // namespace HintsTexts
