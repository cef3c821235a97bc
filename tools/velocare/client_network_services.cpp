/*
 * Connects the network layer's service interfaces to the client's player store, alert view,
 * application delegate, engine and managers. Both ShowAlert methods copy or move their buttons
 * into one local form and share ShowAlertView. They differ when no alert view can be made: the
 * transport's version reports false to its caller, while the sockets' version falls back to its
 * base class.
 */
#include "tools/velocare/client_network_services.h"

#include <functional>

#include "api/socket/vc_socket_requests.h"
#include "app/app_delegate.h"
#include "app/loading/juv_loading_manager.h"
#include "engine/engine.h"
#include "foundation/juv_log.h"
#include "model/user.h"
#include "net/juv_network_socket_manager.h"
#include "player/user_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace {

struct Button {
  std::string text;
  std::function<void()> action;
};

// Shows the alert view with up to three buttons; false when no alert view can be made.
bool ShowAlertView(const std::string& title, const std::string& message, const std::vector<Button>& buttons) {
  auto* view = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!view) return false;
  // The reference to the list is used only during this call. The callback returned takes its own
  // copy of the action, since it runs when the button is pressed, after the list is gone. A
  // missing button or an empty action gives a null callback.
  auto action = [&buttons](size_t index) -> AlertCallback {
    if (index >= buttons.size() || !buttons[index].action) return nullptr;
    return [run = buttons[index].action](bool) { run(); };
  };
  auto text = [&buttons](size_t index) { return index < buttons.size() ? buttons[index].text : std::string(); };
  if (buttons.size() > 3) {
    JUVLog::Warning("ClientNetworkServices: an alert with " + std::to_string(buttons.size()) +
                    " buttons shows its first three");
  }
  // With one button, the second text is empty and its callback null. With four, a warning has been
  // logged and the fourth is left out.
  if (buttons.size() >= 3) {
    view->InitWithTitleThreeButtons(title, message, text(0), "", text(1), "", action(0), action(1), action(2));
  } else {
    view->InitWithTitle(title, message, text(0), text(1), action(0), action(1));
  }
  view->ShowWithAnimation(true);
  return true;
}

}  // namespace

std::optional<std::string> ClientNetworkServices::CurrentUserID() {
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  // A user with an empty id counts as nobody signed in.
  if (!user || user->UserID.empty()) return std::nullopt;
  return user->UserID;
}

bool ClientNetworkServices::ShowAlert(const JUVNetworkAlert& alert) {
  std::vector<Button> buttons;
  for (const auto& button : alert.buttons) buttons.push_back({button.text, button.action});
  return ShowAlertView(alert.title.value_or(""), alert.message, buttons);
}

bool ClientNetworkServices::OpenInAppLink(const std::string& link) {
  return AppDelegate::APP_DELEGATE().OpenURL(link);
}

void ClientNetworkServices::QuitApp() {
  // Does nothing when there is no current engine.
  if (Engine* engine = Engine::Current()) engine->Quit();
}

void ClientNetworkServices::CloseAllSocketsAndCancelRequests() {
  JUVNetworkSocketManager::Instance().CloseAllSocketsAndCancelRequests();
}

void ClientSocketServices::ShowAlert(const std::string& title, const std::string& message,
                                     std::vector<AlertButton> buttons) {
  std::vector<Button> shown;
  // The list was passed by value, so its texts and actions can be moved out; they are not to be
  // used from it afterwards.
  for (auto& button : buttons) shown.push_back({std::move(button.text), std::move(button.action)});
  // The base class gets only the title and message, with no buttons, so none of the actions is
  // handed on.
  if (!ShowAlertView(title, message, shown)) JUVNetworkSocketServices::ShowAlert(title, message, {});
}

bool ClientSocketServices::IsReloading() { return JUVLoadingManager::SharedInstance().IsReloading; }

void ClientSocketServices::PingSocket(const std::string& socketName) { VCSocketRequests::PingSocket(socketName); }
