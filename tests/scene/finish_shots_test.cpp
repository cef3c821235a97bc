// The two shots that end a race, frame by frame on the virtual clock with the packed sample car:
// the finish-line shot's placement, photo-finish boundary, slow motion, completion, drive-by and
// finish sounds and failure paths; the after-finish shot's notifications, body pitch, flares and
// failure path; Cleanup of both mid-shot; and the pair run as the finish-line direction runs it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite_part.h"
#include "car/sprite/race_scene_constants.h"
#include "engine/audio_source.h"
#include "model/car_part.h"
#include "scene/camera/cinematics_after_finish_cam_operator.h"
#include "scene/camera/cinematics_finish_cam_operator1.h"
#include "scene/camera/empty_cam_operator.h"
#include "tests/car/sound_fixture.h"
#include "tests/scene/cinematic_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using cinetest::ExpectVectorNear;
using cinetest::kFrame;
using Finish = CinematicsFinishCamOperator1;
using AfterFinish = CinematicsAfterFinishCamOperator;
constexpr float kFeetPerMetre = static_cast<float>(CarSprite::kFeetPerMetre);

// Reads the container's z, which the tests compare with the finish line and the slow-motion marks.
// The car must have a container.
float Z(const CarSprite* car) {
  return car->carContainer->position().z;
}

class FinishShotTest : public cinetest::CinematicScene {
 protected:
  // The base constructor has already run and filled cars, so both can be placed here.
  FinishShotTest() {
    cars[0]->transform()->SetPosition(RaceSceneConstants::Car0StartPosition);
    cars[1]->transform()->SetPosition(RaceSceneConstants::Car1StartPosition);
  }
  // The race's distances when the player's race ends, in feet.
  void Distances(float car1Feet, float car2Feet) {
    // Must be called before the shot is installed, because the gap and the photo-finish decision
    // are already fixed when the installation returns.
    cars[0]->SetDistanceInFeet(car1Feet);
    cars[1]->SetDistanceInFeet(car2Feet);
  }
  // The race scene's photo-finish sound.
  AudioSource* AddFinishSound() {
    // The shot finds this object by its name during installation, so a test that wants the sound
    // has to add it first.
    GameObject* object = GameObject::Create(std::string(Finish::CloseFinishSoundObjectName));
    auto* source = object->AddComponent<AudioSource>();
    // With no start of its own, the source's play count shows just what the shot played.
    source->playOnAwake = false;
    source->clip = std::make_shared<AudioClip>("photo_finish", 3.0f);
    return source;
  }
};

TEST_F(FinishShotTest, BothCarsArePlacedShortOfTheLineWithTheirGapKeptAndDriveThroughAtOneSpeed) {
  struct Case {
    float car1Feet, car2Feet;
  };
  // Car 1 leads by 20 ft in the first case and trails by 40 ft in the second. Both gaps are wider
  // than the 6 ft of a photo finish.
  for (const Case c : {Case{1320.0f, 1300.0f}, Case{1250.0f, 1290.0f}}) {
    SCOPED_TRACE(c.car1Feet);
    Distances(c.car1Feet, c.car2Feet);
    auto shot = Install<Finish>();
    const float gapFeet = c.car1Feet - c.car2Feet;
    // Car 2 is put at 1280 ft whatever it had driven, and car 1 keeps its signed gap to it: 1280 +
    // 20 = 1300 ft in the first case, 1280 - 40 = 1240 ft in the second.
    EXPECT_NEAR(cars[1]->distanceInFeet(), 1280.0f, 1e-3f);
    EXPECT_NEAR(cars[0]->distanceInFeet(), 1280.0f + gapFeet, 1e-3f);
    EXPECT_NEAR(shot->finishGap, gapFeet / kFeetPerMetre, 1e-3f);
    EXPECT_FALSE(shot->isCloseFinish);
    const float z2 = cars[1]->distanceInMeters * RaceSceneConstants::RaceDistanceScale;
    ExpectVectorNear(cars[1]->transform()->position(), Vector3{2.4f, 0.0f, z2});
    // Car 1's gap is added in metres to car 2's scaled placement.
    ExpectVectorNear(cars[0]->transform()->position(), Vector3{-1.8f, 0.0f, z2 + shot->finishGap});
    EXPECT_FLOAT_EQ(camera->fieldOfView, Finish::FinishFieldOfView);
    ExpectVectorNear(camera->transform()->position(), Finish::FinishCameraPosition);
    ExpectVectorNear(camera->transform()->eulerAngles(), Vector3{16.5f, 229.4f, 0.0f}, 1e-3f);
    EXPECT_FLOAT_EQ(Black(), 1.0f);

    // Car 2 needs kCar2Seconds to reach the line, which gives the common speed. Car 1's time
    // follows from its own distance at that speed, so it arrives earlier when it leads and later
    // when it trails. Both positions must be read before the first frame moves the cars.
    const float speed = (Finish::kFinishZ - z2) / Finish::kCar2Seconds;
    const float t1 = (Finish::kFinishZ - Z(cars[0])) / speed;
    const double start = Time::time();
    double car1Arrives = -1, car2Arrives = -1;
    // The loop stops once both cars have arrived. If one never does, its time stays at -1 and the
    // checks below fail.
    for (int frame = 0; frame < 400 && (car1Arrives < 0 || car2Arrives < 0); ++frame) {
      engine.RunFrame();
      // The small margin accepts a tween whose end value is rounded to just under the line.
      if (car1Arrives < 0 && Z(cars[0]) >= Finish::kFinishZ - 1e-3f)
        car1Arrives = Time::time() - start;
      if (car2Arrives < 0 && Z(cars[1]) >= Finish::kFinishZ - 1e-3f)
        car2Arrives = Time::time() - start;
      if (frame == 5) {
        EXPECT_FLOAT_EQ(Black(), 0.0f);  // faded in at once
      }
    }
    // Each first moves in the update after Init's frame.
    EXPECT_NEAR(car2Arrives, Finish::kCar2Seconds + kFrame, kFrame);
    EXPECT_NEAR(car1Arrives, t1 + kFrame, kFrame);
    EXPECT_FLOAT_EQ(cars[0]->transform()->position().x, -1.8f);
    manager->SetToEmptyCamOperator();
    engine.RunFrame();
  }
}

TEST_F(FinishShotTest, AGapOfSixFeetIsAPhotoFinishWithItsSoundAndAnythingMoreIsNot) {
  soundtest::MasterVolumesRestorer volumes;
  // The master volume is a static setting that outlasts this test, so the restorer is declared
  // before it is changed.
  JUVSoundVolume::SetMasterFXVolume(0.6f);
  AudioSource* sound = AddFinishSound();
  struct Case {
    float car1Feet;
    bool close;
  };
  // The limit is inclusive and works in both directions: against 1300 ft, gaps of +6 and -6 are
  // photo finishes, while +6.1 and -6.1 are not.
  for (const Case c :
       {Case{1306.0f, true}, Case{1294.0f, true}, Case{1306.1f, false}, Case{1293.9f, false}}) {
    SCOPED_TRACE(c.car1Feet);
    // All four cases share one source, so each case compares with the count it started from.
    const int plays = sound->playCount();
    Distances(c.car1Feet, 1300.0f);
    auto shot = Install<Finish>();
    EXPECT_EQ(shot->isCloseFinish, c.close);
    EXPECT_EQ(sound->playCount(), plays + (c.close ? 1 : 0));
    if (c.close) {
      EXPECT_FLOAT_EQ(sound->volume(), 0.6f);
    }
    manager->SetToEmptyCamOperator();
  }
}

TEST_F(FinishShotTest, SlowMotionStartsAndEndsAtCarTwosMarksAndTheShotEndsAtItsSequenceTime) {
  AddFinishSound();
  // A gap of 3 ft makes this a photo finish, and slow motion depends on that.
  Distances(1303.0f, 1300.0f);
  auto shot = Install<Finish>();
  ASSERT_TRUE(shot->isCloseFinish);
  float before = Z(cars[1]);
  int64_t slowFrame = -1, normalFrame = -1;
  float slowestScale = 1.0f;
  for (int frame = 0; frame < 2000 && !log.Count(CamOperatorSequenceCompleteNotification);
       ++frame) {
    // The flag is read before the frame and compared afterwards, so each change is noticed in the
    // frame that makes it. Together with the previous z this proves that the switch comes in the
    // first frame at or beyond the mark, not later.
    const bool wasSlow = shot->isSlowMotion;
    engine.RunFrame();
    const float z = Z(cars[1]);
    if (!wasSlow && shot->isSlowMotion) {
      slowFrame = Time::frameCount();
      EXPECT_GE(z, Finish::kSlowMotionStartZ);
      EXPECT_LT(before, Finish::kSlowMotionStartZ);
    }
    if (wasSlow && !shot->isSlowMotion) {
      normalFrame = Time::frameCount();
      EXPECT_GE(z, Finish::kSlowMotionEndZ);
      EXPECT_LT(before, Finish::kSlowMotionEndZ);
    }
    // The scale is tweened rather than switched, so the lowest value seen is kept to show that the
    // sequence really slowed down.
    slowestScale = std::min(slowestScale, shot->sequence->timeScale());
    before = z;
  }
  ASSERT_GT(slowFrame, 0);
  ASSERT_GT(normalFrame, slowFrame);
  const cinetest::Heard* intro = log.First(CampaignIntroCompleteNotification);
  ASSERT_TRUE(intro);
  // The campaign intro notification is tied to the end of slow motion and arrives in the very
  // frame in which the flag is cleared.
  EXPECT_EQ(intro->frame, normalFrame);
  EXPECT_LT(slowestScale, 0.5f);
  // Both sequences must run at the same scale, or the camera would drift out of step with the
  // cars.
  EXPECT_FLOAT_EQ(shot->cameraSequence->timeScale(), shot->sequence->timeScale());
  // Car 2's tween ends the shot at 1.435 s of its sequence, stretched in real time.
  ASSERT_EQ(log.Count(CamOperatorSequenceCompleteNotification), 1);
  EXPECT_NEAR(shot->sequence->elapsed(), Finish::kCar2Seconds, 0.03f);
  EXPECT_GT(log.First(CamOperatorSequenceCompleteNotification)->time, Finish::kCar2Seconds + 0.5);
  // The extra time lets the scale return to 1 and would expose a second posting of either
  // notification.
  engine.RunFor(2.0);
  EXPECT_FLOAT_EQ(shot->shotTimeScale, 1.0f);
  EXPECT_FLOAT_EQ(shot->car1WheelSpin, Finish::kShotWheelSpin);
  EXPECT_EQ(log.Count(CamOperatorSequenceCompleteNotification), 1);
  EXPECT_EQ(log.Count(CampaignIntroCompleteNotification), 1);
}

TEST_F(FinishShotTest, ACarStillLoadingPastBothMarksStartsAndEndsSlowMotionInOneFrame) {
  AddFinishSound();
  Distances(1300.0f, 1302.0f);
  auto shot = Install<Finish>();
  ASSERT_TRUE(shot->isCloseFinish);
  // Loading is set after the installation, so the placement and the photo-finish choice are
  // already made. The tweens still move the car while the shot's per-frame checks wait.
  cars[1]->loading = true;
  ASSERT_TRUE(engine.RunUntil([&] { return Z(cars[1]) >= 680.0f; }, 200));
  EXPECT_TRUE(shot->slowMotionPending);
  EXPECT_EQ(shot->car1WheelDistance, 0.0f);  // the per-frame work waits for the cars
  cars[1]->loading = false;
  // This is the first frame in which the shot sees car 2 loaded, and the car is already beyond
  // both marks. Start and end are therefore handled together, which leaves neither flag set and
  // posts the notification once.
  engine.RunFrame();
  EXPECT_FALSE(shot->slowMotionPending);
  EXPECT_FALSE(shot->isSlowMotion);
  ASSERT_EQ(log.Count(CampaignIntroCompleteNotification), 1);
  EXPECT_EQ(log.First(CampaignIntroCompleteNotification)->frame, Time::frameCount());
  EXPECT_GT(shot->car1WheelDistance, 0.0f);
  engine.RunFor(1.0);
  // The speeding-up tweens were started after the slowing-down ones and win.
  EXPECT_FLOAT_EQ(shot->shotTimeScale, 1.0f);
  EXPECT_FLOAT_EQ(shot->sequence->timeScale(), 1.0f);
}

TEST_F(FinishShotTest, AnOrdinaryFinishEndsOnceWhenTheCamerasSecondMoveEnds) {
  // A gap of 100 ft is far from a photo finish, so the camera's moves decide when the shot ends,
  // not car 2's tween.
  Distances(1400.0f, 1300.0f);
  const double start = Time::time();
  auto shot = Install<Finish>();
  ASSERT_TRUE(
      engine.RunUntil([&] { return log.Count(CamOperatorSequenceCompleteNotification) > 0; }, 400));
  // The first camera move takes 1.435 / 1.3, or about 1.104 s, and the second takes 1 s. The
  // completion is due at about 2.104 s plus a frame.
  EXPECT_NEAR(log.First(CamOperatorSequenceCompleteNotification)->time - start,
              Finish::kCar2Seconds / 1.3 + 1.0 + kFrame, kFrame);
  ExpectVectorNear(camera->transform()->eulerAngles(), Vector3{17.1f, 303.4f, 0.0f}, 1e-3f);
  ExpectVectorNear(camera->transform()->position(), Vector3{11.13f, 3.5f, 679.36f}, 1e-3f);
  EXPECT_FALSE(shot->isSlowMotion);
  // Without a photo finish the pending flag is never used up, even though car 2 has passed the
  // marks. A set flag therefore does not mean that slow motion is about to start.
  EXPECT_TRUE(shot->slowMotionPending);
  EXPECT_GT(Black(), 0.0f);  // fading out since 1.935 s
  engine.RunFor(0.4);
  EXPECT_FLOAT_EQ(Black(), 1.0f);
  engine.RunFor(3.0);
  EXPECT_EQ(log.Count(CamOperatorSequenceCompleteNotification), 1);
  // This notification comes with the end of slow motion, so an ordinary finish does not post it.
  EXPECT_EQ(log.Count(CampaignIntroCompleteNotification), 0);
}

class FinishSoundTest : public FinishShotTest {
 protected:
  FinishSoundTest() {
    // The clips and engine model 12 are registered before the manager is asked to load the sounds
    // for that engine.
    soundtest::RegisterSoundClips();
    soundtest::RegisterEngineModel(12);
    sounds = GameObject::Create("SoundManager")->AddComponent<JUVSoundManager>();
    engine.RunFrame();
    // A constructor cannot use the ASSERT macros, because they return a value-less result from the
    // function, so a failed load is only recorded here.
    EXPECT_TRUE(sounds->LoadSoundsForEngine(12, 1.0f, false, 0));
    sounds->EnableCarSounds();
    sounds->StartPlayingEngineSound(false, false);
    engine.RunFrame();
  }
  // Drive-by sweeps started since history entry `from`: each start lifts the pitch to 1.2.
  int Sweeps(size_t from) const {
    const auto& history = sounds->enginePlayer()->history();
    int starts = 0;
    // Starting at 1 or later keeps i - 1 from wrapping around at zero. When from is above 0, its
    // entry is compared with the one before it, so a sweep that begins exactly there is counted.
    for (size_t i = std::max<size_t>(from, 1); i < history.size(); ++i) {
      // Only a rise counts, and the margin ignores rounding. Pitches of 1.0, 1.2, 1.1 and 1.2 give
      // two starts.
      starts += history[i].pitch > history[i - 1].pitch + 1e-4f;
    }
    return starts;
  }
  soundtest::MasterVolumesRestorer volumes;
  JUVSoundManager* sounds = nullptr;
};

TEST_F(FinishSoundTest, CarOnesDriveByPlaysOnceOnlyWhenItTrailsAndReachesTheMarkWithinASecond) {
  struct Case {
    const char* what;
    float car1Feet;
    int sweeps;
    bool car1DriveBy;
  };
  // One sweep is expected in every case, and car 1's own drive-by adds the second. At 1270 ft car
  // 1 trails by 30 ft and gets it; when it leads, or trails by 150 ft and reaches the mark too
  // late, it does not.
  for (const Case c :
       {Case{"car 1 trails by 30 ft", 1270.0f, 2, true}, Case{"car 1 leads", 1320.0f, 1, false},
        Case{"car 1 reaches the mark after a second", 1150.0f, 1, false}}) {
    SCOPED_TRACE(c.what);
    Distances(c.car1Feet, 1300.0f);
    // Taken before the installation, so that a sweep started during it is counted too.
    const size_t from = sounds->enginePlayer()->history().size();
    auto shot = Install<Finish>();
    engine.RunFor(2.5);
    EXPECT_EQ(shot->driveBySoundPlayed, c.car1DriveBy);
    EXPECT_EQ(Sweeps(from), c.sweeps);
    manager->SetToEmptyCamOperator();
    engine.RunFor(2.0);  // the last sweep dies away
  }
}

TEST_F(FinishSoundTest, APhotoFinishMutesTheEngineAndStopsTheInduction) {
  AddFinishSound();
  // Induction is started and checked first; otherwise finding it off at the end would prove
  // nothing.
  sounds->StartSupercharger();
  ASSERT_NE(sounds->inductionState(), JUVSoundManager::InductionState::Off);
  Distances(1300.0f, 1300.0f);
  const size_t from = sounds->enginePlayer()->history().size();
  Install<Finish>();
  engine.RunFor(1.0);
  EXPECT_FLOAT_EQ(sounds->enginePlayer()->Volume, 0.0f);
  EXPECT_EQ(sounds->inductionState(), JUVSoundManager::InductionState::Off);
  // A photo finish has no drive-by at all, not even the single sweep of an ordinary finish.
  EXPECT_EQ(Sweeps(from), 0);
}

TEST_F(FinishShotTest, APhotoFinishWithoutItsSoundObjectSkipsTheSoundAndStillEnds) {
  // The capture must exist before the installation, because the missing sound object is reported
  // there.
  testsupport::LogCapture capture;
  Distances(1300.0f, 1300.0f);
  auto shot = Install<Finish>();
  EXPECT_TRUE(shot->isCloseFinish);
  EXPECT_EQ(shot->closeFinishSound.Get(), nullptr);
  ASSERT_EQ(capture.Warnings().size(), 1u);
  EXPECT_NE(capture.Warnings()[0].find("CloseFinishSound"), std::string::npos);
  // The frame limit is generous because slow motion stretches the shot in real time.
  EXPECT_TRUE(engine.RunUntil(
      [&] { return log.Count(CamOperatorSequenceCompleteNotification) > 0; }, 2000));
  // A missing sound counts as a warning only; the shot still runs its full course.
  EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(FinishShotTest, WithoutACarOrTheCameraTheScreenStaysBlackAndTheShotEndsAtOnce) {
  struct Case {
    const char* what;
    bool camera, car1, car2, container;
  };
  for (const Case c :
       {Case{"no car 2", true, true, false, true}, Case{"no car 1", true, false, true, true},
        Case{"no camera", false, true, true, true},
        Case{"car 2 without a container", true, true, true, false}}) {
    SCOPED_TRACE(c.what);
    // Car 2 is shared by all the cases, so its container is remembered here and put back at the
    // end of the pass.
    Transform* container = cars[1]->carContainer;
    if (!c.container) cars[1]->carContainer = nullptr;
    // The screen is black before the shot starts, and the failing shot has to leave it that way.
    FadeToBlackManager::Instance().SetToBlack();
    CameraManager partial(c.camera ? camera : nullptr, c.car1 ? cars[0] : nullptr,
                          c.car2 ? cars[1] : nullptr, nullptr);
    driver->manager = &partial;
    const size_t heard = log.heard.size();
    auto shot = std::make_shared<Finish>();
    partial.SetCamOperator(shot);
    // No frame has run yet, so the completion is posted from within SetCamOperator. Whoever
    // installs this shot must be ready to hear it before that call returns.
    ASSERT_EQ(log.heard.size(), heard + 1);
    EXPECT_EQ(log.heard.back().name, CamOperatorSequenceCompleteNotification);
    EXPECT_EQ(shot->sequence, nullptr);
    EXPECT_EQ(shot->cameraSequence, nullptr);
    engine.RunFor(1.0);
    EXPECT_FLOAT_EQ(Black(), 1.0f);
    EXPECT_EQ(log.heard.size(), heard + 1);
    EXPECT_FALSE(Tweened(camera->transform()));
    partial.SetToEmptyCamOperator();
    // The driver has to point back at the fixture's manager before partial goes out of scope, or
    // it would be left with a dangling pointer.
    driver->manager = manager.get();
    cars[1]->carContainer = container;
  }
}

TEST_F(FinishShotTest, CleanupMidShotPostsNothingAndLeavesNothingBehind) {
  AddFinishSound();
  // The first value gives a gap of 0 and the slow-motion path, the second a gap of 100 ft and the
  // ordinary path. Cleanup has to work from both.
  for (float car1Feet : {1300.0f, 1400.0f}) {
    SCOPED_TRACE(car1Feet);
    Distances(car1Feet, 1300.0f);
    const size_t heard = log.heard.size();
    auto shot = Install<Finish>();
    engine.RunFor(car1Feet == 1300.0f ? 0.5 : 1.0);  // the photo finish in slow motion
    EXPECT_EQ(shot->isSlowMotion, car1Feet == 1300.0f);
    manager->SetCamOperator(std::make_shared<EmptyCamOperator>());
    EXPECT_EQ(shot->cameraSequence, nullptr);
    EXPECT_EQ(shot->timeScaleSequence, nullptr);
    ExpectNothingLeft(*shot);
    // The manager has already cleaned up this shot, so this call meets sequences that are already
    // null.
    shot->Cleanup();  // twice is harmless
    engine.RunFor(4.0);
    EXPECT_EQ(log.heard.size(), heard);
  }
}

// --- After finish ------------------------------------------------------------------------------

class AfterFinishTest : public FinishShotTest {
 protected:
  // Car 2 needs a definition, because without one the after-finish shot completes at once and
  // plays nothing.
  AfterFinishTest() { cars[1]->definition = std::make_shared<CarDefinition>(nullptr); }
  static std::shared_ptr<CarSpritePart> Part(int32_t category, int32_t stage) {
    MiniDataTypes::MiniCarPart row;
    row.set_part_category_id(category);
    row.set_stage(stage);
    return std::make_shared<CarSpritePart>(std::make_shared<CarPart>(row), false);
  }
  GameObject* AddFlare(std::string_view name, Vector3 local) {
    GameObject* flare = GameObject::Create(std::string(name));
    // The flare becomes a child of car 2 first, so the position set next is relative to the car.
    flare->transform()->SetParent(cars[1]->transform(), false);
    flare->transform()->localPosition = local;
    return flare;
  }
  Transform* Body() const { return cars[1]->bodyObject->transform(); }
};

TEST_F(AfterFinishTest, StartsAtInitAndAtThreeSecondsTurnsBlackAndPostsTheCompletion) {
  const double start = Time::time();
  auto shot = Install<AfterFinish>();
  // The start notification is posted during the installation, before any frame has run.
  ASSERT_EQ(log.heard.size(), 1u);
  EXPECT_EQ(log.heard[0].name, FinishLineCameraStartNotification);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
  ExpectVectorNear(cars[1]->transform()->position(), Vector3{1.4f, 0.0f, 600.0f});
  ExpectVectorNear(cars[0]->transform()->position(), Vector3{0.0f, 0.0f, 0.0f});
  ExpectVectorNear(camera->transform()->position(), Vector3{5.7f, 1.72f, 607.0f});
  EXPECT_FLOAT_EQ(shot->car2WheelSpin, 0.5f);

  ASSERT_TRUE(
      engine.RunUntil([&] { return log.Count(FinishLineCameraCompleteNotification) > 0; }, 400));
  EXPECT_NEAR(log.First(FinishLineCameraCompleteNotification)->time - start, 3.0 + kFrame, kFrame);
  EXPECT_GT(Black(), 0.95f);  // the 0.3 s fade from 2.7 s, then held black
  // The completion can arrive a moment before the fade has reached full black, so a few frames
  // pass before the exact check.
  engine.RunFrames(4);
  EXPECT_FLOAT_EQ(Black(), 1.0f);
  EXPECT_FALSE(shot->isShaking);
  // The shot carries on behind the black screen after its completion. The shaking begins at 4.9 s,
  // almost two seconds later.
  ASSERT_TRUE(engine.RunUntil([&] { return shot->isShaking; }, 200));
  EXPECT_NEAR(Time::time() - start, 4.9 + kFrame, kFrame);
  engine.RunFor(0.2);
  ExpectVectorNear(cars[1]->transform()->position(), Vector3{1.4f, 0.0f, 640.0f});
  EXPECT_FLOAT_EQ(shot->car2WheelSpin, 0.0f);
  engine.RunFor(6.0);  // the sway goes on; nothing more is posted
  EXPECT_TRUE(shot->isShaking);
  ExpectVectorNear(camera->transform()->position(), Vector3{4.7f, 1.22f, 643.0f});  // held still
  EXPECT_EQ(log.heard.size(), 2u);
  // This shot reports its end only through the finish-line camera notification. Code that waits
  // for the general completion would not hear from it.
  EXPECT_EQ(log.Count(CamOperatorSequenceCompleteNotification), 0);
}

TEST_F(AfterFinishTest, TheBodyPitchesByTheSpringinessCutByAStagedSuspension) {
  struct Case {
    const char* what;
    double springiness;
    std::vector<std::pair<int32_t, int32_t>> parts;  // category, stage
    float pitch;
  };
  // A springiness of 0 stands for the default of 2. A category 21 part of stage 1 or higher then
  // limits the value to 0.5: 1.5 becomes 0.5, while 0.3 stays as it is. Stage 0 limits nothing.
  const Case cases[] = {
      {"no suspension: 2 degrees", 0.0, {}, 2.0f},
      {"its own springiness", 1.5, {{21, 0}}, 1.5f},
      {"stage 1 suspension cuts to 0.5", 1.5, {{21, 1}}, 0.5f},
      {"stage 3 with 0 gives the default, cut", 0.0, {{4, 2}, {21, 3}}, 0.5f},
      {"at the cap nothing changes", 0.5, {{21, 2}}, 0.5f},
      {"below the cap nothing changes", 0.3, {{21, 2}}, 0.3f},
      {"another category's stage does not count", 1.2, {{22, 4}}, 1.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cars[1]->definition->springiness = c.springiness;
    // The definition is shared by all the rows, so the parts of the previous row must go first.
    cars[1]->definition->parts.clear();
    for (auto [category, stage] : c.parts)
      cars[1]->definition->parts.push_back(Part(category, stage));
    AfterFinish probe;
    // The default is filled in here, so the direct call tests the limit alone. The installed shot
    // below has to do both steps itself.
    const float s = c.springiness == 0.0 ? 2.0f : static_cast<float>(c.springiness);
    EXPECT_FLOAT_EQ(probe.HackSpringinessFix(s, cars[1]), c.pitch);
    // Each row starts from a level body, so the angle read later is the pitch of this row only.
    Body()->SetRotation(Quaternion::identity());
    auto shot = Install<AfterFinish>();
    // The pitch peaks about 1 s into the shot, with two frames allowed for the delay at the start.
    // Two seconds later the body must be level again.
    engine.RunFor(1.0 + 2 * kFrame);
    EXPECT_NEAR(Body()->eulerAngles().x, c.pitch, 1e-3f);
    engine.RunFor(2.0);
    EXPECT_NEAR(Quaternion::Angle(Body()->rotation(), Quaternion::identity()), 0.0f, 1e-3f);
    manager->SetToEmptyCamOperator();
  }
}

TEST_F(AfterFinishTest, TheFlaresDipWithTheBodyOnlyWhenBothAreFound) {
  // The flares start at different heights to show that flare B's height is used for both. With a
  // springiness of 3 the target is 0.9 - 3 / 30 = 0.8, so flare A actually rises from 0.7.
  GameObject* a = AddFlare(AfterFinish::FlareObjectNameA, {-0.6f, 0.7f, 2.0f});
  GameObject* b = AddFlare(AfterFinish::FlareObjectNameB, {0.6f, 0.9f, 2.0f});
  cars[1]->definition->springiness = 3.0;
  auto shot = Install<AfterFinish>();
  EXPECT_EQ(shot->flareTransformA.Get(), a);
  engine.RunFor(1.0 + 2 * kFrame);
  // Both go to flare B's height less s / 30.
  ExpectVectorNear(a->transform()->localPosition, Vector3{-0.6f, 0.8f, 2.0f}, 1e-4f);
  ExpectVectorNear(b->transform()->localPosition, Vector3{0.6f, 0.8f, 2.0f}, 1e-4f);
  engine.RunFor(2.0);
  // Each flare returns to its own starting height, not to the common one.
  ExpectVectorNear(a->transform()->localPosition, Vector3{-0.6f, 0.7f, 2.0f}, 1e-4f);
  ExpectVectorNear(b->transform()->localPosition, Vector3{0.6f, 0.9f, 2.0f}, 1e-4f);
  manager->SetToEmptyCamOperator();

  // One flare alone stays where it is; the body still pitches.
  GameObject::DestroyImmediate(b);
  shot = Install<AfterFinish>();
  // Flare A still exists, but the shot keeps neither flare unless it finds both.
  EXPECT_EQ(shot->flareTransformA.Get(), nullptr);
  engine.RunFor(1.0);
  ExpectVectorNear(a->transform()->localPosition, Vector3{-0.6f, 0.7f, 2.0f});
  EXPECT_NEAR(Body()->eulerAngles().x, 3.0f, 0.05f);
}

TEST_F(AfterFinishTest, WithoutTheCarsTheCameraOrCarTwosDefinitionTheRaceGoesStraightOnBlack) {
  struct Case {
    const char* what;
    bool camera, car1, car2, definition;
  };
  for (const Case c :
       {Case{"no definition", true, true, true, false}, Case{"no car 1", true, false, true, true},
        Case{"no car 2", true, true, false, true}, Case{"no camera", false, true, true, true}}) {
    SCOPED_TRACE(c.what);
    // This copy keeps the definition alive while the car has none, so it can be put back
    // afterwards.
    auto definition = cars[1]->definition;
    if (!c.definition) cars[1]->definition = nullptr;
    CameraManager partial(c.camera ? camera : nullptr, c.car1 ? cars[0] : nullptr,
                          c.car2 ? cars[1] : nullptr, nullptr);
    const size_t heard = log.heard.size();
    auto shot = std::make_shared<AfterFinish>();
    partial.SetCamOperator(shot);
    // Exactly one notification is posted, and it is the completion. The start notification is left
    // out when the shot cannot play.
    ASSERT_EQ(log.heard.size(), heard + 1);
    EXPECT_EQ(log.heard.back().name, FinishLineCameraCompleteNotification);
    EXPECT_EQ(shot->sequence, nullptr);
    // The black screen goes through the camera's effects.
    EXPECT_FLOAT_EQ(Black(), c.camera ? 1.0f : 0.0f);
    engine.RunFor(4.0);
    EXPECT_EQ(log.heard.size(), heard + 1);
    partial.SetToEmptyCamOperator();
    cars[1]->definition = definition;
    FadeToBlackManager::Instance().FadeFromBlack(0.0f);
    engine.RunFrames(2);
  }
}

TEST_F(AfterFinishTest, CleanupMidShotPostsNothingAndLeavesNoTweenOnTheBodyOrFlares) {
  GameObject* a = AddFlare(AfterFinish::FlareObjectNameA, {-0.6f, 0.7f, 2.0f});
  GameObject* b = AddFlare(AfterFinish::FlareObjectNameB, {0.6f, 0.7f, 2.0f});
  auto shot = Install<AfterFinish>();
  // Half a second in, the body is still on its way to the peak at about 1 s, so its tween is
  // running when the cleanup comes.
  engine.RunFor(0.5);
  manager->SetCamOperator(std::make_shared<EmptyCamOperator>());
  ExpectNothingLeft(*shot);
  EXPECT_FALSE(Tweened(Body()));
  EXPECT_FALSE(Tweened(a->transform()));
  EXPECT_FALSE(Tweened(b->transform()));
  // Long enough to pass the 3 s at which the completion would have been posted.
  engine.RunFor(5.0);
  EXPECT_EQ(log.Count(FinishLineCameraCompleteNotification), 0);
}

// The finish-line direction's two shots: the after-finish shot goes in when the finish-line shot
// posts its completion, and the pair ends with FinishLineCameraCompleteNotification.
class FinishLinePair : public NotificationObserver {
 public:
  explicit FinishLinePair(CameraManager& manager) : manager_(manager) {
    // The observer is registered before the first shot goes in, so that shot's completion is sure
    // to be heard.
    NSNotificationCenter::DefaultCenter().AddObserver<&FinishLinePair::Next>(
        this, CamOperatorSequenceCompleteNotification);
    shots_ = {std::make_shared<Finish>(), std::make_shared<AfterFinish>()};
    Next();
  }
  void Next() {
    // Once both shots have been handed over there is nothing left to install, and front() must not
    // be called on an empty vector.
    if (shots_.empty()) return;
    manager_.SetCamOperator(shots_.front());
    shots_.erase(shots_.begin());
  }

 private:
  // Only a reference is kept, so the manager must outlive the pair.
  CameraManager& manager_;
  std::vector<std::shared_ptr<AbstractCamOperator>> shots_;
};

TEST_F(AfterFinishTest, TheFinishLineThenAfterFinishPairEndsWithTheFinishLineCameraCompletion) {
  // The first distance trails by 50 ft and gives an ordinary finish; the second leads by 2 ft and
  // gives a photo finish.
  for (float car1Feet : {1250.0f, 1302.0f}) {
    SCOPED_TRACE(car1Feet);
    AddFinishSound();
    Distances(car1Feet, 1300.0f);
    // Cleared so that the full list of names can be compared for this pass alone.
    log.heard.clear();
    // The constructor already installs the finish-line shot, so the distances must be set before
    // this line.
    FinishLinePair pair(*manager);
    ASSERT_TRUE(
        engine.RunUntil([&] { return log.Count(FinishLineCameraCompleteNotification) > 0; }, 2000));
    std::vector<std::string> names;
    for (const auto& h : log.heard) names.push_back(h.name);
    std::vector<std::string> expected = {std::string(CamOperatorSequenceCompleteNotification),
                                         std::string(FinishLineCameraStartNotification),
                                         std::string(FinishLineCameraCompleteNotification)};
    // The photo finish posts one more notification, at the end of slow motion, and so ahead of the
    // shot's own completion.
    if (car1Feet == 1302.0f)
      expected.insert(expected.begin(), std::string(CampaignIntroCompleteNotification));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(manager->currentOperator->ClassName(), "CinematicsAfterFinishCamOperator");
    EXPECT_GT(Black(), 0.95f);
    engine.RunFrames(4);
    EXPECT_FLOAT_EQ(Black(), 1.0f);
    // Three more seconds reach past the start of the shaking at 4.9 s and show that the tail of
    // the second shot posts nothing.
    engine.RunFor(3.0);
    EXPECT_EQ(log.heard.size(), expected.size());
    manager->SetToEmptyCamOperator();
    FadeToBlackManager::Instance().FadeFromBlack(0.0f);
    engine.RunFrames(2);
  }
}

}  // namespace
