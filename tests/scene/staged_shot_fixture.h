// The scene of the staged cinematic shot tests: the cinematic camera scene with every car sprite
// as its own container (as the race scenes place them), a camera manager installing the shot,
// small frames of 1/32 s, a listener for the completion notification, a watcher that notes every
// fade the overlay starts, and the check that a cleaned-up shot left nothing behind.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "scene/camera/abstract_cinematics_cam_operator.h"
#include "scene/camera/fade_to_black.h"
#include "scene/camera/shot_requirements.h"
#include "tests/scene/cinematics_fixture.h"

namespace cameratest {

struct FadeStart {
  bool toBlack;
  float duration;
  double time;
};

// In its late update, notes each fade the overlay has started since the last frame.
class FadeWatcher : public Component {
 public:
  void LateUpdate() override {
    FadeToBlack* live = FadeToBlackManager::Instance().current();
    if (!live) {
      last_ = {};
      return;
    }
    Note(live->fadingIn, live->fadeInDuration, true, live->elapsed);
    Note(live->fadingOut, live->fadeOutDuration, false, live->elapsed);
    last_ = {live->fadingIn, live->fadingOut, live->elapsed};
  }
  std::vector<FadeStart> starts;

 private:
  struct Seen {
    bool in = false, out = false;
    float elapsed = 0.0f;
  };
  void Note(bool fading, float duration, bool toBlack, float elapsed) {
    const bool was = toBlack ? last_.in : last_.out;
    if (fading && (!was || elapsed < last_.elapsed)) {
      starts.push_back({toBlack, duration, Time::time()});
    }
  }
  Seen last_;
};

class StagedShotScene : public CinematicScene {
 public:
  static constexpr double kStep = 1.0 / 32.0;

 protected:
  StagedShotScene() : completions(CamOperatorSequenceCompleteNotification) {
    for (CarSprite* car : cars) car->carContainer = car->transform();
    fades = GameObject::Create("FadeWatcher")->AddComponent<FadeWatcher>();
    manager = MakeManager();
  }

  template <class T>
  std::shared_ptr<T> Install(std::shared_ptr<T> shot = std::make_shared<T>()) {
    manager->SetCamOperator(shot);
    installedAt = engine.time();
    return shot;
  }

  // Frames of kStep until the shot (installed last) has run `seconds`.
  void RunTo(double seconds) {
    while (engine.time() < installedAt + seconds - 1e-9) engine.RunFrame(kStep);
  }
  double ShotTime() const { return engine.time() - installedAt; }

  // The live pivot of a shot, or null.
  static Transform* PivotOf(const AbstractCinematicsCamOperator& shot) {
    GameObject* object = shot.pivotObject.Get();
    return object ? object->transform() : nullptr;
  }

  // Blacks the screen out, so that a fade from black shows on the overlay.
  static void StartBlack() { FadeToBlackManager::Instance().SetToBlack(); }

  // Cleanup (through the manager's next operator, or directly) has undone everything: no tween on
  // the camera, on cars 1 and 2 or on the shot, no parent for them, the pivot gone by the end of
  // the frame, and nothing posted after it.
  void ExpectNothingLeft(const std::shared_ptr<AbstractCinematicsCamOperator>& shot) {
    Handle<GameObject> pivot = shot->pivotObject;
    const size_t posted = completions.times.size();
    engine.RunFrame(kStep);
    EXPECT_FALSE(pivot) << "the pivot object outlived Cleanup";
    EXPECT_EQ(GameObject::Find(ShotRequirements::kPivotName), nullptr);
    EXPECT_EQ(shot->sequence, nullptr);
    EXPECT_FALSE(shot->isShaking);
    EXPECT_FALSE(HOTween::IsLinkedTo(shot.get()));
    EXPECT_FALSE(HOTween::IsLinkedTo(cameraTransform()));
    EXPECT_EQ(cameraTransform()->parent(), nullptr);
    for (int car = 0; car < 2; ++car) {
      EXPECT_FALSE(HOTween::IsLinkedTo(cars[car]->transform())) << "car " << car + 1;
      EXPECT_EQ(cars[car]->transform()->parent(), nullptr) << "car " << car + 1;
    }
    const size_t fadesThen = fades->starts.size();
    const Vector3 still = cameraTransform()->position();
    engine.RunFrames(8);
    for (int frame = 0; frame < 400; ++frame) engine.RunFrame(0.1);
    EXPECT_EQ(completions.times.size(), posted) << "posted after Cleanup";
    EXPECT_EQ(fades->starts.size(), fadesThen) << "a fade after Cleanup";
    ExpectNear(cameraTransform()->position(), still);
  }

  // Replaces the shot as a direction does, then checks what it left.
  void ReplaceAndCheck(const std::shared_ptr<AbstractCinematicsCamOperator>& shot) {
    manager->SetToEmptyCamOperator();
    ExpectNothingLeft(shot);
  }

  PostListener completions;
  FadeWatcher* fades = nullptr;
  std::unique_ptr<CameraManager> manager;
  double installedAt = 0.0;
};

inline float Yaw(const Transform* transform) {
  return transform->eulerAngles().y;
}

// Angles a and b (degrees) are the same direction, within the tolerance.
inline void ExpectAngle(float actual, float expected, float tolerance = 0.05f) {
  EXPECT_NEAR(std::remainder(actual - expected, 360.0f), 0.0f, tolerance)
      << actual << " vs " << expected;
}

inline void ExpectAngles(Vector3 actual, Vector3 expected, float tolerance = 0.05f) {
  ExpectAngle(actual.x, expected.x, tolerance);
  ExpectAngle(actual.y, expected.y, tolerance);
  ExpectAngle(actual.z, expected.z, tolerance);
}

}  // namespace cameratest
