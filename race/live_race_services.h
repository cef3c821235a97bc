// What the live race's message link and the live-race resolution need of the layers above the
// race engine: the race socket's race-data and completed-race operations (installed by api/) and
// the challenge manager's link slot, error path and claim (installed by the race lobby). Both
// are installed at start-up through ServiceSlot<...>; until then the sender sends nothing and the
// challenge manager holds no link and ignores what it is told. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "model/model_services.h"
#include "records/socket_messages.h"

class LiveRacingCommunicationsHelper;
class PlayerRaceCarModel;
class SSRace;
class UserCar;

// The race socket as the live race sends on it.
class LiveRaceSocketSender {
 public:
  using Json = nlohmann::ordered_json;
  virtual ~LiveRaceSocketSender() = default;
  // One race message in binary form to the target, the signature in the header's h; false when
  // nothing was queued (no player id, no target, the race socket not valid).
  virtual bool SendGameDataBinary(const SocketMessages::SocketMessageRaceData& /*message*/,
                                  const std::string& /*targetUserID*/,
                                  const std::string& /*raceID*/,
                                  const PlayerRaceCarModel& /*model*/,
                                  const std::string& /*signature*/) {
    return false;
  }
  // A race message in dictionary form to the target, signed from the payload; false likewise.
  virtual bool SendGameData(const Json& /*data*/, const std::string& /*targetUserID*/,
                            const std::string& /*raceID*/, const PlayerRaceCarModel& /*model*/) {
    return false;
  }
  // The completed race for the server's resolution (actions 30 to 33); the payload sent.
  virtual Json SendCompletedRaceChallenge(
      bool /*won*/, bool /*afterTimeOut*/, const std::string& /*raceID*/,
      double /*playerReactionTime*/, double /*playerElapsedTime*/, double /*opponentReactionTime*/,
      double /*opponentElapsedTime*/, bool /*fouled*/, int32_t /*slipped*/, int32_t /*usedNitrous*/,
      const PlayerRaceCarModel& /*model*/) {
    return Json::object();
  }
  // Asks for the room's user list.
  virtual void ChatRoomInfoRequest() {}
};

// The race challenge manager as the live race and the race-room actions use it. The room id
// itself is read through VCSocketChallengeService (api/), which the same manager implements.
class LiveRaceChallengeService {
 public:
  virtual ~LiveRaceChallengeService() = default;
  // The message link of the live race in progress, through which the race-data handlers deliver
  // the opponent's messages; null outside a live race.
  virtual std::shared_ptr<::LiveRacingCommunicationsHelper> LiveRacingCommunicationsHelper() {
    return nullptr;
  }
  virtual void SetLiveRacingCommunicationsHelper(
      std::shared_ptr<::LiveRacingCommunicationsHelper> /*link*/) {}
  // Queues the challenge's error state with the text.
  virtual void raceChallengeErrorEncountered(const std::string& /*text*/) {}
  // Applies a claimed race result (car may be null).
  virtual void HandleClaim(const std::shared_ptr<SSRace>& /*race*/,
                           const std::shared_ptr<UserCar>& /*car*/) {}
};
