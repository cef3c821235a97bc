// UnityLoadCarProcess: loads a catalogue car by id into a car slot (the stock-car step), with
// optional parts, wheel, tyre and colour; the car's own stage-0 parts, wheel, tyre, brakes,
// springs and default colour fill what is not given. It completes on the load notification of
// any definition of the same car id, whatever its request id. An id the catalogue lacks loads
// car 1, with a warning. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/unity/steps/unity_car_load_step.h"

class Car;
class CarColor;
class CarPart;
class Tire;
class Wheel;

class UnityLoadCarProcess : public UnityCarLoadStep {
 public:
  UnityLoadCarProcess(int32_t carID, int32_t carPosition, std::string materialName,
                      std::string environmentName, bool isRaceReady,
                      std::shared_ptr<std::vector<std::shared_ptr<CarPart>>> parts,
                      std::shared_ptr<Wheel> wheel, int32_t wheelSize, std::shared_ptr<Tire> tire,
                      std::shared_ptr<CarColor> color, int32_t requestID = -1)
      : UnityCarLoadStep("UnityLoadCarProcess"),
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

  void Abort() override;

  // The id asked for; `car` is the catalogue car loaded (car 1 for an unknown id), found when
  // the step starts.
  int32_t carID = 0;
  std::shared_ptr<Car> car;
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

 protected:
  void Process() override;
  bool Matches(const CarDefinition& definition) const override;
  int32_t LoadRequestID() const override { return requestID; }
  void CarLoadFailed() override;

 private:
  void LoadCar();
};
