/*
 * Runs the sync action calls against a loopback HTTP server and compares what arrives with what
 * was asked for. The fixture joins a frame-driven engine, the server and recording services, so a
 * test calls an action, runs frames until the default network queue is empty, then reads the posts
 * back. The first test blocks the queue beforehand so that later actions must gather in a waiting
 * request. Further tests cover the request factory, whose timeouts come from the shared game
 * settings, and the system settings, which are a singleton and are therefore reset before use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "foundation/game_timer.h"
#include "foundation/ns_user_defaults.h"
#include "model/car_color.h"
#include "model/player_model_classes.h"
#include "model/user_car.h"
#include "model/user_kit.h"
#include "model/user_mission.h"
#include "model/user_part.h"
#include "net/juv_network_process_manager.h"
#include "net/vc_network_domain_request_helper.h"
#include "net/vc_system_settings.h"
#include "net/vc_web_sync_action_requests.h"
#include "staticdata/static_data_manager.h"
#include "tests/net/net_test_support.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"

namespace {

using nettest::Json;
using nettest::Outcome;
using nettest::SignedBody;
using testsupport::HttpServer;
using Sync = VCWebSyncActionRequests;

// Race summary with a fixed dictionary and a chosen foul flag. UpdateMissionData picks the action
// name from that flag, so two instances are enough to reach both RaceFoul and RaceSummary.
class Summary : public ISyncRaceSummary {
 public:
  explicit Summary(bool foul) : foul_(foul) {}
  bool Foul() const override { return foul_; }
  Json DictionaryRepresentation() const override { return Json{{"raceID", "r1"}}; }

 private:
  bool foul_;
};

class SyncActionsTest : public ::testing::Test {
 protected:
  // The user id set here is the one the posts carry as userID, and the server address must be set
  // before an action is called, since the actions build their own targets. The address is plain
  // http, which SetServerURL takes only because the host is loopback.
  SyncActionsTest() {
    // Frames wait for the loopback server's answers, so that frame limits count no transfer time.
    testsupport::PaceFrames(engine);
    RegisterPlayerModelClasses();
    services.userID = "u1";
    JUVNetworkProcessManager::Instance().DefaultQueue();
    EXPECT_TRUE(VCSystemSettings::SharedInstance().SetServerURL(server.Url("")));
  }
  // Holds the default queue's one slot with a request the server leaves unanswered.
  void HoldTheQueue() {
    // The script that holds the first reply must be set before this is called. The /busy path
    // keeps this request out of what Posts("/sync") returns.
    auto busy = std::make_shared<JUVJSONRequest>();
    busy->QueueRequest(server.Url("/busy"), std::nullopt, Json{{"k", 1}}, nullptr, nullptr, false,
                       std::nullopt);
    // Frames let the queue start the request, and the wait confirms that it reached the server, so
    // the slot is really taken before the caller queues more. A failed ASSERT here leaves only
    // this helper; the calling test goes on.
    engine.RunFrames(2);
    ASSERT_TRUE(server.WaitForRequests(1));
  }
  // Every post the server got on a path, as its POST dictionary.
  std::vector<Json> Posts(const std::string& path) {
    std::vector<Json> out;
    for (const auto& request : server.requests()) {
      if (request.target != path) continue;
      // Two parses are needed: the body is a JSON object whose payload is a string, and that
      // string holds the POST dictionary as JSON text.
      out.push_back(Json::parse(Json::parse(request.body)["payload"].get<std::string>()));
    }
    return out;
  }
  // Both counts must be zero, because a request being sent no longer counts as a waiting
  // operation: with /busy in flight and one sync request behind it, OperationCount is 1. A false
  // result means the limit ran out first, so callers assert on it.
  bool RunUntilIdle() {
    return engine.RunUntil(
        [] {
          auto* queue = JUVNetworkProcessManager::Instance().DefaultQueue();
          return queue->OperationCount() == 0 && queue->ProcessingCount() == 0;
        },
        200'000);
  }
  static std::shared_ptr<UserCar> Car(int32_t id) {
    auto car = std::make_shared<UserCar>();
    car->UserCarID = id;
    return car;
  }

  // Declaration order matters: installed is built from services and so comes after it. Members are
  // destroyed in reverse, so the installation goes while services still exists.
  Engine engine;
  HttpServer server;
  nettest::RecordingServices services;
  SlotInstallation<JUVNetworkServices> installed = JUVNetworkServices::InstallScoped(services);
};

TEST_F(SyncActionsTest, EveryOperationQueuedWhileTheQueueIsBusyArrivesInOnePost) {
  int calls = 0;
  server.SetScript([&](const HttpServer::Request&) {
    HttpServer::Reply reply{200, SignedBody({.payload = R"({"done":1})"}), {}};
    // Only the first request, the /busy one, is held. The merged sync post is the second and gets
    // its answer at once.
    reply.hold = ++calls == 1;
    return reply;
  });
  HoldTheQueue();
  MiniDataTypes::MiniCarColor colorRecord;
  colorRecord.set_car_color_id(55);
  const CarColor color(colorRecord);
  auto part = std::make_shared<UserCarPart>();
  // No install start date is set on this part, while the engine part below gets one. The checks at
  // the end rely on that difference.
  part->PartID = 301;
  auto enginePart = std::make_shared<UserEnginePart>();
  enginePart->PartID = 401;
  enginePart->SetInstallStartDate(1'700'000'000);
  auto kit = std::make_shared<UserKit>(9);
  Outcome purchased, best, registered, boughtBack, mission;
  auto userMission = std::make_shared<UserMission>();
  userMission->MissionID = 12;
  auto task = std::make_shared<UserMissionTask>();
  task->MissionTaskID = 13;

  // Two calls of the same action with different ids must both survive the merge, in call order; a
  // later one does not replace an earlier one.
  Sync::SetCurrentCar(7);
  Sync::SetCurrentCar(8);
  Sync::SellCar(7);
  Sync::PaintBodyOfCarID(7, color);
  // BuyCar and PurchaseCar send the same action name, PurchaseCar, but file the car under
  // different keys: UserCar here, userCar in the next call.
  Sync::BuyCar(*Car(7));
  Sync::PurchaseCar(*Car(7), purchased.Success(), purchased.Failure());
  Sync::AddDefaultCar(*Car(7));
  Sync::UpdateBestETForUserCar(*Car(7), best.Success(), best.Failure());
  Sync::RegisterCar(*Car(7), registered.Success(), registered.Failure());
  Sync::BuyBackPinkslipCar(7, boughtBack.Success(), boughtBack.Failure());
  Sync::PurchaseParts({part}, 7);
  Sync::PurchaseParts({}, 7);  // nothing
  Sync::RushParts({enginePart}, 7);
  Sync::UpdateParts({part, enginePart}, 7);
  Sync::PurchaseKit({kit}, {part}, 7);
  Sync::RushKitChanges({kit}, {}, 7);
  // Unlike PurchaseParts with an empty list, this still sends an entry, with empty kits and parts
  // arrays.
  Sync::UpdateKitChanges({}, {}, 7);
  Sync::UpdatePeformanceForCar(7, 1.5, 2.5, 3.5);
  Sync::UpdateUserBestET(10.5, 0.25, 300, 4, 9);
  Sync::SaveDriversChallengeFinishWithStartDate(1'700'000'000.0, true, 29.5);
  Sync::StartTrackTutorial();
  Sync::TutorialCheckpoint(3);
  Sync::UpdateMission(userMission, {task}, mission.Success(), mission.Failure());
  // Only the first sync request waits; every later one joined it.
  EXPECT_EQ(JUVNetworkProcessManager::Instance().DefaultQueue()->OperationCount(), 1u);

  // Time must pass between making the actions and sending them. Without this gap, an entry stamped
  // when made could carry the same whole second as released, and the stamp check below would prove
  // nothing.
  engine.RunFor(50.0);
  // Read before the held reply is let go, so it is a lower bound for the time at which the merged
  // post can leave.
  const int32_t released = GameTimer::SharedInstance().TimeStamp();
  server.ReleaseHeld();
  ASSERT_TRUE(RunUntilIdle());
  const std::vector<Json> posts = Posts("/sync");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0]["userID"], "u1");
  const Json& entries = posts[0]["syncActions"];

  // One expected entry, in call order. A non-null data is compared whole, so StartTrackTutorial's
  // empty object is a real check; a null one leaves only the key list, and an empty key list is
  // skipped.
  struct Row {
    const char* action;
    Json data;  // null: only the keys below are checked
    std::vector<std::string> keys = {};
  };
  const std::vector<Row> rows = {
      {"SetCurrentCar", Json{{"userCarID", 7}}},
      {"SetCurrentCar", Json{{"userCarID", 8}}},
      {"SellCar", Json{{"userCarID", 7}}},
      {"PaintCar", Json{{"userCarID", 7}, {"carColorID", 55}}},
      {"PurchaseCar", nullptr, {"UserCar"}},
      {"PurchaseCar", nullptr, {"userCar"}},
      {"AddDefaultCar", nullptr, {"userCar"}},
      {"UpdateBestETForUserCar", nullptr, {"userCar"}},
      {"RegisterCar", Json{{"userCarID", 7}}},
      {"BuyBackPinkslipCar", Json{{"userCarID", 7}}},
      {"BuyCarPart", nullptr, {"userCarID", "kits", "parts"}},
      {"RushEnginePart", nullptr, {"userCarID", "kits", "parts"}},
      {"UpdateCarPart", nullptr, {"userCarID", "kits", "parts"}},
      {"PurchaseKit", nullptr, {"userCarID", "kits", "parts"}},
      {"RushKitChanges", nullptr, {"userCarID", "kits", "parts"}},
      {"UpdateKitChanges", Json{{"userCarID", 7}, {"kits", Json::array()}, {"parts", Json::array()}}},
      {"UpdatePerformanceForCar",
       Json{{"userCarID", 7}, {"performance0", 1.5}, {"performance1", 2.5}, {"performance2", 3.5}}},
      {"UpdateUserBestET", Json{{"bestET", 10.5},
                                {"bestRT", 0.25},
                                {"biggestWin", 300},
                                {"racesWon", 4},
                                {"totalRacesRan", 9}}},
      {"SaveDriversChallengeFinish",
       Json{{"startDate", 1'700'000'000.0}, {"won", true}, {"raceFPS", 29.5}}},
      {"StartTrackTutorial", Json::object()},
      {"TutorialCheckpoint", Json{{"checkpoint", 3}}},
      {"UpdateUserMission", nullptr, {"UserMission", "UserMissionTask"}},
  };
  // The 23 calls above give 22 entries, as the empty PurchaseParts adds none. This has to be an
  // ASSERT because the loop indexes entries by row.
  ASSERT_EQ(entries.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].action);
    const Json& entry = entries[i];
    EXPECT_EQ(entry["action"], rows[i].action);
    if (!rows[i].data.is_null()) {
      EXPECT_EQ(entry["data"], rows[i].data);
    }
    // The comparison is by order as well as by name. userCarID, kits, parts is not alphabetical,
    // so it holds only while Json keeps its insertion order.
    std::vector<std::string> keys;
    for (const auto& [key, value] : entry["data"].items()) keys.push_back(key);
    if (!rows[i].keys.empty()) {
      EXPECT_EQ(keys, rows[i].keys);
    }
    // Stamped when sent, not when made.
    EXPECT_GE(entry["t"].get<int32_t>(), released);
  }
  // Parts: an install start of 0 is left out, any other kept.
  EXPECT_FALSE(entries[10]["data"]["parts"][0].contains("installStartDate"));
  // These indices are positions in rows: 10 is BuyCarPart, 11 RushEnginePart, 13 PurchaseKit and 4
  // the BuyCar entry. A call added earlier in the sequence shifts them.
  EXPECT_EQ(entries[11]["data"]["parts"][0]["installStartDate"], 1'700'000'000);
  EXPECT_EQ(entries[13]["data"]["kits"].size(), 1u);
  EXPECT_EQ(entries[4]["data"]["UserCar"]["userCarID"], 7);
  // Every caller of the merged post is answered with its payload.
  for (const Outcome* outcome : {&purchased, &best, &registered, &boughtBack, &mission}) {
    // Exactly one success per caller: being merged must neither drop a callback nor run it twice.
    EXPECT_EQ(outcome->successes, 1);
    EXPECT_EQ(outcome->payload, Json({{"done", 1}}));
  }
}

TEST_F(SyncActionsTest, MissionDataGoesInOneRequestWithTheFoulActionForAFouledRace) {
  server.SetReply({200, SignedBody({}), {}});
  auto userMission = std::make_shared<UserMission>();
  auto task = std::make_shared<UserMissionTask>();
  // One call with a mixed list gives one post, without the queue being held. The entries keep the
  // list's order with the car skipped, so the second summary, fifth in the list, arrives as entry
  // 3.
  Sync::UpdateMissionData({Sync::Model(userMission), Sync::Model(task),
                           std::make_shared<const Summary>(true), Sync::Model(Car(3)),
                           std::make_shared<const Summary>(false)});
  ASSERT_TRUE(RunUntilIdle());
  const std::vector<Json> posts = Posts("/sync");
  ASSERT_EQ(posts.size(), 1u);
  const Json& entries = posts[0]["syncActions"];
  ASSERT_EQ(entries.size(), 4u);  // the car is not mission data
  EXPECT_EQ(entries[0]["action"], "UpdateUserMission");
  EXPECT_TRUE(entries[0]["data"].contains("UserMission"));
  // Here the task is an entry of its own, whereas UpdateMission packs the mission and its tasks
  // into a single UpdateUserMission entry.
  EXPECT_EQ(entries[1]["action"], "UpdateUserMissionTask");
  EXPECT_EQ(entries[2]["action"], "RaceFoul");
  EXPECT_EQ(entries[2]["data"], Json({{"raceID", "r1"}}));
  EXPECT_EQ(entries[3]["action"], "RaceSummary");
}

TEST_F(SyncActionsTest, RushCarDeliveryIsItsOwnRequest) {
  server.SetReply({200, SignedBody({.payload = "{}"}), {}});
  Outcome outcome;
  Sync::RushCarDelivery(*Car(5), outcome.Success(), outcome.Failure());
  ASSERT_TRUE(RunUntilIdle());
  const std::vector<Json> posts = Posts("/rushCarDelivery");
  ASSERT_EQ(posts.size(), 1u);
  // The post has no syncActions list: the car id sits beside userID at the top level, and the path
  // itself names the operation.
  EXPECT_EQ(posts[0], Json({{"userID", "u1"}, {"userCarID", 5}}));
  EXPECT_EQ(outcome.successes, 1);
}

TEST_F(SyncActionsTest, AFailedFireAndForgetActionOffersRetryButUpdateBestETDoesNot) {
  // This reply stays in force for the whole test, so the retry fails as well and brings up a
  // second alert.
  server.SetReply({200, SignedBody({.errorCode = 5}), {}});
  Sync::SetCurrentCar(1);
  ASSERT_TRUE(engine.RunUntil([&] { return !services.alerts.empty(); }, 200'000));
  EXPECT_EQ(services.alerts[0].buttons.size(), 2u);
  services.Press(0);  // retry
  // Emptied so that the next wait ends on a new alert and not on the one just answered.
  services.alerts.clear();
  ASSERT_TRUE(engine.RunUntil([&] { return !services.alerts.empty(); }, 200'000));
  services.Press(1);  // give up
  ASSERT_TRUE(RunUntilIdle());
  // Clears the give-up alert, so that the last check sees only alerts raised by the best ET
  // update.
  services.alerts.clear();

  Outcome best;
  Sync::UpdateBestETForUserCar(*Car(1), best.Success(), best.Failure());
  ASSERT_TRUE(RunUntilIdle());
  // The error goes to the caller's failure callback once, in place of an alert.
  EXPECT_EQ(best.failures, 1);
  EXPECT_TRUE(services.alerts.empty());
}

// --- Request factory and system settings -------------------------------------------------------

TEST(RequestFactoryTest, SettingsAreReadWhenEachRequestIsCreated) {
  Engine engine;
  HttpServer server;
  server.SetReply({200, "", {}, false, true});
  // A reference to the shared settings, so the writes below are what the factory reads. The values
  // differ from one another, so a mixed-up field would show.
  GameSettings& settings = StaticDataManager::SharedInstance().GameSettings();
  settings.ConnectionTimeout = 10;
  settings.ConnectionRetries = 2;
  settings.ConnectionTimeoutSocket = 4;
  settings.ConnectionRetriesSocket = 6;
  // Made while the timeout is 10. The change to 20 below must reach only the request created after
  // it.
  auto before = VCNetworkDomainRequestHelper::CreateJSONRequest(false);
  settings.ConnectionTimeout = 20;
  auto after = VCNetworkDomainRequestHelper::CreateJSONRequest(true);
  EXPECT_EQ(before->RetryInterval, 10);
  EXPECT_EQ(after->RetryInterval, 20);
  EXPECT_EQ(after->RetryAttempts, 2);
  EXPECT_FALSE(before->UpdateTimeInPayload);
  EXPECT_TRUE(after->UpdateTimeInPayload);
  EXPECT_EQ(before->State, JUVAbstractNetworkRequestState::Ready);  // not queued
  JUVJSONRequest socketLike;
  // Writes the socket pair of settings, 4 and 6, onto a request that already exists, in place of
  // the general pair.
  VCNetworkDomainRequestHelper::ApplySocketSettings(socketLike);
  EXPECT_EQ(socketLike.RetryInterval, 4);
  EXPECT_EQ(socketLike.RetryAttempts, 6);

  // The later request resends after 20 s of the virtual clock.
  const double start = engine.time();
  after->QueueRequest(server.Url("/op"), std::nullopt, Json{{"k", 1}}, nullptr, nullptr, false,
                      std::nullopt);
  // The two waits stop half a second either side of the 20 second interval: one request at 19.5, a
  // second by 20.5. WaitForRequests covers the real transfer, which the virtual clock does not
  // measure.
  engine.RunUntil([&] { return engine.time() - start >= 19.5; });
  ASSERT_TRUE(server.WaitForRequests(1));
  engine.RunFrames(1);
  EXPECT_EQ(server.requestCount(), 1u);
  engine.RunUntil([&] { return engine.time() - start >= 20.5; });
  ASSERT_TRUE(server.WaitForRequests(2));
  server.ReleaseHeld();
}

TEST(RequestFactoryTest, PostDictionaries) {
  nettest::RecordingServices services;
  services.userID = "u9";
  auto installed = JUVNetworkServices::InstallScoped(services);
  using H = VCNetworkDomainRequestHelper;
  EXPECT_EQ(H::UserDictionaryWithPostData(std::nullopt), Json({{"userID", "u9"}}));
  // A userID already in the data is overwritten where it stands, so the current user wins and the
  // keys around it stay in place.
  EXPECT_EQ(H::UserDictionaryWithPostData(Json{{"a", 1}, {"userID", "old"}, {"b", 2}}),
            Json({{"a", 1}, {"userID", "u9"}, {"b", 2}}));
  EXPECT_EQ(H::PostDictionaryWithObjectData(Json{{"x", 1}}), Json({{"objectData", {{"x", 1}}}}));
}

TEST(SystemSettingsTest, ServerAddressesMustBeHttpsOrLoopback) {
  // Drops any address set by an earlier test in the same process; otherwise the default would not
  // be what is read.
  VCSystemSettings::ResetForTests();
  VCSystemSettings& settings = VCSystemSettings::SharedInstance();
  EXPECT_EQ(settings.ServerURL(), VCSystemSettings::DefaultServerURL);
  struct Row {
    const char* address;
    bool taken;
  };
  for (const Row row : {Row{"https://api.example.com/v1", true}, Row{"http://127.0.0.1:99", true},
                        Row{"http://localhost/api", true}, Row{"http://api.example.com", false},
                        Row{"ftp://127.0.0.1/", false}, Row{"javascript:alert(1)", false},
                        Row{"", false}}) {
    SCOPED_TRACE(row.address);
    // A copy taken before the call, to compare with when the address is refused.
    const std::string kept = settings.ServerURL();
    EXPECT_EQ(settings.SetServerURL(row.address), row.taken);
    EXPECT_EQ(settings.ServerURL(), row.taken ? std::string(row.address) : kept);
  }
}

TEST(SystemSettingsTest, NoStoredRetentionSwitchReadsFalse) {
  // The fresh data folder comes before the engine and the settings, so no switch stored by an
  // earlier run can be found.
  testsupport::UseTempDataFolder();
  Engine engine;
  VCSystemSettings::ResetForTests();
  EXPECT_FALSE(VCSystemSettings::SharedInstance().RetentionAlertsEnabled());
  EXPECT_EQ(VCSystemSettings::SharedInstance().LastTurfWarEventDate(), 0.0);
  // The half second shows that the date keeps its fraction and is not cut to whole seconds.
  VCSystemSettings::SharedInstance().SetLastTurfWarEventDate(1'766'000'000.5);
  EXPECT_EQ(VCSystemSettings::SharedInstance().LastTurfWarEventDate(), 1'766'000'000.5);
}

TEST(SystemSettingsTest, TheStoredRetentionSwitchIsReadOnceAtCreation) {
  testsupport::UseTempDataFolder();
  Engine engine;
  // Stored before the reset, as the new instance reads it only once. The spaces and the capital
  // letter show that the text is trimmed and compared without regard to case.
  NSUserDefaults::GameSettings().SetStringForKey(" True ", VCSystemSettings::RetentionAlertsKey);
  VCSystemSettings::ResetForTests();
  VCSystemSettings& settings = VCSystemSettings::SharedInstance();
  EXPECT_TRUE(settings.RetentionAlertsEnabled());
  NSUserDefaults::GameSettings().SetStringForKey("false", VCSystemSettings::RetentionAlertsKey);
  EXPECT_TRUE(settings.RetentionAlertsEnabled());
  // The setter does change the live value, whereas the direct write to the store above did not.
  settings.SetRetentionAlertsEnabled(false);
  EXPECT_FALSE(settings.RetentionAlertsEnabled());
}

}  // namespace
