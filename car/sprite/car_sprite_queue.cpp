// The car sprite's operation queue: one command at a time, first in, first out; the next one
// starts inside the completion of the one before.
#include <utility>

#include "car/sprite/car_add_collider_helper.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_loading_texts.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_operations.h"
#include "foundation/notification_center.h"

namespace {

void CancelIfCancellable(const std::shared_ptr<CarSpriteAbstractOperation>& current) {
  // A cancelled load stops listening and completes, so the queue moves on at once.
  if (current && current->cancellable) current->Cancel(false);
}

}  // namespace

void CarSprite::ExternLoadCar(std::shared_ptr<CarDefinition> newDefinition) {
  CancelIfCancellable(currentOperation);
  RemoveCar();
  // Everything is queued before the queue runs, so that a load failing at once also drops the
  // fitting that belongs to it.
  operations.push_back(std::make_shared<CarSpriteLoadCarOperation>(newDefinition, this, true));
  operations.push_back(std::make_shared<CarSpriteSwapWheelOperation>(
      newDefinition ? newDefinition->wheel : nullptr, this, true));
  operations.push_back(std::make_shared<CarSpriteSwapTireOperation>(
      newDefinition ? newDefinition->tire : nullptr, this, true));
  operations.push_back(std::make_shared<CarSpriteSwapBrakeOperation>(
      newDefinition ? newDefinition->brake : nullptr, this, true));
  if (CarAddColliderHelper::debugColliders) {
    operations.push_back(std::make_shared<CarSpriteAddColliderOperation>(this, true));
  }
  ExecuteQueue();
}

void CarSprite::ScheduleCopyCarFromExistingCar(CarSprite* source, int32_t requestId, bool race) {
  CancelIfCancellable(currentOperation);
  operations.push_back(
      std::make_shared<CarSpriteCopyCarSpriteOperation>(source, requestId, race, this, false));
  if (CarAddColliderHelper::debugColliders) {
    operations.push_back(std::make_shared<CarSpriteAddColliderOperation>(this, true));
  }
  ExecuteQueue();
}

void CarSprite::ExternSwapBrakes(std::shared_ptr<CarSpritePart> part) {
  ExecuteQueueWithOperation(std::make_shared<CarSpriteSwapBrakeOperation>(std::move(part), this, true));
}

void CarSprite::ExecuteQueueWithOperation(std::shared_ptr<CarSpriteAbstractOperation> operation) {
  if (operation) operations.push_back(std::move(operation));
  ExecuteQueue();
}

void CarSprite::ExecuteQueue() {
  if (busy) return;
  if (operations.empty()) {
    busy = false;
    return;
  }
  busy = true;
  StartNextOperation();
}

void CarSprite::StartNextOperation() {
  currentOperation = std::move(operations.front());
  operations.pop_front();
  operationCompleteToken = currentOperation->add_OperationComplete(
      [this](CarSpriteAbstractOperation* operation) { HandleOperationComplete(operation); });
  // Held here: the operation may complete, and be replaced as the current one, inside Execute.
  const std::shared_ptr<CarSpriteAbstractOperation> operation = currentOperation;
  operation->Execute();
}

void CarSprite::HandleOperationComplete(CarSpriteAbstractOperation* /*operation*/) {
  operationCompleteToken.Reset();
  // The completing operation is still raising its event: it is released at the next Update.
  if (currentOperation) completedOperations.push_back(currentOperation);
  if (operations.empty()) {
    currentOperation.reset();
    busy = false;
    return;
  }
  StartNextOperation();
}

void CarSprite::TriggerOnCarSpriteError(const std::string& message) {
  onCarSpriteError.Raise(this, message);
  CarLoadCompleteEvent.Raise(this);
  if (loading) {
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(CarLoadFailedNotification,
                                                                        definition);
    loading = false;
    operations.clear();
  }
}

void CarSprite::Update() { completedOperations.clear(); }
