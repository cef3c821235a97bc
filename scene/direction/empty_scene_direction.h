// The direction that leaves the camera and the cars wherever they are: what a director installs
// when it wakes, until someone asks for another. Main thread only.
#pragma once

#include "scene/direction/abstract_scene_direction.h"

class EmptySceneDirection : public AbstractSceneDirection {
 public:
  SCENE_DIRECTION_CLASS(EmptySceneDirection)
  void Abort() override {}
  void Update() override {}
};
