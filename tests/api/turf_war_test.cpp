// Turf-war operations against the game-server double, signed in as its player: their paths, keys
// and retry flags, the refusals that send nothing (and return no request), and the replies built
// field by field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/vc_web_services.h"
#include "api/vc_web_turf_wars_requests.h"
#include "engine/localization.h"
#include "model/leaderboard.h"
#include "model/team.h"
#include "tests/api/api_test_support.h"

namespace {

using apitest::Json;
using apitest::KeysOf;
using W = VCWebTurfWarsRequests;

// Stands in for the source of the running event. `leg` starts empty, which means that no event is
// live; a test fills it to simulate one. Inside this class the plain name LiveLeg means the class
// itself, so the base's struct has to be written with its qualifier.
class LiveLeg : public VCTurfWarLegSource {
 public:
  std::optional<VCTurfWarLegSource::LiveLeg> leg;
  std::optional<VCTurfWarLegSource::LiveLeg> FindCurrentEventLegIfEventLive() override { return leg; }
};

// Signed in as the game-server double's player; the failure callbacks' errors are kept.
class TurfWarTest : public apitest::DoubleApiTest {
 protected:
  void SetUp() override {
    StartDouble();
    SignIn(0, 0);
  }
  // Kept in the order of the calls, which the refusal test relies on when it checks errors by
  // index.
  std::vector<Error> errors;
  std::function<void(const Error&)> Failure() {
    return [this](const Error& error) { errors.push_back(error); };
  }
};

TEST_F(TurfWarTest, EachOperationSendsItsPathKeysAndRetryFlag) {
  // What the reply handlers need of a reply that the double answers empty.
  Reply("turfwar/rank", Json{{"leaderboardEntry", Json::object()}});
  Reply("turfwar/event_points", Json{{"eventPoints", 3}});
  // Its leg stays empty, so the validity check in the table sends two keys; with a live leg it
  // sends five.
  LiveLeg manager;
  // The call is stored as a function so that the request is made inside the loop, after the
  // requests so far have been counted. `keys` lists the payload keys in sending order.
  struct Row {
    std::function<W::Request()> call;
    std::string path;
    std::vector<std::string> keys;
    bool retry;
  };
  // The order of the keys is part of each row: the leader board sends "userID" first, the rank
  // sends it last. The lambdas capture locals by reference, so the table must stay within this
  // test.
  const std::vector<Row> rows = {
      {[&] { return W::GetTeamLeaderboardForTurfWarEventID(4, 2, nullptr, Failure()); },
       "/turfwar/leaderboard", {"userID", "eventID", "cityID"}, false},
      {[&] { return W::GetTeamPrizeBoardForTurfWarEventID(4, 2, "u-1", nullptr, Failure()); },
       "/turfwar/prize_board", {"userID", "eventID", "cityID"}, false},
      {[&] { return W::GetTeamLeaderBoardRankForTurfWarEventID(4, 2, nullptr, Failure()); },
       "/turfwar/rank", {"eventID", "cityID", "userID"}, true},
      {[&] { return W::GetTeamScoreBoardForTurfWarEventID(4, 2, nullptr, Failure()); },
       "/turfwar/score_board", {"eventID", "cityID", "userID"}, true},
      {[&] { return W::GetTeamTurfWarCities(nullptr, Failure(), true); }, "/turfwar/team_cities",
       {"userID"}, true},
      {[&] { return W::GetTeamTurfWarCitiesOwnershipList(nullptr, Failure()); },
       "/turfwar/ownership", {"userID"}, false},
      {[&] { return W::GetEventPoints(7, 4, 2, "race-1", nullptr, Failure()); },
       "/turfwar/event_points", {"cityID", "eventID", "userCarID", "raceID", "userID"}, false},
      {[&] { return W::GetTurfWarUserClaim(4, 2, nullptr, Failure()); }, "/turfwar/user_claim",
       {"userID", "cityID", "eventID"}, false},
      {[&] { return W::GetTurfWarEvents(nullptr, Failure()); }, "/turfwar/events", {"userID"},
       true},
      {[&] { return W::GetTurfWarEligibleUserCars(9, nullptr, Failure()); },
       "/turfwar/eligible_cars", {"userID", "eligibilityID"}, false},
      {[&] { return W::CheckUserCarIsValidForTurfWarEventLeg(car, &manager, nullptr, Failure()); },
       "/turfwar/car_valid", {"userID", "userCarID"}, false},
      {[&] { return W::ClaimTurfWarPrize("u-1", 4, 2, nullptr, Failure()); },
       "/turfwar/claim_prize", {"userID", "eventID", "cityID"}, false},
      {[&] {
         // This operation hands back no request to inspect, so the row returns an empty one and
         // the loop skips the retry check for it.
         W::GetTurfWarCityDetails(2, nullptr);
         return W::Request();
       },
       "/turfwar/city_details", {"userID", "cityID"}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    // The count includes the requests of the sign-in, and is therefore also the index at which
    // this row's request will be recorded.
    const size_t before = server->Requests().size();
    const W::Request request = row.call();
    if (row.path != "/turfwar/city_details") {
      ASSERT_TRUE(request);
      EXPECT_EQ(request->RetryOrRestartOnFail(), row.retry);
    }
    // Must come before the recorded list is indexed, as the request is not sent within the call
    // itself.
    ASSERT_TRUE(Settle(before));
    const devserver::RecordedRequest sent = server->Requests()[before];
    // The double records paths without the leading slash.
    EXPECT_EQ("/" + sent.path, row.path);
    EXPECT_EQ(sent.payloadKeys, row.keys);
    EXPECT_EQ(sent.sessionKey, JUVNetworkProcessManager::Instance().SessionKey.value_or(""));
  }
  // Checked once after the loop: neither list is cleared between rows, so one failure anywhere in
  // the table is seen here.
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(services.alerts.empty());
}

// Nine calls but eight errors, because the last call has no failure action and its refusal shows
// only in the empty return value.
TEST_F(TurfWarTest, RefusalsReportCode0SendNothingAndReturnNoRequest) {
  EXPECT_FALSE(W::GetTeamLeaderboardForTurfWarEventID(-1, 2, nullptr, Failure()));
  EXPECT_FALSE(W::GetTeamPrizeBoardForTurfWarEventID(4, 2, std::nullopt, nullptr, Failure()));
  EXPECT_FALSE(W::GetTeamScoreBoardForTurfWarEventID(0, 2, nullptr, Failure()));
  EXPECT_FALSE(W::GetEventPoints(7, 4, 2, std::nullopt, nullptr, Failure()));
  EXPECT_FALSE(W::GetEventPoints(0, 4, 2, "race-1", nullptr, Failure()));
  EXPECT_FALSE(W::ClaimTurfWarPrize("u", -1, 2, nullptr, Failure()));
  EXPECT_FALSE(W::CheckUserCarIsValidForTurfWarEventLeg(nullptr, nullptr, nullptr, Failure()));
  // The car is present but the leg source is missing, which has its own code, -2. In the call
  // before both are missing and the code is 0, so the car is checked first.
  EXPECT_FALSE(W::CheckUserCarIsValidForTurfWarEventLeg(car, nullptr, nullptr, Failure()));
  EXPECT_FALSE(W::GetTurfWarEligibleUserCars(-1, nullptr, nullptr));
  ASSERT_EQ(errors.size(), 8u);
  // One entry per error in call order, true where the error carries a details object. The two
  // refused GetEventPoints calls differ: index 3, without a race id, has one, while index 4 has
  // none.
  const std::vector<bool> emptyDetails = {true, true, false, true, false, true, true, false};
  for (size_t i = 0; i < errors.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(errors[i].IntValue(), i == 7 ? -2 : 0);
    EXPECT_EQ(errors[i].UserInfo() != nullptr, emptyDetails[i]);
  }
  // Frames have to run before the count means anything; a request wrongly queued would otherwise
  // still be waiting unsent.
  engine.RunFrames(20);
  EXPECT_EQ(SentCount(), 0u);

  // The ids each check refuses are its own: 0 passes the leader board, -1 the score board.
  EXPECT_TRUE(W::GetTeamLeaderboardForTurfWarEventID(0, 0, nullptr, nullptr));
  EXPECT_TRUE(W::GetTeamScoreBoardForTurfWarEventID(-1, -1, nullptr, nullptr));
  // Both calls pass their checks and really go out, so two requests have to be settled.
  SettleAt(2);
}

TEST_F(TurfWarTest, RepliesAreBuiltAsTheScreensNeedThem) {
  // The reply below names this key as the perk description, and the built city must show the text
  // set for it.
  Localization::Set("SD_PERK_FAST", "Faster shifts");
  std::vector<std::shared_ptr<TurfWarMemberPoints>> points;
  std::vector<std::shared_ptr<TurfWarCity>> cities;
  // Starts as an object on purpose: the null expected at the end then proves that the callback ran
  // and handed over null.
  std::shared_ptr<UserTurfWarStatus> status = std::make_shared<UserTurfWarStatus>();
  std::vector<std::shared_ptr<TeamLeaderboardScore>> scores;
  std::pair<int, int> ids;

  // A single object where a list could stand; it must come out as a list of one. The city reply
  // below has the same form.
  Reply("turfwar/score_board", Json::parse(R"({"memberPoints":{"__type":"TurfWarMemberPoints","score":12}})"));
  W::GetTeamScoreBoardForTurfWarEventID(4, 2, [&](const auto& list) { points = list; }, nullptr);
  SettleAt(1);
  Reply("turfwar/team_cities", Json::parse(R"({"cities":{"name":"Harbour","perkDescription":"SD_PERK_FAST","perkType":3,"cityID":2,"value":10}})"));
  W::GetTeamTurfWarCities([&](const auto& list) { cities = list; }, nullptr, false);
  SettleAt(2);
  // Without a "status" key there is no claim to build, and the callback gets null.
  Reply("turfwar/user_claim", Json::parse(R"({"other":1})"));
  W::GetTurfWarUserClaim(4, 2, [&](const auto& s) { status = s; }, nullptr);
  SettleAt(3);
  Reply("turfwar/leaderboard", Json::parse(R"({"leaderboard":[{"__type":"TeamLeaderboardScore","teamID":"t-1"}]})"));
  W::GetTeamLeaderboardForTurfWarEventID(
      4, 2,
      [&](int32_t e, int32_t c, const auto& list) {
        // The reply holds neither id, so the 4 and 2 received here are the ones given in the call.
        ids = {e, c};
        scores = list;
      },
      nullptr);
  SettleAt(4);

  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0]->Score, 12);
  ASSERT_EQ(cities.size(), 1u);
  EXPECT_EQ(cities[0]->Name, "Harbour");
  EXPECT_EQ(cities[0]->PerkDescription, "Faster shifts");
  EXPECT_EQ(cities[0]->PerkType, 3);
  EXPECT_EQ(cities[0]->TurfWarCityID, 2);
  EXPECT_EQ(cities[0]->Value, 10);
  EXPECT_EQ(status, nullptr);
  EXPECT_EQ(ids, std::make_pair(4, 2));
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0]->TeamID, "t-1");
}

TEST_F(TurfWarTest, AClaimStatusIsBuiltWithItsRewards) {
  // Neither the status nor its reward carries a "__type" here, so both have to be built from their
  // plain fields.
  Reply("turfwar/user_claim",
        Json::parse(R"({"status":{"eventID":4,"cityID":2,"eventName":"Spring","state":1,)"
                    R"("rewards":[{"leaderboardTierRewardID":8,"tierID":3,"featured":true}]}})"));
  std::shared_ptr<UserTurfWarStatus> status;
  W::GetTurfWarUserClaim(4, 2, [&](const auto& s) { status = s; }, nullptr);
  SettleAt(1);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->TurfWarEventID, 4);
  EXPECT_EQ(status->EventName, "Spring");
  EXPECT_EQ(status->State, 1);
  ASSERT_EQ(status->Rewards.size(), 1u);
  EXPECT_EQ(status->Rewards[0]->LeaderboardTierRewardID, 8);
  EXPECT_TRUE(status->Rewards[0]->Featured);
}

TEST_F(TurfWarTest, TheValidityCheckAnswersTrueAndSendsTheLiveLeg) {
  // The reply says false and the callback still answers true, so the value of "valid" is not what
  // is passed on.
  Reply("turfwar/car_valid", Json::parse(R"({"valid":false})"));
  LiveLeg manager;
  // Three different numbers, so that swapped ids would show: the middle one, 5, is sent as
  // "turfWarLegID".
  manager.leg = VCTurfWarLegSource::LiveLeg{4, 5, 6};
  std::vector<bool> answers;
  W::CheckUserCarIsValidForTurfWarEventLeg(car, &manager, [&](bool v) { answers.push_back(v); },
                                           nullptr);
  SettleAt(1);
  EXPECT_EQ(answers, std::vector<bool>{true});
  const Json sent = Sent(0);
  // The last three keys are added when a leg is live, after the two that are sent without one.
  EXPECT_EQ(KeysOf(sent), (std::vector<std::string>{"userID", "userCarID", "turfWarEventID",
                                                     "turfWarLegID", "turfWarCityID"}));
  EXPECT_EQ(sent["turfWarLegID"], 5);
}

TEST_F(TurfWarTest, EligibleCarsAreTheListOfIdsOrNone) {
  // The optional keeps a list that could not be read (no value) apart from one that is merely
  // empty, and the vector counts the callbacks.
  std::vector<std::optional<std::vector<int32_t>>> seen;
  auto keep = [&](const std::optional<std::vector<int32_t>>& ids) { seen.push_back(ids); };
  Reply("turfwar/eligible_cars", Json::parse(R"({"eligibleCars":[3,4]})"));
  W::GetTurfWarEligibleUserCars(1, keep, nullptr);
  SettleAt(1);
  // Text that looks like a list is not split into ids; it counts as no list.
  Reply("turfwar/eligible_cars", Json::parse(R"({"eligibleCars":"3,4"})"));
  W::GetTurfWarEligibleUserCars(1, keep, nullptr);
  SettleAt(2);
  // A wider id cut to 32 bits would be car 5: the list is unreadable instead.
  Reply("turfwar/eligible_cars", Json::parse(R"({"eligibleCars":[3,4294967301]})"));
  W::GetTurfWarEligibleUserCars(1, keep, nullptr);
  SettleAt(3);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(seen[1], std::nullopt);
  // The 3 is readable by itself, but one id that does not fit drops the whole list instead of
  // shortening it.
  EXPECT_EQ(seen[2], std::nullopt);
}

// Cut to 32 bits these ids would look valid: 4294967304 is 2^32 + 8 and would become 8, and
// -4294967293 is 3 - 2^32 and would become 3.
TEST_F(TurfWarTest, ARewardIdWiderThan32BitsIsLeftUnset) {
  Reply(
      "turfwar/user_claim",
      Json::parse(R"({"status":{"eventID":4,"cityID":2,"state":1,)"
                  R"("rewards":[{"leaderboardTierRewardID":4294967304,"tierID":-4294967293}]}})"));
  std::shared_ptr<UserTurfWarStatus> status;
  W::GetTurfWarUserClaim(
      4, 2, [&](const auto& s) { status = s; }, nullptr);
  SettleAt(1);
  ASSERT_TRUE(status);
  // The reward itself stays in the list with its ids unset, unlike the eligible cars, where one
  // wide id discards everything.
  ASSERT_EQ(status->Rewards.size(), 1u);
  // Compared with a freshly made reward, so the test holds whatever number the type uses for an
  // unset id.
  EXPECT_EQ(status->Rewards[0]->LeaderboardTierRewardID,
            LeaderboardTierReward().LeaderboardTierRewardID);
  EXPECT_EQ(status->Rewards[0]->TierID, LeaderboardTierReward().TierID);
}

}  // namespace
