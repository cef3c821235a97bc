#include "app/unity/unity_scenes.h"

#include <string>

#include "app/unity/unity_helper.h"
#include "app/unity/unity_texts.h"
#include "car/sprite/car_sprite.h"
#include "engine/engine.h"
#include "scene/scene_controller_base.h"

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

void Build(Engine& engine, UnityScene scene) {
  engine.CreateGameObject(std::string(SceneControllerBase::kControllerObjectName))
      ->AddComponent<SceneControllerBase>();
  if (!HasCarSlots(scene)) return;
  for (std::string_view name : UnityTexts::CarSpriteObjectNames) {
    engine.CreateGameObject(std::string(name))->AddComponent<CarSprite>();
  }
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
