// The extra information of UnitySceneLoadedNotification: the engine's name of the loaded level and
// the scene's own value. A plain value.
#pragma once

#include <string>

#include "ui/screens/screen_types.h"

struct SceneLoaded {
  std::string levelName;
  UnityScene scene = UnityScenes::kNone;
};
