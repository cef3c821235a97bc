// The fade overlay on the frame clock: fades to and from black, black screens, the overlay's
// coming and going, the completion notification, alpha bounds under any frame times, a request
// made while a fade ends, and a prefab that cannot be built.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/resources.h"
#include "foundation/notification_center.h"
#include "scene/camera/fade_to_black_manager.h"
#include "tests/support/log_capture.h"

namespace {

class FadeCompleteListener : public NotificationObserver {
 public:
  FadeCompleteListener() {
    NSNotificationCenter::DefaultCenter().AddObserver<&FadeCompleteListener::Heard>(
        this, CameraFadeCompleteNotification);
  }
  void Heard() {
    frames.push_back(Time::frameCount());
    if (onHeard) onHeard();
  }
  std::vector<int64_t> frames;
  std::function<void()> onHeard;
};

class FadeToBlackTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.25;
  static EngineOptions Options() {
    EngineOptions options;
    options.virtualFrameSeconds = kFrame;
    return options;
  }
  FadeToBlackTest() : engine(Options()) {}

  // Live overlays in the scene (the prefab template is inactive and not counted).
  static int Overlays() {
    int count = 0;
    for (GameObject* root : Engine::Current()->rootObjects()) {
      count +=
          root->name() == "FadeToBlackOverlay" && root->activeSelf() && !root->isPrefabTemplate();
    }
    return count;
  }
  FadeToBlack* current() const { return fades.current(); }
  float alpha() const { return current() ? current()->alpha() : 0.0f; }

  Engine engine;
  FadeToBlackManager& fades = FadeToBlackManager::Instance();
  FadeCompleteListener listener;
};

TEST_F(FadeToBlackTest, AFadeToBlackOnAClearScreenRisesOverItsDurationPostsOnceAndStaysBlack) {
  EXPECT_EQ(Overlays(), 0);
  fades.FadeToBlack(1.5f);
  ASSERT_EQ(Overlays(), 1);
  EXPECT_EQ(alpha(), 0.0f);
  std::vector<float> alphas;
  for (int i = 0; i < 6; ++i) {
    engine.RunFrame();
    alphas.push_back(alpha());
  }
  for (size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], (i + 1) / 6.0f, 1e-6f) << i;
  EXPECT_TRUE(listener.frames.empty());
  EXPECT_FALSE(current()->isBlack);
  engine.RunFrame();  // the first frame that starts at the duration
  EXPECT_EQ(listener.frames, (std::vector<int64_t>{7}));
  EXPECT_TRUE(current()->isBlack);
  engine.RunFrames(20);
  EXPECT_EQ(listener.frames.size(), 1u);
  EXPECT_EQ(alpha(), 1.0f);
  EXPECT_EQ(Overlays(), 1);
}

TEST_F(FadeToBlackTest, AFadeToBlackOnABlackScreenClearsItAndFadesAgainOverTheFullDuration) {
  fades.SetToBlack();
  FadeToBlack* overlay = current();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(alpha(), 1.0f);
  fades.FadeToBlack(1.5f);
  EXPECT_EQ(current(), overlay);  // the same overlay, reset
  EXPECT_EQ(alpha(), 0.0f);
  engine.RunFrames(6);
  EXPECT_TRUE(listener.frames.empty());
  engine.RunFrame();
  EXPECT_EQ(listener.frames, (std::vector<int64_t>{7}));
}

TEST_F(FadeToBlackTest, AskingADarkeningOrBlackOverlayToFadeInOnlyPostsTheNotification) {
  fades.FadeToBlack(1.0f);
  engine.RunFrame();
  current()->SetToFadeIn(5.0f);
  EXPECT_EQ(listener.frames, (std::vector<int64_t>{1}));
  EXPECT_EQ(current()->fadeInDuration, 1.0f);
  EXPECT_NEAR(alpha(), 0.25f, 1e-6f);
}

TEST_F(FadeToBlackTest, AFadeFromBlackDestroysTheOverlayAndTheNextRequestMakesANewOne) {
  fades.SetToBlack();
  ASSERT_NE(current(), nullptr);
  fades.FadeFromBlack(0.5f);
  engine.RunFrame();
  EXPECT_NEAR(alpha(), 0.5f, 1e-6f);
  engine.RunFrame();
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_EQ(Overlays(), 1);
  engine.RunFrame();  // 0.5 s have passed: posts, clears and goes
  EXPECT_EQ(listener.frames, (std::vector<int64_t>{3}));
  EXPECT_EQ(current(), nullptr);
  EXPECT_EQ(Overlays(), 0);
  fades.FadeFromBlack(1.0f);  // nothing to fade: nothing made, nothing posted
  EXPECT_EQ(Overlays(), 0);
  engine.RunFrames(8);
  EXPECT_EQ(listener.frames.size(), 1u);
  fades.SetToBlack();
  // A new overlay (the old one is gone: none was left above).
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(Overlays(), 1);
}

TEST_F(FadeToBlackTest, ABlackScreenAskedDuringAFadeFromBlackLeavesTheFadeToClearTheScreen) {
  fades.SetToBlack();
  fades.FadeFromBlack(1.0f);
  engine.RunFrame();
  fades.SetToBlack();
  EXPECT_TRUE(current()->fadingOut);
  EXPECT_NEAR(alpha(), 0.75f, 1e-6f);
  engine.RunFrames(4);
  EXPECT_EQ(Overlays(), 0);
  EXPECT_EQ(listener.frames.size(), 1u);
}

TEST_F(FadeToBlackTest, AFadeToBlackAskedWhenAFadeFromBlackEndsGetsANewOverlayAndEnds) {
  fades.SetToBlack();
  fades.FadeFromBlack(0.0f);
  bool asked = false;
  listener.onHeard = [&] {
    if (asked) return;
    asked = true;
    fades.FadeToBlack(0.5f);  // a scene step that fades straight back to black
  };
  engine.RunFrame();
  ASSERT_TRUE(asked);
  EXPECT_EQ(Overlays(), 1);  // the old one went at the end of the frame, the new one stays
  ASSERT_NE(current(), nullptr);
  EXPECT_TRUE(current()->fadingIn);
  engine.RunFrames(3);
  EXPECT_EQ(listener.frames, (std::vector<int64_t>{1, 4}));
  EXPECT_TRUE(current()->isBlack);
}

TEST_F(FadeToBlackTest, TheAlphaStaysWithinZeroAndOneWhateverTheFrameTimesAndDurations) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float duration;
    double frame;
  };
  const Case cases[] = {{1.0f, 1.0},   {0.3f, 0.7},  {0.0f, 0.25},
                        {-2.0f, 0.25}, {2.0f, 1e-4}, {nan, 0.25}};
  testsupport::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.duration) + " over frames of " + std::to_string(c.frame));
    fades.FadeToBlack(c.duration);
    for (int i = 0; i < 8; ++i) {
      engine.RunFrame(c.frame);
      EXPECT_GE(alpha(), 0.0f);
      EXPECT_LE(alpha(), 1.0f);
    }
    fades.FadeFromBlack(c.duration);
    for (int i = 0; i < 8 && current(); ++i) {
      engine.RunFrame(c.frame);
      EXPECT_GE(alpha(), 0.0f);
      EXPECT_LE(alpha(), 1.0f);
    }
    engine.RunFrame(c.frame);
    if (c.duration <= 1.0f || std::isnan(c.duration)) {
      EXPECT_EQ(Overlays(), 0);
    }
    while (current()) engine.RunFrame(0.5);
    engine.RunFrame();
  }
  EXPECT_EQ(log.Warnings().size(), 2u);  // the fades without a number end at once
}

TEST(FadeToBlackPrefabTest, AnOverlayThatCannotBeBuiltShowsNothingAndEndsTheFadeAtOnce) {
  Resources::RegisterPrefab(std::string(FadeToBlackManager::FadeToBlackResource),
                            [](GameObject&) { throw std::runtime_error("broken content"); });
  Engine engine;
  FadeCompleteListener listener;
  testsupport::LogCapture log;
  FadeToBlackManager& fades = FadeToBlackManager::Instance();
  fades.SetToBlack();
  EXPECT_TRUE(listener.frames.empty()) << "a black screen is no fade";
  // Nothing will ever fade, so whoever waits for the end of the fade hears it at once.
  fades.FadeToBlack(1.0f);
  EXPECT_EQ(listener.frames.size(), 1u);
  fades.FadeFromBlack(1.0f);
  engine.RunFrames(10);
  EXPECT_EQ(fades.current(), nullptr);
  EXPECT_EQ(log.Errors().size(), 2u);
  EXPECT_EQ(listener.frames.size(), 1u);
}

}  // namespace
