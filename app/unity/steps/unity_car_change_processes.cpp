/*
 * Changes or removes cars already standing in the slots. The four swaps share
 * UnitySwapStep::Process, which holds, observes, finds the slot's sprite and hands it to the
 * subclass's Swap; the sprite's notification then reaches Swapped, which completes the step. Where
 * a check finds nothing to change, the code calls Swapped itself to end the hold. Repositioning
 * and unloading act on the sprites directly and do not wait.
 */
#include "app/unity/steps/unity_car_change_processes.h"

#include <string>

#include "app/unity/steps/unity_car_load_step.h"
#include "app/unity/steps/unity_unload_cars_process.h"
#include "app/unity/unity_comm_manager.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_render_helper.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_notifications.h"
#include "car/sprite/car_sprite_operations.h"
#include "car/sprite/car_sprite_part.h"
#include "engine/resources.h"
#include "foundation/juv_log.h"
#include "model/car_color.h"
#include "model/car_part.h"
#include "staticdata/static_data_manager.h"

void UnitySwapStep::Process() {
  HoldForCompletion();
  // Observing has to start before Swap: the colour change posts its notification before it
  // returns, and an observer added afterwards would miss it and leave the step held.
  NSNotificationCenter::DefaultCenter().AddObserver(
      this, notification_, NSNotificationCenter::Handler::Of<&UnitySwapStep::Swapped>(this));
  auto& manager = UnityCommManager::SharedInstance();
  manager.RefreshCarSpriteReferences();
  CarSprite* sprite = manager.UnityCarSpriteFromPos(carPosition_);
  if (!sprite) {
    JUVLog::Error(std::string(className_) + ": no car in slot " + std::to_string(carPosition_) +
                  "; nothing to change");
    // The hold is already in place, so a plain return would leave the chain waiting.
    Swapped();
    return;
  }
  Swap(*sprite);
}

void UnitySwapStep::Swapped() {
  // Completing may release the last reference to the step, so one is held until this returns.
  const auto self = KeepAlive();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  Complete();
}

void UnitySwapStep::Abort() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

UnitySwapCarColorProcess::UnitySwapCarColorProcess(std::shared_ptr<CarColor> color,
                                                   int32_t carPosition)
    : UnitySwapStep("UnitySwapCarColorProcess", CarColorSwappedNotification, carPosition),
      color(std::move(color)),
      carPosition(carPosition) {}

void UnitySwapCarColorProcess::Swap(CarSprite& sprite) {
  if (!color) {
    JUVLog::Error("UnitySwapCarColorProcess: no colour to apply");
    Swapped();
    return;
  }
  // The sprite posts the notification, and so completes this step, before it returns.
  sprite.ExternChangeColor(*color);
}

UnitySwapCarPartProcess::UnitySwapCarPartProcess(std::shared_ptr<CarPart> part,
                                                 int32_t carPosition)
    : UnitySwapStep("UnitySwapCarPartProcess", CarPartSwappedNotification, carPosition),
      part(std::move(part)),
      carPosition(carPosition) {}

void UnitySwapCarPartProcess::Swap(CarSprite& sprite) {
  if (!part) {
    JUVLog::Error("UnitySwapCarPartProcess: no part to fit");
    Swapped();
    return;
  }
  // The part is held locally because the coroutine may post the notification, and so complete this
  // step, before the lines below read the part's category and size.
  const std::shared_ptr<CarPart> kept = part;
  sprite.StartCoroutine(sprite.ExternSwapCarPart(kept));
  // Only springs and shocks (category 21) change the ride height; a part of category 75, for
  // example, skips this call.
  if (kept->PartCategoryID() == UnityCarLoadStep::kSpringsAndShocksCategory) sprite.AdjustRideheight(kept->Size());
}

UnitySwapTireProcess::UnitySwapTireProcess(std::shared_ptr<Tire> tire, int32_t carPosition)
    : UnitySwapStep("UnitySwapTireProcess", TireSwappedNotification, carPosition),
      tire(std::move(tire)),
      carPosition(carPosition) {}

void UnitySwapTireProcess::Swap(CarSprite& sprite) {
  // Queued, so that a failed or dropped swap still posts the notification this step waits for.
  sprite.ExecuteQueueWithOperation(std::make_shared<CarSpriteSwapTireOperation>(
      std::make_shared<CarSpriteTire>(tire, false), &sprite, false));
}

UnitySwapWheelProcess::UnitySwapWheelProcess(std::shared_ptr<Wheel> wheel, int32_t wheelSize,
                                             int32_t carID, int32_t carPosition)
    : UnitySwapStep("UnitySwapWheelProcess", WheelSwappedNotification, carPosition),
      wheel(std::move(wheel)),
      wheelSize(wheelSize),
      carID(carID),
      carPosition(carPosition) {
  // This runs when the step is built, not when it is processed, so the cost falls on whoever
  // assembles the chain.
  Resources::UnloadUnusedAssets();
}

void UnitySwapWheelProcess::Swap(CarSprite& sprite) {
  sprite.ExecuteQueueWithOperation(std::make_shared<CarSpriteSwapWheelOperation>(
      std::make_shared<CarSpriteWheel>(wheel, wheelSize, carID, false), &sprite, false));
}

void UnityRepositionCarProcess::Process() {
  auto& manager = UnityCommManager::SharedInstance();
  manager.RefreshCarSpriteReferences();
  CarSprite* sprite = manager.UnityCarSpriteFromPos(carPosition);
  if (!sprite) return;
  sprite->PositionCarRelativeToGround();
  GameObject* car = sprite->carObject.Get();
  // The colour is looked up from the definition's colour ID, so a sprite without a definition
  // gives null here and takes the warning branch below.
  const auto color = sprite->definition ? StaticDataManager::SharedInstance().CarColorForCarColorID(
                                              sprite->definition->colourId)
                                        : nullptr;
  if (car && color) {
    CarRenderHelper::Instance().SetCarMaterialsForRacingRecursive(car->transform(), *color);
  } else {
    JUVLog::Warning("UnityRepositionCarProcess: slot " + std::to_string(carPosition) +
                    " has no car body or colour for its racing materials");
  }
  // Reached from both branches: the car gets its race position even when its racing materials
  // could not be set.
  sprite->SetRacePosition(0);
}

void UnityUnloadCarsProcess::Process() {
  auto& manager = UnityCommManager::SharedInstance();
  manager.RefreshCarSpriteReferences();
  // Only slots 0 and 1 are emptied; a slot without a sprite is passed over.
  for (int32_t slot : {0, 1}) {
    if (CarSprite* sprite = manager.UnityCarSpriteFromPos(slot)) sprite->RemoveCar();
  }
}
