// The boot scene's component that sets the engine's global display settings once at start-up:
// no turning to portrait by itself, the platform's default frame rate, and the device rules'
// one-time set-up. Main thread only.
#pragma once

#include "engine/game_object.h"

class GameStartupConfiguration : public Component {
 public:
  COMPONENT_CLONE(GameStartupConfiguration)
  void Start() override;
};
