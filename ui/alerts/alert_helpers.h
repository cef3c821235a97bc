// Small helpers shared by the alert views: plain activation (the toolkit's SetActive would also
// switch on the prefab's inactive children). Main thread only.
#pragma once

#include "engine/game_object.h"
#include "ui/widgets/ui_utilities.h"

namespace AlertHelpers {

// Switches only the object itself; nothing for none.
inline void SetShown(UIReceiver receiver, bool shown) {
  if (GameObject* o = receiver.gameObject()) o->SetActive(shown);
}

}  // namespace AlertHelpers
