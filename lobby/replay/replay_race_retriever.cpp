/*
 * Hands out the room's races one by one from a queue that belongs to the session's entry for the
 * room. Taking a race first asks for more when the queue runs low. The request's callback appends
 * to that entry through a weak pointer, so it needs no living retriever.
 */
#include "lobby/replay/replay_race_retriever.h"

#include <cmath>
#include <utility>
#include <vector>

#include "api/socket/vc_socket_services.h"
#include "api/vc_web_race_requests.h"
#include "model/model_services.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/room/race_room_info.h"
#include "model/ss_race.h"
#include "player/session_data_manager.h"

namespace {

// Empty both without a room and for a room that has no id; the callers treat the two alike.
std::string CurrentRoomID() {
  const std::shared_ptr<RaceRoomInfo>& room = RaceChallengeManager::SharedInstance().raceRoomInfo();
  return room && room->RoomID ? *room->RoomID : std::string();
}

}  // namespace

SpectatorRaceRetriever::SpectatorRaceRetriever() : RoomID(CurrentRoomID()) {
  // Outside a room the entry stays null, and LoadRaces and GetRace then give nothing.
  if (RoomID.empty()) return;
  auto& rooms = SessionDataManager::SharedInstance().SpectatorRacesInfo;
  // Indexing inserts a null pointer for a new room. The reference is to the map's own slot, so the
  // entry made next is stored there too.
  std::shared_ptr<SpectatorRaceRoomInfo>& info = rooms[RoomID];
  if (!info) info = std::make_shared<SpectatorRaceRoomInfo>();
  spectatorRaceRoomInfo = info;
}

void SpectatorRaceRetriever::LoadRaces(const std::string& roomId) {
  if (!spectatorRaceRoomInfo) return;
  const double now = ServiceSlot<VCSocketChatService>::Get().GetMainServerTimeStamp();
  // With a last time of 100, a call at 159 asks nothing and one at 160 asks.
  const double since = spectatorRaceRoomInfo->LastTimeSpectatorRacesPulledForRoom;
  // A clock that is not a number asks nothing.
  if (!(now - since >= kMinSecondsBetweenFetches) || roomId.empty()) return;
  // The answer lands in the room's entry whichever retriever asked, even one gone since.
  std::weak_ptr<SpectatorRaceRoomInfo> room = spectatorRaceRoomInfo;
  VCWebRaceRequests::GetLastRaces(roomId, since,
                                  [room, now](std::vector<std::shared_ptr<SSRace>> races) {
                                    const std::shared_ptr<SpectatorRaceRoomInfo> info = room.lock();
                                    if (!info) return;
                                    // The time kept is that of the request, not of the answer, so
                                    // the next request also covers what happened while this one
                                    // was under way.
                                    info->LastTimeSpectatorRacesPulledForRoom = now;
                                    for (auto& race : races) info->Races.push_back(std::move(race));
                                  });
}

std::shared_ptr<SSRace> SpectatorRaceRetriever::GetRace() {
  const std::string current = CurrentRoomID();
  if (!current.empty()) {
    if (current != RoomID) {
      RoomID = current;
      LoadRaces(RoomID);
    }
    // Asking while one race still waits gives the answer time to come before the queue is empty.
    if (spectatorRaceRoomInfo && spectatorRaceRoomInfo->Races.size() <= 1) LoadRaces(RoomID);
  }
  if (!spectatorRaceRoomInfo || spectatorRaceRoomInfo->Races.empty()) return nullptr;
  // The move leaves a null pointer at the front, which the erase removes at once; the caller now
  // holds the queue's reference.
  std::shared_ptr<SSRace> race = std::move(spectatorRaceRoomInfo->Races.front());
  spectatorRaceRoomInfo->Races.erase(spectatorRaceRoomInfo->Races.begin());
  return race;
}
