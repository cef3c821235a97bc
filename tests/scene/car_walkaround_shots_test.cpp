// The two car inspection shots frame by frame: the legs' car and camera poses, their fades and
// wheel spin, the pendulum's pivot, start pose and swing targets (the second shot's taken from a
// quaternion component), never a completion, a step lost car or camera stopping the chain, and
// Cleanup in any leg or swing leaving nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "scene/camera/cinematics_car_walkaround_cam_operators.h"
#include "tests/scene/staged_shot_fixture.h"
#include "tests/support/log_capture.h"

namespace cameratest {
namespace {

class InspectCarTest : public StagedShotScene {
 protected:
  Transform* car() const { return cars[0]->transform(); }
  void ExpectLooksAt(Vector3 point, float tolerance = 1e-4f) const {
    const Vector3 to = (point - cameraTransform()->position()).normalized();
    EXPECT_NEAR(Vector3::Dot(cameraTransform()->forward(), to), 1.0f, tolerance);
  }
  std::vector<FadeStart> FadesSince(size_t from) const {
    return {fades->starts.begin() + static_cast<std::ptrdiff_t>(from), fades->starts.end()};
  }
  void ExpectFade(const FadeStart& fade, bool toBlack, float duration, double at) const {
    EXPECT_EQ(fade.toBlack, toBlack);
    EXPECT_FLOAT_EQ(fade.duration, duration);
    EXPECT_NEAR(fade.time - installedAt, at, kStep + 1e-6) << (toBlack ? "to" : "from") << " black";
  }
};

TEST_F(InspectCarTest, FirstShotDrivesCarOneTwiceThenSwingsThePivotBetweenFiftyAndMinusTen) {
  StartBlack();
  camera->fieldOfView = 60.0f;
  auto shot = Install(std::make_shared<CinematicsInspectCarCamOperator>());
  EXPECT_EQ(shot->presetIndex, 2);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30.0f);
  // Preset 2: from (-70, 0, 90) facing +x to (-60, 0, 90); the camera at (-55, 0.5, 90).
  ExpectNear(car()->position(), {-70.0f, 0.0f, 90.0f});
  ExpectAngles(car()->eulerAngles(), {0.0f, 90.0f, 0.0f});
  ExpectNear(cameraTransform()->position(), {-55.0f, 0.5f, 90.0f});
  ExpectLooksAt(car()->position());
  const Quaternion firstLook = cameraTransform()->rotation();

  const Quaternion car2Wheels = WheelRotation(1);
  Quaternion car1Wheels = WheelRotation(0);
  RunTo(2.0);
  EXPECT_FALSE(WheelRotation(0) == car1Wheels);
  ExpectSameRotation(cameraTransform()->rotation(), firstLook);  // keeps its orientation
  ExpectNear(cameraTransform()->position(), {-55.5f, 0.5f, 90.0f}, 1e-3f);
  RunTo(4.0 - kStep);
  ExpectNear(car()->position(), {-60.0f, 0.0f, 90.0f}, 0.01f);

  // The second leg: the same drive, the camera behind and above, pitched down 10 degrees.
  RunTo(4.0);
  ExpectNear(car()->position(), {-70.0f, 0.0f, 90.0f});
  ExpectNear(cameraTransform()->position(), {-75.0f, 2.5f, 90.0f});
  ExpectAngles(cameraTransform()->eulerAngles(), {10.0f, 90.0f, 0.0f}, 1e-2f);
  RunTo(8.0 - kStep);
  ExpectNear(cameraTransform()->position(), {-71.0f, 3.5f, 90.0f}, 0.05f);  // 1 m/s, a frame short

  // The pendulum: the car stands at its end, the pivot beside it turned to yaw 50.
  RunTo(8.0);
  ExpectNear(car()->position(), {-60.0f, 0.0f, 90.0f});
  Transform* p = PivotOf(*shot);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(cameraTransform()->parent(), p);
  ExpectNear(p->position(), {-58.8f, 0.5f, 90.0f});
  ExpectAngle(Yaw(p), 50.0f, 1e-3f);
  // The camera was put at (-54.2, 1, 90) looking at the pivot before the pivot turned.
  ExpectNear(cameraTransform()->localPosition, {4.6f, 0.5f, 0.0f});
  ExpectLooksAt(p->position());
  car1Wheels = WheelRotation(0);
  RunTo(18.0);
  EXPECT_TRUE(WheelRotation(0) == car1Wheels);  // the spin has stopped
  ExpectSameRotation(WheelRotation(1), car2Wheels);
  RunTo(28.0);
  ExpectAngle(Yaw(p), -10.0f, 1e-3f);
  EXPECT_EQ(shot->pendulumTargetYaw, -10);  // the swing to 50 has been built
  RunTo(48.0);
  ExpectAngle(Yaw(p), 50.0f, 1e-3f);
  RunTo(68.0);
  ExpectAngle(Yaw(p), -10.0f, 1e-3f);
  ExpectLooksAt(p->position());

  const std::vector<FadeStart> started = FadesSince(0);
  ASSERT_EQ(started.size(), 5u);
  ExpectFade(started[0], false, 0.5f, 0.0);
  ExpectFade(started[1], true, 0.5f, 3.5);
  ExpectFade(started[2], false, 0.5f, 4.0);
  ExpectFade(started[3], true, 0.5f, 7.5);
  ExpectFade(started[4], false, 0.5f, 8.0);
  EXPECT_TRUE(completions.times.empty());
  ReplaceAndCheck(shot);
}

TEST_F(InspectCarTest, SecondShotCirclesTheStandingCarInThreeLegsThenSwingsByQuaternionDegrees) {
  StartBlack();
  auto shot = Install(std::make_shared<CinematicsInspectCarCamOperator2>());
  // A 12.1 s leg ends in the frame its time is up: 388 frames of 1/32 s.
  const double leg = 388 * kStep;
  EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
  EXPECT_EQ(shot->presetIndex, 0);
  ExpectNear(car()->position(), {-12.94f, 0.13f, 1.2f});
  ExpectAngles(car()->eulerAngles(), {0.0f, 118.2f, 0.0f});
  Transform* p = PivotOf(*shot);
  ASSERT_NE(p, nullptr);
  ExpectNear(p->position(), {-11.94f, 0.13f, 1.2f});  // 1 m from the car along world +x
  EXPECT_EQ(cameraTransform()->parent(), p);
  ExpectNear(cameraTransform()->position(), {-8.29f, 1.18f, 1.11f});
  ExpectAngles(cameraTransform()->eulerAngles(), {5.68f, 265.0f, 0.0f}, 1e-2f);
  const float firstRadius = Vector3::Distance(cameraTransform()->position(), p->position());

  RunTo(leg - kStep);
  EXPECT_NEAR(Vector3::Distance(cameraTransform()->position(), p->position()), firstRadius, 1e-3f);
  ExpectNear(p->position(), {-11.94f, -0.17f, 1.2f}, 1e-3f);
  ExpectAngle(Yaw(p), 90.0f, 0.1f);

  RunTo(leg);  // the second leg: pivot on the car, camera placed anew and hung from it
  ExpectNear(p->position(), {-12.94f, 0.13f, 1.2f});
  ExpectNear(cameraTransform()->position(), {-16.85f, 0.88f, 0.2f});
  ExpectAngles(cameraTransform()->eulerAngles(), {2.76f, 75.0f, 0.0f}, 1e-2f);
  EXPECT_EQ(cameraTransform()->parent(), p);
  RunTo(2 * leg - kStep);
  ExpectNear(p->position(), {-11.94f, 0.03f, 1.2f}, 1e-3f);
  ExpectAngle(Yaw(p), 70.0f, 0.1f);

  RunTo(2 * leg);  // the third leg
  ExpectNear(p->position(), {-11.94f, 0.13f, 1.2f});
  ExpectNear(cameraTransform()->position(), {-10.1f, 0.76f, -2.5f});
  ExpectAngles(cameraTransform()->eulerAngles(), {5.0f, -31.0f, 0.0f}, 1e-2f);
  RunTo(3 * leg - kStep);
  ExpectNear(p->position(), {-12.94f, 0.63f, 2.2f}, 1e-3f);

  // The pendulum: field of view 35, pivot at the car's x and z, 0.5 m up, turned to yaw 25.
  RunTo(3 * leg);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 35.0f);
  ExpectNear(p->position(), {-12.94f, 0.5f, 1.2f});
  ExpectAngle(Yaw(p), 25.0f, 1e-3f);
  EXPECT_NEAR(p->rotation().y, 0.2164f, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(cameraTransform()->position(), p->position()),
              Vector3::Distance({-8.81f, 1.0f, -2.2f}, {-12.94f, 0.5f, 1.2f}), 1e-4f);
  ExpectLooksAt(p->position());
  EXPECT_EQ(shot->pendulumDirection, 1);
  const double swingsFrom = 3 * leg;
  RunTo(swingsFrom + 14.0);
  ExpectAngle(Yaw(p), -29.7836f, 2e-3f);
  RunTo(swingsFrom + 28.0);
  ExpectAngle(Yaw(p), 29.743f, 2e-3f);
  RunTo(swingsFrom + 42.0);
  ExpectAngle(Yaw(p), -29.743f, 2e-3f);
  ExpectLooksAt(p->position());
  ExpectNear(car()->position(), {-12.94f, 0.13f, 1.2f});  // the car never moved

  const std::vector<FadeStart> started = FadesSince(0);
  ASSERT_EQ(started.size(), 7u);
  ExpectFade(started[0], false, 1.0f, 0.0);
  ExpectFade(started[1], true, 0.5f, 11.6);
  ExpectFade(started[2], false, 0.5f, leg);
  ExpectFade(started[3], true, 0.5f, leg + 11.6);
  ExpectFade(started[4], false, 0.5f, 2 * leg);
  ExpectFade(started[5], true, 0.5f, 2 * leg + 11.6);
  ExpectFade(started[6], false, 0.5f, 3 * leg);
  EXPECT_TRUE(completions.times.empty());
  ReplaceAndCheck(shot);
}

TEST_F(InspectCarTest, CleanupInAnyLegOrSwingLeavesNoPivotAndStartsNoStep) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<AbstractCinematicsCamOperator>()> make;
    std::vector<double> at;
  };
  const Case cases[] = {
      {"first shot",
       [] { return std::make_shared<CinematicsInspectCarCamOperator>(); },
       {0.0, 2.0, 6.0, 8.0, 20.0}},
      {"second shot",
       [] { return std::make_shared<CinematicsInspectCarCamOperator2>(); },
       {0.0, 5.0, 15.0, 30.0, 388 * 3 * kStep, 45.0}},
  };
  for (const Case& c : cases) {
    for (double at : c.at) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(at));
      StartBlack();
      auto shot = Install(c.make());
      RunTo(at);
      ReplaceAndCheck(shot);
    }
  }
}

TEST_F(InspectCarTest, WithoutACameraOrCarOneTheShotsLogAndStageNothing) {
  CarSprite* loose = GameObject::Create("Loose car")->AddComponent<CarSprite>();
  for (int kind = 0; kind < 2; ++kind) {
    struct Case {
      const char* name;
      Camera* camera;
      CarSprite* car1;
    };
    const Case cases[] = {{"no camera", nullptr, cars[0]},
                          {"no car 1", camera, nullptr},
                          {"car 1 without container", camera, loose}};
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind ? "second shot, " : "first shot, ") + c.name);
      testsupport::LogCapture logs;
      std::shared_ptr<AbstractCinematicsCamOperator> shot;
      if (kind == 0) {
        shot = std::make_shared<CinematicsInspectCarCamOperator>();
      } else {
        shot = std::make_shared<CinematicsInspectCarCamOperator2>();
      }
      shot->Init(c.camera, c.car1, cars[1], cars[2]);
      EXPECT_EQ(logs.Errors().size(), 1u);
      EXPECT_FALSE(shot->pivotObject);
      EXPECT_EQ(shot->sequence, nullptr);
      shot->Cleanup();
    }
  }
}

TEST_F(InspectCarTest, ACarOneDestroyedMidLegStopsTheChainAtTheNextStepWithAnError) {
  auto shot = Install(std::make_shared<CinematicsInspectCarCamOperator>());
  RunTo(2.0);
  GameObject::Destroy(cars[0]->gameObject());
  cars[0] = nullptr;
  testsupport::LogCapture logs;
  RunTo(4.0);
  ASSERT_EQ(logs.Errors().size(), 1u);
  EXPECT_NE(logs.Errors()[0].find("car 1"), std::string::npos);
  EXPECT_EQ(shot->sequence, nullptr);
  RunTo(30.0);
  EXPECT_FALSE(shot->pivotObject);
  EXPECT_TRUE(completions.times.empty());
  manager->SetToEmptyCamOperator();
  engine.RunFrame(kStep);
  EXPECT_FALSE(HOTween::IsLinkedTo(shot.get()));
  EXPECT_FALSE(HOTween::IsLinkedTo(cameraTransform()));
}

}  // namespace
}  // namespace cameratest
