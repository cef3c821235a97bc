// SpectatorRaceRoomInfo: the races of one race room that the idle lobby may still replay, in the
// order the server listed them, and when the last list of them was asked for (seconds since 1970
// by the main server's clock; 0 before the first). The session keeps one per room id for as long
// as it runs. A plain value; main thread only.
#pragma once

#include <memory>
#include <vector>

class SSRace;

class SpectatorRaceRoomInfo {
 public:
  std::vector<std::shared_ptr<SSRace>> Races;
  double LastTimeSpectatorRacesPulledForRoom = 0;
};
