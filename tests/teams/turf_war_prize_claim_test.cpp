// Prize claims against the game-server double running a season: the solo handler's payout,
// balances and claim state, every refusal of the double and of a scripted reply, malformed
// replies, the team handler's city refresh and team notice over the main socket, and the
// automatic claim passes with their notices, overlaps and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/socket/vc_socket_requests.h"
#include "api/socket/vc_socket_response_handlers.h"
#include "devserver/dev_server.h"
#include "engine/localization.h"
#include "model/chat_conversation.h"
#include "model/extra_login_info.h"
#include "model/login_extras_model_classes.h"
#include "model/owned_model_classes.h"
#include "model/player_model_classes.h"
#include "model/team.h"
#include "social/chat_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/turf_war_libraries.h"
#include "teams/turf_war/event_rewards.h"
#include "teams/turf_war/turf_war_claim_texts.h"
#include "teams/turf_war/vc_turf_war_auto_claim_manager.h"
#include "teams/turf_war/vc_turf_war_claim_handler.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "tests/player/player_double_fixture.h"
#include "tests/staticdata/library_loading.h"
#include "tests/support/log_capture.h"

namespace {

using Json = nlohmann::ordered_json;
namespace T = TurfWarClaimTexts;
// Used for scripting replies, holding them and counting requests alike, so it must equal the path
// the double records for a claim.
constexpr const char* kClaimPath = "turfwar/claim_prize";

// The double calls city 31 "City 31" while the client's catalogue calls it "Harbor", so a text
// shows which of the two it was taken from.
Json City(int id) { return Json{{"TurfWarCityID", id}, {"Name", "City " + std::to_string(id)}}; }

// Type 1 is a solo event and 0 a team event. Start and end are seconds relative to now. With ten
// minutes of validation, an event that ended 3600 seconds ago is past its 600 and final, while one
// that ended 60 seconds ago has 540 left and its claims are answered with 417.
Json Event(int id, int type, double start, double end, std::vector<int> cities) {
  Json list = Json::array();
  for (int city : cities) list.push_back(City(city));
  return Json{{"TurfWarEventID", id}, {"type", type}, {"Name", "Event " + std::to_string(id)},
              {"StartDate", start}, {"EndDate", end}, {"ValidationDurationInMinutes", 10},
              {"turfWarCities", list}, {"turfWarEventLegs", Json::array()}};
}

Json Payload(const char* kind, int quantity) {
  return Json{{"__type", "EventRewardPayload"}, {"tierID", 1},
              {"item", Json{{"itemType", kind}, {"quantity", quantity}}}};
}

Json Status(int event, int city, Json rewards, Json score) {
  return Json{{"TurfWarEventID", event}, {"TurfWarCityID", city}, {"State", 0},
              {"rewards", std::move(rewards)}, {"score", std::move(score)}};
}

// Events 6 (solo) and 7 (team) are over and final; 10 (team) ended a minute ago and is still
// being validated; 8 (team) and 9 (solo) run now. City 32 is the team's already.
Json Season(const std::string& teamId) {
  // The id 900 is what the solo test looks for among the player's cars after the claim.
  Json car = Payload("RewardCar", 1);
  car["userCar"] = Json{{"__type", "UserCar"}, {"userCarID", 900}, {"carID", 1}};
  // The ranks sit on both sides of the limits under test: 100 still earns the achievement and 101
  // does not, while rank 1 takes a city and rank 4 takes none.
  const auto score = [](int64_t r) { return Json{{"__type", "TeamLeaderboardScore"}, {"rank", r}}; };
  const Json rank = score(1);
  Json statuses = Json::array({
      Status(6, 31, Json::array({car, Payload("Cash", 5000), Payload("Gems", 20)}), score(100)),
      Status(6, 32, Json::array({Payload("Cash", 10)}), score(101)),
      Status(7, 31, Json::array({Payload("Cash", 300)}), rank),
      Status(7, 32, Json::array({Payload("Gems", 5)}), rank),
      Status(7, 33, Json::array({Payload("Cash", 1)}), score(4)),
      Status(10, 31, Json::array({Payload("Cash", 7)}), rank),
  });
  // City 32 belongs to the team through event 5, which is not among the season's events, so its
  // ownership is older than every claim made here. City 34 is used only by the running solo event.
  return Json{{"events", Json::array({Event(6, 1, -7200, -3600, {31, 32}), Event(7, 0, -7200, -3600, {31, 32, 33}),
                                      Event(10, 0, -3600, -60, {31}), Event(8, 0, -60, 3600, {31}),
                                      Event(9, 1, -60, 3600, {34})})},
              {"statuses", statuses},
              {"cities", Json::array({Json{{"TurfWarCityID", 32}, {"Name", "City 32"},
                                           {"owner", Json{{"TeamID", teamId}, {"TurfWarEventID", 5}}}}})}};
}

// What a handler's two callbacks heard.
struct Outcome {
  // Success adds to `results` and leaves `finished` alone; failure adds its retry flag to
  // `finished` and leaves `results` alone. Together the two tell which way each claim ended and
  // how often.
  int results = 0;
  std::optional<TurfWarClaimResponse> response;
  std::vector<bool> finished;
};

// Works for the solo and the team handler, as both take the same two callbacks. They hold the
// outcome by reference, so the Outcome must live until the claim has answered; the tests declare
// it before claiming and wait for the answer.
template <class Handler>
std::shared_ptr<Handler> HandlerFor(Outcome& outcome) {
  return std::make_shared<Handler>(
      [&outcome](bool, const TurfWarClaimResponse& response) {
        ++outcome.results;
        // Replaces the response of an earlier claim, so after several claims with one Outcome only
        // the latest can be read, while `results` goes on counting.
        outcome.response.emplace(response);
      },
      [&outcome](bool retry) { outcome.finished.push_back(retry); });
}

// The claim notifications heard, by name, and the finished notice's rewards.
struct ClaimListener : NotificationObserver {
  // Observes the process-wide center from construction on, so it has to be made before the claim
  // whose notices are to be counted.
  ClaimListener() {
    auto& center = NSNotificationCenter::DefaultCenter();
    center.AddObserver<&ClaimListener::Heard>(this, TurfWarNotifications::PrizeClaimed);
    center.AddObserver<&ClaimListener::Heard>(this, TurfWarNotifications::TeamPrizeClaimed);
    center.AddObserver<&ClaimListener::Heard>(this, TurfWarNotifications::AutoClaimStarted);
    center.AddObserver<&ClaimListener::Heard>(this, TurfWarNotifications::PrizeWasAutoClaimed);
    center.AddObserver<&ClaimListener::Finished>(this, TurfWarNotifications::AutoClaimFinished);
  }
  // The center outlives this object, which lives on a test's stack; without the removal a later
  // notice would reach a destroyed listener.
  ~ClaimListener() override { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }
  void Heard(const NSNotification& notification) { names.push_back(notification.Name); }
  void Finished(const NSNotification& notification) {
    names.push_back(notification.Name);
    // The pointer form of any_cast gives null for a missing or different payload instead of
    // throwing. An empty list is then stored, so that entry n of finishedRewards and of
    // stillClaiming still belongs to finished notice n.
    const auto* rewards = std::any_cast<TurfWarNotifications::ClaimedRewards>(&notification.ExtraInfo);
    finishedRewards.push_back(rewards ? *rewards : TurfWarNotifications::ClaimedRewards{});
    // Asked while the notice is being delivered, which shows whether the manager had already ended
    // the pass when its observers were told.
    stillClaiming.push_back(VCTurfWarAutoClaimManager::SharedInstance().IsAutoClaiming());
  }
  size_t Count(const char* name) const { return static_cast<size_t>(std::count(names.begin(), names.end(), name)); }
  std::vector<std::string> names;
  std::vector<TurfWarNotifications::ClaimedRewards> finishedRewards;
  std::vector<bool> stillClaiming;
};

class PrizeClaimTest : public playertest::PlayerDoubleTest {
 protected:
  // Builds the same team on both sides. The double creates it first, because its id is needed for
  // the client's Team and for the season. The member initialisers have run by now, so `extras`
  // exists when the store receives it.
  PrizeClaimTest() {
    RegisterOwnedModelClasses();
    RegisterPlayerModelClasses();
    RegisterLoginExtrasModelClasses();
    RegisterTeamModelClasses();
    server->WithState([&](devserver::StateStore& state) {
      teamId = *state.CreateTeam("Crew", userId);
      state.SetTeam(userId, teamId);
    });
    player().SetTeamID(teamId);
    auto team = std::make_shared<Team>();
    team->TeamID = teamId;
    team->TeamImgVersion = 4;
    store().Setteam(team);
    // The client starts without any city although the double already gives it city 32. It learns
    // of 32 only with the first city refresh, which the team test depends on.
    store().SetTeamTurfWarCities({});
    // The store shares this object with the fixture, so a status that Claimable adds later is seen
    // by the store without another assignment.
    store().ExtraLoginInfo = extras;
    EXPECT_FALSE(server->SetTurfWarSeason(Season(teamId)));
    // Client and double read the same clock, so both agree on which events are running or still
    // being validated, and message times can be compared with the server's.
    engine.SetUtcNowOverride([this] { return server->ServerTime(); });
    // The store lives for the process: no events and no caches of an earlier test.
    turf().LoadTurfWarEvents();
    turf().TeamRewards.clear();
    turf().TeamLeaderboards.clear();
    // Only city 31 is in the catalogue, under a name that differs from the double's.
    MiniDataTypes::MiniTurfWarCity city;
    city.set_turf_war_city_id(31);
    city.set_name("Harbor");
    storefixture::Load(StaticDataLibraryManager::SharedInstance().TurfWarCityLibrary(),
                       std::vector<MiniDataTypes::MiniTurfWarCity>{city});
    Localization::Set(T::AutoClaimSenderKey, "Turf War");
    Localization::Set(T::AutoClaimNoticeKey, "Prize for {0} claimed");
    Localization::Set(T::TeamCityKeptTitleKey, "Kept!");
    Localization::Set(T::TeamCityTakenTitleKey, "Taken!");
  }
  ~PrizeClaimTest() override {
    // Replies scripted by a test are dropped here, before the chat manager, which the whole
    // process shares, is shut down.
    server->ClearScripts();
    ChatManager::OnApplicationQuit();
  }

  static VCTurfWarEventStore& turf() { return VCTurfWarEventStore::SharedInstance(); }
  static VCTurfWarManager& manager(TurfWarEventType type) { return *turf().GetTurfWarManager(type); }

  // A claimable status of the player, as the log-in list carries it.
  std::shared_ptr<UserTurfWarStatus> Claimable(int event, int city) {
    auto status = std::make_shared<UserTurfWarStatus>();
    status->TurfWarEventID = event;
    status->TurfWarCityID = city;
    // The list and the caller hold the same object. A test can set State through the returned
    // pointer to prepare a claim, and read there what the store made of it.
    extras->TurfWarStatuses.push_back(status);
    return status;
  }
  // Both managers' current events (8 and 9) from the double's list.
  void LoadEvents() {
    // Loads one type after the other and pumps until each manager has its current event. A failed
    // ASSERT leaves only this helper, not the test that called it.
    for (const auto type : {TurfWarEventType::TurfWar, TurfWarEventType::RacerShowdown}) {
      turf().LoadTurfWarEventsAsync(type);
      ASSERT_TRUE(Pump([&] { return manager(type).CurrentTurfWarEvent != nullptr; }));
    }
    ASSERT_EQ(manager(TurfWarEventType::TurfWar).CurrentTurfWarEvent->TurfWarEventID, 8);
    ASSERT_EQ(manager(TurfWarEventType::RacerShowdown).CurrentTurfWarEvent->TurfWarEventID, 9);
  }
  // The row is read inside WithState and only the two numbers are carried out. Coins, which Cash
  // rewards raise, come first and points, which Gems raise, second, as in ClientBalances, so the
  // two pairs can be compared directly.
  std::pair<int64_t, int64_t> DoubleBalances() {
    std::pair<int64_t, int64_t> balances;
    server->WithState([&](devserver::StateStore& state) {
      const auto row = state.Player(userId);
      balances = {row->coins, row->points};
    });
    return balances;
  }
  std::pair<int64_t, int64_t> ClientBalances() const {
    const auto user = UserDataManager::SharedInstance().SignedInUser();
    return {user->Coins(), user->Points()};
  }
  // Claims through the store and waits for either callback.
  void Claim(int event, int city, std::shared_ptr<ITurfWarEventClaimDelegate> handler, const Outcome& outcome) {
    // Adds both callback counts, so the wait ends on success and on failure alike, and also works
    // for an Outcome used before: after one earlier success it starts from 1 and waits for 2. The
    // outcome passed must be the one the handler writes to.
    const size_t before = outcome.results + outcome.finished.size();
    // The store returns false when it sends nothing, as for a prize already claimed. No callback
    // would follow then, so the helper stops here instead of waiting in vain.
    ASSERT_TRUE(turf().HandleClaimForEventID(event, city, std::move(handler)));
    ASSERT_TRUE(Pump([&] { return outcome.results + outcome.finished.size() > before; }));
  }
  size_t Sent(const std::string& path) const {
    size_t count = 0;
    for (const auto& request : server->Requests()) count += request.path == path;
    return count;
  }
  // The team notices (action 80) the double heard from the player, their notification payloads.
  std::vector<Json> TeamNotices() const {
    std::vector<Json> notices;
    for (const auto& frame : server->Frames()) {
      if (frame.action != 80 || frame.userId != userId) continue;
      // A frame's data may be the object itself or a list with the object as its first element;
      // both forms are reduced to the object. Frames without a notification are left out of the
      // result.
      const Json& data = frame.data.is_array() && !frame.data.empty() ? frame.data[0] : frame.data;
      if (data.is_object() && data.contains("notification")) notices.push_back(data["notification"]);
    }
    return notices;
  }

  std::string teamId;
  // The statuses of the log-in, shared with the store; empty at the start of each test.
  std::shared_ptr<ExtraLoginInfo> extras = std::make_shared<ExtraLoginInfo>();
  TurfWarAchievementService achievements;
  // Declared after `achievements`, and members are destroyed in reverse order, so the installation
  // ends while the service it points to still exists.
  SlotInstallation<TurfWarAchievementService> installedAchievements =
      TurfWarAchievements::InstallScoped(achievements);
};

TEST_F(PrizeClaimTest, ASoloClaimPaysOutInOrderTakesTheLastBalancesAndIsCreditedOnce) {
  ClaimListener heard;
  const auto status = Claimable(6, 31);
  Outcome outcome;
  Claim(6, 31, HandlerFor<VCTurfWarClaimHandler>(outcome), outcome);
  ASSERT_EQ(outcome.results, 1);
  EXPECT_TRUE(outcome.finished.empty());
  EXPECT_EQ(status->State, VCTurfWarEventStore::kClaimed);
  EXPECT_EQ(heard.Count(TurfWarNotifications::PrizeClaimed), 1u);
  const TurfWarClaimResponse& response = *outcome.response;
  EXPECT_EQ(response.CityID, 31);
  ASSERT_TRUE(response.TeamLeaderboardScore);
  EXPECT_EQ(response.TeamLeaderboardScore->Rank, 100);
  ASSERT_TRUE(response.EventRewards);
  const auto& payloads = response.EventRewards->EventRewardPayloadList;
  // The payloads keep the order the season lists them in: car, cash, gems.
  ASSERT_EQ(payloads.size(), 3u);
  EXPECT_EQ(payloads[0]->Item->ItemType(), Item::AwardableEnum::RewardCar);
  // Each payload carries the balance reached after it was paid. The player starts with 1000 coins
  // and 100 points, so 5000 cash gives 6000 coins and 20 gems give 120 points.
  EXPECT_EQ(payloads[1]->BalanceCoins, 6000) << "the double's balance after the cash";
  EXPECT_EQ(payloads[2]->BalancePoints, 120);
  // The car was given; the balances are the last payload's and the double's.
  const auto& cars = UserDataManager::SharedInstance().SignedInUser()->Cars;
  EXPECT_TRUE(std::ranges::any_of(cars, [](const auto& car) { return car && car->UserCarID == 900; }));
  EXPECT_EQ(ClientBalances(), (std::pair<int64_t, int64_t>{6000, 120}));
  EXPECT_EQ(DoubleBalances(), ClientBalances());
  // Rank 100 reveals the achievement; rank 101 does not.
  EXPECT_EQ(achievements.revealed, std::vector<std::string>{T::kTopHundredAchievementID});
  Claimable(6, 32);
  Claim(6, 32, HandlerFor<VCTurfWarClaimHandler>(outcome), outcome);
  // The count is 2 because the Outcome of the first claim is used again. This claim pays 10 cash
  // and no gems, so coins go from 6000 to 6010 and points stay at 120.
  EXPECT_EQ(outcome.results, 2);
  EXPECT_EQ(achievements.revealed.size(), 1u);
  EXPECT_EQ(ClientBalances(), (std::pair<int64_t, int64_t>{6010, 120}));

  // A claimed prize is not sent again; asked again regardless, the double refuses it (416) and
  // credits nothing.
  EXPECT_FALSE(turf().HandleClaimForEventID(6, 31, HandlerFor<VCTurfWarClaimHandler>(outcome)));
  // Set back by hand, because the store would not send the claim otherwise. The double keeps its
  // own record and still knows the prize as paid.
  status->State = VCTurfWarEventStore::kUnclaimed;
  Claim(6, 31, HandlerFor<VCTurfWarClaimHandler>(outcome), outcome);
  // No retry is offered, and the status goes back to claimed, so the client's record agrees with
  // the double's again.
  EXPECT_EQ(outcome.finished, std::vector<bool>{false});
  EXPECT_EQ(status->State, VCTurfWarEventStore::kClaimed);
  EXPECT_EQ(outcome.results, 2);
  EXPECT_EQ(DoubleBalances(), (std::pair<int64_t, int64_t>{6010, 120}));
  // One notice for each of the two claims that paid; the refused one adds none.
  EXPECT_EQ(heard.Count(TurfWarNotifications::PrizeClaimed), 2u);
}

TEST_F(PrizeClaimTest, EachRefusalSetsItsClaimStateAndRetryFlagAndNeverTheResult) {
  const auto status = Claimable(6, 31);
  devserver::ScriptedReply empty;
  // A reply with neither an error code nor a payload. It is neither a result nor a refusal with a
  // known meaning, so it is treated as retryable.
  empty.payload = Json(nullptr);
  const auto refusal = [](int code) {
    devserver::ScriptedReply reply;
    reply.errorCode = code;
    return reply;
  };
  // Codes that settle the matter end without a retry: 415 and 419 as refused, 416 as claimed. The
  // others, the unlisted 477 and the empty reply included, put the status back to unclaimed and
  // allow another try.
  const struct {
    const char* name;
    devserver::ScriptedReply reply;
    int32_t state;
    bool retry;
  } rows[] = {
      {"415 no prize", refusal(415), VCTurfWarEventStore::kRefused, false},
      {"416 already claimed", refusal(416), VCTurfWarEventStore::kClaimed, false},
      {"417 results pending", refusal(417), VCTurfWarEventStore::kUnclaimed, true},
      {"418 unknown event or city", refusal(418), VCTurfWarEventStore::kUnclaimed, true},
      {"419 no team", refusal(419), VCTurfWarEventStore::kRefused, false},
      {"another code", refusal(477), VCTurfWarEventStore::kUnclaimed, true},
      {"an empty reply", empty, VCTurfWarEventStore::kUnclaimed, true},
  };
  const auto before = ClientBalances();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    server->Script(kClaimPath, row.reply);
    // Needed on each round, since the row before may have left a final state; after 416, for
    // example, the status is claimed and the store would send nothing.
    status->State = VCTurfWarEventStore::kUnclaimed;
    // A new Outcome for each row, so the vector compared below holds this row's flag alone.
    Outcome outcome;
    Claim(6, 31, HandlerFor<VCTurfWarClaimHandler>(outcome), outcome);
    EXPECT_EQ(status->State, row.state);
    EXPECT_EQ(outcome.finished, std::vector<bool>{row.retry});
    EXPECT_EQ(outcome.results, 0);
    EXPECT_EQ(ClientBalances(), before) << "nothing paid";
  }
  // A failure without an error object leaves the claim under way.
  status->State = VCTurfWarEventStore::kClaimUnderWay;
  Outcome outcome;
  // Calls the handler directly with an empty Error, so no request is involved. The finished
  // callback still comes, with no retry, but the claim state is left as it was.
  HandlerFor<VCTurfWarClaimHandler>(outcome)->ClaimFailedForTurfWarEvent(6, 31, Error());
  EXPECT_EQ(status->State, VCTurfWarEventStore::kClaimUnderWay);
  EXPECT_EQ(outcome.finished, std::vector<bool>{false});
}

TEST_F(PrizeClaimTest, AMalformedReplyPaysNothingAndTheClaimMayBeRetried) {
  const auto status = Claimable(6, 31);
  // A score without a class name is readable: the last part of this test claims successfully with
  // one. The rows that use it therefore fail because of their rewards, not their score.
  const Json rank = Json{{"rank", 3}};
  // Each row breaks one part of an otherwise plausible reply. The last carries a balance of 9
  // coins but no item, so a client that took over balances before checking the whole reply would
  // show 9 coins.
  const struct {
    const char* name;
    Json payload;
  } rows[] = {
      {"no dictionary", Json::array({1, 2})},
      {"no score", Json{{"rewards", Json::array()}}},
      {"a score that is no dictionary", Json{{"score", 5}, {"rewards", Json::array()}}},
      {"a score of another class",
       Json{{"score", Json{{"__type", "TurfWarEventRewardCar"}}}, {"rewards", Json::array()}}},
      {"a rank that is no number", Json{{"score", Json{{"rank", "first"}}}, {"rewards", Json::array()}}},
      {"no rewards", Json{{"score", rank}}},
      {"rewards that are no list", Json{{"score", rank}, {"rewards", Json{{"coins", 5}}}}},
      {"an unknown kind", Json{{"score", rank}, {"rewards", Json::array({Payload("Gold", 5)})}}},
      {"a payload without its item",
       Json{{"score", rank}, {"rewards", Json::array({Json{{"__type", "EventRewardPayload"}, {"balanceCoins", 9}}})}}},
  };
  const auto before = ClientBalances();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    devserver::ScriptedReply reply;
    reply.payload = row.payload;
    server->Script(kClaimPath, reply);
    status->State = VCTurfWarEventStore::kUnclaimed;
    // A new capture for each row, made before the claim, so the last error read below comes from
    // this row's reply.
    testsupport::LogCapture log;
    Outcome outcome;
    Claim(6, 31, HandlerFor<VCTurfWarClaimHandler>(outcome), outcome);
    EXPECT_EQ(status->State, VCTurfWarEventStore::kUnclaimed);
    EXPECT_EQ(outcome.finished, std::vector<bool>{true});
    EXPECT_EQ(outcome.results, 0);
    EXPECT_EQ(ClientBalances(), before);
    // The player has one car before any claim; a second would mean that a broken reply had handed
    // something out.
    EXPECT_EQ(UserDataManager::SharedInstance().SignedInUser()->Cars.size(), 1u);
    // The reason is logged (the mapper may log its own as well).
    ASSERT_FALSE(log.Errors().empty());
    // The last error has to name the event and the city, so that a log line can be traced to its
    // claim. Only the last is checked, as other errors may come before it.
    EXPECT_NE(log.Errors().back().find("claim reply of event 6 in city 31"), std::string::npos) << log.Errors().back();
  }
  EXPECT_TRUE(achievements.revealed.empty());
  // A readable reply without payloads pays nothing and sets no balance, and is a claim.
  devserver::ScriptedReply none;
  none.payload = Json{{"score", Json{{"rank", 7}}}, {"rewards", Json::array()}};
  server->Script(kClaimPath, none);
  status->State = VCTurfWarEventStore::kUnclaimed;
  // An amount only the client has. If a reply without payloads were taken as a balance of 0, or
  // the double's balance were fetched, the 1234 checked below would be gone.
  UserDataManager::SharedInstance().SignedInUser()->SetCoins(1234);
  Outcome outcome;
  Claim(6, 31, HandlerFor<VCTurfWarClaimHandler>(outcome), outcome);
  EXPECT_EQ(outcome.results, 1);
  EXPECT_EQ(status->State, VCTurfWarEventStore::kClaimed);
  EXPECT_EQ(ClientBalances().first, 1234);
  EXPECT_EQ(outcome.response->TeamLeaderboardScore->Rank, 7);
}

// Adds what a team claim needs beyond the solo one: a logged-in main socket to carry the team
// notice, the current events, and a count of city refreshes.
class TeamPrizeClaimTest : public PrizeClaimTest {
 protected:
  void SetUp() override {
    PrizeClaimTest::SetUp();
    VCSocketResponseHandlers::RegisterAllSocketResponseHandlers();
    // The log-in request is queued from the callback given to Open; without it the socket would
    // not become ready for the notices.
    auto socket = Open("MainSocket", "socket", [](bool, JUVNetworkSocket& s) {
      s.RequestQueue()->AddOperation(VCSocketRequests::CreateLoginToMainSocketRequest(true));
    });
    // Both ends are checked. The client's socket being ready does not show that the double has
    // counted the connection under this user.
    ASSERT_TRUE(Pump([&] {
      return socket->State() == JUVNetworkSocketState::Ready && server->SocketConnections(userId, "main") > 0;
    }));
    LoadEvents();
    // The team is first in the type-0 manager's running event.
    auto score = std::make_shared<TeamLeaderboardScore>();
    // A single score with the team at rank 1, stored under the key made from event 8 and city 31.
    // The claims in the test are for event 7, so this list is separate from the rank in their
    // replies.
    score->TeamID = teamId;
    score->Rank = 1;
    turf().TeamLeaderboards[VCTurfWarEventStore::GenerateEventID(8, 31)] = {score};
  }
  // Claims with the team handler and waits for the team's cities to be reloaded (the notice, when
  // one is sent, goes out at once).
  void TeamClaim(int event, int city, Outcome& outcome) {
    // Taken before the claim is sent, so a refresh that comes quickly is not missed. The wait asks
    // for exactly one more, which also separates the refreshes of successive claims.
    const int before = citiesUpdated;
    Claimable(event, city);
    Claim(event, city, HandlerFor<VCTurfWarTeamClaimHandler>(outcome), outcome);
    ASSERT_TRUE(Pump([&] { return citiesUpdated == before + 1; }));
  }
  struct CitiesListener : NotificationObserver {
    explicit CitiesListener(int& count) : count(count) {
      NSNotificationCenter::DefaultCenter().AddObserver<&CitiesListener::Heard>(
          this, UserDataManager::TeamTurfWarCitiesUpdatedNotification);
    }
    ~CitiesListener() override { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }
    void Heard(const NSNotification&) { ++count; }
    // Refers to the fixture's counter, which is declared before the listener: it is initialised
    // before the reference is bound and is destroyed after the listener.
    int& count;
  };
  int citiesUpdated = 0;
  CitiesListener citiesListener{citiesUpdated};
};

TEST_F(TeamPrizeClaimTest, ANewlyTakenCityIsType16AndAKeptOneType17WithTheCitiesRefreshed) {
  ClaimListener heard;
  Outcome outcome;
  EXPECT_FALSE(store().TeamHasTurfWarCityID(31));
  TeamClaim(7, 31, outcome);
  ASSERT_EQ(outcome.results, 1);
  // The notice travels over the socket and may reach the double after the city refresh that
  // TeamClaim waited for, so it needs a wait of its own.
  ASSERT_TRUE(Pump([&] { return TeamNotices().size() == 1; }));
  EXPECT_TRUE(store().TeamHasTurfWarCityID(31)) << "the double handed the city to the team";
  EXPECT_TRUE(store().TeamHasTurfWarCityID(32));
  // Copied, because TeamNotices returns a temporary vector that is gone after this statement.
  Json notice = TeamNotices()[0];
  EXPECT_EQ(notice["messageType"], 16);
  EXPECT_EQ(notice[T::kTeamNoticeCityKey], 31);
  EXPECT_EQ(notice["title"], "Taken!");
  EXPECT_EQ(notice["message"], "");
  EXPECT_EQ(notice["avatarID"], teamId);
  // The image version is that of the Team object set up by the fixture, as the avatar id is the
  // team's own id.
  EXPECT_EQ(notice["imgVersion"], 4);
  EXPECT_EQ(heard.Count(TurfWarNotifications::TeamPrizeClaimed), 1u);

  // City 32 was the team's before the claim: kept, type 17, no team-prize notification.
  TeamClaim(7, 32, outcome);
  // City 32 counts as kept because the refresh after the first claim brought it to the client,
  // whose city list was empty until then.
  ASSERT_TRUE(Pump([&] { return TeamNotices().size() == 2; }));
  notice = TeamNotices()[1];
  EXPECT_EQ(notice["messageType"], 17);
  EXPECT_EQ(notice[T::kTeamNoticeCityKey], 32);
  EXPECT_EQ(notice["title"], "Kept!");
  EXPECT_EQ(heard.Count(TurfWarNotifications::TeamPrizeClaimed), 1u);

  // Fourth place takes no city: no notice (given the time one would take to arrive).
  TeamClaim(7, 33, outcome);
  // The condition is never true, so this pumps for the full half second, and its result is of no
  // interest.
  Pump([] { return false; }, 0.5);
  EXPECT_EQ(outcome.results, 3);
  EXPECT_FALSE(store().TeamHasTurfWarCityID(33));
  EXPECT_EQ(TeamNotices().size(), 2u);
  // This notice follows each of the three claims, whatever the rank; the team-prize notice above
  // came only for the newly taken city.
  EXPECT_EQ(heard.Count(TurfWarNotifications::PrizeClaimed), 3u);
}

class AutoClaimTest : public PrizeClaimTest {
 protected:
  // The current events must be loaded before a pass starts, because the pass leaves out statuses
  // that belong to them.
  void SetUp() override {
    PrizeClaimTest::SetUp();
    LoadEvents();
  }
  static VCTurfWarAutoClaimManager& autoClaims() { return VCTurfWarAutoClaimManager::SharedInstance(); }
  // Counts all finished notices since the listener was made, so a wait for a second pass has to
  // ask for 2. The comparison is exact: a surplus notice makes the wait fail instead of being
  // overlooked.
  bool PassOver(const ClaimListener& heard, size_t passes = 1) {
    return Pump([&] { return heard.Count(TurfWarNotifications::AutoClaimFinished) == passes; });
  }
};

TEST_F(AutoClaimTest, APassWithNothingClaimableStartsAndFinishesAtOnce) {
  ClaimListener heard;
  // Statuses of both managers' current events, one claimed already, one without an event, none
  // at all and the type-0 manager's own status are not claimed.
  Claimable(8, 31);
  Claimable(9, 34);
  Claimable(7, 31)->State = VCTurfWarEventStore::kClaimed;
  Claimable(0, 31);  // no event: never sent
  extras->TurfWarStatuses.push_back(nullptr);
  // Claimable also adds this status to the log-in list, so the pass meets the very object the
  // manager holds and has to skip it there.
  manager(TurfWarEventType::TurfWar).CurrentTurfWarEventStatus = Claimable(8, 31);
  autoClaims().CheckForAvailableTurfWarPrizeClaims();
  // Compared before any frame has run: with nothing to claim, both notices are posted within the
  // call itself, started first.
  EXPECT_EQ(heard.names, (std::vector<std::string>{TurfWarNotifications::AutoClaimStarted,
                                                   TurfWarNotifications::AutoClaimFinished}));
  ASSERT_EQ(heard.finishedRewards.size(), 1u);
  EXPECT_TRUE(heard.finishedRewards[0].empty());
  EXPECT_FALSE(autoClaims().IsAutoClaiming());
  // Frames without elapsed time give a request that was queued by mistake the chance to reach the
  // double before the requests are counted.
  for (int i = 0; i < 20; ++i) engine.RunFrame(0.0);
  EXPECT_EQ(Sent(kClaimPath), 0u);
}

TEST_F(AutoClaimTest, OneClaimSucceedsAndOneIsPendingTheNoticeGoesToTheBroadcastsAndFinishedComesOnce) {
  ClaimListener heard;
  const auto won = Claimable(7, 31);
  const auto pending = Claimable(10, 31);  // results still validated: 417
  autoClaims().CheckForAvailableTurfWarPrizeClaims();
  EXPECT_TRUE(autoClaims().IsAutoClaiming());
  // Both claims are counted before the first reply can arrive, as no frame has run since the call.
  // This keeps a quick first answer from ending the pass early.
  EXPECT_EQ(autoClaims().PendingClaims(), 2);
  ASSERT_TRUE(PassOver(heard));
  // Runs on after the pass, so that a second finished notice, if one came late, would show in the
  // count below.
  for (int i = 0; i < 20; ++i) engine.RunFrame(0.0);
  EXPECT_EQ(heard.Count(TurfWarNotifications::AutoClaimFinished), 1u);
  EXPECT_EQ(heard.Count(TurfWarNotifications::AutoClaimStarted), 1u);
  EXPECT_EQ(heard.Count(TurfWarNotifications::PrizeWasAutoClaimed), 1u);
  // The list holds one entry for each claim that paid. The pending claim ended the pass too but
  // adds no entry, not even an empty one.
  ASSERT_EQ(heard.finishedRewards[0].size(), 1u);
  EXPECT_EQ(heard.finishedRewards[0][0]->EventRewardPayloadList.size(), 1u);
  // The manager is already idle when the finished notice goes out, so an observer that asks it
  // sees the pass as over.
  EXPECT_FALSE(heard.stillClaiming[0]);
  EXPECT_FALSE(autoClaims().IsAutoClaiming());
  EXPECT_EQ(won->State, VCTurfWarEventStore::kClaimed);
  EXPECT_EQ(pending->State, VCTurfWarEventStore::kUnclaimed);
  // The 1000 coins from the start and the 300 cash of event 7 in city 31; the claim refused with
  // 417 added nothing.
  EXPECT_EQ(DoubleBalances().first, 1300);
  // The notice in the broadcast conversation: the catalogue's city name, id -2, an hour's life.
  const auto conversation = ChatManager::SharedInstance().GetConversation(ChatConversationIDs::Broadcast);
  ASSERT_TRUE(conversation);
  ASSERT_FALSE(conversation->ChatMessages.empty());
  const auto& notice = *conversation->ChatMessages.back();
  EXPECT_EQ(notice.Message, "Prize for Harbor claimed");
  EXPECT_EQ(notice.Username, "Turf War");
  EXPECT_EQ(notice.messageID, -2);
  // The chat store leaves that id out of the saved broadcast file.
  EXPECT_EQ(notice.messageID, ChatManager::kUnsavedMessageID);
  // Works on a clone, so the message being examined stays in the live conversation.
  ChatConversation saved = conversation->Clone();
  ChatManager::RemoveUnsavedMessage(&saved);
  // Exactly one message was dropped. Adding 1 to the smaller side avoids subtracting unsigned
  // sizes.
  EXPECT_EQ(saved.ChatMessages.size() + 1, conversation->ChatMessages.size());
  // The time stamp is cut to whole seconds before the hour is added: a stamp of 1000.7 would
  // expire at 4600.
  EXPECT_EQ(notice.expirationDate, static_cast<int64_t>(notice.Ts) + 3600);
  EXPECT_NEAR(notice.Ts, server->ServerTime(), 5);
}

TEST_F(AutoClaimTest, ASecondCallWhileAPassRunsJoinsItAndTheFinishedNoticeCarriesBoth) {
  ClaimListener heard;
  // Keeps the first claim open for as long as the test needs, so the second call is certain to
  // fall within the running pass.
  server->HoldReplies(kClaimPath);
  Claimable(7, 31);
  autoClaims().CheckForAvailableTurfWarPrizeClaims();
  // Waits until the double has the first request and is holding its answer; only then is the claim
  // really in progress.
  ASSERT_TRUE(Pump([&] { return server->HeldReplies(kClaimPath) == 1; }));
  // The second Init of start-up: its new status is counted in the same pass.
  Claimable(7, 32);
  autoClaims().CheckForAvailableTurfWarPrizeClaims();
  // One claim under way plus the new one. The status for city 31 is still in the list, but the
  // second call does not claim it again, or this would be 3.
  EXPECT_EQ(autoClaims().PendingClaims(), 2);
  EXPECT_EQ(heard.Count(TurfWarNotifications::AutoClaimStarted), 1u);
  EXPECT_EQ(heard.Count(TurfWarNotifications::AutoClaimFinished), 0u);
  server->StopHolding(kClaimPath);
  ASSERT_TRUE(PassOver(heard));
  for (int i = 0; i < 20; ++i) engine.RunFrame(0.0);
  EXPECT_EQ(heard.Count(TurfWarNotifications::AutoClaimFinished), 1u);
  EXPECT_EQ(heard.finishedRewards[0].size(), 2u);
  EXPECT_EQ(heard.Count(TurfWarNotifications::PrizeWasAutoClaimed), 2u);
  EXPECT_FALSE(autoClaims().IsAutoClaiming());
  // The next Init starts a pass of its own.
  autoClaims().CheckForAvailableTurfWarPrizeClaims();
  // Both prizes are claimed by now, so this pass has nothing to send and posts its started and
  // finished notices within the call.
  EXPECT_EQ(heard.Count(TurfWarNotifications::AutoClaimStarted), 2u);
  EXPECT_EQ(heard.Count(TurfWarNotifications::AutoClaimFinished), 2u);
}

TEST_F(AutoClaimTest, AMalformedReplyEndsItsClaimAndThePassWithTheClaimUnclaimedAgain) {
  ClaimListener heard;
  devserver::ScriptedReply reply;
  // The rewards list is valid but the score is absent, which makes the whole reply unreadable.
  reply.payload = Json{{"rewards", Json::array()}};
  server->Script(kClaimPath, reply);
  const auto status = Claimable(7, 31);
  testsupport::LogCapture log;
  autoClaims().CheckForAvailableTurfWarPrizeClaims();
  // A claim that fails must still count as done; otherwise the pass would stay open, with no
  // finished notice, and this wait would run out.
  ASSERT_TRUE(PassOver(heard));
  EXPECT_TRUE(heard.finishedRewards[0].empty());
  EXPECT_EQ(heard.Count(TurfWarNotifications::PrizeWasAutoClaimed), 0u);
  EXPECT_EQ(status->State, VCTurfWarEventStore::kUnclaimed);
  EXPECT_FALSE(autoClaims().IsAutoClaiming());
  // Exactly one error for the failed claim: neither the store nor the pass logs it a second time.
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
