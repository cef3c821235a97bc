// The fixed texts of the showroom: the data keys every opener of the showroom passes, the path
// words of the tree's deep links, the default-car keys, the state names, the resource paths of
// the list's holder and cells, and the notification names the showroom posts or hears. The
// values are listed in docs/protocol.md; the tutorial and the race lobby use the same ones.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "lobby/lobby_neighbours.h"

namespace ShowroomTexts {

// The showroom screen's data keys and entry modes (the claim ones are the lobby's).
inline constexpr const char* DealershipTreeKey = "DealershipTree";
inline constexpr const char* DealershipDeepLinkNodeKey = "DealershipDeepLinkNode";
inline constexpr const char* DealershipMissionIDKey = DealershipDataKeys::DealershipMissionIDKey;
inline constexpr const char* DealershipEntryModeKey = DealershipDataKeys::DealershipEntryModeKey;
inline constexpr const char* DealershipEntryModeDefault = DealershipDataKeys::DealershipEntryModeDefault;
inline constexpr const char* DealershipEntryModeClaim = DealershipDataKeys::DealershipEntryModeClaim;
// The user-car id the home screen opens on.
inline constexpr const char* UserCarIDKey = "UserCarID";
inline constexpr const char* DealershipHideSaleBadgeKey = "DealershipHideSaleBadge";

// Deep-link path words, one per node class (sections ignore case, cars and items do not).
inline constexpr std::string_view RootPathWord = "showroom";
inline constexpr std::string_view SalePathWord = "sale";
inline constexpr std::string_view SpecialsPathWord = "specials";
inline constexpr std::string_view EventPathWord = "event";
inline constexpr std::string_view MakePathWord = "make";
inline constexpr std::string_view CarPathWord = "car";
inline constexpr std::string_view StarterPackItemPathWord = "item";

// The entries of one default car.
inline constexpr const char* DefaultCarNodeKey = "DefaultCarNode";
inline constexpr const char* DefaultCarColorKey = "DefaultCarColor";
// Followed by the car id in decimal; an int above 0 marks the car as viewed.
inline constexpr std::string_view NewCarViewedKeyPrefix = "NewCarViewed_";

// State names.
inline constexpr std::string_view StateInit = "Init";
inline constexpr std::string_view StateTransition = "Transition";
inline constexpr std::string_view StateShowroom = "Showroom";
inline constexpr std::string_view StateShowroomBuyBack = "ShowroomBuyBack";
inline constexpr std::string_view StateShowroomClaim = "ShowroomClaim";
inline constexpr std::string_view StateUnactive = "UnactiveCarBar";
inline constexpr std::string_view StateCashPurchase = "CashPurchase";
inline constexpr std::string_view StateIAPGemPurchase = "IAPGemPurchase";
inline constexpr std::string_view StateBuyBack = "BuyBack";
inline constexpr std::string_view StateStarterPackPurchase = "StarterPackPurchase";
inline constexpr std::string_view StateClaimPrize = "ClaimPrize";
inline constexpr std::string_view StateTutorial = "Tutorial";

// Prefabs of the list (registered by showroom_prefabs.cpp).
inline constexpr std::string_view HolderPrefabPath = "Dealership/ListCellHolder";
inline constexpr std::string_view HolderContentName = "Content";
inline constexpr std::string_view SpecialsCellPrefabPath = "Dealership/SpecialsCell";
inline constexpr std::string_view EventCellPrefabPath = "Dealership/EventCell";
inline constexpr std::string_view MakeCellPrefabPath = "Dealership/MakeCell";
inline constexpr std::string_view CarCellPrefabPath = "Dealership/CarCell";
inline constexpr std::string_view ItemCellPrefabPath = "Dealership/StarterPackItemCell";
inline constexpr std::string_view ScreenPrefabPath = "Dealership/DealershipView";

// Localization keys.
inline constexpr const char* EventCellTitleKey = "DEALERSHIP_EVENT_CELL_TITLE";
inline constexpr const char* TurfWarUpdateTitleKey = "DEALERSHIP_TURF_WAR_UPDATE_TITLE";
inline constexpr const char* TurfWarUpdateMessageKey = "DEALERSHIP_TURF_WAR_UPDATE_MESSAGE";
inline constexpr const char* TurfWarEndedTitleKey = "DEALERSHIP_TURF_WAR_ENDED_TITLE";
inline constexpr const char* TurfWarEndedMessageKey = "DEALERSHIP_TURF_WAR_ENDED_MESSAGE";
inline constexpr const char* TurfWarConfirmKey = "DEALERSHIP_TURF_WAR_CONFIRM";
inline constexpr const char* StarterPackCaptionKey = "DEALERSHIP_STARTER_PACK_CAPTION";
inline constexpr const char* DiscountKey = "DEALERSHIP_DISCOUNT";
inline constexpr const char* BoostSingleKey = "DEALERSHIP_BOOST_ONE";
inline constexpr const char* BoostManyKey = "DEALERSHIP_BOOST_MANY";
inline constexpr const char* ShowroomTitleKey = "DEALERSHIP_TITLE";
// The titles of the claim and buy-back buttons under the car.
inline constexpr const char* ClaimButtonKey = "DEALERSHIP_CLAIM_BUTTON";
inline constexpr const char* BuyBackButtonKey = "DEALERSHIP_BUY_BACK_BUTTON";
// The purchase flows' texts ("{0}" the make and model, the campaign's name or the currency word;
// the not-enough message has the currency word as "{0}" and "{1}", the buy-back title the make
// as "{0}" and the model as "{1}").
inline constexpr const char* CarUnavailableKey = "DEALERSHIP_CAR_UNAVAILABLE";
inline constexpr const char* CampaignRequiredKey = "DEALERSHIP_CAMPAIGN_REQUIRED";
// Followed by the campaign index in decimal.
inline constexpr std::string_view CampaignNameKeyPrefix = "DEALERSHIP_CAMPAIGN_NAME_";
inline constexpr const char* NotEnoughCurrencyKey = "DEALERSHIP_NOT_ENOUGH_CURRENCY";
inline constexpr const char* CashWordKey = "DEALERSHIP_CURRENCY_CASH";
inline constexpr const char* GemsWordKey = "DEALERSHIP_CURRENCY_GEMS";
inline constexpr const char* PurchaseConfirmKey = "DEALERSHIP_PURCHASE_CONFIRM";
inline constexpr const char* BuyBackNotEnoughGemsKey = "DEALERSHIP_BUY_BACK_NOT_ENOUGH_GEMS";
inline constexpr const char* BuyBackConfirmKey = "DEALERSHIP_BUY_BACK_CONFIRM";
// The buy-back HUD's title ("{0}" the make, "{1}" the model; shown in upper case) and the text of
// a buy-back whose window has closed.
inline constexpr const char* BuyBackTitleKey = "DEALERSHIP_BUY_BACK_TITLE";
inline constexpr const char* BuyBackExpiredKey = "DEALERSHIP_BUY_BACK_EXPIRED";
inline constexpr const char* PurchasingKey = "DEALERSHIP_PURCHASING";
inline constexpr const char* OkKey = "DEALERSHIP_OK";
inline constexpr const char* DeclineKey = "DEALERSHIP_DECLINE";
inline constexpr const char* BuyKey = "DEALERSHIP_BUY";
inline constexpr const char* CancelKey = "DEALERSHIP_CANCEL";
// The cash lock label ("{0}" the campaign's name).
inline constexpr const char* CashLockKey = "DEALERSHIP_CASH_LOCKED";
// The currency store the not-enough alerts open.
inline constexpr const char* CurrencyControllerClassName = "CurrencyController";
// The home screen's entry that asks it to show the team-perk alert.
inline constexpr const char* HomePerkAlertKey = "ShowPerkAlert";
// Every price of the flows and the price buttons: a whole number in decimal.
inline std::string PriceText(int64_t price) { return std::to_string(price); }
// The car's figures (power, weight, grip): a whole number in decimal.
inline std::string NumberText(int64_t value) { return std::to_string(value); }
// The shift time, in seconds with two decimals.
inline std::string ShiftTimeText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", seconds);
  return text;
}
// The HUD's figures: the drive type's sprite (followed by the upper-cased drive type) and the
// shift-time text ("{0}" the seconds).
inline constexpr std::string_view DriveTypeSpritePrefix = "drive_type_";
inline constexpr const char* ShiftTimeKey = "DEALERSHIP_SHIFT_TIME";
// The loading overlay: its progress label ("{0}" the make and model; the logo is the make's
// listing image name, model/catalogue_texts.h), and the download texts ("{0}" the make, "{1}" the
// model, "{2}" the year; a part's "{0}" name and "{1}" description).
inline constexpr const char* LoadingPrefixKey = "DEALERSHIP_LOADING";
inline constexpr const char* CarDownloadKey = "DEALERSHIP_DOWNLOADING_CAR";
inline constexpr const char* PartDownloadKey = "DEALERSHIP_DOWNLOADING_PART";
// A starter-pack offer past its end.
inline constexpr const char* OfferExpiredKey = "DEALERSHIP_OFFER_EXPIRED";
// The claim bubble: one text per car class id 1 to 5, one for any other class, one outside the
// prize claim.
inline std::string ClaimBubbleKey(int32_t carClassId) {
  if (carClassId < 1 || carClassId > 5) return "DEALERSHIP_CLAIM_BUBBLE_OTHER";
  return "DEALERSHIP_CLAIM_BUBBLE_CLASS_" + std::to_string(carClassId);
}
inline constexpr const char* ClaimBubbleOtherKey = "DEALERSHIP_CLAIM_BUBBLE_OTHER";
inline constexpr const char* ClaimBubbleTutorialKey = "DEALERSHIP_CLAIM_BUBBLE_TUTORIAL";
// The starter-pack confirmation ("{0}" the pack's name) and the claim confirmation ("{0}" the
// make and model).
inline constexpr const char* StarterPackConfirmKey = "DEALERSHIP_STARTER_PACK_CONFIRM";
inline constexpr const char* ClaimConfirmKey = "DEALERSHIP_CLAIM_CONFIRM";
// The tutorial's steps around its claim, and the mission report of the claimed first car.
inline constexpr const char* TutorialStepClaimOffered = "car_claim_offered";
inline constexpr const char* TutorialStepCarClaimed = "car_claimed";
inline constexpr const char* TutorialCarClaimedMissionNotification = "TutorialCarClaimed";

// Starter-pack item pictures: <asset base><folder><item id><suffix>, cached under folder + name.
inline constexpr std::string_view ItemPictureFolder = "starter_pack_items/";
inline constexpr std::string_view ItemPictureSuffix = ".png";
inline constexpr std::string_view WheelSeparator = " - ";
inline constexpr std::string_view WheelSizeMark = "\"";

// Notifications.
inline constexpr std::string_view TurfWarStartedNotification = "TurfWarStartedNotification";
inline constexpr std::string_view TurfWarCalculatingResultsNotification =
    "TurfWarCalculatingResultsNotification";
inline constexpr std::string_view TurfWarLegChangedNotification = "TurfWarLegChangedNotification";
inline constexpr std::string_view ShowroomCarCellSelectedNotification =
    "ShowroomCarCellSelectedNotification";
// The delivery service's notifications the purchase states hear (the poster's names) and the one
// they post after a not-enough-currency alert.
inline constexpr std::string_view CarPurchaseFailedNotification = "CarPurchaseFailedNotification";
inline constexpr std::string_view CarDeliveredNotification = "CarDeliveredNotification";
inline constexpr std::string_view PinkSlipCarDeliveredNotification = "PinkSlipCarDeliveredNotification";
inline constexpr std::string_view PinkSlipCarDeliveryFailedNotification = "PinkSlipCarDeliveryFailedNotification";
inline constexpr std::string_view NotEnoughCurrencyNotification = "NotEnoughCurrencyNotification";
// Posted after a starter pack's boosts were added; and when the tutorial's first car was claimed.
inline constexpr std::string_view BoostCountChangedNotification = "BoostCountChangedNotification";
inline constexpr std::string_view ShowroomTutorialClaimFinishedNotification =
    "ShowroomTutorialClaimFinishedNotification";

}  // namespace ShowroomTexts
