// The fixed texts of the catalogue objects: type names, separators, image and asset-bundle
// prefixes. Each is written once here; every rule that shares a text reads it from here.
#pragma once

#include <string_view>

namespace CatalogueTexts {

// Between the two ids of every composite key and object id of the catalogue; the static data
// libraries key their records with the same text.
inline constexpr std::string_view GeneralSeparator = "_";
// Between make and model, year and model, a wheel's name and description.
inline constexpr std::string_view WordSeparator = " ";
// Appended to a display name cut to its first DisplayNameLimit characters.
inline constexpr std::string_view EllipsisSuffix = "...";
inline constexpr std::size_t DisplayNameLimit = 15;
// Between an asset bundle's name and its version in a download URL.
inline constexpr std::string_view VersionSeparator = "?v=";
// Between the (type, id) pieces of an upgrade path.
inline constexpr std::string_view PathSeparator = "/";

inline constexpr std::string_view CarType = "Car";
inline constexpr std::string_view BrandType = "Brand";
inline constexpr std::string_view CarMakeType = "CarMake";
inline constexpr std::string_view CarColorType = "CarColor";
inline constexpr std::string_view CarPieceType = "CarPiece";

inline constexpr std::string_view StockCarImagePrefix = "stockcar_";
inline constexpr std::string_view MakeImagePrefix = "make_";
inline constexpr std::string_view CarBundlePrefix = "car_";
inline constexpr std::string_view CarAssetPrefix = "carasset_";
inline constexpr std::string_view MakeImageURLPrefix = "makes/make_";
inline constexpr std::string_view MakeSmallImagePiece = "_small.png?v=";
inline constexpr std::string_view MakeLargeImagePiece = "_large.png?v=";

// Root of every colour's upgrade path: one (type, id) pair, so the path stays a list of pairs.
inline constexpr std::string_view ColorPathRoot = "Paint/0/";
inline constexpr std::string_view PieceIDPrefix = "CarPiece_";
inline constexpr std::string_view PieceImagePrefix = "carpiece_";
inline constexpr std::string_view WrapFilePrefix = "wraps/wrap_";
inline constexpr std::string_view WrapVersionPiece = ".png?v=";

inline constexpr std::string_view DeprecatedCategory23Error =
    "Default part asked for the deprecated car-part category 23";
inline constexpr std::string_view DeprecatedCategory25Error =
    "Default part asked for the deprecated car-part category 25";

}  // namespace CatalogueTexts
