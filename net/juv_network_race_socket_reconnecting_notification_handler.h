// The race socket's reconnect listener: while the race lobby is shown and the race socket is
// reconnecting, a reconnecting view covers the lobby; it goes once the socket is connected again
// or the lobby goes. The race lobby makes one each time it opens the race socket. Main thread
// only.
#pragma once

#include <memory>

#include "net/juv_network_socket.h"
#include "net/juv_network_socket_services.h"

class JUVNetworkRaceSocketReconnectingNotificationHandler
    : public IJUVNetworkSocketReconnectingNotificationDelegate {
 public:
  void SocketReconnecting() override;
  void SocketConnected() override;
  void RaceLobbyShown();
  void RaceLobbyDestroyed();

  bool reconnecting() const { return reconnecting_; }
  bool HasView() const { return view_ != nullptr; }

 private:
  void Update();

  bool reconnecting_ = false;
  bool lobbyShown_ = false;
  std::shared_ptr<JUVNetworkSocketServices::View> view_;
};
