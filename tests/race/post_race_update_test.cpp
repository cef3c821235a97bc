// The post-race update against recording player-store, mission, ad and catalogue doubles, on the
// engine's clock set by the test.
#include "race/post_race_data_update_helper.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "foundation/ns_user_defaults.h"
#include "model/user_business_extension.h"
#include "race_results_fixture.h"

namespace {

using race_results_test::FakeRace;
using race_results_test::PlayerChallengesOther;

// Stands in for the player's saved data. Coins and points are written back, so they add up over
// several runs, while new stats go to sent and leave stats untouched: each run starts from the
// same record. An empty sent or challengeFinish means the update never made that call.
class RecordingStore : public PostRacePlayerStore {
 public:
  int32_t coins = 1000, points = 10, level = 3;
  PostRaceUserStats stats;
  std::optional<PostRaceUserStats> sent;
  std::vector<std::pair<int32_t, float>> carBests;
  std::vector<std::pair<std::string, int64_t>> history;
  std::optional<std::tuple<uint32_t, double, bool, double>> challengeFinish;
  double resetTime = 0;

  std::optional<std::string> PlayerUserID() override { return "u-player"; }
  int32_t Coins() override { return coins; }
  void SetCoins(int32_t c) override { coins = c; }
  int32_t Points() override { return points; }
  void SetPoints(int32_t p) override { points = p; }
  int32_t Level() override { return level; }
  int32_t CurrentUserCarID() override { return 11; }
  std::optional<int32_t> CurrentTournamentMissionID() override { return 900; }
  PostRaceUserStats UserStats() override { return stats; }
  void UpdateUserBestET(const PostRaceUserStats& s) override { sent = s; }
  void UpdateUserCarID(int32_t id, float total) override { carBests.emplace_back(id, total); }
  void AddUserRaceHistoryForOpponentUserIDLastRacedDate(const std::string& id, int64_t t) override {
    history.emplace_back(id, t);
  }
  void UserFinishedDriversChallengeWithPrizeStartDateWinnerRaceFPS(uint32_t prize, double start,
                                                                   bool won, double fps) override {
    challengeFinish = {prize, start, won, fps};
  }
  double DailyBonusCapResetTime() override { return resetTime; }
  void SetDailyBonusCapResetTime(double t) override { resetTime = t; }
};

// Flattens notifications into strings so that a test can compare names, classes and order at once.
// The verified kind drops its class, keeps the property name instead and leaves its amount in
// raceTime.
class RecordingMissions : public PostRaceMissions {
 public:
  std::vector<std::string> events;  // "name/class[/count]"
  std::vector<RaceSummary> summaries;
  int queueStarts = 0;
  std::optional<float> raceTime;
  void QueueMissionNotification(const std::string& name, int32_t carClass,
                                std::optional<int32_t> count) override {
    events.push_back(name + "/" + std::to_string(carClass) +
                     (count ? "/" + std::to_string(*count) : ""));
  }
  void VerifyAndQueueMissionNotification(const std::string& name, int32_t,
                                         const std::string& property, float amount) override {
    events.push_back(name + "/" + property);
    raceTime = amount;
  }
  void StartMissionQueueWithRaceSummary(const RaceSummary& s) override { summaries.push_back(s); }
  void StartMissionQueue() override { ++queueStarts; }
};

class CountingAds : public PostRaceAdCounter {
 public:
  int races = 0;
  void AddRaceRanInSession() override { ++races; }
};

// Simple formulas that make the expected sums easy to follow. Levels are whole thousands of XP, so
// 1500 is level 1. Car class 3 pays 150 for a win and 15 for a loss, and reaching level 3 pays 300
// coins and 3 points.
class TableCatalogue : public PostRaceCatalogue {
 public:
  int32_t LevelForXP(int64_t xp) override { return static_cast<int32_t>(xp / 1000); }
  int32_t GetCoinsForLevel(int32_t level) override { return level * 100; }
  int32_t GetPointsForLevel(int32_t level) override { return level; }
  std::optional<std::pair<int32_t, int32_t>> CarClassPrizes(int32_t id) override {
    if (id <= 0) return std::nullopt;
    return std::make_pair(50 * id, 5 * id);
  }
  int32_t CarClassIDForTournamentMissionID(int32_t) override { return 4; }
  int32_t DcResetHourInUTC() override { return 8; }
  int32_t DailyWinLimit() override { return 2; }
  int32_t DailyLoseLimit() override { return 1; }
};

class CountingChallenge : public IDriversChallengeManager {
 public:
  int stages = 0;
  void FinishedStage() override { ++stages; }
};

constexpr double kDay = 86400;
constexpr double kMonday = 1798761600;  // 2027-01-01 00:00 UTC

// Sets up a finished race against a computer opponent that the player has not won. Tests change
// the race, the results or the stored stats, then call Run with the location that selects the
// path.
class PostRaceUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    // The daily counters and their reset time are kept in the process's preference stores: each
    // test starts from none, whatever ran before it in the same process.
    NSUserDefaults::StandardUserDefaults().Clear();
    PlayerPrefs::DeleteAll();
    // The clock reads now each time it is asked, so a test moves time by assigning to the member.
    engine.SetUtcNowOverride([this] { return now; });
    race.player.LineState = RaceCarLineState::Finished;
    // Elapsed and reaction time are recorded apart: 11.2 is the best ET, while the car's best and
    // the mission's race time take the sum, 11.5.
    race.player.ElapsedTime = 11.2;
    race.player.ReactionTime = 0.3;
    race.opponent.LineState = RaceCarLineState::Finished;
    race.opponent.CarKind = RaceCarKind::Computer;
    results.UserCarClassID = 3;
    results.Xp = 3000;  // level 3, as now
  }
  void Run(RaceLocationType location) {
    PostRaceDataUpdateHelper::UpdatePostRaceData(race, record, results, location, &challenge,
                                                 &stage);
  }
  // The win is stated twice, on the race's player and as the winning user in the results. Both
  // have to agree, and the player is the challenger in this record.
  void Win() {
    race.player.Winner = true;
    results.Winner = record.ChallengeUser;
  }

  Engine engine;
  // 10:00, two hours past the catalogue's reset hour, so a first run stores 08:00 of the same day.
  double now = kMonday + 10 * 3600;
  RecordingStore store;
  RecordingMissions missions;
  CountingAds ads;
  TableCatalogue catalogue;
  CountingChallenge challenge;
  DriversChallengeInfo stage = [] {
    DriversChallengeInfo info;
    info.SetPrize(500);
    info.StageNumber = 2;
    info.NumOfStages = 5;
    info.StartDate = 1234;
    return info;
  }();
  // Declared after the doubles: members are destroyed in reverse order, so the installations end
  // while the doubles still exist.
  SlotInstallation<PostRacePlayerStore> s1 = ServiceSlot<PostRacePlayerStore>::InstallScoped(store);
  SlotInstallation<PostRaceMissions> s2 = ServiceSlot<PostRaceMissions>::InstallScoped(missions);
  SlotInstallation<PostRaceAdCounter> s3 = ServiceSlot<PostRaceAdCounter>::InstallScoped(ads);
  SlotInstallation<PostRaceCatalogue> s4 = ServiceSlot<PostRaceCatalogue>::InstallScoped(catalogue);
  FakeRace race;
  SSRace record = PlayerChallengesOther();
  RaceResults results;
};

// The limit stops the payment, not the counting: three wins pay 150 twice, yet DpWins reaches 3.
// Mission notifications and the ad counter also go on past the limit.
TEST_F(PostRaceUpdate, RoomWinsPayTheWinPrizeWithinTheDailyLimit) {
  Win();
  for (int i = 0; i < 3; ++i) Run(RaceLocationType::Room);
  EXPECT_EQ(store.coins, 1000 + 2 * 150);  // the third win is over the limit of 2
  EXPECT_EQ(BusinessExtension::ExtraLoginInfoBusinessExtension::DpWins(), 3);
  // The mission event carries 4 for a results class ID of 3, while the prizes are looked up with
  // the 3 itself.
  EXPECT_EQ(missions.events.front(), "MultiplayerRaceWon/4");
  EXPECT_EQ(missions.queueStarts, 3);
  EXPECT_EQ(ads.races, 3);
  ASSERT_TRUE(store.sent.has_value());
  EXPECT_EQ(store.sent->RacesWon, 1);  // the store double keeps its stats; each run adds one
  EXPECT_EQ(store.sent->TotalRacesRan, 1);
  EXPECT_DOUBLE_EQ(store.sent->BestET, 11.2);
  ASSERT_EQ(store.carBests.size(), 3u);
  EXPECT_EQ(store.carBests[0].first, 11);
  EXPECT_FLOAT_EQ(store.carBests[0].second, 11.5f);
  ASSERT_TRUE(missions.raceTime.has_value());
  EXPECT_FLOAT_EQ(*missions.raceTime, 11.5f);
}

// A fouled loss neither pays nor uses up the daily allowance, so the next loss without a foul
// still earns 15. The one after that is counted but pays nothing.
TEST_F(PostRaceUpdate, LossPrizeOnlyWithoutAFoulAndWithinTheLimit) {
  results.PlayerFouled = true;
  Run(RaceLocationType::Room);
  EXPECT_EQ(store.coins, 1000);
  EXPECT_EQ(BusinessExtension::ExtraLoginInfoBusinessExtension::DpLosses(), 0);
  results.PlayerFouled = false;
  Run(RaceLocationType::Room);
  Run(RaceLocationType::Room);
  EXPECT_EQ(store.coins, 1015);  // one loss prize, the limit is 1
  EXPECT_EQ(BusinessExtension::ExtraLoginInfoBusinessExtension::DpLosses(), 2);
}

// The first loss, at 10:00, stores 08:00 of that day. At 07:00 the next day a full day has not
// passed since then, so the counter goes on to 2 and no prize is paid. Just after 08:00 it starts
// again, and the loss being handled makes it 1.
TEST_F(PostRaceUpdate, DailyCountersResetAtTheResetHourOfTheNextDay) {
  Run(RaceLocationType::Room);  // a loss: stores today 08:00 as the reset time
  EXPECT_EQ(PlayerPrefs::GetInt(PostRaceDataUpdateHelper::DailyResetTimeKey),
            static_cast<int32_t>(kMonday + 8 * 3600));
  EXPECT_EQ(BusinessExtension::ExtraLoginInfoBusinessExtension::DpLosses(), 1);
  now = kMonday + kDay + 7 * 3600;  // the next day, before 08:00
  Run(RaceLocationType::Room);
  EXPECT_EQ(BusinessExtension::ExtraLoginInfoBusinessExtension::DpLosses(), 2);
  now = kMonday + kDay + 8 * 3600 + 1;  // just after
  Run(RaceLocationType::Room);
  EXPECT_EQ(BusinessExtension::ExtraLoginInfoBusinessExtension::DpLosses(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PostRaceDataUpdateHelper::DailyResetTimeKey),
            static_cast<int32_t>(kMonday + kDay + 8 * 3600));
  EXPECT_EQ(store.coins, 1000 + 15 + 15);  // a prize on each day's first loss
}

// The award covers each level above the old one up to the present one: from 1 to 3 that is levels
// 2 and 3, so 5 points and 500 coins. Equal levels, as in the direct call, give nothing.
TEST_F(PostRaceUpdate, TwoLevelsPassedGiveBothAwards) {
  results.Xp = 1500;  // level 1 before the race, 3 now
  Run(RaceLocationType::Room);
  EXPECT_EQ(store.points, 10 + 2 + 3);
  EXPECT_EQ(store.coins, 1000 + 15 + 200 + 300);  // a loss prize plus levels 2 and 3
  PostRaceDataUpdateHelper::CalculateLevelUpAward(3, 3);
  EXPECT_EQ(store.points, 15);
}

// Disqualification overrides the win set here: no prize, no stats and no missions. The level award
// still comes, since 2000 XP is level 2 and the store says 3.
TEST_F(PostRaceUpdate, DisqualifiedPlayerOnlyCountsTheRaceAndGetsLevelAwards) {
  race.player.Disqualified = true;
  Win();
  results.Xp = 2000;
  Run(RaceLocationType::Room);
  EXPECT_TRUE(missions.events.empty());
  EXPECT_EQ(missions.queueStarts, 0);
  EXPECT_FALSE(store.sent.has_value());
  EXPECT_TRUE(store.carBests.empty());
  EXPECT_EQ(ads.races, 1);
  EXPECT_EQ(store.coins, 1300);  // level 3's award only
}

// The whole list is compared, so the order of the notifications is checked too, and a lost race
// must add no win event.
TEST_F(PostRaceUpdate, CarClassesAboveSixReportAsSix) {
  results.UserCarClassID = 9;
  results.TotalPerfectShifts = 4;
  results.WasPerfectLaunch = true;
  Run(RaceLocationType::Room);
  EXPECT_EQ(missions.events,
            (std::vector<std::string>{"PerfectShifts/6/4", "PerfectLaunch/6", "RaceTime/et"}));
}

// A foul counts even though the race is marked as won: the campaign gets its summary with Foul
// set, and no notifications follow. The second run, finished cleanly, adds a summary with the
// car's parts and the win events, while coins stay at 1000 both times.
TEST_F(PostRaceUpdate, FouledOrUnfinishedCampaignRaceUploadsAFoulSummaryOnly) {
  results.SsUserCar = record.ChallengeSSUserCar;
  results.CurrentRound = 2;
  race.player.LineState = RaceCarLineState::Fouled;
  Win();
  Run(RaceLocationType::Campaign);
  ASSERT_EQ(missions.summaries.size(), 1u);
  EXPECT_TRUE(missions.summaries[0].Foul);
  EXPECT_EQ(missions.summaries[0].UserCarID, 11);
  EXPECT_EQ(missions.summaries[0].Round, 2);
  EXPECT_TRUE(missions.events.empty());
  EXPECT_EQ(store.coins, 1000);

  race.player.LineState = RaceCarLineState::Finished;
  record.ChallengeSSUserCar->UserCarParts = std::vector<SSUserCarPart>{{7}, {8}};
  results.CurrentTournament = 1;
  Run(RaceLocationType::Campaign);
  ASSERT_EQ(missions.summaries.size(), 2u);
  const RaceSummary& s = missions.summaries[1];
  EXPECT_FALSE(s.Foul);
  EXPECT_TRUE(s.Win);
  EXPECT_EQ(s.UserCarParts, (std::vector<int32_t>{7, 8}));
  // The first run queued no events, so the list starts with those of the second.
  EXPECT_EQ(missions.events[0], "CampaignWinA_12/4");
  EXPECT_EQ(missions.events[1], "CampaignWinB_12/4");
  EXPECT_EQ(store.coins, 1000);  // no win prize outside the rooms
}

TEST_F(PostRaceUpdate, DidNotFinishStillImprovesTheReactionTimeAndLiveRacesKeepHistory) {
  race.player.LineState = RaceCarLineState::Racing;
  race.player.ElapsedTime = 9000;
  race.player.ReactionTime = 0.2;
  store.stats.BestET = 10.9;
  store.stats.BestRT = 0.25;
  race.type = 0;
  race.opponent.CarKind = RaceCarKind::HumanOpponent;
  Run(RaceLocationType::Room);
  ASSERT_TRUE(store.sent.has_value());
  EXPECT_DOUBLE_EQ(store.sent->BestET, 10.9);
  EXPECT_DOUBLE_EQ(store.sent->BestRT, 0.2);
  EXPECT_TRUE(store.carBests.empty());
  ASSERT_EQ(store.history.size(), 1u);
  EXPECT_EQ(store.history[0].first, "u-other");
  EXPECT_EQ(store.history[0].second, static_cast<int64_t>(now));
}

// The stage's prize and start date are handed on with the win flag and the race's frame rate. This
// path sends no mission events and no stats.
TEST_F(PostRaceUpdate, DriversChallengeFinishesTheStageOnAWin) {
  Win();
  race.fps = 58;
  Run(RaceLocationType::DriversChallenge);
  EXPECT_EQ(challenge.stages, 1);
  ASSERT_TRUE(store.challengeFinish.has_value());
  EXPECT_EQ(*store.challengeFinish, std::make_tuple(500u, 1234.0, true, 58.0));
  EXPECT_TRUE(missions.events.empty());
  EXPECT_FALSE(store.sent.has_value());
}

// Half of 901 in whole coins is 450, which replaces the stored 400 because it is larger.
TEST_F(PostRaceUpdate, BiggestWinIsHalfTheCoinsOfARaceThePlayerWon) {
  Win();
  results.Coins = 901;
  store.stats.BiggestWin = 400;
  Run(RaceLocationType::Room);
  EXPECT_EQ(store.sent->BiggestWin, 450);
}

}  // namespace
