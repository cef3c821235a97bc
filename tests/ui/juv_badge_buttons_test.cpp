// Badge buttons (the badge table for action and nav-bar buttons, the toolbar's zero), the price
// button's accessories following its fades, and the message bubble ending editing at a line break.
#include "ui/widgets/juv_badge_buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_input.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/ui/ui_handles.h"
#include "ui/widgets/juv_message_bubble_view.h"

namespace {

// Builds the buttons with their badge parts. The pointers refer to the parts of the button made
// last; the action button's mark is a plain object (mark), the nav-bar button's a sprite
// (markSprite).
class BadgeButtonsTest : public UIFixture {
 protected:
  JUVActionButton* MakeActionButton() {
    GameObject* o = Child(root, "Action");
    // Kept inactive while the parts are wired up, so that the button's wake, which hides badge and
    // mark, finds its handles set.
    o->SetActive(false);
    badge = Child(o, "Badge")->AddComponent<UISprite>();
    mark = Child(o, "Mark");
    label = Child(o, "Label")->AddComponent<UILabel>();
    auto* b = o->AddComponent<JUVActionButton>();
    b->BadgeSprite = H(badge);
    b->ExclamationPoint = ObjectMap::HandleOf(mark);
    b->BadgeLabel = H(label);
    o->SetActive(true);
    return b;
  }
  JUVNavBarButton* MakeNavBarButton() {
    GameObject* o = Child(root, "NavButton");
    o->SetActive(false);
    // The nav-bar button gets no handles from here: it looks up its parts by these names, so the
    // children must be in place before the object is activated.
    GameObject* group = Child(o, JUVNavBarButton::kBadgeGroupName);
    badge = Child(group, JUVNavBarButton::kBadgeSpriteName)->AddComponent<UISprite>();
    markSprite = Child(group, JUVNavBarButton::kExclamationName)->AddComponent<UISprite>();
    label = Child(group, JUVNavBarButton::kBadgeLabelName)->AddComponent<UILabel>();
    auto* b = o->AddComponent<JUVNavBarButton>();
    o->SetActive(true);
    return b;
  }
  UISprite* badge = nullptr;
  GameObject* mark = nullptr;
  UISprite* markSprite = nullptr;
  UILabel* label = nullptr;
};

// One row of the badge table: the count and boost state put in, and the look expected for them.
// Both button kinds are run through the same rows.
struct BadgeCase {
  int count;
  bool boost;
  bool bought;
  bool badgeShown;
  const char* sprite;  // null: not checked (badge hidden)
  bool markShown;
  const char* text;
};

// A count other than zero wins: its number is shown, negative ones too, and boost only changes the
// sprite. At zero a boost button shows the exclamation mark without text, with a sprite that
// depends on whether the boost was bought. Zero without boost hides everything.
const BadgeCase kBadgeCases[] = {
    {3, false, false, true, BadgeSprites::kCount, false, "3"},
    {3, true, false, true, BadgeSprites::kBoostCount, false, "3"},
    {-2, false, false, true, BadgeSprites::kCount, false, "-2"},
    {0, true, true, true, BadgeSprites::kBoostBought, true, ""},
    {0, true, false, true, BadgeSprites::kBoostNotBought, true, ""},
    {0, false, false, false, nullptr, false, ""},
};

TEST_F(BadgeButtonsTest, ActionButtonFollowsTheBadgeTableByActivation) {
  for (const BadgeCase& c : kBadgeCases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << " boost " << c.boost);
    JUVActionButton* b = MakeActionButton();
    EXPECT_FALSE(badge->gameObject()->activeSelf()) << "hidden on wake";
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_TRUE(b->initialised()) << "the button's own wake ran";
    // Leftover text, so that the rows expecting an empty label pass only if the button clears it.
    label->SetText("old");
    b->set_MechanicBoostButton(c.boost);
    b->set_HasBoughtMechanicBoost(c.bought);
    // Set last, after both boost flags, so the look checked below is the one for the full row.
    b->set_BadgeCount(c.count);
    EXPECT_EQ(b->get_BadgeCount(), c.count);
    EXPECT_EQ(badge->gameObject()->activeSelf(), c.badgeShown);
    if (c.sprite) {
      EXPECT_EQ(badge->spriteName(), c.sprite);
    }
    EXPECT_EQ(mark->activeSelf(), c.markShown);
    EXPECT_EQ(label->text(), c.text);
  }
}

// Same table as for the action button, but here parts are hidden by disabling their sprites while
// the objects stay active, so the checks read enabled() instead of activeSelf().
TEST_F(BadgeButtonsTest, NavBarButtonFollowsTheBadgeTableByEnabling) {
  for (const BadgeCase& c : kBadgeCases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << " boost " << c.boost);
    JUVNavBarButton* b = MakeNavBarButton();
    ASSERT_EQ(b->BadgeSprite.Get(), badge) << "parts found by name";
    EXPECT_FALSE(badge->enabled());
    EXPECT_FALSE(markSprite->enabled());
    EXPECT_FALSE(b->initialised()) << "the button's own set-up waits for first use";
    // These two are assigned directly, without a setter, so it is the set_BadgeCount call after
    // them that brings the look up to date.
    b->MechanicBoostButton = c.boost;
    b->HasBoughtMechanicBoosts = c.bought;
    b->set_BadgeCount(c.count);
    EXPECT_EQ(b->get_BadgeCount(), c.count);
    EXPECT_EQ(badge->enabled(), c.badgeShown);
    if (c.sprite) {
      EXPECT_EQ(badge->spriteName(), c.sprite);
    }
    EXPECT_EQ(markSprite->enabled(), c.markShown);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_TRUE(badge->gameObject()->activeSelf()) << "objects stay active";
  }
}

// With no children to find, the button has no badge parts at all; setting a count must still work
// and keep the number.
TEST_F(BadgeButtonsTest, NavBarButtonWithoutItsBadgeGroupIgnoresCounts) {
  auto* b = Child(root, "Bare")->AddComponent<JUVNavBarButton>();
  b->set_BadgeCount(4);
  EXPECT_EQ(b->get_BadgeCount(), 4);
}

// Only counts above zero are shown here, so -3 is hidden, unlike in the table of the other
// buttons. The label's text is written even while hidden.
TEST_F(BadgeButtonsTest, ToolbarZeroHidesBadgeAndLabelButWritesTheDigit) {
  GameObject* o = Child(root, "Toolbar");
  auto* b = o->AddComponent<JUVToolbarButton>();
  badge = Child(o, "Badge")->AddComponent<UISprite>();
  label = Child(o, "Label")->AddComponent<UILabel>();
  b->BadgeSprite = H(badge);
  b->BadgeLabel = H(label);
  const struct {
    int count;
    bool shown;
    const char* text;
  } cases[] = {{5, true, "5"}, {0, false, "0"}, {-3, false, "-3"}, {1, true, "1"}};
  // One button goes through all rows, so the last row also shows that badge and label come back
  // after having been hidden.
  for (const auto& c : cases) {
    b->SetBadgeCount(c.count);
    EXPECT_EQ(b->BadgeCount, c.count);
    EXPECT_EQ(badge->enabled(), c.shown) << c.count;
    EXPECT_EQ(label->enabled(), c.shown) << c.count;
    EXPECT_EQ(label->text(), c.text);
  }
}

TEST_F(BadgeButtonsTest, PriceButtonCarriesItsAccessoriesAlongInFades) {
  GameObject* o = Child(root, "Price");
  auto* background = Child(o, "Background")->AddComponent<UISprite>();
  auto* a = Child(o, "A")->AddComponent<UISprite>();
  auto* c = Child(o, "C")->AddComponent<UILabel>();
  auto* b = o->AddComponent<JUVActionPriceButton>();
  b->backgroundSprite = H(background);
  // The cast is needed because sprite and label are both held as handles to their common base,
  // UIWidget.
  b->AccessoryA = ObjectMap::HandleOf(static_cast<UIWidget*>(a));
  b->AccessoryC = ObjectMap::HandleOf(static_cast<UIWidget*>(c));
  b->SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(a->alpha(), 0.25f);
  EXPECT_FLOAT_EQ(c->alpha(), 0.25f);
  EXPECT_FLOAT_EQ(background->alpha(), 0.25f);

  // Gives one animation entry per widget, background first, each with the alpha to fade to.
  // Accessories that were not assigned get no entry.
  const std::vector<AnimateAlphaArg> args = b->GetAnimateButtonArgs(0.5f);
  ASSERT_EQ(args.size(), 3u) << "background, then the two accessories that exist";
  EXPECT_EQ(args[1].target.Get(), a->gameObject());
  EXPECT_EQ(args[2].target.Get(), c->gameObject());
  EXPECT_FLOAT_EQ(args[2].alpha, 0.5f);
}

// Reads the message at the moment of the report, so it would catch a report sent before the text
// was trimmed.
class Recorder : public JUVMessageBubbleViewDelegate {
 public:
  void OnMessageBubbleViewUpdate(JUVMessageBubbleView* bubble) override {
    messages.push_back(bubble->get_Message());
  }
  std::vector<std::string> messages;
};

TEST_F(BadgeButtonsTest, MessageBubbleLineBreakEndsEditingAndReportsTheTrimmedText) {
  GameObject* o = Child(root, "Bubble");
  // Inactive until label, background and delegate are set, as the bubble takes the object's input
  // when it wakes.
  o->SetActive(false);
  auto* input = o->AddComponent<UIInput>();
  input->label = Child(o, "Text")->AddComponent<UILabel>();
  auto* background = Child(o, "Background")->AddComponent<UISprite>();
  auto* bubble = o->AddComponent<JUVMessageBubbleView>();
  bubble->BubbleBackground = ObjectMap::HandleOf(static_cast<UIWidget*>(background));
  Recorder recorder;
  // A plain pointer to a local object; the bubble is destroyed at the end of the test, before the
  // recorder goes out of scope.
  bubble->Delegate = &recorder;
  o->SetActive(true);
  ASSERT_EQ(bubble->Input.Get(), input) << "the object's own input is taken";

  // The input has to be selected first, or the later check that editing ended would prove nothing.
  input->SetSelected(true);
  input->SetValue("Racing today");
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_TRUE(input->isSelected());
  // The line break ends editing, and the two spaces before it are cut off as well. The trimmed
  // text is put back into the input, which must not cause a second report.
  input->SetValue("Racing today  \n");
  EXPECT_EQ(input->value(), "Racing today");
  EXPECT_FALSE(input->isSelected()) << "editing ended";
  EXPECT_EQ(recorder.messages, std::vector<std::string>{"Racing today"}) << "reported once";

  recorder.messages.clear();
  // The input is no longer selected at this point, so the report depends on the line break and not
  // on the selection.
  input->SetValue("a\nb");
  EXPECT_EQ(recorder.messages.size(), 1u) << "an inner line break also ends editing, once";

  bubble->set_IsEditable(false);
  EXPECT_FALSE(bubble->get_IsEditable());
  EXPECT_FALSE(input->enabled());

  // Ties the background's size to the text label in both directions. It must not run only once, or
  // the background would stop following when the text changes.
  bubble->AttachStretch();
  auto* stretch = background->gameObject()->GetComponent<UIStretch>();
  ASSERT_NE(stretch, nullptr);
  EXPECT_FALSE(stretch->runOnlyOnce);
  EXPECT_EQ(stretch->container.Get(), input->label->gameObject());
  EXPECT_EQ(stretch->style, UIStretch::Style::Both);
  EXPECT_FLOAT_EQ(stretch->borderPadding.x, -60.0f);

  // The counter is static and may already have been raised, so only the difference counts. The
  // bubble closes the keyboard on destruction even though editing ended long before.
  const int closes = UIInput::keyboardCloses();
  GameObject::Destroy(o);
  engine->RunFrame();
  EXPECT_EQ(UIInput::keyboardCloses(), closes + 1);
}

}  // namespace
