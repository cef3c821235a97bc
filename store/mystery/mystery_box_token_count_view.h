// MysteryBoxTokenCountView: the badge with the player's mystery-box token count that the home,
// inventory, world-map and crate screens place on their buttons; the helper makes it from its
// prefab and shows or hides it (RegisterMysteryBoxViews registers the prefab). Main thread only.
#pragma once

#include <cstdint>

#include "engine/game_object.h"

class UILabel;

class MysteryBoxTokenCountView : public Component {
 public:
  COMPONENT_CLONE(MysteryBoxTokenCountView)
  // Set in the prefab.
  Handle<UILabel> CountLabel;

  // The label shows the number as decimal text.
  void setTokenAmount(int32_t amount);
  void RemapReferences(const ObjectMap& map) override;
};

// The prefabs of the mystery-box views made from resources (the token badge).
void RegisterMysteryBoxViews();
