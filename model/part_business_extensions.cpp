/*
 * Builds asset addresses and display names for catalogue objects and finds their related brands,
 * categories and engine parts. The public functions read ids and versions from the object and hand
 * them to the small helpers at the top, which fix the layout of the names. A change in one of
 * those helpers therefore reaches several kinds of object at once.
 */
#include "model/part_business_extensions.h"

#include "foundation/juv_log.h"
#include "model/brand.h"
#include "model/car_part.h"
#include "model/catalogue_texts.h"
#include "model/engine_part.h"
#include "model/kit.h"
#include "model/model_services.h"
#include "model/part_category.h"
#include "model/part_lookup.h"
#include "model/part_texts.h"
#include "model/tire.h"
#include "model/wheel.h"

namespace {

// "<base URL><name>?v=<version>".
std::string DownloadURL(const std::string& name, int32_t version) {
  // The version is part of the address, so a raised asset version gives a new address for the same
  // name.
  std::string url = ServiceSlot<AssetPathService>::Get().UnityAssetBaseURL();
  url += name;
  url += CatalogueTexts::VersionSeparator;
  url += std::to_string(version);
  return url;
}

// The order of the two numbers matters: 12 and 57 give 12_57, another name than 57_12.
std::string BundleName(int32_t first, int32_t second) {
  return PartTexts::CompositeID(first, second);
}

std::string LocalURL(const std::string& name, int32_t version) {
  return ServiceSlot<AssetPathService>::Get().CarAssetLocalURL(name, version);
}

// Only a missing brand drops the separator; a brand with an empty name still puts it in front of
// the name.
std::string WithBrand(const std::shared_ptr<Brand>& brand, const std::string& name) {
  if (!brand) return name;
  return brand->BrandName() + std::string(PartTexts::BrandSeparator) + name;
}

}  // namespace

namespace BusinessExtension::CarPartBusinessExtension {

// The category id written for a body part is that of its category object (0, with a warning,
// without one).
static int32_t CategoryIDOf(const CarPart& part) {
  // The id is taken from the category object that was found, so a part whose category the
  // catalogue does not know ends as 0: display id 57 then gives the bundle name 0_57.
  const std::shared_ptr<::PartCategory> category = part.partCategory();
  if (!category) {
    JUVLog::Warning("CarPart " + std::to_string(part.DisplayID()) +
                    ": no catalogue part category; its asset address uses category 0");
    return 0;
  }
  return category->PartCategoryID();
}

std::string UnityDownloadURL(const CarPart& part) {
  return DownloadURL(BundleName(CategoryIDOf(part), part.DisplayID()), part.AssetVersion());
}

std::string UnityEmbeddedAssetURL(const CarPart& part) {
  const int32_t categoryId = CategoryIDOf(part);
  // The display id plays no part in this branch, so parts of this category differ only by asset
  // version. UnityDownloadURL has no such case and still builds the name from category and display
  // id.
  if (categoryId == 23)
    return LocalURL(std::string(PartTexts::Category23AssetName), part.AssetVersion());
  return LocalURL(
      BundleName(categoryId, part.DisplayID()) + std::string(PartTexts::EmbeddedAssetSuffix),
      part.AssetVersion());
}

}  // namespace BusinessExtension::CarPartBusinessExtension

namespace BusinessExtension::KitBusinessExtension {

std::shared_ptr<::PartCategory> PartCategory(const Kit& kit) {
  std::shared_ptr<::PartCategory> category =
      PartModelCatalogue::Get().PartCategoryByPartCategoryID(kit.Record().get_part_category_id());
  // The null is still returned after the warning, so callers must test the result.
  if (!category) {
    JUVLog::Warning("Kit " + std::to_string(kit.KitID()) + " names no catalogue part category " +
                    std::to_string(kit.Record().get_part_category_id()));
  }
  return category;
}

std::vector<std::shared_ptr<EnginePart>> GetAllEnginePartIDsbelongingToKitWithEngineID(
    const Kit& kit, int32_t engineID) {
  // The search starts at the parent category of the kit's parts, which is read separately from the
  // kit's own category, and takes only its direct children; parts filed deeper are not collected.
  const PartCategoryList categories =
      PartModelCatalogue::Get().PartCategoriesWithParentID(kit.KitPartsParentCategoryID());
  std::vector<std::shared_ptr<EnginePart>> parts;
  parts.reserve(categories.size());
  for (const std::shared_ptr<::PartCategory>& category : categories) {
    EnginePartList ofCategory = PartModelCatalogue::Get().EnginePartsOfCategoryAndEngine(
        category->Record().get_part_category_id(), engineID);
    parts.insert(parts.end(), ofCategory.begin(), ofCategory.end());
  }
  return parts;
}

}  // namespace BusinessExtension::KitBusinessExtension

namespace BusinessExtension::PartBusinessExtension {

std::shared_ptr<::Brand> Brand(const IPart& part) {
  return PartModelCatalogue::Get().BrandByBrandID(part.BrandID());
}

std::string NameWithBrand(const IPart& part) {
  return WithBrand(Brand(part), part.Name());
}

}  // namespace BusinessExtension::PartBusinessExtension

namespace BusinessExtension::PartCategoryBusinessExtension {

std::shared_ptr<::PartCategory> ParentPartCategory(const ::PartCategory& category) {
  const int32_t parentId = category.Record().get_parent_part_category_id();
  std::shared_ptr<::PartCategory> parent =
      PartModelCatalogue::Get().PartCategoryByPartCategoryID(parentId);
  // A top-level category has a parent id of 0 or less and takes this path too when the catalogue
  // holds no such id, so null does not by itself mean broken data.
  if (!parent) {
    JUVLog::Warning("Part category " + std::to_string(category.ID()) +
                    " names no catalogue parent category " + std::to_string(parentId));
  }
  return parent;
}

// The second number is the asset version and not an id: category 5 at version 2 gives
// partcategory_5_2.
std::string AssetFileIdentifier(const ::PartCategory& category) {
  return std::string(PartTexts::PartCategoryAssetPrefix) +
         BundleName(category.Record().get_part_category_id(),
                    category.Record().get_asset_version());
}

}  // namespace BusinessExtension::PartCategoryBusinessExtension

namespace BusinessExtension::TireBusinessExtension {

std::string UnityDownloadURL(const Tire& tire) {
  return DownloadURL(std::string(PartTexts::TireBundlePiece), tire.Record().get_asset_version());
}

std::string UnityEmbeddedAssetURL(const Tire& tire) {
  const auto& record = tire.Record();
  // Unlike the download address, the local name carries the tyre id, so tyres are told apart by
  // file name here.
  return LocalURL(BundleName(record.get_part_category_id(), record.get_tire_id()) +
                      std::string(PartTexts::EmbeddedAssetSuffix),
                  record.get_asset_version());
}

}  // namespace BusinessExtension::TireBusinessExtension

namespace BusinessExtension::WheelBusinessExtension {

std::string UnityDownloadURL(const Wheel& wheel) {
  const auto& record = wheel.Record();
  return DownloadURL(BundleName(record.get_part_category_id(), record.get_wheel_id()),
                     record.get_asset_version());
}

std::string EmbeddedAssetFileName(int32_t partCategoryId, int32_t wheelId) {
  // UnityEmbeddedAssetURL takes its name from here, so a change to this layout also changes which
  // local file is looked up.
  return BundleName(partCategoryId, wheelId) + std::string(PartTexts::EmbeddedAssetSuffix);
}

std::string UnityEmbeddedAssetURL(const Wheel& wheel) {
  const auto& record = wheel.Record();
  return LocalURL(EmbeddedAssetFileName(record.get_part_category_id(), record.get_wheel_id()),
                  record.get_asset_version());
}

std::shared_ptr<::Brand> Brand(const Wheel& wheel) {
  return PartModelCatalogue::Get().BrandByBrandID(wheel.Record().get_brand_id());
}

std::string NameWithBrand(const Wheel& wheel) {
  return WithBrand(Brand(wheel), wheel.Name());
}

std::string NameWithDescription(const Wheel& wheel) {
  // The brand is not part of this text; NameWithBrand supplies it without the description.
  return wheel.Name() + std::string(CatalogueTexts::WordSeparator) + wheel.Description();
}

}  // namespace BusinessExtension::WheelBusinessExtension
