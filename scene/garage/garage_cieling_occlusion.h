// GarageCielingOcclusion: a component of the garage scene that hides the ceiling while a watched
// object (the garage camera) is above a fixed height and shows it again below. It finds both
// objects once, when the first environment loaded after it started has been placed. Main thread
// only.
#pragma once

#include "engine/game_object.h"
#include "foundation/notification_center.h"

class GarageCielingOcclusion : public Component, public NotificationObserver {
 public:
  void Start() override;
  void HandleEnvironmentLoaded();
  void Update() override;

  Handle<GameObject> watchedObject;
  Handle<GameObject> ceilingObject;
  float thresholdHeight = 0.0f;
};
