/*
 * Builds the body of a reward popup and fills it with a message, an amount and a currency icon.
 * Registration gives the screen registry a builder that creates the children under fixed names,
 * and GetUIComponents later finds them by the same names. It must therefore run before
 * InitWithRewardCurrencyType, which passes over a child whose handle is empty.
 */
#include "ui/view/reward_earned_view.h"

#include <memory>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/utilities.h"
#include "ui/screens/screen_registry.h"

namespace {

constexpr int kIconSide = 32;

template <class W>
W* ChildWidget(GameObject& root, const char* name, Vector3 at, float w, float h) {
  GameObject* o = GameObject::Create(name);
  // Passing false keeps the child's local values instead of its world placement, and the next line
  // then sets its place relative to the root.
  o->transform()->SetParent(root.transform(), false);
  o->transform()->localPosition = at;
  auto* widget = o->AddComponent<W>();
  widget->SetDimensions(w, h);
  widget->depth = 3;
  return widget;
}

Color Of(const UIColorHelper::Color& c) { return Color{c.r, c.g, c.b, c.a}; }

void BuildRewardEarnedView(GameObject& root) {
  using V = RewardEarnedView;
  root.AddComponent<V>();
  ChildWidget<UILabel>(root, V::kMessageLabelName, {0.0f, 30.0f, 0.0f}, 340.0f, 40.0f);
  ChildWidget<UILabel>(root, V::kAmountLabelName, {-15.0f, -20.0f, 0.0f}, 200.0f, 40.0f);
  // The 30 by 30 given here is only a starting size, since MakePixelPerfect later refits the icon
  // to its sprite.
  auto* icon = ChildWidget<UISprite>(root, V::kCurrencyIconName, {100.0f, -20.0f, 0.0f}, 30.0f, 30.0f);
  // The two icons' atlas, so the icon takes its sprite's own size.
  auto atlas = std::make_shared<UIAtlas>(V::kClassName);
  atlas->AddSprite({V::kCashSpriteName, kIconSide, kIconSide, {}});
  atlas->AddSprite({V::kGemSpriteName, kIconSide, kIconSide, {}});
  icon->atlas = atlas;
  icon->SetSpriteName(V::kCashSpriteName);
}

}  // namespace

void RewardEarnedView::GetUIComponents() {
  MessageLabel = ComponentAtPath<UILabel>(transform(), kMessageLabelName);
  AmountLabel = ComponentAtPath<UILabel>(transform(), kAmountLabelName);
  CurrencyIcon = ComponentAtPath<UISprite>(transform(), kCurrencyIconName);
}

void RewardEarnedView::InitWithRewardCurrencyType(int32_t currencyType, int32_t amount, const std::string& text) {
  // Type 1 with amount 250 shows "250" in the premium colour beside the gem, and type 0 or 2 shows
  // it as cash.
  const bool gems = currencyType == 1;
  if (UILabel* message = MessageLabel.Get()) message->SetText(text);
  if (UISprite* icon = CurrencyIcon.Get()) {
    icon->SetSpriteName(gems ? kGemSpriteName : kCashSpriteName);
    // Must follow the sprite name, because the size is taken from the sprite now selected.
    icon->MakePixelPerfect();
  }
  if (UILabel* value = AmountLabel.Get()) {
    value->SetText(std::to_string(amount));
    value->color = Of(gems ? UIColorHelper::DarkBluePremiumCurrency() : UIColorHelper::DarkGreenCash());
  }
}

// A new handle field must be mapped here too, or a cloned view would keep referring to the
// source's child.
void RewardEarnedView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  MessageLabel = map.Map(MessageLabel);
  AmountLabel = map.Map(AmountLabel);
  CurrencyIcon = map.Map(CurrencyIcon);
}

void RegisterRewardEarnedView() {
  // The flag lasts for the whole process and has no lock, so it relies on the main-thread rule.
  static bool done = false;
  if (done) return;
  done = true;
  ScreenRegistry::SharedInstance().AddRow(RewardEarnedView::kClassName, RewardEarnedView::kPrefabPath,
                                          BuildRewardEarnedView);
}
