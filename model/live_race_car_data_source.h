// LiveRaceCarDataSource: where the live-race car records get the race physics of one of the
// player's cars: its RaceCarData as the car stands now, with its owner's effects, and the per-part
// values the race signature binds to it. The race engine sits above this folder and registers its
// source at start-up. Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "model/race_car_data.h"

// The race engine's per-part values of one car (race/cheat_detection_strings.h); the model only
// carries them.
struct CheatDetectionStrings;
class UserCar;

struct LiveRaceCarData {
  RaceCarData Data;
  std::shared_ptr<::CheatDetectionStrings> CheatDetectionStrings;
};

class LiveRaceCarDataSource {
 public:
  virtual ~LiveRaceCarDataSource() = default;
  // None (logged) when the catalogue lacks the car or its engine, or the car has no engine.
  virtual std::optional<LiveRaceCarData> RaceCarDataForUserCar(const UserCar& car) = 0;

  static void Register(std::shared_ptr<LiveRaceCarDataSource> source);
  // The registered source, or null before start-up registered one.
  static LiveRaceCarDataSource* Registered();
};
