/*
 * Holds stateless helpers that switch lobby interface parts on and off, open popups and shorten
 * text. Popups come from the navigation commander by class name, are filled in and only then
 * shown; if none can be made, the helper returns without running the caller's callback.
 */
#include "lobby/room/race_lobby_ui.h"

#include <utility>

#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/torvik_constants.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/room/race_lobby_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/common_texts.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/widgets/ui_event_button.h"

namespace RaceLobbyUI {

// The two handles are checked separately, so a missing panel does not keep the button from
// switching.
void ShowChat(RaceLobbyView& view, bool shown) {
  if (GameObject* panel = view.chatPanel.Get()) panel->SetActive(shown);
  if (UIEventButton* button = view.chatButton.Get()) button->gameObject()->SetActive(shown);
}

void ShowLobbyNavigationBar() {
  AppDelegateUI& app = AppDelegateUI::Current();
  app.SetShouldDisplayNavigationBar(true);
  // An empty handle or another kind of bar gives null here, and the state is left alone.
  if (auto* bar = dynamic_cast<NavigationBarUpgraded*>(app.NavigationBar.Get())) {
    bar->SetNavBarBaseState(static_cast<int>(TorvikConstants::NavBarState::RaceLobby));
  }
}

void ShowAlert(const std::string& title, const std::string& message, bool animated,
               std::function<void()> onClosed) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  AlertCallback onSubmit;
  // An empty onClosed is not wrapped, since calling it on a tap would throw.
  if (onClosed) onSubmit = [onClosed = std::move(onClosed)](bool) { onClosed(); };
  alert->InitWithTitle(title, message, Localization::Get(CommonTexts::kOkKey), "", std::move(onSubmit),
                       AlertCallback());
  if (animated) {
    alert->ShowWithAnimation(true);
  } else {
    alert->Show();
  }
}

void ShowAvatarHint(int32_t hintType, const std::string& text, std::function<void()> onButton) {
  UIView* view = NavigationCommander::SharedInstance().UIViewFromClassName(
      std::string(LobbyAvatarAlert::kClassName));
  if (!view) return;
  auto* alert = dynamic_cast<LobbyAvatarAlert*>(view);
  if (!alert) {
    JUVLog::Error("RaceLobbyUI: the avatar popup does not take a hint");
    // The popup already exists at this point, so it is destroyed rather than left behind unused.
    GameObject::Destroy(view->gameObject());
    return;
  }
  alert->InitHint(hintType, text, Localization::Get(CommonTexts::kOkKey), std::move(onButton));
  alert->ShowWithAnimation(true);
}

std::string CutToCodePoints(const std::string& text, size_t maxCodePoints) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A code point starts at every byte that is not a continuation byte.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // The cut falls just before the first code point too many. For "aéb" (4 bytes) and a limit
      // of 2, it happens at byte 3 and returns "aé".
      if (count == maxCodePoints) return text.substr(0, i);
      ++count;
    }
  }
  return text;
}

}  // namespace RaceLobbyUI
