// The double's test faults (a socket closed during a named RPC; the trickle and deep-reply faults
// meet the client in client_transport_test.cpp) and its own refusals of a colour the car does
// not offer, of a bundle folder that is not there and of language packages without English.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/devserver/server_fixture.h"

namespace rawclient {
namespace {

TEST(DevServerFaultsTest, RpcActionsAreNamedOrNumbered) {
  EXPECT_EQ(devserver::FaultRpcAction("login"), 1);
  EXPECT_EQ(devserver::FaultRpcAction("race-login"), 51);
  EXPECT_EQ(devserver::FaultRpcAction("74"), 74);
  EXPECT_EQ(devserver::FaultRpcAction("logout"), std::nullopt);
  EXPECT_EQ(devserver::FaultRpcAction("7x"), std::nullopt);
}

TEST_F(DevServerTest, ASocketIsClosedDuringTheNamedRpcAndOthersAreAnswered) {
  devserver::DevServerFaults faults;
  faults.closeSocketOnRpcAction = *devserver::FaultRpcAction("login");
  server_->SetFaults(faults);
  const Session s = Login("device-fault-close");
  WsClient ws;
  ASSERT_TRUE(ws.Connect(port(), "socket?userID=" + s.userId));
  ws.SendText(TextFrame(0, 3, Json::array({nullptr}), s.sessionKey, false, s.userId));
  ASSERT_TRUE(ws.Read().has_value()) << "a ping is still echoed";
  ws.SendText(TextFrame(1, 4, Json::array({Json::object()}), s.sessionKey, true, s.userId));
  EXPECT_FALSE(ws.Read().has_value());
  EXPECT_TRUE(ws.closed());
  EXPECT_TRUE(Logged("closed during RPC action 1"));
}

TEST_F(DevServerTest, ACarIsSoldOnlyInAColourItOffers) {
  StartServer([](devserver::DevServerOptions& options) {
    options.startingCoins = 100000;
    options.startingPoints = 10000;
  });
  const Session s = Login("device-colours");
  struct Case {
    int64_t carId;
    int64_t colorId;
    int errorCode;
  };
  // Colour 2 is every car's; 21 is car 7's own (a car for points); 999 is no colour at all.
  for (const Case& c : {Case{1, 999, 607}, Case{1, 21, 607}, Case{1, 2, 0}, Case{7, 21, 0}}) {
    SCOPED_TRACE(std::to_string(c.carId) + "/" + std::to_string(c.colorId));
    const int64_t before = Coins(s.userId);
    const HttpResult reply = As(
        s, "car/buy",
        Json{{"carID", c.carId}, {"bodyColorID", c.colorId}, {"currency", c.carId == 7 ? 1 : 0}});
    EXPECT_EQ(reply.ErrorCode(), c.errorCode) << reply.body;
    if (c.errorCode != 0) {
      EXPECT_EQ(Coins(s.userId), before) << "a refused purchase costs nothing";
    } else {
      EXPECT_EQ(reply.payload["UserCar"]["bodyColorID"], c.colorId);
    }
  }
}

TEST(DevServerStartTest, AMissingBundleFolderIsRefusedByName) {
  testsupport::TempDir dir;
  devserver::DevServerOptions options;
  options.port = 0;
  options.database = dir.path() / "state.sqlite";
  options.bundleDir = dir.path() / "no-such-bundles";
  options.logToStderr = false;
  devserver::DevServer server(options);
  const auto error = server.Start();
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("the bundle folder " + options.bundleDir.string() + " does not exist"),
            std::string::npos)
      << *error;
}

TEST(DevServerStartTest, ALanguageFolderWithoutEnglishIsRefusedByName) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.path() / "languages");
  std::ofstream(dir.path() / "languages" / "French.zip") << "PK";
  devserver::DevServerOptions options;
  options.port = 0;
  options.database = dir.path() / "state.sqlite";
  options.languagePackages = dir.path() / "languages";
  options.logToStderr = false;
  devserver::DevServer server(options);
  const auto error = server.Start();
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("no English.zip among the language packages in " + options.languagePackages.string()),
            std::string::npos)
      << *error;
}

}  // namespace
}  // namespace rawclient
