// VCLiveRaceSocketSender: the race socket operations of the socket catalogue as the live race
// sends through them. Installing one makes the race engine's message link and live-race
// resolution send on the race socket. Main thread only.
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
};
