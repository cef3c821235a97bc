// The game rules over catalogue parts, kits, part categories, wheels and tyres: the names under
// which their 3D asset bundles are downloaded or found on the device, their brand and display
// names, a category's parent and the engine parts a kit brings for an engine. Stateless
// functions taking the object first; every call reads the catalogue afresh. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Brand;
class CarPart;
class EnginePart;
class IPart;
class Kit;
class PartCategory;
class Tire;
class Wheel;

namespace BusinessExtension::CarPartBusinessExtension {
// "<base URL><category id>_<display id>?v=<asset version>": parts sharing a display id share
// one bundle.
std::string UnityDownloadURL(const CarPart& part);
// The local file of the part's bundle, or empty when it is not on the device. Category 23 has
// one fixed bundle.
std::string UnityEmbeddedAssetURL(const CarPart& part);
}  // namespace BusinessExtension::CarPartBusinessExtension

namespace BusinessExtension::KitBusinessExtension {
// The kit's own category, or null.
std::shared_ptr<::PartCategory> PartCategory(const Kit& kit);
// The engine's parts in each child category of the kit, category by category (the parts, not
// their ids).
std::vector<std::shared_ptr<EnginePart>> GetAllEnginePartIDsbelongingToKitWithEngineID(
    const Kit& kit, int32_t engineID);
}  // namespace BusinessExtension::KitBusinessExtension

namespace BusinessExtension::PartBusinessExtension {
// The brand of the part's `BrandID`, or null.
std::shared_ptr<::Brand> Brand(const IPart& part);
// "<brand name> <name>", or the name alone without a brand.
std::string NameWithBrand(const IPart& part);
}  // namespace BusinessExtension::PartBusinessExtension

namespace BusinessExtension::PartCategoryBusinessExtension {
// The category of the parent id; null, with a warning, when the catalogue has none.
std::shared_ptr<::PartCategory> ParentPartCategory(const ::PartCategory& category);
// "partcategory_<id>_<asset version>".
std::string AssetFileIdentifier(const ::PartCategory& category);
}  // namespace BusinessExtension::PartCategoryBusinessExtension

namespace BusinessExtension::TireBusinessExtension {
// Every tyre shares one bundle: only the asset version tells two URLs apart.
std::string UnityDownloadURL(const Tire& tire);
std::string UnityEmbeddedAssetURL(const Tire& tire);
}  // namespace BusinessExtension::TireBusinessExtension

namespace BusinessExtension::WheelBusinessExtension {
std::string UnityDownloadURL(const Wheel& wheel);
// The same file name the wheel library lists for the asset loader.
std::string UnityEmbeddedAssetURL(const Wheel& wheel);
// "<category id>_<wheel id><embedded-asset suffix>".
std::string EmbeddedAssetFileName(int32_t partCategoryId, int32_t wheelId);
std::shared_ptr<::Brand> Brand(const Wheel& wheel);
std::string NameWithBrand(const Wheel& wheel);
// "<name> <description>"; an empty description still adds the separator.
std::string NameWithDescription(const Wheel& wheel);
}  // namespace BusinessExtension::WheelBusinessExtension
