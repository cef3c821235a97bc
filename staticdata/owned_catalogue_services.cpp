/*
 * Connects the owned-car rules to the static data libraries through two small adapters, one for
 * catalogue look-ups and one for engine-wear settings. Installing registers one instance of each;
 * from then on every request is passed to the libraries, and the adapters keep no data of their
 * own.
 */
#include "staticdata/owned_catalogue_services.h"

#include "model/car_color.h"
#include "model/engine_part.h"
#include "model/owned_services.h"
#include "model/tire.h"
#include "model/wheel.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_parts.h"

namespace {

using StaticDataParts::Libraries;

class OwnedCatalogueLibraryLookup final : public OwnedCatalogueLookup {
 public:
  std::shared_ptr<EnginePart> EnginePartByEnginePartID(int32_t id) override {
    return Libraries().EnginePartLibrary().GetEnginePartByEnginePartID(id);
  }
  std::shared_ptr<WheelToCar> WheelToCarByWheelIDAndCarID(int32_t wheelId, int32_t carId) override {
    return Libraries().WheelToCarLibrary().GetWheelToCarByWheelIDAndCarID(wheelId, carId);
  }
  std::shared_ptr<TireToCar> TireToCarByTireID(int32_t tireId) override {
    return Libraries().TireToCarLibrary().GetTireToCarByTireID(tireId);
  }
  std::shared_ptr<TireToCar> TireToCarByTireIDAndCarID(int32_t tireId, int32_t carId) override {
    return Libraries().TireToCarLibrary().GetTireToCarByTireIDAndCarID(tireId, carId);
  }
  std::shared_ptr<CarColor> CarColorByCarColorID(int32_t id) override {
    return Libraries().CarColorLibrary().GetCarColorByCarColorID(id);
  }
};

class EngineWearLibrarySettings final : public EngineWearSettingsService {
 public:
  EngineWearSettings Settings() override {
    // The fields are copied out one by one, so the returned value does not depend on the settings
    // object staying loaded.
    const std::shared_ptr<GameSettings>& settings = Libraries().GameSettingsLibrary().GameSettings();
    // Without a settings object the caller gets a default-initialised EngineWearSettings in place
    // of an error.
    if (!settings) return {};
    return {.EngineStressActivateDamage = settings->EngineStressActivateDamage,
            .EngineStressMinHPLossPct = settings->EngineStressMinHPLossPct,
            .EngineStressMaxHPLossPct = settings->EngineStressMaxHPLossPct,
            .MinDurationForFreeOfCharge = settings->MinDurationForFreeOfCharge,
            .RepairCostDivisor = settings->RepairCostDivisor,
            .RushCostPerHour = settings->RushCostPerHour};
  }
};

}  // namespace

void InstallOwnedCatalogueServices() {
  // Static storage keeps both adapters alive after this function returns, which the raw pointers
  // passed to Install rely on. Local objects would leave those pointers dangling.
  static OwnedCatalogueLibraryLookup lookup;
  static EngineWearLibrarySettings wear;
  OwnedCatalogue::Install(&lookup);
  EngineWear::Install(&wear);
}
