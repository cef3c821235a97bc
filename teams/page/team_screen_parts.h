// What the team screens share in their code: the navigation, the player's store, the top bar and
// the signed-in player's id; button routing to a screen's handler through a handle (a destroyed
// screen is never called), enabling a button, setting a label's text, showing a widget or an
// object, the one-button alert with the shared confirm caption, and the team screen parameters'
// integers (a number or its decimal text). Main thread only.
#pragma once

#include <charconv>
#include <climits>
#include <optional>
#include <string>

#include "engine/game_object.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace TeamScreenParts {

inline NavigationCommander& Nav() { return NavigationCommander::SharedInstance(); }
inline UserDataManager& Store() { return UserDataManager::SharedInstance(); }

// Empty before log-in.
inline std::string PlayerID() {
  const auto user = Store().SignedInUser();
  return user ? user->UserID : std::string();
}

// The button's taps call the handler while the screen lives.
template <class Screen>
void Route(Screen* screen, UIEventButton* button, void (Screen::*handler)()) {
  if (!button) return;
  const Handle<Screen> self = ObjectMap::HandleOf(screen);
  button->OnClickCallback.Add([self, handler](UIEventButton*) {
    if (Screen* alive = self.Get()) (alive->*handler)();
  });
}

// The label's text, when the label lives.
inline void SetLabel(const Handle<UILabel>& label, const std::string& text) {
  if (UILabel* l = label.Get()) l->SetText(text);
}

template <class T>
void ShowPart(const Handle<T>& part, bool shown) {
  if (T* p = part.Get()) UIUtilities::SetActive(p, shown);
}

// Enabled: taps reach the button and it shows its normal look; else neither.
inline void EnableButton(UIEventButton* button, bool enabled) {
  if (!button) return;
  UIUtilities::SetAttachedColliderState(button, enabled);
  button->ApplyStateToButton(enabled ? UIControlState::Normal : UIControlState::Disabled);
}

inline void ShowObject(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

// A one-button alert with the shared confirm caption; the callback (if any) runs on its button.
inline void ShowAlert(const std::string& title, const std::string& message, AlertCallback onButton = nullptr) {
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle(title, message, Localization::Get(JUVAlertView::kConfirmCaptionKey), "", std::move(onButton),
                       nullptr);
  alert->ShowWithAnimation(true);
}

// An integer, or its decimal text; none for anything else or a value outside 32 bits.
inline std::optional<int> IntValue(const nlohmann::ordered_json& value) {
  if (value.is_number_integer()) {
    const int64_t n = value.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return static_cast<int>(n);
  }
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return n;
}

}  // namespace TeamScreenParts
