// The turf-war core on the engine's clock, without a server: the event store's sorting of the
// log-in events, the manager's event, leg, city, rank and prize queries, the claim bookkeeping
// that refuses before any request, the state machine's moves that need no reply, and the leg
// notifier.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/loading/loading_finish_slots.h"
#include "app/loading/loading_slots.h"
#include "engine/engine.h"
#include "foundation/game_timer.h"
#include "foundation/notification_center.h"
#include "model/extra_login_info.h"
#include "model/inventory_item.h"
#include "model/team.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_libraries.h"
#include "staticdata/static_data_library_manager.h"
#include "teams/turf_war/turf_war_startup.h"
#include "teams/turf_war/vc_turf_war_event_leg_helper.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "tests/staticdata/library_loading.h"
#include "tests/support/log_capture.h"

namespace {

using EventPtr = std::shared_ptr<TurfWarEvent>;
using LegPtr = std::shared_ptr<TurfWarEventLeg>;

// Start and end are seconds on the same clock as the fixture's now.
LegPtr Leg(int32_t id, double start, double end) {
  auto leg = std::make_shared<TurfWarEventLeg>();
  leg->TurfWarEventLegID = id;
  leg->StartDate = start;
  leg->EndDate = end;
  return leg;
}

// Builds an event with the defaults most tests share: the team type, one city with id 31 and no
// legs. Times are in seconds, but the validation period is in minutes, so 10 means 600 s after the
// end.
EventPtr Event(int32_t id, double start, double end, TurfWarEventType type = TurfWarEventType::TurfWar,
               std::vector<int32_t> cities = {31}, std::vector<LegPtr> legs = {}) {
  auto event = std::make_shared<TurfWarEvent>();
  event->TurfWarEventID = id;
  event->Type = type;
  event->StartDate = start;
  event->EndDate = end;
  event->ValidationDurationInMinutes = 10;
  // Creates the list even when no city follows, so an event built with {} has an empty list rather
  // than none.
  event->TurfWarCities.emplace();
  for (const int32_t cityID : cities) {
    auto city = std::make_shared<TurfWarCity>();
    city->TurfWarCityID = cityID;
    // The order differs from the id by 100, so a query that mixed them up would be noticed: city
    // 31 has order 131.
    city->CampaignOrder = cityID + 100;
    event->TurfWarCities->push_back(city);
  }
  event->TurfWarEventLegs = std::move(legs);
  return event;
}

// Records the turf-war notifications in order, with the leg each carried.
class Recorder : public NotificationObserver {
 public:
  // Subscribes to all five names at once, so the recorded sequence also shows notifications that a
  // test did not expect. It has to be created before the step whose notifications are wanted.
  Recorder() {
    for (const char* name :
         {TurfWarNotifications::Started, TurfWarNotifications::LegChanged,
          TurfWarNotifications::EventEnded, TurfWarNotifications::CalculatingResults,
          TurfWarNotifications::EventListUpdated}) {
      NSNotificationCenter::DefaultCenter().AddObserver<&Recorder::Heard>(this, name);
    }
  }
  // Appends one entry to each of the three lists, so the same index describes the same
  // notification in all of them.
  void Heard(const NSNotification& notification) {
    names.push_back(notification.Name);
    legs.push_back(TurfWarNotifications::LegOf(notification));
    // A leg entry that holds null and a missing entry both give a null leg. This flag tells them
    // apart.
    legEntries.push_back(TurfWarNotifications::HasLegEntry(notification));
  }
  std::vector<std::string> names;
  std::vector<LegPtr> legs;
  std::vector<bool> legEntries;
};

// Holds a clock that the tests move by hand, plus a player with a team and log-in data. The store
// and its managers are reached through shared instances, so tests change the data through extras
// and then ask the store to load or query it.
class TurfWarCoreTest : public testing::Test {
 protected:
  TurfWarCoreTest() {
    // The lambda reads now at each call, so assigning to now is enough to move the engine's time;
    // nothing has to wait.
    engine.SetUtcNowOverride([this] { return now; });
    // The user data and the fixture share this object, so later changes to extras are seen without
    // setting it again.
    UserDataManager::SharedInstance().ExtraLoginInfo = extras;
    auto user = std::make_shared<User>();
    // The player and team ids differ so that the rank test can tell which one a manager looks for.
    user->UserID = "player-1";
    user->SetTeamID(std::string("team-9"));
    UserDataManager::SharedInstance().SetUser(user);
  }
  // The body runs before the members are destroyed, so the engine and its clock still exist during
  // the quit call.
  ~TurfWarCoreTest() override { UserDataManager::OnApplicationQuit(); }

  VCTurfWarEventStore& store() { return VCTurfWarEventStore::SharedInstance(); }
  // Dereferences without a check, so it is meant for the two event types that have a manager;
  // other numbers give null from the store.
  VCTurfWarManager& manager(TurfWarEventType type = TurfWarEventType::TurfWar) {
    return *store().GetTurfWarManager(type);
  }

  // Declared before the engine, so it is initialised first and outlives it. The engine's clock
  // override reads it.
  double now = 1000;
  Engine engine;
  std::shared_ptr<ExtraLoginInfo> extras = std::make_shared<ExtraLoginInfo>();
};

TEST_F(TurfWarCoreTest, EventsSortIntoPreviousCurrentAndNextByTheServerClock) {
  // The time is 1000 and an id of 0 means no event. In the first case 100-200 has ended, 900-1100
  // is running and 2000 is the nearest future start, giving 1, 2 and 3 although the list is out of
  // order.
  const struct {
    const char* name;
    std::vector<EventPtr> events;
    int32_t previous, current, next;
  } cases[] = {
      {"ended, running and two future",
       {Event(4, 3000, 3500), Event(1, 100, 200), Event(3, 2000, 2500), Event(2, 900, 1100)},
       1, 2, 3},
      {"only ended: the later start is current", {Event(5, 100, 200), Event(6, 300, 400)}, 0, 6, 0},
      {"an end at now is running", {Event(7, 500, 1000)}, 0, 7, 0},
      {"a start at now is running, not future", {Event(8, 1000, 1200)}, 0, 8, 0},
      {"equal future starts: the first in order", {Event(9, 2000, 2100), Event(10, 2000, 2200)},
       0, 0, 9},
      {"a later running event replaces an earlier one",
       {Event(11, 500, 1500), Event(12, 800, 1200)}, 0, 12, 0},
      {"events of the other type are not sorted here",
       {Event(13, 900, 1100, TurfWarEventType::RacerShowdown)}, 0, 0, 0},
      {"no events", {}, 0, 0, 0},
  };
  // Turns a missing event into 0, so the events in the table need ids other than 0.
  const auto id = [](const EventPtr& event) { return event ? event->TurfWarEventID : 0; };
  for (const auto& c : cases) {
    extras->CurrentTurfWarEvents = c.events;
    // The cases share one store, so each load must also empty the slots that the case before it
    // filled. The second case, for example, expects no previous event after the first one set it.
    store().LoadTurfWarEvents();
    EXPECT_EQ(id(manager().PrevTurfWarEvent), c.previous) << c.name;
    EXPECT_EQ(id(manager().CurrentTurfWarEvent), c.current) << c.name;
    EXPECT_EQ(id(manager().NextTurfWarEvent), c.next) << c.name;
  }
  extras->CurrentTurfWarEvents = {Event(13, 900, 1100, TurfWarEventType::RacerShowdown)};
  store().LoadTurfWarEvents();
  EXPECT_EQ(id(manager(TurfWarEventType::RacerShowdown).CurrentTurfWarEvent), 13);
  // Numbers on either side of the valid types give null instead of reading outside the managers.
  EXPECT_EQ(store().GetTurfWarManager(2), nullptr);
  EXPECT_EQ(store().GetTurfWarManager(-1), nullptr);
}

TEST_F(TurfWarCoreTest, EventStateFollowsStartEndAndValidation) {
  // The arguments are the previous, current and next event. The state is worked out from the
  // current one, here 1000 to 2000.
  manager().UpdateEventList(nullptr, Event(1, 1000, 2000), nullptr);
  // Start and end both count as running, so 1000 and 2000 give 1. State 2 covers the time before
  // the start as well as the validation after the end. That lasts 10 minutes, so 2000 + 600 = 2600
  // is the first moment with state 3.
  const struct {
    double now;
    int32_t state;
  } cases[] = {{999, 2}, {1000, 1}, {2000, 1}, {2001, 2}, {2599, 2}, {2600, 3}};
  for (const auto& c : cases) {
    now = c.now;
    EXPECT_EQ(manager().GetCurrentEventState(), c.state) << c.now;
  }
  manager().UpdateEventList(nullptr, nullptr, nullptr);
  EXPECT_EQ(manager().GetCurrentEventState(), 0);
}

TEST_F(TurfWarCoreTest, LegQueries) {
  auto& m = manager();
  m.UpdateEventList(nullptr,
                    Event(1, 900, 3000, TurfWarEventType::TurfWar, {31},
                          {Leg(11, 1000, 1499), Leg(12, 1500, 1799), Leg(13, 1800, 2000)}),
                    nullptr);
  const auto legID = [](const LegPtr& leg) { return leg ? leg->TurfWarEventLegID : 0; };
  // The two queries treat a start differently. At 1500 the index is already 1, but the current leg
  // is still 11, because a leg becomes current only after its start, at 1501. At 950 and 2500 no
  // leg holds the time and the index is the last one, 2; at 2500 leg 13 also stays current
  // although it has ended.
  const struct {
    double now;
    int32_t leg;
    int32_t index;
  } cases[] = {{950, 0, 2}, {1000, 0, 0}, {1001, 11, 0}, {1500, 11, 1}, {1501, 12, 1},
               {2500, 13, 2}};
  for (const auto& c : cases) {
    now = c.now;
    EXPECT_EQ(legID(m.FindCurrentEventLeg()), c.leg) << c.now;
    EXPECT_EQ(m.GetCurrentEventLegIndex(), c.index) << c.now;
  }
  // Legs [1000-1499] and [1600-2000] at 1550: no leg holds the time, so the last index; the leg
  // that started last is still the current one.
  m.UpdateEventList(nullptr,
                    Event(2, 900, 3000, TurfWarEventType::TurfWar, {31},
                          {Leg(21, 1000, 1499), Leg(22, 1600, 2000)}),
                    nullptr);
  now = 1550;
  EXPECT_EQ(m.GetCurrentEventLegIndex(), 1);
  EXPECT_EQ(legID(m.FindCurrentEventLeg()), 21);
  // At 1550 the event itself is still running, so the live query agrees with the plain one
  // although the time lies between two legs.
  EXPECT_EQ(legID(m.FindCurrentEventLegIfEventLive()), 21);
  // One second past the event's end, the live query gives nothing.
  now = 3001;
  EXPECT_EQ(m.FindCurrentEventLegIfEventLive(), nullptr);
  m.UpdateEventList(nullptr, Event(3, 900, 3000), nullptr);
  // Without legs there is no last index to fall back on, so the result is -1, the same as without
  // an event.
  EXPECT_EQ(m.GetCurrentEventLegIndex(), -1);
  m.UpdateEventList(nullptr, nullptr, nullptr);
  EXPECT_EQ(m.GetCurrentEventLegIndex(), -1);
  EXPECT_EQ(m.FindCurrentEventLeg(), nullptr);
}

TEST_F(TurfWarCoreTest, CityQueriesAndTheClaimStateWithoutAnEvent) {
  auto& m = manager();
  // Without an event the three city queries answer -1, which callers must expect before they use
  // the value as an id or index.
  EXPECT_EQ(m.GetCurrentEventCityID(), -1);
  EXPECT_EQ(m.GetCurrentEventCityIndex(), -1);
  EXPECT_EQ(m.GetCurrentEventCityCampaignOrder(), -1);
  EXPECT_EQ(m.TurfWarPrizeClaimStateForCurrentEvent(), 2);
  m.UpdateEventList(nullptr, Event(1, 900, 3000, TurfWarEventType::TurfWar, {31, 32}), nullptr);
  EXPECT_EQ(m.GetCurrentEventCityID(), 31);
  // The city index is the same number as the city id here, not the position in the event's list,
  // which would be 0.
  EXPECT_EQ(m.GetCurrentEventCityIndex(), 31);
  EXPECT_EQ(m.GetCurrentEventCityCampaignOrder(), 131);
  // An event without cities.
  m.UpdateEventList(nullptr, Event(2, 900, 3000, TurfWarEventType::TurfWar, {}), nullptr);
  EXPECT_EQ(m.GetCurrentEventCityID(), -1);
  // Without a city there is no board to look up, and the rank is 0.
  EXPECT_EQ(m.GetTeamRankForTurfWarEvent(), 0);
}

TEST_F(TurfWarCoreTest, RankByTeamOrByPlayerFromTheCachedBoard) {
  // A row's TeamID holds either a team or a player id, so both kinds can stand on one board.
  const auto score = [](std::string id, int64_t rank) {
    auto row = std::make_shared<TeamLeaderboardScore>();
    row->TeamID = std::move(id);
    row->Rank = rank;
    return row;
  };
  // Boards are cached under an id made from event and city. This one holds the player at rank 2
  // and the team at rank 3, so the answer shows which id was matched.
  store().TeamLeaderboards[VCTurfWarEventStore::GenerateEventID(1, 31)] = {
      score("team-3", 1), score("player-1", 2), score("team-9", 3)};
  // The rank is a 64-bit number, while the query returns 32 bits. A rank of 2^40 tests the
  // conversion.
  store().TeamLeaderboards[VCTurfWarEventStore::GenerateEventID(2, 31)] = {
      score("player-1", int64_t{1} << 40)};
  auto& team = manager(TurfWarEventType::TurfWar);
  auto& solo = manager(TurfWarEventType::RacerShowdown);
  team.UpdateEventList(nullptr, Event(1, 900, 3000), nullptr);
  solo.UpdateEventList(nullptr, Event(1, 900, 3000, TurfWarEventType::RacerShowdown), nullptr);
  EXPECT_EQ(team.GetTeamRankForTurfWarEvent(), 3);
  // The solo manager reads the same cached board as the team manager but looks for the player's
  // id.
  EXPECT_EQ(solo.GetTeamRankForTurfWarEvent(), 2);
  solo.UpdateEventList(nullptr, Event(2, 900, 3000, TurfWarEventType::RacerShowdown), nullptr);
  // The rank is limited to the largest 32-bit value. Cutting 2^40 down to its low 32 bits would
  // give 0, which means no rank.
  EXPECT_EQ(solo.GetTeamRankForTurfWarEvent(), std::numeric_limits<int32_t>::max());
  team.UpdateEventList(nullptr, Event(5, 900, 3000), nullptr);
  // Event 5 has no cached board, so the rank is 0.
  EXPECT_EQ(team.GetTeamRankForTurfWarEvent(), 0);
}

TEST_F(TurfWarCoreTest, MostValuableRewardAndGrandPrize) {
  // The item gets the same id as its reward, so a check on the item's id also names the reward it
  // came from.
  const auto reward = [](int32_t id, bool featured) {
    auto r = std::make_shared<LeaderboardTierReward>();
    r->LeaderboardTierRewardID = id;
    r->Featured = featured;
    r->RewardItem = std::make_shared<InventoryItem>(id);
    return r;
  };
  const auto node = [](int32_t min, int32_t max, ILeaderboardRewardListItemNode::RewardList list) {
    auto tier = std::make_shared<LeaderboardTier>();
    tier->Min = min;
    tier->Max = max;
    return std::make_shared<LeaderboardRewardListItemNode>(tier, std::move(list));
  };
  // The board has a tier with a featured second reward, two tiers for ranks 2 to 10 of which the
  // first is empty, and a tier without a featured reward. Each lookup below depends on one of
  // these.
  VCTurfWarEventStore::NodeList board = {node(1, 1, {reward(1, false), reward(2, true)}),
                                         node(2, 10, {}), node(2, 10, {reward(3, false)}),
                                         node(11, 50, {reward(4, false), reward(5, false)})};
  store().TeamRewards[VCTurfWarEventStore::GenerateEventID(1, 31)] = board;
  auto& m = manager();
  const auto id = [](const std::shared_ptr<LeaderboardTierReward>& r) {
    return r ? r->LeaderboardTierRewardID : 0;
  };
  // At rank 1 the featured reward 2 wins over reward 1, which comes first in the list.
  EXPECT_EQ(id(m.GetMostValuableRewardForTurfWarCity(1, 31, 1)), 2);
  // Rank 5 matches both tiers for 2 to 10. The empty one does not end the search, so reward 3 of
  // the next one is found.
  EXPECT_EQ(id(m.GetMostValuableRewardForTurfWarCity(1, 31, 5)), 3);
  // The upper bound belongs to the tier, so 50 still matches. With nothing featured, the first
  // reward is taken; at 51 no tier matches.
  EXPECT_EQ(id(m.GetMostValuableRewardForTurfWarCity(1, 31, 50)), 4);
  EXPECT_EQ(id(m.GetMostValuableRewardForTurfWarCity(1, 31, 51)), 0);
  EXPECT_EQ(id(m.GetMostValuableRewardForTurfWarCity(1, 32, 1)), 0);
  // The grand prize is the item of the featured reward, and a null board is accepted.
  const auto grand = VCTurfWarManager::GetEventGrandPrizeCarForLeaderboardArray(&board);
  ASSERT_NE(grand, nullptr);
  EXPECT_EQ(grand->ID(), 2);
  EXPECT_EQ(VCTurfWarManager::GetEventGrandPrizeCarForLeaderboardArray(nullptr), nullptr);
  VCTurfWarEventStore::NodeList unfeatured = {node(1, 1, {reward(1, false)})};
  // Unlike the reward lookup above, the grand prize does not fall back to the first reward when
  // none is featured.
  EXPECT_EQ(VCTurfWarManager::GetEventGrandPrizeCarForLeaderboardArray(&unfeatured), nullptr);
}

TEST_F(TurfWarCoreTest, ClaimBookkeepingRefusesLocallyAndMarksEveryMatch) {
  const auto status = [](int32_t event, int32_t city, int32_t state) {
    auto s = std::make_shared<UserTurfWarStatus>();
    s->TurfWarEventID = event;
    s->TurfWarCityID = city;
    s->State = state;
    return s;
  };
  // The status for event 7 and city 3 is there twice on purpose, so that an update which stopped
  // at the first match would be noticed.
  extras->TurfWarStatuses = {status(7, 3, 0), status(7, 3, 0), status(8, 3, 1), status(9, 3, 2)};
  auto& m = manager();
  // The manager holds an object of its own with the same ids, so an update has to reach it
  // separately from the log-in list.
  m.CurrentTurfWarEventStatus = status(7, 3, 0);
  // State 0 can still be claimed, while 1 cannot. An unknown pair of event and city counts as not
  // valid.
  EXPECT_TRUE(store().ValidTurfWarEventClaimStatus(7, 3));
  EXPECT_FALSE(store().ValidTurfWarEventClaimStatus(8, 3));
  EXPECT_FALSE(store().ValidTurfWarEventClaimStatus(7, 4));
  // Refused before anything is sent: zero ids, no status, claimed, refused.
  for (const auto& [event, city] : {std::pair{0, 3}, {7, 0}, {6, 3}, {8, 3}, {9, 3}}) {
    EXPECT_FALSE(store().HandleClaimForEventID(event, city, nullptr)) << event << "/" << city;
  }
  // Claimable only with a non-empty cached prize board.
  EXPECT_FALSE(store().IsTurfWarPrizeClaimableForEventID(7, 3));
  // An entry with an empty list is treated like no entry: having the key in the cache is not
  // enough.
  store().TeamRewards[VCTurfWarEventStore::GenerateEventID(7, 3)] = {};
  EXPECT_FALSE(store().IsTurfWarPrizeClaimableForEventID(7, 3));
  // One node makes the board non-empty, even though its tier has no rewards.
  store().TeamRewards[VCTurfWarEventStore::GenerateEventID(7, 3)] = {
      std::make_shared<LeaderboardRewardListItemNode>(std::make_shared<LeaderboardTier>(),
                                                      ILeaderboardRewardListItemNode::RewardList{})};
  EXPECT_TRUE(store().IsTurfWarPrizeClaimableForEventID(7, 3));

  // The event id is the middle argument here, whereas the calls above take it first. The number 3
  // is both the city and the new state in this call.
  store().UpdateTurfWarPrizeClaimState(3, 7, 3);
  EXPECT_EQ(extras->TurfWarStatuses[0]->State, 3);
  EXPECT_EQ(extras->TurfWarStatuses[1]->State, 3);
  // Event 8 has the same city but another event id, so its state stays 1: both ids have to match.
  EXPECT_EQ(extras->TurfWarStatuses[2]->State, 1);
  EXPECT_EQ(m.CurrentTurfWarEventStatus->State, 3);
  // The board is still cached, so it is the new state that makes the prize unclaimable.
  EXPECT_FALSE(store().IsTurfWarPrizeClaimableForEventID(7, 3));
  EXPECT_FALSE(store().HandleClaimForEventID(7, 3, nullptr));
}

TEST_F(TurfWarCoreTest, InitDecidesByTheEventAndTheResultsPeriod) {
  auto& m = manager();
  // No game settings are loaded here, so the period is 12 minutes, or 720 s. From 700 to 1000 is
  // 300 s, which is still within it; 13 minutes are 780 s, which is past it.
  const struct {
    const char* name;
    EventPtr event;
    double now;
    std::string_view state;
  } cases[] = {
      {"no event", nullptr, 1000, VCTurfWarStateClaim::kName},
      {"5 minutes after the end (12-minute default period)", Event(1, 100, 700), 1000,
       VCTurfWarStateCalcResult::kName},
      {"13 minutes after the end", Event(1, 100, 700), 700 + 13 * 60,
       VCTurfWarStateClaim::kName},
      {"before the start", Event(1, 2000, 3000), 1000, VCTurfWarStateCalcResult::kName},
  };
  for (const auto& c : cases) {
    now = c.now;
    // The case with an event also gets a next event far in the future, and the case without one
    // gets none. The claim state in the first case is therefore reached with nothing scheduled.
    m.UpdateEventList(nullptr, c.event, c.event ? Event(99, 1e9, 1e9 + 10) : nullptr);
    // Init decides while it is being set, so the state read afterwards is the one it chose.
    m.SetState(std::make_unique<VCTurfWarStateInit>());
    ASSERT_NE(m.State(), nullptr) << c.name;
    EXPECT_EQ(m.State()->Name(), c.state) << c.name;
  }
}

TEST_F(TurfWarCoreTest, InsideARunningEventInitWaitsForTheCarCheck) {
  auto& m = manager();
  m.UpdateEventList(nullptr, Event(1, 900, 3000), nullptr);
  // The player has no current car: the check posts nothing and Init waits.
  m.SetState(std::make_unique<VCTurfWarStateInit>());
  // Inside a running event, Init does not choose at once as it does in the cases above. It stays
  // until a car check is posted.
  EXPECT_EQ(m.State()->Name(), VCTurfWarStateInit::kName);
  EXPECT_FALSE(store().IsTurfWarLive());
  // A car check of any manager decides.
  Recorder recorder;
  // The result says ineligible, yet the manager still goes to Race: Init waits for the check to be
  // made, not for a good answer.
  NSNotificationCenter::DefaultCenter().PostNotification(TurfWarNotifications::CarIneligible);
  EXPECT_EQ(m.State()->Name(), VCTurfWarStateRace::kName);
  EXPECT_TRUE(store().IsTurfWarLive());
  // The running event belongs to the team manager, so the solo event is not live and the search
  // finds this manager.
  EXPECT_FALSE(store().IsSinglePlayerShowdownLive());
  EXPECT_EQ(store().FindManagerWithCurrentEventIfLive(), &m);
  ASSERT_EQ(recorder.names, std::vector<std::string>{TurfWarNotifications::Started});
  // No leg has started: the start carries a null leg.
  EXPECT_TRUE(recorder.legEntries[0]);
  EXPECT_EQ(recorder.legs[0], nullptr);
}

TEST_F(TurfWarCoreTest, RaceAnnouncesLegsAndTheEndOnTheTick) {
  auto& m = manager();
  // The first leg ends at 1499 and the second starts at 1500; one second after each boundary is
  // used below, because a leg is current only after its start.
  const auto first = Leg(11, 1000, 1499);
  const auto second = Leg(12, 1500, 2000);
  m.UpdateEventList(nullptr, Event(1, 900, 2000, TurfWarEventType::TurfWar, {31}, {first, second}),
                    nullptr);
  now = 950;
  // Created before Race is entered, because entering it posts Started.
  Recorder recorder;
  m.SetState(std::make_unique<VCTurfWarStateRace>());
  m.HandleTimerLoop();
  // The first tick in Race raises the flag. The test lowers it by hand each time so that the next
  // raise can be seen.
  EXPECT_TRUE(m.NeedsLeaderboardUpdate);
  m.NeedsLeaderboardUpdate = false;
  // The first leg starts while Race holds none: it becomes current, announced without a leg.
  now = 1001;
  m.HandleTimerLoop();
  // Only 51 s have passed since the raise at 950, so the start of a leg does not raise the flag by
  // itself.
  EXPECT_FALSE(m.NeedsLeaderboardUpdate);
  // The flag is raised again once 60 s have passed since the last raise.
  now = 1011;
  m.HandleTimerLoop();
  EXPECT_TRUE(m.NeedsLeaderboardUpdate);
  m.NeedsLeaderboardUpdate = false;
  // Exactly 60 s after the raise at 1011 the flag stays down: more than 60 s are needed.
  now = 1071;
  m.HandleTimerLoop();
  EXPECT_FALSE(m.NeedsLeaderboardUpdate);
  now = 1501;
  m.HandleTimerLoop();
  EXPECT_TRUE(m.NeedsLeaderboardUpdate);
  // One second past the event's end. A single tick posts the end, moves to CalcResult and posts
  // the start of the calculation, in that order.
  now = 2001;
  m.HandleTimerLoop();
  EXPECT_EQ(m.State()->Name(), VCTurfWarStateCalcResult::kName);
  EXPECT_EQ(recorder.names,
            (std::vector<std::string>{TurfWarNotifications::Started, TurfWarNotifications::LegChanged,
                                      TurfWarNotifications::LegChanged, TurfWarNotifications::EventEnded,
                                      TurfWarNotifications::CalculatingResults}));
  // Started carries a null leg because no leg had begun at 950, while the first LegChanged has no
  // leg entry at all.
  EXPECT_EQ(recorder.legs[0], nullptr);
  EXPECT_FALSE(recorder.legEntries[1]);
  EXPECT_EQ(recorder.legs[2], first);  // the leg that ended
  EXPECT_EQ(recorder.legs[3], second);
  // CalcResult moves on once the event's own validation minutes have passed.
  now = 2600;
  // The end at 2000 plus 600 s is 2600, and at that exact second the state still holds; it moves
  // on at 2601. GetCurrentEventState already gives 3 at 2600, so the two differ by one moment.
  m.HandleTimerLoop();
  EXPECT_EQ(m.State()->Name(), VCTurfWarStateCalcResult::kName);
  now = 2601;
  m.HandleTimerLoop();
  EXPECT_EQ(m.State()->Name(), VCTurfWarStateClaim::kName);
}

// Reports a reload for as long as the flag is set, so a test can end the reload between two ticks.
struct Reloading : TurfWarReloadingService {
  bool IsReloading() override { return reloading; }
  bool reloading = true;
};

TEST_F(TurfWarCoreTest, WhileTheAppReloadsTheStateGetsNoSteps) {
  auto& m = manager();
  // The leg starts at 950, so Race is entered at 1000 with a leg already running.
  m.UpdateEventList(nullptr, Event(1, 900, 2000, TurfWarEventType::TurfWar, {31}, {Leg(11, 950, 2000)}), nullptr);
  now = 1000;
  m.SetState(std::make_unique<VCTurfWarStateRace>());
  Reloading reloading;
  // The result is kept in a variable because the installation lasts for its scope. It is declared
  // after the service it refers to and is therefore destroyed before it.
  auto installed = TurfWarReloading::InstallScoped(reloading);
  now = 2001;
  m.HandleTimerLoop();
  EXPECT_EQ(m.State()->Name(), VCTurfWarStateRace::kName) << "past the end, but reloading";
  // The tick was dropped as a whole, so the flag that the first tick in Race raises is still down
  // as well.
  EXPECT_FALSE(m.NeedsLeaderboardUpdate);
  reloading.reloading = false;
  // The time has not moved. The next tick after the reload makes up for the end of the event that
  // was held back.
  m.HandleTimerLoop();
  EXPECT_EQ(m.State()->Name(), VCTurfWarStateCalcResult::kName);
}

// Keeps the legs in the order they were announced and counts the ends, so extra or missing calls
// both show.
class LegListener : public ITurfWarEventHelperDelegate {
 public:
  void EventLegBegan(const LegPtr& leg) override { began.push_back(leg); }
  void EventRacingEnded() override { ++ended; }
  std::vector<LegPtr> began;
  int ended = 0;
};

TEST_F(TurfWarCoreTest, TheLegNotifierReadsTheLegFromItsManager) {
  auto& m = manager();
  const auto first = Leg(11, 1000, 1499);
  const auto second = Leg(12, 1500, 2000);
  m.UpdateEventList(nullptr, Event(1, 900, 2000, TurfWarEventType::TurfWar, {31}, {first, second}),
                    nullptr);
  LegListener listener;
  // The helper gets the listener and the manager as plain pointers, and both are declared before
  // it, so they outlive it.
  VCTurfWarEventLegHelper helper(&listener, &m);
  auto& center = NSNotificationCenter::DefaultCenter();
  now = 1200;
  // Posted without a leg. At 1200 the manager's live leg is the first one, and that is what the
  // listener gets.
  center.PostNotification(TurfWarNotifications::Started);
  now = 1600;
  // The notification carries the first leg, the one that ended, but at 1600 the manager's current
  // leg is the second. The listener must get the second, so the helper cannot pass on what it was
  // sent.
  center.PostNotificationWithExtraInfo(
      TurfWarNotifications::LegChanged,
      TurfWarNotifications::LegEntries{{TurfWarNotifications::kLegKey, first}});
  // The start of the calculation, not EventEnded, is what tells the listener that racing is over.
  center.PostNotification(TurfWarNotifications::CalculatingResults);
  EXPECT_EQ(listener.began, (std::vector<LegPtr>{first, second}));
  EXPECT_EQ(listener.ended, 1);
  // Outside the running event the manager has no live leg: nothing.
  now = 2100;
  center.PostNotification(TurfWarNotifications::Started);
  EXPECT_EQ(listener.began.size(), 2u);
  // The time goes back to 1600, where a leg is live again, so the silence that follows is due to
  // the removal and not to the clock.
  helper.Remove();
  now = 1600;
  center.PostNotification(TurfWarNotifications::Started);
  center.PostNotification(TurfWarNotifications::CalculatingResults);
  EXPECT_EQ(listener.began.size(), 2u);
  EXPECT_EQ(listener.ended, 1);
}

}  // namespace

namespace {

TEST(TurfWarResultsPeriod, TheGameSettingInMinutesOrTwelveMinutesWithoutSettings) {
  VCTurfWarDataLoadingHelper loader;
  // Without loaded settings the default of 12 minutes applies, returned in seconds: 12 * 60 = 720.
  EXPECT_EQ(loader.LoadTurfWarCalculateResultsPeriod(), 720.0);
  // Loads settings with an unrelated row, so the library counts as loaded while the period's row
  // is missing.
  storefixture::Load(StaticDataLibraryManager::SharedInstance().GameSettingsLibrary(),
                     std::vector{storefixture::SettingRow("MaxNumberOfFriends", 3)});
  testsupport::LogCapture log;
  // Loaded settings without the row read 0 minutes: asserted, and 0 s.
  EXPECT_EQ(loader.LoadTurfWarCalculateResultsPeriod(), 0.0);
  EXPECT_FALSE(log.Errors().empty());
  storefixture::Load(StaticDataLibraryManager::SharedInstance().GameSettingsLibrary(),
                     std::vector{storefixture::SettingRow("TurfWarEventResultValidatingDurationInMinutes", 2)});
  // The setting is in minutes and the result in seconds: 2 * 60 = 120.
  EXPECT_EQ(loader.LoadTurfWarCalculateResultsPeriod(), 120.0);
}

}  // namespace

namespace {

TEST_F(TurfWarCoreTest, TheStartUpSlotsPutBothManagersIntoInitAndBackground) {
  TurfWarStartup::InstallTurfWarSlots();
  // The slots are checked before they are called, since calling an empty one would fail in a less
  // clear way.
  ASSERT_TRUE(LoadingFinishSlotsOf().TurfWarToInit);
  ASSERT_TRUE(LoadingSlotsOf().TurfWarIsReady);
  ASSERT_TRUE(LoadingSlotsOf().TurfWarToBackground);
  EXPECT_TRUE(LoadingSlotsOf().TurfWarIsReady());
  // No events: Init decides Claim for both managers.
  store().LoadTurfWarEvents();
  // One call covers both managers, so neither has to be started by type.
  LoadingFinishSlotsOf().TurfWarToInit();
  EXPECT_EQ(manager(TurfWarEventType::TurfWar).State()->Name(), VCTurfWarStateClaim::kName);
  EXPECT_EQ(manager(TurfWarEventType::RacerShowdown).State()->Name(), VCTurfWarStateClaim::kName);
  // Background replaces the state that Init had chosen, here Claim.
  LoadingSlotsOf().TurfWarToBackground();
  EXPECT_EQ(manager(TurfWarEventType::TurfWar).State()->Name(), VCTurfWarStateBackground::kName);
  EXPECT_EQ(manager(TurfWarEventType::RacerShowdown).State()->Name(),
            VCTurfWarStateBackground::kName);
}

TEST_F(TurfWarCoreTest, AStartUpForAnotherPlayerForgetsThePreviousPlayersPrize) {
  auto status = std::make_shared<UserTurfWarStatus>();
  status->TurfWarEventID = 7;
  status->TurfWarCityID = 3;
  // The log-in data and the manager share one status object here. Its State is left at the
  // default, which the check below shows to be claimable.
  extras->TurfWarStatuses = {status};
  auto& m = manager();
  m.CurrentTurfWarEventStatus = status;
  m.TurfWarEligible = VCTurfWarManager::kEligible;
  // The first start-up is for player-1 and leaves that player's claim in place. It also gives the
  // second one a player to compare with.
  TurfWarStartup::EnterInit();
  EXPECT_TRUE(store().ValidTurfWarEventClaimStatus(7, 3));
  // The next start-up serves another player, whose log-in data holds no status.
  auto other = std::make_shared<User>();
  other->UserID = "player-2";
  UserDataManager::SharedInstance().SetUser(other);
  // Replaces the object that the fixture's extras points to, so the old status is no longer part
  // of the log-in data. What could still remain is what the manager holds itself.
  UserDataManager::SharedInstance().ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
  TurfWarStartup::EnterInit();
  // The manager outlives the change of player, so its status and eligibility have to be reset at
  // start-up. Otherwise the new player would start with the prize state of the previous one.
  EXPECT_EQ(m.CurrentTurfWarEventStatus, nullptr);
  EXPECT_EQ(m.TurfWarEligible, VCTurfWarManager::kIneligible);
  EXPECT_FALSE(store().ValidTurfWarEventClaimStatus(7, 3));
  // With no status left for event 7 and city 3, the claim is refused locally.
  EXPECT_FALSE(store().HandleClaimForEventID(7, 3, nullptr));
}

}  // namespace
