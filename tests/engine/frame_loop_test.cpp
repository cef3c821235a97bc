/*
 * Pins down the engine's frame: the order of component callbacks, when added, destroyed or
 * deactivated objects take effect, how frame time becomes fixed steps, and how bad clock values
 * are handled. The ordering tests let Recorder components and a coroutine append to one trace,
 * then compare it whole after each frame. The clock tests count FixedUpdate calls with
 * StepCounter, and read warnings through EngineLogCapture. Virtual time makes the counts exact,
 * with no dependence on how fast the machine is.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "tests/support/engine_log_capture.h"

namespace {

// Set by the fixture's SetUp and null outside it. Recorder writes through it unchecked, so a
// Recorder belongs only in FrameLoopTest cases. Their engine is a local of the test body and is
// gone before TearDown clears the pointer.
std::vector<std::string>* g_trace = nullptr;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* what) { g_trace->push_back(tag_ + "." + what); }
  std::string tag_;
};

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  void TearDown() override { g_trace = nullptr; }
  std::vector<std::string> trace;
};

// Alternates between two resume points, so a frame gets one "coroutine" entry and one "endOfFrame"
// entry. It waits before its first push, so starting it adds nothing to the trace.
Coroutine TraceEachPhase(std::vector<std::string>* trace) {
  for (;;) {
    co_await NextFrame();
    trace->push_back("coroutine");
    co_await WaitForEndOfFrame();
    trace->push_back("endOfFrame");
  }
}

TEST_F(FrameLoopTest, CallbacksRunInFrameOrder) {
  Engine engine({ClockMode::Virtual, 1.0 / 30.0});
  GameObject* object = GameObject::Create("a");
  object->AddComponent<Recorder>("a");
  object->AddComponent<Recorder>("b");
  engine.StartCoroutine(TraceEachPhase(&trace));
  engine.Post([this] { trace.push_back("posted"); });
  // Awake and OnEnable run inside AddComponent, one component at a time, while Start and the
  // posted function wait for the first frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  trace.clear();

  // A frame of 1/30 s is as long as one fixed step, so FixedUpdate appears just once per
  // component.
  engine.RunFrame();
  EXPECT_EQ(trace, (std::vector<std::string>{"posted", "a.Start", "b.Start", "a.FixedUpdate",
                                             "b.FixedUpdate", "a.Update", "b.Update", "coroutine",
                                             "a.LateUpdate", "b.LateUpdate", "endOfFrame"}));
  trace.clear();

  // Teardown also goes component by component: a gets OnDisable and OnDestroy before b gets its
  // first hook.
  GameObject::Destroy(object);
  engine.RunFrame();
  // Still updated in the frame of the destroy call; the hooks run at its end.
  EXPECT_EQ(trace, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                             "b.Update", "coroutine", "a.LateUpdate",
                                             "b.LateUpdate", "endOfFrame", "a.OnDisable",
                                             "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(FrameLoopTest, ComponentAddedDuringUpdateStartsNextFrame) {
  Engine engine;
  // Adds a component from inside Update, while the engine is going through its components. The
  // flag keeps it to one, or the second frame would add another.
  struct Spawner : Component {
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      spawned = true;
      gameObject()->AddComponent<Recorder>("late");
    }
  };
  GameObject::Create("s")->AddComponent<Spawner>();
  engine.RunFrame();
  // The new component is awake at once but gets neither Update nor LateUpdate in the frame that
  // created it.
  EXPECT_EQ(trace, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  trace.clear();
  engine.RunFrame();
  EXPECT_EQ(trace.front(), "late.Start");
}

TEST_F(FrameLoopTest, DeactivationRunsOnDisableAndSkipsUpdates) {
  Engine engine;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Recorder>("c");
  engine.RunFrame();
  trace.clear();
  // The child is switched off through its parent, and its OnDisable runs inside this call, not in
  // the next frame.
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(trace, (std::vector<std::string>{"c.OnDisable"}));
  trace.clear();
  engine.RunFrame();
  EXPECT_TRUE(trace.empty());
  parent->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"c.OnEnable"}));
}

struct StepCounter : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

TEST(FixedStepTest, OneSecondOfVirtualTimeGivesThirtySteps) {
  struct Case {
    double frame;
    int frames;
    int steps;
  };
  // 1 s in frames of several lengths, and 10 s at 60 fps.
  const Case cases[] = {{1.0 / 60.0, 60, 30}, {1.0 / 30.0, 30, 30}, {1.0 / 120.0, 120, 30},
                        {0.1, 10, 30},        {1.0, 1, 30},         {1.0 / 60.0, 600, 300}};
  // A fresh engine starts each case with no time owed. A frame of 1/60 s is half a step, so the
  // remainder must carry over: 60 frames give 30 steps. A frame of 0.1 s owes three, so 10 frames
  // give 30. The counts are exact, so rounding in the summed frame lengths may not lose a step.
  for (const Case& c : cases) {
    Engine engine({ClockMode::Virtual, c.frame});
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    engine.RunFrames(c.frames);
    EXPECT_EQ(counter->steps, c.steps) << "frame " << c.frame << " x " << c.frames;
    EXPECT_EQ(engine.fixedStepCount(), c.steps);
  }
}

TEST(FixedStepTest, TimeScaleZeroStopsFixedSteps) {
  Engine engine;
  auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
  engine.SetTimeScale(0.0);
  engine.RunFrames(60);
  EXPECT_EQ(counter->steps, 0);
  EXPECT_EQ(engine.time(), 0.0);
  // Unscaled time goes on while scaled time stands still: 60 default frames of 1/60 s add up to 1
  // s, within rounding.
  EXPECT_NEAR(engine.unscaledTime(), 1.0, 1e-9);
  engine.SetTimeScale(1.0);
  engine.RunFrames(60);
  // Only the second after the pause counts. The paused second is not made up, or this would be 60.
  EXPECT_EQ(counter->steps, 30);
}

TEST(FixedStepTest, VirtualRunsAreIdentical) {
  auto run = [] {
    // 0.0123 s divides neither the fixed step nor the 7 s span, so a remainder is carried from
    // frame to frame. The end times are compared as exact doubles, without a tolerance.
    Engine engine({ClockMode::Virtual, 0.0123});
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    engine.RunFor(7.0);
    return std::make_pair(counter->steps, engine.time());
  };
  EXPECT_EQ(run(), run());
}

TEST(SceneTest, LoadDestroysObjectsNotKept) {
  Engine engine;
  int built = 0;
  engine.RegisterScene("garage", [&](Engine& e) {
    ++built;
    e.CreateGameObject("scene object");
  });
  GameObject* kept = GameObject::Create("kept");
  GameObject* keptChild = GameObject::Create("kept child");
  keptChild->transform()->SetParent(kept->transform());
  // Only the parent is marked; the child has to survive through it.
  GameObject::DontDestroyOnLoad(kept);
  // A handle turns false once its object is destroyed, so it can still be asked after the load,
  // when a plain pointer would dangle.
  Handle<GameObject> dropped = GameObject::Create("dropped")->handle();
  engine.LoadScene("garage");
  EXPECT_TRUE(dropped);  // takes effect at the end of the frame
  engine.RunFrame();
  EXPECT_FALSE(dropped);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(engine.currentScene(), "garage");
  EXPECT_NE(GameObject::Find("kept"), nullptr);
  EXPECT_NE(GameObject::Find("kept/kept child"), nullptr);
  EXPECT_NE(GameObject::Find("scene object"), nullptr);
}



// A hook that adds hooks while it runs grows the list under itself; it must still reach its own
// captured state afterwards (a small capture lives inside the list's storage).
TEST(InputHookTest, HookThatAddsHooksKeepsItsOwnState) {
  Engine engine;
  std::vector<int64_t> seen;
  engine.AddInputHook([&engine, &seen] {
    // seen is empty only on the first call, so the 64 hooks are added once. They do nothing and
    // leave no entries.
    if (seen.empty()) {
      for (int i = 0; i < 64; ++i) engine.AddInputHook([] {});
    }
    seen.push_back(engine.frameCount());
  });
  engine.RunFrames(2);
  // Hooks see the number of the frame they run in: the first frame already counts as 1.
  EXPECT_EQ(seen, (std::vector<int64_t>{1, 2}));
}

using testsupport::EngineLogCapture;

TEST(ClockBoundsTest, AFrameLengthOutsideTheSaneRangeIsRefusedNamingTheKey) {
  Debug::SetConsoleEnabled(false);
  for (const char* value : {"inf", "1e308", "nan", "1e-300", "0", "-1", "2"}) {
    // The engine checks this setting while it is being constructed, so the value and the log
    // capture must both be in place before the engine is.
    Settings::Set("clock.virtual_frame_seconds", value);
    EngineLogCapture log;
    Engine engine;
    EXPECT_TRUE(log.Said("clock.virtual_frame_seconds")) << value;
    // The default frame: one second is 60 frames and 30 fixed steps, and RunFor ends.
    engine.RunFor(1.0);
    EXPECT_EQ(engine.frameCount(), 60) << value;
    EXPECT_EQ(engine.fixedStepCount(), 30) << value;
  }
  // A value inside the range is taken without any log line: 1 s in frames of 0.25 s is 4 frames.
  Settings::Set("clock.virtual_frame_seconds", "0.25");
  EngineLogCapture log;
  Engine engine;
  EXPECT_TRUE(log.lines.empty());
  engine.RunFor(1.0);
  EXPECT_EQ(engine.frameCount(), 4);
}

TEST(ClockBoundsTest, NonFiniteSpansAndScalesNeverReachALoop) {
  Debug::SetConsoleEnabled(false);
  EngineLogCapture log;
  Engine engine;
  for (const double span : {std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(), -1.0}) {
    // RunFor refuses such a span and runs no frame, while RunFrame still runs one, with a length
    // of 0 s.
    engine.RunFor(span);
    engine.RunFrame(span);
  }
  EXPECT_EQ(engine.frameCount(), 3);  // the three explicit frames, each of 0 s
  EXPECT_EQ(engine.unscaledTime(), 0.0);
  EXPECT_TRUE(log.Said("RunFor"));
  // An infinite scale is clamped to the maximum, but NaN has no nearest bound and becomes 0, which
  // stops scaled time.
  engine.SetTimeScale(std::numeric_limits<double>::infinity());
  EXPECT_EQ(engine.timeScale(), Engine::kMaxTimeScale);
  engine.SetTimeScale(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(engine.timeScale(), 0.0);
  // Both values are refused and the step stays at 1/30 s. A step of 1e-30 s would otherwise make
  // one frame owe an endless run of steps.
  engine.SetFixedDeltaTime(1e-30f);
  engine.SetFixedDeltaTime(std::numeric_limits<float>::infinity());
  EXPECT_EQ(engine.fixedDeltaTime(), 1.0f / 30.0f);
  EXPECT_TRUE(log.Said("fixedDeltaTime"));
}

TEST(ClockBoundsTest, AStallRunsAtMostTheCappedFixedStepsAndTheRestIsDropped) {
  Debug::SetConsoleEnabled(false);
  struct Case {
    const char* setting;
    int64_t stepsAfterStall;
  };
  // nullptr leaves the setting alone and shows the default cap of 10. "45" is accepted; "0" and
  // "100000" are out of range and give the default again.
  for (const Case& c : {Case{nullptr, 10}, Case{"45", 45}, Case{"0", 10}, Case{"100000", 10}}) {
    if (c.setting) Settings::Set("clock.max_fixed_steps_per_frame", c.setting);
    EngineLogCapture log;
    Engine engine;
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    engine.RunFrame(3.0);  // 3 s owed: 90 steps without a cap
    EXPECT_EQ(counter->steps, c.stepsAfterStall) << c.setting;
    EXPECT_EQ(engine.cappedFrameCount(), 1);
    EXPECT_TRUE(log.Said("clock.max_fixed_steps_per_frame"));
    // The dropped time is not owed any more: the next ordinary frame runs one step.
    engine.RunFrame(1.0 / 30.0);
    EXPECT_EQ(counter->steps, c.stepsAfterStall + 1) << c.setting;
    // Settings outlive the engine, so the value is removed before the next case builds its own.
    Settings::Unset("clock.max_fixed_steps_per_frame");
  }
}

TEST(ClockBoundsTest, SettingsThatAreNotFiniteNumbersGiveTheFallback) {
  Debug::SetConsoleEnabled(false);
  // "1e999" is written as a number but is too large for a double, so it is refused like the
  // infinities.
  for (const char* value : {"inf", "-inf", "nan", "1e999", "twelve"}) {
    Settings::Set("test.number", value);
    EngineLogCapture log;
    EXPECT_EQ(Settings::GetDouble("test.number", 1.5), 1.5) << value;
    EXPECT_TRUE(log.Said("test.number")) << value;
  }
  Settings::Set("test.number", "2.5");
  EXPECT_EQ(Settings::GetDouble("test.number", 1.5), 2.5);
}

}  // namespace
