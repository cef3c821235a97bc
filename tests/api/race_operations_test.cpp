// The race operations against the game-server double: what each posts and in which order, and
// what each reply does to the player's store before the caller hears of it; the computer race
// report, signed and answered with the street credit the double awards.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/vc_web_constants.h"
#include "api/vc_web_race_requests.h"
#include "api/vc_web_requests.h"
#include "devserver/dev_server.h"
#include "model/ss_race.h"
#include "model/user_engine.h"
#include "net/juv_network_constants.h"
#include "race/cheat_detection_strings.h"
#include "race/player_race_car_model.h"
#include "race/race_cheat_prevention_helper.h"
#include "tests/api/api_test_support.h"
#include "tests/support/race_test_car.h"
#include "tests/support/temp_dir.h"

namespace {

using apitest::Json;
using apitest::NotificationLog;
namespace K = VCWebRaceKeys;

// Counts the cars whose installation timers the reply handlers restarted.
class TimerRecordingStore : public apitest::ModelPlayerStore {
 public:
  using ModelPlayerStore::ModelPlayerStore;
  // Holds the car ids in the order of the calls. A test that handles several replies clears it
  // between them.
  std::vector<int32_t> restarted;
  // Notes the id and does not call the base, so an entry means that a reply handler asked for this
  // car to be updated. A finish reply does so for a car the player still owns; a claim reply or a
  // car lost in a pink slip adds nothing.
  void UpdateUserCarData(const std::shared_ptr<UserCar>& car) override {
    restarted.push_back(car->UserCarID);
  }
};

// Each test sends through VCWebRaceRequests, waits in Settle until the reply has been handled, and
// then checks the store and what the callbacks collected. Answer gives a reply an exact shape;
// after SignInAtTheDouble the double answers from its own state instead.
class RaceOperationsTest : public apitest::DoubleApiTest {
 protected:
  void SetUp() override {
    StartDouble();
    if (HasFatalFailure()) return;
    // The player drives car 7, whose engine has taken some damage; car 8 is another of theirs.
    store.user->CurrentUserCarID = 7;
    car->UserEngine = std::make_shared<UserEngine>();
    // Damage 0.1 and two boosts differ from the values in the scripted replies, so finding them
    // again shows that a reply left them alone.
    car->UserEngine->Damage = 0.1;
    store.user->SetBoostLeft(2);
  }

  // Signs the client in as a new player of the double (with a session), keeping car 7 current.
  void SignInAtTheDouble() {
    // The double needs the player and a car before the request below. The device id is the same on
    // both sides, and the ids of the earlier user are cleared so that none of them is left in the
    // client.
    server->WithState([&](devserver::StateStore& state) {
      const devserver::PlayerRow player = state.CreatePlayer("device-race", 1000, 10);
      state.AddCar(player.userId, 1, 1);
    });
    store.device->IOSDeviceID = "device-race";
    store.device->UserID.reset();
    store.user.reset();
    services.userID.reset();
    // The log has to be listening before the request goes out, or the notification could be
    // missed.
    NotificationLog notes{{VCWebNotifications::UserDataReceivedSuccess}};
    VCWebRequests::GetFullUserDataForUserID(std::nullopt, std::nullopt, 0, "ref-1", std::nullopt,
                                            std::nullopt, nullptr);
    // A failed ASSERT ends only this helper, so its callers check HasFatalFailure before they go
    // on.
    ASSERT_TRUE(engine.RunUntil(
        [&] { return notes.Count(VCWebNotifications::UserDataReceivedSuccess) > 0; }, 400'000));
    ASSERT_TRUE(store.user);
    ASSERT_FALSE(store.user->Cars.empty());
    services.userID = store.user->UserID;
    // The double chose the car's id, so the current car is taken from the user it sent.
    store.user->CurrentUserCarID = store.user->Cars.front()->UserCarID;
  }

  // Runs frames until the double has `count` requests of the path and the default queue is idle.
  std::vector<devserver::RecordedRequest> Settle(const std::string& path, size_t count = 1) {
    auto* queue = JUVNetworkProcessManager::Instance().DefaultQueue();
    // The count is the total for the path, not the number of new requests: a test that uses a path
    // twice takes the size first and passes one more. The result of RunUntil is dropped, so a
    // timeout shows in the caller's own check of the list.
    engine.RunUntil(
        [&] {
          // A request can be recorded before its reply is handled, so the count alone is not
          // enough; the queue must also have nothing left to do.
          return Of(path).size() >= count && queue->OperationCount() == 0 &&
                 queue->ProcessingCount() == 0;
        },
        400'000);
    // A few more frames give late callbacks and unwanted requests the chance to show.
    engine.RunFrames(5);
    return Of(path);
  }
  std::vector<devserver::RecordedRequest> Of(const std::string& path) const {
    std::vector<devserver::RecordedRequest> out;
    for (const auto& request : server->Requests()) {
      if (request.path == path) out.push_back(request);
    }
    return out;
  }
  void Answer(std::string_view path, Json payload) {
    devserver::ScriptedReply reply;
    reply.payload = std::move(payload);
    server->Script(std::string(path), reply);
  }

  static Json RaceRecord(const std::string& raceId) {
    // Writing the record through SSRace gives it the model's own form. A test that needs an
    // unusual record changes the result.
    SSRace race;
    race.RaceID = raceId;
    race.ChallengeUser = std::make_shared<SSUser>();
    race.ChallengeUser->UserID = "player-1";
    race.BeingChallengedUser = std::make_shared<SSUser>();
    race.BeingChallengedUser->UserID = "u-other";
    race.Winner = "player-1";
    return race.ObjectToDictionary();
  }
  static Json CarDictionary(int32_t userCarId, bool lostInPinkSlip) {
    Json dictionary = {{"__type", "UserCar"}, {"userCarID", userCarId}, {"carID", 1}};
    // The key is absent for a car still owned. When it is present, a finish reply hands over the
    // car but restarts no timers.
    if (lostInPinkSlip) dictionary["lostPinkSlipDate"] = 1766000000;
    return dictionary;
  }

  TimerRecordingStore timers{store};
  // Declared after timers, so it is destroyed first and the slot never refers to a store that is
  // gone.
  SlotInstallation<PlayerStoreService> installedTimers =
      ServiceSlot<PlayerStoreService>::InstallScoped(timers);
  // What the callbacks saw.
  int successes = 0;
  std::shared_ptr<SSRace> race;
  std::shared_ptr<UserCar> replyCar;
  // The length counts the failures, and an empty entry is a failure that came without an error.
  std::vector<std::optional<Error>> failures;

  VCWebRaceRequests::RaceResultAction OnResult() {
    // The callback holds this fixture, so a test has to let its requests finish, through Settle,
    // before it ends.
    return [this](std::shared_ptr<SSRace> r, std::shared_ptr<UserCar> c) {
      ++successes;
      race = std::move(r);
      replyCar = std::move(c);
    };
  }
  VCWebRaceRequests::FailureAction OnFailure() {
    return [this](std::optional<Error> error) { failures.push_back(std::move(error)); };
  }
};

TEST_F(RaceOperationsTest, FinishPostsItsKeysInOrderAndTheReplyChangesTheCurrentCarFirst) {
  Answer(VCWebRacePaths::RaceFinish, {{K::Race, RaceRecord("r-5")},
                                      {K::UserCar, CarDictionary(8, false)},
                                      {K::Boosts, 5},
                                      {K::EngineDamage, 0.75}});
  // No reply carries -1, so a callback that never ran cannot pass for one that saw the new damage.
  double damageSeen = -1;
  VCWebRaceRequests::RaceFinish("r-5", false, true, false, 3, 59.5, OnFailure(),
                                [&](std::shared_ptr<SSRace> r, std::shared_ptr<UserCar> c) {
                                  // Read inside the callback: 0.75 here, and not the initial 0.1,
                                  // proves that the reply reached the store before the caller
                                  // heard of it.
                                  damageSeen = car->UserEngine->Damage;
                                  OnResult()(std::move(r), std::move(c));
                                });
  const auto sent = Settle(std::string(VCWebRacePaths::RaceFinish));
  ASSERT_EQ(sent.size(), 1u);
  // Comparing the list of keys fixes their order as well as their names.
  EXPECT_EQ(sent[0].payloadKeys, (std::vector<std::string>{"userID", "raceID", "perfectLaunch",
                                                           "perfectShifts", "usedNitrous", "fps"}));
  EXPECT_EQ(sent[0].payload["userID"], "player-1");
  EXPECT_EQ(sent[0].payload["perfectShifts"], 3);
  ASSERT_EQ(successes, 1);
  EXPECT_TRUE(failures.empty());
  ASSERT_TRUE(race);
  EXPECT_EQ(race->RaceID, "r-5");
  ASSERT_TRUE(replyCar);
  EXPECT_EQ(replyCar->UserCarID, 8);
  EXPECT_EQ(timers.restarted, std::vector<int32_t>{8});
  EXPECT_EQ(store.user->BoostLeft(), 5);
  // The damage belongs to the car current when the reply came, not to the car in the reply.
  EXPECT_EQ(car->UserEngine->Damage, 0.75);
  EXPECT_EQ(damageSeen, 0.75);
}

TEST_F(RaceOperationsTest, ClaimAndFinishRepliesOfEveryShape) {
  // After the reply come the expected results: successes, whether the callback got a car, the
  // restarted ids, and the boosts and damage left in the store. Boosts 2 and damage 0.1 mean
  // untouched.
  struct Case {
    const char* name;
    bool finish;
    Json reply;
    int successes;
    bool carBuilt;
    std::vector<int32_t> restarted;
    int boosts;
    double damage;
  };
  // Without a usable race record the whole reply is dropped: the third row offers nine boosts, yet
  // the count stays at 2. With a record the other keys are optional, and a car that is no
  // dictionary only makes the callback's car null.
  const std::vector<Case> cases = {
      {"claim with car", false, {{K::Race, RaceRecord("r-1")}, {K::UserCar, CarDictionary(8, false)}},
       1, true, {}, 2, 0.1},
      {"car not a dictionary", false, {{K::Race, RaceRecord("r-1")}, {K::UserCar, "car"}}, 1, false,
       {}, 2, 0.1},
      {"no race", false, {{K::UserCar, CarDictionary(8, false)}, {K::Boosts, 9}}, 0, false, {}, 2, 0.1},
      {"race not a dictionary", true, {{K::Race, Json::array()}}, 0, false, {}, 2, 0.1},
      {"lost in a pink slip", true,
       {{K::Race, RaceRecord("r-1")}, {K::UserCar, CarDictionary(8, true)}}, 1, true, {}, 2, 0.1},
      {"only boosts", true, {{K::Race, RaceRecord("r-1")}, {K::Boosts, 4}}, 1, false, {}, 4, 0.1},
      {"only damage", true, {{K::Race, RaceRecord("r-1")}, {K::EngineDamage, 0.5}}, 1, false, {}, 2,
       0.5},
      {"not a dictionary", true, Json::array({1}), 0, false, {}, 2, 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one fixture, so whatever the previous row left in the store and the counters
    // is put back first.
    successes = 0;
    replyCar.reset();
    failures.clear();
    timers.restarted.clear();
    store.user->SetBoostLeft(2);
    car->UserEngine->Damage = 0.1;
    const std::string_view path = c.finish ? VCWebRacePaths::RaceFinish : VCWebRacePaths::RaceClaim;
    // Requests of earlier rows stay recorded, so Settle has to wait for one more than there are
    // now.
    const size_t before = Of(std::string(path)).size();
    Answer(path, c.reply);
    if (c.finish) {
      VCWebRaceRequests::RaceFinish("r-1", false, false, false, 0, 0, OnFailure(), OnResult());
    } else {
      VCWebRaceRequests::RaceClaim("r-1", false, OnResult(), OnFailure());
    }
    Settle(std::string(path), before + 1);
    EXPECT_EQ(successes, c.successes);
    if (c.successes == 0) {
      ASSERT_EQ(failures.size(), 1u);
      EXPECT_FALSE(failures[0].has_value());  // no record: a failure without an error
    }
    EXPECT_EQ(replyCar != nullptr, c.carBuilt);
    EXPECT_EQ(timers.restarted, c.restarted);
    EXPECT_EQ(store.user->BoostLeft(), c.boosts);
    EXPECT_EQ(car->UserEngine->Damage, c.damage);
  }
}

TEST_F(RaceOperationsTest, AClaimWithoutARaceIdAndAFinishWithoutOneSendNothing) {
  // An empty id and a missing one are treated alike: no request goes out and neither callback
  // runs.
  VCWebRaceRequests::RaceClaim("", true, OnResult(), OnFailure());
  VCWebRaceRequests::RaceClaim(std::nullopt, true, OnResult(), OnFailure());
  VCWebRaceRequests::RaceFinish(std::nullopt, true, false, false, 0, 0, OnFailure(), OnResult());
  // This request comes last and serves as a marker: once it is recorded and the queue is idle, a
  // claim or finish sent before it would have been recorded too.
  VCWebRaceRequests::GetChatRoom(nullptr, nullptr);
  Settle(std::string(VCWebRacePaths::ChatRoom));
  EXPECT_TRUE(Of(std::string(VCWebRacePaths::RaceClaim)).empty());
  EXPECT_TRUE(Of(std::string(VCWebRacePaths::RaceFinish)).empty());
  EXPECT_EQ(successes, 0);
  EXPECT_TRUE(failures.empty());
  // The claim posts the race id and the player's id.
  VCWebRaceRequests::RaceClaim("r-9", false, OnResult(), OnFailure());
  const auto sent = Settle(std::string(VCWebRacePaths::RaceClaim));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].payloadKeys, (std::vector<std::string>{"raceID", "userID"}));
}

TEST_F(RaceOperationsTest, AServerErrorReachesTheFailureWithItsCode) {
  devserver::ScriptedReply reply;
  reply.errorCode = 612;
  server->Script(std::string(VCWebRacePaths::RaceClaim), reply);
  VCWebRaceRequests::RaceClaim("r-2", false, OnResult(), OnFailure());
  Settle(std::string(VCWebRacePaths::RaceClaim));
  ASSERT_EQ(failures.size(), 1u);
  // The error is present here, unlike in the failure for a reply without a race record.
  ASSERT_TRUE(failures[0].has_value());
  EXPECT_EQ(failures[0]->IntValue(), 612);
}

TEST_F(RaceOperationsTest, BoostAndDamagePostsTheCurrentCarAndAppliesOnlyThePresentKeys) {
  Answer(VCWebRacePaths::BoostAndDamage, {{K::EngineDamage, 0.3}});
  VCWebRaceRequests::UpdateBoostAndDamage();
  const auto sent = Settle(std::string(VCWebRacePaths::BoostAndDamage));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].payload, (Json{{"userID", "player-1"}, {"userCarID", 7}}));
  EXPECT_EQ(car->UserEngine->Damage, 0.3);
  EXPECT_EQ(store.user->BoostLeft(), 2);
  // Calling the handler directly gives the opposite case without a second request: the boosts
  // become 6 and the damage stays at 0.3.
  VCWebRaceRequests::UpdateBoostAndDamageCallbackSuccess(Json{{K::Boosts, 6}});
  EXPECT_EQ(store.user->BoostLeft(), 6);
  EXPECT_EQ(car->UserEngine->Damage, 0.3);
}

TEST_F(RaceOperationsTest, AComputerRaceReportIsSignedAndItsStreetCreditComesBackFromTheDouble) {
  SignInAtTheDouble();
  if (HasFatalFailure()) return;
  auto strings = std::make_shared<CheatDetectionStrings>();
  const RaceCarData data = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(
      race_test::StreetCarInputs(), strings.get());
  // The results hold only a pointer to this model, so it has to live until the report has been
  // made.
  const PlayerRaceCarModel model(data, strings);
  AIMultiplayerRaceResults results;
  results.UserID = store.user->UserID;
  results.UserCarID = store.user->CurrentUserCarID;
  results.CarModel = &model;
  results.ChallengerWon = 1;
  results.PerfectLaunch = true;
  results.PerfectShifts = 2;
  // Both times are exact in binary (11.875 is 95/8 and 0.375 is 3/8), so a trip through JSON
  // leaves the signed values as they are.
  results.ElapsedTime = 11.875;
  results.ReactionTime = 0.375;
  results.Weight = 1.0025;            // × 1000 = 1002.5 → 1003, not the even 1002
  results.HorsepowerIncrease = -2.0625;  // → −2063
  results.BoostHPIncrease = std::nan("");  // not finite: 0
  results.CarParts = Json::array({Json{{"partID", 510}}});
  results.RoomType = 1;
  results.NumSpectators = 3;
  results.FramesPerSecond = 60;
  std::optional<int32_t> credit;
  VCWebRaceRequests::RaceFinishAI(results, OnFailure(), [&](int32_t c) { credit = c; });
  const auto sent = Settle(std::string(VCWebRacePaths::RaceFinishAI));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].payloadKeys,
            (std::vector<std::string>{"userID", "userCarID", "perfectLaunch", "perfectShifts",
                                      "usedNitrous", "weight", "hpIncrease", "boostHPIncrease", "fps",
                                      "won", "elapsedTime", "reactionTime", "zero", "roomType",
                                      "userCarParts", "userEngineParts", "numSpectators", "fouled",
                                      "carHash", "reportTime"}));
  const Json& post = sent[0].payload;
  EXPECT_EQ(post["weight"], 1003);
  // -2.0625 times 1000 is -2062.5, and the half is rounded away from zero.
  EXPECT_EQ(post["hpIncrease"], -2063);
  EXPECT_EQ(post["boostHPIncrease"], 0);
  // The expected signature is computed afresh from the same model, text and three race values, so
  // a change to any of them on the sending side shows up here.
  const Json signedValues = {{"elapsedTime", 11.875}, {"reactionTime", 0.375}, {"won", 1}};
  EXPECT_EQ(post["carHash"], RaceCheatPreventionHelper::MD5HashCar(
                                 model, VCWebRaceRequests::RaceReportText, signedValues, false));
  // The double's rule: a win 10, a perfect launch 5, 2 per perfect shift.
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(credit, 10 + 5 + 2 * 2);
}

TEST_F(RaceOperationsTest, AComputerRaceReplyHandsItsSalesOnAndOneWithoutCreditFails) {
  AIMultiplayerRaceResults results;
  results.UserID = "player-1";
  Answer(VCWebRacePaths::RaceFinishAI,
         {{K::StreetCredit, 12}, {K::Boosts, 1}, {K::Sales, Json::array({Json{{"saleID", 4}}})}});
  std::optional<int32_t> credit;
  VCWebRaceRequests::RaceFinishAI(results, OnFailure(), [&](int32_t c) { credit = c; });
  Settle(std::string(VCWebRacePaths::RaceFinishAI));
  EXPECT_EQ(credit, 12);
  EXPECT_EQ(store.user->BoostLeft(), 1);
  ASSERT_EQ(sales.processed.size(), 1u);
  EXPECT_EQ(sales.processed[0][0]["saleID"], 4);

  // Two ways to have no credit: the key is missing, or it holds a string. The text 12 is not
  // converted to a number.
  for (const Json& reply : {Json{{K::Boosts, 3}, {K::Sales, Json::array()}},
                            Json{{K::StreetCredit, "12"}}}) {
    credit.reset();
    failures.clear();
    const size_t before = Of(std::string(VCWebRacePaths::RaceFinishAI)).size();
    Answer(VCWebRacePaths::RaceFinishAI, reply);
    VCWebRaceRequests::RaceFinishAI(results, OnFailure(), [&](int32_t c) { credit = c; });
    Settle(std::string(VCWebRacePaths::RaceFinishAI), before + 1);
    EXPECT_FALSE(credit.has_value()) << reply.dump();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_FALSE(failures[0].has_value());
  }
  // Still the one batch from the first reply; the failing reply's empty list was not handed on.
  EXPECT_EQ(sales.processed.size(), 1u);
  EXPECT_EQ(store.user->BoostLeft(), 1);  // a reply without credit changes nothing
}

TEST_F(RaceOperationsTest, TheDoubleAnswersAClaimAndAFinishWithTheStoredRaceAndTheCurrentCar) {
  SignInAtTheDouble();
  if (HasFatalFailure()) return;
  const int32_t current = store.user->CurrentUserCarID;
  server->WithState([&](devserver::StateStore& state) {
    // The double answers with its own current car, so that is first set to the one the client
    // holds.
    state.SetCurrentCar(store.user->UserID, current);
    state.StoreRace("r-stored", store.user->UserID, "u-other", RaceRecord("r-stored").dump(), 100);
  });
  VCWebRaceRequests::RaceClaim("r-stored", false, OnResult(), OnFailure());
  Settle(std::string(VCWebRacePaths::RaceClaim));
  ASSERT_EQ(successes, 1);
  EXPECT_EQ(race->RaceID, "r-stored");
  ASSERT_TRUE(replyCar);
  EXPECT_EQ(replyCar->UserCarID, current);

  // A race the double does not know: a reply without the record, a failure without an error.
  VCWebRaceRequests::RaceFinish("r-unknown", false, false, false, 0, 30, OnFailure(), OnResult());
  Settle(std::string(VCWebRacePaths::RaceFinish));
  // Still 1 from the claim above, so the unknown race did not run the success callback.
  EXPECT_EQ(successes, 1);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_FALSE(failures[0].has_value());
}

TEST_F(RaceOperationsTest, LastRacesCarryTheTimeOnlyAboveATenthAndLeaveUnsupportedRecordsOut) {
  SignInAtTheDouble();
  if (HasFatalFailure()) return;
  const std::string me = store.user->UserID;
  Json unsupported = RaceRecord("r-old");
  // Only the version is changed. At time 50 the race would otherwise belong in the first two
  // lists.
  unsupported["messageVersion"] = 0;
  server->WithState([&](devserver::StateStore& state) {
    // The last argument is the time that the round time is compared with. The player may be on
    // either side of a race; r-elsewhere has the player on neither and appears in no list.
    state.StoreRace("r-a", me, "u-other", RaceRecord("r-a").dump(), 0.15);
    state.StoreRace("r-old", "u-other", me, unsupported.dump(), 50);
    state.StoreRace("r-b", "u-other", me, RaceRecord("r-b").dump(), 60);
    state.StoreRace("r-elsewhere", "u-x", "u-y", RaceRecord("r-elsewhere").dump(), 70);
  });
  struct Case {
    double since;
    std::string path;
    std::vector<std::string> races;
  };
  // At 0.1 and below, the path has no time and both races come back. At 0.2 the time is in the
  // path, and r-a at 0.15 drops out while r-b at 60 stays.
  const Case cases[] = {
      {0.1, "race/last/" + me, {"r-a", "r-b"}},
      {0.0, "race/last/" + me, {"r-a", "r-b"}},
      {0.2, "race/last/" + me + "/0.2", {"r-b"}},
      // A round time goes as a plain decimal, never with an exponent.
      {100000.0, "race/last/" + me + "/100000", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The optional tells a callback that never ran from one that received no races, which the last
    // row expects.
    std::optional<std::vector<std::string>> ids;
    const size_t before = Of(c.path).size();
    VCWebRaceRequests::GetLastRaces(me, c.since, [&](std::vector<std::shared_ptr<SSRace>> races) {
      ids.emplace();
      for (const auto& r : races) ids->push_back(r->RaceID.value_or(""));
    });
    const auto sent = Settle(c.path, before + 1);
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back().payloadKeys, std::vector<std::string>{"userID"});
    EXPECT_EQ(ids, c.races);
  }
  // A reply that is no list gives an empty result.
  Answer("race/last/" + me, Json::object());
  std::optional<size_t> count;
  VCWebRaceRequests::GetLastRaces(me, 0, [&](std::vector<std::shared_ptr<SSRace>> races) {
    count = races.size();
  });
  // Two rows above already used this path, so this is its third request.
  Settle("race/last/" + me, 3);
  EXPECT_EQ(count, 0u);
}

}  // namespace

