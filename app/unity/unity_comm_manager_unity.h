// The engine component that anchors the engine request queue in the running scene, on an object
// kept across scene loads. Objects that are not components start their coroutines on it. Main
// thread only.
#pragma once

#include "engine/game_object.h"

class UnityCommManagerUnity : public Component {
 public:
  void Update() override {}
};
