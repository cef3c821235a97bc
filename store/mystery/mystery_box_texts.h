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
