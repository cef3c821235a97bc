/*
 * Copies the car of one slot into another and waits for the load notification that carries its
 * request ID, using the observing and matching of UnityCarLoadStep. The sound and cubemap steps
 * start no work here: each holds until the next CarLoadedNotification, from whichever car, and
 * completes.
 */
#include "app/unity/steps/unity_copy_car_process.h"

#include "app/unity/unity_comm_manager.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_loading_texts.h"
#include "car/sprite/car_sprite.h"
#include "foundation/juv_log.h"

void UnityCopyCarProcess::Process() {
  UnityCommManager::SharedInstance().RefreshCarSpriteReferences();
  HoldForCompletion();
  // Observers are added before the copy is scheduled, so a load that ends at once is still
  // matched.
  ObserveCarLoads();
  CopyCar();
}

bool UnityCopyCarProcess::Matches(const CarDefinition& definition) const {
  return definition.requestId == requestID;
}

void UnityCopyCarProcess::CopyCar() {
  auto& manager = UnityCommManager::SharedInstance();
  // An ID set beforehand is kept. It has to be settled before scheduling, because Matches
  // recognises the copy by this number alone.
  if (requestID == -1) requestID = manager.GetUnityRequestID();
  CarSprite* from = manager.UnityCarSpriteFromPos(fromPosition);
  CarSprite* to = manager.UnityCarSpriteFromPos(toPosition);
  // An empty source would have the copy fail with nothing this step could match.
  if (!from || !to || !from->carObject || !from->definition) {
    CarLoadFailed();
    return;
  }
  to->ScheduleCopyCarFromExistingCar(from, requestID, isRaceReady);
}

void UnityCopyCarProcess::CarLoadFailed() {
  JUVLog::Error("UnityCopyCarProcess: the car failed to copy: from position " +
                std::to_string(fromPosition) + " to position " + std::to_string(toPosition) +
                ", race-ready " + (isRaceReady ? "true" : "false"));
  ShowCarLoadFailedAlert(std::nullopt);
  Abort();
}

void UnityCopyCarProcess::Abort() {
  AbstractProcess::Abort();
  StopObserving();
}

void UnityInitCarSoundsProcess::Process() {
  HoldForCompletion();
  // The handler takes no argument, so the loaded car is not examined, and a load begun before this
  // step can end it.
  NSNotificationCenter::DefaultCenter().AddObserver<&UnityInitCarSoundsProcess::CarLoaded>(
      this, CarLoadedNotification);
}

void UnityInitCarSoundsProcess::CarLoaded() {
  const auto self = KeepAlive();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  Complete();
}

void UnityInitCarSoundsProcess::Abort() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

void UnityInitDynamicCubemapsProcess::Process() {
  HoldForCompletion();
  // A car reported as loaded before this point goes unnoticed; only a later notification ends the
  // wait.
  NSNotificationCenter::DefaultCenter().AddObserver<&UnityInitDynamicCubemapsProcess::CarLoaded>(
      this, CarLoadedNotification);
}

void UnityInitDynamicCubemapsProcess::CarLoaded() {
  const auto self = KeepAlive();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  Complete();
}
