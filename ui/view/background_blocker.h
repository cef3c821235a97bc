// BackgroundBlocker: the one full-screen object that blocks touches behind it (shown while a
// rewarded video plays). Made on first use from its prefab, under a fixed child of the UI root.
// Main thread only.
#pragma once

#include "engine/game_object.h"

class BackgroundBlocker : public Component {
 public:
  COMPONENT_CLONE(BackgroundBlocker)
  // Fixed texts (docs/protocol.md).
  static constexpr const char* kPrefabPath = "UI/BackgroundBlocker";
  static constexpr const char* kParentChildName = "Camera";

  // The shared blocker, made on first use (the UI root should have been found by then; without
  // it the blocker stays a root object and a warning is logged).
  static BackgroundBlocker* BGBlocker();
};
