// The fixed texts of the part, body-part, category and part status-bar displays: picture names,
// captions' localisation keys, formats, sprites and the warning lines. Listed in docs/protocol.md.
#pragma once

#include <string_view>

#include "ui/common_texts.h"

namespace PartDisplayTexts {

// Part cells.
inline constexpr std::string_view StageZeroNameKey = "GARAGE_PART_STAGE_ZERO";
// A stage-0 name this long is shown in the smaller font.
inline constexpr std::string_view LongNameText = "STOCK PART";
inline constexpr int LongNameFontSize = 25;
inline constexpr int NameFontSize = 40;
inline constexpr std::string_view CellBackgroundSprite = "garage_cell_normal";
inline constexpr std::string_view StageMarkerName = "StageMarker";
inline constexpr std::string_view BrandSeparator = " ";

// Body-part pictures: stage pictures of categories 21 and 94, else car pictures.
inline constexpr std::string_view StagePicturePrefix = "garage_stage_";
inline constexpr std::string_view StageSeparator = "_";
inline constexpr std::string_view CarPicturePrefix = "garage_car_";
inline constexpr std::string_view PartSeparator = "_part_";
inline constexpr std::string_view ImageSuffix = ".png";
inline constexpr std::string_view PictureName = "Picture";
inline constexpr std::string_view GroupSeparator = " ";

// Category icons: the same literals as the root category buttons'.
inline constexpr std::string_view CategoryIconName = "Icon";
inline constexpr std::string_view LockIconName = "LockIcon";
inline constexpr std::string_view BadgeName = "Badge";
inline constexpr std::string_view CountLabelName = "CountLabel";
inline constexpr std::string_view NewPartsMarkerName = "NewPartsMarker";
inline constexpr std::string_view InstallingBadgeName = "InstallingBadge";
inline constexpr std::string_view JoinedEndSprite = "garage_cell_group_edge";
inline constexpr std::string_view SelectedCellSprite = "garage_cell_selected";

// Part status bar.
inline constexpr std::string_view BuyTitleKey = "GARAGE_BUY";
inline constexpr std::string_view InstallTitleKey = "GARAGE_INSTALL";
inline constexpr std::string_view RushTitleKey = "GARAGE_RUSH";
inline constexpr std::string_view InstallingTextKey = "GARAGE_INSTALLING";
// {0} the brand's name, {1} the part's name.
inline constexpr std::string_view BuyTitleFormatKey = "GARAGE_BUY_TITLE_FORMAT";
inline constexpr std::string_view BuyConfirmKey = "GARAGE_BUY_CONFIRM";
inline constexpr std::string_view RushConfirmTitleKey = "GARAGE_RUSH_CONFIRM_TITLE";
inline constexpr std::string_view RushConfirmTextKey = "GARAGE_RUSH_CONFIRM";
inline constexpr std::string_view CancelKey = CommonTexts::kCancelKey;
// {0} the perk's value.
inline constexpr std::string_view PerkFormatKey = "GARAGE_PERK_FORMAT";
inline constexpr int PartsDiscountPerk = 5;
inline constexpr int NothingToBuyCategory = 4;
inline constexpr int TransmissionCategory = 64;

// Diagnostics.
inline constexpr std::string_view StateWarning = "Garage part main view: part state ";
inline constexpr std::string_view NoFittedPartWarning = "Garage part main view: nothing fitted in category ";
inline constexpr std::string_view NoTransmissionWarning =
    "Garage part main view: the engine has no fitted transmission; its shift delay reads 0";

}  // namespace PartDisplayTexts
