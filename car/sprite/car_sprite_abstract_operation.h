// The base of the car sprite's queued operations: each change of a car that needs a download runs
// as one of these on the sprite's queue, which starts the next one when this one raises
// OperationComplete. The base does nothing on Execute and OperationFailed; Complete raises the
// event; Cancel completes only a cancellable operation unless forced. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "car/sprite/car_sprite_event.h"

class CarSprite;
class CarSpritePart;
class CarDefinition;

class CarSpriteAbstractOperation {
 public:
  using CSOperationCompleteEventHandler = std::function<void(CarSpriteAbstractOperation*)>;

  CarSpriteAbstractOperation(CarSprite* sprite, bool cancellable)
      : carSprite(sprite), cancellable(cancellable) {}
  virtual ~CarSpriteAbstractOperation() = default;
  CarSpriteAbstractOperation(const CarSpriteAbstractOperation&) = delete;
  CarSpriteAbstractOperation& operator=(const CarSpriteAbstractOperation&) = delete;

  virtual void OperationFailed(const std::string& message);
  virtual void Cancel(bool force);
  virtual void Complete();
  virtual void Execute();
  // The car was removed while the operation waited for its bundle: it ends without fitting.
  virtual void CarRemoved() { Complete(); }

  CarSpriteEvent<CarSpriteAbstractOperation*>::Token add_OperationComplete(
      CSOperationCompleteEventHandler handler) {
    return OperationComplete.Add(std::move(handler));
  }

  // Not owned: the queue that holds the operation belongs to the sprite.
  CarSprite* carSprite;
  std::shared_ptr<CarSpritePart> part;
  std::shared_ptr<CarDefinition> definition;
  CarSpriteEvent<CarSpriteAbstractOperation*> OperationComplete;
  bool executing = false;
  bool cancellable;
};
