/*
 * Covers the turf war models, which can be filled from catalogue records or from server replies.
 * The two sources leave different starting states: a record leg reports no restrictions and a
 * record event has empty lists, while a default-built one, as used for replies, reports
 * restrictions and has no lists. City details are read from a JSON dictionary in which keys may be
 * missing but a present value must be a 32-bit integer.
 */
#include "model/turf_war.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/localization.h"
#include "tests/support/log_capture.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(TurfWarCity, ValueIsTruncatedTowardZeroAndThePerkTextLocalised) {
  struct Case {
    float value;
    int32_t expected;
  };
  // The fraction is dropped, so -3.7 becomes -3 and not -4. Values beyond int32_t are clamped to
  // its limits and NaN becomes 0, because a plain cast of such floats is undefined behaviour in
  // C++.
  const std::vector<Case> cases = {
      {12.9f, 12},
      {-3.7f, -3},
      {0.99f, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {3e10f, std::numeric_limits<int32_t>::max()},
      {-std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::min()},
  };
  Localization::Set("SD_PERK_CASH", "More cash from races");
  for (const Case& c : cases) {
    MiniDataTypes::MiniTurfWarCity record;
    record.set_turf_war_city_id(7);
    record.set_value(c.value);
    record.set_perk_description("SD_PERK_CASH");
    // No text is registered for this key, so the key itself comes back as the name.
    record.set_name("SD_NOT_LOCALISED");
    const TurfWarCity city(record);
    EXPECT_EQ(city.Value, c.expected) << c.value;
    EXPECT_EQ(city.PerkDescription, "More cash from races");
    EXPECT_EQ(city.Name, "SD_NOT_LOCALISED");
  }
}

TEST(TurfWarEventLeg, RecordLegsHaveNoRulesAndReplyLegsDo) {
  MiniDataTypes::MiniTurfWarEventLeg record;
  record.set_turf_war_event_leg_id(3);
  record.set_start_date(1700000000);
  record.set_end_date(1700086400);
  const TurfWarEventLeg fromRecord(record);
  EXPECT_FALSE(fromRecord.EventLegHasRestrictions());
  EXPECT_EQ(fromRecord.EndDate, 1700086400.0);
  EXPECT_FALSE(fromRecord.carIDs);

  const TurfWarEventLeg fromReply;
  // True with no rule set at all: the answer depends on how the leg was built, not on its
  // contents.
  EXPECT_TRUE(fromReply.EventLegHasRestrictions());
}

TEST(TurfWarEvent, RecordEventsStartWithEmptyListsAndReplyEventsWithNone) {
  Localization::Set("SD_EVENT_SPRING", "Spring War");
  MiniDataTypes::MiniTurfWarEvent record;
  record.set_name("SD_EVENT_SPRING");
  record.set_end_date(1700000000);
  const TurfWarEvent fromRecord(record);
  EXPECT_EQ(fromRecord.Name, "Spring War");
  // Checks that the optional is set before looking inside; empty and unset are different states
  // here.
  ASSERT_TRUE(fromRecord.TurfWarEventLegs);
  EXPECT_TRUE(fromRecord.TurfWarEventLegs->empty());
  ASSERT_TRUE(fromRecord.TurfWarCities);
  EXPECT_EQ(fromRecord.Type, TurfWarEventType::TurfWar);

  TurfWarEvent fromReply;
  EXPECT_FALSE(fromReply.TurfWarEventLegs);
  EXPECT_FALSE(fromReply.TurfWarCities);
  fromReply.EndDate = 1000;
  fromReply.ValidationDurationInMinutes = 30;
  // The validation time is in minutes and the dates in seconds: 1000 + 30 * 60 = 2800.
  EXPECT_EQ(fromReply.PrizesClaimableFrom(), 2800.0);
}

TEST(TurfWarCityDetail, ReadsItsFourValues) {
  const Json details = Json::parse(
      R"({"startDate": 1700000000, "endDate": 1700600000, "pastTurfWarEventID": 12,
          "pastTurfWarTeamRank": 3})");
  const auto detail = TurfWarCityDetail::FromDictionary(&details);
  ASSERT_TRUE(detail);
  EXPECT_FALSE(detail->IsEventDatesToBeAnnounced());
  // The getters don't return the raw 1970-based seconds; the adjustment brings them back to the
  // number in the JSON.
  EXPECT_EQ(GameTimer::AdjustForSecondsSince1970(detail->GetStartDate()), 1700000000.0);
  EXPECT_EQ(GameTimer::AdjustForSecondsSince1970(detail->GetEndDate()), 1700600000.0);
  EXPECT_EQ(detail->GetPastTurfWarEventID(), 12);
  EXPECT_EQ(detail->GetPastTurfWarTeamRank(), 3);
}

TEST(TurfWarCityDetail, DatesToBeAnnounced) {
  struct Case {
    const char* name;
    std::optional<Json> details;
    bool announced;
  };
  // Only the end date decides. A start date with an end of 0 is still to be announced, while an
  // end of 1 alone is enough.
  const std::vector<Case> cases = {
      {"null dictionary", std::nullopt, false},
      {"no dates", Json::parse(R"({"pastTurfWarEventID": 4})"), false},
      {"start set, end 0", Json::parse(R"({"startDate": 1700000000, "endDate": 0})"), false},
      {"end set", Json::parse(R"({"endDate": 1})"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null pointer is accepted and gives a detail without dates, unlike a JSON value of the
    // wrong kind.
    const auto detail = TurfWarCityDetail::FromDictionary(c.details ? &*c.details : nullptr);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->IsEventDatesToBeAnnounced(), !c.announced);
  }
}

TEST(TurfWarCityDetail, AValueThatIsNotA32BitIntegerFailsThatDetailOnly) {
  // 1.0 fails although it is whole, since JSON keeps it as a floating-point number. 4294967296 is
  // 2^32, which would wrap to 0 if narrowed unchecked, and -2147483649 is one below the minimum. A
  // null value isn't treated as a missing key.
  const std::vector<std::pair<const char*, Json>> cases = {
      {"startDate", Json::parse(R"({"startDate": "1700000000"})")},
      {"endDate", Json::parse(R"({"endDate": 1700000000.5})")},
      {"endDate", Json::parse(R"({"endDate": 1.0})")},
      {"pastTurfWarEventID", Json::parse(R"({"pastTurfWarEventID": 4294967296})")},
      {"pastTurfWarTeamRank", Json::parse(R"({"pastTurfWarTeamRank": null})")},
      {"startDate", Json::parse(R"({"startDate": true})")},
      {"pastTurfWarTeamRank", Json::parse(R"({"pastTurfWarTeamRank": -2147483649})")},
  };
  for (const auto& [key, details] : cases) {
    SCOPED_TRACE(details.dump());
    // Created anew for each case, so the single warning expected below belongs to this detail.
    testsupport::LogCapture log;
    std::string failure;
    EXPECT_FALSE(TurfWarCityDetail::FromDictionary(&details, &failure));
    // The failure text must name the offending key.
    EXPECT_NE(failure.find(key), std::string::npos) << failure;
    EXPECT_EQ(log.Warnings().size(), 1u);
  }
  const Json notADictionary = Json::array({1, 2});
  EXPECT_FALSE(TurfWarCityDetail::FromDictionary(&notADictionary));
  // The extremes of 32 bits are integers of 32 bits.
  const Json extremes = Json::parse(R"({"startDate": -2147483648, "endDate": 2147483647})");
  EXPECT_TRUE(TurfWarCityDetail::FromDictionary(&extremes));
}

}  // namespace
