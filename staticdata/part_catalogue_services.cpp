/*
 * Lets the part, wheel, tire and kit models query the catalogue without depending on the library
 * classes. Two stateless adapters forward each request to a library, or for a single body part to
 * StaticDataManager. InstallPartCatalogueServices registers them and also sets up the owned-car
 * look-ups, so one call wires all of these services.
 */
#include "staticdata/part_catalogue_services.h"

#include "model/brand.h"
#include "model/catalogue_lookup.h"
#include "model/part_lookup.h"
#include "staticdata/owned_catalogue_services.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "staticdata/static_data_parts.h"

namespace {

using StaticDataParts::Libraries;

class PartModelLibraryLookup final : public PartModelLookup {
 public:
  std::shared_ptr<PartCategory> PartCategoryByPartCategoryID(int32_t id) override {
    return Libraries().PartCategoryLibrary().GetPartCategoryByPartCategoryID(id);
  }
  PartCategoryList PartCategoriesWithParentID(int32_t parentId) override {
    return Libraries().PartCategoryLibrary().GetAllPartCategoriesWithParentPartCategoryIDNumber(
        parentId);
  }
  IPartList PartsOfPartCategory(int32_t categoryId) override {
    return Libraries().PartFusionStaticDataLibrary().GetAllPartsBelongingToPartCategoryIDNumber(
        categoryId);
  }
  // Gives the car's new categories followed by the engine's; a category with new parts on both
  // sides is listed twice.
  std::vector<int32_t> NewPartCategoryIDs(int32_t carId, int32_t engineId) override {
    return Libraries().PartFusionStaticDataLibrary().GetAllPartCategoryIDsOfPartsThatAreNewForCarID(
        carId, engineId);
  }
  // Hands back part objects, although the library method it calls speaks of ids.
  EnginePartList EnginePartsOfCategoryAndEngine(int32_t categoryId, int32_t engineId) override {
    return Libraries().EnginePartLibrary().GetEnginePartIDsBelongingToPartCategoryIDNumber(
        categoryId, engineId);
  }
  std::shared_ptr<Wheel> WheelByWheelID(int32_t id) override {
    return Libraries().WheelLibrary().GetWheelByWheelID(id);
  }
  std::shared_ptr<Tire> TireByTireID(int32_t id) override {
    return Libraries().TireLibrary().GetTireByTireID(id);
  }
  int32_t DefaultWheelSize(int32_t carId) override {
    return Libraries().WheelToCarLibrary().GetDefaultWheelSize(carId);
  }
  std::shared_ptr<Brand> BrandByBrandID(int32_t id) override {
    const MiniDataTypes::MiniBrand* record =
        Libraries().BrandLibrary().GetMiniObjectFromUniqueID(id);
    // Builds a new Brand on each call, so two requests for one id give separate objects.
    // Categories differ: their library hands out the same shared object each time.
    return record ? std::make_shared<Brand>(*record) : nullptr;
  }
};

class PartLibraryLookup final : public PartCatalogueLookup {
 public:
  std::shared_ptr<CarPart> CarPartByCarPartID(int32_t id) override {
    // Goes through StaticDataManager and not through the library directly, unlike the other
    // look-ups of this class.
    return StaticDataManager::SharedInstance().CarPartByCarPartID(id);
  }
  std::vector<std::shared_ptr<IPart>> PartsWithBrandID(int32_t brandId) override {
    return Libraries().PartFusionStaticDataLibrary().GetAllPartsWithBrandIDNumber(brandId);
  }
  int32_t TireIDFromCarIDForSelectedStage(int32_t carId, int32_t stage) override {
    return Libraries().TireToCarLibrary().GetTireIDFromCarIDForSelectedStage(carId, stage);
  }
  int32_t WheelIDFromCarIDForSelectedStage(int32_t carId, int32_t stage) override {
    return Libraries().WheelToCarLibrary().GetWheelIDFromCarIDForSelectedStage(carId, stage);
  }
  std::shared_ptr<Kit> KitByKitID(int32_t id) override {
    return Libraries().KitLibrary().GetKitByKitID(id);
  }
  // A catalogue kit is not a part: seen as one it is nothing.
  std::shared_ptr<IPart> KitPartByKitID(int32_t /*id*/) override { return nullptr; }
};

}  // namespace

void InstallPartCatalogueServices() {
  // Both adapters must outlive this call because their addresses are handed to Install; being
  // static, they last until the program ends.
  static PartModelLibraryLookup modelLookup;
  static PartLibraryLookup partLookup;
  PartModelCatalogue::Install(&modelLookup);
  PartCatalogue::Install(&partLookup);
  // The owned-car services have their own installer; calling it here means that whoever installs
  // the part look-ups gets those as well.
  InstallOwnedCatalogueServices();
}
