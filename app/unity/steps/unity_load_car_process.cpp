/*
 * Builds a car definition from catalogue data and the caller's choices and hands it to the sprite
 * of one slot. Process settles which car is loaded and starts listening before LoadCar sends
 * anything. LoadCar gathers parts, wheel, tyre and colour, and reports a missing wheel, tyre or
 * colour through DefinitionFailed instead of sending a half-filled definition. Matches then
 * recognises the answer by the id of the car in `car`. CarLoadFailed shows the alert and goes on
 * into Abort, which also clears the slot.
 */
#include "app/unity/steps/unity_load_car_process.h"

#include "app/unity/unity_comm_manager.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_part.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_color.h"
#include "model/car_part.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

// Categories the stock car's own parts leave out.
constexpr int32_t kLeftOutCategoryA = 23;
constexpr int32_t kLeftOutCategoryB = 25;
// Loaded in place of an id the catalogue lacks.
constexpr int32_t kFallbackCarID = 1;

}  // namespace

void UnityLoadCarProcess::Process() {
  // LoadCar looks its slot up through the bridge's sprite references, so they are refreshed first.
  UnityCommManager::SharedInstance().RefreshCarSpriteReferences();
  auto& data = StaticDataManager::SharedInstance();
  car = data.CarByCarID(carID);
  if (!car) {
    JUVLog::Warning("UnityLoadCarProcess: no catalogue car " + std::to_string(carID) +
                    "; loading car " + std::to_string(kFallbackCarID));
    car = data.CarByCarID(kFallbackCarID);
  }
  HoldForCompletion();
  ObserveCarLoads();
  LoadCar();
}

bool UnityLoadCarProcess::Matches(const CarDefinition& definition) const {
  // Compares with the car loaded, not with carID: if 999 is asked for and the catalogue lacks it,
  // car 1 is loaded and a definition of car 1 matches. While `car` is null nothing matches.
  return car && definition.car && definition.carID() == car->CarID();
}

void UnityLoadCarProcess::LoadCar() {
  auto& manager = UnityCommManager::SharedInstance();
  CarSprite* sprite = manager.UnityCarSpriteFromPos(carPosition);
  if (!car) return DefinitionFailed("no catalogue car " + std::to_string(carID), sprite);
  if (!sprite) return DefinitionFailed("no car sprite in slot " + std::to_string(carPosition), nullptr);
  auto& data = StaticDataManager::SharedInstance();
  const int32_t id = car->CarID();

  PartMap map;
  map.reserve(23);
  double suspensionSize = 0.0;
  double springiness = 0.0;
  for (const auto& part : data.CarPartsForCarID(id, 0, false)) {
    if (!part) continue;
    const int32_t category = part->PartCategoryID();
    // Only the stock parts go through this filter; the loop over `parts` below has none.
    if (category == kLeftOutCategoryA || category == kLeftOutCategoryB) continue;
    AddPart(map, std::make_shared<CarSpritePart>(part, false));
  }
  const std::shared_ptr<CarPart> springs = data.CarPartByCarPartID(car->SpringsAndShocksID());
  if (springs) suspensionSize = springs->Size();
  std::shared_ptr<CarPart> brakes;
  if (parts) {
    for (const auto& part : *parts) {
      if (!part) continue;
      const int32_t category = part->PartCategoryID();
      if (category == kSpringsAndShocksCategory) {
        suspensionSize = part->Size();
      } else if (category == kBrakesCategory) {
        // Brakes stay out of the part map and travel in the definition's own brake field; of
        // several given, the last one wins.
        brakes = part;
      } else {
        AddPart(map, std::make_shared<CarSpritePart>(part, false));
      }
    }
  }

  std::shared_ptr<Wheel> chosenWheel = wheel;
  int32_t chosenSize = wheelSize;
  // Wheel and size are replaced together: with no wheel given, a wheelSize of 19 is ignored and
  // the car's default size is used.
  if (!chosenWheel) {
    auto& wheels = StaticDataLibraryManager::SharedInstance().WheelToCarLibrary();
    chosenWheel = data.WheelByWheelID(wheels.GetWheelIDFromCarIDForSelectedStage(id, 0));
    chosenSize = wheels.GetDefaultWheelSize(id);
  }
  std::shared_ptr<Tire> chosenTire = tire;
  if (!chosenTire) {
    chosenTire = data.TireByTireID(
        StaticDataLibraryManager::SharedInstance().TireToCarLibrary().GetTireIDFromCarIDForSelectedStage(
            id, 0));
  }
  // Unlike a wheel, tyre or colour, brakes may be missing after this lookup too; the definition
  // then goes out with its brake field not filled.
  if (!brakes) brakes = data.CarPartByCarPartID(car->BrakesID());
  if (springs) {
    suspensionSize = springs->Size();
    springiness = springs->Springiness();
  }
  std::shared_ptr<CarColor> chosenColor =
      color ? color : BusinessExtension::CarBusinessExtension::DefaultColor(*car);
  if (!chosenWheel) return DefinitionFailed("no stage-0 wheel of car " + std::to_string(id), sprite);
  if (!chosenTire) return DefinitionFailed("no stage-0 tyre of car " + std::to_string(id), sprite);
  if (!chosenColor) return DefinitionFailed("no colour of car " + std::to_string(id), sprite);

  // -1 means no id yet. An id passed in by the caller is kept, and a newly drawn one stays in
  // requestID, where LoadRequestID reads it.
  if (requestID == -1) requestID = manager.GetUnityRequestID();
  auto definition = NewDefinition(car, requestID, materialName, environmentName);
  definition->colourId = chosenColor->ID();
  definition->parts = ValuesAsList(map);
  definition->racing = isRaceReady;
  definition->reportProgress = reportsProgress;
  definition->wheel = std::make_shared<CarSpriteWheel>(chosenWheel, chosenSize, id, reportsProgress);
  definition->tire = std::make_shared<CarSpriteTire>(chosenTire, false);
  definition->rideHeightDrop = suspensionSize;
  definition->springiness = springiness;
  if (brakes) definition->brake = std::make_shared<CarSpritePart>(brakes, false);
  sprite->ExternLoadCar(definition);
}

void UnityLoadCarProcess::CarLoadFailed() {
  if (car) {
    JUVLog::Error("UnityLoadCarProcess: the car failed to load: position " +
                  std::to_string(carPosition) + ", car " + std::to_string(car->CarID()) +
                  ", race-ready " + (isRaceReady ? "true" : "false"));
  }
  ShowCarLoadFailedAlert(car ? std::optional<int32_t>(car->CarID()) : std::nullopt);
  Abort();
}

void UnityLoadCarProcess::Abort() {
  AbstractProcess::Abort();
  StopObserving();
  // RemoveCar is called for whatever the slot holds at that moment, even when the step never got
  // as far as sending a definition.
  if (CarSprite* sprite = UnityCommManager::SharedInstance().UnityCarSpriteFromPos(carPosition)) {
    sprite->RemoveCar();
  }
  ReportGivenUp();
}
