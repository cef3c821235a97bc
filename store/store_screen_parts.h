// What the store's screens (currency, splash, mystery box, ads) share in their code: the
// navigation, the top bar, the localised text of a key, a new alert view, a button's one tap
// action, and showing an object or a component's object. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/game_object.h"
#include "engine/localization.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/widgets/ui_event_button.h"

namespace StoreScreenParts {

inline NavigationCommander& Nav() { return NavigationCommander::SharedInstance(); }

inline std::string Text(std::string_view key) { return Localization::Get(std::string(key)); }

// Null when the alert prefab is missing.
inline JUVAlertView* MakeAlert() {
  return Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
}

inline void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class C>
void ShowOf(const Handle<C>& component, bool shown) {
  if (C* c = component.Get()) c->gameObject()->SetActive(shown);
}

// The button's taps run only the action (earlier handlers are dropped).
inline void Wire(UIEventButton* button, std::function<void()> action) {
  if (!button) return;
  button->OnClickCallback.Clear();
  button->OnClickCallback.Add([action = std::move(action)](UIEventButton*) { action(); });
}

}  // namespace StoreScreenParts
