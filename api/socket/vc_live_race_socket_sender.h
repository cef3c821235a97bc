// VCLiveRaceSocketSender: the race socket operations of the socket catalogue and the race server
// operations as the race engine calls them. Installing one makes the race engine's message link,
// resolvers and race manager send on the race socket and to the game server. Main thread only.
#pragma once

#include "race/live_race_services.h"

class VCLiveRaceSocketSender : public LiveRaceSocketSender {
 public:
  bool SendGameDataBinary(const SocketMessages::SocketMessageRaceData& message,
                          const std::string& targetUserID, const std::string& raceID,
                          const PlayerRaceCarModel& model, const std::string& signature) override;
  bool SendGameData(const Json& data, const std::string& targetUserID, const std::string& raceID,
                    const PlayerRaceCarModel& model) override;
  Json SendCompletedRaceChallenge(bool won, bool afterTimeOut, const std::string& raceID,
                                  double playerReactionTime, double playerElapsedTime,
                                  double opponentReactionTime, double opponentElapsedTime,
                                  bool fouled, int32_t slipped, int32_t usedNitrous,
                                  const PlayerRaceCarModel& model) override;
  void ChatRoomInfoRequest() override;
  void CancelSocketRequests() override;
  void RaceFinishAI(const AIMultiplayerRaceResults& results, FailureAction failure,
                    StreetCreditAction success) override;
  void UpdateBoostAndDamage() override;
  void SendDQLogRaceID(const std::string& log, const std::string& raceID) override;
};
