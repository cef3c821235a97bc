// The race lobby's idle swing and car inspection and the tutorial's four shots, with the packed
// sample cars on the virtual clock: the fade in after a black screen, the swing's ends and times,
// no signal from the lobby shots, the inspection's legs, fades and final swing, the parked second
// car, a replaced inspection starting no later leg, and the tutorial shots' edge cases.
#include <any>
#include <cmath>
#include <functional>
#include <string>

#include "car/sprite/car_sprite.h"
#include "foundation/camera_signal_notifications.h"
#include "scene/camera/race_lobby_cam_operators.h"
#include "scene/camera/tutorial_cam_operators.h"
#include "tests/scene/cinematic_fixture.h"
#include "tests/support/log_capture.h"

namespace cinetest {
namespace {

// Counts the camera-operator signals under both names, keeping the last object.
struct SignalCount : NotificationObserver {
  // Both names feed the same counter, so a signal posted under both would count twice. The later
  // check for one more count per frame therefore covers both names together.
  SignalCount() {
    for (std::string_view name : CameraSignalNotifications::kBoth) {
      NSNotificationCenter::DefaultCenter().AddObserver<&SignalCount::On>(this, name);
    }
  }
  void On(const NSNotification& n) {
    ++count;
    // The pointer form of any_cast gives null when the extra info is not a std::string, so such a
    // signal is counted and last keeps its earlier text.
    if (const auto* text = std::any_cast<std::string>(&n.ExtraInfo)) last = *text;
  }
  int count = 0;
  std::string last;
};

// Folds the yaw into 0 to 360 so that negative angles compare as one value: -5 reads 355 and -30
// reads 330. Near 0 a tiny error could read as almost 360, so the expected yaws here stay away
// from 0.
float Yaw(const Transform* t) {
  return std::fmod(t->eulerAngles().y + 360.0f, 360.0f);
}

// The fixture's members are made public again because the tutorial cases are lambdas taking a
// LobbyShotsTest&. A test class derived from this one could not reach protected members through
// such a reference.
class LobbyShotsTest : public CinematicScene {
 public:
  using CinematicScene::camera;
  using CinematicScene::cars;
  using CinematicScene::engine;
  using CinematicScene::Install;
  using CinematicScene::manager;
  void RunSeconds(double seconds) {
    // Rounds to the nearest whole frame, as truncation could lose one when the division lands just
    // under an integer. Separate calls round separately.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) engine.RunFrame();
  }
  // Null until the shot has made its pivot and again once that object is gone, so callers assert
  // on the result before using it.
  Transform* Pivot(const AbstractCinematicsCamOperator& shot) const {
    GameObject* pivot = shot.pivotObject.Get();
    return pivot ? pivot->transform() : nullptr;
  }
};

TEST_F(LobbyShotsTest, IdleSwingFadesInAndSwingsBetweenItsEndsEndlessly) {
  const Vector3 h{-1.8f, 0.0f, 0.0f};
  cars[0]->transform()->SetPosition(h);
  FadeToBlackManager::Instance().SetToBlack();  // the bridge's fade to black
  // Subscribed before the shot is installed, so a signal sent during installation would count too.
  SignalCount signals;
  const auto idle = Install<RaceLobbyNotRacingCamOperator>();
  Transform* pivot = Pivot(*idle);
  ASSERT_NE(pivot, nullptr);
  ExpectVectorNear(pivot->position(), h + Vector3{0.0f, 0.3f, 0.0f});
  EXPECT_EQ(camera->transform()->parent(), pivot);
  EXPECT_NEAR(Yaw(pivot), 355.0f, 1e-3f);
  // The distance is compared rather than the position, because the pivot's yaw of -5 has already
  // turned the offset. It must be the same after a full swing.
  const float reach = (camera->transform()->position() - pivot->position()).magnitude();
  EXPECT_NEAR(reach, (Vector3{5.5f, 0.2f, 3.0f}).magnitude(), 1e-4f);
  EXPECT_FLOAT_EQ(Black(), 1.0f);
  RunSeconds(0.5 + 2 * kFrame);
  EXPECT_FLOAT_EQ(Black(), 0.0f);  // the fade was not dropped by the swing
  // Brings the total to 5 s, half of the 10 s from -5 to 60: -5 + 65 / 2 = 27.5.
  RunSeconds(5.0 - 0.5 - 2 * kFrame);
  EXPECT_NEAR(Yaw(pivot), 27.5f, 0.3f);  // half way, sine in-out
  RunSeconds(5.0);
  EXPECT_NEAR(Yaw(pivot), 60.0f, 0.2f);
  RunSeconds(10.0);
  EXPECT_NEAR(Yaw(pivot), 355.0f, 0.2f);  // back to -5
  EXPECT_NEAR((camera->transform()->position() - pivot->position()).magnitude(), reach, 1e-3f);
  // With the 20 s before, the swing has run for 150 s without a signal.
  RunSeconds(130.0);
  EXPECT_EQ(signals.count, 0);
  manager->SetToEmptyCamOperator();
  engine.RunFrame();
  EXPECT_EQ(GameObject::Find("RaceLobbyPivot"), nullptr);
  EXPECT_EQ(idle->sequence, nullptr);
  EXPECT_EQ(idle->fadeSequence, nullptr);
  EXPECT_EQ(camera->transform()->parent(), nullptr);
}

TEST_F(LobbyShotsTest, IdleSwingWithoutCarZeroIsRefused) {
  testsupport::LogCapture errors;
  manager = std::make_unique<CameraManager>(camera, nullptr, cars[1], cars[2]);
  // Assigning the new manager destroyed the one the driver pointed at, so the driver must be given
  // the new pointer before a frame runs.
  driver->manager = manager.get();
  const auto idle = Install<RaceLobbyNotRacingCamOperator>();
  RunSeconds(1.0);
  EXPECT_EQ(idle->pivotObject.Get(), nullptr);
  // One error after a whole second of frames: the refusal is logged once, not per frame.
  EXPECT_EQ(errors.Errors().size(), 1u);
}

TEST_F(LobbyShotsTest, InspectionWaitsForTheCarThenPlaysThreeLegsAndSwings) {
  cars[0]->transform()->SetPosition({-1.8f, 0.2f, 0.0f});
  cars[1]->transform()->SetPosition({1.4f, 0.0f, 0.0f});
  GameObject* hidden =
      GameObject::Create(std::string(RaceLobbyInspectCarCamOperator::LobbyInspectHiddenObjectName));
  cars[0]->loading = true;
  const auto inspect = Install<RaceLobbyInspectCarCamOperator>();
  RunSeconds(3.0);
  EXPECT_FLOAT_EQ(Black(), 1.0f);
  EXPECT_EQ(inspect->pivotObject.Get(), nullptr);
  cars[0]->loading = false;
  // No frame runs between this call and the checks below, so the placing of the cars, the camera
  // and the pivot must happen inside the event itself.
  cars[0]->TriggerCarLoadCompleteEvent();
  EXPECT_FALSE(hidden->activeSelf());
  const Vector3 placed{-12.94f, 0.345f, 1.2f};
  ExpectVectorNear(cars[0]->transform()->position(), placed);
  EXPECT_NEAR(Yaw(cars[0]->transform()), 118.2f, 1e-3f);
  ExpectVectorNear(cars[1]->transform()->position(), {0.0f, 100.0f, 0.0f});
  EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
  Transform* pivot = Pivot(*inspect);
  ASSERT_NE(pivot, nullptr);

  struct LegStart {
    Vector3 camera, pivot;
  };
  const LegStart legs[] = {{{-8.29f, 1.18f, 1.11f}, placed + Vector3{1.0f, 0.0f, 0.0f}},
                           {{-16.85f, 0.88f, 0.2f}, placed},
                           {{-10.1f, 0.76f, -2.5f}, placed + Vector3{1.0f, 0.0f, 0.0f}}};
  // Offsets from the leg's starting pivot, not positions: the first leg starts at height 0.345 and
  // ends at 0.045.
  const Vector3 ends[] = {{0.0f, -0.3f, 0.0f}, {1.0f, -0.1f, 0.0f}, {-1.0f, 0.5f, 1.0f}};
  const float endYaws[] = {90.0f, 70.0f, 10.0f};
  // One pass takes 1.1 s, then up to 11.85 s, then up to one frame before 12.1 s, and finally two
  // frames across the boundary. The next pass thus begins just inside the following leg.
  for (int leg = 0; leg < 3; ++leg) {
    SCOPED_TRACE(leg);
    ExpectVectorNear(camera->transform()->position(), legs[leg].camera, 1e-3f);
    ExpectVectorNear(pivot->position(), legs[leg].pivot, 1e-3f);
    EXPECT_EQ(camera->transform()->parent(), pivot);
    RunSeconds(1.1);
    EXPECT_LT(Black(), 0.01f);  // faded in
    // Stops at 11.85 s, the middle of the fade from 11.6 to 12.1 s, where black should be about
    // 0.5.
    RunSeconds(11.6 - 1.1 + 0.25);
    EXPECT_GT(Black(), 0.4f);  // fading out from 11.6 s
    EXPECT_LT(Black(), 0.6f);
    RunSeconds(12.1 - 11.85 - kFrame);
    ExpectVectorNear(pivot->position(), legs[leg].pivot + ends[leg], 0.02f);
    EXPECT_NEAR(Yaw(pivot), endYaws[leg], 0.3f);
    RunSeconds(2 * kFrame);  // the next step has begun
  }
  // About 36.3 s in: the swing, faded in, from 25 to -30, then to +30, 14 s each.
  EXPECT_FLOAT_EQ(camera->fieldOfView, 35.0f);
  // The pivot keeps the car's x and z but takes a height of 0.7 in place of the car's 0.345.
  ExpectVectorNear(pivot->position(), {placed.x, 0.7f, placed.z}, 1e-3f);
  EXPECT_NEAR(Yaw(pivot), 25.0f, 0.3f);
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(Black(), 0.0f);
  RunSeconds(14.0 - 0.6);
  EXPECT_NEAR(Yaw(pivot), 330.0f, 0.3f);
  RunSeconds(14.0);
  EXPECT_NEAR(Yaw(pivot), 30.0f, 0.3f);
  RunSeconds(14.0);
  EXPECT_NEAR(Yaw(pivot), 330.0f, 0.3f);
}

TEST_F(LobbyShotsTest, AReplacedInspectionStartsNoLaterLegAndAWaitingOneNoLeg) {
  auto inspect = Install<RaceLobbyInspectCarCamOperator>();
  RunSeconds(5.0);
  manager->SetToEmptyCamOperator();
  // Taken after the replacement, so a move made by the cleanup itself does not matter. The 20 s
  // that follow pass both 12.1 s and 24.2 s, where later legs would have moved the camera.
  const Vector3 at = camera->transform()->position();
  RunSeconds(20.0);
  ExpectVectorNear(camera->transform()->position(), at);
  EXPECT_EQ(GameObject::Find("RaceLobbyInspectPivot"), nullptr);

  cars[0]->loading = true;
  inspect = Install<RaceLobbyInspectCarCamOperator>();
  // The order matters: the shot is replaced before the load event, which must then find no waiting
  // shot to start.
  manager->SetToEmptyCamOperator();  // while waiting
  cars[0]->loading = false;
  cars[0]->TriggerCarLoadCompleteEvent();
  EXPECT_EQ(inspect->pivotObject.Get(), nullptr);
  EXPECT_EQ(inspect->sequence, nullptr);
}

TEST_F(LobbyShotsTest, TutorialShotsAsTheTutorialUsesThem) {
  struct Case {
    const char* name;
    std::function<void(LobbyShotsTest&)> run;
  };
  const Case cases[] = {
      {"One signals nothing for 2 s, then once a frame until replaced",
       [](LobbyShotsTest& t) {
         SignalCount signals;
         t.Install<TutorialCameraOneCamOperator>();
         t.RunSeconds(1.95);
         EXPECT_EQ(signals.count, 0);
         t.RunSeconds(1.0);
         EXPECT_GT(signals.count, 60);
         EXPECT_EQ(signals.last, TutorialCameraTexts::TutorialCameraOneSignal);
         // From here the count must rise by exactly one for the next frame and then stand still
         // once the shot is replaced.
         const int before = signals.count;
         t.engine.RunFrame();
         EXPECT_EQ(signals.count, before + 1);
         t.manager->SetToEmptyCamOperator();
         t.RunSeconds(1.0);
         EXPECT_EQ(signals.count, before + 1);
       }},
      {"Two drifts towards smaller x from 5 and turns back below 3",
       [](LobbyShotsTest& t) {
         const auto two = t.Install<TutorialCameraTwoCamOperator>();
         ExpectVectorNear(t.camera->transform()->position(), {5.0f, 0.2f, 2.83f});
         t.RunSeconds(10.0);
         // 0.1 in 10 s is a drift of 0.01 per second, on x and z alike.
         EXPECT_NEAR(t.camera->transform()->position().x, 4.9f, 1e-3f);
         EXPECT_NEAR(t.camera->transform()->position().z, 2.73f, 1e-3f);
         // Put 0.001 above the turning point, which that drift crosses in about 0.1 s, instead of
         // running the 200 s from x = 5.
         t.camera->transform()->SetPosition({3.001f, 0.2f, 1.0f});
         t.RunSeconds(1.0);
         EXPECT_FLOAT_EQ(two->driftSpeed, 0.01f);
         const float turned = t.camera->transform()->position().x;
         t.RunSeconds(2.0);
         EXPECT_GT(t.camera->transform()->position().x, turned);
       }},
      {"Zero initialised twice moves car 1 by 2.6",
       [](LobbyShotsTest& t) {
         t.cars[1]->transform()->SetPosition({1.4f, 0.0f, 0.0f});
         t.Install<TutorialCameraZeroCamOperator>();
         t.Install<TutorialCameraZeroCamOperator>();
         // Checked after the second initialisation, so 2.6 is the total of both: 1.4 + 2.6 = 4.0.
         EXPECT_NEAR(t.cars[1]->transform()->position().x, 4.0f, 1e-4f);
         ExpectVectorNear(t.camera->transform()->position(), {-0.068f, 1.0f, 2.184f});
       }},
      {"One without the overlay child still shows the overlay and fades in",
       [](LobbyShotsTest& t) {
         GameObject* overlay =
             GameObject::Create(std::string(TutorialCameraTexts::TutorialOverlayObjectName));
         // Hidden first, so that finding it active proves the shot showed it.
         overlay->SetActive(false);
         FadeToBlackManager::Instance().SetToBlack();
         t.Install<TutorialCameraOneCamOperator>();
         EXPECT_TRUE(overlay->activeSelf());
         t.RunSeconds(2.1);
         EXPECT_FLOAT_EQ(Black(), 0.0f);
         t.manager->SetToEmptyCamOperator();  // Cleanup only: the overlay stays
         EXPECT_TRUE(overlay->activeSelf());
         // Installed afresh because the previous shot was replaced, not aborted; hiding the
         // overlay is tied to Abort.
         t.Install<TutorialCameraOneCamOperator>();
         t.manager->Abort();
         EXPECT_FALSE(overlay->activeSelf());
       }},
      {"Three shows its prop until aborted",
       [](LobbyShotsTest& t) {
         GameObject* prop =
             GameObject::Create(std::string(TutorialCameraTexts::TutorialCameraThreeObjectName));
         prop->SetActive(false);
         t.Install<TutorialCameraThreeCamOperator>();
         EXPECT_TRUE(prop->activeSelf());
         t.manager->Abort();
         EXPECT_FALSE(prop->activeSelf());
       }},
  };
  // The cases share one scene, so moved cars and created objects carry over to later cases; the
  // first case runs before an overlay object has been created here. Emptying the operator after
  // each case stops its shot from running on into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run(*this);
    manager->SetToEmptyCamOperator();
  }
}

}  // namespace
}  // namespace cinetest
