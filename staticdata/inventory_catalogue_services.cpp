/*
 * Answers the model's inventory look-ups by forwarding them to shared singletons. Most go to
 * StaticDataManager through Facade; those for wheel fit, wheel sizes, wheel rewards and the
 * currency divisor go to the individual libraries. The look-up object has no fields and asks for
 * its source on each call, so it holds no copy that a reload would have to refresh.
 */
#include "staticdata/inventory_catalogue_services.h"

#include "model/inventory_catalogue.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "staticdata/static_data_parts.h"

namespace {

using StaticDataParts::Libraries;
StaticDataManager& Facade() {
  return StaticDataManager::SharedInstance();
}

class InventoryCatalogueLibraryLookup final : public InventoryCatalogueLookup {
 public:
  // Gives the address of the list that Cars() refers to, so a change made through the pointer
  // lands in that list.
  std::vector<std::shared_ptr<Car>>* Cars() override { return &Facade().Cars(); }
  int32_t CarPiecesRequiredByCarID(int32_t carId) override {
    return Facade().GetCarPiecesRequiredByCarID(carId);
  }
  std::shared_ptr<CarColor> CarColorForCarColorID(int32_t id) override {
    return Facade().CarColorForCarColorID(id);
  }
  std::shared_ptr<EnginePart> EnginePartByEnginePartID(int32_t id) override {
    return Facade().EnginePartByEnginePartID(id);
  }
  std::vector<int32_t> CarIDsFromEngineID(int32_t engineId) override {
    return Facade().GetCarIDsFromEngineID(engineId);
  }
  std::vector<std::shared_ptr<WheelToCar>> WheelsToCarForWheelID(int32_t wheelId) override {
    return Facade().GetWheelsToCarForWheelID(wheelId);
  }
  bool HasWheelToCar(int32_t wheelId, int32_t carId) override {
    // The answer is whether a row exists: the search goes through the car's rows and gives null
    // when none has this wheel.
    return Libraries().WheelToCarLibrary().GetWheelToCarByWheelIDAndCarID(wheelId, carId) != nullptr;
  }
  std::vector<int32_t> WheelSizes(int32_t wheelId, int32_t carId) override {
    return Libraries().WheelToCarLibrary().GetWheelSizes(wheelId, carId);
  }
  int32_t WheelIDByWheelRewardID(int32_t wheelRewardId) override {
    return Libraries().WheelRewardLibrary().GetWheelIDByWheelRewardID(wheelRewardId);
  }
  std::shared_ptr<WheelReward> WheelRewardByWheelRewardID(int32_t id) override {
    return Libraries().WheelRewardLibrary().GetWheelRewardByWheelRewardID(id);
  }
  std::shared_ptr<UpgradePackage> UpgradePackageByPackageID(int32_t id) override {
    return Facade().GetUpgradePackage(id);
  }
  int32_t CurrencyConvertorDivisor() override {
    const auto& settings = Libraries().GameSettingsLibrary().GameSettings();
    // Callers that divide by this must allow for 0, because the settings object starts with zero
    // values and keeps them until a load stores the row.
    return settings ? settings->CurrencyConvertorDivisor : 0;
  }
  int32_t SellValuePercentForInventoryItems() override {
    return Facade().GameSettings().SellValuePercentForInventoryItems;
  }
  int32_t InventoryItemExpirationInMinutes() override {
    return Facade().GameSettings().InventoryItemExpirationInMinutes;
  }
};

}  // namespace

void InstallInventoryCatalogueServices() {
  // Static storage keeps the object alive after this function returns, so the pointer given to
  // Install stays valid. A second call passes the same object again.
  static InventoryCatalogueLibraryLookup lookup;
  InventoryCatalogue::Install(&lookup);
}
