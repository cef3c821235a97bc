// The fixed texts of the upgrade screen's views: the figure format and the brackets around a
// change, the stage texts and localisation keys of the stage groups, the cells' sprites and
// status texts, the child names of the views' prefabs, and the paths of the prefabs and textures
// the views load. Listed in docs/protocol.md.
#pragma once

#include <array>
#include <string_view>

namespace UpgradeViewTexts {

// Figures print with one decimal ("350.0"); a rise reads "+12.5", and the new figure is followed
// by its change in brackets: "362.5 (+12.5)". A figure that is not finite prints as this text.
inline constexpr std::string_view IncreasePrefix = "+";
inline constexpr std::string_view ChangeOpening = " (";
inline constexpr std::string_view ChangeClosing = ")";
inline constexpr std::string_view NotAFigure = "--";

// The short texts of stages 0 to 2 (not localised) and the keys of stages 3 to 7.
inline constexpr std::array<std::string_view, 3> PlainStageTexts = {"ST", "S1", "S2"};
inline constexpr std::array<std::string_view, 5> StageKeys = {
    "GARAGE_STAGE_3", "GARAGE_STAGE_4", "GARAGE_STAGE_5", "GARAGE_STAGE_6", "GARAGE_STAGE_7"};
// The keys of the three stage groups: stage 0, stages 1 and 2, stages 3 to 7.
inline constexpr std::array<std::string_view, 3> StageGroupKeys = {
    "GARAGE_STAGE_GROUP_STOCK", "GARAGE_STAGE_GROUP_STREET", "GARAGE_STAGE_GROUP_PRO"};

// ---- Cell sprites (the UI atlas) ----
// A: selected or front background; B: unselected brand and wheel-size cell; C: part cell at the
// left or right of a joined group (mirrored on the right); D: part cell in the middle of a group;
// E: category cell behind the front view.
inline constexpr std::string_view SelectedCellSprite = "garage_cell_selected";
inline constexpr std::string_view UnselectedCellSprite = "garage_cell_normal";
inline constexpr std::string_view GroupEdgeCellSprite = "garage_cell_group_edge";
inline constexpr std::string_view GroupCenterCellSprite = "garage_cell_group_center";
inline constexpr std::string_view CategoryCellSprite = "garage_cell_category";

// ---- Cell status texts ----
inline constexpr std::string_view OwnedKey = "GARAGE_CELL_OWNED";
inline constexpr std::string_view InstalledKey = "GARAGE_CELL_INSTALLED";
inline constexpr std::string_view InstallingText = "INSTALLING";
// The status bar's button that trades a video for install time.
inline constexpr std::string_view ReduceTimeTitleKey = "GARAGE_REDUCE_TIME";

// ---- Prefabs (Resources) ----
inline constexpr std::string_view TextLinkPrefab = "UI/Garage/Upgrade/GarageTextLink";
inline constexpr std::string_view TextLinkTablePrefab = "UI/Garage/Upgrade/GarageTextLinkTable";
inline constexpr std::string_view BrandCellPrefab = "UI/Garage/Upgrade/BrandCell";
inline constexpr std::string_view KitCellPrefab = "UI/Garage/Upgrade/KitCell";
inline constexpr std::string_view PartCellPrefab = "UI/Garage/Upgrade/PartCell";
inline constexpr std::string_view RootCategoryButtonPrefab = "UI/Garage/Upgrade/RootCategoryButton";
inline constexpr std::string_view PaintCellPrefab = "UI/Garage/Upgrade/PaintCell";
inline constexpr std::string_view PartBaseCellPrefab = "UI/Garage/Upgrade/PartBaseCell";
inline constexpr std::string_view CategoryCellPrefab = "UI/Garage/Upgrade/CategoryCell";
inline constexpr std::string_view CategoryHeaderPrefab = "UI/Garage/Upgrade/CategoryHeader";
inline constexpr std::string_view CategoryStatusBarPrefab = "UI/Garage/Upgrade/CategoryStatusBar";
inline constexpr std::string_view PartStatusBarPrefab = "UI/Garage/Upgrade/PartStatusBar";
inline constexpr std::string_view CarPartMainViewPrefab = "UI/Garage/Upgrade/CarPartMainView";
inline constexpr std::string_view PartMainViewPrefab = "UI/Garage/Upgrade/PartMainView";
inline constexpr std::string_view WheelMainViewPrefab = "UI/Garage/Upgrade/WheelMainView";
inline constexpr std::string_view WheelSizeCellPrefab = "UI/Garage/Upgrade/WheelSizeCell";
// The two dialog bodies' class-name rows (ScreenRegistry, below its "UI/Screens/" prefix).
inline constexpr std::string_view ConversionKitInstallViewRowPath =
    "Garage/Upgrade/ConversionKitInstallView";
inline constexpr std::string_view PartUninstallViewRowPath = "Garage/Upgrade/PartUninstallView";

// ---- The conversion-kit picture: the prefix, the device's texture sub-path ("/LowMemory/" or
// "/Standard/", DeviceTargetingUtil) and the name ----
inline constexpr std::string_view KitTexturePrefix = "Textures/Garage";
inline constexpr std::string_view KitTextureName = "conversion_kit";

// ---- Wheel sizes read "18\"". Size cells and breadcrumb links are named by their index in the
// list items' format (IndexObjectName: "0000", "0001", ...). ----
inline constexpr std::string_view WheelSizeSuffix = "\"";

}  // namespace UpgradeViewTexts
