/*
 * Exercises coroutines by stepping the engine's loop by hand and checking what has run after a
 * known number of frames. Each test builds its own Engine, starts bodies on it or on a component,
 * and then advances them with RunFrame or RunFrames. The bodies report through pointers to the
 * test's locals, passed as parameters because a coroutine keeps its parameters across waits but
 * not the captures of the lambda it came from. Tests that depend on elapsed time use a virtual
 * clock with a fixed step, which makes the frame of each resume predictable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/engine.h"

namespace {

// Never ends by itself, so a test has to stop it or let its owner or engine go. The wait comes
// before the increment, so starting it counts nothing and the total equals the frames it was
// resumed in. The pointed-to counter must outlive those resumes.
Coroutine CountFrames(int* resumes) {
  for (;;) {
    co_await NextFrame();
    ++*resumes;
  }
}

TEST(CoroutineTest, BodyRunsAtOnceToItsFirstWait) {
  Engine engine;
  std::vector<int> steps;
  auto body = [](std::vector<int>* s) -> Coroutine {
    s->push_back(1);
    co_await NextFrame();
    s->push_back(2);
  };
  CoroutineRef ref = engine.StartCoroutine(body(&steps));
  // The first step is there before any frame has run: the start call itself carries the body up to
  // its wait.
  EXPECT_EQ(steps, std::vector<int>{1});
  EXPECT_TRUE(ref.IsRunning());
  engine.RunFrame();
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  EXPECT_FALSE(ref.IsRunning());
}

TEST(CoroutineTest, NextFrameResumesOncePerFrame) {
  Engine engine;
  int resumes = 0;
  engine.StartCoroutine(CountFrames(&resumes));
  engine.RunFrames(5);
  EXPECT_EQ(resumes, 5);
}

TEST(CoroutineTest, WaitForSecondsUsesScaledTimeOfTheLoop) {
  // Each frame adds 0.1 s, so time reads 0.1, 0.2 and 0.3. The 0.25 s wait is still pending after
  // two frames and over in the third.
  Engine engine({ClockMode::Virtual, 0.1});
  std::vector<int64_t> frames;
  auto body = [](std::vector<int64_t>* f) -> Coroutine {
    co_await WaitForSeconds(0.25);
    f->push_back(Time::frameCount());
    co_await WaitForSeconds(0.0);  // still waits a frame
    f->push_back(Time::frameCount());
  };
  engine.StartCoroutine(body(&frames));
  engine.RunFrames(2);
  EXPECT_TRUE(frames.empty());
  engine.RunFrame();  // t = 0.3
  EXPECT_EQ(frames, std::vector<int64_t>{3});
  // With scaled time stopped, a wait of zero seconds is still due, so the body moves on in frame
  // 4.
  engine.SetTimeScale(0.0);
  engine.RunFrame();
  EXPECT_EQ(frames, (std::vector<int64_t>{3, 4}));
}

TEST(CoroutineTest, WaitForSecondsStallsWhileTimeIsStopped) {
  Engine engine({ClockMode::Virtual, 0.1});
  bool done = false;
  auto body = [](bool* d) -> Coroutine {
    co_await WaitForSeconds(0.5);
    *d = true;
  };
  engine.StartCoroutine(body(&done));
  engine.SetTimeScale(0.0);
  // A hundred frames at scale zero add no scaled time, so the whole 0.5 s is still owed and takes
  // five steps of 0.1 s afterwards.
  engine.RunFrames(100);
  EXPECT_FALSE(done);
  engine.SetTimeScale(1.0);
  engine.RunFrames(5);
  EXPECT_TRUE(done);
}

TEST(CoroutineTest, WaitUntilChecksEachFrame) {
  Engine engine;
  bool flag = false;
  bool done = false;
  auto body = [](bool* f, bool* d) -> Coroutine {
    const auto raised = [f] { return *f; };
    co_await WaitUntil(raised);
    *d = true;
  };
  engine.StartCoroutine(body(&flag, &done));
  engine.RunFrames(3);
  EXPECT_FALSE(done);
  // The flag changes between frames, and the body notices only when the next frame evaluates the
  // condition.
  flag = true;
  engine.RunFrame();
  EXPECT_TRUE(done);
}

// Forwarding keeps the value category: a type written with & tests a named object, a bare type
// tests a temporary. This lets the refusal be asserted without breaking the build.
template <class Condition>
concept WaitableCondition = requires(Condition&& c) {
  WaitUntil(std::forward<Condition>(c));
};

// GCC 12 destroys a lambda written inside a co_await expression twice, releasing what it captures
// once too often: a condition is a named object, copied into the wait, and a temporary one does
// not compile. The copy holds what it captured for as long as the wait lasts, and no longer.
TEST(CoroutineTest, AConditionKeepsWhatItCapturesForTheWaitAndATemporaryOneIsRefused) {
  const auto named = [] { return true; };
  static_assert(WaitableCondition<decltype(named)&>);
  static_assert(!WaitableCondition<decltype(named)>);
  static_assert(!WaitableCondition<std::function<bool()>>);
  for (const bool until : {true, false}) {
    SCOPED_TRACE(until ? "WaitUntil" : "WaitWhile");
    Engine engine;
    // Starts at the value that keeps the wait going: false for WaitUntil, true for WaitWhile.
    // Writing the opposite value later ends either one.
    auto flag = std::make_shared<bool>(!until);
    // The weak pointer observes without owning, and the raw pointer lets the test flip the value.
    // Once the shared pointer is moved into the body, only the coroutine keeps the value alive.
    const std::weak_ptr<bool> watch = flag;
    bool* raw = flag.get();
    bool done = false;
    auto body = [](std::shared_ptr<bool> held, bool waitUntil, bool* d) -> Coroutine {
      const auto raised = [held] { return *held; };
      if (waitUntil) {
        co_await WaitUntil(raised);
      } else {
        co_await WaitWhile(raised);
      }
      *d = true;
    };
    engine.StartCoroutine(body(std::move(flag), until, &done));
    engine.RunFrames(3);
    // Has to be an ASSERT: the write through the raw pointer that follows is valid only while the
    // coroutine still holds the value.
    ASSERT_FALSE(watch.expired()) << "the waiting frame and condition hold it";
    EXPECT_FALSE(done);
    *raw = until;
    engine.RunFrames(2);
    EXPECT_TRUE(done);
    EXPECT_TRUE(watch.expired()) << "the ended coroutine let it go";
  }
}

TEST(CoroutineTest, AwaitingAnotherCoroutineResumesWhenItEnds) {
  Engine engine;
  std::vector<std::string> log;
  auto child = [](std::vector<std::string>* l) -> Coroutine {
    l->push_back("child start");
    co_await NextFrame();
    co_await NextFrame();
    l->push_back("child end");
  };
  auto parent = [child](std::vector<std::string>* l) -> Coroutine {
    l->push_back("parent start");
    // Starting the child runs it to its first wait before the parent suspends, which is why its
    // start line comes second in the log.
    co_await Engine::Current()->StartCoroutine(child(l));
    l->push_back("parent end");
  };
  engine.StartCoroutine(parent(&log));
  // The child needs two frames. The spare ones leave room for the parent to resume, as the check
  // is on order and not on the exact frame.
  engine.RunFrames(4);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end",
                                           "parent end"}));
}

TEST(CoroutineTest, StopEndsItAndOwnerDestructionStopsIt) {
  Engine engine;
  int engineOwned = 0;
  CoroutineRef ref = engine.StartCoroutine(CountFrames(&engineOwned));
  engine.RunFrames(2);
  ref.Stop();
  engine.RunFrames(2);
  EXPECT_EQ(engineOwned, 2);
  EXPECT_FALSE(ref.IsRunning());

  struct Host : Component {};
  GameObject* object = GameObject::Create("host");
  auto* host = object->AddComponent<Host>();
  int owned = 0;
  CoroutineRef ownedRef = host->StartCoroutine(CountFrames(&owned));
  engine.RunFrames(2);
  GameObject::Destroy(object);
  // The destroy call does not stop the coroutine on the spot: two frames before it plus one after
  // make three.
  engine.RunFrames(3);
  EXPECT_EQ(owned, 3);  // ran in the frame of the destroy call, then never again
  EXPECT_FALSE(ownedRef.IsRunning());
  EXPECT_EQ(engine.runningCoroutineCount(), 0u);
}

TEST(CoroutineTest, DeactivatingTheOwnerStopsItsCoroutines) {
  Engine engine;
  struct Host : Component {};
  GameObject* object = GameObject::Create("host");
  auto* host = object->AddComponent<Host>();
  int count = 0;
  CoroutineRef ref = host->StartCoroutine(CountFrames(&count), "count");
  engine.RunFrame();
  object->SetActive(false);
  // Reactivating does not revive what deactivating stopped, so the count stays at the one frame
  // run before.
  object->SetActive(true);
  engine.RunFrames(3);
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(ref.IsRunning());
}

TEST(CoroutineTest, StopByNameAndInvoke) {
  Engine engine({ClockMode::Virtual, 0.1});
  struct Host : Component {};
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  int a = 0;
  int b = 0;
  host->StartCoroutine(CountFrames(&a), "a");
  host->StartCoroutine(CountFrames(&b), "b");
  engine.RunFrame();
  // Only the coroutine started under that name stops; the other one on the same component counts
  // the second frame too.
  host->StopCoroutine("a");
  engine.RunFrame();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);

  int invoked = 0;
  host->Invoke([&] { ++invoked; }, 0.3f);
  // Adding 1 and 10 tells the two calls apart: 11 means each ran exactly once, in the third frame
  // of 0.1 s.
  host->Invoke([&] { invoked += 10; }, 0.3f);
  engine.RunFrames(2);
  EXPECT_EQ(invoked, 0);
  engine.RunFrame();
  EXPECT_EQ(invoked, 11);
  host->Invoke([&] { invoked = -1; }, 0.1f);
  // Cancelled before any frame runs. Had the call stayed pending, the three frames would have let
  // it overwrite the total with -1.
  host->CancelInvoke();
  engine.RunFrames(3);
  EXPECT_EQ(invoked, 11);
}

TEST(CoroutineTest, ExceptionInBodyIsLoggedAndEndsIt) {
  Engine engine;
  auto body = []() -> Coroutine {
    co_await NextFrame();
    // Thrown after a wait, so it is raised inside RunFrame and not in the start call. It must not
    // escape into the test, and the later frame shows that the loop carries on.
    throw std::runtime_error("boom");
  };
  CoroutineRef ref = engine.StartCoroutine(body());
  engine.RunFrame();
  EXPECT_FALSE(ref.IsRunning());
  engine.RunFrame();
}

TEST(CoroutineTest, FixedUpdateWaitFollowsFixedSteps) {
  Engine engine({ClockMode::Virtual, 1.0 / 60.0});
  int steps = 0;
  auto body = [](int* s) -> Coroutine {
    for (;;) {
      co_await WaitForFixedUpdate();
      ++*s;
    }
  };
  engine.StartCoroutine(body(&steps));
  engine.RunFrames(60);
  // Sixty frames of 1/60 s make one second; 30 resumes mean a fixed step falls in every second
  // frame on average, so this wait does not follow the frame rate.
  EXPECT_EQ(steps, 30);
}

}  // namespace
