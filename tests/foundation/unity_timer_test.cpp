/*
 * Drives the timer service through an engine whose clock moves only by the frame lengths given
 * here, so firings can be compared by exact frame number. Timers start from test code, from a
 * component's Update or from another callback, and fire in the service's late update, which walks
 * its list from the end to the front. The returned token owns its timer, so tests must keep it for
 * as long as the timer should run. The last tests cover the one-second notifier built on these
 * timers and a start without an engine.
 */
#include "foundation/unity_timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "foundation/notification_center.h"
#include "foundation/vc_game_one_second_notifier.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs an action in its Update, before the timer service's late update of that frame.
class UpdateHook : public Component {
 public:
  std::function<void()> action;
  void Update() override {
    // The exchange empties action before running it, so an action runs in one frame only, and one
    // that sets a new action keeps it for the next Update.
    if (action) std::exchange(action, nullptr)();
  }
};

class UnityTimerTest : public ::testing::Test {
 protected:
  UnityTimerTest() {
    EngineOptions options;
    // A fixed step of virtual time makes the expected frame numbers independent of how fast the
    // machine runs.
    options.virtualFrameSeconds = kFrame;
    engine = std::make_unique<Engine>(options);
    // Made before the first frame, the service starts in it and late-updates from then on.
    UnityTimer::SharedInstance();
  }
  // Frame count at each firing of a callback that records into `fired`.
  auto Recorder(std::vector<int64_t>& fired) {
    // The vector is captured by reference, so it must outlive the timer; tests declare it before
    // the token, which is then destroyed first.
    return [this, &fired] { fired.push_back(engine->frameCount()); };
  }
  // Tokens are locals of the test bodies, so they are gone before the fixture destroys the engine.
  std::unique_ptr<Engine> engine;
};

TEST_F(UnityTimerTest, ZeroDelayFiresThisFrameBeforeTheLateUpdateAndNextFrameFromACallback) {
  std::vector<int64_t> outer, inner;
  // Both tokens live outside the callbacks, because a token dropped at the end of a callback would
  // cancel its timer.
  UnityTimerToken innerToken;
  UnityTimerToken outerToken;
  auto* hook = GameObject::Create("hook")->AddComponent<UpdateHook>();
  hook->action = [&] {
    outerToken = UnityTimer::StartTimer(
        [&] {
          outer.push_back(engine->frameCount());
          // Started in the middle of the late update pass, this timer waits for the next pass even
          // with a delay of 0, hence frame 2.
          innerToken = UnityTimer::StartTimer(Recorder(inner), 0);
        },
        0);
  };
  engine->RunFrames(3);
  EXPECT_EQ(outer, (std::vector<int64_t>{1}));
  EXPECT_EQ(inner, (std::vector<int64_t>{2}));
}

TEST_F(UnityTimerTest, TheUserObjectReachesTheCallbackTyped) {
  struct Job {
    std::string name;
    int runs = 0;
  };
  auto job = std::make_shared<Job>(Job{"repair"});
  std::string seen;
  UnityTimerToken token = UnityTimer::StartTimer(
      [&](std::shared_ptr<Job>& j) {
        ++j->runs;
        seen = j->name;
      },
      job, 0);
  engine->RunFrame();
  EXPECT_EQ(seen, "repair");
  EXPECT_EQ(job->runs, 1);
}

TEST_F(UnityTimerTest, TimersDueTogetherFireFromTheLastStartedToTheFirst) {
  std::vector<std::string> order;
  std::vector<UnityTimerToken> tokens;
  // Due times do not matter, list position does.
  tokens.push_back(UnityTimer::StartTimer([&] { order.push_back("a"); }, 10));
  tokens.push_back(UnityTimer::StartTimer([&] { order.push_back("b"); }, 0));
  tokens.push_back(UnityTimer::StartTimer([&] { order.push_back("c"); }, 5));
  // One step of 100 ms passes the delays of 10, 0 and 5 ms together, so the three timers fire in a
  // single pass.
  engine->RunFrame(0.1);
  EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(UnityTimerTest, RemovalMovesTheLastTimerIntoTheFreedSlot) {
  std::vector<std::string> order;
  std::vector<UnityTimerToken> tokens;
  for (const char* name : {"a", "b", "c", "d"}) {
    // The timers repeat so that they stay listed after the first pass; name is copied because the
    // loop variable is gone by the time they fire.
    tokens.push_back(UnityTimer::StartTimer([&, name] { order.push_back(name); }, 0, 1000));
  }
  tokens[1].Delete();  // b
  engine->RunFrame(1.0);
  // The list was a b c d; the removal put d where b was: a d c.
  order.clear();
  engine->RunFrame(1.0);
  EXPECT_EQ(order, (std::vector<std::string>{"c", "d", "a"}));
  EXPECT_EQ(UnityTimer::SharedInstance()->timerCount(), 3u);
}

TEST_F(UnityTimerTest, ATimerDeletedByAnotherCallbackIsSkippedInThatPass) {
  std::vector<std::string> order;
  UnityTimerToken first = UnityTimer::StartTimer([&] { order.push_back("first"); }, 0);
  UnityTimerToken second = UnityTimer::StartTimer(
      [&] {
        order.push_back("second");
        // The timer started last fires first, so first is already due in this pass but is deleted
        // before its turn.
        first.Delete();
      },
      0);
  engine->RunFrames(3);
  EXPECT_EQ(order, (std::vector<std::string>{"second"}));
}

TEST_F(UnityTimerTest, FireDateIsTheStartPlusTheDelay) {
  engine->RunFrame();
  const int64_t start = UnityTimer::NowMicros();
  UnityTimerToken token = UnityTimer::StartTimer([] {}, 2500);
  // Delays are in milliseconds and fire dates in microseconds: 2500 ms adds 2,500,000.
  EXPECT_EQ(token->FireDate(), start + 2'500'000);
  EXPECT_EQ(start, static_cast<int64_t>(engine->UtcNow() * 1e6 + 0.5));
}

TEST_F(UnityTimerTest, AOneShotTimerFiresOnceAndIsThenDropped) {
  std::vector<int64_t> fired;
  UnityTimerToken token = UnityTimer::StartTimer(Recorder(fired), 20);
  engine->RunFrame();
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(token->IsValid());
  engine->RunFrames(5);
  // Frames end at about 16.7 and 33.3 ms, so a delay of 20 ms is first reached in frame 2.
  EXPECT_EQ(fired, (std::vector<int64_t>{2}));
  EXPECT_FALSE(token->IsValid());
  EXPECT_EQ(UnityTimer::SharedInstance()->timerCount(), 0u);
}

TEST_F(UnityTimerTest, ARepeatingTimerKeepsItsPeriodFromEachFiringFrame) {
  std::vector<int64_t> fired;
  UnityTimerToken token = UnityTimer::StartTimer(Recorder(fired), 1, 1000);
  engine->RunFrame(0.0005);  // not yet 1 ms
  engine->RunFrame(0.0005);  // 1 ms: first firing
  engine->RunFrame(0.9);
  engine->RunFrame(0.0995);  // 999.5 ms after the firing
  engine->RunFrame(0.0005);  // 1000 ms
  // The period counts from the firing in frame 2: frames 3 and 4 bring 999.5 ms, and frame 5
  // completes the 1000.
  EXPECT_EQ(fired, (std::vector<int64_t>{2, 5}));
}

TEST_F(UnityTimerTest, ARepeatingTimerAfterAStallFiresOnceAndDoesNotCatchUp) {
  std::vector<int64_t> fired;
  UnityTimerToken token = UnityTimer::StartTimer(Recorder(fired), 0, 1000);
  engine->RunFrame();  // first firing, frame 1
  engine->RunFrame(5.0);  // five periods missed
  EXPECT_EQ(fired, (std::vector<int64_t>{1, 2}));
  engine->RunFrame(0.9);
  EXPECT_EQ(fired.size(), 2u);
  engine->RunFrame(0.1);
  // The late firing in frame 2 sets the next due time one full period on: 0.9 s in frame 3 is too
  // early, and 0.1 s more in frame 4 reaches it.
  EXPECT_EQ(fired, (std::vector<int64_t>{1, 2, 4}));
}

TEST_F(UnityTimerTest, RepeatsInTicksFireAtMostOncePerFrameAndNeverTurnIntoOneShots) {
  struct Case {
    int64_t ticks;
    std::vector<int64_t> frames;
  };
  // 60 frames a second: periods far below a frame fire once in every frame, 40 ms every third.
  const Case cases[] = {
      {5, {1, 2, 3, 4, 5, 6, 7, 8, 9}},    // 0.5 µs, rounded up to 1 µs
      {10, {1, 2, 3, 4, 5, 6, 7, 8, 9}},   // 1 µs
      {100, {1, 2, 3, 4, 5, 6, 7, 8, 9}},  // 10 µs
      {400000, {1, 4, 7}},                 // 40 ms
      {0, {1}},                            // a one-shot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks);
    // The old engine is destroyed before the next one is built, so two never exist at once and
    // each case counts its frames from the start.
    engine.reset();
    EngineOptions options;
    options.virtualFrameSeconds = kFrame;
    engine = std::make_unique<Engine>(options);
    UnityTimer::SharedInstance();
    std::vector<int64_t> fired;
    UnityTimerToken token = UnityTimer::StartTimerWithRepeatTicks(Recorder(fired), 0, c.ticks);
    engine->RunFrames(9);
    EXPECT_EQ(fired, c.frames);
    EXPECT_EQ(token->IsOneShot(), c.ticks == 0);
  }
}

TEST_F(UnityTimerTest, BadArgumentsAndRepeatedDeletesAreHarmless) {
  std::vector<int64_t> negativeDelay, zeroRepeat, negativeRepeat;
  UnityTimerToken a = UnityTimer::StartTimer(Recorder(negativeDelay), -500);
  UnityTimerToken b = UnityTimer::StartTimer(Recorder(zeroRepeat), 0, 0);
  UnityTimerToken c = UnityTimer::StartTimer(Recorder(negativeRepeat), 0, -1000);
  // A negative delay is treated as 0, so the fire date is now and not half a second ago.
  EXPECT_EQ(a->FireDate(), UnityTimer::NowMicros());
  EXPECT_TRUE(c->IsOneShot());
  // 120 frames are two seconds, enough for a repeat of 1000 ms to show if the sign of -1000 were
  // ignored.
  engine->RunFrames(120);
  EXPECT_EQ(negativeDelay, (std::vector<int64_t>{1}));
  EXPECT_EQ(zeroRepeat, (std::vector<int64_t>{1}));
  EXPECT_EQ(negativeRepeat, (std::vector<int64_t>{1}));
  // Deleting after the firing, and twice, changes nothing.
  a->Delete();
  a->Delete();
  a.Delete();
  a.Delete();
  EXPECT_FALSE(b->IsValid());
  engine->RunFrame();
  EXPECT_EQ(UnityTimer::SharedInstance()->timerCount(), 0u);
}

TEST_F(UnityTimerTest, DroppingTheTokenCancelsTheTimer) {
  std::vector<int64_t> fired;
  {
    // The token dies before a frame has run, so its timer never gets a pass to fire in.
    UnityTimerToken token = UnityTimer::StartTimer(Recorder(fired), 0);
  }
  UnityTimerToken moved = UnityTimer::StartTimer(Recorder(fired), 0);
  moved = UnityTimer::StartTimer([] {}, 0);  // the first is deleted by the assignment
  engine->RunFrames(2);
  EXPECT_TRUE(fired.empty());
}

TEST_F(UnityTimerTest, ADestroyedServiceIsReplacedByAnEmptyOne) {
  std::vector<int64_t> fired;
  UnityTimerToken old = UnityTimer::StartTimer(Recorder(fired), 100);
  GameObject* object = GameObject::Find(UnityTimer::kObjectName);
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->keptAcrossLoads());
  GameObject::Destroy(object);
  engine->RunFrame();
  UnityTimerToken fresh = UnityTimer::StartTimer(Recorder(fired), 0);
  EXPECT_EQ(UnityTimer::SharedInstance()->timerCount(), 1u);
  // Thirty frames are 500 ms, well past the 100 ms of the old timer, which went with its service;
  // only the new timer fires.
  engine->RunFrames(30);
  EXPECT_EQ(fired, (std::vector<int64_t>{2}));
}

// Counts the ticks it hears.
class TickListener : public NotificationObserver {
 public:
  TickListener() {
    NSNotificationCenter::DefaultCenter().AddObserver<&TickListener::OnTick>(
        this, VCGameOneSecondNotifier::OneSecondTickNotification);
  }
  void OnTick(const NSNotification& n) {
    EXPECT_TRUE(n.UserInfo.is_null());
    frames.push_back(Engine::Current()->frameCount());
  }
  std::vector<int64_t> frames;
};

TEST_F(UnityTimerTest, TheTickComesAfterOneMillisecondThenEverySecondAndStartsOnce) {
  TickListener listener;
  VCGameOneSecondNotifier::StopNotifier();  // nothing runs: nothing happens
  VCGameOneSecondNotifier::StartNotifier();
  VCGameOneSecondNotifier::StartNotifier();
  // The second start finds the notifier running and adds no second timer, which would double the
  // ticks.
  EXPECT_EQ(UnityTimer::SharedInstance()->timerCount(), 1u);
  engine->RunFrame(0.0005);
  engine->RunFrame(0.0005);  // 1 ms
  for (int i = 0; i < 4; ++i) engine->RunFrame(0.5);
  // The first tick comes at 1 ms in frame 2; after that, two frames of 0.5 s make up each second,
  // giving frames 4 and 6.
  EXPECT_EQ(listener.frames, (std::vector<int64_t>{2, 4, 6}));
  VCGameOneSecondNotifier::StopNotifier();
  EXPECT_FALSE(VCGameOneSecondNotifier::IsRunning());
  // Two seconds would bring two more ticks if the timer had survived the stop.
  engine->RunFrames(120);
  EXPECT_EQ(listener.frames.size(), 3u);
  VCGameOneSecondNotifier::StartNotifier();
  EXPECT_TRUE(VCGameOneSecondNotifier::IsRunning());
}

TEST(UnityTimerWithoutEngine, StartingGivesAnEmptyToken) {
  UnityTimerToken token = UnityTimer::StartTimer([] {}, 0);
  // Without an engine there is no service to hold the timer, so callers get a token that tests
  // false instead of a crash.
  EXPECT_FALSE(token);
  EXPECT_EQ(UnityTimer::SharedInstance(), nullptr);
}

}  // namespace
