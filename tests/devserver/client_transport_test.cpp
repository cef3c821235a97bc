// The client's signed request pipeline against the game-server double: each side signs and
// checks with its own code from the shared settings, and the double's errors, reloads and
// scripted failures reach the client as the client's failure table says; the double's deep-reply
// and trickle faults end in the client's failure paths.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/bundle_transfer.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "net/juv_json_request.h"
#include "net/juv_network_process_manager.h"
#include "net/vc_system_settings.h"
#include "net/vc_web_sync_action_requests.h"
#include "tests/devserver/server_fixture.h"
#include "tests/net/net_test_support.h"
#include "tests/support/frame_pacing.h"

namespace rawclient {
namespace {

class ClientTransportTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    // Frames wait for the double's answers, so that frame limits count no transfer time.
    testsupport::PaceFrames(engine);
    auto& manager = JUVNetworkProcessManager::Instance();
    manager.DefaultQueue();
    manager.LastSyncSeq = 0;
    manager.SessionKey.reset();
    ASSERT_TRUE(VCSystemSettings::SharedInstance().SetServerURL("http://127.0.0.1:" + std::to_string(port())));
  }

  nettest::Outcome Run(const std::string& path, Json post) {
    nettest::Outcome outcome;
    auto request = std::make_shared<JUVJSONRequest>();
    request->QueueRequest(VCSystemSettings::SharedInstance().ServerURL() + "/" + path, std::nullopt,
                          std::move(post), outcome.Success(), outcome.Failure(), false, std::nullopt);
    EXPECT_TRUE(engine.RunUntil([&] { return request->IsFinished() || !services.alerts.empty(); }, 200'000));
    return outcome;
  }

  Engine engine;
  nettest::RecordingServices services;
  SlotInstallation<JUVNetworkServices> installed = JUVNetworkServices::InstallScoped(services);
};

TEST_F(ClientTransportTest, LogInAndCarPagesTravelSignedBothWays) {
  const nettest::Outcome time = Run("server/time", Json{{"clientVersion", "1.0.0"}});
  ASSERT_EQ(time.successes, 1) << (time.error ? time.error->ToString() : "");
  EXPECT_TRUE(time.payload.contains("serverTime"));

  const nettest::Outcome login = Run("user/login", Json{{"deviceID", "client-device"}});
  ASSERT_EQ(login.successes, 1);
  const std::string userId = login.payload["user"]["userID"].get<std::string>();
  JUVNetworkProcessManager::Instance().SessionKey = login.payload["sessionKey"].get<std::string>();
  const nettest::Outcome page = Run("user/cars", Json{{"userID", userId}, {"carCount", 0}, {"pageSize", 20}});
  ASSERT_EQ(page.successes, 1) << (page.error ? page.error->ToString() : "");
  EXPECT_EQ(page.payload["cars"].size(), 1u);
  EXPECT_EQ(server_->Requests().back().sessionKey, *JUVNetworkProcessManager::Instance().SessionKey);

  // The client's sync send reaches the double's sync endpoint and its sequence comes back.
  services.userID = userId;
  VCWebSyncActionRequests::SetCurrentCar(static_cast<int32_t>(login.payload["user"]["currentUserCarID"].get<int64_t>()));
  ASSERT_TRUE(engine.RunUntil([&] { return JUVNetworkProcessManager::Instance().LastSyncSeq == 1; }, 200'000));
  EXPECT_EQ(server_->Requests().back().path, "sync");
}

TEST_F(ClientTransportTest, TheDoublesRefusalsReachTheClientWithTheirCodes) {
  const nettest::Outcome stale = Run("user/cars", Json{{"userID", "u-1001"}, {"carCount", 0}});
  ASSERT_TRUE(stale.error);
  EXPECT_EQ(stale.error->IntValue(), 604);

  devserver::ScriptedReply badSignature;
  badSignature.badSignature = true;
  badSignature.once = true;
  server_->Script("server/time", badSignature);
  const nettest::Outcome bad = Run("server/time", Json{{"a", 1}});
  ASSERT_TRUE(bad.error);
  EXPECT_EQ(bad.error->IntValue(), 1);

  const nettest::Outcome error = Run("test/error", Json{{"userID", "u-test"}});
  ASSERT_TRUE(error.error);
  EXPECT_EQ(error.error->IntValue(), 612);
  const nettest::Outcome notFound = Run("test/http404", Json{{"userID", "u-test"}});
  ASSERT_TRUE(notFound.error);
  EXPECT_EQ(notFound.error->IntValue(), 404);
  const nettest::Outcome badJson = Run("test/bad_json", Json{{"userID", "u-test"}});
  ASSERT_TRUE(badJson.error);
  EXPECT_EQ(badJson.error->IntValue(), -4);
  Run("test/error_reload", Json{{"userID", "u-test"}});
  EXPECT_FALSE(services.alerts.empty()) << "a reload request shows the restart alert";
}

// --- The double's faults ----------------------------------------------------------------------

TEST_F(ClientTransportTest, ASignedReplyNestedAHundredThousandDeepIsRefusedWithoutACrash) {
  for (const std::string path : {"server/time", "socket/addresses"}) {
    SCOPED_TRACE(path);
    devserver::DevServerFaults faults;
    faults.deepPath = path;
    faults.deepLevels = 100000;
    server_->SetFaults(faults);
    services.alerts.clear();
    const nettest::Outcome outcome = Run(path, Json{{"clientVersion", "1.0.0"}});
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_FALSE(services.alerts.empty()) << "the unreadable reply's alert";
    EXPECT_TRUE(Logged("nested 100000 deep"));
    JUVNetworkProcessManager::Instance().CancellAllQueues();
  }
}

// A bundle whose body comes one byte every five seconds ends in the transfer's failure path as
// soon as a limit has passed, in game time (and in real time: the limits are set small).
TEST_F(ClientTransportTest, ATrickledBundleFailsWithinTheStallLimits) {
  struct Case {
    const char* floor;  // web.min_bytes_per_second
    const char* error;
  };
  Settings::Set("web.stall_seconds", "2");
  Settings::Set("web.min_speed_after_seconds", "1");
  for (const Case& c : {Case{"512", "too slow"}, Case{"0", "stalled"}}) {
    SCOPED_TRACE(c.floor);
    Settings::Set("web.min_bytes_per_second", c.floor);
    devserver::DevServerFaults faults;
    faults.tricklePath = "files/bundles/";
    faults.trickleBytes = 1;
    faults.trickleSeconds = 5.0;
    server_->SetFaults(faults);
    const double start = engine.unscaledTime();
    const auto began = std::chrono::steady_clock::now();
    auto transfer = LoadFromCacheOrDownload(server_->BaseUrl() + "files/bundles/car_1", 1);
    // The limits count in real time too, so the wait is bounded in real time, not in frames (an
    // optimised build runs millions of frames a second).
    bool done = transfer->isDone();
    while (!done && std::chrono::steady_clock::now() - began < std::chrono::seconds(10)) {
      done = engine.RunUntil([&] { return transfer->isDone(); }, 10'000);
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(transfer->assetBundle(), nullptr);
    EXPECT_NE(transfer->error().find(c.error), std::string::npos) << transfer->error();
    EXPECT_GE(engine.unscaledTime() - start, 1.0);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5))
        << "before the trickle's second byte";
  }
  for (const char* key :
       {"web.stall_seconds", "web.min_speed_after_seconds", "web.min_bytes_per_second"}) {
    Settings::Unset(key);
  }
}

}  // namespace
}  // namespace rawclient
