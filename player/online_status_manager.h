// OnlineStatusManager: routes the socket server's presence reports into the session store by
// the socket they came over: the main socket reports friends and teammates, the race socket the
// users of the current race room; reports over any other socket are dropped. Made on first use.
// Main thread only.
#pragma once

#include <string>

#include "model/ss_user.h"

class OnlineStatusManager {
 public:
  static OnlineStatusManager& SharedInstance();

  // A presence outside 0-4 or an unknown socket name is logged and changes nothing.
  void UpdateUserOnlinePresense(const std::string& userID, SSUserPresence presence,
                                const std::string& socketName);
};
