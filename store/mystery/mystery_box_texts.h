// Fixed texts of the mystery boxes: the box's type text, the image-name pieces of boxes, prize
// cars and reward cars, the boost prize's texts, the localisation keys of the prize names, the
// preview rows' prefab and the prize-car overlay's data keys and rank texts. Listed in
// docs/protocol.md; the double follows them.
#pragma once

#include <string_view>

namespace MysteryBoxTexts {
// The `Type` of a box: also the key under which the crate screens keep a box.
inline constexpr std::string_view BoxType = "MysteryBox";
// The `Type` of a turf-war prize car listable.
inline constexpr std::string_view TurfWarRewardCarType = "TurfWarRewardCar";

// A box image path is "<folder>/<file>"; its listing name puts the device's resolution folder
// between the two.
inline constexpr std::string_view ImagePathSeparator = "/";
inline constexpr std::string_view LowMemoryImageFolder = "sd";
inline constexpr std::string_view ImageFolder = "hd";

// A prize car's image: the catalogue car's image prefix, the car id, the colour piece, the wrap
// piece (only with a wrap) and the prize suffix. A reward car's: its prefix, its reward item id
// and the same suffix.
inline constexpr std::string_view CarColorSeparator = "_c";
inline constexpr std::string_view CarWrapSeparator = "_w";
inline constexpr std::string_view PrizeImageSuffix = "_prize";
inline constexpr std::string_view RewardCarImagePrefix = "rewardcar_";
// Between a prize car's year and its make's name.
inline constexpr std::string_view CarDescriptionSeparator = " ";

// The boost prize's description and image.
inline constexpr std::string_view BoostDescription = "Mechanic boosts";
inline constexpr std::string_view BoostImageName = "inventory_boost";

// Localisation keys of the prize names.
inline constexpr std::string_view CashNameKey = "MYSTERY_BOX_CASH";
inline constexpr std::string_view GemsNameKey = "MYSTERY_BOX_GEMS";
inline constexpr std::string_view PerkTitleKey = "TURF_WAR_PERK_TITLE";

// The token badge's prefab and background sprite.
inline constexpr std::string_view TokenBadgePrefab = "MysteryBox/MysteryBoxTokenCountView";
inline constexpr std::string_view TokenBadgeSprite = "mystery_box_token_badge";

// The crate scene's objects, found by name under the placed crate bundle: the two cameras and the
// stage directly under it, the crate root under the stage, the entrance under the root, and the
// four crate parts (the first under the root, the second and third under the first, the fourth
// under the third).
inline constexpr std::string_view CrateSelectionCameraName = "CrateSelectionCamera";
inline constexpr std::string_view CrateOpeningCameraName = "CrateOpeningCamera";
inline constexpr std::string_view CrateStageName = "CrateStage";
inline constexpr std::string_view CrateRootName = "Crate";
inline constexpr std::string_view CrateEntranceName = "CrateEntrance";
inline constexpr std::string_view CratePartNames[4] = {"CrateBody", "CrateLid", "CrateFront", "CrateLatch"};

// The crate scene's clips: the crate's on its root, the opening camera's on its object.
inline constexpr std::string_view CrateEnterClip = "CrateEnter";
inline constexpr std::string_view CrateExitClip = "CrateExit";
inline constexpr std::string_view CrateOpenClip = "CrateOpen";
inline constexpr std::string_view CrateCloseClip = "CrateClose";
inline constexpr std::string_view CameraOpenClip = "CameraOpen";
inline constexpr std::string_view CameraCloseClip = "CameraClose";
// The crate sound's delay after the open and the close start, in milliseconds.
inline constexpr int CrateOpenSoundDelayMs = 1000;
inline constexpr int CrateCloseSoundDelayMs = 750;
// Posted when the crate's open clip stops, and at the end of every crate chain (no payload).
inline constexpr std::string_view CrateDoorOpenedNotification = "MysteryBoxCrateDoorOpenedNotification";
inline constexpr std::string_view CrateAnimationCompleteNotification =
    "MysteryBoxCrateAnimationCompleteNotification";

// A crate cell's sale badge ("{0}" the percent).
inline constexpr std::string_view CrateSaleKey = "MYSTERY_BOX_SALE";

// The buy button's notes ("{0}" the free boxes, the discount percent) and its price sizes.
inline constexpr std::string_view FreeBoxesNoteKey = "MYSTERY_BOX_FREE_BOXES";
inline constexpr std::string_view DiscountNoteKey = "MYSTERY_BOX_DISCOUNT";
inline constexpr int FreeBoxesPriceFontSize = 30;
inline constexpr int PriceFontSize = 35;
inline constexpr float DiscountPriceX = 48.0f;

// The prefab of one preview row of a box's contents.
inline constexpr std::string_view ItemViewPrefab = "MysteryBox/MysteryBoxItemView";
// The title of an item row's button that opens the closer look at the item.
inline constexpr std::string_view PreviewButtonKey = "MYSTERY_BOX_PREVIEW_BUTTON";
}  // namespace MysteryBoxTexts

// The prize-car overlay's screen data and texts.
namespace PrizeCarOverlayTexts {
inline constexpr std::string_view ClassName = "VCPrizeCarOverlayView";
inline constexpr std::string_view ManagerKey = "turfWarManager";
inline constexpr std::string_view EventKey = "turfWarEvent";
inline constexpr std::string_view CityKey = "turfWarCity";
inline constexpr std::string_view ListableKey = "rewardListable";
// "{0}" is the rank.
inline constexpr std::string_view TeamRankKey = "PRIZE_CAR_RANK_TEAM";
inline constexpr std::string_view SoloRankKey = "PRIZE_CAR_RANK_SOLO";
}  // namespace PrizeCarOverlayTexts

// The crate flow's views: the won-item view, the loot splash, the contents-entry preview and the
// inventory overflow alert's content.
namespace MysteryBoxViewTexts {
inline constexpr std::string_view ContentViewPrefab = "MysteryBox/MysteryBoxContentView";
inline constexpr std::string_view OverflowAlertPrefab = "MysteryBox/MysteryBoxInventoryOverflowAlert";
inline constexpr std::string_view LootSplashClassName = "MysteryBoxLootSplashScreenView";
inline constexpr std::string_view PreviewClassName = "MysteryBoxPreviewController";
// The loot splash's data: the splash picture (a Texture2D in the data's objects).
inline constexpr std::string_view SplashTextureKey = "splashTexture";
inline constexpr std::string_view LootSplashClosedNotification = "MysteryBoxLootSplashScreenClosedNotification";
// The preview's data: the box and the entry (objects of the data).
inline constexpr std::string_view PreviewBoxKey = "mysteryBox";
inline constexpr std::string_view PreviewEntryKey = "mysteryBoxEntry";
// "{0}" is the box's description.
inline constexpr std::string_view PreviewCaptionKey = "MYSTERY_BOX_PREVIEW_CAPTION";
// The title of the preview's button that shows the item's car in the garage scene.
inline constexpr std::string_view PreviewViewButtonKey = "MYSTERY_BOX_PREVIEW_VIEW";
inline constexpr float PreviewTableGap = 50.0f;
// The overflow alert's message.
inline constexpr std::string_view OverflowAlertTextKey = "MYSTERY_BOX_INVENTORY_FULL";

// The won item: a car's picture fits 500 wide in a 565 x 306 frame, another item's 200 x 200 in
// a 228 x 228 frame; the bonus strip is 42 narrower than the frame.
inline constexpr float CarFitWidth = 500.0f;
inline constexpr int CarFrameWidth = 565;
inline constexpr int CarFrameHeight = 306;
inline constexpr float ItemFitSize = 200.0f;
inline constexpr int ItemFrameSize = 228;
inline constexpr int BonusStripInset = 42;
// The car title: lead text, year, text, make, the year separator, model.
inline constexpr std::string_view CarTitleLead = "You won a ";
inline constexpr std::string_view CarTitleAfterYear = " ";
// "{0}" the number of car pieces won.
inline constexpr std::string_view PieceCountKey = "MYSTERY_BOX_PIECE_COUNT";
// The background texture: folder and name, through the device's resolution folder.
inline constexpr std::string_view ContentBackgroundFolder = "Textures/MysteryBox/";
inline constexpr std::string_view ContentBackgroundName = "content_background";
// The intro: the view fades in over 0.25 s after 0.02 s.
inline constexpr float IntroFadeSeconds = 0.25f;
inline constexpr float IntroDelaySeconds = 0.02f;
inline constexpr std::string_view FlareClip = "HeadlightFlare";
}  // namespace MysteryBoxViewTexts

// The contents preview's rows and their two heading views.
namespace MysteryBoxPreviewTexts {
// A bonus due with the next box, and "{0}" boxes still to open.
inline constexpr std::string_view BonusNextBoxKey = "MYSTERY_BOX_BONUS_NEXT_BOX";
inline constexpr std::string_view BonusCountdownKey = "MYSTERY_BOX_BONUS_COUNTDOWN";
inline constexpr std::string_view ItemParentHeadingKey = "MYSTERY_BOX_CONTENTS_HEADING";
// A car piece's background texture: folder and name, through the device's resolution folder.
inline constexpr std::string_view CarPieceBackgroundFolder = "Textures/MysteryBox/";
inline constexpr std::string_view CarPieceBackgroundName = "car_piece_background";
// A parent view's background: 180 per row plus 40.
inline constexpr float ParentRowHeight = 180.0f;
inline constexpr float ParentPadding = 40.0f;
inline constexpr std::string_view GuaranteedItemParentPrefab = "MysteryBox/MysteryBoxGuaranteedItemParentView";
inline constexpr std::string_view ItemParentPrefab = "MysteryBox/MysteryBoxItemParentView";
}  // namespace MysteryBoxPreviewTexts

// The crate screen: its prefabs, localisation keys, the interface layer its cameras leave out,
// the pieces of the purchase confirmation and the code of an expired box.
namespace MysteryBoxScreenTexts {
inline constexpr std::string_view ScreenPrefab = "MysteryBox/MysteryBoxController";
inline constexpr std::string_view CrateCellPrefab = "MysteryBox/MysteryCrateCell";
inline constexpr std::string_view TitleKey = "MYSTERY_BOX_TITLE";
inline constexpr std::string_view SplashImageLoadedNotification = "MysteryBoxSplashImageLoadedNotification";
inline constexpr std::string_view InterfaceLayerName = "UI";
inline constexpr std::string_view BuyOneKey = "MYSTERY_BOX_BUY_ONE";
// "{0}" is the bundle's quantity.
inline constexpr std::string_view BuyManyKey = "MYSTERY_BOX_BUY_MANY";
inline constexpr std::string_view GoToInventoryKey = "MYSTERY_BOX_GO_TO_INVENTORY";
inline constexpr std::string_view LaterKey = "MYSTERY_BOX_LATER";
inline constexpr std::string_view NextItemKey = "MYSTERY_BOX_NEXT_ITEM";
inline constexpr std::string_view LastItemKey = "MYSTERY_BOX_LAST_ITEM";
inline constexpr std::string_view PreviewLoadingKey = "MYSTERY_BOX_PREVIEW_LOADING";
inline constexpr std::string_view NoBoxesKey = "MYSTERY_BOX_NONE_ON_OFFER";
// The purchase. "{0}" and "{1}" of the not-enough pattern are the currency word; "{0}" of the
// two title patterns is the quantity, followed by the separator and the box word.
inline constexpr std::string_view NotEnoughPatternKey = "MYSTERY_BOX_NOT_ENOUGH_CURRENCY";
inline constexpr std::string_view CashWordKey = "MYSTERY_BOX_CURRENCY_CASH";
inline constexpr std::string_view GemsWordKey = "MYSTERY_BOX_CURRENCY_GEMS";
inline constexpr std::string_view ConfirmKey = "MYSTERY_BOX_CONFIRM";
inline constexpr std::string_view DismissKey = "MYSTERY_BOX_DISMISS";
inline constexpr std::string_view CancelKey = "MYSTERY_BOX_CANCEL";
inline constexpr std::string_view BuyKey = "MYSTERY_BOX_BUY";
inline constexpr std::string_view OkKey = "MYSTERY_BOX_OK";
inline constexpr std::string_view PurchasingKey = "MYSTERY_BOX_PURCHASING";
inline constexpr std::string_view TokenAmountKey = "MYSTERY_BOX_TOKEN_AMOUNT";
inline constexpr std::string_view TokenOpenPatternKey = "MYSTERY_BOX_TOKEN_OPEN";
inline constexpr std::string_view PurchasePatternKey = "MYSTERY_BOX_PURCHASE";
inline constexpr std::string_view BoxWordKey = "MYSTERY_BOX_WORD_ONE";
inline constexpr std::string_view BoxesWordKey = "MYSTERY_BOX_WORD_MANY";
inline constexpr std::string_view TitleSeparator = " ";
// The value under the balance check's source key of NotEnoughCurrencyNotification.
inline constexpr std::string_view NotEnoughSourceText = "mysteryBox";
inline constexpr int BoxExpiredCode = 517;
}  // namespace MysteryBoxScreenTexts
