// The fixed texts of the garage's item displays (brands, paint, wheels, tyres, kits): picture
// file names around the item's id, the status bar's price format and currency sprites, the
// localisation keys of the action titles and confirmation alerts, and the class names the alerts
// are made by. Listed in docs/protocol.md.
#pragma once

#include <cstdint>
#include <string_view>

#include "garage/displays/part_display_texts.h"

namespace GarageItemDisplayTexts {

// ---- Pictures: asset base address + prefix + id in decimal + suffix ----
inline constexpr std::string_view BrandLogoPath = "brands/logo_";
inline constexpr std::string_view ImageSuffix = ".png";
inline constexpr std::string_view WheelPicturePrefix = "wheels/wheel_";
inline constexpr std::string_view TirePicturePrefix = "tires/tire_";
inline constexpr std::string_view KitImagePrefix = "kits/kit_";
inline constexpr std::string_view KitImageSuffix = ".png";
// The cells' picture widgets, found by name in the cell prefabs.
inline constexpr std::string_view BrandLogoChildName = "Logo";
inline constexpr std::string_view CellPictureChildName = "Picture";
inline constexpr std::string_view CellNameLabelChildName = "NameLabel";
inline constexpr std::string_view PaintSwatchChildName = "Swatch";

// ---- Prices (the purchase flow's): an owned wheel or tyre shows this price beside its install
// title ----
inline constexpr int64_t OwnedItemPrice = 0;

// ---- Localisation keys: the part status bar's for buying, installing, rushing and cancelling;
// the paint's and the kit's own ----
inline constexpr std::string_view BuyKey = PartDisplayTexts::BuyTitleKey;
inline constexpr std::string_view InstallKey = PartDisplayTexts::InstallTitleKey;
inline constexpr std::string_view FinishNowKey = PartDisplayTexts::RushTitleKey;
inline constexpr std::string_view InstallingKey = PartDisplayTexts::InstallingTextKey;
inline constexpr std::string_view PaintActionKey = "GARAGE_ACTION_PAINT";
// "{0}" the colour's name.
inline constexpr std::string_view PaintConfirmTitleKey = "GARAGE_PAINT_CONFIRM_TITLE";
inline constexpr std::string_view PaintConfirmKey = "GARAGE_PAINT_CONFIRM";
// "{0}" the brand's name, "{1}" the item's name.
inline constexpr std::string_view BuyTitleKey = PartDisplayTexts::BuyTitleFormatKey;
inline constexpr std::string_view BuyConfirmKey = PartDisplayTexts::BuyConfirmKey;
inline constexpr std::string_view CancelKey = PartDisplayTexts::CancelKey;
// "{0}" the kit's name.
inline constexpr std::string_view KitBuyTitleKey = "GARAGE_KIT_BUY_TITLE";
inline constexpr std::string_view RushTitleKey = PartDisplayTexts::RushConfirmTitleKey;
inline constexpr std::string_view RushConfirmKey = PartDisplayTexts::RushConfirmTextKey;
// The tyre main view's first stat row title.
inline constexpr std::string_view GripTitleKey = "GARAGE_STAT_GRIP";

// ---- Diagnostics ----
// "{0}" the number of parts, "{1}" the category id, "{2}" the car id.
inline constexpr std::string_view KitPartsBreadcrumb =
    "Garage kit preview: {0} parts fitted for the kit in category {1} on car {2}";
inline constexpr std::string_view KitStateWarning = "Garage kit main view: state ";
// The catalogue parts of a kit category, sorted by this key (the engine-part library's stage key).
inline constexpr std::string_view StageSortKey = "Stage";

}  // namespace GarageItemDisplayTexts
