#include "api/socket/vc_live_race_socket_sender.h"

#include "api/socket/vc_socket_requests.h"

bool VCLiveRaceSocketSender::SendGameDataBinary(
    const SocketMessages::SocketMessageRaceData& message, const std::string& targetUserID,
    const std::string& raceID, const PlayerRaceCarModel& model, const std::string& signature) {
  return VCSocketRequests::SendGameDataBinary(message, targetUserID, raceID, model, signature);
}

bool VCLiveRaceSocketSender::SendGameData(const Json& data, const std::string& targetUserID,
                                          const std::string& raceID,
                                          const PlayerRaceCarModel& model) {
  return VCSocketRequests::SendGameData(data, targetUserID, raceID, model);
}

LiveRaceSocketSender::Json VCLiveRaceSocketSender::SendCompletedRaceChallenge(
    bool won, bool afterTimeOut, const std::string& raceID, double playerReactionTime,
    double playerElapsedTime, double opponentReactionTime, double opponentElapsedTime, bool fouled,
    int32_t slipped, int32_t usedNitrous, const PlayerRaceCarModel& model) {
  return VCSocketRequests::SendCompletedRaceChallenge(
      won, afterTimeOut, raceID, playerReactionTime, playerElapsedTime, opponentReactionTime,
      opponentElapsedTime, fouled, slipped, usedNitrous, model);
}

void VCLiveRaceSocketSender::ChatRoomInfoRequest() {
  VCSocketRequests::ChatRoomInfoRequest();
}
