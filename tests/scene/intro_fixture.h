// The tutorial intro's scene for the intro tests: the engine on the virtual clock at 64 frames a
// second, a registered scene builder that makes the intro scene (a camera with CameraEffects, two
// car sprites each carrying the packed sample car with a ground-effects object and, under car 1,
// the inactive marker, two smoke emitters, the final-shot object and the IntroSequence with its
// references), and a stand-in for the tutorial overlay that notes each step and resumes the intro
// by name, as the overlay does.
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
#include "engine/gui.h"
#include "engine/hotween.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/system_info.h"
#include "engine/texture.h"
#include "foundation/game_object_util.h"
#include "foundation/notification_center.h"
#include "scene/camera/camera_effects.h"
#include "scene/camera/fade_to_black.h"
#include "scene/camera/fade_to_black_manager.h"
#include "scene/intro/intro_sequence.h"
#include "scene/intro/intro_texts.h"
#include "tests/scene/cinematic_fixture.h"

namespace introtest {

inline constexpr double kFrame = cinetest::kFrame;
inline constexpr const char* kSceneName = "tutorialintro";
inline constexpr const char* kIntroObjectName = "IntroSequence";

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same direction, within the tolerance (degrees).
inline void ExpectAngles(Vector3 actual, Vector3 expected, float tolerance = 0.05f) {
  EXPECT_NEAR(std::remainder(actual.x - expected.x, 360.0f), 0.0f, tolerance) << actual.x;
  EXPECT_NEAR(std::remainder(actual.y - expected.y, 360.0f), 0.0f, tolerance) << actual.y;
  EXPECT_NEAR(std::remainder(actual.z - expected.z, 360.0f), 0.0f, tolerance) << actual.z;
}

// The overlay's alpha: 1 black, 0 clear (no overlay is clear).
inline float Black() {
  FadeToBlack* overlay = FadeToBlackManager::Instance().current();
  return overlay ? overlay->alpha() : 0.0f;
}

struct Step {
  double time;
  int shot;
};

// The tutorial overlay's part: it notes each step (time and the shot that posted it).
class OverlayDouble : public NotificationObserver {
 public:
  OverlayDouble() {
    NSNotificationCenter::DefaultCenter().AddObserver<&OverlayDouble::Heard>(
        this, TutorialIntroAnimationStepNotification);
  }
  void Heard() {
    const GameObject* object = GameObject::Find(kIntroObjectName);
    const IntroSequence* intro = object ? object->GetComponent<IntroSequence>() : nullptr;
    steps.push_back({Time::time(), intro ? intro->currentShot() : -1});
  }
  std::vector<Step> steps;
};

class IntroScene : public ::testing::Test {
 public:
  // 64 frames a second, as the cinematic shots' scene.
  static EngineOptions Options() { return cinetest::CinematicScene::Options(); }

 protected:
  IntroScene() : engine(Options()) {
    Screen::SetResolution(1024, 768);
    HOTween::Init();
    Random::InitState(20261229);
    std::string error;
    bundle = AssetBundle::LoadFromFile(
        std::filesystem::path(VELOCARE_SAMPLE_BUNDLE_DIR) / "car_1.bundle", error);
    EXPECT_TRUE(bundle) << error;
    engine.RegisterScene(kSceneName, [this](Engine&) { BuildScene(); });
    Resources::RegisterAsset(std::string(IntroTexts::IntroLabelTexturePath),
                             [] { return std::make_shared<Texture2D>(256, 64); });
  }

  // Loads the intro scene (it is built at the end of the frame) and runs the frame of its Start.
  void LoadIntro() {
    engine.LoadScene(kSceneName);
    engine.RunFrame();
    engine.RunFrame();
    startedAt = engine.time();
  }

  void BuildScene() {
    GameObject* cameraObject = GameObject::Create("IntroCamera");
    camera = cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<CameraEffects>();
    for (int i = 0; i < 2; ++i) {
      GameObject* object = GameObject::Create("IntroCar" + std::to_string(i + 1));
      cars[i] = object->AddComponent<CarSprite>();
      cars[i]->carContainer = object->transform();
      if (bundle) BuildSampleCar(cars[i]);
    }
    if (bundle && !skipMarker) {
      marker = GameObject::Create(std::string(IntroTexts::MarkerObjectName));
      marker->transform()->SetParent(cars[0]->carObject.Get()->transform(), false);
      marker->transform()->localPosition = {0.0f, 2.0f, 0.0f};
      marker->SetActive(false);
    }
    for (int i = 0; i < 2; ++i) {
      smoke[i] =
          GameObject::Create("Smoke" + std::to_string(i + 1))->AddComponent<ParticleSystem>();
    }
    finalShot = GameObject::Create("FinalShot");
    GameObject* introObject = GameObject::Create(kIntroObjectName);
    intro = introObject->AddComponent<IntroSequence>();
    intro->car1 = ObjectMap::HandleOf(cars[0]);
    intro->car2 = ObjectMap::HandleOf(cars[1]);
    if (!skipCamera) intro->cameraObject = cameraObject->handle();
    intro->smokeEmitter1 = ObjectMap::HandleOf(smoke[0]);
    intro->smokeEmitter2 = ObjectMap::HandleOf(smoke[1]);
    intro->finalShotObject = finalShot->handle();
  }

  // The sample car's objects under the sprite, as the scene holds them.
  void BuildSampleCar(CarSprite* sprite) {
    GameObject* car =
        GameObject::Instantiate(bundle->mainAsset().As<GameObject>(), sprite->transform());
    car->SetName(std::string(CarSpriteTexts::CarObjectName));
    sprite->carObject = car->handle();
    sprite->bodyObject = Find(car, CarSpriteTexts::BodyObjectName)->handle();
    GameObject* ground = GameObject::Create(std::string(CarSpriteTexts::GroundEffectsName));
    ground->transform()->SetParent(car->transform(), false);
    ground->SetActive(false);
  }
  static GameObject* Find(GameObject* root, std::string_view name) {
    return GameObjectUtil::FindChildByName(root->transform(), std::string(name), true, false);
  }

  // The overlay's call, by name, with any text.
  void Resume(const std::string& argument = "") {
    GameObject* object = GameObject::Find(kIntroObjectName);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->SendMessage("TutorialResumePlaying", argument), 1);
    resumedAt = engine.time();
  }

  // Frames until `count` steps have been posted (at most `seconds`).
  bool RunUntilSteps(size_t count, double seconds = 30.0) {
    const double end = engine.time() + seconds;
    while (overlay.steps.size() < count && engine.time() < end) engine.RunFrame();
    return overlay.steps.size() >= count;
  }
  // Frames until the intro plays the shot (at most `seconds`).
  bool RunUntilShot(int shot, double seconds = 30.0) {
    const double end = engine.time() + seconds;
    while (intro->currentShot() != shot && engine.time() < end) engine.RunFrame();
    return intro->currentShot() == shot;
  }
  // Frames until `seconds` after `from`.
  void RunTo(double from, double seconds) {
    while (engine.time() < from + seconds - 1e-9) engine.RunFrame();
  }

  Transform* cameraTransform() const { return camera->transform(); }

  Engine engine;
  std::shared_ptr<AssetBundle> bundle;
  bool skipCamera = false;
  bool skipMarker = false;
  Camera* camera = nullptr;
  CarSprite* cars[2] = {};
  GameObject* marker = nullptr;
  ParticleSystem* smoke[2] = {};
  GameObject* finalShot = nullptr;
  IntroSequence* intro = nullptr;
  OverlayDouble overlay;
  double startedAt = 0.0;
  double resumedAt = 0.0;
};

}  // namespace introtest
