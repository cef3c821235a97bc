// RaceResolverSpectatorRace: the outcome of a watched race, already decided in its race record:
// the winner's car gets the record's real times and the loser's car its simulated ones. Keeps no
// state. Main thread only.
#pragma once

#include <memory>

#include "race/race_resolution.h"

class IRace;
class SSRace;

class RaceResolverSpectatorRace {
 public:
  // Calls back at once with ResolvedOnDevice and no record. A record without users, or a race
  // without cars, is logged and still resolved (the challenger's car wins).
  void ResolveRace(IRace& race, const RaceResolvedCallback& callback,
                   const std::shared_ptr<SSRace>& ssRace);
  void CleanUp() {}

  // Car 1 (the challenger's) gets the record's real times when the challenger won, else its
  // simulated ones; car 2 the other pair.
  static void SetChallengerWonTimesRaceCar1RaceCar2SsRace(bool challengerWon, RaceCarModel& car1,
                                                          RaceCarModel& car2, const SSRace& ssRace);
};
