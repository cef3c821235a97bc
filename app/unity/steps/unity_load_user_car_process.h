// UnityLoadUserCarProcess: loads one of the player's own cars, with its installed parts, wheels,
// tyres, brakes (its catalogue car's stock brakes when it has none installed), paint and wrap,
// into a car slot or into a given car sprite; it completes on the load notification carrying its
// request id. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/unity/steps/unity_car_load_step.h"
#include "engine/game_object.h"

class UserCar;

class UnityLoadUserCarProcess : public UnityCarLoadStep {
 public:
  UnityLoadUserCarProcess(std::shared_ptr<UserCar> userCar, int32_t carPosition,
                          std::string materialName, std::string environmentName, bool isRaceReady,
                          bool reportsProgress = true, bool placeOnGround = true)
      : UnityCarLoadStep("UnityLoadUserCarProcess"),
        userCar(std::move(userCar)),
        materialName(std::move(materialName)),
        environmentName(std::move(environmentName)),
        carPosition(carPosition),
        isRaceReady(isRaceReady),
        placeOnGround(placeOnGround),
        reportsProgress(reportsProgress) {}
  // Into the given sprite.
  UnityLoadUserCarProcess(std::shared_ptr<UserCar> userCar, CarSprite* carSprite,
                          std::string materialName, std::string environmentName, bool isRaceReady,
                          bool reportsProgress, bool placeOnGround, int32_t requestID,
                          int32_t layer = -1);

  void Abort() override;

  std::shared_ptr<UserCar> userCar;
  std::string materialName;
  std::string environmentName;
  // Null (or destroyed): the slot of the position.
  Handle<Component> carSprite;
  int32_t carPosition = 0;
  bool isRaceReady = false;
  bool placeOnGround = true;
  int32_t requestID = -1;
  bool reportsProgress = true;
  int32_t layer = -1;

 protected:
  void Process() override;
  bool Matches(const CarDefinition& definition) const override;
  int32_t LoadRequestID() const override { return requestID; }
  void CarLoadFailed() override;

 private:
  void LoadCar();
  CarSprite* TargetSprite() const;
};
