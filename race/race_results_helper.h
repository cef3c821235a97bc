// RaceResultsHelper: builds the RaceResults of a resolved race from the race and the server's
// race record, and the AIMultiplayerRaceResults that a computer race in a room reports. The
// player's values come from ServiceSlot<RaceResultsPlayerInfo>. Static; main thread only.
#pragma once

#include <cstdint>

#include "race/race_results.h"

class IRace;
class SSRace;

class RaceResultsHelper {
 public:
  // challenge: the drivers' challenge stage (read at location 3 only; may be null).
  static RaceResults GenerateRaceResults(const IRace& race, const SSRace& record,
                                         RaceLocationType location,
                                         const DriversChallengeInfo* challenge);
  // A playable race only: a missing winner or loser becomes the record's user of the car that
  // won or lost.
  static void FixRaceResultsWinnerAndLoserIfNull(RaceResults& results, const IRace& race,
                                                 const SSRace& record);
  // The report of a finished computer race in a room: the player is the record's challenger.
  static AIMultiplayerRaceResults AIMultiplayerRaceResultsForRace(const IRace& race,
                                                                  const SSRace& record,
                                                                  int32_t roomType,
                                                                  int32_t numSpectators);
};
