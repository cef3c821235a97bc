// The turf-war core against the game-server double running a season: the event list and the
// log-in extras, the loader's prize boards, leader boards and claim statuses with replies held and
// released out of order, and prize claims checked by the double (results still pending, no
// prize, claimed once, unknown city).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "api/vc_web_turf_wars_requests.h"
#include "devserver/dev_server.h"
#include "engine/engine.h"
#include "model/extra_login_info.h"
#include "model/login_extras_model_classes.h"
#include "model/owned_model_classes.h"
#include "model/player_model_classes.h"
#include "model/team.h"
#include "model/user.h"
#include "model/user_car.h"
#include "net/juv_network_process_manager.h"
#include "net/vc_system_settings.h"
#include "player/player_store_services.h"
#include "player/user_data_manager.h"
#include "player/offline_message_services.h"
#include "player/player_team_neighbours.h"
#include "teams/turf_war/turf_war_listable_maker.h"
#include "teams/turf_war/turf_war_services.h"
#include "teams/turf_war/turf_war_startup.h"
#include "teams/turf_war/vc_turf_war_states.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "tests/net/net_test_support.h"
#include "tests/support/double_settings.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using Json = nlohmann::ordered_json;

// The id also serves as the campaign order, so a list written in id order is in campaign order
// too: City(31) gives id 31, "City 31", order 31.
Json City(int id) { return Json{{"TurfWarCityID", id}, {"Name", "City " + std::to_string(id)}, {"CampaignOrder", id}}; }

// One tier for first place alone, with the given number as both its tier id and its reward id. The
// season passes the city's id, so a board found under the wrong key shows itself by its tier: city
// 32's board has tier 32.
Json Tiers(int rewardId) {
  return Json::array({Json{{"leaderboardTierID", rewardId}, {"min", 1}, {"max", 1},
                           {"rewards", Json::array({Json{{"leaderboardTierRewardID", rewardId},
                                                         {"tierID", rewardId},
                                                         {"itemType", "Cash"},
                                                         {"quantity", 500}}})}}});
}

// A season: event 7 ended an hour ago in cities 31-33, event 8 runs in city 31, event 9 ended
// but its results are still being validated.
Json Season() {
  // Dates are seconds relative to the double's clock. This event ended 3600 s ago and validates
  // for 10 minutes, so its results have been final for 3000 s and its prizes can be claimed.
  Json ended{{"TurfWarEventID", 7}, {"type", 0}, {"Name", "Spring"}, {"StartDate", -7200},
             {"EndDate", -3600}, {"ValidationDurationInMinutes", 10},
             {"turfWarCities", Json::array({City(31), City(32), City(33)})},
             {"turfWarEventLegs", Json::array({Json{{"TurfWarEventLegID", 70}, {"StartDate", -7200},
                                                    {"EndDate", -3600}}})}};
  // The leg ends at 600 while the event ends at 3600, so a test can tell whether it was given the
  // leg's end or the event's.
  Json running{{"TurfWarEventID", 8}, {"type", 0}, {"Name", "Summer"}, {"StartDate", -60},
               {"EndDate", 3600}, {"ValidationDurationInMinutes", 10},
               {"turfWarCities", Json::array({City(31)})},
               {"turfWarEventLegs", Json::array({Json{{"TurfWarEventLegID", 80}, {"StartDate", -60},
                                                      {"EndDate", 600}}})}};
  // Type 1 puts this event in the racer showdown's manager. It ended 60 s ago with 600 s of
  // validation, so 540 s must still pass before a claim is accepted.
  Json validating{{"TurfWarEventID", 9}, {"type", 1}, {"Name", "Showdown"}, {"StartDate", -900},
                  {"EndDate", -60}, {"ValidationDurationInMinutes", 10},
                  {"turfWarCities", Json::array({City(34)})}};
  Json boards = Json::array();
  // Event 7 gets prize tiers but no leader board in each city. The leader-board test needs that
  // gap: an empty answer leaves nothing in the cache.
  for (int city : {31, 32, 33}) {
    boards.push_back(Json{{"event", 7}, {"city", city}, {"tiers", Tiers(city)}});
  }
  boards.push_back(Json{{"event", 8}, {"city", 31},
                        {"leaderboard", Json::array({Json{{"__type", "TeamLeaderboardScore"},
                                                          {"rank", 1}}})}});
  // The reward names no item type and no quantity, so a claim credits nothing and the balances in
  // its reply stay as the player was created.
  const Json rewards = Json::array({Json{{"leaderboardTierRewardID", 31}, {"tierID", 31}}});
  // The statuses cover the ways a claim can go: 7/31 has rewards, 7/32 has a status without
  // rewards, 7/33 has no status at all, and 9/34 has rewards but its event is still validating.
  return Json{{"events", Json::array({ended, running, validating})},
              {"boards", boards},
              {"statuses", Json::array({Json{{"TurfWarEventID", 7}, {"TurfWarCityID", 31},
                                             {"EventName", "Spring"}, {"State", 0},
                                             {"rewards", rewards}, {"score", Json{{"rank", 1}}}},
                                        Json{{"TurfWarEventID", 7}, {"TurfWarCityID", 32},
                                             {"EventName", "Spring"}, {"State", 0}},
                                        Json{{"TurfWarEventID", 9}, {"TurfWarCityID", 34},
                                             {"State", 0}, {"rewards", rewards}}})},
              {"cities", Json::array({Json{{"TurfWarCityID", 31},
                                           {"details", Json{{"startDate", -60}, {"endDate", 3600},
                                                            {"pastTurfWarEventID", 7},
                                                            {"pastTurfWarTeamRank", 2}}},
                                           {"owner", Json{{"TeamID", "team-9"},
                                                          {"TurfWarEventID", 7}}}}})}};
}

// Writes each answer of a claim as one line of text, so a test can check the outcome, the event
// and city, and the number of answers from a single list.
struct RecordingClaims : ITurfWarEventClaimDelegate {
  std::vector<std::string> heard;
  // The reply may be null and is written as "null" then; otherwise its JSON follows the ids, as in
  // "claimed 7/31 {...}".
  void DidHandleClaimForTurfWarEvent(int32_t eventID, int32_t cityID, const Json* reply) override {
    heard.push_back("claimed " + std::to_string(eventID) + "/" + std::to_string(cityID) +
                    (reply ? " " + reply->dump() : " null"));
  }
  void ClaimFailedForTurfWarEvent(int32_t eventID, int32_t cityID, const Error& error) override {
    heard.push_back("failed " + std::to_string(eventID) + "/" + std::to_string(cityID) + " " +
                    std::to_string(error.IntValue()));
  }
};

// Runs the real turf-war store and its network requests against a double started afresh for each
// test. The store and the user data manager are singletons that outlast a test, so the constructor
// resets what it uses of them and points them at this test's player and server.
class TurfWarSeasonTest : public testing::Test {
 protected:
  // The model classes are registered before the first request is sent, so typed replies never
  // arrive ahead of their classes. Checks in here are EXPECT, since googletest's ASSERT macros
  // return from the function and cannot be used in a constructor.
  TurfWarSeasonTest() {
    testsupport::PaceFrames(engine);
    RegisterOwnedModelClasses();
    RegisterPlayerModelClasses();
    RegisterLoginExtrasModelClasses();
    RegisterTeamModelClasses();
    testsupport::ShareSigningSettings();
    JUVNetworkProcessManager::Instance().DefaultQueue();
    server = std::make_unique<devserver::DevServer>(testsupport::LoopbackDoubleOptions(dir.path()));
    const auto error = server->Start();
    // Start returns an error only on failure. The message after << is evaluated only when the
    // check fails, so the empty optional is not dereferenced on success.
    EXPECT_FALSE(error) << *error;
    EXPECT_TRUE(VCSystemSettings::SharedInstance().SetServerURL(server->BaseUrl()));
    EXPECT_FALSE(server->SetTurfWarSeason(Season()));
    // The same player has to exist on both sides: here in the double, with session key and team,
    // and below as the signed-in user of the game. The 1000 and 10 come back as balanceCoins and
    // balancePoints in the claim test's reply.
    server->WithState([&](devserver::StateStore& state) {
      userId = state.CreatePlayer("season-device", 1000, 10).userId;
      state.SetSessionKey(userId, kSessionKey);
      state.SetTeam(userId, "team-9");
    });
    // Must equal the key given to the double for this user above.
    JUVNetworkProcessManager::Instance().SessionKey = std::string(kSessionKey);
    auto user = std::make_shared<User>();
    user->UserID = userId;
    user->SetTeamID(std::string("team-9"));
    UserDataManager::SharedInstance().SetUser(user);
    // The manager shares this object with the fixture, so a test can plant log-in statuses through
    // extras and see there what the code under test replaces.
    UserDataManager::SharedInstance().ExtraLoginInfo = extras;
    // The store lives for the process: no events and no caches of an earlier test.
    store().LoadTurfWarEvents();
    store().TeamRewards.clear();
    store().TeamLeaderboards.clear();
  }
  // The body of a destructor runs before the members are destroyed, so the quit handling still
  // finds the engine, the server and the installed services alive.
  ~TurfWarSeasonTest() override { UserDataManager::OnApplicationQuit(); }

  VCTurfWarEventStore& store() { return VCTurfWarEventStore::SharedInstance(); }
  // The store's pointer is dereferenced unchecked, so ask only for a type that has a manager; the
  // tests use the team type and the racer showdown.
  VCTurfWarManager& manager(TurfWarEventType type = TurfWarEventType::TurfWar) {
    return *store().GetTurfWarManager(type);
  }
  // Counts from the start of the double, including what the set-up and LoadEvents sent. Where
  // earlier requests matter, a test takes a first count and compares against that.
  size_t Sent(const std::string& path) const {
    size_t count = 0;
    for (const auto& request : server->Requests()) count += request.path == path;
    return count;
  }
  bool WaitHeld(const std::string& path, size_t count) {
    // Waits for exactly this number, not at least this number: two held replies would not satisfy
    // a count of 1.
    return engine.RunUntil([&] { return server->HeldReplies(path) == count; }, 400'000);
  }
  // The events of the double's list sorted into the managers.
  void LoadEvents() {
    // The wait ends on the first current event, which means something only because the constructor
    // cleared the events of an earlier test. A failed ASSERT leaves just this helper, not the test
    // that called it.
    store().LoadTurfWarEventsAsync(TurfWarEventType::TurfWar);
    ASSERT_TRUE(engine.RunUntil([&] { return manager().CurrentTurfWarEvent != nullptr; }, 400'000));
  }

  static constexpr const char* kSessionKey = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
  // Members are destroyed in reverse order, so the order here matters: each scoped installation
  // goes before the object it installed, and the server stops before the directory it was given is
  // removed.
  testsupport::TempDir dir;
  Engine engine;
  nettest::RecordingServices network;
  SlotInstallation<JUVNetworkServices> installedNetwork = JUVNetworkServices::InstallScoped(network);
  PlayerStoreServices services;
  // A maker of our own: the prize boards list nothing and warn in it, not in the default.
  TurfWarListableMaker maker;
  SlotInstallation<TurfWarListableMaker> installedMaker = TurfWarListableMakers::InstallScoped(maker);
  std::unique_ptr<devserver::DevServer> server;
  std::string userId;
  std::shared_ptr<ExtraLoginInfo> extras = std::make_shared<ExtraLoginInfo>();
};

TEST_F(TurfWarSeasonTest, TheEventListSortsTheSeasonByTheDoublesClock) {
  // Event dates are offsets on the double's clock, so the game has to read the same clock.
  // AdvanceClock then moves both sides together.
  engine.SetUtcNowOverride([this] { return server->ServerTime(); });
  LoadEvents();
  EXPECT_EQ(manager().CurrentTurfWarEvent->TurfWarEventID, 8);
  ASSERT_TRUE(manager().PrevTurfWarEvent);
  EXPECT_EQ(manager().PrevTurfWarEvent->TurfWarEventID, 7);
  ASSERT_TRUE(manager().CurrentTurfWarEvent->TurfWarEventLegs);
  const auto& leg = *manager().CurrentTurfWarEvent->TurfWarEventLegs->front();
  // The dates were fixed before this line and the double's clock runs on, so a few seconds'
  // difference is allowed. The end must lie near 600, the leg's own end, and not near the event's
  // 3600.
  EXPECT_NEAR(leg.StartDate, server->ServerTime() - 60, 5);
  EXPECT_NEAR(leg.EndDate, server->ServerTime() + 600, 5);
  // The showdown is sorted into its own manager.
  store().LoadTurfWarEventsAsync(TurfWarEventType::RacerShowdown);
  ASSERT_TRUE(engine.RunUntil(
      [&] { return manager(TurfWarEventType::RacerShowdown).CurrentTurfWarEvent != nullptr; }, 400'000));
  // The current event need not be running: event 9 ended a minute ago, yet as the only one of its
  // type it is the one the manager holds.
  EXPECT_EQ(manager(TurfWarEventType::RacerShowdown).CurrentTurfWarEvent->TurfWarEventID, 9);
}

TEST_F(TurfWarSeasonTest, PreviousPrizesAreEachFiledUnderTheCityTheyWereAskedFor) {
  engine.SetUtcNowOverride([this] { return server->ServerTime(); });
  LoadEvents();
  // The default queue sends one request at a time: each reply is held until the test lets it go,
  // and only then is the next city asked.
  server->HoldReplies("turfwar/prize_board");
  manager().DataLoadingHelper().LoadPreviousEventTeamPrizes(manager());
  for (int city : {31, 32, 33}) {
    SCOPED_TRACE(city);
    // One held reply at a time shows that the next city is asked only after the last answer. If
    // the requests went out together, the count could pass 1 and the wait would fail.
    ASSERT_TRUE(WaitHeld("turfwar/prize_board", 1));
    // While the reply is held nothing may be filed under this city's key, so the entry found after
    // the release must come from this reply.
    EXPECT_EQ(store().TeamRewards.count(VCTurfWarEventStore::GenerateEventID(7, city)), 0u);
    ASSERT_TRUE(server->ReleaseHeldReply("turfwar/prize_board"));
    ASSERT_TRUE(engine.RunUntil(
        [&] { return store().TeamRewards.count(VCTurfWarEventStore::GenerateEventID(7, city)) == 1; },
        400'000));
    const auto& nodes = store().TeamRewards.at(VCTurfWarEventStore::GenerateEventID(7, city));
    ASSERT_EQ(nodes.size(), 1u);
    // The tier id equals the city's id by construction of the season, so this proves that the
    // board belongs to the city and was not filed under a neighbour's key.
    EXPECT_EQ(nodes.front()->LeaderboardTier()->LeaderboardTierID, city);
  }
  // Exactly three keys: no reply was also filed somewhere else.
  EXPECT_EQ(store().TeamRewards.size(), 3u);
  server->StopHolding("turfwar/prize_board");
}

TEST_F(TurfWarSeasonTest, LeaderboardsOfTheRunningEventAreCachedAndThePreviousOnesAskedOnce) {
  engine.SetUtcNowOverride([this] { return server->ServerTime(); });
  LoadEvents();
  manager().DataLoadingHelper().LoadTeamLeaderboards(manager());
  // One city of the running event and three of the previous one make four requests.
  ASSERT_TRUE(engine.RunUntil([&] { return Sent("turfwar/leaderboard") == 4; }, 400'000));
  // A request counted at the double may not be answered yet, so the cache gets a wait of its own.
  ASSERT_TRUE(engine.RunUntil([&] { return store().TeamLeaderboards.count(VCTurfWarEventStore::GenerateEventID(8, 31)) == 1; }, 400'000));
  EXPECT_EQ(store().TeamLeaderboards.at(VCTurfWarEventStore::GenerateEventID(8, 31)).size(), 1u);
  // The previous event's boards are empty: nothing cached, so they are asked again.
  manager().DataLoadingHelper().LoadTeamLeaderboards(manager());
  // Eight means that all four were asked again. The running event's board is in the cache by now
  // and is asked for all the same; were it skipped, the count would stop at seven.
  ASSERT_TRUE(engine.RunUntil([&] { return Sent("turfwar/leaderboard") == 8; }, 400'000));
}

TEST_F(TurfWarSeasonTest, AClaimStatusReplacesTheLoginEntryAndNoneIsASilent400) {
  engine.SetUtcNowOverride([this] { return server->ServerTime(); });
  LoadEvents();
  auto old = std::make_shared<UserTurfWarStatus>();
  old->TurfWarEventID = 7;
  old->TurfWarCityID = 31;
  // A state unlike the 0 that the double sends, so that a replaced entry can be told from an
  // untouched one.
  old->State = 3;
  extras->TurfWarStatuses = {old};
  auto event = manager().PrevTurfWarEvent;
  testsupport::LogCapture log;
  manager().DataLoadingHelper().LoadTurfWarCurrentUserStatusForEventAndCity(
      event, (*event->TurfWarCities)[0]);
  // Compares addresses: the entry has to be a new object, not the old one changed in place. The
  // test keeps old alive, so its address cannot be reused.
  ASSERT_TRUE(engine.RunUntil([&] { return extras->TurfWarStatuses[0] != old; }, 400'000));
  // Still one entry, so the new status took the old one's place in the list and was not appended.
  EXPECT_EQ(extras->TurfWarStatuses.size(), 1u);
  EXPECT_EQ(extras->TurfWarStatuses[0]->State, 0);
  EXPECT_EQ(extras->TurfWarStatuses[0]->EventName, "Spring");
  // City 33 has no status at the double: 400, nothing logged, nothing appended.
  manager().DataLoadingHelper().LoadTurfWarCurrentUserStatusForEventAndCity(
      event, (*event->TurfWarCities)[2]);
  ASSERT_TRUE(engine.RunUntil([&] { return Sent("turfwar/user_claim") == 2; }, 400'000));
  // The wait above ends when the request has reached the double. These frames give the 400 time to
  // come back and be handled before the checks that nothing happened.
  engine.RunFrames(30);
  EXPECT_EQ(extras->TurfWarStatuses.size(), 1u);
  // Only lines that mention a claim count; other log output is allowed.
  for (const std::string& line : log.Errors()) EXPECT_EQ(line.find("claim"), std::string::npos) << line;
  for (const std::string& line : log.Warnings()) EXPECT_EQ(line.find("claim"), std::string::npos) << line;
}

TEST_F(TurfWarSeasonTest, TheDoubleChecksEachClaimAsAServerWould) {
  engine.SetUtcNowOverride([this] { return server->ServerTime(); });
  std::vector<std::string> heard;
  // Sends one claim and waits for its answer. Success is kept as the reply's JSON and failure as
  // the error number in text, so both fit one list. The wait is for growth, because answers of
  // earlier claims are still in it.
  const auto claim = [&](int eventId, int cityId) {
    const size_t before = heard.size();
    VCWebTurfWarsRequests::ClaimTurfWarPrize(
        userId, eventId, cityId, [&](const Json& reply) { heard.push_back(reply.dump()); },
        [&](const Error& error) { heard.push_back(std::to_string(error.IntValue())); });
    EXPECT_TRUE(engine.RunUntil([&] { return heard.size() > before; }, 400'000));
    return heard.back();
  };
  // No events are loaded in this test: the claims go straight to the request class, so each answer
  // comes from the double's own checks.
  EXPECT_EQ(claim(8, 31), "417") << "the event still runs";
  EXPECT_EQ(claim(9, 34), "417") << "its results are being validated";
  EXPECT_EQ(claim(7, 33), "415") << "no status there";
  EXPECT_EQ(claim(7, 32), "415") << "a status without rewards";
  EXPECT_EQ(claim(7, 40), "418") << "not a city of the event";
  EXPECT_EQ(claim(70, 31), "418") << "no such event";
  // The payload carries the balances after the claim (nothing to credit in it).
  EXPECT_EQ(claim(7, 31), R"({"score":{"rank":1},"rewards":[{"leaderboardTierRewardID":31,"tierID":31,)"
                          R"("balanceCoins":1000,"balancePoints":10,"balanceBoosts":0}]})");
  EXPECT_EQ(claim(7, 31), "416") << "claimed once";
  // The validation time passes: the showdown's prize can be claimed, without a team too.
  server->WithState([&](devserver::StateStore& state) { state.SetTeam(userId, ""); });
  // Event 9 had 540 s of validation left, so 601 s takes it past the end. Event 7 was final
  // already and is not affected.
  server->AdvanceClock(601);
  EXPECT_NE(claim(9, 34).find("rewards"), std::string::npos);
  // With a team the same claim gave 415 above. It gives 419 now, so the double checks the team
  // before it looks for a status.
  EXPECT_EQ(claim(7, 33), "419") << "a team event's prize for a player without a team";
}

TEST_F(TurfWarSeasonTest, TheStoreMarksAClaimUnderWayAndTheDelegateHearsTheDoublesAnswer) {
  engine.SetUtcNowOverride([this] { return server->ServerTime(); });
  LoadEvents();
  auto status = std::make_shared<UserTurfWarStatus>();
  status->TurfWarEventID = 7;
  status->TurfWarCityID = 31;
  status->State = VCTurfWarEventStore::kUnclaimed;
  extras->TurfWarStatuses = {status};
  auto delegate = std::make_shared<RecordingClaims>();
  // The hold has to start before the claim is made, or the reply could arrive before the state
  // under way is checked.
  server->HoldReplies("turfwar/claim_prize");
  // The claim finds the status planted in the log-in list and changes that very object, which is
  // why the test can read the new state from its own pointer.
  ASSERT_TRUE(store().HandleClaimForEventID(7, 31, delegate));
  EXPECT_EQ(status->State, VCTurfWarEventStore::kClaimUnderWay);
  // The refusal rests on the state set by the first claim. The count at the end confirms that no
  // second request went out.
  EXPECT_FALSE(store().HandleClaimForEventID(7, 31, delegate)) << "a claim under way";
  ASSERT_TRUE(WaitHeld("turfwar/claim_prize", 1));
  EXPECT_TRUE(delegate->heard.empty());
  server->StopHolding("turfwar/claim_prize");
  ASSERT_TRUE(engine.RunUntil([&] { return !delegate->heard.empty(); }, 400'000));
  // rfind from position 0 tests for a prefix. The opening brace in it shows that the delegate was
  // given a reply and not null.
  EXPECT_EQ(delegate->heard.front().rfind("claimed 7/31 {", 0), 0u) << delegate->heard.front();
  EXPECT_EQ(Sent("turfwar/claim_prize"), 1u);
}

TEST_F(TurfWarSeasonTest, CityDetailsAndOwnersComeFromTheSeasonUntilItEnds) {
  std::optional<TurfWarCityDetail> detail;
  // A flag of its own, because an empty detail is a possible answer too and could not be told from
  // no answer yet.
  bool answered = false;
  VCWebTurfWarsRequests::GetTurfWarCityDetails(31, [&](const std::optional<TurfWarCityDetail>& d) {
    detail = d;
    answered = true;
  });
  ASSERT_TRUE(engine.RunUntil([&] { return answered; }, 400'000));
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->GetPastTurfWarEventID(), 7);
  EXPECT_EQ(detail->GetPastTurfWarTeamRank(), 2);
  std::vector<CityOwnership> owners;
  // Used twice, so the flag is cleared first; otherwise the second wait would end at once on the
  // first answer. Only the success callback sets it, so a failed request shows as a wait that runs
  // out.
  const auto loadOwners = [&] {
    answered = false;
    VCWebTurfWarsRequests::GetTeamTurfWarCitiesOwnershipList(
        [&](const std::vector<CityOwnership>& list) {
          owners = list;
          answered = true;
        },
        nullptr);
    return engine.RunUntil([&] { return answered; }, 400'000);
  };
  ASSERT_TRUE(loadOwners());
  ASSERT_EQ(owners.size(), 1u);
  EXPECT_EQ(owners[0].TurfWarCityID, 31);
  // The call returns an error or nothing, so true here means that the season was refused.
  EXPECT_TRUE(server->SetTurfWarSeason(Json::array())) << "not a dictionary";
  // Without a season the turf-war reads are only recorded: an empty reply, no owners.
  EXPECT_FALSE(server->SetTurfWarSeason(nullptr));
  ASSERT_TRUE(loadOwners());
  EXPECT_TRUE(owners.empty());
}

TEST_F(TurfWarSeasonTest, TheLowerFoldersReadTheLiveEventThroughTheInstalledServices) {
  engine.SetUtcNowOverride([this] { return server->ServerTime(); });
  // Fills process-wide slots that are not scoped like the maker's, so the test empties the three
  // it reads from at its end.
  TurfWarServices::Install();
  EXPECT_EQ(PlayerTurfWarEventStore::Get().ManagerWithCurrentEventIfLive(), nullptr) << "no events yet";
  LoadEvents();
  VCTurfWarLoginSource* live = PlayerTurfWarEventStore::Get().ManagerWithCurrentEventIfLive();
  ASSERT_EQ(live, &TurfWarServices::LoginSourceOf(TurfWarEventType::TurfWar));
  EXPECT_EQ(live->CurrentTurfWarEventID(), 8);
  // The ids come from event 8 of the season: leg 80, city 31, and index 0 for its only leg.
  EXPECT_EQ(live->CurrentEventLegID(), 80);
  EXPECT_EQ(live->FirstCityID(), 31);
  EXPECT_EQ(live->GetCurrentEventLegIndex(), 0);
  const auto event = PlayerTurfWarEventStore::Get().FindManagerWithCurrentEventIfLive();
  ASSERT_TRUE(event);
  EXPECT_EQ(event->TurfWarEventID, 8);
  EXPECT_EQ(event->FirstTurfWarCityID, 31);
  EXPECT_EQ(ServiceSlot<VCSocketTurfWarService>::Get().LiveEventType(), 0);
  EXPECT_EQ(ServiceSlot<VCSocketTurfWarService>::Get().CurrentEventIDOfTypeZero(), 8);
  const auto dates = PlayerTurfWarReminders::Get().CurrentTurfWarEvent();
  ASSERT_TRUE(dates);
  // The reminder carries the end of the event, 3600 s away, and not the leg's end at 600 s.
  EXPECT_NEAR(dates->EndDate, server->ServerTime() + 3600, 5);
  EXPECT_FALSE(PlayerTurfWarReminders::Get().NextTurfWarEvent());
  // The car check names the live event, its leg and its first city.
  auto car = std::make_shared<UserCar>();
  car->UserCarID = 5;
  // No callbacks are passed, as only the request itself is examined.
  VCWebTurfWarsRequests::CheckUserCarIsValidForTurfWarEventLeg(
      car, &TurfWarServices::LegSourceOf(TurfWarEventType::TurfWar), nullptr, nullptr);
  ASSERT_TRUE(engine.RunUntil([&] { return Sent("turfwar/car_valid") == 1; }, 400'000));
  for (const auto& request : server->Requests()) {
    if (request.path != "turfwar/car_valid") continue;
    // A missing key reads as 0 and therefore fails against 8, 80 or 31.
    EXPECT_EQ(request.payload.value("turfWarEventID", 0), 8);
    EXPECT_EQ(request.payload.value("turfWarLegID", 0), 80);
    EXPECT_EQ(request.payload.value("turfWarCityID", 0), 31);
  }
  PlayerTurfWarEventStore::Install(nullptr);
  PlayerTurfWarReminders::Install(nullptr);
  ServiceSlot<VCSocketTurfWarService>::Install(nullptr);
}

TEST_F(TurfWarSeasonTest, TheSampleSeasonRunsAnEventOfTenLegsOverTheSixSampleCities) {
  std::ifstream in(std::string(VELOCARE_SOURCE_DIR) + "/data/sample/turf_war/season.json");
  std::stringstream text;
  text << in.rdbuf();
  // Replaces the constructor's season and so has to come before LoadEvents. If the file could not
  // be read the text would be empty, and parsing that throws.
  ASSERT_FALSE(server->SetTurfWarSeason(Json::parse(text.str())));
  engine.SetUtcNowOverride([this] { return server->ServerTime(); });
  LoadEvents();
  const auto& event = *manager().CurrentTurfWarEvent;
  EXPECT_EQ(event.TurfWarEventID, 11);
  ASSERT_TRUE(event.TurfWarEventLegs && event.TurfWarCities);
  EXPECT_EQ(event.TurfWarEventLegs->size(), 10u);
  EXPECT_EQ(event.TurfWarCities->size(), 6u);
  EXPECT_EQ(manager().GetCurrentEventState(), VCTurfWarManager::kRunning);
  // Index 0 is the first of the ten legs.
  EXPECT_EQ(manager().GetCurrentEventLegIndex(), 0);
  ASSERT_TRUE(manager().PrevTurfWarEvent && manager().NextTurfWarEvent);
  EXPECT_EQ(manager().PrevTurfWarEvent->TurfWarEventID, 10);
  EXPECT_EQ(manager().NextTurfWarEvent->TurfWarEventID, 12);
}

// Counts the passes and claims nothing.
struct CountingAutoClaims : TurfWarAutoClaimHook {
  int calls = 0;
  void CheckForAvailableTurfWarPrizeClaims() override { ++calls; }
};

TEST_F(TurfWarSeasonTest, EveryInitRunsTheAutomaticClaimPassOnce) {
  engine.SetUtcNowOverride([this] { return server->ServerTime(); });
  CountingAutoClaims hook;
  // Installed before the events are loaded, so the count of 2 below covers the loading as well.
  auto installed = TurfWarAutoClaimHooks::InstallScoped(hook);
  LoadEvents();
  TurfWarStartup::EnterInit();
  EXPECT_EQ(hook.calls, 2) << "one Init of each manager";
  // A second Init for the team manager alone; the count rises without a frame in between. Each of
  // its two Inits asks for event 7's prizes in three cities, which makes the six requests awaited
  // below.
  manager().SetState(std::make_unique<VCTurfWarStateInit>());
  EXPECT_EQ(hook.calls, 3);
  // Init asked for the previous event's prizes at the double each time.
  ASSERT_TRUE(engine.RunUntil([&] { return Sent("turfwar/prize_board") >= 6; }, 400'000));
}

// The turf-war starts heard, with the leg each carried.
struct StartListener : NotificationObserver {
  // Hears only what is posted after it was constructed, so a test creates it before it lets the
  // start happen.
  StartListener() { NSNotificationCenter::DefaultCenter().AddObserver<&StartListener::Heard>(this, TurfWarNotifications::Started); }
  // The leg is stored as it comes, even if null, so the size of the list is the number of starts
  // heard.
  void Heard(const NSNotification& notification) { legs.push_back(TurfWarNotifications::LegOf(notification)); }
  std::vector<std::shared_ptr<TurfWarEventLeg>> legs;
};

// Event 20 ended two hours ago; with a next event, event 21 starts in ten minutes in city 31.
Json ClaimSeason(bool withNext) {
  // Runs from two hours to one hour before now; with 600 s of validation its results have been
  // final for 50 minutes. It has no legs.
  Json events = Json::array({Json{{"TurfWarEventID", 20}, {"type", 0}, {"StartDate", -7200}, {"EndDate", -3600},
                                  {"ValidationDurationInMinutes", 10}, {"turfWarCities", Json::array({City(31)})},
                                  {"turfWarEventLegs", Json::array()}}});
  if (withNext) {
    // The leg spans the whole event, so it is already under way at the moment the event starts.
    events.push_back(Json{{"TurfWarEventID", 21}, {"type", 0}, {"StartDate", 600}, {"EndDate", 4200},
                          {"ValidationDurationInMinutes", 10}, {"turfWarCities", Json::array({City(31)})},
                          {"turfWarEventLegs", Json::array({Json{{"TurfWarEventLegID", 210}, {"StartDate", 600},
                                                                 {"EndDate", 4200}}})}});
  }
  return Json{{"events", events}};
}

// Drives the Claim state's timers with a clock of its own that moves only when a test moves it.
// Neither the double's clock nor the speed of the machine decides when a timer is due.
class TurfWarClaimScheduleTest : public TurfWarSeasonTest {
 protected:
  void Begin(bool withNext) {
    ASSERT_FALSE(server->SetTurfWarSeason(ClaimSeason(withNext)));
    now = server->ServerTime();
    // Set before LoadEvents, so the events are sorted by the same clock that the steps then
    // advance.
    engine.SetUtcNowOverride([this] { return now; });
    // A current car, so that Init's car check inside a running event answers.
    auto car = std::make_shared<UserCar>();
    car->UserCarID = 700;
    car->CarID = 1;
    const auto user = UserDataManager::SharedInstance().SignedInUser();
    user->Cars = {car};
    user->CurrentUserCarID = 700;
    LoadEvents();
    // Event 20 is current although it is over, as no event is running. That is the situation the
    // Claim state, entered by hand next, has to wait in.
    ASSERT_EQ(manager().CurrentTurfWarEvent->TurfWarEventID, 20);
    manager().SetState(std::make_unique<VCTurfWarStateClaim>());
  }
  // One-second steps of the tick.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) {
      // Time moves first, so the tick sees the new second; the frame afterwards lets requests and
      // replies move on.
      now += 1;
      store().HandleTimerLoop();
      engine.RunFrame();
    }
  }
  double now = 0;
};

TEST_F(TurfWarClaimScheduleTest, ANextEventIsAwaitedWithOwnershipEveryMinuteThenInitLeadsToRace) {
  Begin(true);
  ASSERT_TRUE(manager().NextTurfWarEvent);
  // LoadEvents has already asked for the list, so later counts are measured from here.
  const size_t lists = Sent("turfwar/events");
  const size_t owners = Sent("turfwar/ownership");
  // Before the next start: ownership at once and every 60 s; no event list.
  Steps(130);
  // Requests at once, after about 60 s and after about 120 s make three within 130 steps, which
  // also stay well short of the start at 600 s.
  ASSERT_TRUE(engine.RunUntil([&] { return Sent("turfwar/ownership") >= owners + 3; }, 400'000));
  // Extra frames in which a surplus request would show up before the exact count.
  engine.RunFrames(20);
  EXPECT_EQ(Sent("turfwar/ownership"), owners + 3);
  EXPECT_EQ(Sent("turfwar/events"), lists);
  // Once the start has passed the list is asked on every step until it arrives.
  server->HoldReplies("turfwar/events");
  now = manager().NextTurfWarEvent->StartDate;
  // The first step lands one second past the start. Three steps bring three requests, the three
  // expected in the count near the end.
  Steps(3);
  // The queue sends one at a time: the first is held, the other two wait behind it.
  ASSERT_TRUE(WaitHeld("turfwar/events", 1));
  // Passing the start time does not change the state; the arrival of the list does.
  EXPECT_EQ(manager().State()->Name(), VCTurfWarStateClaim::kName);
  StartListener starts;
  // Stopping the hold sends the held list.
  server->StopHolding("turfwar/events");
  ASSERT_TRUE(engine.RunUntil([&] { return !starts.legs.empty(); }, 400'000));
  // Claim -> Init (the car check) -> Race, which announces the new event's leg.
  EXPECT_EQ(manager().State()->Name(), VCTurfWarStateRace::kName);
  EXPECT_EQ(manager().CurrentTurfWarEvent->TurfWarEventID, 21);
  ASSERT_EQ(starts.legs.size(), 1u);
  ASSERT_TRUE(starts.legs.front());
  EXPECT_EQ(starts.legs.front()->TurfWarEventLegID, 210);
  EXPECT_TRUE(manager().NeedsLeaderboardUpdate);
  // The two later lists arrive after the change of state: the event stays running in Race.
  ASSERT_TRUE(engine.RunUntil([&] { return Sent("turfwar/events") == lists + 3; }, 400'000));
  // Time for the late lists to be handled. A second entry into Race would add a second leg to the
  // listener.
  engine.RunFrames(50);
  EXPECT_EQ(manager().State()->Name(), VCTurfWarStateRace::kName);
  EXPECT_EQ(starts.legs.size(), 1u);
}

TEST_F(TurfWarClaimScheduleTest, WithoutANextEventTheListIsAskedAtOnceThenHourlyAndOwnershipOnlyAfterAClaim) {
  Begin(false);
  EXPECT_FALSE(manager().NextTurfWarEvent);
  const size_t lists = Sent("turfwar/events");
  const size_t owners = Sent("turfwar/ownership");
  // The first tick asks for the list at once, without waiting for an hour to pass first.
  Steps(1);
  ASSERT_TRUE(engine.RunUntil([&] { return Sent("turfwar/events") == lists + 1; }, 400'000));
  Steps(120);
  engine.RunFrames(20);
  EXPECT_EQ(Sent("turfwar/events"), lists + 1);
  EXPECT_EQ(Sent("turfwar/ownership"), owners) << "not on the timer";
  // A team prize claim reloads the ownership at once.
  NSNotificationCenter::DefaultCenter().PostNotification(TurfWarNotifications::TeamPrizeClaimed);
  ASSERT_TRUE(engine.RunUntil([&] { return Sent("turfwar/ownership") == owners + 1; }, 400'000));
  // An hour later the list is asked again.
  now += 3600;
  // The jump does nothing by itself; the timer is checked on the next tick, by then more than 3600
  // s after the last request.
  Steps(1);
  ASSERT_TRUE(engine.RunUntil([&] { return Sent("turfwar/events") == lists + 2; }, 400'000));
}

}  // namespace
