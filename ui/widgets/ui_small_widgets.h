// Three one-behaviour components that prefabs attach: IntraPanelPositioner keeps its object at
// the minimum corner of its container's widgets, UIBackButtonSupport turns the device's Back
// (Escape) key into the screen stack's Back, and UIEventRecorder, whose steps do nothing.
// Main thread only.
#pragma once

#include "engine/game_object.h"

class IntraPanelPositioner : public Component {
 public:
  COMPONENT_CLONE(IntraPanelPositioner)
  // When not set, the object's parent at wake-up.
  Handle<GameObject> container;

  void Awake() override;
  // Zeroes the position first, so the object's own widgets never move the measured bounds.
  void Update() override;
  void RemapReferences(const ObjectMap& map) override { container = map.Map(container); }
};

class UIBackButtonSupport : public Component {
 public:
  COMPONENT_CLONE(UIBackButtonSupport)
  // Escape down this frame: NavigationCommander::PopToPreviousMenu.
  void Update() override;
};

class UIEventRecorder : public Component {
 public:
  COMPONENT_CLONE(UIEventRecorder)
};
