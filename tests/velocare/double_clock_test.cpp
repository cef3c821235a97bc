// The scripted session's hold on the double's session clock (tools/velocare/double_clock.h),
// against a double in this process: each step moves the double's server clock by exactly its
// seconds; an address off this machine, a double that keeps the wall clock, no double at all and
// a step back are refused, naming why.
#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <cmath>
#include <limits>

#include "devserver/dev_server.h"
#include "tests/support/double_settings.h"
#include "tests/support/temp_dir.h"
#include "tools/velocare/double_clock.h"

namespace {

// The double is set up on the folder of dir, so each test declares its TempDir before the server
// and so destroys it after. A failed start is only recorded here, and error is dereferenced only
// then; the server is returned either way.
std::unique_ptr<devserver::DevServer> StartDouble(const testsupport::TempDir& dir, bool sessionClock) {
  testsupport::ShareSigningSettings();
  devserver::DevServerOptions options = testsupport::LoopbackDoubleOptions(dir.path());
  options.sessionClock = sessionClock;
  auto server = std::make_unique<devserver::DevServer>(options);
  const auto error = server->Start();
  EXPECT_FALSE(error) << *error;
  return server;
}

// ForServer gives either a clock or the text of its refusal. A refusal fails the test and comes
// back as null, which callers must check before use.
std::unique_ptr<DoubleClock> ClockOf(const std::string& url) {
  auto made = DoubleClock::ForServer(url);
  if (const auto* refused = std::get_if<std::string>(&made)) {
    ADD_FAILURE() << *refused;
    return nullptr;
  }
  // std::get yields a reference into the variant, and a unique_ptr cannot be copied, so it is
  // moved out.
  return std::move(std::get<std::unique_ptr<DoubleClock>>(made));
}

TEST(DoubleClock, EachStepMovesTheDoublesClockByItsSeconds) {
  testsupport::TempDir dir;
  const auto server = StartDouble(dir, true);
  const double start = server->ServerTime();
  const auto clock = ClockOf(server->BaseUrl());
  ASSERT_TRUE(clock);
  // 600 steps of 1/60 s make 10 s. 1/60 has no exact binary form, so the sum is compared within
  // 1e-6. Advance returns an empty optional when the step is taken.
  for (int i = 0; i < 600; ++i) {
    ASSERT_FALSE(clock->Advance(1.0 / 60.0));
  }
  EXPECT_NEAR(server->ServerTime(), start + 10.0, 1e-6);
  EXPECT_NEAR(clock->advanced(), 10.0, 1e-6);
  // Zero is the lowest step allowed: it is accepted and moves nothing.
  EXPECT_FALSE(clock->Advance(0));
  EXPECT_NEAR(server->ServerTime(), start + 10.0, 1e-6);
}

TEST(DoubleClock, RefusesWhatWouldNotKeepTheDoubleWithTheGame) {
  testsupport::TempDir dir;
  const auto wallClock = StartDouble(dir, false);
  // A port nothing listens on: one taken and let go again.
  uint16_t freePort = 0;
  {
    boost::asio::io_context context;
    // Port 0 lets the system choose a free port, which must be read before the block's end closes
    // the acceptor.
    boost::asio::ip::tcp::acceptor taken(
        context, boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
    freePort = taken.local_endpoint().port();
  }
  // In turn: loopback but https, http but another host, and no URL at all.
  for (const std::string& url : {std::string("https://127.0.0.1:8470/"),
                                 std::string("http://example.com:8470/"), std::string("nonsense")}) {
    auto made = DoubleClock::ForServer(url);
    ASSERT_TRUE(std::holds_alternative<std::string>(made)) << url;
    EXPECT_EQ(std::get<std::string>(made),
              "the double's clock is driven on loopback only, over plain http, not at '" + url + "'");
  }
  const std::string where = "the double's clock at 127.0.0.1:" + std::to_string(wallClock->port());
  // The address itself is acceptable, so making the clock succeeds; the refusal comes only with
  // the first step.
  const auto refused = ClockOf(wallClock->BaseUrl());
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->Advance(1).value_or(""),
            where + " refused the step (HTTP 404): this double keeps the wall clock (start it with "
                    "--session-clock)");
  const auto nobody = ClockOf("http://127.0.0.1:" + std::to_string(freePort) + "/");
  ASSERT_TRUE(nobody);
  EXPECT_EQ(nobody->Advance(1).value_or(""), "the double's clock at 127.0.0.1:" +
                                                 std::to_string(freePort) +
                                                 ": cannot connect: Connection refused");
  // This clock's double answers a step with 404, so the different text shows that the seconds are
  // checked first.
  for (const double step : {-1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
    EXPECT_EQ(refused->Advance(step).value_or(""),
              "the double's clock moves on only by a finite number of seconds >= 0")
        << step;
  }
  // Neither the step the double refused nor the three bad ones count.
  EXPECT_EQ(refused->advanced(), 0);
}

}  // namespace
