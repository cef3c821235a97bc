/*
 * Forwards the race engine's sending operations to the calls that carry them out and keeps no
 * state of its own. Game data, completed races and the room info request go to VCSocketRequests,
 * AI race results and the boost and damage update to VCWebRaceRequests, cancelling to the socket
 * manager and the race log to WebDebugCallsManager. Checks on player, target and socket are made
 * in the called code, and return values come back unchanged.
 */
#include "api/socket/vc_live_race_socket_sender.h"

#include "api/socket/vc_socket_requests.h"
#include "api/vc_web_race_requests.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_manager.h"
#include "net/web_debug_calls_manager.h"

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

// Returns the payload that was built and signed for the queue, not an answer from the server.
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

void VCLiveRaceSocketSender::CancelSocketRequests() {
  // Names the same race socket under which VCSocketRequests queues its race messages.
  JUVNetworkSocketManager::Instance().CancelSocketRequests(
      std::string(JUVNetworkSocketConstants::RaceSocketName));
}

void VCLiveRaceSocketSender::RaceFinishAI(const AIMultiplayerRaceResults& results,
                                          FailureAction failure, StreetCreditAction success) {
  // Both callbacks arrive by value and are moved on, so they are spent here.
  VCWebRaceRequests::RaceFinishAI(results, std::move(failure), std::move(success));
}

void VCLiveRaceSocketSender::UpdateBoostAndDamage() {
  VCWebRaceRequests::UpdateBoostAndDamage();
}

void VCLiveRaceSocketSender::SendDQLogRaceID(const std::string& log, const std::string& raceID) {
  WebDebugCallsManager::SharedInstance().SendDQLogRaceID(log, raceID);
}
