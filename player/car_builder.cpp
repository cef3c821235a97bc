#include "player/car_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_color.h"
#include "model/car_part.h"
#include "model/engine.h"
#include "model/engine_part.h"
#include "model/ss_user_car.h"
#include "model/tire.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_car_list_rules.h"
#include "model/user_car_performance_car.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "model/wheel.h"
#include "model/wheel_and_tire_configuration.h"
#include "staticdata/kit_wheel_tire_libraries.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

namespace CarRules = BusinessExtension::UserCarBusinessExtension;
namespace EngineRules = BusinessExtension::UserEngineBusinessExtension;

constexpr int32_t kStockStage = 0;
constexpr int32_t kTurboBoostType = 1;
constexpr int32_t kSuperchargerBoostType = 2;

bool IsExcludedCarPartCategory(int32_t categoryId) {
  return std::ranges::find(CarBuilder::ExcludedCarPartCategoryIDs, categoryId) !=
         std::end(CarBuilder::ExcludedCarPartCategoryIDs);
}

// The library answers -1 when the car has no row of that stage; the car then gets id 0.
int32_t StockRowID(int32_t found, const char* what, int32_t carId) {
  if (found > 0) return found;
  JUVLog::Warning(std::string("CarBuilder: the catalogue has no stage-0 ") + what + " for car " +
                  std::to_string(carId) + "; the car gets " + what + " 0");
  return 0;
}

int16_t WheelDiameter(int32_t diameter) {
  if (diameter < std::numeric_limits<int16_t>::min() ||
      diameter > std::numeric_limits<int16_t>::max()) {
    JUVLog::Warning("CarBuilder: wheel diameter " + std::to_string(diameter) +
                    " is out of range; it is clamped");
  }
  return static_cast<int16_t>(std::clamp<int32_t>(diameter, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

bool ContainsColour(const std::vector<std::shared_ptr<CarColor>>& colours, int32_t colourId) {
  return std::ranges::any_of(colours, [&](const std::shared_ptr<CarColor>& listed) {
    return listed && listed->CarColorID() == colourId;
  });
}

}  // namespace

std::shared_ptr<UserCar> CarBuilder::BuildCarForUser(const std::shared_ptr<Car>& car,
                                                     const std::shared_ptr<CarColor>& color,
                                                     const std::shared_ptr<User>& user) {
  if (!car) {
    JUVLog::Error("CarBuilder: no catalogue car to build");
    return nullptr;
  }
  // Checked before anything is taken from the user, so a failed build uses no user car id.
  const std::shared_ptr<model::Engine> engine = BusinessExtension::CarBusinessExtension::Engine(*car);
  if (!engine) {
    JUVLog::Error("CarBuilder: the catalogue has no engine " + std::to_string(car->EngineID()) +
                  " for car " + std::to_string(car->CarID()) + "; no car is built");
    return nullptr;
  }
  // The last id comes from the log-in reply; at the top of the int range there is no next one.
  if (user && user->LastUserCarID == std::numeric_limits<int32_t>::max()) {
    JUVLog::Error("CarBuilder: the user's last car id is at the top of the int range; "
                  "no car is built");
    return nullptr;
  }

  std::shared_ptr<CarColor> colour = color;
  if (!colour) colour = BusinessExtension::CarBusinessExtension::DefaultColor(*car);
  if (!colour) {
    JUVLog::Warning("CarBuilder: car " + std::to_string(car->CarID()) +
                    " has no colour at all; it gets colour 0");
  }

  auto built = std::make_shared<UserCar>();
  built->CarID = car->CarID();
  built->BodyColorID = colour ? colour->CarColorID() : 0;
  built->WrapID = car->WrapID();
  built->ImgVersion = 0;
  if (user) {
    user->LastUserCarID += 1;
    built->UserCarID = user->LastUserCarID;
  }

  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  for (const std::shared_ptr<CarPart>& part :
       catalogue.CarPartsForCarID(car->CarID(), kStockStage, false)) {
    if (part && !IsExcludedCarPartCategory(part->PartCategoryID())) {
      AddUserCarPart(part, built, false);
    }
  }

  StaticDataLibraryManager& libraries = StaticDataLibraryManager::SharedInstance();
  const int32_t wheelId = StockRowID(
      libraries.WheelToCarLibrary().GetWheelIDFromCarIDForSelectedStage(car->CarID(), kStockStage),
      "wheel", car->CarID());
  const int32_t tireId = StockRowID(
      libraries.TireToCarLibrary().GetTireIDFromCarIDForSelectedStage(car->CarID(), kStockStage),
      "tyre", car->CarID());
  built->WheelAndTireConfiguration =
      std::make_shared<WheelAndTireConfiguration>(tireId, wheelId, car->CarID());
  built->WheelAndTireConfiguration->UserCar = built;
  if (const auto& wheel = built->WheelAndTireConfiguration->InstalledWheels) {
    wheel->UserCar = built;
    wheel->WheelAndTireConfiguration = built->WheelAndTireConfiguration;
  }

  auto userEngine = std::make_shared<UserEngine>();
  userEngine->EngineID = engine->EngineID();
  userEngine->UserCar = built;
  userEngine->Damage = 0;
  built->UserEngine = userEngine;
  for (const std::shared_ptr<EnginePart>& part :
       catalogue.EnginePartsForEngineID(engine->EngineID(), kStockStage, false)) {
    AddUserEnginePart(part, userEngine, false);
  }

  if (engine->BoostType() == kTurboBoostType && engine->TurboKitID() != 0) {
    AddKitWithID(engine->TurboKitID(), userEngine, false);
  } else if (engine->BoostType() == kSuperchargerBoostType && engine->SuperChargerKitID() != 0) {
    AddKitWithID(engine->SuperChargerKitID(), userEngine, false);
  }

  userEngine->FinalGearRatio = engine->FinalGearRatio();

  const std::shared_ptr<const GearRatioList> ratios = engine->GearRatios();
  if (!ratios || ratios->empty()) {
    JUVLog::Error("CarBuilder: the engine of " + car->Model() + " has no gear ratios");
  } else {
    std::vector<std::shared_ptr<GearRatio>> sorted(ratios->begin(), ratios->end());
    std::ranges::stable_sort(sorted, [](const auto& a, const auto& b) {
      return (a ? a->Gear() : 0) < (b ? b->Gear() : 0);
    });
    for (const std::shared_ptr<GearRatio>& ratio : sorted) {
      if (!ratio) continue;
      auto owned = std::make_shared<UserGearRatio>();
      owned->Gear = ratio->Gear();
      owned->Ratio = ratio->Ratio();
      owned->UserEngine = userEngine;
      userEngine->AddGearRatiosObject(owned);
    }
  }

  const double now = GameTimer::SharedInstance().GetTime();
  if (user) BusinessExtension::AddCarsObject(*user, built);
  built->PurchaseStartDate = static_cast<int64_t>(std::trunc(now));

  CarRules::CalculateCarValues(*built);
  return built;
}

std::shared_ptr<UserCar> CarBuilder::BuildAICar(const std::shared_ptr<Car>& car,
                                                const std::shared_ptr<CarColor>& color,
                                                const std::shared_ptr<User>& user) {
  if (!car) return BuildCarForUser(car, color, user);
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  const auto stock = catalogue.StockCarColorsForCarID(car->CarID());
  std::shared_ptr<CarColor> colour = color;
  if (colour && !ContainsColour(stock, colour->CarColorID()) &&
      !ContainsColour(catalogue.GlobalCarColors(), colour->CarColorID())) {
    colour = nullptr;
  }
  if (!colour && color) {
    colour = stock.empty() ? nullptr : stock.front();
  }
  // Without a stock colour the build takes the car's default colour.
  return BuildCarForUser(car, colour, user);
}

std::shared_ptr<UserCar> CarBuilder::BuildCarColorCarPartArrayEnginePartArray(
    const std::shared_ptr<Car>& car, const std::shared_ptr<CarColor>& color,
    const std::vector<std::shared_ptr<CarPart>>& carParts,
    const std::vector<std::shared_ptr<EnginePart>>& engineParts,
    const std::shared_ptr<Wheel>& wheel, int32_t diameter, const std::shared_ptr<Tire>& tire) {
  std::shared_ptr<UserCar> built = BuildCarForUser(car, color, nullptr);
  if (!built) return nullptr;

  for (const std::shared_ptr<CarPart>& part : carParts) {
    if (!part) continue;
    auto row = std::make_shared<UserCarPart>(part);
    row->SetInstallStartDate(0);
    row->UserCar = built;
    BusinessExtension::UserPartList replaced;
    CarRules::SetInstalledCarPart(built, row, part->PartCategoryID(), &replaced);
  }
  for (const std::shared_ptr<EnginePart>& part : engineParts) {
    if (!part) continue;
    auto row = std::make_shared<UserEnginePart>(part);
    row->SetInstallStartDate(0);
    row->UserEngine = built->UserEngine;
    BusinessExtension::UserPartList replaced;
    EngineRules::SetInstalledEnginePart(*built->UserEngine, row, part->PartCategoryID(),
                                        &replaced);
  }

  const auto& configuration = built->WheelAndTireConfiguration;
  if (wheel) {
    auto row = StaticDataLibraryManager::SharedInstance()
                   .WheelToCarLibrary()
                   .GetWheelToCarByWheelIDAndCarID(wheel->WheelID(), car->CarID());
    if (!row) {
      JUVLog::Warning("CarBuilder: the catalogue has no wheel " + std::to_string(wheel->WheelID()) +
                      " for car " + std::to_string(car->CarID()));
    }
    auto owned = std::make_shared<UserWheel>(std::move(row), WheelDiameter(diameter));
    owned->WheelID = wheel->WheelID();
    owned->Diameter = WheelDiameter(diameter);
    owned->UserCar = built;
    owned->WheelAndTireConfiguration = configuration;
    configuration->InstalledWheels = owned;
  }
  if (tire) configuration->InstalledTireID = tire->TireID();
  return built;
}

void CarBuilder::AddUserCarPart(const std::shared_ptr<CarPart>& part,
                                const std::shared_ptr<UserCar>& car, bool isTemporary) {
  if (!part || !car) return;
  auto row = std::make_shared<UserCarPart>(part);
  row->IsTemporary = isTemporary;
  row->UserCar = car;
  CarRules::SetInstalledCarPart(car, row, part->PartCategoryID(), nullptr);
}

void CarBuilder::AddUserEnginePart(const std::shared_ptr<EnginePart>& part,
                                   const std::shared_ptr<UserEngine>& engine, bool isTemporary) {
  if (!part || !engine || part->PartCategoryID() == ExcludedEnginePartCategoryID) return;
  auto row = std::make_shared<UserEnginePart>(part);
  row->IsTemporary = isTemporary;
  row->UserEngine = engine;
  EngineRules::SetInstalledEnginePart(*engine, row, part->PartCategoryID(), nullptr);
}

void CarBuilder::AddKitWithID(int32_t kitID, const std::shared_ptr<UserEngine>& engine,
                              bool /*isTemporary*/) {
  if (!engine) return;
  auto kit = std::make_shared<UserKit>(kitID);
  kit->UserEngine = engine;
  kit->UserCar = engine->UserCar;
  EngineRules::SetInstalledKit(*engine, kit, nullptr, nullptr);
}

void CarBuilder::AddUserWheel(const std::shared_ptr<Wheel>& wheel,
                              const std::shared_ptr<UserCar>& car, int32_t diameter,
                              bool isTemporary) {
  if (!wheel || !car) return;
  auto& configuration = car->WheelAndTireConfiguration;
  if (!configuration) {
    JUVLog::Warning("CarBuilder: car " + car->ObjectID() +
                    " has no wheel and tyre set-up; wheel " + std::to_string(wheel->WheelID()) +
                    " is not added");
    return;
  }
  auto row = StaticDataLibraryManager::SharedInstance()
                 .WheelToCarLibrary()
                 .GetWheelToCarByWheelIDAndCarID(wheel->WheelID(), car->CarID);
  if (!row) {
    JUVLog::Warning("CarBuilder: the catalogue has no wheel " + std::to_string(wheel->WheelID()) +
                    " for car " + std::to_string(car->CarID));
  }
  auto owned = std::make_shared<UserWheel>(std::move(row), WheelDiameter(diameter));
  owned->WheelID = wheel->WheelID();
  owned->Diameter = WheelDiameter(diameter);
  owned->IsTemporary = isTemporary;
  owned->UserCar = car;
  owned->WheelAndTireConfiguration = configuration;
  configuration->InstalledWheels = owned;
  if (!configuration->OwnedWheelsList) configuration->OwnedWheelsList.emplace();
  configuration->OwnedWheelsList->push_back(owned);
}

// --- The model's builders -------------------------------------------------------------------

CarBuilderServices::CarBuilderServices()
    : factory_(ServiceSlot<OwnedObjectFactory>::InstallScoped(*this)),
      customCars_(CustomCarBuilder::InstallScoped(*this)) {}

CarBuilderServices::~CarBuilderServices() = default;

std::shared_ptr<UserCar> CarBuilderServices::CreateUserCar(const NewUserCar& values) {
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  const std::shared_ptr<Car> car = catalogue.CarByCarID(values.CarID);
  std::shared_ptr<CarColor> colour;
  if (values.BodyColorID != 0) colour = catalogue.CarColorForCarColorID(values.BodyColorID);
  std::shared_ptr<UserCar> built = CarBuilder::BuildCarForUser(car, colour, nullptr);
  if (!built) return nullptr;
  built->BodyColorID = values.BodyColorID;
  built->WrapID = values.WrapID;
  built->ImgVersion = values.ImgVersion;
  return built;
}

std::shared_ptr<UserCar> CarBuilderServices::BuildUserCar(const CustomCarParts& parts) {
  return CarBuilder::BuildCarColorCarPartArrayEnginePartArray(
      parts.car, parts.color, parts.carParts, parts.engineParts, parts.wheel, parts.wheelSize,
      parts.tire);
}

std::shared_ptr<SSUserCar> CarBuilderServices::SsUserCarForUserCar(const UserCar& car) {
  return SSUserCar::SsUserCarForUserCar(car);
}
