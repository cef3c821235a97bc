// A race scene for the cinematic shots: the engine on the virtual clock at 64 frames a second, a
// camera with CameraEffects, three car sprites each on its own container object (the sprite's
// transform is its container, as in the race scenes) with the packed sample car built under
// cars 1 and 2, a late-updating driver that runs a CameraManager, and a log of the cinematic
// notifications with the frame and time each arrived.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_texts.h"
#include "engine/asset_bundle.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/hotween.h"
#include "foundation/game_object_util.h"
#include "foundation/notification_center.h"
#include "race/race_notifications.h"
#include "scene/camera/abstract_cinematics_cam_operator.h"
#include "scene/camera/camera_effects.h"
#include "scene/camera/camera_manager.h"
#include "scene/camera/cinematic_notifications.h"
#include "scene/camera/fade_to_black.h"
#include "scene/camera/fade_to_black_manager.h"
#include "tests/scene/camera_fixture.h"

namespace cinetest {

inline constexpr double kFrame = 1.0 / 64.0;

inline void ExpectVectorNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Heard {
  std::string name;
  int64_t frame;
  double time;
};

// Records the four cinematic notifications in the order they arrive.
class NotificationLog : public NotificationObserver {
 public:
  NotificationLog() {
    auto& center = NSNotificationCenter::DefaultCenter();
    center.AddObserver<&NotificationLog::Seen>(this, CamOperatorSequenceCompleteNotification);
    center.AddObserver<&NotificationLog::Seen>(this, FinishLineCameraStartNotification);
    center.AddObserver<&NotificationLog::Seen>(this, FinishLineCameraCompleteNotification);
    center.AddObserver<&NotificationLog::Seen>(this, CampaignIntroCompleteNotification);
  }
  void Seen(const NSNotification& n) {
    heard.push_back({n.Name, Time::frameCount(), Time::time()});
    if (onHeard) onHeard(n.Name);
  }
  int Count(std::string_view name) const {
    int count = 0;
    for (const auto& h : heard) count += h.name == name;
    return count;
  }
  const Heard* First(std::string_view name) const {
    for (const auto& h : heard) {
      if (h.name == name) return &h;
    }
    return nullptr;
  }
  std::vector<Heard> heard;
  std::function<void(const std::string&)> onHeard;
};

class CinematicScene : public ::testing::Test {
 public:
  static EngineOptions Options() {
    EngineOptions options;
    options.virtualFrameSeconds = kFrame;
    return options;
  }

 protected:
  CinematicScene() : engine(Options()) {
    cameraObject = GameObject::Create("Main Camera");
    camera = cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<CameraEffects>();
    std::string error;
    bundle = AssetBundle::LoadFromFile(
        std::filesystem::path(VELOCARE_SAMPLE_BUNDLE_DIR) / "car_1.bundle", error);
    EXPECT_TRUE(bundle) << error;
    for (int i = 0; i < 3; ++i) {
      GameObject* object = GameObject::Create("CarPosition" + std::to_string(i));
      cars[i] = object->AddComponent<CarSprite>();
      cars[i]->carContainer = object->transform();
    }
    if (bundle) {
      BuildSampleCar(cars[0]);
      BuildSampleCar(cars[1]);
    }
    driver = GameObject::Create("Director")->AddComponent<cameratest::CameraDriver>();
    manager = std::make_unique<CameraManager>(camera, cars[0], cars[1], cars[2]);
    driver->manager = manager.get();
    engine.RunFrame();  // the sprites' Start
  }

  // The sample car's objects under the sprite, as the loading steps leave them.
  void BuildSampleCar(CarSprite* sprite) {
    GameObject* car =
        GameObject::Instantiate(bundle->mainAsset().As<GameObject>(), sprite->transform());
    car->SetName(std::string(CarSpriteTexts::CarObjectName));
    sprite->carObject = car->handle();
    sprite->bodyObject = Find(car, CarSpriteTexts::BodyObjectName)->handle();
    for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
      GameObject* pivot = Find(car, CarSprite::WheelPivotName(slot));
      for (auto* parts : {&sprite->wheelObjects, &sprite->tireObjects}) {
        GameObject* part = GameObject::Create(parts == &sprite->wheelObjects ? "Wheel" : "Tire");
        part->transform()->SetParent(pivot->transform(), false);
        (*parts)[slot] = part->handle();
      }
    }
  }
  static GameObject* Find(GameObject* root, std::string_view name) {
    return GameObjectUtil::FindChildByName(root->transform(), std::string(name), true, false);
  }

  template <class Shot>
  std::shared_ptr<Shot> Install() {
    auto shot = std::make_shared<Shot>();
    manager->SetCamOperator(shot);
    return shot;
  }

  // The overlay's alpha: 1 black, 0 clear (no overlay is clear).
  static float Black() {
    FadeToBlack* overlay = FadeToBlackManager::Instance().current();
    return overlay ? overlay->alpha() : 0.0f;
  }
  static bool Tweened(const void* key) { return HOTween::IsLinkedToKey(key); }
  template <class T>
  static bool Tweened(const T* target) {
    return HOTween::IsLinkedTo(target);
  }

  // Nothing of the shot is left in the scene: no tween on the camera, cars 1 and 2 or the
  // operator, no parent on any of them.
  void ExpectNothingLeft(const AbstractCinematicsCamOperator& shot) {
    EXPECT_FALSE(Tweened(camera->transform()));
    EXPECT_FALSE(Tweened(cars[0]->transform()));
    EXPECT_FALSE(Tweened(cars[1]->transform()));
    EXPECT_FALSE(Tweened(&shot));
    EXPECT_EQ(camera->transform()->parent(), nullptr);
    EXPECT_EQ(cars[0]->transform()->parent(), nullptr);
    EXPECT_EQ(cars[1]->transform()->parent(), nullptr);
    EXPECT_EQ(shot.sequence, nullptr);
    EXPECT_FALSE(shot.isShaking);
  }

  Engine engine;
  std::shared_ptr<AssetBundle> bundle;
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  CarSprite* cars[3] = {};
  cameratest::CameraDriver* driver = nullptr;
  std::unique_ptr<CameraManager> manager;
  NotificationLog log;
};

}  // namespace cinetest
