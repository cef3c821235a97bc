// The start-up and log-in operations against the game-server double (its record of each request
// is the oracle) and, for what the double must not do (address moves that go on past its one,
// broken archives), against a loopback server of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "api/vc_web_constants.h"
#include "api/vc_web_requests.h"
#include "api/vc_web_test_requests.h"
#include "devserver/dev_server.h"
#include "foundation/game_timer.h"
#include "foundation/local_storage_util.h"
#include "staticdata/static_data_package.h"
#include "tests/api/api_test_support.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace {

using apitest::Json;
using apitest::NotificationLog;
using testsupport::HttpServer;
namespace N = VCWebNotifications;
namespace fs = std::filesystem;

const std::vector<std::string_view> kStartUpNotes = {
    N::NetworkConnectedSuccess,   N::UserDataReceivedSuccess,     N::UserDataReceivedFailure,
    N::UserContentLoadingFinished, N::StaticDataReceivedSuccess,  N::StaticDataReceivedFailure,
    N::LocalizationReceivedSuccess, N::LocalizationReceivedFailure,
    N::SocketServerAddressesReceived, N::SocketServerAddressesFailed, N::StaticVersionReceived};

class DoubleStartUpTest : public apitest::DoubleApiTest {
 protected:
  void Start(bool moveOnce = false) { StartDouble(moveOnce); }

  // A player of the double on this device, with `cars` cars; the client not yet signed in.
  void PlayerWithCars(const std::string& deviceId, int cars) {
    server->WithState([&](devserver::StateStore& state) {
      const devserver::PlayerRow player = state.CreatePlayer(deviceId, 1000, 10);
      for (int i = 0; i < cars; ++i) state.AddCar(player.userId, 1 + i % 5, 1);
    });
    store.user.reset();
    store.info.reset();
    services.userID.reset();
    store.device->IOSDeviceID = deviceId;
    store.device->UserID.reset();
  }

  bool RunUntilPosted(std::string_view a, std::string_view b = {}) {
    return engine.RunUntil([&] { return notes.Count(a) > 0 || (!b.empty() && notes.Count(b) > 0); },
                           400'000);
  }

  NotificationLog notes{kStartUpNotes};
};

TEST_F(DoubleStartUpTest, AMovedAddressGetsExactlyOneFurtherServerTimeRequestAndOnePost) {
  Start(/*moveOnce=*/true);
  VCWebRequests::GetServerTime();
  ASSERT_TRUE(RunUntilPosted(N::NetworkConnectedSuccess));
  engine.RunFrames(30);
  const auto requests = Record("server/time");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].payloadKeys, (std::vector<std::string>{"clientVersion", "staticDataVersion",
                                                                "serverLanguage", "deviceModel",
                                                                "platform"}));
  EXPECT_EQ(VCSystemSettings::SharedInstance().ServerURL(), server->BaseUrl() + "moved");
  EXPECT_EQ(notes.Count(N::NetworkConnectedSuccess), 1);
  EXPECT_TRUE(notes.userInfo[std::string(N::NetworkConnectedSuccess)].contains("serverTime"));
}

TEST_F(DoubleStartUpTest, LogInFetchesTheFortyFiveCarsPageByPageAndSucceedsOnce) {
  Start();
  PlayerWithCars("device-45", 45);
  VCWebRequests::GetFullUserDataForUserID(std::nullopt, std::nullopt, 0, "ref-1", std::nullopt,
                                          std::nullopt, nullptr);
  ASSERT_TRUE(RunUntilPosted(N::UserDataReceivedSuccess, N::UserDataReceivedFailure));
  engine.RunFrames(30);
  EXPECT_EQ(notes.Count(N::UserDataReceivedFailure), 0);
  EXPECT_EQ(notes.Count(N::UserDataReceivedSuccess), 1);
  // The names as their listeners observe them.
  EXPECT_EQ(notes.order, (std::vector<std::string>{"UserContentLoadingFinishedNotification",
                                                   "UserDataReceivedSuccessNotification"}));
  EXPECT_EQ(label.texts, (std::vector<std::string>{"Loading cars 1/3...", "Loading cars 2/3..."}));
  ASSERT_TRUE(store.user);
  EXPECT_EQ(store.user->Cars.size(), 45u);
  EXPECT_EQ(std::count(store.calls.begin(), store.calls.end(), "UpdateIgnoredList"), 1);

  const auto pages = Record("user/cars");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].payloadKeys, (std::vector<std::string>{"userID", "carCount", "pageSize"}));
  EXPECT_EQ(pages[0].payload["carCount"], 20);
  EXPECT_EQ(pages[1].payload["carCount"], 40);
  EXPECT_EQ(pages[1].payload["pageSize"], 20);
  const auto login = Record("user/login");
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0].payload["deviceID"], "device-45");
  EXPECT_EQ(login[0].payload["referral"], "ref-1");

  // Signed in, the socket addresses follow.
  services.userID = store.user->UserID;
  VCWebRequests::GetSocketServerAddresses();
  ASSERT_TRUE(RunUntilPosted(N::SocketServerAddressesReceived, N::SocketServerAddressesFailed));
  // A list of address dictionaries, posted as the extra object.
  EXPECT_EQ(notes.extraInfo["SocketServerAddressesReceivedNotification"],
            Json::array({Json{{"address", "ws://127.0.0.1:" + std::to_string(server->port()) +
                                              "/socket?userID="}}}));
}

TEST_F(DoubleStartUpTest, ALogInThatHoldsEveryCarAsksForNoPage) {
  Start();
  PlayerWithCars("device-1", 3);
  VCWebRequests::GetFullUserDataForUserID(std::nullopt, std::nullopt, 0, std::nullopt,
                                          std::nullopt, std::nullopt, nullptr);
  ASSERT_TRUE(RunUntilPosted(N::UserDataReceivedSuccess, N::UserDataReceivedFailure));
  EXPECT_EQ(notes.Count(N::UserDataReceivedSuccess), 1);
  EXPECT_TRUE(Record("user/cars").empty());
  EXPECT_TRUE(label.texts.empty());
}

TEST_F(DoubleStartUpTest, APageThatAddsNoCarEndsTheLogInWithTheFailure) {
  Start();
  PlayerWithCars("device-stuck", 30);
  server->Script("user/cars", {.payload = Json{{"cars", Json::array()}}});
  VCWebRequests::GetFullUserDataForUserID(std::nullopt, std::nullopt, 0, std::nullopt,
                                          std::nullopt, std::nullopt, nullptr);
  ASSERT_TRUE(RunUntilPosted(N::UserDataReceivedSuccess, N::UserDataReceivedFailure));
  engine.RunFrames(30);
  EXPECT_EQ(notes.Count(N::UserDataReceivedFailure), 1);
  EXPECT_EQ(notes.Count(N::UserDataReceivedSuccess), 0);
  EXPECT_EQ(Record("user/cars").size(), 1u);
}

TEST_F(DoubleStartUpTest, BothArchivesAreUnpackedIntoTheDataFolder) {
  Start();
  VCWebRequests::DownloadStaticData(server->BaseUrl() + "files/static/static_data.zip");
  VCWebRequests::DownloadLatestLocFile(server->BaseUrl() + "files/loc/English");
  ASSERT_TRUE(engine.RunUntil(
      [&] {
        return notes.Count(N::StaticDataReceivedSuccess) + notes.Count(N::StaticDataReceivedFailure) >
                   0 &&
               notes.Count(N::LocalizationReceivedSuccess) +
                       notes.Count(N::LocalizationReceivedFailure) >
                   0;
      },
      400'000));
  EXPECT_EQ(notes.Count(N::StaticDataReceivedSuccess), 1);
  EXPECT_EQ(notes.Count("LocalizationReceivedSuccessNotification"), 1);
  const fs::path folder = LocalStorageUtil::SharedInstance().GetRawPersistentDataPath();
  for (const std::string& name : StaticDataPackage::RequiredStoreFileNames()) {
    EXPECT_TRUE(fs::exists(folder / name)) << name;
  }
  EXPECT_NE(testsupport::ReadFileText(folder / "English.txt").find("LOADING = Loading"),
            std::string::npos);
}

TEST_F(DoubleStartUpTest, TheStaticVersionReplyIsPostedAsADictionary) {
  Start();
  VCWebRequests::RequestGameStaticVersionCheck();
  ASSERT_TRUE(RunUntilPosted(N::StaticVersionReceived));
  EXPECT_TRUE(notes.userInfo[std::string(N::StaticVersionReceived)].contains("staticDataOutdated"));
  const auto sent = Record("static/version");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].payloadKeys, (std::vector<std::string>{"staticDataVersion"}));
}

// --- Against a loopback server of the test's own ------------------------------------------------

class LoopbackStartUpTest : public apitest::ApiTest {
 protected:
  LoopbackStartUpTest() { PointAt(server.Url("/")); }

  void Reply(const std::string& payload) {
    server.SetReply({200, nettest::SignedBody({.payload = payload}), {}});
  }
  bool RunUntilPosted(std::string_view name) {
    return engine.RunUntil([&] { return notes.Count(name) > 0; }, 400'000);
  }

  HttpServer server;
  NotificationLog notes{kStartUpNotes};
};

TEST_F(LoopbackStartUpTest, AddressMovesStopAfterThreeInARowAndTheReplyIsPostedAsItIs) {
  int moves = 0;
  server.SetScript([&](const HttpServer::Request&) {
    const std::string next = server.Url("/m" + std::to_string(++moves) + "/");
    return HttpServer::Reply{
        200, nettest::SignedBody({.payload = Json{{"newServerAddress", next}}.dump()}), {}};
  });
  VCWebRequests::GetServerTime();
  ASSERT_TRUE(RunUntilPosted(N::NetworkConnectedSuccess));
  engine.RunFrames(30);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].target, "/server/time");
  EXPECT_EQ(requests[3].target, "/m3/server/time");
  EXPECT_EQ(notes.Count(N::NetworkConnectedSuccess), 1);
  EXPECT_TRUE(notes.userInfo[std::string(N::NetworkConnectedSuccess)].contains("newServerAddress"));
  EXPECT_EQ(VCSystemSettings::SharedInstance().ServerURL(), server.Url("/m3/"));

  // The count starts again after a posted reply.
  server.SetReply({200, nettest::SignedBody({.payload = R"({"serverTime":5})"}), {}});
  VCWebRequests::GetServerTime();
  ASSERT_TRUE(engine.RunUntil([&] { return notes.Count(N::NetworkConnectedSuccess) == 2; }, 400'000));
}

TEST_F(DoubleStartUpTest, AnUnusableAddressIsRefusedAndTheReplyPosted) {
  Start();
  for (const Json& address : {Json("http://example.com/"), Json("ftp://127.0.0.1/"),
                              Json("javascript:alert(1)"), Json(17)}) {
    SCOPED_TRACE(address.dump());
    notes.counts.clear();
    const size_t before = server->Requests().size();
    Reply("server/time", Json{{"newServerAddress", address}});
    VCWebRequests::GetServerTime();
    ASSERT_TRUE(RunUntilPosted(N::NetworkConnectedSuccess));
    engine.RunFrames(30);
    EXPECT_EQ(server->Requests().size(), before + 1);
    EXPECT_EQ(VCSystemSettings::SharedInstance().ServerURL(), server->BaseUrl());
  }
}

TEST_F(DoubleStartUpTest, TheGameClockAsksForTheServerTimeThroughTheOperation) {
  Start();
  VCWebRequests::InstallServerTimeRequester();
  GameTimer::SharedInstance().GetServerTime();
  ASSERT_TRUE(RunUntilPosted(N::NetworkConnectedSuccess));
  EXPECT_EQ(server->Requests().at(0).path, "server/time");
}

TEST_F(DoubleStartUpTest, AServerTimeReplyThatIsAListIsPostedAsExtraInfo) {
  Start();
  Reply("server/time", Json::array({1, 2}));
  VCWebRequests::GetServerTime();
  ASSERT_TRUE(RunUntilPosted(N::NetworkConnectedSuccess));
  EXPECT_TRUE(notes.userInfo[std::string(N::NetworkConnectedSuccess)].is_null());
  EXPECT_EQ(notes.extraInfo[std::string(N::NetworkConnectedSuccess)], Json::array({1, 2}));
}

TEST_F(LoopbackStartUpTest, ArchivesThatCannotBeUnpackedPostTheFailureAndWriteNothing) {
  const fs::path folder = LocalStorageUtil::SharedInstance().GetRawPersistentDataPath();
  // The data folder is the process's: another test of the same run may have unpacked into it.
  fs::remove(folder / "English.txt");
  testsupport::TempDir zips;
  testsupport::WriteZip(zips.path() / "evil.zip", {{"../escape.txt", "x"}});
  const std::string evil = testsupport::ReadFileText(zips.path() / "evil.zip");
  for (const std::string& body : {std::string("this is no zip"), evil}) {
    notes.counts.clear();
    server.SetReply({200, body, {{"Content-Type", "application/zip"}}});
    VCWebRequests::DownloadStaticData(server.Url("/static.zip"));
    VCWebRequests::DownloadLatestLocFile(server.Url("/loc.zip"));
    ASSERT_TRUE(engine.RunUntil(
        [&] {
          return notes.Count(N::StaticDataReceivedFailure) > 0 &&
                 notes.Count(N::LocalizationReceivedFailure) > 0;
        },
        400'000));
    EXPECT_EQ(notes.Count(N::StaticDataReceivedSuccess), 0);
    EXPECT_EQ(notes.Count(N::LocalizationReceivedSuccess), 0);
    EXPECT_EQ(notes.Count("LocalizationReceivedFailureNotification"), 1);
  }
  EXPECT_FALSE(fs::exists(folder / "English.txt"));
  EXPECT_FALSE(fs::exists(folder.parent_path() / "escape.txt"));
}

TEST_F(DoubleStartUpTest, TheLogInNamesThePlayerByTheLogInTypeItIsGiven) {
  Start();
  const GameServicesPlayerInfo info{"svc-player", "Ace", "", ""};
  struct Case {
    const char* name;
    int32_t type;
    const GameServicesPlayerInfo* info;
    std::optional<std::string> userId;
    std::optional<std::string> facebookId;
    std::optional<std::string> facebookSecond;
    std::vector<std::string> identity;  // the keys between referral and timeZone
    Json userIdSent;                    // null: no user id key
  };
  const std::vector<Case> cases = {
      {"GameCenter", 1, &info, "u-9", std::nullopt, std::nullopt,
       {"gameCenterID", "gameCenterAlias"}, nullptr},
      {"GooglePlayWithoutInfo", 2, nullptr, std::nullopt, std::nullopt, std::nullopt,
       {"googlePlayID"}, nullptr},
      {"GameCircle", 4, &info, std::nullopt, std::nullopt, std::nullopt,
       {"gameCircleID", "gameCircleAlias"}, nullptr},
      {"Facebook", 0, nullptr, "u-9", "fb-1", "second", {"facebookID", "facebookToken"}, nullptr},
      {"FacebookWithoutSecond", 3, nullptr, std::nullopt, "fb-1", std::nullopt, {"facebookID"},
       nullptr},
      {"UserId", 0, nullptr, "u-9", std::nullopt, std::nullopt, {}, "u-9"},
      {"Nothing", 0, nullptr, std::nullopt, std::nullopt, std::nullopt, {}, "player-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = server->Requests().size();
    VCWebRequests::GetFullUserDataForUserID(c.userId, "svc-id", c.type, std::nullopt, c.facebookId,
                                            c.facebookSecond, c.info);
    ASSERT_TRUE(Settle(before));
    const devserver::RecordedRequest request = server->Requests()[before];
    ASSERT_EQ(request.path, "user/login");
    const Json sent = request.payload;
    const std::vector<std::string>& keys = request.payloadKeys;
    const auto referral = std::find(keys.begin(), keys.end(), "referral");
    const auto zone = std::find(keys.begin(), keys.end(), "timeZone");
    ASSERT_TRUE(referral != keys.end() && zone != keys.end());
    EXPECT_EQ(std::vector<std::string>(referral + 1, zone), c.identity);
    if (c.userIdSent.is_null()) {
      EXPECT_FALSE(sent.contains("userID"));
    } else {
      EXPECT_EQ(sent["userID"], c.userIdSent);
    }
    if (c.type == 1) {
      EXPECT_EQ(sent["gameCenterID"], "svc-id");
      EXPECT_EQ(sent["gameCenterAlias"], "Ace");
    }
    // The device facts: reachability by the engine's state, the minutes part of +05:30, the
    // culture split and the language code.
    EXPECT_EQ(sent["reachability"], "carrier");
    EXPECT_EQ(sent["timeZone"], "30");
    EXPECT_EQ(sent["locale"], "de_AT");
    EXPECT_EQ(sent["country"], "AT");
    EXPECT_EQ(sent["languageCode"], "en");
    EXPECT_EQ(sent["jailbroken"], "0");
    EXPECT_FALSE(sent.contains("hashedID"));
  }
}

// Without a device id the double refuses the log-in (611), which brings the retry alert.
TEST_F(DoubleStartUpTest, WithoutADeviceRecordTheDeviceRowsAreLeftOut) {
  Start();
  store.device.reset();
  VCWebRequests::GetFullUserDataForUserID(std::nullopt, std::nullopt, 0, std::nullopt,
                                          std::nullopt, std::nullopt, nullptr);
  ASSERT_TRUE(Settle(0));
  EXPECT_EQ(store.calls, (std::vector<std::string>{"InitializeDeviceInfo"}));
  const auto sent = Record("user/login");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].payloadKeys,
            (std::vector<std::string>{"reachability", "referral", "timeZone", "locale", "country",
                                      "languageCode"}));
  EXPECT_EQ(services.alerts.size(), 1u);
}

TEST(CultureSplitTest, TwoPartsAreLanguageAndCountryAnythingElseTheDefaults) {
  using Pair = std::pair<std::string, std::string>;
  const std::vector<std::pair<std::string, Pair>> cases = {
      {"en-US", {"en", "US"}},       {"pt_BR", {"pt", "BR"}},     {"fr CA", {"fr", "CA"}},
      {"--de__AT--", {"de", "AT"}},  {"en", {"en", "US"}},        {"zh-Hant-TW", {"en", "US"}},
      {"", {"en", "US"}},            {"- _", {"en", "US"}},
  };
  for (const auto& [culture, expected] : cases) {
    EXPECT_EQ(VCWebRequests::SetCurrentLocale(culture), expected) << culture;
  }
}

TEST(CarPageLabelTest, PagesAreTheCeilingAndTheCurrentPageTheFloorAndASizeOfZeroIsOnePage) {
  EXPECT_EQ(VCWebRequests::CarPageProgressText(20, 45, 20), "Loading cars 1/3...");
  EXPECT_EQ(VCWebRequests::CarPageProgressText(40, 45, 20), "Loading cars 2/3...");
  EXPECT_EQ(VCWebRequests::CarPageProgressText(0, 45, 0), "Loading cars 0/1...");
  EXPECT_EQ(VCWebRequests::CarPageProgressText(3, 45, -4), "Loading cars 0/1...");
}

}  // namespace

namespace {

// The test operations against the double's test endpoints: the first five go through the retry
// alert (or the reload), the sync-update error reaches its failure block directly.
TEST_F(DoubleStartUpTest, TestOperationsGetTheirFailuresFromTheDoublesTestEndpoints) {
  Start();
  struct Case {
    void (*call)(const std::string&, JUVJSONRequestSuccessBlock, JUVJSONRequestFailedBlock);
    const char* path;
    bool alert;
    int failures;
  };
  // A reload request fails the call and leaves only the restart alert.
  const Case cases[] = {
      {&VCWebTestRequests::TestFiveHundredError, "test/http500", true, 0},
      {&VCWebTestRequests::TestFourHundredFourError, "test/http404", true, 0},
      {&VCWebTestRequests::TestErrorWithoutReload, "test/error", true, 0},
      {&VCWebTestRequests::TestErrorWithReload, "test/error_reload", true, 1},
      {&VCWebTestRequests::TestBadJSON, "test/bad_json", true, 0},
      {&VCWebTestRequests::TestErrorSyncUpdateWithErrorNoReload, "test/sync_error", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    services.alerts.clear();
    nettest::Outcome outcome;
    c.call("tester-1", outcome.Success(), outcome.Failure());
    ASSERT_TRUE(engine.RunUntil(
        [&] {
          return (!c.alert || !services.alerts.empty()) && outcome.failures == c.failures;
        },
        400'000));
    engine.RunFrames(10);
    EXPECT_EQ(!services.alerts.empty(), c.alert);
    EXPECT_EQ(outcome.failures, c.failures);
    EXPECT_EQ(outcome.successes, 0);
    if (!c.alert) {
      EXPECT_EQ(outcome.error->IntValue(), 613);
    }
    const auto sent = Record(c.path);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payloadKeys, std::vector<std::string>{"userID"});
    EXPECT_EQ(sent[0].payload["userID"], "tester-1");
    JUVNetworkProcessManager::Instance().CancellAllQueues();
    engine.RunFrames(2);
  }
}

}  // namespace
