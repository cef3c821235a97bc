/*
 * Turns a player's car record and the static catalogue into a CarDefinition and gives it to a car
 * sprite. Process subscribes before calling LoadCar, which looks up the sprite, the car, the
 * installed parts, the wheel and the tyre in that order and stops at the first it cannot find. On
 * success requestID ties the definition to this step, and Matches uses it to recognise the load's
 * notification. CarLoadFailed ends in Abort, which stops observing and empties the target sprite.
 */
#include "app/unity/steps/unity_load_user_car_process.h"

#include "app/unity/unity_comm_manager.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_part.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_color.h"
#include "model/car_part.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"
#include "staticdata/static_data_manager.h"

namespace UserCars = BusinessExtension::UserCarBusinessExtension;

// carPosition is not a parameter here and keeps its default of 0, so slot 0 is the fallback when
// the sprite is null or destroyed.
UnityLoadUserCarProcess::UnityLoadUserCarProcess(std::shared_ptr<UserCar> userCar,
                                                 CarSprite* carSprite, std::string materialName,
                                                 std::string environmentName, bool isRaceReady,
                                                 bool reportsProgress, bool placeOnGround,
                                                 int32_t requestID, int32_t layer)
    : UnityCarLoadStep("UnityLoadUserCarProcess"),
      userCar(std::move(userCar)),
      materialName(std::move(materialName)),
      environmentName(std::move(environmentName)),
      carSprite(carSprite ? carSprite->handle() : Handle<Component>()),
      isRaceReady(isRaceReady),
      placeOnGround(placeOnGround),
      requestID(requestID),
      reportsProgress(reportsProgress),
      layer(layer) {}

CarSprite* UnityLoadUserCarProcess::TargetSprite() const {
  // The cast holds because the constructor fills the handle from a CarSprite; anything else stored
  // in this public field would break it.
  if (auto* own = static_cast<CarSprite*>(carSprite.Get())) return own;
  return UnityCommManager::SharedInstance().UnityCarSpriteFromPos(carPosition);
}

void UnityLoadUserCarProcess::Process() {
  // Brings the manager's slot references up to date before TargetSprite may need them.
  UnityCommManager::SharedInstance().RefreshCarSpriteReferences();
  HoldForCompletion();
  ObserveCarLoads();
  LoadCar();
}

bool UnityLoadUserCarProcess::Matches(const CarDefinition& definition) const {
  return definition.requestId == requestID;
}

void UnityLoadUserCarProcess::LoadCar() {
  // A missing car is noticed only after observing began; the Abort inside CarLoadFailed ends that
  // again, and the alert is shown without a car id.
  if (!userCar) {
    CarLoadFailed();
    return;
  }
  CarSprite* sprite = TargetSprite();
  if (!sprite) return DefinitionFailed("no car sprite for position " + std::to_string(carPosition), nullptr);
  auto& data = StaticDataManager::SharedInstance();
  const std::shared_ptr<Car> car = data.CarByCarID(userCar->CarID);
  if (!car) return DefinitionFailed("no catalogue car " + std::to_string(userCar->CarID), sprite);

  std::vector<std::shared_ptr<CarSpritePart>> parts;
  double suspensionSize = 0.0;
  double springiness = 0.0;
  for (const auto& row : UserCars::InstalledCarParts(*userCar)) {
    const std::shared_ptr<CarPart> part = row ? row->CarPart() : nullptr;
    // One unresolved part fails the whole car, so it is never shown incomplete. The message
    // carries the row's PartID, or 0 when the row itself is null.
    if (!part) {
      return DefinitionFailed(
          "an installed part the catalogue lacks (" +
              std::to_string(row ? row->PartID : 0) + ")",
          sprite);
    }
    // The springs part gives the ride numbers and still goes into the part list below.
    if (part->PartCategoryID() == kSpringsAndShocksCategory) {
      suspensionSize = part->Size();
      springiness = part->Springiness();
    }
    parts.push_back(std::make_shared<CarSpritePart>(part, false));
  }
  const auto& configuration = userCar->WheelAndTireConfiguration;
  // The conditional yields a temporary, which the const reference keeps alive to the end of the
  // method. A null configuration gives null wheels and tyre, reported by the two checks below.
  const auto& installedWheels = configuration ? configuration->InstalledWheels : nullptr;
  const std::shared_ptr<Wheel> wheel =
      installedWheels ? data.WheelByWheelID(installedWheels->WheelID) : nullptr;
  const std::shared_ptr<Tire> tire =
      configuration ? data.TireByTireID(configuration->InstalledTireID) : nullptr;
  // Passing this check also proves installedWheels is not null, which reading its Diameter further
  // down depends on.
  if (!wheel) return DefinitionFailed("no installed wheel in the catalogue", sprite);
  if (!tire) return DefinitionFailed("no installed tyre in the catalogue", sprite);
  // A car whose record lists no brakes is drawn with its stock brakes, as the other loads do:
  // without any, fitting the brakes fails and takes the whole load with it.
  const auto brakesRow = UserCars::InstalledPartForPartCategoryID(*userCar, kBrakesCategory);
  std::shared_ptr<CarPart> brakes = brakesRow ? brakesRow->CarPart() : nullptr;
  // Also reached when a brakes row exists but gives no catalogue part.
  if (!brakes) brakes = data.CarPartByCarPartID(car->BrakesID());
  const std::shared_ptr<CarColor> color = UserCars::BodyColor(*userCar);

  // Drawn only once the required lookups have succeeded, and stored in the field because Matches
  // compares against it. An id passed in by the caller is kept, so the caller can recognise the
  // load too.
  if (requestID == -1) requestID = UnityCommManager::SharedInstance().GetUnityRequestID();
  auto definition = NewDefinition(car, requestID, materialName, environmentName);
  // Falls back to the record's raw BodyColorID when no colour object is found.
  definition->colourId = color ? color->ID() : userCar->BodyColorID;
  definition->wrapId = userCar->WrapID;
  // Moved, so the local list must not be read after this line.
  definition->parts = std::move(parts);
  definition->racing = isRaceReady;
  definition->reportProgress = reportsProgress;
  definition->groundCar = placeOnGround;
  // -1 means no layer was asked for and leaves the definition's own value.
  if (layer != -1) definition->renderLayer = layer;
  definition->wheel = std::make_shared<CarSpriteWheel>(wheel, installedWheels->Diameter,
                                                       car->CarID(), reportsProgress);
  definition->tire = std::make_shared<CarSpriteTire>(tire, false);
  definition->rideHeightDrop = suspensionSize;
  definition->springiness = springiness;
  if (brakes) definition->brake = std::make_shared<CarSpritePart>(brakes, false);
  sprite->ExternLoadCar(definition);
}

void UnityLoadUserCarProcess::CarLoadFailed() {
  // Without a car there is no id to log, but the alert and the abort below still follow.
  if (userCar) {
    JUVLog::Error("UnityLoadUserCarProcess: the car failed to load: car " +
                  std::to_string(userCar->CarID) + ", race-ready " +
                  (isRaceReady ? "true" : "false"));
  }
  ShowCarLoadFailedAlert(userCar ? std::optional<int32_t>(userCar->CarID) : std::nullopt);
  Abort();
}

void UnityLoadUserCarProcess::Abort() {
  AbstractProcess::Abort();
  StopObserving();
  // The sprite is looked up afresh, as LoadCar remembers none; if there is none, nothing is
  // removed.
  if (CarSprite* sprite = TargetSprite()) sprite->RemoveCar();
  ReportGivenUp();
}
