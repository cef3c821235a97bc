// What the lobby's screens (room, states, betting, replay, results) share in their code: the
// notification centre, a component's handle, the localised text of a key, pausing the background
// downloads, and showing a part's object by plain activation (the side panels' toolkit activation
// is LobbyWidgets::SetShown). Main thread only.
#pragma once

#include <string>

#include "car/assets/asset_manager.h"
#include "engine/game_object.h"
#include "engine/localization.h"
#include "foundation/notification_center.h"

namespace LobbyScreenParts {

inline NSNotificationCenter& Center() { return NSNotificationCenter::DefaultCenter(); }

template <class W>
Handle<W> H(W* component) {
  return ObjectMap::HandleOf(component);
}

inline std::string Text(const char* key) { return Localization::Get(key); }

// Background asset downloads pause while a race is set up and run.
inline void PauseDownloading(bool pause) {
  if (AssetManager* assets = AssetManager::Instance()) assets->PauseDownloading(pause);
}

inline void ShowPart(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
inline void ShowPart(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}
template <class W>
void ShowPart(const Handle<W>& part, bool shown) {
  if (W* w = part.Get()) w->gameObject()->SetActive(shown);
}

}  // namespace LobbyScreenParts
