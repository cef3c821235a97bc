// A game-server double started in process on a free port, with its state in a temporary folder,
// and the log-in most tests begin with.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "devserver/dev_server.h"
#include "tests/devserver/raw_client.h"
#include "tests/support/temp_dir.h"

namespace rawclient {

class DevServerTest : public ::testing::Test {
 protected:
  struct Session {
    std::string userId;
    std::string sessionKey;
    Json payload;  // the log-in reply's payload
  };

  devserver::DevServerOptions Options() const {
    devserver::DevServerOptions options;
    options.port = 0;
    options.database = dir_.path() / "state.sqlite";
    options.staticDataPackage = VELOCARE_SAMPLE_PACKAGE;
    options.languagePackages = VELOCARE_SAMPLE_LANGUAGES_DIR;
    options.bundleDir = VELOCARE_SAMPLE_BUNDLE_DIR;
    options.logToStderr = false;
    return options;
  }

  void StartServer(const std::function<void(devserver::DevServerOptions&)>& tweak = {}) {
    auto options = Options();
    if (tweak) tweak(options);
    server_ = std::make_unique<devserver::DevServer>(options);
    const auto error = server_->Start();
    ASSERT_FALSE(error) << *error;
  }

  void SetUp() override { StartServer(); }

  uint16_t port() const { return server_->port(); }

  Session Login(const std::string& device) {
    const HttpResult reply = Post(port(), "user/login", Json{{"deviceID", device}});
    Session session;
    EXPECT_EQ(reply.ErrorCode(), 0) << reply.body;
    session.payload = reply.payload;
    if (reply.payload.is_object()) {
      session.userId = reply.payload["user"]["userID"].get<std::string>();
      session.sessionKey = reply.payload["sessionKey"].get<std::string>();
    }
    return session;
  }

  HttpResult As(const Session& session, const std::string& path, Json payload) {
    Json body{{"userID", session.userId}};
    for (auto& item : payload.items()) body[item.key()] = item.value();
    return Post(port(), path, body, session.sessionKey);
  }

  int64_t Coins(const std::string& userId) {
    int64_t coins = -1;
    server_->WithState([&](devserver::StateStore& state) { coins = state.Player(userId)->coins; });
    return coins;
  }

  // Whether a log line holds the text (waiting for it a while: lines come from the server's
  // threads).
  bool Logged(const std::string& part) const { return server_->WaitForLogLine(part); }

  testsupport::TempDir dir_;
  std::unique_ptr<devserver::DevServer> server_;
};

}  // namespace rawclient
