// The race engine's LiveRaceCarDataSource: the RaceCarData of one of the player's cars as it
// stands now (fitted parts, forced-induction kit, its own tyre and wheel) with its owner's
// effects (the engine's power loss to stress, the mechanic boost), and the per-part values of
// the race signature filled on the way. Start-up calls OwnedLiveRaceCarDataSource::Register()
// once. Main thread only.
#pragma once

#include <optional>

#include "model/live_race_car_data_source.h"

class OwnedLiveRaceCarDataSource final : public LiveRaceCarDataSource {
 public:
  std::optional<LiveRaceCarData> RaceCarDataForUserCar(const UserCar& car) override;

  // Registers this source for the live-race car records.
  static void Register();
};
