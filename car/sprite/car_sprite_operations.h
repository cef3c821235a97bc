// The seven commands a car sprite queues: load a car, copy another sprite's car, remove the car,
// fit wheels, tires or brakes, and add colliders. Each executes once on its sprite and ends by
// raising OperationComplete exactly once (done, failed or cancelled), which starts the next one
// on the sprite's queue. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "car/sprite/car_sprite_abstract_operation.h"
#include "engine/game_object.h"

class CarSpriteTire;
class CarSpriteWheel;

class CarSpriteLoadCarOperation : public CarSpriteAbstractOperation {
 public:
  CarSpriteLoadCarOperation(std::shared_ptr<CarDefinition> definition, CarSprite* sprite,
                            bool cancellable);
  void OperationFailed(const std::string& message) override;
  void Cancel(bool force) override;
  void Execute() override;
};

class CarSpriteCopyCarSpriteOperation : public CarSpriteAbstractOperation {
 public:
  CarSpriteCopyCarSpriteOperation(CarSprite* source, int32_t requestId, bool racing,
                                  CarSprite* sprite, bool cancellable);
  void OperationFailed(const std::string& message) override;
  void Execute() override;

  // The source may be destroyed before the copy runs.
  Handle<CarSprite> source;
  int32_t requestId;
  bool racing;
};

class CarSpriteRemoveCarOperation : public CarSpriteAbstractOperation {
 public:
  CarSpriteRemoveCarOperation(CarSprite* sprite, bool cancellable)
      : CarSpriteAbstractOperation(sprite, cancellable) {}
  void Execute() override;
};

class CarSpriteSwapWheelOperation : public CarSpriteAbstractOperation {
 public:
  CarSpriteSwapWheelOperation(std::shared_ptr<CarSpriteWheel> wheel, CarSprite* sprite,
                              bool cancellable)
      : CarSpriteAbstractOperation(sprite, cancellable), wheel(std::move(wheel)) {}
  void OperationFailed(const std::string& message) override;
  void Execute() override;
  // Posts the swap's notification too: its waiter goes on without the part.
  void CarRemoved() override;

  std::shared_ptr<CarSpriteWheel> wheel;
};

class CarSpriteSwapTireOperation : public CarSpriteAbstractOperation {
 public:
  CarSpriteSwapTireOperation(std::shared_ptr<CarSpriteTire> tire, CarSprite* sprite,
                             bool cancellable)
      : CarSpriteAbstractOperation(sprite, cancellable), tire(std::move(tire)) {}
  void OperationFailed(const std::string& message) override;
  void Execute() override;
  // Posts the swap's notification too: its waiter goes on without the part.
  void CarRemoved() override;

  std::shared_ptr<CarSpriteTire> tire;
};

class CarSpriteSwapBrakeOperation : public CarSpriteAbstractOperation {
 public:
  CarSpriteSwapBrakeOperation(std::shared_ptr<CarSpritePart> brake, CarSprite* sprite,
                              bool cancellable);
  void OperationFailed(const std::string& message) override;
  void Execute() override;
};

class CarSpriteAddColliderOperation : public CarSpriteAbstractOperation {
 public:
  CarSpriteAddColliderOperation(CarSprite* sprite, bool cancellable)
      : CarSpriteAbstractOperation(sprite, cancellable) {}
  void OperationFailed(const std::string& message) override;
  void Execute() override;
};
