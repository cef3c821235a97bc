/*
 * Builds a CarDefinition from a racer's car record, the static catalogue and the caller's
 * overrides, then hands it to a car sprite. Process checks the inputs, starts observing and then
 * calls LoadCar, which gathers the parts, picks wheel, tyre and brakes, and stamps the definition
 * with requestID. Matches later compares that id to tell this load from others. The sprite variant
 * reuses this path and changes just the target and a few last fields.
 */
#include "app/unity/steps/unity_load_ss_user_car_process.h"

#include "app/unity/steps/unity_car_step_texts.h"
#include "app/unity/unity_comm_manager.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_part.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_part.h"
#include "model/ss_user_car.h"
#include "staticdata/static_data_manager.h"

UnityLoadSSUserCarProcess::~UnityLoadSSUserCarProcess() {
  StopObserving();
}

void UnityLoadSSUserCarProcess::Process() {
  // Refreshed first because TargetSprite asks the manager for the slot's sprite, in Abort as well
  // as in LoadCar.
  UnityCommManager::SharedInstance().RefreshCarSpriteReferences();
  std::string_view missing;
  // Stops at the first gap: with neither car nor material name, the log mentions the car alone.
  if (!ssUserCar) {
    missing = UnityCarStepTexts::NoSSUserCarLog;
  } else if (materialName.empty()) {
    missing = UnityCarStepTexts::NoMaterialNameLog;
  } else if (environmentName.empty()) {
    missing = UnityCarStepTexts::NoEnvironmentNameLog;
  }
  if (!missing.empty()) {
    JUVLog::Error(className() + std::string(missing));
    Abort();
    return;
  }
  HoldForCompletion();
  // Observing starts before LoadCar, so a notification sent from inside ExternLoadCar is not
  // missed.
  ObserveCarLoads();
  LoadCar();
}

bool UnityLoadSSUserCarProcess::Matches(const CarDefinition& definition) const {
  return definition.requestId == requestID;
}

CarSprite* UnityLoadSSUserCarProcess::TargetSprite() const {
  return UnityCommManager::SharedInstance().UnityCarSpriteFromPos(carPosition);
}

void UnityLoadSSUserCarProcess::LoadCar() {
  CarSprite* sprite = TargetSprite();
  const std::string where = " (position " + std::to_string(carPosition) + ")";
  if (!sprite) return DefinitionFailed("no car sprite" + where, nullptr);
  auto& data = StaticDataManager::SharedInstance();
  const std::shared_ptr<Car> car = data.CarByCarID(ssUserCar->CarID);
  if (!car) return DefinitionFailed("no catalogue car " + std::to_string(ssUserCar->CarID) + where, sprite);

  PartMap map;
  double suspensionSize = 0.0;
  double springiness = 0.0;
  std::shared_ptr<CarPart> brakes;
  if (ssUserCar->UserCarParts) {
    for (const auto& entry : *ssUserCar->UserCarParts) {
      const std::shared_ptr<CarPart> part = data.CarPartByCarPartID(entry.PartID);
      if (!part) continue;
      const int32_t category = part->PartCategoryID();
      // Brakes stay out of the part map because the definition carries them in a field of its own.
      if (category == kBrakesCategory) {
        brakes = part;
        continue;
      }
      if (category == kSpringsAndShocksCategory) {
        suspensionSize = part->Size();
        springiness = part->Springiness();
      }
      AddPart(map, std::make_shared<CarSpritePart>(part, false));
    }
  }
  std::shared_ptr<Wheel> chosenWheel = wheel;
  int32_t chosenSize = wheelSize;
  // Wheel and size are chosen as a pair: an override wheel uses wheelSize, the recorded wheel uses
  // the record's Diameter. A wheelSize of 19 without an override wheel is therefore ignored.
  if (!chosenWheel) {
    chosenWheel = data.WheelByWheelID(ssUserCar->WheelID);
    chosenSize = ssUserCar->Diameter;
  }
  const std::shared_ptr<Tire> chosenTire = tire ? tire : data.TireByTireID(ssUserCar->TireID);
  // Overrides run after the recorded parts, so their brakes and suspension size replace the
  // recorded ones.
  if (parts) {
    for (const auto& part : *parts) {
      if (!part) continue;
      const int32_t category = part->PartCategoryID();
      if (category == kBrakesCategory) {
        brakes = part;
        continue;
      }
      if (category == kSpringsAndShocksCategory) suspensionSize = part->Size();
      AddPart(map, std::make_shared<CarSpritePart>(part, false));
    }
  }
  // Brakes are settled in the order override, record, catalogue car; this last lookup may still
  // give null, which leaves the definition's brake unset.
  if (!brakes) brakes = data.CarPartByCarPartID(car->BrakesID());
  // 0.0 stands for no suspension size found so far; size and springiness then both come from the
  // catalogue car's own springs.
  if (suspensionSize == 0.0) {
    if (const auto springs = data.CarPartByCarPartID(car->SpringsAndShocksID())) {
      suspensionSize = springs->Size();
      springiness = springs->Springiness();
    }
  }
  // A null wheel here means no override was given, so the record's WheelID is the id that failed;
  // the same holds for the tyre below.
  if (!chosenWheel) return DefinitionFailed("no catalogue wheel " + std::to_string(ssUserCar->WheelID) + where, sprite);
  if (!chosenTire) return DefinitionFailed("no catalogue tyre " + std::to_string(ssUserCar->TireID) + where, sprite);

  // -1 means the caller gave no id. The fresh one is stored in the field, since Matches and
  // LoadRequestID read it there, and it must be in place before ExternLoadCar; a caller's own id,
  // say 57, is kept.
  if (requestID == -1) requestID = UnityCommManager::SharedInstance().GetUnityRequestID();
  auto definition = NewDefinition(car, requestID, materialName, environmentName);
  definition->colourId = ssUserCar->BodyColorID;
  definition->wrapId = ssUserCar->WrapID;
  definition->parts = ValuesAsList(map);
  definition->racing = isRaceReady;
  definition->reportProgress = reportsProgress;
  definition->wheel =
      std::make_shared<CarSpriteWheel>(chosenWheel, chosenSize, car->CarID(), reportsProgress);
  definition->tire = std::make_shared<CarSpriteTire>(chosenTire, false);
  definition->rideHeightDrop = suspensionSize;
  definition->springiness = springiness;
  if (brakes) definition->brake = std::make_shared<CarSpritePart>(brakes, false);
  // Called after the common fields are set and before the sprite gets the definition, so the
  // variant's values are the ones loaded.
  Finish(*definition);
  sprite->ExternLoadCar(definition);
}

void UnityLoadSSUserCarProcess::CarLoadFailed() {
  JUVLog::Error(className() + ": the car failed to load: position " + std::to_string(carPosition) +
                ", car " + (ssUserCar ? std::to_string(ssUserCar->CarID) : std::string("none")) +
                ", race-ready " + (isRaceReady ? "true" : "false"));
  // The car may be null here, so the alert then gets no id.
  ShowCarLoadFailedAlert(ssUserCar ? std::optional<int32_t>(ssUserCar->CarID) : std::nullopt);
  Abort();
}

// Process also calls this when an input is missing, before observing begins, so the target's
// present car is removed in that case too.
void UnityLoadSSUserCarProcess::Abort() {
  AbstractProcess::Abort();
  StopObserving();
  if (CarSprite* sprite = TargetSprite()) sprite->RemoveCar();
  ReportGivenUp();
}

UnityLoadSSUserCarWithSpriteProcess::UnityLoadSSUserCarWithSpriteProcess(
    std::shared_ptr<SSUserCar> ssUserCar, CarSprite* carSprite, std::string materialName,
    std::string environmentName, bool isRaceReady, bool reportsProgress, bool placeOnGround,
    int32_t requestID, int32_t layer)
    : UnityLoadSSUserCarProcess("UnityLoadSSUserCarWithSpriteProcess", std::move(ssUserCar), 0,
                                std::move(materialName), std::move(environmentName), isRaceReady,
                                reportsProgress, nullptr, nullptr, 0, nullptr, requestID),
      carSprite(carSprite ? carSprite->handle() : Handle<Component>()),
      placeOnGround(placeOnGround),
      layer(layer) {}

CarSprite* UnityLoadSSUserCarWithSpriteProcess::TargetSprite() const {
  // The cast relies on the handle having been made from a CarSprite, as the constructor does; the
  // field is public, so other code that sets it must keep to this.
  if (auto* own = static_cast<CarSprite*>(carSprite.Get())) return own;
  return UnityLoadSSUserCarProcess::TargetSprite();
}

void UnityLoadSSUserCarWithSpriteProcess::Finish(CarDefinition& definition) const {
  definition.groundCar = placeOnGround;
  // A layer of -1 leaves renderLayer as NewDefinition set it, while 8 would be written through.
  if (layer != -1) definition.renderLayer = layer;
}
