#include "app/unity/unity_scenes.h"

#include <string>

#include "app/unity/unity_helper.h"
#include "app/unity/unity_texts.h"
#include "car/sprite/car_sprite.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/ui/ui_panel.h"
#include "scene/camera/camera_effects.h"
#include "scene/camera/scene_camera_touch_orbit.h"
#include "scene/direction/scene_director.h"
#include "scene/game_startup_configuration.h"
#include "scene/layout/scene_layouts.h"
#include "scene/reset_race_scene.h"
#include "scene/scene_controller_base.h"
#include "scene/scene_texts.h"
#include "ui/navigation_commander.h"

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

static_assert(OrbitTexts::SceneCameraObjectName == UnityTexts::SceneCameraObjectName,
              "the orbit cameras find the scenes' own camera");

// The full-screen touch area of the orbit cameras under the kept UI root, below every panel: the
// one a scene with an orbit camera places, none elsewhere (a previous scene's goes). Without a UI
// root (a scene loaded with no interface) there is none.
void PlaceOrbitTouchArea(bool wanted) {
  GameObject* root = GameObject::Find(NavigationCommander::kUIRootName);
  if (!root) return;
  if (Transform* old = root->transform()->Find(std::string(OrbitTexts::OrbitTouchAreaObjectName))) {
    old->gameObject()->SetActive(false);
    GameObject::Destroy(old->gameObject());
  }
  if (!wanted) return;
  GameObject* area = GameObject::Create(std::string(OrbitTexts::OrbitTouchAreaObjectName));
  area->SetTag(std::string(OrbitTexts::OrbitTouchAreaTag));
  area->transform()->SetParent(root->transform(), false);
  area->AddComponent<UIPanel>()->depth = OrbitTexts::OrbitTouchAreaPanelDepth;
  auto* collider = area->AddComponent<BoxCollider>();
  collider->size = {OrbitTexts::OrbitTouchAreaSize, OrbitTexts::OrbitTouchAreaSize, 1.0f};
}

// The garage's orbit swings the camera around car 0 under a tyre light and frames changed parts;
// the showroom's turns car 0 itself.
void AddOrbitCamera(UnityScene scene, GameObject& car0) {
  if (scene == UnityScenes::kGarage) {
    auto* orbit = car0.AddComponent<SceneCameraTouchOrbit>();
    orbit->carObject = car0.handle();
    orbit->useTireLight = true;
    orbit->focusOnPartChange = true;
  } else if (scene == UnityScenes::kShowroom) {
    auto* orbit = car0.AddComponent<ShowroomTouchOrbit>();
    orbit->carObject = car0.handle();
    orbit->useTireLight = false;
  }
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
  AddOrbitCamera(scene, *cars[0]->gameObject());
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
  PlaceOrbitTouchArea(scene == UnityScenes::kGarage || scene == UnityScenes::kShowroom);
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
