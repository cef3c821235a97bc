// The steps that change a car already standing in a car slot: paint, one body part, tyres or
// wheels (each waits for the sprite's notification of that kind of change, from whichever car),
// its placement back at race position 0, and a pause step that does nothing. A swap on an empty
// slot logs an error and completes. A swap's Abort only stops it observing; the change is not
// undone. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/abstract_process.h"
#include "foundation/notification_center.h"

class CarColor;
class CarPart;
class CarSprite;
class Tire;
class Wheel;

// The wait shared by the four swaps: hold, observe the notification, make the change.
class UnitySwapStep : public AbstractProcess, public NotificationObserver {
 public:
  void Abort() override;

 protected:
  UnitySwapStep(std::string_view className, std::string_view notification, int32_t carPosition)
      : className_(className), notification_(notification), carPosition_(carPosition) {}
  void Process() override;
  // Makes the change on the slot's sprite.
  virtual void Swap(CarSprite& sprite) = 0;
  void Swapped();

 private:
  std::string_view className_;
  std::string_view notification_;
  int32_t carPosition_;
};

class UnitySwapCarColorProcess : public UnitySwapStep {
 public:
  UnitySwapCarColorProcess(std::shared_ptr<CarColor> color, int32_t carPosition);
  std::shared_ptr<CarColor> color;
  int32_t carPosition = 0;

 protected:
  void Swap(CarSprite& sprite) override;
};

class UnitySwapCarPartProcess : public UnitySwapStep {
 public:
  UnitySwapCarPartProcess(std::shared_ptr<CarPart> part, int32_t carPosition);
  std::shared_ptr<CarPart> part;
  int32_t carPosition = 0;

 protected:
  void Swap(CarSprite& sprite) override;
};

class UnitySwapTireProcess : public UnitySwapStep {
 public:
  UnitySwapTireProcess(std::shared_ptr<Tire> tire, int32_t carPosition);
  std::shared_ptr<Tire> tire;
  int32_t carPosition = 0;

 protected:
  void Swap(CarSprite& sprite) override;
};

class UnitySwapWheelProcess : public UnitySwapStep {
 public:
  // Frees the engine assets nothing references any more, at once.
  UnitySwapWheelProcess(std::shared_ptr<Wheel> wheel, int32_t wheelSize, int32_t carID,
                        int32_t carPosition);
  std::shared_ptr<Wheel> wheel;
  int32_t wheelSize = 0;
  int32_t carID = 0;
  int32_t carPosition = 0;

 protected:
  void Swap(CarSprite& sprite) override;
};

// Sets a loaded car back down on the ground with its racing materials at race position 0; an
// empty slot is skipped. Completes at once.
class UnityRepositionCarProcess : public AbstractProcess {
 public:
  explicit UnityRepositionCarProcess(int32_t carPosition) : carPosition(carPosition) {}
  int32_t carPosition = 0;

 protected:
  void Process() override;
};

// Keeps its flag and does nothing; completes at once.
class PauseUnityProcess : public AbstractProcess {
 public:
  explicit PauseUnityProcess(bool shouldPause) : shouldPause(shouldPause) {}
  bool shouldPause = false;

 protected:
  void Process() override {}
};
