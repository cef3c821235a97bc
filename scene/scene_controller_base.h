// SceneControllerBase: the controller object of every engine scene. loadScene replaces the
// current scene (at the end of the frame); the new scene's controller posts
// UnitySceneLoadedNotification once it has started, which is how the engine bridge learns that a
// scene is ready. The scenes' own set-up (scene data and layouts) is not in this build. Main
// thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "ui/screens/unity_scene_bridge.h"

class SceneControllerBase : public Component {
 public:
  static constexpr std::string_view kUnitySceneLoadedNotification =
      UnitySceneBridge::kUnitySceneLoadedNotification;
  // The controller object every scene builder makes.
  static constexpr std::string_view kControllerObjectName = "SceneController";

  // Asks the running engine for the scene; an error (and nothing loaded) without one.
  static void loadScene(const std::string& sceneName);

  void Start() override;
};
