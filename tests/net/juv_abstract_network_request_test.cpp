/*
 * Drives the base request from ready through executing to finished on an engine with a virtual
 * clock. TimedRequest overrides the hooks the base calls and writes down the time of each send and
 * each give-up, so a whole schedule can be compared as a list of numbers. Start makes the first
 * send and the retry timer the later ones, until a reply, a cancellation or the last time-out ends
 * the schedule.
 */
#include "net/juv_abstract_network_request.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "foundation/unity_timer.h"

namespace {

// A request that records when it sends and when it gives up, on the engine's clock.
class TimedRequest : public JUVAbstractNetworkRequest {
 public:
  std::vector<double> sends;
  std::vector<double> failures;
  int cancels = 0;
  int replies = 0;

  // A reply to any of the sends: the first one is taken, later ones are dropped.
  void Reply() {
    // A resent request can be answered more than once, so the flag set by the first reply turns
    // the next one away. A cancelled request takes none.
    if (ResponseReceived() || IsCancelled()) return;
    SetResponseReceived(true);
    ++replies;
    Finish();
  }
  void RequestErrorShouldRetry() override { StartOverAfterPlayerRetry(); }

 protected:
  void OperationDidStart() override { sends.push_back(Now()); }
  void OperationRetry() override { sends.push_back(Now()); }
  // Records without finishing the request, so a test can still ask it to start over after the
  // give-up.
  void OperationRetryAttemptsExceeded() override { failures.push_back(Now()); }
  void CancelConnection() override { ++cancels; }

 private:
  static double Now() { return Engine::Current()->unscaledTime(); }
};

class NetworkRequestTest : public ::testing::Test {
 protected:
  NetworkRequestTest() {
    EngineOptions options;
    // Half-second steps are exact in binary floating point and the intervals used here are whole
    // seconds, so timers fall on frame edges and times can be compared with EXPECT_EQ: 10 s is 20
    // frames.
    options.virtualFrameSeconds = 0.5;
    engine = std::make_unique<Engine>(options);
    UnityTimer::SharedInstance();
  }
  std::shared_ptr<TimedRequest> Make(int attempts, int interval) {
    auto request = std::make_shared<TimedRequest>();
    request->RetryAttempts = attempts;
    request->RetryInterval = interval;
    return request;
  }
  std::unique_ptr<Engine> engine;
};

TEST_F(NetworkRequestTest, IdsAreConsecutiveAndANewRequestIsReady) {
  const auto a = Make(0, 0);
  const auto b = Make(0, 0);
  EXPECT_EQ(b->RequestID(), a->RequestID() + 1);
  EXPECT_TRUE(a->IsReady());
  EXPECT_FALSE(a->QueueName().has_value());
}

TEST_F(NetworkRequestTest, StartRunsOnlyOnAReadyRequestThatIsNotCancelled) {
  const auto cancelled = Make(3, 10);
  cancelled->Cancel();
  cancelled->Start();
  EXPECT_TRUE(cancelled->sends.empty());
  // Cancelling does not move a ready request on to finished; it stays ready, and Start does
  // nothing for it.
  EXPECT_TRUE(cancelled->IsReady());
  EXPECT_FALSE(cancelled->RetryPending());

  const auto started = Make(0, 0);
  started->Start();
  started->Start();
  EXPECT_EQ(started->sends.size(), 1u);
  EXPECT_EQ(started->AttemptCount, 1);
  EXPECT_TRUE(started->IsExecuting());
  EXPECT_FALSE(started->RetryPending());  // resending off: waits for the transport
}

TEST_F(NetworkRequestTest, CancelFinishesOnlyAnExecutingRequestAndStaysCancelled) {
  const auto ready = Make(0, 0);
  ready->Cancel();
  EXPECT_TRUE(ready->IsCancelled());
  EXPECT_TRUE(ready->IsReady());
  // Cancellation goes one way: setting the flag back to false has no effect.
  ready->SetIsCancelled(false);
  EXPECT_TRUE(ready->IsCancelled());

  const auto executing = Make(3, 10);
  executing->Start();
  executing->Cancel();
  EXPECT_TRUE(executing->IsFinished());
  EXPECT_EQ(executing->cancels, 1);
  // With 3 attempts at 10 s, a request still running would resend at 10 and 20 and give up at 30,
  // so 60 s covers everything that must not happen.
  engine->RunFor(60);
  EXPECT_EQ(executing->sends.size(), 1u);
  EXPECT_TRUE(executing->failures.empty());
}

TEST_F(NetworkRequestTest, ResendsOnTimeOutThenGivesUp) {
  struct Case {
    int attempts, interval;
    // Times are seconds since Start. Each send gets one interval to be answered: 3 attempts at 10
    // s send at 0, 10 and 20 and give up at 30. Where either setting is zero or negative, there is
    // one send and no give-up.
    std::vector<double> sends, failures;
  } const cases[] = {
      {3, 10, {0, 10, 20}, {30}},
      {1, 5, {0}, {5}},
      {0, 10, {0}, {}},
      {3, 0, {0}, {}},
      {-1, -1, {0}, {}},
  };
  for (const Case& c : cases) {
    const auto request = Make(c.attempts, c.interval);
    // The rows share one engine, whose clock moves on 60 s with each, so times are taken from the
    // row's own start.
    const double start = engine->unscaledTime();
    request->Start();
    engine->RunFor(60);
    std::vector<double> sends, failures;
    for (double t : request->sends) sends.push_back(t - start);
    for (double t : request->failures) failures.push_back(t - start);
    EXPECT_EQ(sends, c.sends) << c.attempts << "/" << c.interval;
    EXPECT_EQ(failures, c.failures) << c.attempts << "/" << c.interval;
  }
}

TEST_F(NetworkRequestTest, TheFirstReplyStopsTheTimerAndLaterRepliesAreDropped) {
  const auto request = Make(3, 10);
  request->Start();
  engine->RunFor(12);  // resent at 10 s
  ASSERT_EQ(request->sends.size(), 2u);
  request->Reply();
  EXPECT_FALSE(request->RetryPending());
  request->Reply();  // the answer to the first send
  engine->RunFor(60);
  EXPECT_EQ(request->replies, 1);
  EXPECT_EQ(request->sends.size(), 2u);
  EXPECT_TRUE(request->failures.empty());
}

TEST_F(NetworkRequestTest, APlayerRetryStartsOverWithoutCountingItsFirstSend) {
  const auto request = Make(2, 10);
  request->Start();
  engine->RunFor(20);  // sent at 0 and 10, failed at 20
  ASSERT_EQ(request->failures, (std::vector<double>{20}));
  const double retryAt = engine->unscaledTime();
  request->RequestErrorShouldRetry();
  // The send made by the retry is extra. Two counted attempts follow it at 10 and 20, so the
  // second give-up comes 30 s after the retry, where the first came 20 s after Start.
  engine->RunFor(60);
  std::vector<double> sends;
  for (double t : request->sends) sends.push_back(t - retryAt);
  EXPECT_EQ(sends, (std::vector<double>{-20, -10, 0, 10, 20}));
  ASSERT_EQ(request->failures.size(), 2u);
  EXPECT_EQ(request->failures[1] - retryAt, 30);
}

TEST_F(NetworkRequestTest, TheBaseOperationsOnlyWarn) {
  auto request = std::make_shared<JUVAbstractNetworkRequest>();
  // Even without an overridden send, Start moves the request to executing, and the two error calls
  // leave it in that state.
  request->Start();
  request->RequestErrorShouldProcessFail(Error("d", 1));
  request->RequestErrorShouldRetry();
  EXPECT_TRUE(request->IsExecuting());
  EXPECT_FALSE(request->RequestCanBatch());
  EXPECT_FALSE(request->AddBatchRequest(request));
}

}  // namespace
