/*
 * Finds the car an upgrade package belongs to from the first id of its first non-empty list,
 * trying car parts, then engine parts, then kits. The other ids are not compared, so a package is
 * taken to serve one car.
 */
#include "model/upgrade_package_business_extension.h"

#include <memory>
#include <vector>

#include "model/car.h"
#include "model/car_part.h"
#include "model/catalogue_lookup.h"
#include "model/engine_part.h"
#include "model/inventory_catalogue.h"
#include "model/kit.h"
#include "model/reward_car.h"

namespace BusinessExtension::UpgradePackageBusinessExtension {

int32_t GetCarID(const UpgradePackage& package) {
  if (!package.CarParts().empty()) {
    // A failed look-up ends in 0 here; the engine parts and kits are not tried instead.
    const std::shared_ptr<CarPart> part =
        PartCatalogue::Get().CarPartByCarPartID(package.CarParts().front());
    return part ? part->Record().get_car_id() : 0;
  }
  if (!package.EngineParts().empty()) {
    const std::shared_ptr<EnginePart> part =
        InventoryCatalogue::Get().EnginePartByEnginePartID(package.EngineParts().front());
    if (!part) return 0;
    // An engine part knows only its engine, which may map to several cars; the first one listed is
    // taken.
    const std::vector<int32_t> carIds = InventoryCatalogue::Get().CarIDsFromEngineID(part->EngineID());
    if (carIds.empty()) return 0;
    const std::shared_ptr<Car> car = CarCatalogue::Get().CarByCarID(carIds.front());
    return car ? car->CarID() : 0;
  }
  if (!package.Kits().empty()) {
    const std::shared_ptr<Kit> kit = PartCatalogue::Get().KitByKitID(package.Kits().front());
    return kit ? kit->Record().get_car_id() : 0;
  }
  return 0;
}

}  // namespace BusinessExtension::UpgradePackageBusinessExtension
