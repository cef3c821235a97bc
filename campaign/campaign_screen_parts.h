// What the campaign's screens (world map, goals, missions, hints, tutorial, licence) share in
// their code: the navigation, the player's store, the static data, the localised text of a key,
// showing a part's object and a label's text. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/navigation_commander.h"

namespace CampaignScreenParts {

inline NavigationCommander& Nav() { return NavigationCommander::SharedInstance(); }
inline UserDataManager& Store() { return UserDataManager::SharedInstance(); }
inline StaticDataManager& Catalogue() { return StaticDataManager::SharedInstance(); }

inline std::string Text(std::string_view key) { return Localization::Get(std::string(key)); }

inline void SetShown(const Handle<GameObject>& handle, bool shown) {
  if (GameObject* object = handle.Get()) object->SetActive(shown);
}
template <class T>
void SetShown(const Handle<T>& handle, bool shown) {
  if (T* component = handle.Get()) component->gameObject()->SetActive(shown);
}

inline void SetLabel(const Handle<UILabel>& label, const std::string& text) {
  if (UILabel* l = label.Get()) l->SetText(text);
}

}  // namespace CampaignScreenParts
