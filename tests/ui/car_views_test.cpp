// The car bar's display modes, its model label fitted between the make and the horsepower, the
// best time and back button, and the class badges with the shown rating.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/localization.h"
#include "engine/ui/ui_anchor.h"
#include "model/turf_war.h"
#include "player/user_data_manager.h"
#include "tests/engine/ui/tap_widget.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/ui/ui_handles.h"
#include "ui/carviews/car_bar.h"
#include "ui/carviews/car_class_views.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using Mode = CarBar::CarBarMode;

// Builds a car bar from bare widgets under the fixture's root and keeps raw pointers to the parts
// whose state the cases read back.
class CarViewsTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    // No team cities (and so no perks) unless the case gives some.
    UserDataManager::OnApplicationQuit();
    // FindRoot runs after MenuRoot exists.
    Child(root, "MenuRoot");
    NavigationCommander::SharedInstance().FindRoot();
    // The width expected of the model label is worked out from 960, so a different screen width
    // stops the case here.
    ASSERT_EQ(NavigationCommander::SharedInstance().GetScreenDimensions().x, 960.0f);
  }

  // Labels clamp to a fixed width unless a caller changes the overflow, so a text that is too long
  // has to be cut rather than widen the label.
  UILabel* Label(GameObject* parent, const std::string& name, Vector3 at = {}, int width = 100) {
    auto* l = Child(parent, name, at)->AddComponent<UILabel>();
    l->SetFont("Fixture");
    l->SetFontSize(10);
    l->SetOverflow(UILabelOverflow::ClampContent);
    l->SetDimensions(static_cast<float>(width), 12);
    return l;
  }

  // A class badge with its three parts under their child names.
  CarClassView* ClassBadge(GameObject* parent) {
    // The children are made before the component is added, so a lookup by name finds them whether
    // it runs on waking or on first use.
    GameObject* o = Child(parent, "Class");
    Label(o, CarViewTexts::CarClassLabelName);
    Label(o, CarViewTexts::CarRatingLabelName);
    Child(o, CarViewTexts::ClassBadgeName)->AddComponent<UISprite>();
    return o->AddComponent<CarClassView>();
  }

  // A bar whose make label sits at x = 100 and whose first horsepower label (80 wide) at -300.
  CarBar* Bar() {
    GameObject* o = Child(root, "CarBar");
    // Inactive until all handles are set, because waking already looks up parts and applies mode 0
    // to them.
    o->SetActive(false);
    bar = o->AddComponent<CarBar>();
    make = Label(o, "Make", {100, 0, 0});
    // Replaces the clamping set by Label: the make's width follows its text, and the model label
    // gets what is left.
    make->SetOverflow(UILabelOverflow::ResizeFreely);
    model = Label(o, "Model", {-300, 0, 0}, 300);
    bar->MakeLabel = H(make);
    bar->ModelLabel = H(model);
    modeOne = Child(o, "ModeOne");
    bar->ModeOneGroup = modeOne->handle();
    bar->BestETLabel = H(Label(o, "BestET"));
    GameObject* back = Child(o, "Back");
    back->AddComponent<UISprite>()->SetDimensions(40, 40);
    bar->BackButton = H(back->AddComponent<UIEventButton>());
    for (size_t i = 0; i < 3; ++i) {
      // The three labels stand at x = -300, -210 and -120. The first one's position and its width
      // of 80 enter the model label's width.
      hpLabels[i] = Label(o, "HP" + std::to_string(i), {-300.0f + 90.0f * static_cast<float>(i), 0, 0}, 80);
      bar->HPLabels[i] = H(hpLabels[i]);
      hpWidgets[i] = Child(o, "HPWidget" + std::to_string(i))->AddComponent<UISprite>();
      // The cast makes H produce a handle to UIWidget, the type this array is filled with, instead
      // of one to UISprite.
      bar->HPWidgets[i] = H(static_cast<UIWidget*>(hpWidgets[i]));
    }
    bar->ClassView = H(ClassBadge(o));
    perk = Child(o, "Perk");
    bar->TeamPerkGroup = perk->handle();
    bar->PerkTitleLabel = H(Label(perk, "PerkTitle"));
    bar->PerkValueLabel = H(Label(perk, "PerkValue"));
    hidden = Child(o, "Hidden");
    bar->HiddenGroup = hidden->handle();
    anchor = Child(o, "Anchor")->AddComponent<UIAnchor>();
    bar->Anchor = H(anchor);
    reference = Child(o, "Reference")->AddComponent<UIWidget>();
    bar->AnchorReferenceWidget = H(reference);
    o->SetActive(true);  // wakes: GetUIComponents, then mode 0
    return bar;
  }

  // What is visible on the bar, as one value, so that a case compares all seven parts at once.
  struct Shown {
    bool make, model, hpLabels, hpWidgets, modeOne, perk, hidden;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  Shown State() const {
    // The horsepower labels count as shown when the first and the last are enabled; the middle
    // widget stands for its row.
    return {make->enabled(),         model->enabled(),          hpLabels[0]->enabled() && hpLabels[2]->enabled(),
            hpWidgets[1]->enabled(), modeOne->activeSelf(),      perk->activeSelf(),
            hidden->activeSelf()};
  }
  // Gives a known start, so that parts a mode leaves untouched can be told from parts it sets.
  void SetAll(bool on) {
    make->SetEnabled(on);
    model->SetEnabled(on);
    for (UILabel* l : hpLabels) l->SetEnabled(on);
    for (UISprite* w : hpWidgets) w->SetEnabled(on);
    modeOne->SetActive(on);
    perk->SetActive(on);
    hidden->SetActive(on);
  }

  CarBar* bar = nullptr;
  UILabel* make = nullptr;
  UILabel* model = nullptr;
  std::array<UILabel*, 3> hpLabels{};
  std::array<UISprite*, 3> hpWidgets{};
  GameObject* modeOne = nullptr;
  GameObject* perk = nullptr;
  GameObject* hidden = nullptr;
  UIAnchor* anchor = nullptr;
  UIWidget* reference = nullptr;
};

TEST_F(CarViewsTest, EachModeShowsItsParts) {
  Bar();
  EXPECT_EQ(State(), (Shown{true, true, true, true, false, false, false})) << "mode 0 on waking";
  // startOn picks the start that makes a row telling: mode 0 from all hidden proves that it
  // switches its parts on, mode 3 from all shown proves that it switches parts off. Mode 2 runs
  // from both, because it keeps the make, model, horsepower labels and mode-one group as they
  // were. The perk line and the hidden group end up off in each row.
  struct Case {
    int mode;
    bool startOn;
    Shown shown;
  } cases[] = {
      {0, false, {true, true, true, true, false, false, false}},
      {1, false, {true, true, false, false, true, false, false}},
      {3, true, {true, true, false, false, false, false, false}},
      {4, true, {true, true, false, false, false, false, false}},  // no perk-4 city
      // The pass-through overlay and unknown values only switch the horsepower widgets off.
      {2, true, {true, true, true, false, true, false, false}},
      {2, false, {false, false, false, false, false, false, false}},
      {7, true, {true, true, true, false, true, false, false}},
      {-1, true, {true, true, true, false, true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.startOn ? " from all shown" : " from all hidden"));
    SetAll(c.startOn);
    bar->SetMode(static_cast<Mode>(c.mode));
    EXPECT_EQ(State(), c.shown);
    EXPECT_EQ(bar->Mode(), Mode::Default) << "SetMode does not change CurrentMode";
  }
  // Pass-through switches the horsepower widgets off, so the default mode that follows has to
  // switch them on again.
  bar->SetMode(Mode::PassThrough);
  bar->SetMode(Mode::Default);
  EXPECT_EQ(State(), (Shown{true, true, true, true, false, false, false})) << "mode 0 restores everything";
}

TEST_F(CarViewsTest, RepairModeShowsTheTeamPerkOfAPerkFourCity) {
  Localization::Set(CarViewTexts::PerkValueTextKey, "+{0}% faster repairs");
  Localization::Set(CarViewTexts::PerkTitleTextKey, "Team perk");
  Bar();
  auto other = std::make_shared<TurfWarCity>();
  other->PerkType = 2;
  other->Value = 50;
  // A city with another perk type is not enough: with type 2 alone the line stays hidden.
  UserDataManager::SharedInstance().SetTeamTurfWarCities({other});
  bar->SetMode(Mode::Repair);
  EXPECT_FALSE(perk->activeSelf());

  auto city = std::make_shared<TurfWarCity>();
  city->PerkType = 4;
  city->Value = -15;
  // The matching city comes second, so the search has to go past the first one.
  UserDataManager::SharedInstance().SetTeamTurfWarCities({other, city});
  bar->SetMode(Mode::Repair);
  EXPECT_TRUE(perk->activeSelf());
  // The value -15 is shown without its minus sign; the plus comes from the localized pattern.
  EXPECT_EQ(bar->PerkValueLabel->text(), "+15% faster repairs");
  EXPECT_EQ(bar->PerkTitleLabel->text(), "Team perk");
  bar->SetMode(Mode::Plain);
  EXPECT_FALSE(perk->activeSelf()) << "every mode hides the perk line first";
}

TEST_F(CarViewsTest, ModelLabelFillsTheRoomLeftAndEndsInAnEllipsis) {
  Bar();
  // 100 code points at 5 units each: 500 units, more than the room left.
  std::string longModel = "Mustang Shelby GT500 Super Snake ";
  while (longModel.size() < 100) longModel += "Edition ";
  bar->SetMake("Ford", longModel, "b", 160.0);
  EXPECT_EQ(make->text(), "FORD");
  // Measured after SetMake, since the make label has resized itself to its new text by then.
  const int makeWidth = static_cast<int>(UIUtilities::GetRelativeSize(make).x);
  ASSERT_GT(makeWidth, 0);
  // 960 − (100 + |−300| + 80) − make width − 20.
  EXPECT_EQ(model->width(), 960 - 480 - makeWidth - 20);
  EXPECT_TRUE(model->text().starts_with("MUSTANG SHELBY"));
  EXPECT_TRUE(model->text().ends_with("...")) << model->text();
  // The three dots count towards the fit: the text together with its ellipsis stays narrower than
  // the label.
  EXPECT_LT(model->printedSize().x, static_cast<float>(model->width()));

  // The class is passed in lower case: the badge's label shows it as given, while the sprite name
  // takes the upper-case form. The rating 174.95 gives (175 - 174.95) × 10 = 0.5, shown as 1.
  bar->SetMake("bmw", "m3", "a", 174.95);
  EXPECT_EQ(model->text(), "M3") << "a short model is left whole";
  CarClassView* badge = bar->ClassView.Get();
  EXPECT_EQ(badge->CarClassLabel->text(), "a");
  EXPECT_EQ(badge->ClassBackgroundView->spriteName(), std::string(CarViewTexts::CarClassSpritePrefix) + "A");
  EXPECT_EQ(badge->CarRatingLabel->text(), "1");
}

TEST_F(CarViewsTest, BestTimeAndHorsepowerTexts) {
  Localization::Set(CarViewTexts::NoBestETTextKey, "--");
  Bar();
  struct Case {
    // Times from 9000 up, zero, negative numbers, NaN and infinity all show the text for no best
    // time. 8999.5 lies just below the limit and is still printed. Real times get three rounded
    // decimals, so 11.4567 becomes 11.457.
    double et;
    const char* shown;
  } cases[] = {{9000.0, "--"},       {9000.0000001, "--"}, {0.0, "--"}, {-3.2, "--"},
               {NAN, "--"},          {INFINITY, "--"},     {11.4567, "11.457"}, {8999.5, "8999.500"}};
  for (const Case& c : cases) {
    bar->SetBestET(c.et);
    EXPECT_EQ(bar->BestETLabel->text(), c.shown) << c.et;
  }
  // Whole numbers are grouped by thousands, and the fraction is rounded, not cut: 431.6 gives 432.
  bar->SetHP(1200, 85, 431.6);
  EXPECT_EQ(hpLabels[0]->text(), "1,200");
  EXPECT_EQ(hpLabels[1]->text(), "85");
  EXPECT_EQ(hpLabels[2]->text(), "432");
}

// Counts the backward sound instead of playing it, so that a case can tell one callback from two.
class RecordingSounds : public InterfaceSounds {
 public:
  void PlayInterfaceSoundBackwards() override { ++backwards; }
  int backwards = 0;
};

TEST_F(CarViewsTest, BackButtonMovesTheAnchorAndPopsWithTheBackwardSound) {
  Bar();
  bar->ShowBackButton(true);
  EXPECT_TRUE(bar->BackButton->gameObject()->activeSelf());
  // With the button shown, the anchor hangs on the button's right side; without it, on the left
  // side of the reference widget. Container and side have to change together.
  EXPECT_EQ(anchor->container.Get(), bar->BackButton->gameObject());
  EXPECT_EQ(anchor->side, UIAnchor::Side::Right);
  bar->ShowBackButton(false);
  EXPECT_FALSE(bar->BackButton->gameObject()->activeSelf());
  EXPECT_EQ(anchor->container.Get(), reference->gameObject());
  EXPECT_EQ(anchor->side, UIAnchor::Side::Left);

  // Declared before the installation, so it is destroyed after it and outlives the time it is
  // installed.
  RecordingSounds sounds;
  auto installation = InterfaceSounds::InstallScoped(sounds);
  // The button was hidden above and must be shown again before it can be tapped.
  bar->ShowBackButton(true);
  bar->GetUIComponents();  // a second load replaces the release callback rather than adding one
  EXPECT_EQ(bar->BackButton->OnReleaseCallback.size(), 1u);
  ASSERT_TRUE(testsupport::TapWidget(*engine, bar->BackButton));
  // Two callbacks on the button would have counted 2 here.
  EXPECT_EQ(sounds.backwards, 1);
}

TEST_F(CarViewsTest, ClassBadgesShowTheClassAndTheRatingPlayersSee) {
  // The large badge finds its parts on first use, before it wakes.
  GameObject* holder = Child(root, "Holder");
  holder->SetActive(false);
  CarClassView* large = ClassBadge(holder);
  large->SetCarClassName("Street");
  EXPECT_EQ(large->CarClassLabel->text(), "Street");
  EXPECT_EQ(large->ClassBackgroundView->spriteName(), "class_badge_STREET");

  GameObject* small = Child(root, "Small");
  Label(small, CarViewTexts::CarClassLabelName);
  Label(small, CarViewTexts::CarRatingLabelName);
  Child(small, CarViewTexts::SmallClassBadgeName)->AddComponent<UISprite>();
  Child(small, CarViewTexts::RatingBadgeName)->AddComponent<UISprite>();
  // This object is active, unlike the holder above, so its children have to be in place before the
  // component is added.
  auto* view = small->AddComponent<CarClassSmallView>();
  ASSERT_TRUE(view->RatingBackground);
  view->SetCarClassName("Street");
  // The small badge writes the class in upper case, where the large one keeps "Street". The sprite
  // name is upper case for both.
  EXPECT_EQ(view->CarClassLabel->text(), "STREET");
  EXPECT_EQ(view->ClassBackgroundView->spriteName(), "class_badge_STREET");

  // The shown rating is (175 - rating) × 10, rounded: 160 gives 150 and 0 gives 1750. It is not
  // held at zero, so 190 gives -150. NaN shows 0.
  struct Case {
    double rating;
    const char* shown;
  } cases[] = {{160.0, "150"}, {174.95, "1"}, {175.0, "0"}, {190.0, "-150"}, {NAN, "0"}, {0.0, "1750"}};
  for (const Case& c : cases) {
    large->SetSpeedRating(c.rating);
    view->SetSpeedRating(c.rating);
    EXPECT_EQ(large->CarRatingLabel->text(), c.shown) << c.rating;
    EXPECT_EQ(view->CarRatingLabel->text(), c.shown) << c.rating;
  }
}

TEST(CarViewTextsTest, FillKeyFillsOnlyTheFirstPlaceholderAndKeepsTheOthers) {
  // Each {0} in the pattern is filled, as "x and x" shows, while other numbers such as {1} and {9}
  // stay. Doubled braces are no escape: "{{0}}" keeps its outer pair and becomes "{a}". {10} is
  // not read as {1} or {0}, and an unclosed "{0" stays as text.
  const struct {
    const char* pattern;
    const char* argument;
    const char* text;
  } cases[] = {
      {"Level {0}", "12", "Level 12"},
      {"{0} and {0}", "x", "x and x"},
      {"{0} of {1} ({9})", "3", "3 of {1} ({9})"},
      {"{0}", "{0}{1}", "{0}{1}"},  // the argument is not read again
      {"{{0}}", "a", "{a}"},
      {"{10} {a} {0", "z", "{10} {a} {0"},
      {"no placeholder", "z", "no placeholder"},
      {"{0}", "", ""},
  };
  for (const auto& c : cases) {
    // The same key is set anew for each pattern, so a case depends on its own row alone.
    Localization::Set("FILL_KEY_CASE", c.pattern);
    EXPECT_EQ(CarViewTexts::FillKey("FILL_KEY_CASE", c.argument), c.text) << c.pattern;
  }
}

}  // namespace
