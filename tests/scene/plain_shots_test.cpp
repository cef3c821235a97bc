// The plain shots on the frame loop: the black screen, the aerial crane's drift and reset, the
// showroom sequence's seven 7 s shots and its restart, the three early campaign intro shots
// (notification time, fade-out, nothing after an early Cleanup or without CameraEffects), and
// their rows in the class-name registry.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/camera/aerial_crane_cam_operator.h"
#include "scene/camera/black_screen_cam_operator.h"
#include "scene/camera/campaign_race_intro_operators.h"
#include "scene/camera/car_sexy_sequence_cam_operator.h"
#include "scene/camera/showroom_cam_operators.h"
#include "scene/scene_class_registry.h"
#include "tests/scene/cinematics_fixture.h"
#include "tests/support/log_capture.h"

namespace cameratest {
namespace {

using Strings = std::vector<std::string>;

// Adds a camera manager to the cinematic scene. Install creates it on first use and keeps it, so a
// later Install in the same test replaces the running shot through SetCamOperator, just as a
// change of shot does.
class PlainShotsTest : public CinematicScene {
 protected:
  void Install(std::shared_ptr<AbstractCamOperator> op) {
    if (!manager) manager = MakeManager();
    manager->SetCamOperator(std::move(op));
  }
  std::unique_ptr<CameraManager> manager;
};

TEST_F(PlainShotsTest, TheBlackScreenOperatorBlacksTheScreenOutAndLeavesItSo) {
  // 60 differs from the 30 expected below, so the check shows that the operator itself set the
  // field of view.
  camera->fieldOfView = 60.0f;
  Install(std::make_shared<BlackScreenCamOperator>());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30.0f);
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(overlay()->isBlack);
  RunFor(5.0, kFrame);
  manager->Abort();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(overlay()->isBlack);
}

TEST_F(PlainShotsTest, TheBlackScreenOperatorWithoutCameraEffectsOrCameraDoesNothing) {
  // This camera has no CameraEffects beside it. Init is called by hand, so no manager takes part.
  GameObject* bare = GameObject::Create("Bare Camera");
  auto op = std::make_shared<BlackScreenCamOperator>();
  op->Init(bare->AddComponent<Camera>(), nullptr, nullptr, nullptr);
  EXPECT_EQ(overlay(), nullptr);
  // The capture starts after the first Init, so the single warning expected below belongs to the
  // operator with no camera.
  testsupport::LogCapture logs;
  auto blind = std::make_shared<BlackScreenCamOperator>();
  blind->Init(nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(blind->isActive);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(logs.Warnings().size(), 1u);
}

TEST_F(PlainShotsTest, TheAerialCraneLooksDownDriftsTowardsMinusZAndInitCameraPutsItBack) {
  auto crane = std::make_shared<AerialCraneCamOperator>();
  ExpectNear(crane->startPosition, {0.42857146f, 6.4212642f, -0.29248801f}, 1e-6f);
  // Init hands over the duration, camera and cars; InitCamera then sets the pose, and UpdateCamera
  // moves on from it. The test keeps that order.
  crane->Init(10.0f, camera, cars[0], cars[1], cars[2]);
  EXPECT_FLOAT_EQ(crane->duration(), 10.0f);
  crane->InitCamera();
  ExpectNear(cameraTransform()->position(), crane->startPosition, 1e-6f);
  // A pitch of 90 degrees points the camera straight down, so forward is -Y whatever the yaw of 66
  // is.
  ExpectSameRotation(cameraTransform()->rotation(), Quaternion::Euler({90.0f, 66.0f, 0.0f}));
  ExpectNear(cameraTransform()->forward(), {0.0f, -1.0f, 0.0f}, 1e-5f);
  for (int frame = 0; frame < 20; ++frame) {  // 10 s
    engine.RunFrame();
    crane->UpdateCamera();
  }
  // A drift of -0.6 over 10 s is 0.06 units a second along -Z.
  ExpectNear(cameraTransform()->position(), crane->startPosition + Vector3{0.0f, 0.0f, -0.6f},
             1e-5f);
  crane->InitCamera();
  ExpectNear(cameraTransform()->position(), crane->startPosition, 1e-6f);
}

TEST_F(PlainShotsTest, TheShowroomSequenceShowsEachOfItsSevenShotsFor7SecondsThenStartsAgain) {
  auto sequence = std::make_shared<CarSexySequenceCamOperator>();
  Install(sequence);
  EXPECT_TRUE(sequence->loop);
  ASSERT_EQ(sequence->operators.size(), 7u);
  // The sequence passes its own camera and first car on to its shots, along with the 7 s duration.
  for (const auto& shot : sequence->operators) {
    EXPECT_FLOAT_EQ(shot->duration(), 7.0f);
    EXPECT_EQ(shot->camera.Get(), camera);
    EXPECT_EQ(shot->car1.Get(), cars[0]);
  }
  ASSERT_NE(sequence->currentOperator, nullptr);
  EXPECT_EQ(sequence->currentOperator->ClassName(), "SideCamOperator");
  // The static cast is unchecked and relies on the first shot being the SideCamOperator named
  // above. The drifting type gives access to the start position and velocity used in the loop.
  auto side = std::static_pointer_cast<DriftingTimedCamOperator>(sequence->operators[0]);
  // Seconds each shot ran, in order: a shot ends on the first frame past its 7 s.
  Strings order;
  std::vector<int> frames;
  std::string showing = sequence->currentOperator->ClassName();
  int count = 0;
  // Two rounds of seven shots at 15 frames take 210 frames. The five extra frames leave room for
  // the change after the last shot of the second round to be seen.
  for (int frame = 0; frame < 2 * 7 * 15 + 5; ++frame) {
    engine.RunFrame();
    ++count;
    const std::string now = sequence->currentOperator->ClassName();
    // Comparing class names is enough to notice a change, because neighbouring shots in the
    // sequence are of different classes. The frame in which the next shot takes over is counted
    // for the shot that ended.
    if (now != showing) {
      order.push_back(showing);
      frames.push_back(count);
      showing = now;
      count = 0;
      if (now == "SideCamOperator") {
        // The side shot's InitCamera ran again, with its first frame of drift.
        ExpectNear(cameraTransform()->position(), side->startPosition + side->velocity * 0.5f,
                   1e-4f);
      }
    }
  }
  EXPECT_EQ(order,
            (Strings{"SideCamOperator", "TrunkCamOperator", "FrontCornerPushCamOperator",
                     "AerialCraneCamOperator", "FrontCornerCamOperator", "QuarterPanelCamOperator",
                     "GrillCamOperator", "SideCamOperator", "TrunkCamOperator",
                     "FrontCornerPushCamOperator", "AerialCraneCamOperator",
                     "FrontCornerCamOperator", "QuarterPanelCamOperator", "GrillCamOperator"}));
  // 15 frames of 0.5 s: at 7 s exactly a shot goes on; it ends in the next frame. The first shot
  // had a frame inside Init that added no time (the engine had not run yet).
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i], 15) << order[i];
  EXPECT_EQ(frames[0], 15);

  manager->Abort();
  EXPECT_FALSE(sequence->isActive);
  EXPECT_TRUE(sequence->operators.empty());
  const Vector3 still = cameraTransform()->position();
  // Abort has emptied the operator list, so a direct UpdateCamera must cope with having no shot
  // and leave the camera where it is, as must the frames that follow.
  sequence->UpdateCamera();
  engine.RunFrames(3);
  EXPECT_EQ(cameraTransform()->position(), still);
}

TEST_F(PlainShotsTest, EveryShowroomShotStartsAtItsPoseAndDrifts) {
  // The crane is not in this list; its pose and drift have their own test above.
  const std::vector<std::shared_ptr<DriftingTimedCamOperator>> shots = {
      std::make_shared<SideCamOperator>(),
      std::make_shared<TrunkCamOperator>(),
      std::make_shared<FrontCornerPushCamOperator>(),
      std::make_shared<FrontCornerCamOperator>(),
      std::make_shared<QuarterPanelCamOperator>(),
      std::make_shared<GrillCamOperator>()};
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot->ClassName());
    shot->Init(7.0f, camera, cars[0], cars[1], cars[2]);
    shot->InitCamera();
    ExpectNear(cameraTransform()->position(), shot->startPosition, 1e-6f);
    ExpectSameRotation(cameraTransform()->rotation(), Quaternion::Euler(shot->startAngles));
    // Every shot looks at the car (standing at the origin): it lies ahead of the camera.
    const Vector3 toCar = Vector3{0.0f, 0.5f, 0.0f} - shot->startPosition;
    // A dot product above 0.8 keeps the car within about 37 degrees of the view direction. The
    // target is raised to a height of 0.5, above the ground point at the origin.
    EXPECT_GT(Vector3::Dot(toCar.normalized(), cameraTransform()->forward()), 0.8f);
    engine.RunFrame();
    shot->UpdateCamera();
    // One default frame lasts 0.5 s, so the velocity in units per second is multiplied by 0.5.
    ExpectNear(cameraTransform()->position(), shot->startPosition + shot->velocity * 0.5f, 1e-5f);
    EXPECT_GT(shot->velocity.magnitude(), 0.0f);
    // At 0.15 units a second, a 7 s shot moves by at most 1.05 units.
    EXPECT_LE(shot->velocity.magnitude(), 0.15f);  // a slow drift
  }
}

// One intro shot's timing: when its notification comes and when its fade-out starts.
struct IntroCase {
  const char* name;
  // A factory rather than a finished shot, so that each test case works on a fresh operator
  // without state left by an earlier Init or Cleanup.
  std::function<std::shared_ptr<CampaignRaceIntroShot>()> make;
  float completes;
  // This is the picture's fade to black, which the overlay reports as fadingIn. Times are in
  // seconds from the shot's installation.
  float fadeOutStarts;
  Vector3 start;
  Vector3 end;
};

class CampaignIntroTest : public PlainShotsTest {
 protected:
  // Adding up such steps brings no rounding drift: 512 frames make exactly 4 s, so measured times
  // can be compared within a single frame.
  static constexpr double kFine = 1.0 / 128.0;  // exact in binary
  static std::vector<IntroCase> Cases() {
    return {
        {"shot 1",
         [] { return std::make_shared<CampaignRaceIntroOperator1>(); },
         5.01f,
         4.5f,
         {-7.18f, 6.86f, -5.96f},
         {-7.18f, 0.46f, -5.96f}},
        {"shot 2",
         [] { return std::make_shared<CampaignRaceIntroOperator2>(); },
         4.0f,
         3.5f,
         {-0.16f, 0.71f, 1.5f},
         {3.54f, 0.71f, 0.0f}},
        {"shot 3",
         [] { return std::make_shared<CampaignRaceIntroOperator3>(); },
         4.0f,
         3.5f,
         {-2.7f, 0.5f, 3.0f},
         {2.4f, 0.5f, 3.0f}},
    };
  }
  // One listener serves the whole test, so a test that counts posts per case has to clear the
  // times between cases.
  PostListener completions{CampaignIntroAnimationCompleteNotification};
};

TEST_F(CampaignIntroTest, EachShotPostsItsNotificationWhenItsMoveEndsAfterA05SecondFadeOut) {
  for (const IntroCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    completions.times.clear();
    effects->CameraBlackScreen();  // the screen comes black from the scene set-up
    auto shot = c.make();
    // The engine clock runs on from case to case, so times are measured from just before this shot
    // is installed.
    const double t0 = engine.time();
    Install(shot);
    ExpectNear(cameraTransform()->position(), c.start);
    ASSERT_NE(shot->sequence, nullptr);
    float toBlack = -1.0f, fromBlack = -1.0f;
    // The loop goes on for a second after the expected notification, so a second post would show
    // in the count.
    while (engine.time() - t0 < c.completes + 1.0) {
      engine.RunFrame(kFine);
      const float t = static_cast<float>(engine.time() - t0);
      if (FadeToBlack* fade = overlay()) {
        // The overlay's flags describe the black layer, not the picture: fadingOut means the scene
        // is appearing, fadingIn that it is going dark. Only the first frame of each is recorded.
        if (fade->fadingOut && fromBlack < 0.0f) fromBlack = t;
        if (fade->fadingIn && toBlack < 0.0f) toBlack = t;
      }
    }
    ASSERT_EQ(completions.times.size(), 1u);
    // An event is seen in the first frame at or after its time, so it may appear up to one frame
    // late.
    EXPECT_NEAR(completions.times[0] - t0, c.completes, kFine + 1e-4);
    EXPECT_NEAR(toBlack, c.fadeOutStarts, kFine + 1e-4);
    EXPECT_FLOAT_EQ(overlay()->fadeInDuration, 0.5f);
    // The fade from black came first: at once (shots 2, 3) or after the 0.01 s black frame.
    EXPECT_GE(fromBlack, 0.0f);
    EXPECT_LE(fromBlack, 0.01f + kFine);
    ExpectNear(cameraTransform()->position(), c.end);
    // The camera stays at the end pose, black, until Cleanup.
    RunFor(1.0, kFine);
    EXPECT_TRUE(overlay() && overlay()->isBlack);
    ExpectNear(cameraTransform()->position(), c.end);
    EXPECT_EQ(completions.times.size(), 1u);
  }
}

TEST_F(CampaignIntroTest, TheFirstShotRunsAFrameOfBlackBeforeItsFadeFromBlack) {
  auto shot = std::make_shared<CampaignRaceIntroOperator1>();
  Install(shot);
  ExpectSameRotation(cameraTransform()->rotation(), Quaternion::Euler({358.0f, 51.0f, 0.0f}));
  EXPECT_EQ(overlay(), nullptr);  // the sequence has not run yet
  // Two steps of 0.005 s make up the 0.01 s black period: after the first the screen is still held
  // black, and after the second the fade has begun.
  engine.RunFrame(0.005);
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(overlay()->isBlack);
  EXPECT_FALSE(overlay()->fadingOut);
  engine.RunFrame(0.005);
  EXPECT_TRUE(overlay()->fadingOut);
  EXPECT_FLOAT_EQ(overlay()->fadeOutDuration, 0.5f);
  // Together with the two short frames this goes past the 5.01 s of the shot, so the yaw has
  // finished its turn from 51 to 62 degrees.
  RunFor(5.1, 0.05);
  ExpectSameRotation(cameraTransform()->rotation(), Quaternion::Euler({358.0f, 62.0f, 0.0f}));
}

TEST_F(CampaignIntroTest, TheSecondShotFollowsItsCurveThroughTheMiddlePoint) {
  Install(std::make_shared<CampaignRaceIntroOperator2>());
  float nearest = 1e9f;
  // 4 * 128 frames are the shot's 4 s, and four more carry it past the end.
  for (int frame = 0; frame < 4 * 128 + 4; ++frame) {
    engine.RunFrame(kFine);
    // The smallest distance over the frames shows whether the path passes through the middle
    // point. A straight move from start to end would come no nearer than about 0.59, far outside
    // the 0.02 allowed below.
    nearest =
        std::min(nearest, Vector3::Distance(cameraTransform()->position(), {1.4f, 0.71f, 1.5f}));
    EXPECT_NEAR(cameraTransform()->position().y, 0.71f, 1e-4f);
  }
  EXPECT_LT(nearest, 0.02f);
  ExpectSameRotation(cameraTransform()->rotation(), Quaternion::Euler({5.0f, 260.0f, 0.0f}));
}

TEST_F(CampaignIntroTest, ACleanupBeforeTheMoveEndsPostsNothingAndStopsTheCamera) {
  for (const IntroCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto shot = c.make();
    Install(shot);
    // 2 s lies inside the move of all three shots, whose earliest fade to black starts at 3.5 s.
    RunFor(2.0, 0.25);
    // Installing another operator is what cleans up the running shot: its sequence is dropped and
    // the tween no longer holds the camera transform.
    manager->SetCamOperator(std::make_shared<BlackScreenCamOperator>());
    EXPECT_EQ(shot->sequence, nullptr);
    EXPECT_FALSE(HOTween::IsLinkedTo(cameraTransform()));
    const Vector3 still = cameraTransform()->position();
    // No fade to black comes: the black screen just installed stays as it is.
    for (int frame = 0; frame < 20; ++frame) {
      engine.RunFrame(0.25);
      ASSERT_NE(overlay(), nullptr);
      EXPECT_TRUE(overlay()->isBlack);
      EXPECT_FALSE(overlay()->fadingIn);
    }
    // The 20 frames add 5 s to the 2 s already run, which is past the latest completion time, 5.01
    // s.
    EXPECT_TRUE(completions.times.empty());
    EXPECT_EQ(cameraTransform()->position(), still);
    // A second Cleanup is harmless.
    shot->Cleanup();
  }
}

TEST_F(CampaignIntroTest, WithoutCameraEffectsInitLogsAnErrorAndStopsWhereItFails) {
  GameObject::Destroy(effects);
  // The frame lets the destruction finish before a shot looks for the component.
  engine.RunFrame();
  // None of the shots starts here, so the position afterwards tells whether Init had placed the
  // camera before it failed.
  const Vector3 away{9.0f, 9.0f, 9.0f};
  for (const IntroCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    cameraTransform()->SetPosition(away);
    // A new capture for each case keeps the expected count at one error.
    testsupport::LogCapture logs;
    auto shot = c.make();
    Install(shot);
    EXPECT_EQ(shot->sequence, nullptr);
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_NE(logs.Errors()[0].find("CameraEffects"), std::string::npos);
    // Shots 1 and 2 place the camera before they need the component; shot 3 needs it first.
    ExpectNear(cameraTransform()->position(), std::string(c.name) == "shot 3" ? away : c.start);
    // 6 s is longer than the longest shot, so a sequence started by mistake would have posted its
    // notification by then.
    RunFor(6.0, 0.25);
    EXPECT_TRUE(completions.times.empty());
    EXPECT_EQ(overlay(), nullptr);
  }
}

TEST_F(CampaignIntroTest, WithoutCameraInitLogsAnErrorAndPlaysNothing) {
  for (const IntroCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    testsupport::LogCapture logs;
    auto shot = c.make();
    shot->Init(nullptr, cars[0], cars[1], cars[2]);
    EXPECT_EQ(shot->sequence, nullptr);
    EXPECT_EQ(logs.Errors().size(), 1u);
    // Cleanup must also cope with a shot whose Init failed and left no sequence.
    shot->Cleanup();
  }
  // The listener was not cleared between the cases, so this one run covers the three shots
  // together.
  RunFor(6.0, 0.25);
  EXPECT_TRUE(completions.times.empty());
}

TEST(SceneClassRegistryRows, ThePlainShotsAreMadeByTheirClassNames) {
  Engine engine;
  for (const char* name :
       {"BlackScreenCamOperator", "AerialCraneCamOperator", "CarSexySequenceCamOperator",
        "CampaignRaceIntroOperator1", "CampaignRaceIntroOperator2", "CampaignRaceIntroOperator3",
        "SideCamOperator", "TrunkCamOperator", "FrontCornerPushCamOperator",
        "FrontCornerCamOperator", "QuarterPanelCamOperator", "GrillCamOperator"}) {
    SCOPED_TRACE(name);
    auto op = SceneClassRegistry::SharedInstance().MakeCamOperator(name);
    ASSERT_NE(op, nullptr);
    // Comparing the name as well catches a registry row that makes an operator of another class.
    EXPECT_EQ(op->ClassName(), name);
  }
}

}  // namespace
}  // namespace cameratest
