// The fixed texts of the garage's item displays (brands, paint, wheels, tyres, kits): picture
// file names around the item's id, the status bar's price format and currency sprites, the
// localisation keys of the action titles and confirmation alerts, and the class names the alerts
// are made by. Listed in docs/protocol.md.
#pragma once

#include <string_view>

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

// ---- The part status bar's parts, found by name under its groups ----
inline constexpr std::string_view BreadcrumbsChildName = "Breadcrumbs";
inline constexpr std::string_view StatusLabelChildName = "StatusLabel";
inline constexpr std::string_view PerkBadgeChildName = "PerkBadge";
inline constexpr std::string_view PriceLabelChildName = "PriceLabel";
inline constexpr std::string_view CurrencyIconChildName = "CurrencyIcon";

// ---- Prices: decimal digits; the cash and gem icons ----
inline constexpr std::string_view CashSprite = "icon_cash";
inline constexpr std::string_view GemSprite = "icon_gems";
// The price an owned wheel shows beside its install title.
inline constexpr std::string_view OwnedWheelPrice = "0";
inline constexpr std::string_view OwnedTirePrice = "0";

// ---- Localisation keys ----
inline constexpr std::string_view BuyKey = "GARAGE_ACTION_BUY";
inline constexpr std::string_view InstallKey = "GARAGE_ACTION_INSTALL";
inline constexpr std::string_view FinishNowKey = "GARAGE_ACTION_FINISH_NOW";
inline constexpr std::string_view InstallingKey = "GARAGE_STATUS_INSTALLING";
inline constexpr std::string_view PaintActionKey = "GARAGE_ACTION_PAINT";
// "{0}" the colour's name.
inline constexpr std::string_view PaintConfirmTitleKey = "GARAGE_PAINT_CONFIRM_TITLE";
inline constexpr std::string_view PaintConfirmKey = "GARAGE_PAINT_CONFIRM";
// "{0}" the brand's name, "{1}" the item's name.
inline constexpr std::string_view BuyTitleKey = "GARAGE_BUY_TITLE";
inline constexpr std::string_view BuyConfirmKey = "GARAGE_BUY_CONFIRM";
inline constexpr std::string_view CancelKey = "GARAGE_CANCEL";
// "{0}" the kit's name.
inline constexpr std::string_view KitBuyTitleKey = "GARAGE_KIT_BUY_TITLE";
inline constexpr std::string_view RushTitleKey = "GARAGE_RUSH_TITLE";
inline constexpr std::string_view RushConfirmKey = "GARAGE_RUSH_CONFIRM";
// The tyre main view's first stat row title.
inline constexpr std::string_view GripTitleKey = "GARAGE_STAT_GRIP";

// ---- Class names ----
inline constexpr std::string_view CurrencyConfirmationViewClassName = "CurrencyConfirmationView";
inline constexpr std::string_view VideoAdsControllerClassName = "VideoAdsController";

// ---- Diagnostics ----
// "{0}" the number of parts, "{1}" the category id, "{2}" the car id.
inline constexpr std::string_view KitPartsBreadcrumb =
    "Garage kit preview: {0} parts fitted for the kit in category {1} on car {2}";
inline constexpr std::string_view KitStateWarning = "Garage kit main view: state ";
// The catalogue parts of a kit category, sorted by this key.
inline constexpr std::string_view StageSortKey = "stage";

}  // namespace GarageItemDisplayTexts
