/*
 * Switches scenes and prepares a freshly loaded one. Awake touches the camera alone; Start reads
 * scene, sceneLayoutName and the two car handles, so these must be filled in before it runs. Start
 * applies the scene data, builds the layout from the cars and then announces the scene;
 * positioning the layout is left to a later LayoutScene call.
 */
#include "scene/scene_controller_base.h"

#include "car/sprite/car_sprite.h"
#include "engine/display_settings.h"
#include "engine/engine.h"
#include "engine/hotween.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "scene/layout/scene_layouts.h"
#include "scene/scene_class_registry.h"
#include "scene/scene_data.h"
#include "scene/scene_texts.h"
#include "scene/scene_util.h"

void SceneControllerBase::loadScene(const std::string& sceneName) {
  Engine* engine = Engine::Current();
  if (!engine) {
    JUVLog::Error("SceneControllerBase.loadScene without an engine: " + sceneName);
    return;
  }
  // The early return above leaves running tweens alone, since without an engine the current scene
  // stays.
  HOTween::Kill();
  engine->LoadScene(sceneName);
}

void SceneControllerBase::Awake() {
  GameObject* sceneCamera = GameObject::FindWithTag(std::string(SceneTexts::SceneCameraTag));
  if (!sceneCamera) return;
  sceneCamera->transform()->SetPosition(kParkedCameraPosition);
  sceneCamera->transform()->SetEulerAngles(kParkedCameraEuler);
}

void SceneControllerBase::Start() {
  HOTween::Init();
  SceneLoaded loaded;
  // Without an engine the level name stays empty, and the set-up still goes on.
  if (Engine* engine = Engine::Current()) loaded.levelName = engine->currentScene();
  loaded.scene = scene;
  initFromSceneData();
  // Must come before SetSceneLayout, which takes the cars from this array and not from car0 and
  // car1.
  layoutArguments = {car0, car1};
  if (sceneLayoutName) {
    SetSceneLayout(*sceneLayoutName);
  } else {
    sceneLayout = nullptr;
  }
  // Posted last, so that observers find the settings and the layout in place.
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(kUnitySceneLoadedNotification,
                                                                      std::move(loaded));
}

void SceneControllerBase::initFromSceneData() {
  const std::unique_ptr<ISceneData> data = SceneDataFactory::CreateFromUnityScene(scene);
  QualitySettings::SetAntiAliasing(data->weakDevicesShouldNotAntiAlias()
                                       ? DeviceTargetingUtil::getAntialiasSettingForDevice()
                                       : 2);
  for (CarSprite* car : {car0.Get(), car1.Get()}) {
    if (!car) continue;
    car->SetFresnelPowerRange(data->fresnelPowerAtBlack(), data->fresnelPowerAtMiddleGrey(),
                              data->fresnelPowerAtWhite());
  }
  SceneUtil::SetAmbientLight(data->ambientLight());
}

void SceneControllerBase::SetSceneLayout(const std::string& name) {
  sceneLayout = SceneClassRegistry::SharedInstance().MakeSceneLayout(name, layoutArguments[0].Get(),
                                                                     layoutArguments[1].Get());
}

void SceneControllerBase::LayoutScene() {
  if (sceneLayout) sceneLayout->LayoutScene();
}
