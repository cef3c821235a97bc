// The debug option rows driven from the player's side: a switch row following its value within
// a frame and flipping it on a tap, a folder row's look, values edited by typing into the text
// entry and confirming (the entry under the row's fourth ancestor, above everything), text that
// is not a number of the entry's type leaving the value, rows without the callbacks they need,
// the console label pinned to the origin and the one network message view.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "debug/debug_install.h"
#include "debug/debug_texts.h"
#include "debug/menu/juv_debug_menu_item.h"
#include "debug/rows/juv_debug_console_label.h"
#include "debug/rows/juv_debug_option.h"
#include "debug/rows/network_message_view.h"
#include "engine/ui/ui_driver.h"
#include "tests/debug/test_text_box.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/log_capture.h"
#include "ui/navigation_commander.h"
#include "ui/screens/ui_screens.h"

namespace {

using debugtest::TestTextBoxView;

// Builds the object chain UI Root/MenuRoot/Debug/Page/Scroll/Grid that the tap helpers address by
// path. Renaming or dropping a level breaks those paths and also changes which object is a row's
// fourth ancestor.
class DebugOptionTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    menu = Child(root, "MenuRoot");
    RegisterUserInterfaceScreens();
    RegisterDebugScreens();
    debugtest::RegisterTestTextBox();
    // The commander is one shared instance, so stacks left by an earlier test are emptied before
    // it looks up this test's root.
    nav().ResetStacks();
    nav().FindRoot();
    // The row's fourth ancestor is Debug.
    GameObject* debug = Child(menu, "Debug");
    // Counting up from a row gives Grid, Scroll, Page and then Debug as the fourth ancestor, which
    // is where the text entry is expected.
    grid = Child(Child(Child(debug, "Page"), "Scroll"), "Grid");
  }
  void TearDown() override { nav().ResetStacks(); }
  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }

  // A row bound to the entry, under the grid (or the given parent, or none).
  JUVDebugOption* Row(std::shared_ptr<JUVDebugMenuItem> entry, GameObject* parent, const std::string& name = "Row") {
    auto* row = nav().UIViewFromClassName<JUVDebugOption>(DebugTexts::OptionClass);
    EXPECT_NE(row, nullptr);
    row->gameObject()->SetName(name);
    row->transform()->SetParent(parent ? parent->transform() : nullptr, false);
    // Each new row sits 70 units below the one before, at 250, 180, 110 and so on, so that a tap
    // on one row does not land on another.
    row->transform()->localPosition = {0.0f, 250.0f - 70.0f * static_cast<float>(rows++), 0.0f};
    row->Init(std::move(entry));
    return row;
  }
  JUVDebugOption* Row(std::shared_ptr<JUVDebugMenuItem> entry) { return Row(std::move(entry), grid); }

  bool Tap(const std::string& path) {
    const UIDriveResult result = UIDriver::Tap(path);
    // The tap plays out over several frames. Running them here lets callers check its effects as
    // soon as this returns.
    engine->RunFrames(UIDriver::kTapFrames + 1);
    return result.delivered;
  }
  // The name must be the one passed to Row, and the tap goes to the row's background child.
  bool TapRow(const std::string& name = "Row") {
    return Tap("UI Root/MenuRoot/Debug/Page/Scroll/Grid/" + name + "/" + DebugTexts::OptionBackground);
  }
  // Returns null when no entry is open. The lookup covers only the place directly under Debug, so
  // a non-null result also proves that the entry was put under the right ancestor.
  static TestTextBoxView* Entry() {
    GameObject* found = UIDriver::FindByPath("UI Root/MenuRoot/Debug/FULLSCREENTEXTBOXVIEW");
    return found ? found->GetComponent<TestTextBoxView>() : nullptr;
  }
  // Types into the open entry and confirms with a line break.
  void TypeAndConfirm(const std::string& text) {
    // The entry is used without a null check, so a caller must first have made sure that one is
    // open.
    UIInput* input = Entry()->input.Get();
    // The entry opens with the current value in it; clearing it makes the typed text replace that
    // value instead of extending it.
    input->SetValue("");
    UIDriver::Type("UI Root/MenuRoot/Debug/FULLSCREENTEXTBOXVIEW/Input", text + "\n");
    // These frames let the line break be handled and the closed entry disappear, since callers
    // look for it straight afterwards.
    engine->RunFrames(UIDriver::kTapFrames + 2);
  }
  bool Logged(std::string_view text) const {
    for (const auto& line : capture.breadcrumbs())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  GameObject* menu = nullptr;
  GameObject* grid = nullptr;
  // Counts the rows made so far and so picks the vertical slot of the next one.
  int rows = 0;
  // Being a member, the capture starts before SetUp runs, so messages from building and binding
  // rows are collected too.
  testsupport::LogCapture capture;
};

TEST_F(DebugOptionTest, ASwitchRowFollowsItsValueWithinAFrameAndFlipsItOnATap) {
  bool value = true;
  int sets = 0;
  auto entry = std::make_shared<JUVDebugMenuBoolItem>(
      "Sound", [&] { return value; }, [&](bool v) { value = v; ++sets; });
  JUVDebugOption* row = Row(entry);
  EXPECT_EQ(row->nameLabel->text(), "Sound");
  EXPECT_EQ(row->background->color, JUVDebugOption::OnColor);
  EXPECT_EQ(row->nameLabel->color, Color::white());
  // lastBoolValue starts false, so the first update sets the state again.
  row->background->color = Color::clear();
  // The clear colour stands in for a stale look. The value is true and differs from the remembered
  // false, so this update paints the row again.
  engine->RunFrames(1);
  EXPECT_EQ(row->background->color, JUVDebugOption::OnColor);
  EXPECT_TRUE(row->lastBoolValue);

  value = false;  // other code changes it
  // Nobody tells the row about the change; it reads the getter during the frame and compares the
  // result with lastBoolValue.
  engine->RunFrames(1);
  EXPECT_EQ(row->background->color, JUVDebugOption::OffColor);
  EXPECT_EQ(row->nameLabel->color, JUVDebugOption::OffTextColor);

  ASSERT_TRUE(TapRow());
  // One tap must call the setter exactly once. A second call would flip the value back and look as
  // if nothing had happened.
  EXPECT_EQ(sets, 1);
  EXPECT_TRUE(value);
  EXPECT_EQ(row->background->color, JUVDebugOption::OnColor);
  EXPECT_EQ(row->valueLabel->text(), "") << "a switch shows no value text of its own";
}

TEST_F(DebugOptionTest, AFolderRowIsLightWithGreyTextAndReactsToNothing) {
  auto folder = std::make_shared<JUVDebugMenuFolder>("Logging", nullptr, 400);
  JUVDebugOption* row = Row(folder);
  engine->RunFrames(1);
  EXPECT_EQ(row->background->color, JUVDebugOption::FolderBackgroundColor);
  EXPECT_EQ(row->nameLabel->color, JUVDebugOption::FolderTextColor);
  EXPECT_EQ(row->valueLabel->text(), "");
  // The tap below is still delivered to the button, but with no callback registered it opens no
  // entry and changes no colour.
  EXPECT_TRUE(row->button->OnClickCallback.empty());
  ASSERT_TRUE(TapRow());
  EXPECT_EQ(Entry(), nullptr);
  EXPECT_EQ(row->background->color, JUVDebugOption::FolderBackgroundColor);

  // The callback is assigned after the row was bound and still takes effect, because the row asks
  // the entry for its text during its update.
  folder->LabelCallback = [] { return std::string("3 entries"); };
  engine->RunFrames(1);
  EXPECT_EQ(row->valueLabel->text(), "3 entries");
}

TEST_F(DebugOptionTest, ValuesAreEditedByTypingIntoTheEntryAndConfirming) {
  std::string text = "old";
  int32_t number = 12;
  float decimal = 1.5f;
  Row(std::make_shared<JUVDebugMenuStringItem>("Name", [&] { return text; },
                                               [&](const std::string& v) { text = v; }),
      grid, "Text");
  Row(std::make_shared<JUVDebugMenuIntItem>("Laps", [&] { return number; },
                                            [&](int32_t v) { number = v; }),
      grid, "Int");
  JUVDebugOption* decimalRow =
      Row(std::make_shared<JUVDebugMenuFloatItem>("Grip", [&] { return decimal; },
                                                  [&](float v) { decimal = v; }),
          grid, "Float");
  engine->RunFrames(1);
  // The label shows the short text "1.5", while the entry for the same value is prefilled with
  // "1.500000", as the table below expects.
  EXPECT_EQ(decimalRow->valueLabel->text(), "1.5");
  EXPECT_EQ(decimalRow->background->color, JUVDebugOption::OffColor);

  struct Case {
    const char* row;
    const char* prefillKind;
    std::string prefilled;
    std::string typed;
  };
  // The integer case types the lowest 32-bit value, so the minus sign and the full range must be
  // accepted. The float case uses 2.25, which binary floats hold exactly, so the check further
  // down can use plain equality.
  for (const Case& c : {Case{"Text", "text", "old", "Ünïcode name"}, Case{"Int", "int", "12", "-2147483648"},
                        Case{"Float", "float", "1.500000", "2.25"}}) {
    SCOPED_TRACE(c.row);
    ASSERT_TRUE(TapRow(c.row));
    TestTextBoxView* entry = Entry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->transform()->localPosition, Vector3::zero());
    // The depth is what puts the entry above the rows, so that it receives the input while it is
    // open.
    EXPECT_EQ(entry->gameObject()->GetComponent<UIPanel>()->depth, JUVDebugOption::kPopupDepth);
    EXPECT_EQ(entry->maxLength, JUVDebugOption::kMaxTextLength);
    EXPECT_EQ(entry->prefillKind, c.prefillKind);
    EXPECT_EQ(entry->input->value(), c.prefilled);
    TypeAndConfirm(c.typed);
    // The next round depends on this: an entry left open would lie over the rows and be found in
    // place of the new one.
    EXPECT_EQ(Entry(), nullptr) << "confirming closes the entry";
  }
  EXPECT_EQ(text, "Ünïcode name");
  EXPECT_EQ(number, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(decimal, 2.25f);
  // The setter has already stored the number; the label catches up on the next update.
  engine->RunFrames(1);
  EXPECT_EQ(decimalRow->valueLabel->text(), "2.25");
}

TEST_F(DebugOptionTest, TextThatIsNotWhollyANumberOfTheTypeLeavesTheValue) {
  int32_t number = 12;
  float decimal = 1.5f;
  JUVDebugOption* intRow = Row(std::make_shared<JUVDebugMenuIntItem>(
                                   "Laps", [&] { return number; }, [&](int32_t v) { number = v; }),
                               grid, "Int");
  JUVDebugOption* floatRow = Row(std::make_shared<JUVDebugMenuFloatItem>(
                                     "Grip", [&] { return decimal; }, [&](float v) { decimal = v; }),
                                 grid, "Float");
  // "12abc" and "3.5" start with a valid integer, so accepting a parsed prefix would store 12 or
  // 3. " 7" fails on its leading space, and 2147483648 is one more than the largest 32-bit
  // integer.
  for (const std::string text : {"", "abc", "12abc", "3.5", " 7", "2147483648", "1e40"}) {
    SCOPED_TRACE(text);
    // The text goes straight to the row, as the entry would pass it on confirming, so no entry has
    // to be opened for each case.
    intRow->TextEntered(text);
    EXPECT_EQ(number, 12);
  }
  // "1e40" is well-formed but beyond the float maximum of about 3.4e38, so it has to be refused
  // and not stored as infinity.
  for (const std::string text : {"", "abc", "2.5x", "1e40", " 2"}) {
    SCOPED_TRACE(text);
    floatRow->TextEntered(text);
    EXPECT_EQ(decimal, 1.5f);
  }
  EXPECT_TRUE(Logged("is not a 32-bit integer"));
  EXPECT_TRUE(Logged("is not a decimal number"));
  // Through the entry, as the player would.
  ASSERT_TRUE(TapRow("Int"));
  TypeAndConfirm("twelve");
  EXPECT_EQ(number, 12);
  // "99" would be a valid number, which shows that cancelling discards the text whatever it
  // contains.
  intRow->TextCancelled("99");
  EXPECT_EQ(number, 12);
}

TEST_F(DebugOptionTest, RowsWithoutTheCallbacksTheyNeedReactToNothing) {
  int32_t number = 3;
  // This switch can be set but not read. Without a getter there is no value to flip, so the row
  // registers no click and keeps its colour.
  JUVDebugOption* blindSwitch = Row(std::make_shared<JUVDebugMenuBoolItem>("Blind", nullptr, [](bool) {}), grid, "Switch");
  JUVDebugOption* readOnlyText = Row(std::make_shared<JUVDebugMenuStringItem>("Build", [] { return std::string("1.0"); }, nullptr), grid, "Text");
  JUVDebugOption* noSetter = Row(std::make_shared<JUVDebugMenuIntItem>("Laps", [&] { return number; }, nullptr), grid, "Int");
  // Taken after binding but before the first update, so the later comparison covers both the frame
  // and the tap.
  const Color untouched = blindSwitch->background->color;
  engine->RunFrames(1);
  EXPECT_TRUE(blindSwitch->button->OnClickCallback.empty());
  EXPECT_TRUE(readOnlyText->button->OnClickCallback.empty());
  ASSERT_TRUE(TapRow("Switch"));
  ASSERT_TRUE(TapRow("Text"));
  EXPECT_EQ(Entry(), nullptr);
  EXPECT_EQ(blindSwitch->background->color, untouched);
  EXPECT_EQ(readOnlyText->valueLabel->text(), "1.0") << "the name and value still show";
  // An integer row without a setter still opens the entry; what it confirms goes nowhere.
  ASSERT_TRUE(TapRow("Int"));
  ASSERT_NE(Entry(), nullptr);
  // The entry accepts and closes as usual, and the parsed 8 is dropped because there is no setter
  // to pass it to.
  TypeAndConfirm("8");
  EXPECT_EQ(number, 3);
  // A row never bound reads nothing.
  auto* unbound = nav().UIViewFromClassName<JUVDebugOption>(DebugTexts::OptionClass);
  // An update with no entry bound must get through without reading a name, value or label.
  engine->RunFrames(1);
  EXPECT_EQ(unbound->valueLabel->text(), "");
  // The row is used only through its name in the tap path, so this keeps the compiler from
  // reporting an unused variable.
  static_cast<void>(noSetter);
}

TEST_F(DebugOptionTest, TheEntryGoesUnderTheTopmostAncestorOfAShallowRowAndForgetsARowThatWent) {
  std::string text = "a";
  auto entry = std::make_shared<JUVDebugMenuStringItem>("Name", [&] { return text; },
                                                        [&](const std::string& v) { text = v; });
  GameObject* shallow = GameObject::Create("Shallow");
  // This row has just two ancestors, Holder and Shallow, so there is no fourth one and the entry
  // falls back to Shallow.
  JUVDebugOption* row = Row(entry, Child(shallow, "Holder"));
  // The row is outside the UI root, where the tap helper's path cannot reach it, so the click
  // handler is called directly.
  row->OnEditString(nullptr);
  Transform* underTop = shallow->transform()->Find("FULLSCREENTEXTBOXVIEW");
  ASSERT_NE(underTop, nullptr);
  EXPECT_TRUE(Logged("the text entry goes under the topmost"));
  GameObject::Destroy(underTop->gameObject());

  JUVDebugOption* orphan = Row(entry, nullptr, "Orphan");
  orphan->OnEditString(nullptr);
  // With no parent at all the row still gets an entry, and the next lines show that its answer
  // reaches the row's setter.
  auto* open = dynamic_cast<TestTextBoxView*>(orphan->OpenTextBox());
  ASSERT_NE(open, nullptr);
  open->delegate->TextEntered("typed");
  EXPECT_EQ(text, "typed");
  GameObject::Destroy(open->gameObject());
  engine->RunFrames(1);

  // A row that goes while its entry is open is no longer answered; the entry still closes.
  JUVDebugOption* leaving = Row(entry);
  ASSERT_TRUE(TapRow());
  ASSERT_NE(Entry(), nullptr);
  GameObject::Destroy(leaving->gameObject());
  engine->RunFrames(1);
  ASSERT_NE(Entry(), nullptr);
  // The destroyed row must no longer be the delegate, or confirming would call into an object that
  // is gone.
  EXPECT_EQ(Entry()->delegate, nullptr);
  TypeAndConfirm("late");
  // The value is still the one from the orphan row's entry, so "late" was not stored anywhere.
  EXPECT_EQ(text, "typed");
  EXPECT_EQ(Entry(), nullptr);
}

TEST_F(DebugOptionTest, WithoutATextEntryAValueRowWarnsAndCarriesOn) {
  // Without its registry row the entry class cannot be created by name, which makes opening fail.
  // This has to come before the tap.
  ScreenRegistry::SharedInstance().RemoveRow(std::string(kFullScreenTextBoxClass));
  int32_t number = 1;
  JUVDebugOption* row = Row(std::make_shared<JUVDebugMenuIntItem>("Laps", [&] { return number; }, [&](int32_t v) { number = v; }));
  ASSERT_TRUE(TapRow());
  EXPECT_EQ(row->OpenTextBox(), nullptr);
  EXPECT_TRUE(Logged("cannot be edited"));
}

TEST_F(DebugOptionTest, TheConsoleLabelIsPinnedToTheWorldOrigin) {
  auto* screen = nav().UIViewControllerFromClassName(DebugTexts::ConsoleLabelClass);
  ASSERT_NE(dynamic_cast<JUVDebugConsoleLabel*>(screen), nullptr);
  // Moves the screen away from the origin so that the label moves with it. Otherwise the final
  // check would pass without any pinning.
  screen->transform()->SetPosition({50.0f, -20.0f, 3.0f});
  Transform* label = screen->transform()->Find(DebugTexts::ConsoleLabelChild);
  ASSERT_NE(label, nullptr);
  EXPECT_NE(label->position(), Vector3::zero());
  // This call does the pinning, and in world space: the screen stays where it was moved while the
  // label returns to the origin.
  screen->GetUIComponents();
  EXPECT_EQ(label->position(), Vector3::zero());
}

TEST_F(DebugOptionTest, NetworkMessageViewIsOneObjectThatSurvivesSceneLoads) {
  NetworkMessageView* first = NetworkMessageView::Create();
  NetworkMessageView* second = NetworkMessageView::Create();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->gameObject()->name(), DebugTexts::NetworkMessageViewObjectName);
  EXPECT_FALSE(first->Hidden);
  // The flag doubles as a mark on the object: reading it back through Create shows that the same
  // instance was returned with its state.
  first->Hidden = true;
  // No result is checked for these two calls; they only have to run through while the view is
  // hidden.
  first->OnGUI();
  first->UpdateTextType("frame", 0);
  EXPECT_TRUE(NetworkMessageView::Create()->Hidden);
  engine->RegisterScene("other", [](Engine&) {});
  engine->LoadScene("other");
  engine->RunFrames(2);
  EXPECT_EQ(NetworkMessageView::Create(), first) << "kept across the scene load";
  // Once its object is gone a new one is made.
  GameObject::Destroy(first->gameObject());
  engine->RunFrames(1);
  // A new object may reuse the old address, so comparing pointers would prove nothing. A cleared
  // Hidden flag tells the new view from the old one.
  NetworkMessageView* again = NetworkMessageView::Create();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->Hidden);
}

}  // namespace
