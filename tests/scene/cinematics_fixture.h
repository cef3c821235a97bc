// The camera scene of the cinematic and plain-shot tests: the camera carries CameraEffects, cars
// 1 and 2 have four wheels and tyres each (so a wheel spin shows), the scene tween kit runs, the
// random source is seeded, and listeners note in which frame and at what time a notification
// was posted.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/hotween.h"
#include "engine/random.h"
#include "foundation/notification_center.h"
#include "scene/camera/camera_effects.h"
#include "scene/camera/fade_to_black_manager.h"
#include "tests/scene/camera_fixture.h"

namespace cameratest {

// Notes the engine time of every post of one notification.
class PostListener : public NotificationObserver {
 public:
  explicit PostListener(std::string_view name) {
    NSNotificationCenter::DefaultCenter().AddObserver<&PostListener::Heard>(this, name);
  }
  void Heard() { times.push_back(Time::time()); }
  std::vector<float> times;
};

class CinematicScene : public CameraScene {
 protected:
  CinematicScene() {
    HOTween::Init();
    Random::InitState(20261229);
    effects = cameraObject->AddComponent<CameraEffects>();
    for (int car = 0; car < 2; ++car) {
      for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
        cars[car]->wheelObjects[slot] = Child(cars[car]->gameObject(), "Wheel")->handle();
        cars[car]->tireObjects[slot] = Child(cars[car]->gameObject(), "Tire")->handle();
      }
    }
  }

  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(parent->transform(), false);
    return object;
  }

  // Frames of the given length until `seconds` of engine time have passed since now.
  void RunFor(double seconds, double frame) {
    const double end = engine.time() + seconds - 1e-9;
    while (engine.time() < end) engine.RunFrame(frame);
  }

  // The live fade overlay, or null.
  static FadeToBlack* overlay() { return FadeToBlackManager::Instance().current(); }

  // The local rotation of a car's first wheel.
  Quaternion WheelRotation(int car) const {
    return cars[car]->wheelObjects[0].Get()->transform()->localRotation;
  }

  Transform* cameraTransform() const { return cameraObject->transform(); }

  CameraEffects* effects = nullptr;
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation, whichever sign the quaternions have.
inline void ExpectSameRotation(Quaternion actual, Quaternion expected) {
  const float dot =
      actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w;
  EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f);
}

}  // namespace cameratest
