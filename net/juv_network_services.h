// What the transport needs of the layers above it (the player, the screens, the start-up and the
// sockets), reached through one interface that those layers install at start-up: the signed-in
// player's id, alerts with pressable buttons, opening an address outside the app or as an in-app
// link, quitting, and closing every socket. Until one is installed the defaults hold: no player,
// no alert shown (the caller logs it and fails the request), nothing opened. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/slot_installation.h"

struct JUVNetworkAlert {
  struct Button {
    std::string text;
    std::function<void()> action;
  };
  // None: an alert without a title.
  std::optional<std::string> title;
  std::string message;
  // Pressing one runs its action, after which the alert closes. None: the alert only informs.
  std::vector<Button> buttons;
  // Raised to this panel depth when set (the update alert sits above every other panel).
  std::optional<int> panelDepth;
};

class JUVNetworkServices {
 public:
  virtual ~JUVNetworkServices() = default;

  // The signed-in player's id; none before log-in.
  virtual std::optional<std::string> CurrentUserID() { return std::nullopt; }
  // Shows the alert with animation; false when there is nobody to show it.
  virtual bool ShowAlert(const JUVNetworkAlert& /*alert*/) { return false; }
  // Opens the address outside the app.
  virtual bool OpenURLOutsideApp(const std::string& /*address*/) { return false; }
  // Hands an in-app link to the deep-link handler.
  virtual bool OpenInAppLink(const std::string& /*link*/) { return false; }
  virtual void QuitApp() {}
  // Closes every socket and cancels their requests.
  virtual void CloseAllSocketsAndCancelRequests() {}

  // The installed implementation, or the defaults.
  static JUVNetworkServices& Get();
  static void Install(JUVNetworkServices* services);
  // Installs until the token goes, then puts back the one installed before.
  [[nodiscard]] static SlotInstallation<JUVNetworkServices> InstallScoped(
      JUVNetworkServices& services);
};
