/*
 * Turns queued requests into calls on the car sprite: when its turn comes, a command checks that
 * the sprite and whatever it is to fit are there, then hands over the work or fails. Copy and
 * remove complete before Execute returns, while a load, swap or collider command leaves its
 * completion to the work it has started. Complete starts the next queued command inside the call,
 * so errors and swap notifications go out before it.
 */
#include "car/sprite/car_sprite_operations.h"

#include <utility>

#include "car/car_parts.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_loading_texts.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_notifications.h"
#include "car/sprite/car_sprite_part.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"

namespace {

using CarParts::Text;

// A swap that fails says which part and why; its waiters still go on.
template <class Part>
void LogSwapFailure(std::string_view prefix, const std::shared_ptr<Part>& part,
                    const std::string& message) {
  // A missing part is itself a reason to fail, so the URL is asked only of a part that exists;
  // otherwise NoPartToFit fills its place in the message.
  JUVLog::Error(Text(prefix) + (part ? part->URL() : Text(CarLoadingTexts::NoPartToFit)) + " failed: " +
                message);
}

}  // namespace

// --- Load --------------------------------------------------------------------------------------

CarSpriteLoadCarOperation::CarSpriteLoadCarOperation(std::shared_ptr<CarDefinition> def,
                                                     CarSprite* sprite, bool cancellable)
    : CarSpriteAbstractOperation(sprite, cancellable) {
  // The definition is a base class member, which this constructor's initializer list cannot set.
  definition = std::move(def);
}

void CarSpriteLoadCarOperation::Execute() {
  executing = true;
  if (carSprite && definition) {
    carSprite->LoadCar(definition);
  } else {
    OperationFailed(Text(CarLoadingTexts::LoadMissingText));
  }
}

// An unforced cancel leaves a load that is not cancellable running. The sprite's own loading is
// stopped first, and only if this command has begun, because the base Cancel lets the queue move
// on at once.
void CarSpriteLoadCarOperation::Cancel(bool force) {
  if (!cancellable && !force) return;
  if (executing && carSprite) carSprite->CancelLoadCar();
  CarSpriteAbstractOperation::Cancel(force);
}

// The sprite hears of the error before Complete: while it is loading, TriggerOnCarSpriteError
// empties the queue, which drops the wheel, tire and brake commands of the same load. The other
// way round, the wheel swap would start for a car that failed.
void CarSpriteLoadCarOperation::OperationFailed(const std::string& message) {
  JUVLog::Error(Text(CarLoadingTexts::LoadFailedPrefix) + message);
  if (carSprite) carSprite->TriggerOnCarSpriteError(message);
  JUVLog::Warning(CarLoadingTexts::LoadFailedClosing);
  Complete();
}

// --- Copy --------------------------------------------------------------------------------------

CarSpriteCopyCarSpriteOperation::CarSpriteCopyCarSpriteOperation(CarSprite* from, int32_t id,
                                                                 bool race, CarSprite* sprite,
                                                                 bool cancellable)
    : CarSpriteAbstractOperation(sprite, cancellable),
      source(from ? ObjectMap::HandleOf(from) : Handle<CarSprite>()),
      requestId(id),
      racing(race) {}

void CarSpriteCopyCarSpriteOperation::Execute() {
  executing = true;
  // Resolved once, at the time of the copy, so that the check and the use see the same sprite; a
  // source that was null or has been destroyed ends in the failure branch.
  CarSprite* from = source.Get();
  if (carSprite && from) {
    carSprite->CopyCarFromExistingCar(from, requestId, racing);
    Complete();
  } else {
    OperationFailed(Text(CarLoadingTexts::CopyMissingText));
  }
}

void CarSpriteCopyCarSpriteOperation::OperationFailed(const std::string& message) {
  JUVLog::Error(Text(CarLoadingTexts::CopyFailedPrefix) + message);
  if (carSprite) carSprite->TriggerOnCarSpriteError(message);
  // A copy never sets loading, so the error above posts nothing the copy's waiter could match.
  CarSprite::PostCopyFailed(requestId);
  JUVLog::Warning(CarLoadingTexts::CopyFailedClosing);
  Complete();
}

// --- Remove ------------------------------------------------------------------------------------

void CarSpriteRemoveCarOperation::Execute() {
  executing = true;
  // From here CancelIfCancellable passes this command over, so a removal under way is left to
  // finish. Without a sprite there is nothing to remove, and the command still completes to keep
  // the queue moving.
  cancellable = false;
  if (carSprite) carSprite->RemoveCar();
  Complete();
}

// --- Swaps -------------------------------------------------------------------------------------

void CarSpriteSwapWheelOperation::Execute() {
  executing = true;
  if (carSprite && wheel) {
    carSprite->SwapWheel(wheel);
  } else {
    OperationFailed(Text(CarLoadingTexts::SwapMissingText));
  }
}

void CarSpriteSwapWheelOperation::OperationFailed(const std::string& message) {
  LogSwapFailure(CarLoadingTexts::WheelSwapFailedPrefix, wheel, message);
  if (carSprite) carSprite->TriggerOnCarSpriteError(message);
  // Steps waiting for the swap go on even when it failed.
  NSNotificationCenter::DefaultCenter().PostNotification(WheelSwappedNotification);
  Complete();
}

// Reached when the car's definition is gone by the time the wheel could be fitted. That is no
// error, so nothing is logged and the sprite's error event stays quiet.
void CarSpriteSwapWheelOperation::CarRemoved() {
  NSNotificationCenter::DefaultCenter().PostNotification(WheelSwappedNotification);
  Complete();
}

void CarSpriteSwapTireOperation::Execute() {
  executing = true;
  if (carSprite && tire) {
    carSprite->SwapTire(tire);
  } else {
    OperationFailed(Text(CarLoadingTexts::SwapMissingText));
  }
}

// The notification precedes Complete, so waiters hear of this swap before the next command begins.
void CarSpriteSwapTireOperation::OperationFailed(const std::string& message) {
  LogSwapFailure(CarLoadingTexts::TireSwapFailedPrefix, tire, message);
  if (carSprite) carSprite->TriggerOnCarSpriteError(message);
  NSNotificationCenter::DefaultCenter().PostNotification(TireSwappedNotification);
  Complete();
}

void CarSpriteSwapTireOperation::CarRemoved() {
  NSNotificationCenter::DefaultCenter().PostNotification(TireSwappedNotification);
  Complete();
}

CarSpriteSwapBrakeOperation::CarSpriteSwapBrakeOperation(std::shared_ptr<CarSpritePart> brake,
                                                         CarSprite* sprite, bool cancellable)
    : CarSpriteAbstractOperation(sprite, cancellable) {
  part = std::move(brake);
}

void CarSpriteSwapBrakeOperation::Execute() {
  executing = true;
  if (carSprite && part) {
    carSprite->SwapBrakes(part);
  } else {
    OperationFailed(Text(CarLoadingTexts::SwapMissingText));
  }
}

// A brake swap posts no notification, whether it fits or fails; its end shows only in the
// completion.
void CarSpriteSwapBrakeOperation::OperationFailed(const std::string& message) {
  LogSwapFailure(CarLoadingTexts::BrakeSwapFailedPrefix, part, message);
  if (carSprite) carSprite->TriggerOnCarSpriteError(message);
  Complete();
}

// --- Colliders ---------------------------------------------------------------------------------

void CarSpriteAddColliderOperation::Execute() {
  // ExternLoadCar queues this after wheels, tires and brakes, but an earlier command may have left
  // no body, so the body is checked here and not when queueing.
  executing = true;
  if (carSprite && carSprite->bodyObject) {
    carSprite->AddColliders();
  } else {
    OperationFailed(Text(CarLoadingTexts::ColliderMissingText));
  }
}

void CarSpriteAddColliderOperation::OperationFailed(const std::string& message) {
  if (carSprite) carSprite->TriggerOnCarSpriteError(message);
  Complete();
}
