/*
 * Plays the tutorial intro through its five shots on the virtual clock and checks step times,
 * placements, shakes, wheel spin, label and car set-up. A test loads the scene and then sends
 * resumes by name, as the tutorial overlay would; LoadIntro and Resume note the times from which
 * the shots are measured. Shots 1, 2, 4 and 5 each post a step, which the overlay double records,
 * and then wait in black, while shot 3 runs into shot 4 without one. Resuming early cuts a shot
 * short, so its step never comes, and many tests use this to reach a later shot quickly.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite_part.h"
#include "car/sprite/screen_bounds_util.h"
#include "engine/layer_mask.h"
#include "engine/resources.h"
#include "foundation/color_extension.h"
#include "tests/scene/intro_fixture.h"
#include "tests/support/engine_log_capture.h"
#include "tests/support/log_capture.h"

namespace introtest {
namespace {

// One and a half frames, about 0.023 s: an event due between two frames is seen only on the next
// one, and the half frame leaves room for rounding.
constexpr double kStepTolerance = 1.5 * kFrame;

// Adds a shortcut to any shot and access to the rig, the object that carries cars and camera in
// shot 3 and car 1 in shot 5.
class IntroTest : public IntroScene {
 protected:
  // The quickest way to a shot: shot 2 and 3 by resuming at once, 4 when shot 3 ends, 5 by a
  // resume during shot 4.
  void PlayTo(int shot) {
    // Loads the scene itself, so call it once per test. Afterwards resumedAt is the time of the
    // last resume; for shot 4 that is the start of shot 3, so tests of shot 4 read the clock
    // themselves.
    LoadIntro();
    if (shot >= 2) Resume();
    if (shot >= 3) Resume();
    // Shot 4 has to be waited for, because a resume during shot 3 starts shot 3 again.
    if (shot >= 4) {
      ASSERT_TRUE(RunUntilShot(4));
    }
    if (shot >= 5) Resume();
    ASSERT_EQ(intro->currentShot(), shot);
  }
  // Looks the rig up on each call, since shots 3 and 5 and a restart of shot 3 each make a new
  // one. Null when the intro has no rig.
  Transform* Rig() const {
    GameObject* rig = intro->rigObject.Get();
    return rig ? rig->transform() : nullptr;
  }
};

TEST_F(IntroTest, TheWholeIntroPlaysThroughDrivenOnlyByMessagesByName) {
  LoadIntro();
  EXPECT_EQ(intro->currentShot(), 1);

  ASSERT_TRUE(RunUntilSteps(1));
  EXPECT_EQ(overlay.steps[0].shot, 1);
  EXPECT_NEAR(overlay.steps[0].time - startedAt, 5.0, kStepTolerance);
  engine.RunFrame();
  EXPECT_FLOAT_EQ(Black(), 1.0f) << "a step leaves the screen black";
  // Two idle seconds show that the step only asks for the next shot and does not start it.
  RunTo(engine.time(), 2.0);
  EXPECT_EQ(intro->currentShot(), 1) << "the next shot waits for the overlay";
  EXPECT_FLOAT_EQ(Black(), 1.0f);

  Resume("any text at all");
  EXPECT_EQ(intro->currentShot(), 2);
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(Black(), 0.0f) << "shot 2 fades in";
  ASSERT_TRUE(RunUntilSteps(2));
  EXPECT_EQ(overlay.steps[1].shot, 2);
  EXPECT_NEAR(overlay.steps[1].time - resumedAt, 6.0, kStepTolerance);
  engine.RunFrame();
  EXPECT_FLOAT_EQ(Black(), 1.0f);

  Resume();
  EXPECT_EQ(intro->currentShot(), 3);
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(Black(), 0.0f) << "shot 3 fades in";
  ASSERT_TRUE(RunUntilShot(4));
  EXPECT_NEAR(engine.time() - resumedAt, 2.0, kStepTolerance) << "shot 3 runs shot 4 by itself";
  EXPECT_EQ(overlay.steps.size(), 2u) << "without a step";
  // Shot 4 starts without a resume, so resumedAt does not mark its start and the time is taken
  // here.
  const double shot4At = engine.time();
  engine.RunFrames(4);
  EXPECT_FLOAT_EQ(Black(), 0.0f);
  ASSERT_TRUE(RunUntilSteps(3));
  // The third step comes from shot 4, because shot 3 posted none.
  EXPECT_EQ(overlay.steps[2].shot, 4);
  EXPECT_NEAR(overlay.steps[2].time - shot4At, 2.5, kStepTolerance);
  engine.RunFrame();
  EXPECT_FLOAT_EQ(Black(), 1.0f);

  Resume("x");
  EXPECT_EQ(intro->currentShot(), 5);
  // Shot 5 is the last, so nothing is left for a later resume to run.
  EXPECT_FALSE(intro->resumeAction);
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(Black(), 0.0f) << "shot 5 fades in";
  ASSERT_TRUE(RunUntilSteps(4));
  EXPECT_EQ(overlay.steps[3].shot, 5);
  EXPECT_NEAR(overlay.steps[3].time - resumedAt, 8.6, kStepTolerance);
  engine.RunFrame();
  EXPECT_FLOAT_EQ(Black(), 1.0f);

  // After the fourth step: resumes do nothing; the label, the marker's facing and car 1's spin
  // go on.
  Resume("again");
  Resume();
  // Read after the extra resumes, so the growth checked below proves that they did not stop car
  // 1's spin.
  const float distance = intro->car1WheelDistance;
  RunTo(engine.time(), 10.0);
  EXPECT_EQ(overlay.steps.size(), 4u);
  EXPECT_EQ(intro->currentShot(), 5);
  EXPECT_EQ(GUI::drawnLabels().size(), 1u);
  EXPECT_GT(intro->car1WheelDistance, distance + 1.0f);
  // The unit vector from the marker to the camera; the marker's forward axis must match it, so it
  // faces the camera.
  const Vector3 toCamera =
      (cameraTransform()->position() - marker->transform()->position()).normalized();
  ExpectNear(marker->transform()->forward(), toCamera, 1e-3f);
}

TEST_F(IntroTest, AResumeBeforeTheFirstStepPlaysShot2AtOnceAndShot1PostsNothingMore) {
  LoadIntro();
  Resume();
  EXPECT_EQ(intro->currentShot(), 2);
  ExpectNear(cameraTransform()->position(), {-0.15f, 2.6f, 767.0f});
  ASSERT_TRUE(RunUntilSteps(1));
  EXPECT_EQ(overlay.steps[0].shot, 2);
  // Had shot 1's step survived, it would have come first, about 5 s after the resume instead of 6.
  EXPECT_NEAR(overlay.steps[0].time - resumedAt, 6.0, kStepTolerance)
      << "shot 1's step (due at 5 s) must not reach shot 2";
  RunTo(engine.time(), 3.0);
  EXPECT_EQ(overlay.steps.size(), 1u);
}

TEST_F(IntroTest, AResumeDuringShot3RestartsIt) {
  PlayTo(3);
  // Half of shot 3 has played when the resume comes. If the first run were not stopped, shot 4
  // would start 1 s after the restart instead of 2.
  RunTo(resumedAt, 1.0);
  Resume();
  EXPECT_EQ(intro->currentShot(), 3);
  ExpectNear(cars[0]->transform()->position(), {1.3f, 0.0f, 493.0f});
  ExpectNear(cameraTransform()->position(), {10.0f, 1.75f, 502.0f});
  ASSERT_NE(Rig(), nullptr);
  EXPECT_EQ(cars[0]->transform()->parent(), Rig());
  // A destroyed rig leaves the scene only with a frame, so the rigs are counted after one.
  engine.RunFrame();
  int rigs = 0;
  for (GameObject* root : engine.rootObjects()) rigs += root->name() == "IntroRig";
  EXPECT_EQ(rigs, 1) << "the first rig is gone";
  ASSERT_TRUE(RunUntilShot(4));
  EXPECT_NEAR(engine.time() - resumedAt, 2.0, kStepTolerance) << "from the restart, not the start";
  // Shots 1 and 2 were cut short by PlayTo and shot 3 posts nothing, so there is no step yet.
  EXPECT_TRUE(overlay.steps.empty());
}

TEST_F(IntroTest, AResumeByNameTakesAnyArgumentOrNone) {
  LoadIntro();
  GameObject* object = GameObject::Find(kIntroObjectName);
  // Sent directly instead of through Resume, to pass a number and then an empty value. The result
  // 1 means that one receiver took the message.
  EXPECT_EQ(object->SendMessage("TutorialResumePlaying", 7), 1);
  EXPECT_EQ(intro->currentShot(), 2);
  EXPECT_EQ(object->SendMessage("TutorialResumePlaying", std::any{}), 1);
  EXPECT_EQ(intro->currentShot(), 3);
}

// ---- placements ------------------------------------------------------------------------------

TEST_F(IntroTest, EachShotPlacesTheCameraAndTheCarsAsItStarts) {
  LoadIntro();
  ExpectNear(cameraTransform()->position(), {17.6f, 7.8f, 660.0f});
  ExpectAngles(cameraTransform()->eulerAngles(), {4.5f, 280.0f, 0.0f}, 0.2f);
  EXPECT_FALSE(finalShot->activeSelf());

  Resume();
  ExpectNear(cameraTransform()->position(), {-0.15f, 2.6f, 767.0f});
  // Angles are compared modulo 360, so 383 and 360 mean a pitch of 23 and a yaw of 0, and 365.5
  // below means 5.5.
  ExpectAngles(cameraTransform()->eulerAngles(), {383.0f, 360.0f, 0.0f});
  ExpectNear(cars[0]->transform()->position(), {1.5f, 0.0f, 774.0f});
  ExpectNear(cars[1]->transform()->position(), {-1.9f, 0.0f, 774.0f});
  ExpectAngles(cars[1]->transform()->eulerAngles(), {0.0f, 180.0f, 0.0f});
  EXPECT_FALSE(smoke[0]->gameObject()->activeSelf());
  EXPECT_FALSE(smoke[1]->gameObject()->activeSelf());
  // The standing start: smoke 2 at 5.0 s, smoke 1 at 5.2 s, both cars gone down the track.
  RunTo(resumedAt, 5.1);
  EXPECT_TRUE(smoke[1]->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(smoke[1]->emissionRate, 80.0f);
  EXPECT_FALSE(smoke[0]->gameObject()->activeSelf());
  // Just before shot 2's step at 6 s. The resume further down then cuts the shot short, and its
  // step is never posted.
  RunTo(resumedAt, 5.95);
  EXPECT_FLOAT_EQ(smoke[0]->emissionRate, 100.0f);
  ExpectNear(cameraTransform()->position(), {-0.3f, 0.2f, 767.0f});
  // The cars are still under way (they arrive at 6.25 s, after the step at 6 s).
  EXPECT_LT(cars[0]->transform()->position().z, 774.0f - 5.0f);
  EXPECT_LT(cars[1]->transform()->position().z, 774.0f - 5.0f);
  ExpectAngles(cars[0]->bodyObject.Get()->transform()->localEulerAngles(), {-1.0f, 0.0f, 0.0f});

  Resume();
  ExpectNear(cameraTransform()->position(), {10.0f, 1.75f, 502.0f});
  ExpectAngles(cameraTransform()->eulerAngles(), {365.5f, -125.0f, 0.0f});
  EXPECT_FLOAT_EQ(camera->fieldOfView, 17.0f);
  ExpectNear(cars[0]->transform()->position(), {1.3f, 0.0f, 493.0f});
  ExpectNear(cars[1]->transform()->position(), {-1.7f, 0.0f, 494.0f});
  EXPECT_FALSE(smoke[0]->gameObject()->activeSelf());
  ASSERT_NE(Rig(), nullptr);
  for (Transform* t : {cars[0]->transform(), cars[1]->transform(), cameraTransform()}) {
    EXPECT_EQ(t->parent(), Rig());
  }
  // Cars and camera hang on the rig, so the car's own movement can only be read from its local
  // position.
  const Vector3 car1Local = cars[0]->transform()->localPosition;
  RunTo(resumedAt, 1.97);
  // At 1.97 s the car has almost finished its 0.5 forward along the rig. The tolerance of 0.02
  // covers the rest, as shot 3 ends at 2 s.
  ExpectNear(cars[0]->transform()->localPosition, car1Local + Vector3{0.0f, 0.0f, 0.5f}, 0.02f);
  EXPECT_NEAR(Rig()->position().x, 10.0f, 1e-3f);

  ASSERT_TRUE(RunUntilShot(4));
  // The rig of shot 3 is gone only after a frame; cars and camera must have been released from it
  // and not lost with it.
  engine.RunFrame();
  EXPECT_EQ(GameObject::Find("IntroRig"), nullptr);
  for (Transform* t : {cars[0]->transform(), cars[1]->transform(), cameraTransform()}) {
    EXPECT_EQ(t->parent(), nullptr);
  }
  EXPECT_FLOAT_EQ(camera->fieldOfView, 35.0f);
  ExpectNear(cameraTransform()->position(), {6.62f, 0.2f, 709.0f});
  ExpectNear(cars[0]->transform()->position(), {1.3f, 0.0f, 615.0f});
  ExpectNear(cars[1]->transform()->position(), {-1.7f, 0.0f, 617.0f});

  ASSERT_TRUE(RunUntilSteps(1, 5.0));  // shot 4's, the first: shots 1 and 2 were cut short
  Resume();
  EXPECT_TRUE(finalShot->activeSelf());
  EXPECT_TRUE(marker->activeSelf());
  ExpectNear(cameraTransform()->position(), {10.5f, 4.86f, 682.38f});
  ExpectAngles(cameraTransform()->eulerAngles(), {17.12f, 293.06769f, 0.0f});
  ASSERT_NE(Rig(), nullptr);
  EXPECT_EQ(cars[0]->transform()->parent(), Rig());
  ExpectNear(cars[0]->transform()->localPosition, {0.0f, 0.0f, 2.0f});
  ExpectNear(Rig()->position(), {-13.7f, 0.0f, 696.0f});
  ExpectAngles(Rig()->eulerAngles(), {0.0f, 115.0f, 0.0f});
  // Shot 3 had turned this wheel, so an exact 0 means that shot 5 counts from the start again.
  EXPECT_EQ(intro->car1WheelDistance, 0.0f);
}

// ---- shakes and wheels -----------------------------------------------------------------------

TEST_F(IntroTest, Shot3ShakesPositionAndRotationUntilItsEnd) {
  PlayTo(3);
  float positionMoved = 0.0f, rotationMoved = 0.0f;
  while (engine.time() < resumedAt + 1.9) {
    engine.RunFrame();
    ASSERT_TRUE(intro->isShaking);
    // Without a keyword the shake moves both position and rotation; shot 4 sets one and shakes the
    // rotation only.
    EXPECT_FALSE(intro->shakeKeyword.has_value());
    const Vector3 dp = cameraTransform()->localPosition - intro->shakeBasePosition;
    positionMoved = std::max(positionMoved, dp.magnitude());
    const Vector3 angles = cameraTransform()->localEulerAngles();
    for (float d :
         {angles.x - intro->shakeBaseEulerAngles.x, angles.y - intro->shakeBaseEulerAngles.y,
          angles.z - intro->shakeBaseEulerAngles.z}) {
      // Folds the difference into -180 to 180. An angle of 359.99 against a base of 0.01 is 0.02
      // off, not 359.98.
      const float off = std::fabs(std::remainder(d, 360.0f));
      EXPECT_LE(off, 0.0201f);
      rotationMoved = std::max(rotationMoved, off);
    }
  }
  EXPECT_GT(positionMoved, 0.002f);
  // Each axis may move by 0.02 with a little slack, so all three together reach at most 0.0201
  // times the square root of 3, about 0.035.
  EXPECT_LE(positionMoved, 0.0201f * std::sqrt(3.0f));
  EXPECT_GT(rotationMoved, 0.002f);
  RunTo(resumedAt, 2.0);
  EXPECT_FALSE(intro->isShaking);
}

TEST_F(IntroTest, Shot4ShakesTheRotationOnlyAndTheShakeDiesOverOneSecond) {
  PlayTo(4);
  const double shot4At = engine.time();
  // The shake begins 1.8 s into the shot, and 1.82 lies just past that.
  RunTo(shot4At, 1.82);
  ASSERT_TRUE(intro->isShaking);
  EXPECT_EQ(intro->shakeKeyword, std::string(IntroTexts::RotationShakeText));
  float rotationMoved = 0.0f;
  bool halfWayChecked = false;
  while (engine.time() < shot4At + 2.75) {
    engine.RunFrame();
    // Checked once, on the first frame at or after 2.3 s. The 1e-9 keeps rounding in the summed
    // clock from pushing the check a frame later.
    if (!halfWayChecked && engine.time() >= shot4At + 2.3 - 1e-9) {
      halfWayChecked = true;
      // The share of the one-second fade still to come. At 2.3 s half of it is left, so the
      // magnitude should be about 0.675 and the step duration about 0.05.
      const float left = 1.0f - static_cast<float>(engine.time() - shot4At - 1.8);
      EXPECT_NEAR(intro->shakeMagnitude, 1.35f * left, 0.03f) << "linear over 1 s";
      EXPECT_NEAR(intro->shakeStepDuration, 0.1f * left, 0.003f);
    }
    // The tight tolerance shows that this shake never touches the position.
    ExpectNear(cameraTransform()->localPosition, intro->shakeBasePosition, 1e-5f);
    if (engine.time() < shot4At + 2.0) continue;  // the camera's own turn runs until 2 s
    const Vector3 angles = cameraTransform()->localEulerAngles();
    for (float d :
         {angles.x - intro->shakeBaseEulerAngles.x, angles.y - intro->shakeBaseEulerAngles.y}) {
      rotationMoved = std::max(rotationMoved, std::fabs(std::remainder(d, 360.0f)));
    }
  }
  EXPECT_GT(rotationMoved, 0.05f);
  // The starting magnitude of 1.35 degrees with 0.01 of slack; by 2 s, where measuring starts, the
  // shake has already weakened.
  EXPECT_LE(rotationMoved, 1.36f);
  // The shake ends at 2.8 s, and the rest allows about two frames for it to stop and for its last
  // tween to go.
  RunTo(shot4At, 2.83);
  EXPECT_FALSE(intro->isShaking);
  EXPECT_FALSE(HOTween::IsTweening(cameraTransform()));
}

TEST_F(IntroTest, WheelDistanceGrowsPerUpdateWhateverTheFrameTimeEvenZero) {
  PlayTo(3);
  engine.RunFrame();  // the spin callback at 0 s
  ASSERT_FLOAT_EQ(intro->car1WheelSpin, 0.03f);
  float before1 = intro->car1WheelDistance;
  float before2 = intro->car2WheelDistance;
  // The frame times differ widely but add up to only 0.351 s, so shot 3 is still playing. Each
  // frame must add 0.03, whether it lasts 0 or 0.25 s.
  for (double frame : {0.0, 0.001, 0.1, 0.0, 0.25}) {
    engine.RunFrame(frame);
    EXPECT_NEAR(intro->car1WheelDistance - before1, 0.03f, 1e-5f) << "frame of " << frame << " s";
    EXPECT_NEAR(intro->car2WheelDistance - before2, 0.03f, 1e-5f) << "frame of " << frame << " s";
    before1 = intro->car1WheelDistance;
    before2 = intro->car2WheelDistance;
    // A frame of zero length must not turn the shaken camera's position into something that is not
    // a number.
    EXPECT_TRUE(std::isfinite(cameraTransform()->position().x));
  }
}

TEST_F(IntroTest, Shot5SpinsOnlyCar1AndItsPathStopsAtEightAndAHalfSecondsShortOfTheEnd) {
  PlayTo(5);
  const double shot5At = engine.time();
  // Between the stop at 8.5 s and the step at 8.6 s.
  RunTo(shot5At, 8.55);
  const Vector3 stopped = Rig()->position();
  // The path's end is (4.1, 0, 677) and its start (-13.7, 0, 696). The rig must have travelled
  // well away from the start and still not have reached the end.
  EXPECT_GT(Vector3::Distance(stopped, {4.1f, 0.0f, 677.0f}), 0.05f);
  EXPECT_GT(Vector3::Distance(stopped, {-13.7f, 0.0f, 696.0f}), 5.0f);
  // The rig turns only about the vertical axis as it follows the path, so the car stays level.
  EXPECT_NEAR(Rig()->eulerAngles().x, 0.0f, 1e-3f);
  EXPECT_NEAR(Rig()->eulerAngles().z, 0.0f, 1e-3f);
  RunTo(shot5At, 12.0);
  ExpectNear(Rig()->position(), stopped, 1e-5f);
  EXPECT_GT(intro->car1WheelDistance, 1.0f);
  EXPECT_EQ(intro->car2WheelDistance, 0.0f) << "an increment of 0 leaves car 2 alone";
}

// ---- label -----------------------------------------------------------------------------------

struct LabelCase {
  // The screen size in pixels; the fields after it are what the label must show on that screen.
  int width, height;
  float rectWidth, rectHeight;
  int fontSize;
  RectOffset padding;
  // Subtracted from the label's x and y, so a larger offset moves it further left and up.
  float xOffset, yOffset;
};

class IntroLabelTest : public IntroTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(IntroLabelTest, SizeFontAndOffsetsFollowTheScreen) {
  const LabelCase c = GetParam();
  Screen::SetResolution(c.width, c.height);
  LoadIntro();
  Resume();
  Resume();
  // Forty frames are 0.625 s, all within shot 3, which lasts 2 s.
  for (int frame = 0; frame < 40; ++frame) {
    engine.RunFrame();
    ASSERT_TRUE(GUI::drawnLabels().empty()) << "no label before shot 5";
  }
  ASSERT_TRUE(RunUntilShot(4));
  Resume();
  engine.RunFrame();
  const auto labels = GUI::drawnLabels();
  ASSERT_EQ(labels.size(), 1u);
  const GUI::DrawnLabel& label = labels[0];
  EXPECT_EQ(label.text, IntroTexts::IntroLabelText);
  EXPECT_EQ(label.position.width, c.rectWidth);
  EXPECT_EQ(label.position.height, c.rectHeight);
  EXPECT_EQ(label.style.fontSize, c.fontSize);
  EXPECT_TRUE(label.style.richText);
  EXPECT_EQ(label.style.padding.left, c.padding.left);
  EXPECT_EQ(label.style.padding.right, c.padding.right);
  EXPECT_EQ(label.style.padding.top, c.padding.top);
  EXPECT_EQ(label.style.padding.bottom, c.padding.bottom);
  EXPECT_FLOAT_EQ(label.style.normal.textColor.r, 0.5f);
  ASSERT_NE(label.style.normal.background, nullptr);
  EXPECT_EQ(label.style.normal.background,
            Resources::Load<Texture2D>(std::string(IntroTexts::IntroLabelTexturePath)));
  // Screen points count y up from the bottom and the GUI counts it down from the top, hence the
  // height minus p.y further down. The label is centred on the marker before the offset: on a 960
  // x 640 screen its left edge is at p.x - 256 - 85.
  const Vector3 p = camera->WorldToScreenPoint(marker->transform()->position());
  const Rect s = ScreenBoundsUtil::GetGameObjectScreenData(marker, *camera).screenRect;
  EXPECT_NEAR(label.position.x, p.x - c.rectWidth / 2 - c.xOffset, 1e-3f);
  EXPECT_NEAR(label.position.y, (c.height - p.y) - s.height / 2 - c.yOffset, 1e-3f);
}

// One pixel on either side of both thresholds. The width alone picks the small or the large label
// (959 or 960) and the height alone picks the vertical offset, 50 at 639 and 100 at 640, so all
// four pairs are needed.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, IntroLabelTest,
    ::testing::Values(LabelCase{959, 640, 256, 64, 11, {20, 10, 10, 0}, 40, 100},
                      LabelCase{960, 640, 512, 128, 21, {40, 20, 20, 0}, 85, 100},
                      LabelCase{960, 639, 512, 128, 21, {40, 20, 20, 0}, 85, 50},
                      LabelCase{959, 639, 256, 64, 11, {20, 10, 10, 0}, 40, 50}),
    [](const ::testing::TestParamInfo<LabelCase>& info) {
      // Names each case by its screen, such as 959x640, so a failure tells which side of a
      // threshold broke.
      return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

TEST_F(IntroTest, AMarkerOutsideTheViewStillGivesAFiniteLabelRectangle) {
  PlayTo(5);
  testsupport::EngineLogCapture log;
  Transform* cam = cameraTransform();
  // Places where projecting the marker to the screen could divide by a zero depth, flip its sign
  // or overflow.
  const std::vector<Vector3> places{cam->position(),  // in the camera's own plane
                                    cam->position() - cam->forward() * 50.0f,  // behind the camera
                                    cam->position() + cam->right() * 1e30f};  // far off to the side
  for (const Vector3& place : places) {
    marker->transform()->SetPosition(place);
    engine.RunFrame();
    const auto labels = GUI::drawnLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_TRUE(std::isfinite(labels[0].position.x)) << place.x;
    EXPECT_TRUE(std::isfinite(labels[0].position.y)) << place.x;
  }
}

// ---- the cars --------------------------------------------------------------------------------

TEST_F(IntroTest, StartPaintsBothCarsInTheirFixedColoursAndSetsTheirWheelsAndLayer) {
  LoadIntro();
  const Color colours[2] = {ColorExtension::FromHex(IntroTexts::IntroCar1ColorHex),
                            ColorExtension::FromHex(IntroTexts::IntroCar2ColorHex)};
  // The cars have different colours, so they must not share one definition.
  ASSERT_NE(cars[0]->definition, cars[1]->definition);
  const int carLayer = LayerMask::NameToLayer(std::string(IntroTexts::CarLayerName));
  ASSERT_GE(carLayer, 0);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("car " + std::to_string(i + 1));
    const auto& definition = cars[i]->definition;
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->colourId, 0);
    EXPECT_TRUE(definition->paintMaterialName.empty());
    const Color shown = definition->HexColor();
    EXPECT_FLOAT_EQ(shown.r, colours[i].r);
    EXPECT_FLOAT_EQ(shown.g, colours[i].g);
    EXPECT_FLOAT_EQ(shown.b, colours[i].b);
    ASSERT_NE(definition->wheel, nullptr);
    EXPECT_EQ(definition->wheel->wheelSize, 17);
    EXPECT_EQ(definition->wheel->carID, 20);
    ASSERT_NE(definition->tire, nullptr);
    EXPECT_FLOAT_EQ(cars[i]->wheelCircumference, 20.0f);
    for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
      GameObject* pivot = Find(cars[i]->carObject.Get(), CarSprite::WheelPivotName(slot));
      // Both lists point at the pivot itself, one per slot, and not at an object below it.
      EXPECT_EQ(cars[i]->wheelObjects[slot].Get(), pivot);
      EXPECT_EQ(cars[i]->tireObjects[slot].Get(), pivot);
    }
    // The scene builder leaves this object inactive, so it is the intro's Start that switched it
    // on.
    EXPECT_TRUE(Find(cars[i]->carObject.Get(), CarSpriteTexts::GroundEffectsName)->activeSelf());
    EXPECT_EQ(cars[i]->carObject.Get()->layer(), carLayer);
    EXPECT_EQ(cars[i]->bodyObject.Get()->layer(), carLayer);
  }
  EXPECT_NE(cars[0]->definition->HexColor().r, cars[1]->definition->HexColor().r);
  // The marker is inactive when Start looks for it, so the search must include inactive objects.
  EXPECT_EQ(intro->markerObject.Get(), marker);
}

// ---- missing references ----------------------------------------------------------------------

TEST_F(IntroTest, WithoutCameraOrMarkerTheIntroLogsAndStillStepsOnTime) {
  // Both switches are read while the scene is being built, so they must be set before LoadIntro.
  // The log capture also has to stand by then, because the errors come from Start.
  skipCamera = true;
  skipMarker = true;
  testsupport::LogCapture log;
  LoadIntro();
  const auto said = [&log](const std::string& part) {
    for (const std::string& line : log.Errors()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(said("IntroSequence: no camera object"));
  EXPECT_TRUE(said("no object named IntroMarker under car 1"));
  ASSERT_TRUE(RunUntilSteps(1));
  // The step still comes at 5 s: the timing of a shot does not depend on the camera it would move.
  EXPECT_NEAR(overlay.steps[0].time - startedAt, 5.0, kStepTolerance);
  Resume();
  Resume();
  ASSERT_TRUE(RunUntilShot(4));
  Resume();
  engine.RunFrames(3);
  // Shot 5 is playing, but without a marker there is nothing to place the label at, so none is
  // drawn.
  EXPECT_TRUE(GUI::drawnLabels().empty());
  ASSERT_TRUE(RunUntilSteps(2));
  // The second step is already shot 5's: shots 2 and 4 were resumed at once and shot 3 posts none.
  EXPECT_EQ(overlay.steps[1].shot, 5);
}

}  // namespace
}  // namespace introtest
