// Applying a claimed race to the real player store, the street credit and event points that
// follow, and the race finish at the game-server double: the pink-slip finish that waits for the
// reply, the immediate claim, a second finish and its force.
#include <gtest/gtest.h>

#include "api/vc_web_race_requests.h"
#include "lobby/lobby_neighbours.h"
#include "model/user_car.h"
#include "race/race_notifications.h"
#include "tests/lobby/challenge_double_fixture.h"

namespace lobbytest {
namespace {

// Counts the posts of a few notifications and keeps their payloads.
class Posts : public NotificationObserver {
 public:
  // Subscribes one handler under three names, so a test that checks the size of `seen` also proves
  // that the other two notifications were not posted.
  Posts() {
    auto& center = NSNotificationCenter::DefaultCenter();
    for (const std::string_view name :
         {StreetCreditChangedNotification, RaceEventPointsChangedNotification,
          PinkSlipCarWonNotification}) {
      center.AddObserver<&Posts::On>(this, name);
    }
  }
  // Appends in arrival order and never clears itself. A test that counts posts per case has to
  // empty `seen` first.
  void On(const NSNotification& n) { seen.push_back({n.Name, n.UserInfo}); }
  std::vector<std::pair<std::string, Json>> seen;
};

// Members are built before SetUp runs, so the observer is already subscribed when the manager is
// set up. Each test gets a fresh fixture and starts from 1000 coins, the base for the totals
// expected below.
class ClaimsTest : public ChallengeDoubleTest {
 protected:
  void SetUp() override {
    ChallengeDoubleTest::SetUp();
    player().SetCoins(1000);
  }
  // A race the player (the challenger) took part in, with a pool of 101.
  std::shared_ptr<SSRace> Settled(Json extra) const {
    // The pool is odd on purpose of the split: half of 101 is paid as 50, so a tie gives 1050 and
    // shows the rounding down. Entries in `extra` replace these defaults, and no winner or loser
    // is set unless the caller passes one.
    Json fields = {{SSRace::kRaceIDKey, "r-1"}, {SSRace::kBettingPoolAmountKey, 101}};
    fields.update(extra);
    return Race("c-1", fields);
  }
  Posts posts;
  LobbyAchievementsService achievements;
  // Must stay declared after `achievements`: members are destroyed in reverse order, so the
  // installation ends while the service it refers to still exists.
  SlotInstallation<LobbyAchievementsService> achievementsInstalled =
      ServiceSlot<LobbyAchievementsService>::InstallScoped(achievements);
};

// The first two rows name the player as winner as well, which shows that both-lose and tie are
// decided before the winner is looked at. Empty ids count like absent ones, and a lone loser id is
// enough to make the other side the winner: with the opponent as loser the player gets 1000 + 101
// = 1101.
TEST_F(ClaimsTest, TheOutcomeDecidesLossSplitOrRewards) {
  struct Case {
    const char* name;
    Json fields;
    int32_t coins;
  };
  const std::string me = userId;
  const std::vector<Case> cases = {
      {"both lose", {{SSRace::kBothLoseKey, true}, {SSRace::kWinnerKey, me}}, 1000},
      {"a tie", {{SSRace::kTieKey, true}, {SSRace::kWinnerKey, me}}, 1050},
      {"no winner, no loser", Json::object(), 1050},
      {"empty winner and loser", {{SSRace::kWinnerKey, ""}, {SSRace::kLoserKey, ""}}, 1050},
      {"the player won", {{SSRace::kWinnerKey, me}}, 1101},
      {"the opponent won", {{SSRace::kWinnerKey, kOpponent}}, 1000},
      {"only the player lost", {{SSRace::kLoserKey, me}}, 1000},
      {"only the opponent lost", {{SSRace::kLoserKey, kOpponent}}, 1101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store keeps its balance from one case to the next, so without this reset the payouts
    // would add up.
    player().SetCoins(1000);
    manager().HandleClaim(Settled(c.fields), nullptr);
    EXPECT_EQ(player().Coins(), c.coins);
  }
  // A claim without a race changes nothing and is reported.
  player().SetCoins(1000);
  manager().HandleClaim(nullptr, nullptr);
  EXPECT_EQ(player().Coins(), 1000);
  EXPECT_TRUE(Logged("HandleClaim without a race"));
}

// The pink-slip bonus needs both the player's own side and non-zero event points on that side.
// With 5 points the bonus of 40 is reported, with 0 points it becomes 0, and values under the
// challengee's keys are ignored because the player is the challenger here.
TEST_F(ClaimsTest, AWonPinkSlipAddsTheCarWithTheSidesBonus) {
  struct Case {
    const char* name;
    Json fields;
    int32_t bonus;
  };
  const std::vector<Case> cases = {
      {"challenger with event points",
       {{SSRace::kChallengerEPKey, 5}, {SSRace::kChallengerPinkslipBonusKey, 40}},
       40},
      {"challenger without event points",
       {{SSRace::kChallengerEPKey, 0}, {SSRace::kChallengerPinkslipBonusKey, 40}},
       0},
      {"the other side's bonus is not the player's",
       {{SSRace::kChallengeeEPKey, 5}, {SSRace::kChallengeePinkslipBonusKey, 40}},
       0},
  };
  // Raised before each use, so the cases add cars 71, 72 and 73 and LastUserCarID has to move
  // every time.
  int32_t carID = 70;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    posts.seen.clear();
    Json fields = {{SSRace::kWinnerKey, userId}, {SSRace::kPinkSlipCountKey, 2}};
    fields.update(c.fields);
    auto won = std::make_shared<UserCar>();
    won->UserCarID = ++carID;
    const size_t cars = player().Cars.size();
    manager().HandleClaim(Settled(fields), won);
    EXPECT_EQ(player().Cars.size(), cars + 1);
    // Compares pointers: the store holds the same object that was handed to the claim, not a copy.
    EXPECT_EQ(player().Cars.back(), won);
    EXPECT_EQ(player().LastUserCarID, carID);
    // Exactly one post: the 5 event points of the first case cause no event-points post of their
    // own, as no lobby is set.
    ASSERT_EQ(posts.seen.size(), 1u);
    EXPECT_EQ(posts.seen[0].first, PinkSlipCarWonNotification);
    EXPECT_EQ(posts.seen[0].second, (Json{{RaceNotificationKeys::EventPoints, c.bonus},
                                          {RaceNotificationKeys::UserCarID, carID}}));
  }
}

// The car is found by the id inside the race's challenge car record, and the loss date, buy-back
// cost and lock are then taken from the car passed to the claim.
TEST_F(ClaimsTest, ALostPinkSlipCopiesTheServersLossOntoThePlayersCar) {
  auto serverCar = std::make_shared<UserCar>();
  serverCar->UserCarID = 31;
  serverCar->LostPinkSlipDate = GameTimer::GetDateTimeFromEpoch(1798761600);
  serverCar->BuyBackCost = 2500;
  serverCar->Lock = true;
  const Json ownCar = {{"userCarID", 31}, {"carID", 1}};
  manager().HandleClaim(Settled({{SSRace::kWinnerKey, kOpponent},
                                 {SSRace::kPinkSlipCountKey, 2},
                                 {SSRace::kChallengeSSUserCarKey, ownCar}}),
                        serverCar);
  // The checks below read the front car, so the test stops here if that is not car 31. The pointer
  // stays valid for the later claims and shows their effect too.
  const auto car = player().Cars.front();
  ASSERT_EQ(car->UserCarID, 31);
  EXPECT_TRUE(car->LostPinkSlipDate);
  EXPECT_EQ(car->BuyBackCost, 2500);
  EXPECT_TRUE(car->Lock);
  EXPECT_EQ(player().Coins(), 1000);
  // A lost car that is not in the store, and a cash race: nothing copied.
  car->BuyBackCost = 0;
  manager().HandleClaim(Settled({{SSRace::kWinnerKey, kOpponent},
                                 {SSRace::kPinkSlipCountKey, 2},
                                 {SSRace::kChallengeSSUserCarKey, {{"userCarID", 99}}}}),
                        serverCar);
  // The car id matches this time, so the missing pink-slip count alone keeps the cost at 0 instead
  // of 2500.
  manager().HandleClaim(
      Settled({{SSRace::kWinnerKey, kOpponent}, {SSRace::kChallengeSSUserCarKey, ownCar}}),
      serverCar);
  EXPECT_EQ(car->BuyBackCost, 0);
}

// The new total decides: 249989 + 10 = 249999 stays below the threshold, 249990 + 10 = 250000
// reaches it, and a player who was already above it is reported again.
TEST_F(ClaimsTest, StreetCreditIsPostedSentAndUnlocksTheAchievementAtItsThreshold) {
  struct Case {
    int32_t before;
    bool unlocked;
  };
  for (const Case& c : std::vector<Case>{{249989, false}, {249990, true}, {260000, true}}) {
    SCOPED_TRACE(c.before);
    achievements.unlocked.clear();
    posts.seen.clear();
    player().StreetCredits = c.before;
    // The player is the challenger: the challenger's street credit is his.
    manager().HandleClaim(Settled({{SSRace::kWinnerKey, userId},
                                   {SSRace::kChallengeUserSCKey, 10},
                                   {SSRace::kBeingChallengedUserSCKey, -10}}),
                          nullptr);
    EXPECT_EQ(player().StreetCredits, c.before + 10);
    EXPECT_EQ(achievements.unlocked.size(), c.unlocked ? 1u : 0u);
    ASSERT_EQ(posts.seen.size(), 1u);
    EXPECT_EQ(posts.seen[0].second, (Json{{RaceNotificationKeys::StreetCreditDelta, 10}}));
  }
  // The new total went to the race room (action 26).
  ASSERT_TRUE(WaitForFrames(26, 3));
  // Three claims send three frames, and the last carries the total of the last case, 260000 + 10.
  EXPECT_EQ(FramesOf(26).back().data[0]["streetCredits"], 260010);
  // The challenged player's side, and no change at all.
  posts.seen.clear();
  // With the sides swapped the player's change is the challenged side's -4, so 260010 becomes
  // 260006. The challenger's 10 must not be used.
  manager().HandleClaim(Race("c-2", {{SSRace::kChallengeUserIDKey, kOpponent},
                                     {SSRace::kBeingChallengedUserIDKey, userId},
                                     {SSRace::kWinnerKey, kOpponent},
                                     {SSRace::kChallengeUserSCKey, 10},
                                     {SSRace::kBeingChallengedUserSCKey, -4}}),
                        nullptr);
  EXPECT_EQ(player().StreetCredits, 260006);
  manager().HandleClaim(Settled({{SSRace::kWinnerKey, userId}}), nullptr);
  // The one post left is from the claim before, as `seen` was not cleared in between.
  EXPECT_EQ(posts.seen.size(), 1u) << "no street credit, no post";
}

TEST_F(ClaimsTest, EventPointsCountOnlyInATurfWarRoomWithALobby) {
  FakeLobby lobby;
  // Builds a new race for each claim, so nothing an earlier claim may have changed in the record
  // affects the next.
  const auto race = [&] {
    return Settled({{SSRace::kWinnerKey, userId},
                    {SSRace::kChallengerEPKey, 7},
                    {SSRace::kChallengeeEPKey, 3}});
  };
  manager().InTurfWarRoom = true;
  manager().HandleClaim(race(), nullptr);  // no lobby
  manager().SetRaceLobbyView(&lobby);
  manager().InTurfWarRoom = false;
  manager().HandleClaim(race(), nullptr);  // not a turf-war room
  lobby.hasManager = false;
  manager().InTurfWarRoom = true;
  manager().HandleClaim(race(), nullptr);  // a lobby without its manager
  // Each of the three claims above lacks just one condition. The posts are checked without running
  // frames, so they have to be delivered inside HandleClaim.
  EXPECT_TRUE(posts.seen.empty());
  lobby.hasManager = true;
  manager().HandleClaim(race(), nullptr);
  ASSERT_EQ(posts.seen.size(), 1u);
  EXPECT_EQ(posts.seen[0].first, RaceEventPointsChangedNotification);
  // The player is the challenger, so 7 is reported and not the challengee's 3.
  EXPECT_EQ(posts.seen[0].second, (Json{{RaceNotificationKeys::EventPoints, 7}}));
}

class RaceFinishTest : public ClaimsTest {
 protected:
  // The double keeps the settled record of race r-1: the player won the pool of 300.
  void StoreSettled(int pinkSlips) {
    // The pool of 300 differs from the 101 of the local races, so a coin total tells which record
    // was claimed.
    const Json record = RaceRecord("c-1", {{SSRace::kRaceIDKey, "r-1"},
                                           {SSRace::kWinnerKey, userId},
                                           {SSRace::kBettingPoolAmountKey, 300},
                                           {SSRace::kPinkSlipCountKey, pinkSlips}});
    server->WithState([&](devserver::StateStore& state) {
      state.StoreRace("r-1", userId, kOpponent, record.dump(), 1798761600);
    });
  }
  size_t Finishes() const { return Record("race/finish").size(); }
};

TEST_F(RaceFinishTest, APinkSlipFinishWaitsForTheServersRecordOthersClaimAtOnce) {
  StoreSettled(2);
  // This local race has no winner and no pool. The 300 coins can therefore come only from the
  // record in the reply.
  const auto current = Race("c-1", {{SSRace::kRaceIDKey, "r-1"}, {SSRace::kPinkSlipCountKey, 2}});
  manager().SetChallengeCurrentRace(current);
  std::shared_ptr<SSRace> finished;
  manager().RaceFinish(
      current, true, false, false, 0,
      [&](std::shared_ptr<SSRace> race) { finished = std::move(race); }, 0.0, true, nullptr, false);
  // Has to be checked before Pump, which runs the frames that bring the reply.
  EXPECT_EQ(player().Coins(), 1000) << "nothing is claimed before the reply";
  ASSERT_TRUE(Pump([&] { return finished != nullptr; }));
  EXPECT_EQ(finished->BettingPoolAmount, 300);
  EXPECT_EQ(player().Coins(), 1300);
  EXPECT_TRUE(current->WasRaceFinishSent);

  // A cash race with claim at once: the claim is the local record's, the finish is sent.
  const auto cash = Settled({{SSRace::kWinnerKey, userId}});
  manager().SetChallengeCurrentRace(cash);
  manager().RaceFinish(cash);
  // 1300 + 101 from the local pool, checked before any wait, so the claim happened inside the
  // call.
  EXPECT_EQ(player().Coins(), 1401);
  ASSERT_TRUE(WaitForRequests("race/finish", 2));
}

TEST_F(RaceFinishTest, ASecondFinishSendsNothingUnlessForced) {
  StoreSettled(0);
  const auto current = Race("c-1", {{SSRace::kRaceIDKey, "r-1"}});
  manager().SetChallengeCurrentRace(current);
  int replies = 0;
  const auto finish = [&](bool force) {
    manager().RaceFinish(
        current, true, false, false, 0, [&](std::shared_ptr<SSRace>) { ++replies; }, 0.0, false,
        nullptr, force);
  };
  // The reply is awaited before the next call, so the second finish is refused for a race whose
  // first finish is complete.
  finish(false);
  ASSERT_TRUE(Pump([&] { return replies == 1; }));
  finish(false);
  EXPECT_TRUE(Logged("the race finish of race r-1 was sent already"));
  finish(true);
  ASSERT_TRUE(Pump([&] { return replies == 2; }));
  EXPECT_EQ(Finishes(), 2u);
  // Two replies of 300 each on top of 1000. The refused finish adds nothing, while a forced one
  // pays the same race again.
  EXPECT_EQ(player().Coins(), 1600) << "each reply's claim is applied";
  // No current race: an error, nothing sent; a reply without a record reaches the failure.
  manager().SetChallengeCurrentRace(nullptr);
  manager().RaceFinish(current);
  EXPECT_TRUE(Logged("a race finish without a current race"));
  const auto unknown = Race("c-9", {{SSRace::kRaceIDKey, "r-unknown"}});
  manager().SetChallengeCurrentRace(unknown);
  // The outer optional tells whether the failure callback ran, the inner one whether it was given
  // an error. Here it runs with an empty error, which a single optional could not tell apart from
  // no call.
  std::optional<std::optional<Error>> failure;
  manager().RaceFinish(
      unknown, true, false, false, 0, nullptr, 0.0, false,
      [&](std::optional<Error> error) { failure = error; }, false);
  ASSERT_TRUE(Pump([&] { return failure.has_value(); }));
  EXPECT_FALSE(failure->has_value());
  // Two finishes for r-1 and one for r-unknown. The refused one and the one without a current race
  // never reached the double.
  EXPECT_EQ(Finishes(), 3u);
}

}  // namespace
}  // namespace lobbytest
