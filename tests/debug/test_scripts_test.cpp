// The tool scenes' small components on the virtual clock: the frame-rate meter measuring 30 frames
// a second from one second after its start, its reset button, an interval of 0 and a stopped
// game clock; the notification test page's three buttons, the third quitting.
#include <gtest/gtest.h>

#include "debug/tools/test_scripts.h"
#include "engine/display_settings.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/system_info.h"

namespace {

class TestScriptsTest : public testing::Test {
 protected:
  Engine engine{EngineOptions{ClockMode::Virtual, 1.0 / 30.0}};
};

TEST_F(TestScriptsTest, TheMeterShowsThirtyFramesASecondFromOneSecondAfterItsStart) {
  Screen::SetResolution(1024, 768);
  auto* meter = GameObject::Create("FPS")->AddComponent<OnScreenFPS>();
  engine.RunFrames(20);
  EXPECT_EQ(Application::targetFrameRate(), OnScreenFPS::kTargetFrameRate);
  EXPECT_FALSE(meter->refreshing);
  EXPECT_EQ(meter->fpsText, "");
  engine.RunFrames(15);  // past 1 s
  EXPECT_TRUE(meter->refreshing);
  for (int measurement = 0; measurement < 3; ++measurement) {
    engine.RunFrames(15);
    EXPECT_NEAR(meter->fps, 30.0f, 1e-3f);
  }
  EXPECT_EQ(meter->fpsText, "30.00");
  EXPECT_EQ(meter->averageText, "30.00");
  EXPECT_NEAR(meter->highestFps, 30.0f, 1e-3f);
  EXPECT_NEAR(meter->lowestFps, 30.0f, 1e-3f);
  ASSERT_EQ(GUI::drawnButtons().size(), 1u);
  const GUI::DrawnButton button = GUI::drawnButtons()[0];
  EXPECT_EQ(button.position.x, 512.0f);
  EXPECT_EQ(button.position.y, 384.0f);
  EXPECT_EQ(button.position.width, 100.0f);
  EXPECT_EQ(button.text, meter->Caption());
  EXPECT_NE(button.text.find("FPS: 30.00"), std::string::npos);
  GUI::PressButton(button.text);
  engine.RunFrames(1);
  EXPECT_EQ(meter->highestFps, 0.0f);
  EXPECT_EQ(meter->lowestFps, OnScreenFPS::kInitialLowest);
  EXPECT_EQ(meter->totalTime, 0.0f);
}

TEST_F(TestScriptsTest, ANoIntervalBecomesHalfASecondAndAStoppedClockEndsNoMeasurement) {
  GameObject* object = GameObject::Create("FPS");
  object->SetActive(false);
  auto* meter = object->AddComponent<OnScreenFPS>();
  meter->updateInterval = 0.0f;
  object->SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(meter->updateInterval, OnScreenFPS::kDefaultInterval);
  engine.RunFrames(50);
  EXPECT_NEAR(meter->fps, 30.0f, 1e-3f);
  // With the game clock stopped no measurement ends: the last one stays shown.
  meter->fps = 12.0f;
  Time::SetTimeScale(0.0f);
  engine.RunFrames(60);
  EXPECT_EQ(meter->fps, 12.0f);
}

TEST_F(TestScriptsTest, TheNotificationPagesThirdButtonQuits) {
  GameObject::Create("Page")->AddComponent<TestLocalNotification>();
  GameObject::Create("Plane")->AddComponent<PlaneButtonTest>();
  engine.RunFrames(1);
  ASSERT_EQ(GUI::drawnButtons().size(), 3u);
  const std::string first = GUI::drawnButtons()[0].text;
  const std::string second = GUI::drawnButtons()[1].text;
  const std::string third = GUI::drawnButtons()[2].text;
  EXPECT_LT(GUI::drawnButtons()[0].position.y, GUI::drawnButtons()[1].position.y);
  GUI::PressButton(first);
  GUI::PressButton(second);
  engine.RunFrames(1);
  EXPECT_FALSE(engine.quitRequested());
  GUI::PressButton(third);
  engine.RunFrames(1);
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
