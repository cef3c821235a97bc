// What the transport and the sockets ask of the client above them, answered by the client's own
// layers: the signed-in player from the player store, alerts as the screen stack's alert view
// (first button: submit, second: cancel, third: the third button), in-app links through the
// application delegate, quitting through the engine, closing the sockets through the socket
// manager, the reload flag from the loading manager and the socket catalogue's keep-alive ping.
// The headless client has no browser: an address outside the app is not opened. Main thread only.
#pragma once

#include "net/juv_network_services.h"
#include "net/juv_network_socket_services.h"

class ClientNetworkServices : public JUVNetworkServices {
 public:
  std::optional<std::string> CurrentUserID() override;
  bool ShowAlert(const JUVNetworkAlert& alert) override;
  bool OpenInAppLink(const std::string& link) override;
  void QuitApp() override;
  void CloseAllSocketsAndCancelRequests() override;
};

class ClientSocketServices : public JUVNetworkSocketServices {
 public:
  void ShowAlert(const std::string& title, const std::string& message,
                 std::vector<AlertButton> buttons) override;
  bool IsReloading() override;
  void PingSocket(const std::string& socketName) override;
};
