// UnityLoadCarProcess: loads a catalogue car by id into a car slot (the stock-car step), with
// optional parts, wheel, tyre and colour. Not built yet: the step keeps its arguments, logs and
// completes (PlaceholderStep). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/unity/steps/placeholder_step.h"

class CarColor;
class CarPart;
class Tire;
class Wheel;

class UnityLoadCarProcess : public PlaceholderStep {
 public:
  UnityLoadCarProcess(int32_t carID, int32_t carPosition, std::string materialName,
                      std::string environmentName, bool isRaceReady,
                      std::shared_ptr<std::vector<std::shared_ptr<CarPart>>> parts,
                      std::shared_ptr<Wheel> wheel, int32_t wheelSize, std::shared_ptr<Tire> tire,
                      std::shared_ptr<CarColor> color, int32_t requestID = -1)
      : PlaceholderStep("UnityLoadCarProcess"),
        carID(carID),
        materialName(std::move(materialName)),
        environmentName(std::move(environmentName)),
        parts(std::move(parts)),
        wheel(std::move(wheel)),
        tire(std::move(tire)),
        color(std::move(color)),
        carPosition(carPosition),
        isRaceReady(isRaceReady),
        wheelSize(wheelSize),
        requestID(requestID) {}

  int32_t carID = 0;
  std::string materialName;
  std::string environmentName;
  // Null: none (the car's own).
  std::shared_ptr<std::vector<std::shared_ptr<CarPart>>> parts;
  std::shared_ptr<Wheel> wheel;
  std::shared_ptr<Tire> tire;
  std::shared_ptr<CarColor> color;
  int32_t carPosition = 0;
  bool isRaceReady = false;
  int32_t wheelSize = 0;
  bool reportsProgress = false;
  int32_t requestID = -1;
};
