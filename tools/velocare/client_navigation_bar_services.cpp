#include "tools/velocare/client_navigation_bar_services.h"

#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/room/race_room_info.h"

namespace {

RaceChallengeManager& Challenge() {
  return RaceChallengeManager::SharedInstance();
}

}  // namespace

std::optional<std::string> ClientNavigationBarServices::RaceRoomID() {
  const auto& info = Challenge().raceRoomInfo();
  return info ? info->RoomID : std::nullopt;
}

int32_t ClientNavigationBarServices::RaceRoomType() {
  const auto& info = Challenge().raceRoomInfo();
  return info ? info->RoomType : 0;
}

bool ClientNavigationBarServices::IsTurfWarRoom() {
  return Challenge().InTurfWarRoom;
}

std::shared_ptr<SSRace> ClientNavigationBarServices::challengeCurrentRace() {
  return Challenge().challengeCurrentRace();
}
