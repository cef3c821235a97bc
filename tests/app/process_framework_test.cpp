/*
 * Tests how a parent process runs its queued children one after another, and how a block step
 * waits for a notification or a signal. A parent with children starts none of them inside Start: a
 * timer hop starts each one, so frames have to be run between steps. The steps append their name
 * and frame number to one shared log, which the cases compare to prove both order and timing.
 * Completion is observed separately through each process's progress object. The table cases each
 * get a new engine and an emptied log, while the long chain builds its own engine to vary the
 * frame length.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/abstract_process.h"
#include "app/execute_block_process.h"
#include "app/serial_process_manager.h"
#include "engine/engine.h"
#include "foundation/camera_signal_notifications.h"
#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"

namespace {

// Entries have the form "a@1": the step's name, then the engine frame in which it started. World
// empties the log, so whatever an earlier test left behind, such as the forty entries of a long
// chain, does not reach a table case.
std::vector<std::string> g_log;

// A leaf step that logs its start with the frame, and completes at once unless it holds.
class Step : public AbstractProcess {
 public:
  Step(std::string name, bool holds) : name_(std::move(name)), holds_(holds) {}
  int starts = 0;

 protected:
  void Process() override {
    ++starts;
    g_log.push_back(name_ + "@" + std::to_string(Engine::Current()->frameCount()));
    // A held step stays running until the test calls Complete() or Abort() on it, which lets a
    // case act while a child is under way.
    if (holds_) HoldForCompletion();
  }

 private:
  std::string name_;
  bool holds_;
};

std::shared_ptr<Step> Sync(const std::string& name) { return std::make_shared<Step>(name, false); }
std::shared_ptr<Step> Held(const std::string& name) { return std::make_shared<Step>(name, true); }

// The engine has to exist before a step runs, since Step reads the frame number from
// Engine::Current(). Each World counts its frames afresh, so the first RunFrame is frame 1 in the
// expected logs.
struct World {
  World() {
    EngineOptions options;
    options.virtualFrameSeconds = 1.0 / 60.0;
    engine = std::make_unique<Engine>(options);
    UnityTimer::SharedInstance();
    g_log.clear();
  }
  std::unique_ptr<Engine> engine;
};

// Records the completion of a progress object.
struct CompletionWatch {
  // The observer is registered under this object's address, and the destructor removes it by the
  // same key. The watch must therefore stay where it was built and must not outlive the progress
  // object; the cases declare it after the process, so it is destroyed first.
  explicit CompletionWatch(IProgressable& progress) : progress_(progress) {
    progress.EventComplete().AddObserver(this, [this](ProgressableEvent& event) {
      ++completions;
      sender = event.Progressable;
    });
  }
  ~CompletionWatch() { progress_.EventComplete().RemoveObserver(this); }
  IProgressable& progress_;
  int completions = 0;
  // Kept only to compare addresses.
  IProgressable* sender = nullptr;
};

// A chain of a held child "a" and a synchronous child "b", started, with "a" running.
struct HeldThenSync {
  // The members below are initialised before this body runs, so both processes already exist here.
  // Start only arms the first hop; the one frame then starts "a", leaving the log at "a@1" and "b"
  // still queued.
  explicit HeldThenSync(World& w) {
    parent->AddChildProcess(a);
    parent->AddChildProcess(Sync("b"));
    parent->Start();
    w.engine->RunFrame();
  }
  // The cases unpack this struct with a structured binding, so the number and order of its members
  // matter: parent first, then the held child.
  std::shared_ptr<EmptyParentProcess> parent = std::make_shared<EmptyParentProcess>();
  std::shared_ptr<Step> a = Held("a");
};

struct ProcessCase {
  // Becomes the test's name suffix, so it must be unique in the table and use only letters, digits
  // and underscores.
  const char* name;
  std::function<void(World&)> run;
};

class ProcessEdgeCases : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(ProcessEdgeCases, Behaves) {
  World world;
  GetParam().run(world);
}

const ProcessCase kProcessCases[] = {
    {"EmptyParentCompletesInsideStart",
     [](World&) {
       auto parent = std::make_shared<EmptyParentProcess>();
       // The watch has to be in place before Start: a parent without children completes within
       // that call, and a later observer would miss it.
       CompletionWatch watch(parent->ProcessProgressable());
       parent->Start();
       EXPECT_EQ(watch.completions, 1);
       EXPECT_EQ(watch.sender, &parent->ProcessProgressable());
       EXPECT_TRUE(parent->ProcessProgressable().CurrentState().IsComplete());
     }},
    {"AChildCompletingInStartStillHopsThroughTheTimer",
     [](World& w) {
       auto parent = std::make_shared<EmptyParentProcess>();
       parent->AddChildProcess(Sync("a"));
       parent->AddChildProcess(Sync("b"));
       CompletionWatch watch(parent->ProcessProgressable());
       parent->Start();
       EXPECT_TRUE(g_log.empty());
       w.engine->RunFrame();
       EXPECT_EQ(g_log, (std::vector<std::string>{"a@1"}));
       // "a" completed during frame 1, yet "b" waits for the next frame. The parent completes in
       // the same frame as its last child, with no extra hop.
       w.engine->RunFrame();
       EXPECT_EQ(g_log, (std::vector<std::string>{"a@1", "b@2"}));
       EXPECT_EQ(watch.completions, 1);
     }},
    {"ProgressIsFinishedOverAddedThenOneAndComplete",
     [](World& w) {
       auto parent = std::make_shared<EmptyParentProcess>();
       std::vector<std::shared_ptr<Step>> steps;
       for (const char* name : {"a", "b", "c", "d"}) {
         steps.push_back(Held(name));
         parent->AddChildProcess(steps.back());
       }
       parent->Start();
       IProgressable& progress = parent->Manager().ProcessProgressable();
       for (size_t k = 0; k < steps.size(); ++k) {
         w.engine->RunFrame();
         ASSERT_EQ(steps[k]->starts, 1);
         // Only finished children count, not the running one: with four children the values are 0,
         // 0.25, 0.5 and 0.75 as each starts. The last Complete() brings it to 1 without another
         // frame.
         EXPECT_FLOAT_EQ(progress.PercentageComplete(), static_cast<float>(k) / 4.0f);
         steps[k]->Complete();
       }
       EXPECT_FLOAT_EQ(progress.PercentageComplete(), 1.0f);
       EXPECT_TRUE(progress.CurrentState().IsComplete());
       EXPECT_TRUE(parent->ProcessProgressable().CurrentState().IsComplete());
     }},
    {"AbortingARunningChildLetsTheChainGoOn",
     [](World& w) {
       HeldThenSync chain(w);
       auto& [parent, a] = chain;
       CompletionWatch watch(parent->ProcessProgressable());
       // The parent counts an aborted child as finished, so the next hop starts "b" in frame 2 and
       // the chain still completes.
       a->Abort();
       EXPECT_EQ(parent->Manager().completedCount(), 1);
       w.engine->RunFrame();
       EXPECT_EQ(g_log, (std::vector<std::string>{"a@1", "b@2"}));
       EXPECT_EQ(watch.completions, 1);
       // An aborted step can no longer complete, and sends nothing when told to.
       CompletionWatch aborted(a->ProcessProgressable());
       a->Complete();
       EXPECT_EQ(aborted.completions, 0);
     }},
    {"AbortingTheParentAbortsTheRunningChildAndDropsTheRest",
     [](World& w) {
       HeldThenSync chain(w);
       auto& [parent, a] = chain;
       CompletionWatch watch(parent->ProcessProgressable());
       parent->Abort();
       EXPECT_TRUE(a->IsAborted());
       EXPECT_EQ(parent->Manager().totalCount(), 0);
       EXPECT_EQ(parent->Manager().completedCount(), 0);
       EXPECT_EQ(parent->Manager().queuedCount(), 0u);
       // A child added to the aborted chain never starts, not even on a new Start.
       parent->AddChildProcess(Sync("late"));
       parent->Start();
       w.engine->RunFrames(5);
       EXPECT_EQ(g_log, (std::vector<std::string>{"a@1"}));
       EXPECT_EQ(watch.completions, 0);
     }},
    {"AbortingTheParentStopsThePendingHop",
     [](World& w) {
       HeldThenSync chain(w);
       auto& [parent, a] = chain;
       a->Complete();
       // Completing "a" has only armed the timer for "b". Aborting in this gap must cancel that
       // timer, and the extra frames would reveal a late start.
       ASSERT_TRUE(parent->Manager().hopPending());
       parent->Abort();
       EXPECT_FALSE(parent->Manager().hopPending());
       w.engine->RunFrames(5);
       EXPECT_EQ(g_log, (std::vector<std::string>{"a@1"}));
     }},
    {"ClearingAbortsTheRunningChildAndKeepsTheChainState",
     [](World& w) {
       HeldThenSync chain(w);
       auto& [parent, a] = chain;
       // Unlike Abort on the parent, this leaves the chain running and usable. "b" is dropped
       // along with "a", so "c" is the next to start, in frame 2.
       parent->ClearAllChildProcessesAndAbortRunningOnes();
       EXPECT_TRUE(a->IsAborted());
       EXPECT_TRUE(parent->Manager().ProcessProgressable().CurrentState().IsRunning());
       // The chain takes new children again.
       parent->AddChildProcess(Sync("c"));
       parent->Start();
       w.engine->RunFrames(2);
       EXPECT_EQ(g_log, (std::vector<std::string>{"a@1", "c@2"}));
     }},
    {"DroppingTheChainFromItsCompletionObserverIsSafe",
     [](World& w) {
       auto parent = std::make_shared<EmptyParentProcess>();
       auto a = Held("a");
       parent->AddChildProcess(a);
       int heard = 0;
       // Only the address is used, as the observer's key.
       int owner = 0;
       parent->ProcessProgressable().EventComplete().AddObserver(&owner, [&](ProgressableEvent&) {
         ++heard;
         // Releases the case's own reference while a->Complete() is still on the stack, so the
         // calls under way must finish without it. The lambda captures parent by reference and so
         // does not keep it alive.
         parent.reset();
       });
       parent->Start();
       w.engine->RunFrame();
       a->Complete();
       EXPECT_EQ(heard, 1);
       EXPECT_EQ(parent, nullptr);
     }},
    {"ObserversAreKnownByIdentity",
     [](World&) {
       ProgressableEvent event;
       std::vector<std::string> calls;
       int first = 0, second = 0;
       event.AddObserver(&first, [&](ProgressableEvent&) { calls.push_back("first"); });
       // A second observer under a key already present is ignored, not swapped in: only "first" is
       // called.
       event.AddObserver(&first, [&](ProgressableEvent&) { calls.push_back("replaced"); });
       event.AddObserver(&second, nullptr);
       EXPECT_EQ(event.observerCount(), 2u);
       event.UpdateObservers();
       EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
       EXPECT_EQ(event.observerCount(), 1u);  // the entry without a selector went
       // This key already went during UpdateObservers, and the next key is removed twice; removing
       // an absent observer does nothing.
       event.RemoveObserver(&second);
       event.RemoveObserver(&first);
       event.RemoveObserver(&first);
       EXPECT_EQ(event.observerCount(), 0u);
     }},
    {"ExecuteBlockWithNothingRunsItsBlockInStart",
     [](World&) {
       int runs = 0;
       auto step = std::make_shared<ExecuteBlockProcess>("", "", [&] { ++runs; });
       CompletionWatch watch(step->ProcessProgressable());
       step->Start();
       EXPECT_EQ(runs, 1);
       EXPECT_EQ(watch.completions, 1);
       // A step with no block still completes, so it would not stall a chain.
       auto empty = std::make_shared<ExecuteBlockProcess>("", "", nullptr);
       CompletionWatch emptyWatch(empty->ProcessProgressable());
       empty->Start();
       EXPECT_EQ(emptyWatch.completions, 1);
     }},
    {"ExecuteBlockWaitsForItsNotification",
     [](World&) {
       int runs = 0;
       auto step = std::make_shared<ExecuteBlockProcess>("SceneReady", "", [&] { ++runs; });
       CompletionWatch watch(step->ProcessProgressable());
       step->Start();
       EXPECT_EQ(runs, 0);
       NSNotificationCenter::DefaultCenter().PostNotification("Other");
       EXPECT_EQ(runs, 0);
       NSNotificationCenter::DefaultCenter().PostNotification("SceneReady");
       // The repeated post must not run the block again.
       NSNotificationCenter::DefaultCenter().PostNotification("SceneReady");
       EXPECT_EQ(runs, 1);
       EXPECT_EQ(watch.completions, 1);
     }},
    {"ExecuteBlockHearsItsSignalUnderEitherName",
     [](World&) {
       for (std::string_view name : CameraSignalNotifications::kBoth) {
         int runs = 0;
         // A new step for each name, since a step runs its block only once.
         auto step = std::make_shared<ExecuteBlockProcess>("", "FadeDone", [&] { ++runs; });
         CompletionWatch watch(step->ProcessProgressable());
         step->Start();
         NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
             name, std::string("FadeDone"));
         EXPECT_EQ(runs, 1) << name;
         EXPECT_EQ(watch.completions, 1) << name;
       }
     }},
    {"ExecuteBlockIgnoresAForeignSignalAndStaysHeld",
     [](World&) {
       int runs = 0;
       auto step = std::make_shared<ExecuteBlockProcess>("", "FadeDone", [&] { ++runs; });
       step->Start();
       NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
       // Three posts that must not match: another signal's text, no extra information at all, and
       // an int in place of a string. After the abort even the right signal runs nothing.
       center.PostNotificationWithExtraInfo(
           CameraSignalNotifications::UnityCameraOperatorAnimationSignalNotification,
           std::string("ShotOver"));
       center.PostNotification(CameraSignalNotifications::CameraOperatorAnimationSignalNotification);
       center.PostNotificationWithExtraInfo(
           CameraSignalNotifications::CameraOperatorAnimationSignalNotification, 42);
       EXPECT_EQ(runs, 0);
       EXPECT_TRUE(step->ProcessProgressable().CurrentState().IsRunning());
       step->Abort();
       center.PostNotificationWithExtraInfo(
           CameraSignalNotifications::UnityCameraOperatorAnimationSignalNotification,
           std::string("FadeDone"));
       EXPECT_EQ(runs, 0);
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, ProcessEdgeCases, ::testing::ValuesIn(kProcessCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LongChain : public ::testing::TestWithParam<int> {};

TEST_P(LongChain, TakesOneFramePerChildWhateverTheFrameRate) {
  EngineOptions options;
  // The parameter is the frame rate; the double 1.0 avoids integer division, which would give 0
  // for both 30 and 60.
  options.virtualFrameSeconds = 1.0 / GetParam();
  Engine engine(options);
  UnityTimer::SharedInstance();
  auto parent = std::make_shared<EmptyParentProcess>();
  for (int i = 0; i < 40; ++i) parent->AddChildProcess(Sync("c" + std::to_string(i)));
  int64_t completedAt = -1;
  int owner = 0;
  parent->ProcessProgressable().EventComplete().AddObserver(
      &owner, [&](ProgressableEvent&) { completedAt = engine.frameCount(); });
  parent->Start();
  // The limit of 1000 frames ends the wait if the chain stalls; completedAt then stays -1 and the
  // check fails.
  engine.RunUntil([&] { return completedAt >= 0; }, 1000);
  // Each child starts from a 0 ms timer that the previous one's completion started inside the
  // timer pass: one child per frame.
  EXPECT_EQ(completedAt, 40);
  // The observer writes to a local that is destroyed before parent, so it is taken off first.
  parent->ProcessProgressable().EventComplete().RemoveObserver(&owner);
}

// Both rates must give frame 40; a hop that took a fixed time instead of one frame could give
// different counts.
INSTANTIATE_TEST_SUITE_P(FrameRates, LongChain, ::testing::Values(30, 60));

}  // namespace
