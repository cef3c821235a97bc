// RaceCarPerformanceModel: the race engine's side of the car performance rules. It turns an
// owned car with a given fitting into a RaceCarData, loads a player car model from it, runs the
// dyno and an automated ideal run, and fills a CarPerformanceData. Registered at start-up as the
// game object model's CarPerformanceModel. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "model/car_performance_model.h"
#include "model/race_car_data.h"
#include "race/race_car_inputs.h"

class RaceCarPerformanceModel : public CarPerformanceModel {
 public:
  // The catalogue and player values of the car as if exactly that fitting stood on it (the car's
  // own tyre and wheel where the fitting names none); nothing when the catalogue lacks the car.
  using InputsBuilder = std::function<std::optional<RaceCarInputs>(
      const BusinessExtension::PerformanceCar&, const BusinessExtension::PerformanceFitting&)>;

  explicit RaceCarPerformanceModel(InputsBuilder builder) : builder_(std::move(builder)) {}

  CarPerformanceData GetCarPerformanceData(const BusinessExtension::PerformanceCar& car,
                                           const BusinessExtension::PerformanceFitting& fitting,
                                           bool generateDyno) override;

  // The ET of an automated ideal run with nitrous: the car's speed rating.
  static double CalculateSpeedRatingBasedOnRaceCarData(const RaceCarData& data);

  // Registers a model with this builder as the game object model's CarPerformanceModel.
  static void Register(InputsBuilder builder);

 private:
  InputsBuilder builder_;
};
