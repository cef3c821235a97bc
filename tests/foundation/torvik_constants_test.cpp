/*
 * Checks the constant tables and the report that names the caller of an unimplemented feature. The
 * tables are tested for size, distinct values and fallbacks. The report is tested twice: on
 * hand-made frames, where the exact text is known, and through ClaimFeatureNotImplemented, where a
 * real stack ends up as one logged error.
 */
#include "foundation/torvik_constants.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/log_capture.h"

using Frame = TorvikConstants::StackFrame;

TEST(TorvikConstants, CampaignCities) {
  // A set drops duplicates, so five entries at the end prove that the five cities have different
  // names.
  std::set<std::string_view> names;
  for (int32_t city = 1; city <= 5; ++city) {
    const std::string_view name = TorvikConstants::CampaignCityToString(city);
    EXPECT_NE(name, TorvikConstants::DefaultCityName) << city;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 5u);
  // 0 and 6 sit just outside the valid range 1 to 5; such numbers give the default name instead of
  // failing.
  for (const int32_t outside : {0, 6, -1, 1000}) {
    EXPECT_EQ(TorvikConstants::CampaignCityToString(outside), TorvikConstants::DefaultCityName);
  }
  EXPECT_EQ(TorvikConstants::CampaignCityToString(TorvikConstants::CampaignCities::Canyon),
            TorvikConstants::CampaignCityToString(4));
}

TEST(TorvikConstants, LanguagesAndPalette) {
  const auto& languages = TorvikConstants::Languages();
  EXPECT_EQ(languages.size(), 9u);
  // The fallback is whichever language comes first in iteration order, so a change that puts
  // another key first also changes the fallback.
  EXPECT_EQ(TorvikConstants::FallbackLanguage(), languages.begin()->first);
  EXPECT_EQ(languages.count("German"), 1u);
  const auto& palette = TorvikConstants::Palette();
  EXPECT_EQ(palette.size(), 6u);
  for (const Color& color : palette) EXPECT_EQ(color.a, 1.0f);
  EXPECT_EQ(palette[5], (Color{0.6f, 0.003f, 0.0f, 1.0f}));
}

TEST(TorvikConstants, PlatformIdentifiersAreDistinct) {
  const std::set<std::string_view> ids = {
      TorvikConstants::AchievementIDCatchMeIfYouCan(),
      TorvikConstants::AchievementIDStreetBoss(),
      TorvikConstants::AchievementID100Club(),
      TorvikConstants::AchievementIDRClassRacer(),
      TorvikConstants::AchievementIDShiftAce(),
      SocialLeaderboardConstants::RacesWonLeaderboardID(),
      SocialLeaderboardConstants::TurfPointsEarnedLeaderboardID(),
      SocialLeaderboardConstants::PerfectLaunchesLeaderboardID(),
      SocialLeaderboardConstants::PinkSlipsWonLeaderboardID(),
  };
  EXPECT_EQ(ids.size(), 9u);
}

TEST(TorvikConstants, CallerReport) {
  // The report cuts the first 15 characters off each path: "/work/velocare/" is exactly that long,
  // which leaves "ui/garage.cpp". A path of 15 characters or fewer prints as empty, but its frame
  // is still listed.
  const struct {
    const char* name;
    std::vector<Frame> frames;
    std::string expected;
  } cases[] = {
      {"no frames", {}, ""},
      {"only frames of the constants class and without files",
       {{"Claim", "/src/foundation/torvik_constants.cpp", 10}, {"Loop", "", 0}},
       ""},
      {"file of exactly fifteen characters",
       {{"Run", "123456789012345", 7}},
       "  Method: Run\n  File:  Line: 7\n\n"},
      {"shorter file", {{"Run", "short.cpp", 7}}, "  Method: Run\n  File:  Line: 7\n\n"},
      {"callers indent one step deeper each",
       {{"Claim", "/src/foundation/torvik_constants.cpp", 10},
        {"Open", "/work/velocare/ui/garage.cpp", 42},
        {"main", "", 0},
        {"Tap", "/work/velocare/ui/button.cpp", 3}},
       "  Method: Open\n  File: ui/garage.cpp Line: 42\n\n"
       "    Method: Tap\n    File: ui/button.cpp Line: 3\n\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TorvikConstants::CallerReport(c.frames), c.expected) << c.name;
  }
}

TEST(TorvikConstants, ClaimFeatureNotImplementedReportsTheCaller) {
  const testsupport::LogCapture log;
  TorvikConstants::ClaimFeatureNotImplemented(42);
  const auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 1u);
  // The report has to start at this test, the caller, with the frames of the constants class left
  // out.
  EXPECT_NE(errors[0].find("torvik_constants_test.cpp"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].find("foundation/torvik_constants.cpp"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].rfind("  Method: ", 0), 0u) << errors[0];
}
