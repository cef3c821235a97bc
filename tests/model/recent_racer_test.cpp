/*
 * Checks that a racer converts from a JSON dictionary and back without loss, and that one bad
 * entry rejects the whole dictionary. The tests start from the same valid nine-key dictionary and
 * either compare the written form with it or spoil a single key.
 */
#include "model/recent_racer.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace {

using Json = nlohmann::ordered_json;

Json RacerDictionary() {
  return Json{{"userID", "u-42"},  {"username", "Skye"},          {"streetCredits", 1200},
              {"xp", 5400},        {"lastRacedDate", 1700000000}, {"imgVersion", 3},
              {"teamID", nullptr}, {"statusMessage", "gg"},       {"teamName", "Night Owls"}};
}

TEST(RecentRacer, TheDictionaryFormRoundTripsExceptTheTeamImage) {
  const Json dictionary = RacerDictionary();
  std::optional<RecentRacer> racer = RecentRacer::FromDictionary(dictionary);
  ASSERT_TRUE(racer.has_value());
  EXPECT_EQ(racer->Username, "Skye");
  EXPECT_EQ(racer->LastRacedDate, 1700000000);
  EXPECT_FALSE(racer->TeamID.has_value());
  EXPECT_EQ(racer->TeamImgVersion, 0);
  // The team image version has no key: it reads as 0, and setting it to 8 must leave the written
  // form unchanged.
  racer->TeamImgVersion = 8;
  const Json written = racer->ToDictionary();
  EXPECT_EQ(written, dictionary);
  EXPECT_EQ(written.dump(), dictionary.dump());  // the same nine keys in the same order
}

TEST(RecentRacer, AMissingOrMistypedEntryGivesNoRacer) {
  struct Case {
    const char* key;
    Json value;  // null: the key is removed
    bool remove;
  };
  // The imgVersion row is of integer kind, yet 1 << 33 = 8589934592 does not fit in 32 bits, so
  // range is checked as well as kind.
  const Case cases[] = {
      {"userID", nullptr, true},
      {"teamName", nullptr, true},
      {"xp", "5400", false},
      {"streetCredits", 1.5, false},
      {"imgVersion", int64_t{1} << 33, false},
      {"username", 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Json dictionary = RacerDictionary();
    if (c.remove) {
      dictionary.erase(c.key);
    } else {
      dictionary[c.key] = c.value;
    }
    testsupport::LogCapture log;
    EXPECT_FALSE(RecentRacer::FromDictionary(dictionary).has_value());
    EXPECT_EQ(log.Warnings().size(), 1u);
  }
  EXPECT_FALSE(RecentRacer::FromDictionary(Json::array()).has_value());
}

}  // namespace
