// Start-up and log-in against the double: server time and its one move, the files, the version
// check, log-in by device id with a session key, car pages, restore and state across a restart.
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>

#include "tests/devserver/server_fixture.h"

namespace rawclient {
namespace {

TEST_F(DevServerTest, ServerTimeNamesTheFilesAndMovesTheBaseAddressOnceWhenAsked) {
  const HttpResult time = Post(port(), "server/time", Json{{"clientVersion", "1.0.0"}});
  ASSERT_TRUE(time.payload.is_object());
  // Seconds since 1970; 1.7e9 falls in November 2023, so a clock counting from the server's start
  // would fail here.
  EXPECT_GT(time.payload["serverTime"].get<double>(), 1.7e9);
  const std::string base = server_->BaseUrl();
  // BaseUrl() ends in a slash, so the path is appended without one. The moved address below has no
  // slash at its end, hence the "/files" there.
  EXPECT_EQ(time.payload["staticDataURL"], base + "files/static/static_data.zip");
  EXPECT_FALSE(time.payload.contains("newServerAddress"));

  server_.reset();
  StartServer([](devserver::DevServerOptions& o) { o.moveBaseAddressOnce = true; });
  const HttpResult first = Post(port(), "server/time", Json{{"clientVersion", "1.0.0"}});
  const std::string moved = server_->BaseUrl() + "moved";
  // The whole payload is compared: the reply that moves the client carries the new address and
  // nothing else, no time and no file addresses.
  EXPECT_EQ(first.payload, (Json{{"newServerAddress", moved}}));
  // The doubled slash is part of the check: such a path under the moved address must still reach
  // server/time.
  const HttpResult atMoved = Post(port(), "moved//server/time", Json{{"clientVersion", "1.0.0"}});
  EXPECT_TRUE(atMoved.payload.contains("serverTime"));
  EXPECT_EQ(atMoved.payload["staticDataURL"], moved + "/files/static/static_data.zip");
  EXPECT_TRUE(Post(port(), "server/time", Json{{"a", 1}}).payload.contains("serverTime")) << "moved once only";
}

TEST_F(DevServerTest, ServesTheSamplePackagesAndChecksTheStaticVersion) {
  const HttpResult package = Send(port(), "GET", "files/static/static_data.zip", "");
  EXPECT_EQ(package.status, 200);
  // A zip archive begins with the letters PK.
  EXPECT_EQ(package.body.substr(0, 2), "PK");
  const HttpResult loc = Send(port(), "GET", "files/loc/English.zip", "");
  ASSERT_EQ(loc.status, 200);
  zip_error_t error;
  // The 0 leaves the buffer with loc.body, which must therefore outlive the archive. Once opened,
  // the archive owns the source, and zip_close releases both.
  zip_source_t* source = zip_source_buffer_create(loc.body.data(), loc.body.size(), 0, &error);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(zip_get_num_entries(archive, 0), 1);
  EXPECT_STREQ(zip_get_name(archive, 0, 0), "English.txt");
  zip_close(archive);
  std::ifstream packed(std::string(VELOCARE_SAMPLE_LANGUAGES_DIR) + "/English.zip", std::ios::binary);
  EXPECT_EQ(loc.body, std::string(std::istreambuf_iterator<char>(packed), {})) << "the packed sample texts";
  // An unknown language is answered with the English package byte for byte, not with a 404. The
  // escaped path out of the folder on the next line gets no such fallback.
  EXPECT_EQ(Send(port(), "GET", "files/loc/Klingon.zip", "").body, loc.body) << "a language the sample lacks";
  EXPECT_EQ(Send(port(), "GET", "files/loc/..%2Fstate.sqlite", "").status, 404);
  // The server time names the package and a version, so that a client downloads it once.
  const HttpResult named = Post(port(), "server/time", Json{{"clientVersion", "1.0.0"}});
  ASSERT_TRUE(named.payload.contains("localizationVersion")) << named.body;
  EXPECT_GT(named.payload["localizationVersion"].get<int>(), 0);
  EXPECT_TRUE(named.payload["localizationFileURL"].get<std::string>().ends_with("/files/loc/English.zip"))
      << named.payload["localizationFileURL"];

  // The query does not take part in the lookup: car_1?v=3 is served from car_1.bundle.
  const HttpResult bundle = Send(port(), "GET", "files/bundles/car_1?v=3", "");
  ASSERT_EQ(bundle.status, 200);
  std::ifstream file(std::string(VELOCARE_SAMPLE_BUNDLE_DIR) + "/car_1.bundle", std::ios::binary);
  EXPECT_EQ(bundle.body, std::string(std::istreambuf_iterator<char>(file), {}));
  // A bundle that does not exist, two ways out of the folder, one of them escaped, and a name that
  // already has its extension: bundles are asked for without it.
  for (const std::string name : {"car_99", "..", "..%2Fcar_1", "car_1.bundle"}) {
    EXPECT_EQ(Send(port(), "GET", "files/bundles/" + name, "").status, 404) << name;
  }

  const HttpResult time = Post(port(), "server/time", Json{{"a", 1}});
  const std::string version = time.payload["staticDataVersion"].get<std::string>();
  // The version the sample package carries (its game constant), which the client stores.
  EXPECT_EQ(version, "sample-1");
  // A client holding the current version is told that it is up to date and when to ask again, in
  // seconds (300 is five minutes). Any other version string counts as outdated.
  const HttpResult same = Post(port(), "static/version", Json{{"staticDataVersion", version}});
  EXPECT_EQ(same.payload["staticDataOutdated"], false);
  EXPECT_EQ(same.payload["staticVersionCheckInSeconds"], 300.0);
  EXPECT_EQ(Post(port(), "static/version", Json{{"staticDataVersion", "old"}}).payload["staticDataOutdated"], true);
}

TEST_F(DevServerTest, WithoutAStartingCarANewPlayerOwnsNothingAndAKnownOneKeepsItsCars) {
  const Session known = Login("device-known");
  // Ends the first double; the next one opens the same state file, which is why device-known still
  // has its player after the options have changed.
  server_.reset();
  // Starting cars are given when a player is created. Clearing the list leaves device-new with
  // none, while device-known keeps the one car from its first log-in.
  StartServer([](devserver::DevServerOptions& o) { o.startingCarIds.clear(); });
  const Session fresh = Login("device-new");
  EXPECT_EQ(fresh.payload["extraLoginInfo"]["totalCarsAtLogin"], 0);
  EXPECT_TRUE(fresh.payload["user"]["cars"].empty());
  const Session again = Login("device-known");
  EXPECT_EQ(again.userId, known.userId);
  EXPECT_EQ(again.payload["extraLoginInfo"]["totalCarsAtLogin"], 1);
}

TEST_F(DevServerTest, LogInAndPagingOfFortyFiveCarsAtPageSizeTwenty) {
  const Session first = Login("device-45");
  ASSERT_FALSE(first.userId.empty());
  server_->WithState([&](devserver::StateStore& state) {
    // With the starting car this makes 1 + 44 = 45. The catalogue ids cycle through 2 to 6, so
    // several cars share a carID and only userCarID tells them apart.
    for (int i = 0; i < 44; ++i) state.AddCar(first.userId, 2 + i % 5, 1);
  });
  // Logs in again because the first reply was made when the player had one car.
  const Session session = Login("device-45");
  EXPECT_EQ(session.userId, first.userId) << "the same device is the same player";
  EXPECT_NE(session.sessionKey, first.sessionKey) << "every log-in makes a new session key";
  const Json& extra = session.payload["extraLoginInfo"];
  EXPECT_EQ(extra["totalCarsAtLogin"], 45);
  EXPECT_EQ(extra["loginUserCarPageSize"], 20);
  std::vector<int64_t> ids;
  for (const Json& car : session.payload["user"]["cars"]) ids.push_back(car["userCarID"].get<int64_t>());
  EXPECT_EQ(ids.size(), 20u);
  std::vector<size_t> pages;
  // carCount is how many cars the client already has, so it works as an offset: 20 gives cars 21
  // to 40, 40 gives the last 5, and 45 gives an empty page without an error.
  for (int64_t count : {20, 40, 45}) {
    const HttpResult page = As(session, "user/cars", Json{{"carCount", count}, {"pageSize", 20}});
    ASSERT_EQ(page.ErrorCode(), 0) << page.body;
    pages.push_back(page.payload["cars"].size());
    for (const Json& car : page.payload["cars"]) ids.push_back(car["userCarID"].get<int64_t>());
  }
  EXPECT_EQ(pages, (std::vector<size_t>{20, 5, 0}));
  // std::unique only finds neighbours, so the ids are sorted first. The log-in's 20 and the pages'
  // 20 + 5 + 0 must be 45 different cars: none twice, none left out.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "a car came on two pages";
  EXPECT_EQ(ids.size(), 45u);
}

TEST_F(DevServerTest, AStaleOrMissingSessionKeyIsRefused) {
  const Session first = Login("device-stale");
  // The second log-in replaces the session key, so the first session's key is now stale although
  // it belongs to the same player.
  const Session second = Login("device-stale");
  EXPECT_EQ(As(first, "user/cars", Json{{"carCount", 0}}).ErrorCode(), 603);
  // The same request with no key at all gets the same 603, so a valid userID alone opens nothing.
  EXPECT_EQ(Post(port(), "user/cars", Json{{"userID", second.userId}, {"carCount", 0}}).ErrorCode(), 603);
  EXPECT_EQ(As(second, "user/cars", Json{{"carCount", 0}}).ErrorCode(), 0);
  EXPECT_TRUE(Logged("stale or missing session key"));
}

TEST_F(DevServerTest, RestoreAndSocketAddresses) {
  const Session session = Login("device-restore");
  const HttpResult restore = As(session, "user/restore", Json::object());
  EXPECT_EQ(restore.payload["user"]["userID"], session.userId);
  EXPECT_GT(restore.payload["serverTime"].get<double>(), 1.7e9);
  const HttpResult addresses = As(session, "socket/addresses", Json::object());
  // The address stops after "userID=", leaving the id for the client to append.
  EXPECT_EQ(addresses.payload, Json::array({Json{{"address", "ws://127.0.0.1:" + std::to_string(port()) + "/socket?userID="}}}));
}

TEST_F(DevServerTest, StateIsKeptAcrossARestart) {
  const Session session = Login("device-restart");
  const int64_t before = Coins(session.userId);
  ASSERT_EQ(As(session, "car/buy", Json{{"carID", 1}, {"bodyColorID", 1}, {"currency", 0}}).ErrorCode(), 0);
  const int64_t afterPurchase = Coins(session.userId);
  EXPECT_LT(afterPurchase, before);
  server_.reset();
  StartServer();
  const Session again = Login("device-restart");
  EXPECT_EQ(again.userId, session.userId);
  EXPECT_EQ(again.payload["user"]["coins"], afterPurchase);
  // The starting car and the one bought before the restart.
  EXPECT_EQ(again.payload["extraLoginInfo"]["totalCarsAtLogin"], 2);
  // This key was issued before the restart; the new log-in has replaced it.
  EXPECT_EQ(As(session, "user/cars", Json{{"carCount", 0}}).ErrorCode(), 603) << "old keys die with a log-in";
}

}  // namespace
}  // namespace rawclient
