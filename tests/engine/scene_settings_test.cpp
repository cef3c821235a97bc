// The recorded scene and display settings: lights copy with their objects and show in the tree
// dump; the ambient colour and the display settings are kept per engine, start at their defaults,
// and refuse anti-aliasing levels the engine has not.
#include <gtest/gtest.h>

#include "engine/display_settings.h"
#include "engine/engine.h"
#include "engine/light.h"
#include "tests/support/engine_log_capture.h"

namespace {

// Two tests of settings that are checked by reading them back. The first changes a light,
// instantiates its object and reads the copy's own component and the start of its text dump. The
// second changes static settings while one engine lives, ends that engine, then makes another and
// reads the same settings. The static calls name no engine, so ending the first before making the
// second is what shows that the values belong to an engine.
TEST(SceneSettingsTest, LightsKeepTheirSettingsAndCopyWithTheirObject) {
  Engine engine;
  GameObject* object = GameObject::Create("Sun");
  auto* light = object->AddComponent<Light>();
  EXPECT_EQ(light->type, LightType::Point);
  // As a bit mask -1 has every bit set, so a new light leaves no layer out.
  EXPECT_EQ(light->cullingMask, -1);
  light->type = LightType::Directional;
  light->intensity = 0.3f;
  light->cullingMask = 1 << 8;
  const GameObject* copy = GameObject::Instantiate(object);
  const Light* copied = copy->GetComponent<Light>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->type, LightType::Directional);
  EXPECT_FLOAT_EQ(copied->intensity, 0.3f);
  EXPECT_EQ(copied->cullingMask, 256);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test and
  // the rest of the dump is free to change.
  EXPECT_EQ(copied->DumpState().rfind("directional intensity=0.3", 0), 0u) << copied->DumpState();
}

TEST(SceneSettingsTest, SettingsArePerEngineWithDefaultsAndRefuseUnknownLevels) {
  testsupport::EngineLogCapture log;
  {
    Engine engine;
    EXPECT_EQ(RenderSettings::ambientLight(), (Color{0.2f, 0.2f, 0.2f, 1.0f}));
    EXPECT_EQ(QualitySettings::antiAliasing(), 0);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_TRUE(Screen::autorotateToPortrait());
    RenderSettings::SetAmbientLight({0.5f, 0.5f, 0.5f, 1.0f});
    QualitySettings::SetAntiAliasing(2);
    QualitySettings::SetAntiAliasing(3);  // refused
    Application::SetTargetFrameRate(30);
    Screen::SetAutorotateToPortrait(false);
    Screen::SetAutorotateToPortraitUpsideDown(false);
    EXPECT_EQ(RenderSettings::ambientLight(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    // The refused 3 leaves the earlier 2 in place instead of going back to 0.
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_FALSE(Screen::autorotateToPortrait());
    EXPECT_FALSE(Screen::autorotateToPortraitUpsideDown());
    EXPECT_TRUE(Screen::autorotateToLandscapeLeft());
    // One line in all: the accepted calls log nothing.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Said("no anti-aliasing level 3"));
  }
  Engine second;
  EXPECT_EQ(QualitySettings::antiAliasing(), 0);
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_TRUE(Screen::autorotateToPortrait());
}

}  // namespace
