/*
 * Answers the model's catalogue questions by forwarding them to the shared libraries, or to the
 * facade for the two colour lists, which it returns ordered by sort_order. The bridge holds no
 * data of its own, so what is kept or rebuilt between loads is decided behind it.
 */
#include "staticdata/catalogue_lookup_bridge.h"

#include "model/catalogue_lookup.h"
#include "model/catalogue_texts.h"
#include "staticdata/composite_key.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "staticdata/static_data_parts.h"

// Both sides must agree for a text such as "12_3500" to be read back as the pair 12 and 3500. The
// size is tested first, so the index is evaluated only for a one-character separator.
static_assert(CatalogueTexts::GeneralSeparator.size() == 1 &&
                  CatalogueTexts::GeneralSeparator[0] == CompositeKeySeparator,
              "the model and the libraries must share one composite-key separator");

namespace {

using StaticDataParts::Libraries;

class CatalogueLookupBridge final : public CarCatalogueLookup {
 public:
  std::shared_ptr<Car> CarByCarID(int32_t id) override {
    return Libraries().CarLibrary().GetCarByCarID(id);
  }
  // A miss is not silent: the library logs it and may open the restart alert before null comes
  // back.
  std::shared_ptr<model::Engine> EngineByEngineID(int32_t id) override {
    return Libraries().EngineLibrary().GetEngineByEngineID(id);
  }
  std::shared_ptr<CarClass> CarClassByCarClassID(int32_t id) override {
    return Libraries().CarClassLibrary().GetCarClassByCarClassID(id);
  }
  std::shared_ptr<CarMake> CarMakeByCarMakeID(int32_t id) override {
    return Libraries().CarMakeLibrary().GetCarMakeByCarMakeID(id);
  }
  CarList CarsWithMakeID(int32_t makeId) override {
    return Libraries().CarLibrary().GetAllCarsWithMakeIDNumber(makeId);
  }
  CarList CarsWithEngineID(int32_t engineId) override {
    return Libraries().CarLibrary().GetAllCarsWithCarEngineIDNumber(engineId);
  }
  CarColorList StockCarColorsForCarID(int32_t carId) override {
    return StaticDataManager::SharedInstance().StockCarColorsForCarID(carId);
  }
  CarColorList GlobalCarColors() override {
    return StaticDataManager::SharedInstance().GlobalCarColors();
  }
  // Shares the list the library keeps; an engine without rows yields an empty list, not null.
  std::shared_ptr<const EngineTorqueList> TorquesForEngineID(int32_t engineId) override {
    return Libraries().EngineTorqueLibrary().GetAllEngineTorquesForEngineIDNumber(engineId);
  }
  std::shared_ptr<const GearRatioList> GearRatiosForEngineID(int32_t engineId) override {
    return Libraries().GearRatioLibrary().GetAllGearRatiosByEngineIDNumber(engineId);
  }
  const std::vector<MiniDataTypes::MiniWheel>* WheelRecords() override {
    return Libraries().WheelLibrary().GetVectorOfAllMinis();
  }
};

}  // namespace

void InstallCatalogueLookupBridge() {
  // Static, so the installed pointer outlives this call, and calling again installs the same
  // object.
  static CatalogueLookupBridge bridge;
  CarCatalogue::Install(&bridge);
}
