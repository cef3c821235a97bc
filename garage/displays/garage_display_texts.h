// The fixed texts of the garage displays and their factories: the bottom bar's cell object and
// its layer, the child of a base cell that holds its inner cell, the two captions' localisation
// keys and the root-category icon's file name around the category's listing id. Listed in
// docs/protocol.md.
#pragma once

#include <string_view>

namespace GarageDisplayTexts {

// The empty cell the bottom-bar list pools; the cell views are parented into it.
inline constexpr std::string_view BottomBarCellName = "BottomBarCell";
inline constexpr std::string_view UILayerName = "UI";
// A base cell's child that holds its inner cell on its first child.
inline constexpr std::string_view CellContainerName = "CellContainer";
// The base cell's name label of kits and parts, and of a pro-parts group.
inline constexpr std::string_view PartCaptionKey = "GARAGE_PART_CAPTION";
inline constexpr std::string_view ProPartsCaptionKey = "GARAGE_PRO_PARTS_CAPTION";
// Root category icons: prefix, the category's listing id in decimal, suffix.
inline constexpr std::string_view RootCategoryIconPrefix = "garage_category_";
inline constexpr std::string_view RootCategoryIconSuffix = ".png";

// The side bar's widths.
inline constexpr int CollapsedSideBarWidth = 100;

}  // namespace GarageDisplayTexts
