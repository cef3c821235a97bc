// What the sockets need of the subsystems above the transport: the signed-in player's id and
// name, alerts, opening an address in the browser, whether the app is reloading, and the
// keep-alive ping message of the socket catalogue. The defaults read the player store, show
// nothing (the headless client has no screens), open nothing and send a bare ping frame; the
// start-up installs the real ones, tests install doubles. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/slot_installation.h"

class JUVNetworkSocketServices {
 public:
  struct AlertButton {
    std::string text;
    std::function<void()> action;
  };

  // A view the sockets show over the screens (the race socket's reconnecting view).
  class View {
   public:
    virtual ~View() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
  };

  virtual ~JUVNetworkSocketServices() = default;
  // Empty while no player is signed in.
  virtual std::string SignedInUserID();
  virtual std::string SignedInUsername();
  virtual void ShowAlert(const std::string& title, const std::string& message,
                         std::vector<AlertButton> buttons);
  virtual void OpenURL(const std::string& url);
  virtual bool IsReloading() { return false; }
  // The race socket's reconnecting view (JUVRaceSocketDisconnectedView), or null when there are
  // no screens.
  virtual std::shared_ptr<View> MakeRaceSocketDisconnectedView() { return nullptr; }
  // Sends one keep-alive ping on the named socket.
  virtual void PingSocket(const std::string& socketName);

  static JUVNetworkSocketServices& Get();
  static void Install(JUVNetworkSocketServices* services);
  [[nodiscard]] static SlotInstallation<JUVNetworkSocketServices> InstallScoped(
      JUVNetworkSocketServices& services);
};

