// SpectatorRaceRetriever: the queue of the room's recent races that the idle lobby replays. The
// races live in the session's entry for the room (SessionDataManager::SpectatorRacesInfo), made
// on first use and kept for the session, so a later lobby of the same room goes on where this one
// stopped. The list is asked of the server at most once a minute, counted from the start of the
// last answered request, and again whenever at most one race is left. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "player/replay_race_room_info.h"

class SSRace;

class SpectatorRaceRetriever {
 public:
  static constexpr double kMinSecondsBetweenFetches = 60.0;

  // The room the player is in; none outside a room.
  SpectatorRaceRetriever();

  // Asks the server for the room's races since the last fetch, unless a minute has not passed
  // since the last answered one or the room id is empty. The answer's races join the queue's end.
  void LoadRaces(const std::string& roomId);
  // The next race of the room (a room change follows the player first), or null when none waits.
  std::shared_ptr<SSRace> GetRace();

  std::string RoomID;
  std::shared_ptr<SpectatorRaceRoomInfo> spectatorRaceRoomInfo;
};
