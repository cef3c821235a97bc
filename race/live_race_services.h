// What the live race's message link, the race resolvers and the race manager need of the layers
// above the race engine: the race socket's race-data and completed-race operations and the race
// server operations (installed by api/), and the challenge manager's link and resolver slots,
// race finish, street credit, error path and claim (installed by the race lobby). Both are
// installed at start-up through ServiceSlot<...>; until then the sender sends nothing (a computer
// race report fails at once) and the challenge manager holds nothing and ignores what it is told.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/error.h"
#include "model/model_services.h"
#include "records/socket_messages.h"

class LiveRacingCommunicationsHelper;
class PlayerRaceCarModel;
class RaceManager;
class RaceResolverLiveRace;
struct AIMultiplayerRaceResults;
class SSRace;
class UserCar;

// The race socket as the live race sends on it, and the server operations the race engine calls.
class LiveRaceSocketSender {
 public:
  using Json = nlohmann::ordered_json;
  using FailureAction = std::function<void(std::optional<Error>)>;
  using StreetCreditAction = std::function<void(int32_t)>;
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
  // Cancels every queued and running request of the race socket.
  virtual void CancelSocketRequests() {}
  // Reports a computer race run in a race room; the success action gets the street credit the
  // race earned. Without a server nothing is sent and the failure action is called at once.
  virtual void RaceFinishAI(const AIMultiplayerRaceResults& /*results*/, FailureAction failure,
                            StreetCreditAction /*success*/) {
    if (failure) failure(std::nullopt);
  }
  // Refreshes the player's boosts and engine damage after a campaign race.
  virtual void UpdateBoostAndDamage() {}
  // The disqualification log of a live race: the enciphered signature text and the race id.
  virtual void SendDQLogRaceID(const std::string& /*log*/, const std::string& /*raceID*/) {}
};

// The race challenge manager as the live race and the race-room actions use it. The room id
// itself is read through VCSocketChallengeService (api/), which the same manager implements.
class LiveRaceChallengeService {
 public:
  using RaceFinishSuccess = std::function<void(std::shared_ptr<SSRace>)>;
  using RaceFinishFailure = std::function<void(std::optional<Error>)>;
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

  // The live race's resolver while it waits for the outcome (set and cleared by the race
  // manager; the outcome handlers pass the server's outcome to it); null otherwise.
  virtual std::shared_ptr<::RaceResolverLiveRace> RaceResolverLiveRace() { return nullptr; }
  virtual void SetRaceResolverLiveRace(std::shared_ptr<::RaceResolverLiveRace> /*resolver*/) {}
  // The race lobby's current race manager (none without a lobby, its manager or a race).
  virtual std::shared_ptr<RaceManager> CurrentRaceManager() { return nullptr; }
  // The challenge's current race record; null outside a challenge.
  virtual std::shared_ptr<SSRace> challengeCurrentRace() { return nullptr; }
  // Sends the race finish of the current race once: when it was already sent for this race and
  // force is false nothing is sent and no action is called. On the reply the returned record's
  // claim is applied, then success gets the record; failure gets the transport's error.
  virtual void RaceFinish(const std::shared_ptr<SSRace>& /*race*/, bool /*retryOrRestart*/,
                          bool /*gotPerfectLaunch*/, bool /*usedNitrous*/,
                          int32_t /*perfectShifts*/, RaceFinishSuccess /*success*/, double /*fps*/,
                          bool /*claimAtOnce*/, RaceFinishFailure /*failure*/, bool /*force*/) {}
  // Adds the delta to the player's street credit (posted, uploaded, sent on the socket).
  virtual void UpdateStreetCredit(int32_t /*delta*/) {}
};
