// SceneControllerBase: the controller object of every engine scene. loadScene replaces the
// current scene (at the end of the frame). When the scene has loaded, the controller parks the
// tagged scene camera out of sight (Awake), then prepares the scene for the device and its kind of
// content: anti-aliasing, the cars' paint response and the ambient light from the scene's
// ISceneData, and the scene layout the scene names, if any (Start). Last it posts
// UnitySceneLoadedNotification with a SceneLoaded, which is how the engine bridge learns that the
// scene is ready. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "scene/scene_loaded.h"
#include "ui/screens/unity_scene_bridge.h"

class CarSprite;
class ISceneLayout;

class SceneControllerBase : public Component {
 public:
  static constexpr std::string_view kUnitySceneLoadedNotification =
      UnitySceneBridge::kUnitySceneLoadedNotification;
  // The controller object every scene builder makes.
  static constexpr std::string_view kControllerObjectName = "SceneController";
  // Where the scene camera waits until a direction places it.
  static constexpr Vector3 kParkedCameraPosition{0.0f, -100.0f, 0.0f};
  static constexpr Vector3 kParkedCameraEuler{90.0f, 0.0f, 0.0f};

  // Kills every running tween of the scene tween kit, then asks the running engine for the
  // scene; an error (and nothing loaded) without an engine.
  static void loadScene(const std::string& sceneName);

  // The first active object with the scene-camera tag to the parking pose; none: nothing moved.
  void Awake() override;
  void Start() override;
  // Anti-aliasing, the cars' fresnel range (present cars only) and the ambient light.
  void initFromSceneData();
  // The registered layout of that name made with the two cars; an unknown name leaves none.
  void SetSceneLayout(const std::string& name);
  void LayoutScene();

  Handle<CarSprite> car0;
  Handle<CarSprite> car1;
  std::optional<std::string> sceneLayoutName;
  std::shared_ptr<ISceneLayout> sceneLayout;
  // Filled in Start; held weakly, so a layout made later never gets a car the engine destroyed.
  std::array<Handle<CarSprite>, 2> layoutArguments{};
  UnityScene scene = UnityScenes::kNone;
};
