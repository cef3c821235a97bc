// UnityLoadSSUserCarProcess: loads a racer's car, as the live-race server describes it, into a
// car slot, with optional part, wheel and tyre overrides, stamped with a request id so the
// caller recognises its car-loaded notification. Not built yet: the step keeps its arguments,
// logs and completes (PlaceholderStep). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/unity/steps/placeholder_step.h"

class CarPart;
class SSUserCar;
class Tire;
class Wheel;

class UnityLoadSSUserCarProcess : public PlaceholderStep {
 public:
  // The full form.
  UnityLoadSSUserCarProcess(std::shared_ptr<SSUserCar> ssUserCar, int32_t carPosition,
                            std::string materialName, std::string environmentName, bool isRaceReady,
                            bool reportsProgress,
                            std::shared_ptr<std::vector<std::shared_ptr<CarPart>>> parts,
                            std::shared_ptr<Wheel> wheel, int32_t wheelSize,
                            std::shared_ptr<Tire> tire, int32_t requestID)
      : PlaceholderStep("UnityLoadSSUserCarProcess"),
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

  std::shared_ptr<SSUserCar> ssUserCar;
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
};
