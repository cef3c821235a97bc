/*
 * Checks the GUI pass that runs once a frame, after LateUpdate and before the end-of-frame
 * coroutines. Components draw from OnGUI, and the tests read back what the pass recorded through
 * GUI::drawnLabels() and GUI::drawnButtons(). Button presses go the other way: a test queues one
 * by caption, and the next pass hands it to a button as a true result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/gui.h"
#include "tests/support/engine_log_capture.h"

namespace {

std::vector<std::string>* g_trace = nullptr;

class Drawer : public Component {
 public:
  explicit Drawer(std::string tag) : tag_(std::move(tag)) {}
  void Update() override { g_trace->push_back(tag_ + ".Update"); }
  void LateUpdate() override { g_trace->push_back(tag_ + ".LateUpdate"); }
  void OnGUI() override {
    g_trace->push_back(tag_ + ".OnGUI");
    // The trace entry comes before this check, so it shows that OnGUI ran even when no label is
    // drawn.
    if (!draw) return;
    GUIStyle style;
    style.fontSize = 21;
    style.richText = true;
    style.padding = {40, 20, 20, 0};
    GUI::Label({1.0f, 2.0f, 512.0f, 128.0f}, tag_ + " label", style);
  }
  bool draw = true;

 private:
  std::string tag_;
};

Coroutine AtEndOfFrame(std::vector<std::string>* trace) {
  for (;;) {
    co_await WaitForEndOfFrame();
    trace->push_back("endOfFrame");
  }
}

class GUITest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  void TearDown() override { g_trace = nullptr; }
  std::vector<std::string> trace;
  // Declared after trace and so destroyed before it, since the end-of-frame coroutine holds a
  // pointer to trace. g_trace is already null by then.
  Engine engine{{ClockMode::Virtual, 1.0 / 30.0}};
};

TEST_F(GUITest, OnGUIRunsOnceAFrameAfterTheLateUpdateAndBeforeTheEndOfTheFrame) {
  GameObject* object = GameObject::Create("a");
  object->AddComponent<Drawer>("a");
  object->AddComponent<Drawer>("b");
  engine.StartCoroutine(AtEndOfFrame(&trace));
  engine.RunFrame();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                             "a.OnGUI", "b.OnGUI", "endOfFrame"}));
  // One pass serves both components; the count is per frame, not per OnGUI call.
  EXPECT_EQ(GUI::passCount(), 1);
}

TEST_F(GUITest, TheLabelsOfTheLastPassAreRecordedWithTheirStyleUntilTheNextPass) {
  GameObject* object = GameObject::Create("a");
  Drawer* a = object->AddComponent<Drawer>("a");
  engine.RunFrame();
  // Copied, because the next pass replaces the engine's record.
  const std::vector<GUI::DrawnLabel> labels = GUI::drawnLabels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "a label");
  EXPECT_EQ(labels[0].position.width, 512.0f);
  EXPECT_EQ(labels[0].position.y, 2.0f);
  EXPECT_EQ(labels[0].style.fontSize, 21);
  EXPECT_TRUE(labels[0].style.richText);
  EXPECT_EQ(labels[0].style.padding.left, 40);
  EXPECT_EQ(labels[0].frame, engine.frameCount());

  engine.RunFrame();
  EXPECT_EQ(GUI::drawnLabels().size(), 1u) << "each pass starts a new record";
  // The pass still runs but draws nothing. The record must become empty instead of keeping the
  // label of the frame before.
  a->draw = false;
  engine.RunFrame();
  EXPECT_TRUE(GUI::drawnLabels().empty());
}

TEST_F(GUITest, DisabledAndInactiveComponentsDrawNothing) {
  GameObject* shown = GameObject::Create("shown");
  shown->AddComponent<Drawer>("shown");
  // Two separate switches are tried: this one turns off the whole object, the next line only the
  // component.
  GameObject::Create("hidden")->AddComponent<Drawer>("hidden")->gameObject()->SetActive(false);
  GameObject::Create("off")->AddComponent<Drawer>("off")->SetEnabled(false);
  engine.RunFrame();
  ASSERT_EQ(GUI::drawnLabels().size(), 1u);
  EXPECT_EQ(GUI::drawnLabels()[0].text, "shown label");
}

TEST_F(GUITest, ALabelOutsideTheGUIPassIsRefused) {
  testsupport::EngineLogCapture log;
  // One call comes before the frame and one after it. Neither is kept for a later pass; both are
  // dropped with a log message.
  GUI::Label({0, 0, 10, 10}, "early");
  engine.RunFrame();
  GUI::Label({0, 0, 10, 10}, "late");
  EXPECT_TRUE(GUI::drawnLabels().empty());
  EXPECT_TRUE(log.Said("GUI.Label outside OnGUI"));
}

// Two buttons of one caption and one of another: a press is taken by the first of its caption in
// the next pass only; a press no button takes is dropped; a button outside the pass is refused.
class Buttons : public Component {
 public:
  void OnGUI() override {
    // Cleared in each pass, so taken holds only the answers of the latest one, in drawing order.
    taken.clear();
    taken.push_back(GUI::Button({0, 0, 50, 20}, "Go"));
    taken.push_back(GUI::Button({0, 30, 50, 20}, "Go"));
    taken.push_back(GUILayout::Button("Stop"));
  }
  std::vector<bool> taken;
};

TEST_F(GUITest, AButtonPressedByCaptionAnswersTrueInTheNextPassOnly) {
  testsupport::EngineLogCapture log;
  auto* buttons = GameObject::Create("buttons")->AddComponent<Buttons>();
  engine.RunFrame();
  EXPECT_EQ(buttons->taken, (std::vector<bool>{false, false, false}));
  ASSERT_EQ(GUI::drawnButtons().size(), 3u);
  EXPECT_EQ(GUI::drawnButtons()[2].text, "Stop");
  // The layout button is placed by its turn in the pass. It is the third button, so it sits two
  // rows down, although the first two had rectangles of their own.
  EXPECT_FLOAT_EQ(GUI::drawnButtons()[2].position.y, 2 * (GUILayout::kButtonHeight + GUILayout::kSpacing));
  GUI::PressButton("Go");
  GUI::PressButton("Missing");
  engine.RunFrame();
  EXPECT_EQ(buttons->taken, (std::vector<bool>{true, false, false}));
  // With no new press the second "Go" stays false too: the first one used the press up.
  engine.RunFrame();
  EXPECT_EQ(buttons->taken, (std::vector<bool>{false, false, false}));
  GUI::PressButton("Stop");
  engine.RunFrame();
  EXPECT_EQ(buttons->taken, (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(GUI::Button({0, 0, 1, 1}, "outside"));
  EXPECT_TRUE(log.Said("GUI.Button outside OnGUI"));
}

}  // namespace
