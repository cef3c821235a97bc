#include "app/unity/unity_scenes.h"

#include <string>

#include "app/unity/unity_helper.h"
#include "app/unity/unity_texts.h"
#include "car/sprite/car_sprite.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "scene/camera/camera_effects.h"
#include "scene/direction/scene_director.h"
#include "scene/game_startup_configuration.h"
#include "scene/layout/scene_layouts.h"
#include "scene/reset_race_scene.h"
#include "scene/scene_controller_base.h"
#include "scene/scene_texts.h"

namespace {

constexpr UnityScene kScenes[] = {
    UnityScenes::kBoot,     UnityScenes::kGarage,     UnityScenes::kDebugRace, UnityScenes::kScene4,
    UnityScenes::kWorldMap, UnityScenes::kScene6,     UnityScenes::kShowroom,  UnityScenes::kScene8,
    UnityScenes::kScene9,   UnityScenes::kMysteryBox, UnityScenes::kRace};

bool HasCarSlots(UnityScene scene) {
  return scene == UnityScenes::kGarage || scene == UnityScenes::kShowroom ||
         scene == UnityScenes::kMysteryBox || scene == UnityScenes::kDebugRace ||
         scene == UnityScenes::kRace;
}

// The scene's camera and its three cars, with the director over them; each car is its own holder.
void BuildStage(Engine& engine, UnityScene scene, GameObject& controllerObject,
                SceneControllerBase& controller) {
  CarSprite* cars[3] = {};
  for (size_t slot = 0; slot < 3; ++slot) {
    GameObject* object =
        engine.CreateGameObject(std::string(UnityTexts::CarSpriteObjectNames[slot]));
    cars[slot] = object->AddComponent<CarSprite>();
    cars[slot]->carContainer = object->transform();
  }
  GameObject* cameraObject =
      engine.CreateGameObject(std::string(UnityTexts::SceneCameraObjectName));
  cameraObject->SetTag(std::string(SceneTexts::SceneCameraTag));
  auto* camera = cameraObject->AddComponent<Camera>();
  cameraObject->AddComponent<CameraEffects>();
  GameObject* directorObject =
      engine.CreateGameObject(std::string(UnityTexts::SceneDirectorObjectName));
  SceneDirector::AddTo(*directorObject, camera, cars[0], cars[1], cars[2]);

  controller.car0 = ObjectMap::HandleOf(cars[0]);
  controller.car1 = ObjectMap::HandleOf(cars[1]);
  if (scene != UnityScenes::kRace) return;
  controller.sceneLayoutName = std::string(RaceTrackSceneLayout::kClassName);
  auto* reset = controllerObject.AddComponent<ResetRaceScene>();
  reset->cameraTransform = cameraObject->handle();
  reset->car0 = ObjectMap::HandleOf(cars[0]);
  reset->car1 = ObjectMap::HandleOf(cars[1]);
}

void Build(Engine& engine, UnityScene scene) {
  // The controller wakes once the scene is in place, so that it finds the scene camera.
  GameObject* controllerObject =
      engine.CreateGameObject(std::string(SceneControllerBase::kControllerObjectName));
  controllerObject->SetActive(false);
  auto* controller = controllerObject->AddComponent<SceneControllerBase>();
  controller->scene = scene;
  if (scene == UnityScenes::kBoot) controllerObject->AddComponent<GameStartupConfiguration>();
  if (HasCarSlots(scene)) BuildStage(engine, scene, *controllerObject, *controller);
  controllerObject->SetActive(true);
}

}  // namespace

void RegisterUnityScenes(Engine& engine) {
  for (UnityScene scene : kScenes) {
    engine.RegisterScene(UnityHelper::UnitySceneToString(scene),
                         [scene](Engine& e) { Build(e, scene); });
  }
  // The alias names the debug race scene too.
  engine.RegisterScene(std::string(UnityTexts::SceneDebugRaceAlias),
                       [](Engine& e) { Build(e, UnityScenes::kDebugRace); });
}
