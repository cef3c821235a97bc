/*
 * Checks a presence report's value first, then picks the session store's update calls by socket
 * name, holding no state of its own.
 */
#include "player/online_status_manager.h"

#include "foundation/juv_log.h"
#include "net/juv_network_socket_constants.h"
#include "player/session_data_manager.h"

OnlineStatusManager& OnlineStatusManager::SharedInstance() {
  static OnlineStatusManager instance;
  return instance;
}

void OnlineStatusManager::UpdateUserOnlinePresense(const std::string& userID,
                                                   SSUserPresence presence,
                                                   const std::string& socketName) {
  const auto value = static_cast<int32_t>(presence);
  // An enum variable can hold a number that none of its names has, so the raw value is tested: 4
  // passes, 5 and -1 are logged and dropped.
  if (value < 0 || value > static_cast<int32_t>(SSUserPresence::InChallenge)) {
    JUVLog::Error("OnlineStatusManager: a presence outside 0-4 (" + std::to_string(value) +
                  ") for user " + userID);
    return;
  }
  SessionDataManager& session = SessionDataManager::SharedInstance();
  // One user can be both friend and teammate, so both updates run.
  if (socketName == JUVNetworkSocketConstants::MainSocketName) {
    session.UpdateFriendPresence(userID, presence);
    session.UpdateTeamMemberPresence(userID, presence);
  } else if (socketName == JUVNetworkSocketConstants::RaceSocketName) {
    session.UpdateRaceRoomPresence(userID, presence);
  } else {
    JUVLog::Warning("OnlineStatusManager: a presence report over an unknown socket '" + socketName +
                    "'");
  }
}
