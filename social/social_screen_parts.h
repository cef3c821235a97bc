// What the social screens share in their code: the navigation, the top bar (and showing it),
// showing an object, the notification centre, a new alert view, the localised text of a key and
// the last part of a prefab path. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "engine/localization.h"
#include "foundation/notification_center.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"

namespace SocialScreenParts {

inline NavigationCommander& Nav() { return NavigationCommander::SharedInstance(); }

inline void ShowTopBar() {
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->ShowBarWithAnimation(false);
}

inline void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

inline NSNotificationCenter& Center() { return NSNotificationCenter::DefaultCenter(); }

// Null when the alert prefab is missing.
inline JUVAlertView* MakeAlert() {
  return Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
}

inline std::string Text(std::string_view key) { return Localization::Get(std::string(key)); }

// "Social/Chat/Row" -> "Row".
inline std::string Leaf(const char* path) {
  const std::string text = path;
  return text.substr(text.rfind('/') + 1);
}

}  // namespace SocialScreenParts
