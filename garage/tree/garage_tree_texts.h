// The fixed texts of the garage trees: the type names, listing texts and ids of the three node
// kinds that list themselves (the root, the paint category, a category's pro-parts group), the
// part categories whose role the garage fixes, and the deep-link notification that moves the
// upgrade screen's selection. No type text holds a "/", the separator of tree paths, and none is a
// prefix of another type of the tree (the catalogue's types included), since nodes match a path
// element by prefix.
#pragma once

#include <cstdint>
#include <string_view>

// Posted with a tree path text as its extra object; the open upgrade screen selects that node.
inline constexpr std::string_view GarageDeepLinkNotification = "GarageDeepLinkNotification";

namespace GarageTreeTexts {

inline constexpr std::string_view RootType = "GarageRoot";
inline constexpr std::string_view RootDescription = "Garage upgrades and customisation";
inline constexpr int32_t RootID = 1;

inline constexpr std::string_view PaintCategoryType = "PaintCategory";
// A localisation key: the paint category's name is the localised text.
inline constexpr std::string_view PaintCategoryNameKey = "GARAGE_PAINT_CATEGORY";
inline constexpr std::string_view PaintCategoryDescription = "Paint colours for the car";

inline constexpr std::string_view ProPartsType = "ProParts";
inline constexpr std::string_view ProPartsName = "Pro Parts";
inline constexpr std::string_view ProPartsDescription = "Parts of stage 3 and above";
inline constexpr int32_t ProPartsID = 1;
// Engine parts above this stage go into their category's pro-parts group.
inline constexpr int32_t LastStreetStage = 2;

}  // namespace GarageTreeTexts

// Part categories with a fixed role in the garage.
namespace GarageCategories {
inline constexpr int32_t Aero = 1;  // the parent of the aero parts
inline constexpr int32_t Tires = 23;
inline constexpr int32_t Wheels = 25;
inline constexpr int32_t Graphics = 26;
inline constexpr int32_t Turbo = 33;
inline constexpr int32_t Supercharger = 34;
inline constexpr int32_t Nitrous = 35;
inline constexpr int32_t Transmission = 64;
inline constexpr int32_t Paint = 78;
inline constexpr int32_t PerformanceBody = 94;
inline constexpr int32_t Wraps = 95;
}  // namespace GarageCategories
