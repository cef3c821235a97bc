// The check a scripted session runs over its screens: a shown label with a key for its text, or a
// shown button with a blank face, is a fault named by its path; what is hidden, off the UI roots,
// or listed with its reason is not.
#include "tools/velocare/shown_text_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization.h"
#include "tests/engine/ui/ui_fixture.h"
#include "ui/widgets/ui_event_button.h"

namespace {

// Tests the text check from its plain functions up to whole screens. Two tables pin down what
// counts as a key and how a path matches a pattern, and the allowance lists are checked for
// reasons. The fixture then loads a small English table, builds labels and buttons under MenuRoot,
// runs a frame and compares the faults as lines of text. The table has to be in place before the
// check runs, because a fault's wording depends on whether the key has a text.
TEST(ShownTextCheck, AKeyIsCapitalsAndDigitsInWordsJoinedByUnderscores) {
  // One capital word is not enough, so HOME fails. Digits may fill a later word, as in A_1, but
  // cannot make up the whole key, as in 3_2_1.
  const struct {
    const char* text;
    bool key;
  } cases[] = {
      {"HOME_SELL", true},  {"RACE_HUD_COUNTDOWN_3", true}, {"A_1", true},      {"HOME", false},
      {"Home_Sell", false}, {"HOME__SELL", false},          {"HOME_", false},   {"_HOME", false},
      {"3_2_1", false},     {"", false},                    {"GO GO_", false},  {"NavBarTeam", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LooksLikeKey(c.text), c.key) << c.text;
}

// Parts are compared whole: XGOALSVIEW/BackButton does end with the characters of
// GOALSVIEW/BackButton, yet must not match. A star stands for exactly one part, such as the row
// name 0003, so five stars cannot match a path of four parts.
TEST(ShownTextCheck, APathEndsWithAPatternPartByPart) {
  const struct {
    const char* path;
    const char* pattern;
    bool ends;
  } cases[] = {
      {"UI Root/MenuRoot/GOALSVIEW/BackButton", "GOALSVIEW/BackButton", true},
      {"UI Root/MenuRoot/GOALSVIEW/BackButton", "UI Root/MenuRoot/GOALSVIEW/BackButton", true},
      {"UI Root/MenuRoot/GOALSVIEW/GoalsList/ItemContainer/0003/Toggle", "GOALSVIEW/GoalsList/ItemContainer/*/Toggle", true},
      {"UI Root/MenuRoot/XGOALSVIEW/BackButton", "GOALSVIEW/BackButton", false},
      {"UI Root/MenuRoot/GOALSVIEW/BackButton/Icon", "GOALSVIEW/BackButton", false},
      {"GOALSVIEW/BackButton", "MenuRoot/GOALSVIEW/BackButton", false},
      {"UI Root/MenuRoot/GOALSVIEW/BackButton", "*/*/*/*/*", false},
  };
  for (const auto& c : cases) EXPECT_EQ(PathEndsWith(c.path, c.pattern), c.ends) << c.path << " | " << c.pattern;
}

TEST(ShownTextCheck, EveryAllowanceSaysWhy) {
  for (const AllowedKeyText& a : AllowedKeyTexts()) EXPECT_FALSE(a.reason.empty()) << a.text;
  for (const AllowedBlankButton& a : AllowedBlankButtons()) {
    EXPECT_FALSE(a.reason.empty()) << a.path;
    EXPECT_FALSE(a.path.empty());
  }
}

class ShownTextTreeTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    menu = Child(root, "MenuRoot");
    // Localization is reached through static calls, so whatever an earlier test left is dropped
    // first. HOME_SELL and NavBarTeam are left out of the table on purpose: the tests need keys
    // without a text.
    Localization::Clear();
    Localization::SetLanguage("English");
    Localization::Set("English", Localization::Dictionary{{"HOME_RACE", "Race"}, {"NavBarHome", "Home"}});
  }
  void TearDown() override {
    // The table and the language would outlive the fixture, so both are reset for the next test.
    Localization::Clear();
    Localization::SetLanguage("");
  }
  UILabel* Label(GameObject* parent, const std::string& name, const std::string& text) {
    auto* label = Child(parent, name)->AddComponent<UILabel>();
    label->SetText(text);
    return label;
  }
  // A button with a title label (and a picture when `sprite` is not empty).
  UIEventButton* Button(const std::string& path, const std::string& title, const std::string& sprite = "") {
    GameObject* parent = menu;
    size_t start = 0;
    // Each part before a slash becomes a parent and the rest names the button: for "Panel/Blank"
    // the slash is at 5, Panel goes under the menu, start becomes 6, and Blank is the button's own
    // object.
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
      parent = Child(parent, path.substr(start, slash - start));
      start = slash + 1;
    }
    GameObject* object = Child(parent, path.substr(start));
    auto* button = object->AddComponent<UIEventButton>();
    button->titleLabel = ObjectMap::HandleOf(Label(object, "Title", title));
    if (!sprite.empty()) {
      auto* image = object->AddComponent<UISprite>();
      image->SetSpriteName(sprite);
      button->imageSprite = ObjectMap::HandleOf(image);
    }
    return button;
  }
  static std::vector<std::string> Lines(const std::vector<ShownTextFault>& faults) {
    std::vector<std::string> lines;
    for (const ShownTextFault& f : faults) lines.push_back(f.Text());
    return lines;
  }

  GameObject* menu = nullptr;
};

TEST_F(ShownTextTreeTest, ShownKeysAndBlankButtonsAreFaultsByTheirPaths) {
  (void)Localization::Get("NavBarTeam");  // asked for while the English table is current: missing
  Label(menu, "Race", "Race");
  Label(menu, "KeyWithText", "HOME_RACE");
  Label(menu, "KeyWithout", "HOME_SELL");
  // NavBarTeam does not have the form of a key, so this fault rests on the failed lookup made
  // above.
  Label(menu, "Missing", "NavBarTeam");
  Label(menu, "Found", "NavBarHome");  // a camel key with a text: the check cannot tell it from a word
  // Two ways of hiding are covered: an inactive object here, a disabled label on the next line.
  Label(menu, "Hidden", "HOME_SELL")->gameObject()->SetActive(false);
  Label(menu, "Off", "HOME_SELL")->SetEnabled(false);
  Button("Panel/Blank", "");
  Button("Panel/Titled", "Go");
  Button("Panel/Icon", "", "arrow");
  Button("GOALSVIEW/BackButton", "");  // listed: the goals screen's back arrow
  UIEventButton* named = Button("Panel/Named", "");
  // A label other than the title also gives the button a face, so an empty title alone is no
  // fault.
  Label(named->gameObject(), "Price", "1,200");
  Button("Panel/Gone", "")->gameObject()->SetActive(false);
  engine->RunFrame(0.0);

  const std::vector<std::string> expected = {
      "shows a key in place of its text: 'UI Root/MenuRoot/KeyWithText' shows 'HOME_RACE'",
      "shows a key that has no text: 'UI Root/MenuRoot/KeyWithout' shows 'HOME_SELL'",
      "shows a key that has no text: 'UI Root/MenuRoot/Missing' shows 'NavBarTeam'",
      "a shown button without its title: 'UI Root/MenuRoot/Panel/Blank'",
  };
  EXPECT_EQ(Lines(ShownTextFaultsEverywhere()), expected);
  EXPECT_EQ(Lines(ShownTextFaults(menu)), expected) << "from a subtree, paths still from the scene's root";
  // Position 0 means the joined text starts with the first two faults, parted by "; ".
  EXPECT_EQ(ShownTextFaultsText(ShownTextFaults(menu)).find(expected[0] + "; " + expected[1]), 0u);
}

TEST_F(ShownTextTreeTest, OnlyTheUIRootsAreWalked) {
  // Created without a parent, so it stands outside the UI roots.
  GameObject* loose = GameObject::Create("Loose");
  Label(loose, "Key", "HOME_SELL");
  engine->RunFrame(0.0);
  EXPECT_TRUE(ShownTextFaultsEverywhere().empty());
  EXPECT_EQ(ShownTextFaults(loose).size(), 1u) << "asked for, the loose tree is checked";
}

}  // namespace
