// The double's session clock: with the option its server clock stands still and moves only by
// the clock requests a scripted session sends (a POST of {"seconds": S} to session/clock);
// without it the clock is the wall clock and clock requests are refused. A request that would
// move the clock back, or by no finite amount, changes nothing.
#include <gtest/gtest.h>

#include <thread>

#include "tests/devserver/server_fixture.h"

namespace rawclient {
namespace {

class SessionClockTest : public DevServerTest {
 protected:
  void SetUp() override {
    StartServer([](devserver::DevServerOptions& options) { options.sessionClock = true; });
  }
  HttpResult Step(const std::string& body, const std::string& method = "POST") {
    return Send(port(), method, "session/clock", body);
  }
};

TEST_F(SessionClockTest, TheClockMovesOnlyByTheSessionsSteps) {
  const double start = server_->ServerTime();
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_EQ(server_->ServerTime(), start) << "the wall clock moved the session clock";

  HttpResult reply = Step(R"({"seconds": 2.5})");
  ASSERT_EQ(reply.status, 200) << reply.body;
  EXPECT_DOUBLE_EQ(Json::parse(reply.body)["serverTime"].get<double>(), start + 2.5);
  reply = Step(R"({"seconds": 0})");
  EXPECT_EQ(reply.status, 200) << reply.body;
  EXPECT_DOUBLE_EQ(server_->ServerTime(), start + 2.5);
  // The game's own server-time answer tells the same clock.
  const HttpResult time = Post(port(), "server/time", Json::object());
  EXPECT_EQ(time.ErrorCode(), 0) << time.body;
  ASSERT_TRUE(time.payload.is_object()) << time.body;
  EXPECT_DOUBLE_EQ(time.payload["serverTime"].get<double>(), start + 2.5) << time.body;
  // A session's steps are no game requests: nothing records them.
  for (const auto& request : server_->Requests()) EXPECT_NE(request.path, "session/clock");
}

TEST_F(SessionClockTest, AStepBackOrByNoFiniteAmountIsRefusedAndMovesNothing) {
  struct Case {
    std::string method;
    std::string body;
    int status;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"POST", R"({"seconds": -0.5})", 400,
       "the clock moves on by a finite number of seconds >= 0, not -0.5"},
      // JSON has no infinity: an overflowing number does not read as one.
      {"POST", R"({"seconds": 1e999})", 400, "a clock request's body is {\"seconds\": SECONDS}"},
      {"POST", R"({"seconds": "2"})", 400, "a clock request's body is {\"seconds\": SECONDS}"},
      {"POST", R"({"minutes": 2})", 400, "a clock request's body is {\"seconds\": SECONDS}"},
      {"POST", "2", 400, "a clock request's body is {\"seconds\": SECONDS}"},
      {"POST", "", 400, "a clock request's body is {\"seconds\": SECONDS}"},
      {"GET", "", 405, "a clock request is a POST"},
  };
  const double start = server_->ServerTime();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method + " " + c.body);
    const HttpResult reply = Step(c.body, c.method);
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.body.substr(0, c.reason.size()), c.reason);
  }
  EXPECT_EQ(server_->ServerTime(), start);
  EXPECT_TRUE(Logged("refused a clock request: a clock request is a POST"));
}

TEST_F(DevServerTest, WithoutTheSessionClockTheWallClockRunsAndClockRequestsAreRefused) {
  const double start = server_->ServerTime();
  const HttpResult reply = Send(port(), "POST", "session/clock", R"({"seconds": 100})");
  EXPECT_EQ(reply.status, 404);
  EXPECT_EQ(reply.body, "this double keeps the wall clock (start it with --session-clock)\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const double now = server_->ServerTime();
  EXPECT_GT(now, start);
  EXPECT_LT(now, start + 50) << "the refused step moved the clock";
}

}  // namespace
}  // namespace rawclient
