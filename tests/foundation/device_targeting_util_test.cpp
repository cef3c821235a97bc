/*
 * Checks how screen size, device model and memory flags select aspect ratios, texture paths,
 * render settings and image suffixes. The inputs are process-wide: tests set the screen or the
 * model through static calls and then query the utilities, so a model must be set before anything
 * reads the device flags. The remaining tests cover the one-time frame step setup and the doubling
 * of sizes and image names.
 */
#include "foundation/device_targeting_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/settings.h"
#include "engine/system_info.h"
#include "foundation/device_sizing_helper.h"
#include "foundation/image_suffix_extension.h"
#include "tests/support/device_flags_override.h"

namespace {

using D = DeviceTargetingUtil;

TEST(DeviceTargetingUtilTest, AspectRatiosOfCommonScreens) {
  struct Case {
    int width, height;
    int ratioWidth, ratioHeight;
    bool wide, is4x3;
  };
  const std::vector<Case> cases = {
      {1136, 640, 71, 40, true, false},                                  // 1.775
      {1024, 768, 4, 3, false, true},   {960, 640, 3, 2, false, false},  // exactly 1.5 is not wide
      {2048, 1536, 4, 3, false, true},  {1334, 750, 667, 375, true, false},
  };
  for (const auto& c : cases) {
    Screen::SetResolution(c.width, c.height);
    // The ratio comes in lowest terms: 1136 and 640 share the divisor 16, giving 71:40, and 1334
    // by 750 share only 2, giving 667:375.
    const auto ratio = D::GetAspectRatio();
    EXPECT_EQ(ratio.width, c.ratioWidth) << c.width << "x" << c.height;
    EXPECT_EQ(ratio.height, c.ratioHeight) << c.width << "x" << c.height;
    EXPECT_EQ(D::GetAspectRatioIsWide(), c.wide) << c.width << "x" << c.height;
    EXPECT_EQ(D::GetAspectRatioIs4x3(), c.is4x3) << c.width << "x" << c.height;
  }
}

TEST(DeviceTargetingUtilTest, ClosestStandardRatioPrefersTheEarlierOnATie) {
  Screen::SetResolution(1136, 640);
  EXPECT_EQ(D::GetClosestStandardAspectRatio(), D::AspectRatio(16, 9));
  Screen::SetResolution(1024, 768);
  EXPECT_EQ(D::GetClosestStandardAspectRatio(), D::AspectRatio(4, 3));
  // Portrait screens are matched against portrait ratios, not turned to landscape first.
  Screen::SetResolution(640, 1136);
  EXPECT_EQ(D::GetClosestStandardAspectRatio(), D::AspectRatio(9, 16));
  // The distance is about 0.078 to 16:9 (1.778) and 0.1 to 16:10.
  Screen::SetResolution(170, 100);  // 1.7 lies nearer 16:9 than 16:10
  EXPECT_EQ(D::GetClosestStandardAspectRatio(), D::AspectRatio(16, 9));
  // 9:16 is 0.5625 and 10:16 is 0.625, both 0.03125 away. All three values are exact in binary, so
  // this is a true tie and not a matter of rounding.
  Screen::SetResolution(19, 32);  // 0.59375 lies exactly between 9:16 and 10:16
  EXPECT_EQ(D::GetClosestStandardAspectRatio(), D::AspectRatio(9, 16));
  EXPECT_FLOAT_EQ(D::StandardAspectRatios()[1].ratio, 1.6f);
}

TEST(DeviceTargetingUtilTest, ScreenWithoutSizeGivesAZeroRatioNotACrash) {
  Screen::SetResolution(0, 0);
  EXPECT_EQ(D::GetAspectRatio(), D::AspectRatio(0, 0));
  EXPECT_FALSE(D::GetAspectRatioIsWide());
  // The divisor of 640 and 0 is 640, which reduces the pair to 1:0. The zero height must not make
  // the screen count as wide.
  Screen::SetResolution(640, 0);
  EXPECT_EQ(D::GetAspectRatio(), D::AspectRatio(1, 0));
  EXPECT_FALSE(D::GetAspectRatioIsWide());
}

TEST(DeviceTargetingUtilTest, GcdTakesAbsoluteValuesAndStopsOnZero) {
  struct Case {
    int32_t a, b, expected;
  };
  const std::vector<Case> cases = {
      {1136, 640, 16}, {640, 1136, 16}, {-12, 18, 6}, {12, -18, 6},
      {7, 0, 7},       {0, 9, 9},       {0, 0, 0},    {1, 1000000000, 1},
  };
  // With 1 and 1,000,000,000, a version that subtracts step by step would need about a billion
  // rounds, while taking remainders ends at once. Two zeros give 0, so a caller must not divide by
  // the result unchecked.
  for (const auto& c : cases) EXPECT_EQ(D::gcd_helper(c.a, c.b), c.expected) << c.a << "," << c.b;
}

TEST(DeviceTargetingUtilTest, LowMemorySwitchesTextureAndRenderSettings) {
  const testsupport::DeviceFlagsOverride device;  // the flags set below go with the test
  EXPECT_FALSE(D::DeviceHasLowMemory());
  EXPECT_FALSE(D::DeviceHasLowCPU());
  // Read before the overrides are set, so that the same request can be compared under both memory
  // states.
  const std::string before = D::GetTexturePath("Avatars", "default");
  EXPECT_TRUE(D::FlaresAllowedForDevice());
  EXPECT_FALSE(D::getIfShouldUseSimpleRaceShaders());
  EXPECT_EQ(D::getMasterTextureLimitForDevice(), 0);

  D::SetLowMemoryOverride(true);
  D::SetLowCPUOverride(true);
  const std::string after = D::GetTexturePath("Avatars", "default");
  EXPECT_NE(before, after);
  EXPECT_EQ(after, "Avatars" + std::string(D::kLowMemoryTexturePath) + "default");
  EXPECT_EQ(before, "Avatars" + std::string(D::kStandardTexturePath) + "default");
  EXPECT_TRUE(D::DeviceHasLowCPU());
  EXPECT_FALSE(D::FlaresAllowedForDevice());
  EXPECT_TRUE(D::getIfShouldUseSimpleRaceShaders());
  EXPECT_EQ(D::getMasterTextureLimitForDevice(), 2);
}

// The flags are made once per process from the device model, so each model runs in its own test.
struct AntiAliasCase {
  const char* model;
  int generation;
  bool antiAlias;
};

class AntiAliasTest : public ::testing::TestWithParam<AntiAliasCase> {};

TEST_P(AntiAliasTest, GenerationThresholdDependsOnTheModelPrefix) {
  // The model has to be in place before the first query below, because the flags are made from it
  // once.
  Settings::Set("device.model", GetParam().model);
  EXPECT_EQ(D::DeviceGeneration(), GetParam().generation);
  EXPECT_EQ(D::deviceCanHandleAntiAlias(), GetParam().antiAlias);
  EXPECT_EQ(D::getAntialiasSettingForDevice(), GetParam().antiAlias ? 2 : 0);
}

// The pairs sit on both sides of each threshold: iPhone and iPod models need generation 5, iPad
// models 4. "iPhone17,1" counts as 7, since only the digit before the comma is taken, and a name
// without a number gives 0.
INSTANTIATE_TEST_SUITE_P(
    Models, AntiAliasTest,
    ::testing::Values(AntiAliasCase{"iPhone5,2", 5, true}, AntiAliasCase{"iPhone4,1", 4, false},
                      AntiAliasCase{"iPad4,1", 4, true}, AntiAliasCase{"iPad3,4", 3, false},
                      AntiAliasCase{"iPad5,3", 5, true},
                      AntiAliasCase{"iPod5,1", 5, true},  // neither prefix
                      AntiAliasCase{"iPod4,1", 4, false}, AntiAliasCase{"iPhone17,1", 7, true},
                      AntiAliasCase{"Simulator", 0, false}));

TEST(DeviceTargetingUtilTest, TabletModelCountsAs4x3WhateverTheScreen) {
  Settings::Set("device.model", "iPad2,1");
  Screen::SetResolution(1136, 640);
  // 1136 by 640 is 1.775, far from 4:3, so the answer can only come from the iPad model.
  EXPECT_TRUE(D::GetAspectRatioIs4x3());
}

TEST(DeviceTargetingUtilTest, InitOnceSetsTheFixedStepOnlyTheFirstTime) {
  Engine engine;
  engine.SetFixedDeltaTime(0.02f);
  D::InitOnce();
  // This is the float nearest to one thirtieth, compared exactly.
  EXPECT_EQ(engine.fixedDeltaTime(), 0.033333335f);
  // The step is moved away again, so a second InitOnce that still acted would be noticed.
  engine.SetFixedDeltaTime(0.02f);
  D::InitOnce();
  EXPECT_EQ(engine.fixedDeltaTime(), 0.02f);
}

TEST(ImageSuffixExtensionTest, SuffixFollowsDeviceFlagsAndLanguage) {
  const testsupport::DeviceFlagsOverride device;  // the flags set below go with the test
  using S = ImageSuffixExtension;
  // A phone model, so the tablet suffix further down follows from the 4:3 screen and not from the
  // model.
  Settings::Set("device.model", "iPhone5,2");
  Screen::SetResolution(1136, 640);
  EXPECT_EQ(S::GetImageSuffix(true), S::kHighResolutionSuffix);
  EXPECT_EQ(S::GetImageSuffix(false), S::kWideSuffix);
  Screen::SetResolution(960, 640);
  EXPECT_EQ(S::GetImageSuffix(false), S::kPhoneSuffix);
  Screen::SetResolution(1024, 768);
  EXPECT_EQ(S::GetImageSuffix(false), S::kTabletSuffix);

  D::SetLowMemoryOverride(true);
  EXPECT_EQ(S::GetImageSuffix(true), S::kLowMemorySuffix);
  EXPECT_EQ(S::GetImageSuffix(false), S::kTabletSuffix);  // 4:3 comes before low memory
  Screen::SetResolution(1136, 640);
  EXPECT_EQ(S::GetImageSuffix(false), S::kLowMemoryPhoneSuffix);

  S::SetLanguageCodeSource([] { return std::string("de"); });
  EXPECT_EQ(S::GetImageSuffix(true), std::string(S::kLowMemorySuffix) + "_de");
  // An empty code adds nothing, not even the underscore.
  S::SetLanguageCodeSource([] { return std::string(); });
  EXPECT_EQ(S::GetImageSuffix(true), S::kLowMemorySuffix);
  // A null source is accepted and means no language part.
  S::SetLanguageCodeSource(nullptr);
  EXPECT_EQ(S::GetImageSuffix(true), S::kLowMemorySuffix);
}

TEST(DeviceSizingHelperTest, DoublesValuesAndInsertsTheSuffixBeforeTheExtension) {
  using H = DeviceSizingHelper;
  EXPECT_EQ(H::GetGeneralScaleForDeviceType(), 2.0f);
  EXPECT_EQ(H::GetFloatForDeviceFromNormal(1.25f), 2.5f);
  EXPECT_EQ(H::GetIntForDeviceFromNormal(-21), -42);
  // Doubling this would overflow, so the result stays at the largest integer.
  EXPECT_EQ(H::GetIntForDeviceFromNormal(INT32_MAX), INT32_MAX);
  EXPECT_EQ(H::GetPointForDeviceFromNormal({1.5, -2}), (CGPoint{3, -4}));
  EXPECT_EQ(H::GetSizeForDeviceFromNormal({10, 20}), (CGSize{20, 40}));
  // Only the size is doubled; the origin 5, 6 stays where it was.
  EXPECT_EQ(H::GetRectForDeviceFromNormal(CGRect(5, 6, 7, 8)), CGRect(5, 6, 14, 16));
  struct Case {
    std::string url, expected;
  };
  // The suffix goes before the last dot of the file name. Without an extension it goes at the end,
  // and the dots in the host name are not mistaken for one.
  const std::vector<Case> cases = {
      {"http://cdn.example.com/cars/a.png", "http://cdn.example.com/cars/a@2x.png"},
      {"http://cdn.example.com/cars/a", "http://cdn.example.com/cars/a@2x"},
      {"a.b.jpg", "a.b@2x.jpg"},
      {"", "@2x"},
  };
  for (const auto& c : cases) EXPECT_EQ(H::GetImageURLForDevice(c.url), c.expected) << c.url;
}

}  // namespace
