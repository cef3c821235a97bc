// The camera manager on the frame loop: the order of Cleanup, Init and Abort when operators are
// switched or the direction is aborted, a refused null operator, an operator replaced from
// inside its own frame, and the camera effects' signal and fades.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "foundation/camera_signal_notifications.h"
#include "foundation/notification_center.h"
#include "scene/camera/camera_effects.h"
#include "scene/camera/empty_cam_operator.h"
#include "scene/camera/fade_to_black_manager.h"
#include "tests/scene/camera_fixture.h"
#include "tests/support/log_capture.h"

namespace cameratest {
namespace {

using Strings = std::vector<std::string>;

// Drives a CameraManager through installs, aborts and frames, and compares the journal that
// recording operators write with the expected list of calls. Init, Cleanup and Abort show up as
// soon as the manager is called, while UpdateCamera normally arrives through the driver that
// MakeManager connects. That driver keeps a bare pointer, so a test must hold the returned manager
// for as long as it runs frames. The last tests leave operators aside and check what the camera
// effects post to the notification center and do to the shared fade overlay.
class CameraManagerTest : public CameraScene {};

TEST_F(CameraManagerTest, ReplacingACleansItUpBeforeBIsInitialisedAndNeverAbortsIt) {
  auto manager = MakeManager();
  auto a = std::make_shared<RecordingOperator>("A", journal);
  auto b = std::make_shared<RecordingOperator>("B", journal);
  manager->SetCamOperator(a);
  engine.RunFrame();
  manager->SetCamOperator(b);
  engine.RunFrame();
  EXPECT_EQ(journal,
            (Strings{"A.Init", "A.UpdateCamera", "A.Cleanup", "B.Init", "B.UpdateCamera"}));
  EXPECT_EQ(manager->currentOperator, b);
  // The operator gets the manager's camera and cars, in their slots.
  EXPECT_EQ(b->camera.Get(), camera);
  EXPECT_EQ(b->car1.Get(), cars[0]);
  EXPECT_EQ(b->car2.Get(), cars[1]);
  EXPECT_EQ(b->car3.Get(), cars[2]);
}

TEST_F(CameraManagerTest, InstallingTheSameOperatorAgainCleansItUpAndInitialisesItAgain) {
  auto manager = MakeManager();
  auto a = std::make_shared<RecordingOperator>("A", journal);
  manager->SetCamOperator(a);
  // No frame runs between the two installs, so the journal holds no UpdateCamera. The manager must
  // not skip an operator it already has: reinstalling is how a shot is started afresh.
  manager->SetCamOperator(a);
  EXPECT_EQ(journal, (Strings{"A.Init", "A.Cleanup", "A.Init"}));
  EXPECT_EQ(manager->currentOperator, a);
}

TEST_F(CameraManagerTest, AbortRunsAbortThenCleanupOnceAndLeavesNothingToUpdate) {
  auto manager = MakeManager();
  manager->SetCamOperator(std::make_shared<RecordingOperator>("A", journal));
  manager->Abort();
  EXPECT_EQ(journal, (Strings{"A.Init", "A.Abort", "A.Cleanup"}));
  EXPECT_EQ(manager->currentOperator, nullptr);
  // With no operator left, a second Abort, three driven frames and a direct Update must all add
  // nothing, so the journal stays at its three entries.
  manager->Abort();
  engine.RunFrames(3);
  manager->Update();
  EXPECT_EQ(journal.size(), 3u);
}

TEST_F(CameraManagerTest, UpdateWithoutAnOperatorDoesNothingAndAnOperatorGetsOneFramePerFrame) {
  auto manager = MakeManager();
  engine.RunFrames(2);
  manager->Abort();
  EXPECT_TRUE(journal.empty());
  manager->SetCamOperator(std::make_shared<RecordingOperator>("A", journal));
  engine.RunFrames(3);
  EXPECT_EQ(journal, (Strings{"A.Init", "A.UpdateCamera", "A.UpdateCamera", "A.UpdateCamera"}));
}

TEST_F(CameraManagerTest, ANullOperatorIsRefusedWithAnErrorAndTheCurrentOneStays) {
  auto manager = MakeManager();
  auto a = std::make_shared<RecordingOperator>("A", journal);
  manager->SetCamOperator(a);
  // Capturing starts after A is installed, so the single error counted below can only come from
  // the null install.
  testsupport::LogCapture log;
  manager->SetCamOperator(nullptr);
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(manager->currentOperator, a);
  engine.RunFrame();
  // No A.Cleanup and no second A.Init: the null is turned away before the current operator is
  // touched.
  EXPECT_EQ(journal, (Strings{"A.Init", "A.UpdateCamera"}));
}

TEST_F(CameraManagerTest, ANullCameraIsLoggedAndTheManagerStillRunsItsOperators) {
  testsupport::LogCapture log;
  // Built directly and not through MakeManager, so the driver doesn't know this manager and Update
  // has to be called by hand below. Only the middle car is given, which shows that each slot is
  // passed on separately.
  CameraManager manager(nullptr, nullptr, cars[1], nullptr);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Assertion failed"), std::string::npos) << log.Errors()[0];
  auto a = std::make_shared<RecordingOperator>("A", journal);
  manager.SetCamOperator(a);
  manager.Update();
  EXPECT_TRUE(a->isActive);
  EXPECT_EQ(a->camera.Get(), nullptr);
  EXPECT_EQ(a->car2.Get(), cars[1]);
  // Init sets the field of view to 30 on a camera it receives, so an untouched 60 shows that the
  // scene's camera was not picked up as a substitute.
  EXPECT_EQ(camera->fieldOfView, 60.0f);  // no camera reached
}

// Moves the camera each frame and parks it at a fixed place when cleaned up.
class ParkingOperator : public RecordingOperator {
 public:
  using RecordingOperator::RecordingOperator;
  // Neither override writes to the journal; this operator is judged by the camera's position
  // alone.
  void UpdateCamera() override { camera->transform()->localPosition.z += 1.0f; }
  void Cleanup() override { camera->transform()->localPosition = {7.0f, 8.0f, 9.0f}; }
};

TEST_F(CameraManagerTest, TheEmptyOperatorLeavesTheCameraWhereThePreviousOneLeftIt) {
  auto manager = MakeManager();
  manager->SetCamOperator(std::make_shared<ParkingOperator>("P", journal));
  // Set after the first Init has already made it 30. Finding 30 again at the end therefore proves
  // that the empty operator ran its own Init, which changes the field of view but not the
  // position.
  camera->fieldOfView = 45.0f;
  engine.RunFrames(2);
  manager->SetToEmptyCamOperator();
  ASSERT_NE(std::dynamic_pointer_cast<EmptyCamOperator>(manager->currentOperator), nullptr);
  engine.RunFrames(3);
  // The parking place comes from Cleanup, which overwrites the z steps of the two frames before.
  // Three frames of the empty operator must not move it.
  EXPECT_EQ(cameraObject->transform()->localPosition, (Vector3{7.0f, 8.0f, 9.0f}));
  EXPECT_EQ(camera->fieldOfView, 30.0f);
}

// Installs the next operator from inside its own frame, as a cinematic direction does when a
// shot posts its completion; the manager held the only reference to it.
class HandOverOperator : public RecordingOperator {
 public:
  HandOverOperator(std::string name, Journal& journal, CameraManager& manager_)
      : RecordingOperator(std::move(name), journal), manager(manager_) {}
  // SetCamOperator cleans this operator up and drops the manager's reference while this method is
  // still running. The Write after it reads the members name and journal, so it works only if
  // Update keeps the operator alive until the call returns.
  void UpdateCamera() override {
    manager.SetCamOperator(std::make_shared<RecordingOperator>("Next", journal));
    Write("after hand-over");  // still alive here
  }
  CameraManager& manager;
};

TEST_F(CameraManagerTest, AShotThatInstallsItsSuccessorInItsOwnFrameLivesUntilItsFrameEnds) {
  auto manager = MakeManager();
  manager->SetCamOperator(std::make_shared<HandOverOperator>("H", journal, *manager));
  engine.RunFrames(2);
  // Frame 1 gives H.Cleanup, Next.Init and the late write; frame 2 gives Next.UpdateCamera. The
  // successor gets no update in the frame that installed it, otherwise there would be two.
  EXPECT_EQ(journal, (Strings{"H.Init", "H.Cleanup", "Next.Init", "H.after hand-over",
                              "Next.UpdateCamera"}));
}

// Observes both names of the camera signal.
class SignalListener : public NotificationObserver {
 public:
  SignalListener() {
    for (std::string_view name : CameraSignalNotifications::kBoth) {
      NSNotificationCenter::DefaultCenter().AddObserver<&SignalListener::Heard>(this, name);
    }
  }
  void Heard(const NSNotification& n) {
    // The pointer form of any_cast gives null on another type instead of throwing. A payload that
    // is not a std::string is heard as "?", which keeps it apart from an empty text, heard as
    // nothing after the colon.
    const auto* text = std::any_cast<std::string>(&n.ExtraInfo);
    heard.push_back(n.Name + ":" + (text ? *text : "?"));
  }
  Strings heard;
};

TEST_F(CameraManagerTest, EverySignalCallPostsExactlyOneNotificationCarryingItsText) {
  SignalListener listener;
  auto* effects = cameraObject->AddComponent<CameraEffects>();
  // The empty text is included because it must be posted like the others and not be dropped as "no
  // signal".
  for (const std::string signal : {"", "ShowTutorialMessage", "a b/c"})
    effects->SignalObjectiveC(signal);
  // The fade manager posts under the other of the two names, the one without the Unity prefix, so
  // the listener has to observe both.
  FadeToBlackManager::Instance().SignalObjectiveC("fade");
  EXPECT_EQ(listener.heard,
            (Strings{"UnityCameraOperatorAnimationSignalNotification:",
                     "UnityCameraOperatorAnimationSignalNotification:ShowTutorialMessage",
                     "UnityCameraOperatorAnimationSignalNotification:a b/c",
                     "CameraOperatorAnimationSignalNotification:fade"}));
}

TEST_F(CameraManagerTest, ACameraClipsEventReachesTheEffectsByNameAndPostsTheSignalOnce) {
  SignalListener listener;
  cameraObject->AddComponent<CameraEffects>();
  auto clip = std::make_shared<AnimationClip>("signal");
  clip->SetLength(1.0f);
  clip->AddEvent({0.5f, "SignalObjectiveC", std::string("StepTwo")});
  // This event also calls a method by name, but one that posts nothing, so it must not add to what
  // was heard.
  clip->AddEvent({0.75f, "CameraEffectNone", {}});
  auto* animation = cameraObject->AddComponent<Animation>();
  animation->AddClip(clip, "signal");
  animation->Play("signal");
  // Four half-second frames make two seconds, well past the one-second clip, so an event fired
  // again after its time or at the clip's end would be heard twice.
  engine.RunFrames(4);
  EXPECT_EQ(listener.heard, (Strings{"UnityCameraOperatorAnimationSignalNotification:StepTwo"}));
}

TEST_F(CameraManagerTest, TheEffectsForwardBlackScreensAndFadesToTheOverlay) {
  auto* effects = cameraObject->AddComponent<CameraEffects>();
  FadeToBlackManager& fades = FadeToBlackManager::Instance();
  effects->FadeFromBlack(1.0f);  // no overlay yet: nothing
  // Relies on the shared fade manager having no overlay when the test begins. A fade from black
  // has nothing to lift then and must not create one.
  EXPECT_EQ(fades.current(), nullptr);
  effects->CameraBlackScreen();
  ASSERT_NE(fades.current(), nullptr);
  EXPECT_TRUE(fades.current()->isBlack);
  EXPECT_EQ(fades.current()->alpha(), 1.0f);
  effects->FadeFromBlack(1.0f);
  EXPECT_TRUE(fades.current()->fadingOut);
  // No frame runs in this test, so the flags and durations are those set by the calls themselves.
  // The durations differ, 2 and then 3, so that the second call can be told from the first.
  effects->ExternFadeToBlack(2.0f);
  EXPECT_TRUE(fades.current()->fadingIn);
  EXPECT_EQ(fades.current()->fadeInDuration, 2.0f);
  effects->FadeToBlack(3.0f);
  EXPECT_EQ(fades.current()->fadeInDuration, 3.0f);
  // The "none" effects must leave a fade in progress alone, so the duration stays at 3.
  effects->CameraEffectNone();
  effects->ExternCameraEffectNone();
  EXPECT_EQ(fades.current()->fadeInDuration, 3.0f);
}

}  // namespace
}  // namespace cameratest
