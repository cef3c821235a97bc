// UnityLoadSSUserCarProcess: loads a racer's car, as the live-race server describes it, into a
// car slot, with optional part, wheel and tyre overrides, stamped with a request id so the step
// (and its caller) recognise the car's load notification. Part ids the catalogue lacks are
// skipped. UnityLoadSSUserCarWithSpriteProcess loads such a car into a given car sprite (a
// screen's own car view), with place-on-ground and layer. Missing input (no car, an empty
// material or environment name) is logged and the step aborted before it observes anything.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/unity/steps/unity_car_load_step.h"
#include "engine/game_object.h"

class Car;
class CarPart;
class SSUserCar;
class Tire;
class Wheel;

class UnityLoadSSUserCarProcess : public UnityCarLoadStep {
 public:
  // The full form.
  UnityLoadSSUserCarProcess(std::shared_ptr<SSUserCar> ssUserCar, int32_t carPosition,
                            std::string materialName, std::string environmentName, bool isRaceReady,
                            bool reportsProgress,
                            std::shared_ptr<std::vector<std::shared_ptr<CarPart>>> parts,
                            std::shared_ptr<Wheel> wheel, int32_t wheelSize,
                            std::shared_ptr<Tire> tire, int32_t requestID)
      : UnityLoadSSUserCarProcess("UnityLoadSSUserCarProcess", std::move(ssUserCar), carPosition,
                                  std::move(materialName), std::move(environmentName), isRaceReady,
                                  reportsProgress, std::move(parts), std::move(wheel), wheelSize,
                                  std::move(tire), requestID) {}
  UnityLoadSSUserCarProcess(std::shared_ptr<SSUserCar> ssUserCar, int32_t carPosition,
                            std::string materialName, std::string environmentName, bool isRaceReady,
                            bool reportsProgress,
                            std::shared_ptr<std::vector<std::shared_ptr<CarPart>>> parts,
                            std::shared_ptr<Wheel> wheel, int32_t wheelSize,
                            std::shared_ptr<Tire> tire)
      : UnityLoadSSUserCarProcess(std::move(ssUserCar), carPosition, std::move(materialName),
                                  std::move(environmentName), isRaceReady, reportsProgress,
                                  std::move(parts), std::move(wheel), wheelSize, std::move(tire),
                                  -1) {}
  UnityLoadSSUserCarProcess(std::shared_ptr<SSUserCar> ssUserCar, int32_t carPosition,
                            std::string materialName, std::string environmentName, bool isRaceReady,
                            bool reportsProgress = true)
      : UnityLoadSSUserCarProcess(std::move(ssUserCar), carPosition, std::move(materialName),
                                  std::move(environmentName), isRaceReady, reportsProgress, nullptr,
                                  nullptr, 0, nullptr, -1) {}
  ~UnityLoadSSUserCarProcess() override;

  void Abort() override;

  std::shared_ptr<SSUserCar> ssUserCar;
  // Empty: none given.
  std::string materialName;
  std::string environmentName;
  // Null: no override.
  std::shared_ptr<std::vector<std::shared_ptr<CarPart>>> parts;
  std::shared_ptr<Wheel> wheel;
  std::shared_ptr<Tire> tire;
  int32_t carPosition = 0;
  bool isRaceReady = false;
  bool reportsProgress = true;
  int32_t requestID = -1;
  int32_t wheelSize = 0;

 protected:
  UnityLoadSSUserCarProcess(std::string_view className, std::shared_ptr<SSUserCar> ssUserCar,
                            int32_t carPosition, std::string materialName,
                            std::string environmentName, bool isRaceReady, bool reportsProgress,
                            std::shared_ptr<std::vector<std::shared_ptr<CarPart>>> parts,
                            std::shared_ptr<Wheel> wheel, int32_t wheelSize,
                            std::shared_ptr<Tire> tire, int32_t requestID)
      : UnityCarLoadStep(className),
        ssUserCar(std::move(ssUserCar)),
        materialName(std::move(materialName)),
        environmentName(std::move(environmentName)),
        parts(std::move(parts)),
        wheel(std::move(wheel)),
        tire(std::move(tire)),
        carPosition(carPosition),
        isRaceReady(isRaceReady),
        reportsProgress(reportsProgress),
        requestID(requestID),
        wheelSize(wheelSize) {}

  void Process() override;
  bool Matches(const CarDefinition& definition) const override;
  int32_t LoadRequestID() const override { return requestID; }
  void CarLoadFailed() override;
  // The sprite the car goes to: the slot of the position here.
  virtual CarSprite* TargetSprite() const;
  // What the sprite variant adds to the definition.
  virtual void Finish(CarDefinition& /*definition*/) const {}

 private:
  void LoadCar();
};

class UnityLoadSSUserCarWithSpriteProcess : public UnityLoadSSUserCarProcess {
 public:
  UnityLoadSSUserCarWithSpriteProcess(std::shared_ptr<SSUserCar> ssUserCar, CarSprite* carSprite,
                                      std::string materialName, std::string environmentName,
                                      bool isRaceReady, bool reportsProgress, bool placeOnGround,
                                      int32_t requestID, int32_t layer);

  // Null (or destroyed): the slot of position 0.
  Handle<Component> carSprite;
  bool placeOnGround = true;
  int32_t layer = -1;

 protected:
  CarSprite* TargetSprite() const override;
  void Finish(CarDefinition& definition) const override;
};
