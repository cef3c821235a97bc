// The fixed texts of the part, kit, wheel and tyre objects: their type names, object-id
// prefixes, asset names and separators. Each is written once here; the owned rows, the garage
// trees and the libraries that share a text read it from here. No text holds a "/", the
// separator of upgrade paths.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/catalogue_texts.h"

namespace PartTexts {

// Type names, each the name of its kind in upgrade paths and garage-tree nodes.
inline constexpr std::string_view CarPartType = "BodyPart";
inline constexpr std::string_view EnginePartType = "EngineUpgradePart";
inline constexpr std::string_view PartCategoryType = "PartCategory";
inline constexpr std::string_view KitType = "Kit";
inline constexpr std::string_view WheelType = "Wheel";
inline constexpr std::string_view WheelToCarType = "WheelToCar";
inline constexpr std::string_view TireToCarType = "TireToCar";

// Kind names of parts, also the object names of the part libraries.
inline constexpr std::string_view CarPartKind = "CarPart";
inline constexpr std::string_view EnginePartKind = "EnginePart";

// Object-id prefixes: "<prefix><id>".
inline constexpr std::string_view PartCategoryIDPrefix = "PartCategory_";
inline constexpr std::string_view KitIDPrefix = "Kit_";

// Asset bundles.
inline constexpr std::string_view EmbeddedAssetSuffix = ".unity3d";
// Category 23 (tyres) has one embedded bundle for every part filed under it.
inline constexpr std::string_view Category23AssetName = "23_tires.unity3d";
// All tyres share one downloadable bundle.
inline constexpr std::string_view TireBundlePiece = "tires";
inline constexpr std::string_view PartCategoryAssetPrefix = "partcategory_";

// Between a brand's name and a part's or wheel's name.
inline constexpr std::string_view BrandSeparator = " ";

// The composite id of two ids: "<first>_<second>", the form of the catalogue's two-id keys.
inline std::string CompositeID(int32_t first, int32_t second) {
  std::string id = std::to_string(first);
  id += CatalogueTexts::GeneralSeparator;
  id += std::to_string(second);
  return id;
}

}  // namespace PartTexts
