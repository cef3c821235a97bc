// The currency confirmation body: made by class name from its registry row, its colours, icon
// and layout for cash, gems and a token or free price, and unknown currency numbers shown as cash.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "tests/ui/alerts_fixture.h"
#include "ui/view/currency_confirmation_view.h"
#include "ui/widgets/ui_label_wrappers.h"

namespace {

using V = CurrencyConfirmationView;

// Compares red, green and blue with a small tolerance. Alpha is left out, so these cases say
// nothing about it.
bool SameColor(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-6f && std::abs(a.g - b.g) < 1e-6f && std::abs(a.b - b.b) < 1e-6f;
}

class CurrencyConfirmationViewTest : public AlertsFixture {
 protected:
  V* view = nullptr;
  void SetUp() override {
    AlertsFixture::SetUp();
    // Made through its class name, as the registry does it, not by adding the component directly.
    // If that gives null, the fatal check in SetUp keeps the test body from running on it.
    view = Make<V>(V::kClassName);
    ASSERT_NE(view, nullptr);
  }
};

TEST_F(CurrencyConfirmationViewTest, FindsItsPartsWhenMadeByClassName) {
  EXPECT_NE(view->ConfirmationLabel.Get(), nullptr);
  EXPECT_NE(view->AmountLabel.Get(), nullptr);
  EXPECT_NE(view->CurrencyIconView.Get(), nullptr);
  EXPECT_EQ(view->View, nullptr);
}

// The amount and the icon have separate colours because they can differ: gems colour the amount
// but leave the icon white.
struct CurrencyCase {
  const char* name;
  CurrencyType type;
  Color amount;
  const char* sprite;
  Color icon;
  bool iconShown;
};

TEST_F(CurrencyConfirmationViewTest, ColoursIconAndLayoutByCurrency) {
  // A free price takes the gem colour for its amount, yet its hidden icon still gets the cash
  // sprite and colour. Numbers outside the known currencies, on either side, end up exactly like
  // cash.
  const CurrencyCase cases[] = {
      {"cash", CurrencyType::Cash, V::CashColor(), V::kCashSpriteName, V::CashColor(), true},
      {"gems", CurrencyType::Gems, V::GemColor(), V::kGemSpriteName, Color::white(), true},
      {"free", CurrencyType::Free, V::GemColor(), V::kCashSpriteName, V::CashColor(), false},
      {"unknown 7", static_cast<CurrencyType>(7), V::CashColor(), V::kCashSpriteName, V::CashColor(), true},
      {"unknown -1", static_cast<CurrencyType>(-1), V::CashColor(), V::kCashSpriteName, V::CashColor(), true},
  };
  for (const CurrencyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new view for each row, so the centring of the free price cannot carry over into the rows
    // after it.
    V* made = Make<V>(V::kClassName);
    ASSERT_NE(made, nullptr);
    UILabel* amount = made->AmountLabel.Get();
    // Read before InitWithFrame, which may move the label.
    const float x = amount->transform()->localPosition.x;
    const float y = amount->transform()->localPosition.y;
    made->InitWithFrame("Buy it?", "1,250", c.type);
    EXPECT_EQ(made->ConfirmationLabel->text(), "Buy it?");
    EXPECT_EQ(amount->text(), "1,250");
    EXPECT_TRUE(SameColor(amount->color, c.amount));
    UISprite* icon = made->CurrencyIconView.Get();
    EXPECT_EQ(icon->spriteName(), c.sprite);
    EXPECT_TRUE(SameColor(icon->color, c.icon));
    EXPECT_EQ(icon->gameObject()->activeSelf(), c.iconShown);
    auto* wrapper = amount->gameObject()->GetComponent<UILabelSpriteWrapper>();
    ASSERT_NE(wrapper, nullptr);
    // The wrapper is switched together with the icon: both on, or both off for a free price.
    EXPECT_EQ(wrapper->enabled(), c.iconShown);
    // A price without an icon is centred; the others keep their place.
    EXPECT_FLOAT_EQ(amount->transform()->localPosition.x, c.iconShown ? x : 0.0f);
    EXPECT_FLOAT_EQ(amount->transform()->localPosition.y, y);
  }
}

TEST_F(CurrencyConfirmationViewTest, BoolFormPicksGemsOrCash) {
  view->InitWithFrame("", "30", true);
  EXPECT_TRUE(SameColor(view->AmountLabel->color, V::GemColor()));
  EXPECT_EQ(view->CurrencyIconView->spriteName(), V::kGemSpriteName);
  // The same view is filled a second time. Gems left its icon white, so the cash colour checked
  // below shows that the icon's colour is set again on each call.
  view->InitWithFrame("", "30", false);
  EXPECT_TRUE(SameColor(view->AmountLabel->color, V::CashColor()));
  EXPECT_EQ(view->CurrencyIconView->spriteName(), V::kCashSpriteName);
  EXPECT_TRUE(SameColor(view->CurrencyIconView->color, V::CashColor()));
}

TEST_F(CurrencyConfirmationViewTest, AViewWithoutItsChildrenIsLeftAlone) {
  GameObject* bare = GameObject::Create("Bare");
  auto* lone = bare->AddComponent<V>();
  // Free is the case that both hides the icon and moves the amount label, so it exercises the
  // missing parts the most. The call has to return without touching them.
  lone->InitWithFrame("text", "5", CurrencyType::Free);
  EXPECT_EQ(lone->AmountLabel.Get(), nullptr);
  EXPECT_EQ(lone->CurrencyIconView.Get(), nullptr);
}

}  // namespace
