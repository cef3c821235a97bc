// The fixed texts of the expandable upgrade panel's rows: the child names their prefabs carry,
// sprite names, texture folders, localisation keys, prefab paths and formats. Listed in
// docs/protocol.md.
#pragma once

#include <string_view>

namespace PanelTexts {

// ---- Prefab paths (Resources) ----
inline constexpr std::string_view kPrefabFolder = "UI/Garage/Panel/";
inline constexpr std::string_view kCarPartCellPrefab = "UI/Garage/Panel/CarPartCell";
inline constexpr std::string_view kEnginePartCellPrefab = "UI/Garage/Panel/EnginePartCell";
inline constexpr std::string_view kCarPartDetailCellPrefab = "UI/Garage/Panel/CarPartDetailCell";
inline constexpr std::string_view kPaintDetailCellPrefab = "UI/Garage/Panel/PaintDetailCell";
inline constexpr std::string_view kTirePreviewCellPrefab = "UI/Garage/Panel/TirePreviewCell";
inline constexpr std::string_view kKitCellPrefab = "UI/Garage/Panel/KitCell";
inline constexpr std::string_view kPartCategoryCellPrefab = "UI/Garage/Panel/PartCategoryCell";
inline constexpr std::string_view kPaintCellPrefab = "UI/Garage/Panel/PaintCell";
inline constexpr std::string_view kPaintSwatchBarPrefab = "UI/Garage/Panel/PaintSwatchBarGO";
inline constexpr std::string_view kPerformanceDetailCellPrefab =
    "UI/Garage/Panel/PerformanceDetailCell";
inline constexpr std::string_view kTireWheelCellPrefab = "UI/Garage/Panel/TireWheelCell";
inline constexpr std::string_view kWheelBrandCellPrefab = "UI/Garage/Panel/WheelBrandCell";
inline constexpr std::string_view kWheelPreviewCellPrefab = "UI/Garage/Panel/WheelPreviewCell";
inline constexpr std::string_view kWheelSizeButtonPrefab = "UI/Garage/Panel/WheelSizeButton";
inline constexpr std::string_view kPanelViewPrefab = "UI/Garage/Panel/PanelView";
// The swatch button's class-name row (ScreenRegistry, below its "UI/Screens/" prefix).
inline constexpr std::string_view kSwatchButtonClassName = "JUVColorSwatchButton";
inline constexpr std::string_view kSwatchButtonRowPath = "Garage/Panel/JUVColorSwatchButton";

// ---- Textures ----
inline constexpr std::string_view kUpgradeTextureFolder = "Textures/Upgrades/";
inline constexpr std::string_view kIconFolder = "Icons/";
// A panel's header image: the prefix and the image name; category 23 adds an overlay image, the
// header's path followed by the suffix.
inline constexpr std::string_view kHeaderImagePrefix = "Headers/panel_header_";
inline constexpr std::string_view kHeaderOverlaySuffix = "_overlay";

// ---- Background sprites of the rows ----
inline constexpr std::string_view kInstallingSprite = "panel_row_installing";
inline constexpr std::string_view kOpenSprite = "panel_row_open";
inline constexpr std::string_view kClosedSprite = "panel_row_closed";

// ---- Wheel size buttons ----
inline constexpr std::string_view kSizeSuffix = "\"";
inline constexpr std::string_view kSizeSprite = "panel_size_normal";
inline constexpr std::string_view kSelectedSizeSprite = "panel_size_selected";
// Object names of the size buttons: the index, zero-padded to three digits, so the table keeps
// them in order.
inline constexpr int kSizeNameDigits = 3;

// ---- Localisation keys ----
inline constexpr std::string_view kWatchCaptionKey = "PANEL_WATCH_VIDEO";
inline constexpr std::string_view kVideoCoversAllKey = "PANEL_VIDEO_FINISHES_NOW";
inline constexpr std::string_view kVideoMinutesKey = "PANEL_VIDEO_MINUTES";  // {0}: minutes
inline constexpr std::string_view kVideoSecondsKey = "PANEL_VIDEO_SECONDS";  // {0}: seconds
inline constexpr std::string_view kFreeRushKey = "PANEL_RUSH_FREE";
inline constexpr std::string_view kLockedStageKey = "PANEL_LOCKED_STAGE";  // {0}: stage
inline constexpr std::string_view kLockedKey = "PANEL_LOCKED";
inline constexpr std::string_view kConfirmKey = "PANEL_OK";
inline constexpr std::string_view kFirstColumnTitleKey = "PANEL_DETAIL_COLUMN_1";
inline constexpr std::string_view kSecondColumnTitleKey = "PANEL_DETAIL_COLUMN_2";
inline constexpr std::string_view kThirdColumnTitleKey = "PANEL_DETAIL_COLUMN_3";
inline constexpr std::string_view kFourthColumnTitleKey = "PANEL_DETAIL_COLUMN_4";
inline constexpr std::string_view kHeaderKey = "PANEL_DETAIL_HEADER";
inline constexpr std::string_view kInstalledCaptionKey = "PANEL_INSTALLED";
inline constexpr std::string_view kPerkTitleKey = "PANEL_PERK_TITLE";
inline constexpr std::string_view kPerkValueKey = "PANEL_PERK_VALUE";  // {0}: the perk's value
inline constexpr std::string_view kPartInstallingKey = "PANEL_PART_INSTALLING";
inline constexpr std::string_view kPartsInstallingKey = "PANEL_PARTS_INSTALLING";

// ---- Child names: every cell ----
inline constexpr std::string_view kChildContainer = "Children";

// ---- Child names: part, kit, category, paint, tyre-and-wheel rows ----
inline constexpr std::string_view kBackground = "Background";
inline constexpr std::string_view kCollapsed = "Collapsed";
inline constexpr std::string_view kName = "Name";
inline constexpr std::string_view kIcon = "Icon";
inline constexpr std::string_view kPriceA = "PriceA";
inline constexpr std::string_view kPriceB = "PriceB";
inline constexpr std::string_view kClampSpacer = "ClampSpacer";
inline constexpr std::string_view kInstallCaption = "InstallCaption";
inline constexpr std::string_view kInstallTime = "InstallTime";
inline constexpr std::string_view kVideoReward = "VideoReward";
inline constexpr std::string_view kInstallWidget = "InstallWidget";
inline constexpr std::string_view kOpenInstallWidget = "OpenInstallWidget";
inline constexpr std::string_view kOpenInstallLabel = "OpenInstallLabel";
inline constexpr std::string_view kLockIcon = "LockIcon";
inline constexpr std::string_view kLockedButton = "LockedButton";
inline constexpr std::string_view kBuyButton = "BuyButton";
inline constexpr std::string_view kInstallButton = "InstallButton";
inline constexpr std::string_view kHurryUpButton = "HurryUpButton";
inline constexpr std::string_view kWatchButton = "WatchButton";
inline constexpr std::string_view kOpenWidget = "Open";
inline constexpr std::string_view kCellButton = "CellButton";
inline constexpr std::string_view kDetail = "Detail";
inline constexpr std::string_view kInstallExtra = "InstallExtra";
inline constexpr std::string_view kOpenMarker = "OpenMarker";
inline constexpr std::string_view kInstallSprite = "InstallSprite";
inline constexpr std::string_view kInstallBadge = "InstallBadge";
inline constexpr std::string_view kTitle = "Title";
inline constexpr std::string_view kSubtitle = "Subtitle";
inline constexpr std::string_view kOpenA = "OpenA";
inline constexpr std::string_view kOpenB = "OpenB";
inline constexpr std::string_view kFadedA = "FadedA";
inline constexpr std::string_view kFadedB = "FadedB";
inline constexpr std::string_view kShiftingA = "ShiftingA";
inline constexpr std::string_view kShiftingB = "ShiftingB";
inline constexpr std::string_view kLoading = "Loading";
inline constexpr std::string_view kBrandImage = "BrandImage";

// ---- Child names: performance detail and wheel preview ----
inline constexpr std::string_view kColumns[4] = {"Column1", "Column2", "Column3", "Column4"};
inline constexpr std::string_view kValue1 = "Value1";
inline constexpr std::string_view kValue2 = "Value2";
inline constexpr std::string_view kColumnTitle = "ColumnTitle";
inline constexpr std::string_view kColumnSprite = "ColumnSprite";
inline constexpr std::string_view kHeader = "Header";
inline constexpr std::string_view kDescription = "Description";
inline constexpr std::string_view kCurve = "Curve";
inline constexpr std::string_view kInstalledIcon = "InstalledIcon";
inline constexpr std::string_view kInstalledLabel = "InstalledLabel";
inline constexpr std::string_view kSizeTable = "SizeTable";

// ---- Child names: the panel and its expander ----
// The expander's table of root rows (a direct child) and the panel's footer (any descendant).
inline constexpr std::string_view kCellTable = "Table";
inline constexpr std::string_view kFooter = "Footer";
// The installing tab's count and word labels (direct children).
inline constexpr std::string_view kTabValue = "Count";
inline constexpr std::string_view kTabWord = "Word";

// ---- Child names: swatch bar and swatch button ----
inline constexpr std::string_view kClipPanel = "Clip";
inline constexpr std::string_view kColorTable = "ColorTable";
inline constexpr std::string_view kColorsTable = "Colors";
inline constexpr std::string_view kGlobalColorsTable = "GlobalColors";
inline constexpr std::string_view kSwatch = "Swatch";
inline constexpr std::string_view kSelection = "Selection";

}  // namespace PanelTexts
