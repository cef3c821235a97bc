// The full-screen text entry on the real toolkit: made by class name, it slides in and opens the
// keyboard only when the slide has finished; the submit button, the return key and the cancel
// button each report the input's value (unsupported characters removed) once, show the top bar
// again and destroy the entry; without a delegate it still closes; the numeric forms switch the
// input's validation and keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_input.h"
#include "tests/ui/alerts_fixture.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/widgets/full_screen_text_box_view.h"

namespace {

// Input() and Gone() look the entry up by this path in the live scene, so a destroyed entry shows
// as a null result and no test needs to touch its old pointer.
const std::string kBox = "UI Root/MenuRoot/FULLSCREENTEXTBOXVIEW";

// Keeps each reported text in call order and by callback, so a test can notice a second report as
// well as one that arrives through the wrong callback.
struct Recorder : FullScreenTextBoxDelegate {
  std::vector<std::string> entered;
  std::vector<std::string> cancelled;
  void TextEntered(const std::string& text) override { entered.push_back(text); }
  void TextCancelled(const std::string& text) override { cancelled.push_back(text); }
};

class TextBoxTest : public AlertsFixture {
 protected:
  void SetUp() override {
    AlertsFixture::SetUp();
    RegisterFullScreenTextBox();
  }
  // The null check is an EXPECT because gtest's ASSERT macros need a function returning void. A
  // failed creation therefore comes back as null, and the calling test has to stop on it with its
  // own ASSERT.
  FullScreenTextBoxView* Open(FullScreenTextBoxDelegate* delegate) {
    auto* view = Make<FullScreenTextBoxView>(std::string(kFullScreenTextBoxClass));
    EXPECT_NE(view, nullptr);
    if (view) view->InitiWithDelegate(delegate);
    return view;
  }
  // Gives null when the field is not in the scene. The tests use the result without a check, so
  // call it only while the entry is open.
  UIInput* Input() {
    GameObject* field = UIDriver::FindByPath(kBox + "/Panel/Input");
    return field ? field->GetComponent<UIInput>() : nullptr;
  }
  bool Gone() { return UIDriver::FindByPath(kBox) == nullptr; }
};

TEST_F(TextBoxTest, KeyboardOpensOnlyAfterTheSlideIn) {
  Recorder recorder;
  FullScreenTextBoxView* view = Open(&recorder);
  ASSERT_NE(view, nullptr);
  Transform* panel = view->ContentPanel.Get() ? view->ContentPanel->transform() : nullptr;
  ASSERT_NE(panel, nullptr);
  const float place = 120.0f;
  // The panel starts 260 away from its resting place, at y = 380, and has to end at exactly 120
  // once the slide is over.
  EXPECT_FLOAT_EQ(panel->localPosition.y, place + 260.0f);
  EXPECT_FALSE(AppDelegateUI::Current().ShouldDisplayNavigationBar());
  EXPECT_EQ(view->MaxStringLength(), 0);
  // At 0.2 s the slide is still under way, and at 0.2 + 0.3 = 0.5 s it has ended. The other tests
  // run 0.5 s before they use the entry for the same reason.
  engine->RunFor(0.2);
  EXPECT_TRUE(view->IsSliding());
  EXPECT_FALSE(Input()->isSelected());
  engine->RunFor(0.3);
  EXPECT_FALSE(view->IsSliding());
  EXPECT_FLOAT_EQ(panel->localPosition.y, place);
  EXPECT_TRUE(Input()->isSelected());
}

TEST_F(TextBoxTest, EachWayOutReportsTheValueOnceAndCloses) {
  struct Case {
    const char* label;
    bool cancel;
    bool returnKey;
  };
  for (const Case c : {Case{"submit button", false, false}, Case{"return key", false, true},
                       Case{"cancel button", true, false}}) {
    SCOPED_TRACE(c.label);
    Recorder recorder;
    ASSERT_NE(Open(&recorder), nullptr);
    engine->RunFor(0.5);
    // An emoji is dropped, an escaped code point replaced.
    Input()->SetValue("Racer \xF0\x9F\x98\x80 \\u0041x");
    if (c.returnKey) {
      // A typed newline stands for the return key. It must reach the input itself, so delivery is
      // asserted before the result is judged.
      ASSERT_TRUE(UIDriver::Type(kBox + "/Panel/Input", "\n").delivered);
      engine->RunFrames(4);
    } else {
      ASSERT_TRUE(Tap(std::string("FULLSCREENTEXTBOXVIEW/Panel/") + (c.cancel ? "CancelButton" : "SubmitButton")));
    }
    engine->RunFrames(2);
    // The emoji vanishes and leaves the spaces on both sides of it, while the six characters of
    // the escape become one question mark. Hence two spaces, then "?x".
    const std::vector<std::string> expected = {"Racer  ?x"};
    // Comparing the whole list, not just its last entry, makes a second report fail the test too.
    EXPECT_EQ(c.cancel ? recorder.cancelled : recorder.entered, expected);
    EXPECT_TRUE((c.cancel ? recorder.entered : recorder.cancelled).empty());
    EXPECT_TRUE(AppDelegateUI::Current().ShouldDisplayNavigationBar());
    EXPECT_TRUE(Gone());
  }
}

TEST_F(TextBoxTest, WithoutADelegateItStillCloses) {
  // The close counter is static and may already have been raised by earlier tests, so the check is
  // against its value at the start.
  const int closes = UIInput::keyboardCloses();
  ASSERT_NE(Open(nullptr), nullptr);
  engine->RunFor(0.5);
  ASSERT_TRUE(Tap("FULLSCREENTEXTBOXVIEW/Panel/SubmitButton"));
  engine->RunFrames(2);
  EXPECT_TRUE(AppDelegateUI::Current().ShouldDisplayNavigationBar());
  EXPECT_TRUE(Gone());
  EXPECT_GT(UIInput::keyboardCloses(), closes);
}

TEST_F(TextBoxTest, NumericFormsSwitchValidationAndKeyboard) {
  Recorder recorder;
  FullScreenTextBoxView* view = Open(&recorder);
  ASSERT_NE(view, nullptr);
  UIInput* input = Input();
  view->SetText("abc");
  EXPECT_EQ(input->validation, UIInput::Validation::None);
  EXPECT_EQ(input->keyboardType, UIInput::KeyboardType::Default);
  view->SetInt(42);
  EXPECT_EQ(input->value(), "42");
  EXPECT_EQ(input->validation, UIInput::Validation::Integer);
  EXPECT_EQ(input->keyboardType, UIInput::KeyboardType::NumberPad);
  view->SetFloat(2.5f);
  EXPECT_EQ(input->value(), "2.5");
  EXPECT_EQ(input->validation, UIInput::Validation::Float);
  EXPECT_EQ(input->keyboardType, UIInput::KeyboardType::NumbersAndPunctuation);
  // SetText changes the text but leaves the validation alone: after SetFloat it is still Float,
  // even for letters. A caller that goes back from numbers to text cannot rely on SetText to lift
  // the numeric rule.
  view->SetText("xyz");
  EXPECT_EQ(input->validation, UIInput::Validation::Float);
  view->SetAutoCorrect(false);
  EXPECT_FALSE(input->autoCorrect);
  view->SetMaxStringLength(100);
  EXPECT_EQ(view->MaxStringLength(), 100);
}

}  // namespace
