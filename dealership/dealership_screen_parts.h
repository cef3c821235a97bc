// What the dealership's screens (showroom, garage, home, inventory and boosts) share in their code:
// the navigation and whether a modal screen is up, the top bar, the game settings, the player, the
// localised text of a key, a label's text, a date in seconds, and showing an object or a
// component's object. Main thread only.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "foundation/game_timer.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "staticdata/game_settings.h"
#include "staticdata/static_data_manager.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"

namespace DealershipScreenParts {

inline NavigationCommander& Nav() { return NavigationCommander::SharedInstance(); }

inline bool ModalOpen() {
  const NavigationCommander& navigation = NavigationCommander::SharedInstance();
  return navigation.CurrentModalController() != nullptr || navigation.IsModalAnimating;
}

inline GameSettings& Settings() { return StaticDataManager::SharedInstance().GameSettings(); }

// The player installed by a log-in, or null.
inline std::shared_ptr<User> SignedInPlayer() { return UserDataManager::SharedInstance().SignedInUser(); }
// Empty before log-in.
inline std::string SignedInPlayerId() {
  const auto user = SignedInPlayer();
  return user ? user->UserID : std::string();
}
// Never null: an empty player before log-in.
inline std::shared_ptr<User> PlayerOrEmpty() { return UserDataManager::SharedInstance().User(); }

inline double Seconds(const GameTimer::DateTime& when) {
  return std::chrono::duration<double>(when.time_since_epoch()).count();
}

inline std::string Text(const char* key) { return Localization::Get(key); }

inline void SetText(const Handle<UILabel>& label, const std::string& text) {
  if (UILabel* l = label.Get()) l->SetText(text);
}

inline void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
inline void SetShown(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}
inline void SetShown(Component* component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

// Only when it changes.
inline void SetShownIfChanged(GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace DealershipScreenParts
