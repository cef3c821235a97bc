/*
 * Builds the confirmation view's prefab and fills its text, amount and icon for one currency. The
 * builder and GetUIComponents share the same name constants, so the tree made by one is the tree
 * searched by the other. Both InitWithFrame forms go through the one taking a gems flag, which
 * looks the parts up and sets texts and colours; the currency form then adjusts the result for
 * Free.
 */
#include "ui/view/currency_confirmation_view.h"

#include <string>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_label_wrappers.h"

namespace {

// Looks two levels down, group then part. A missing root, group, part or component gives an empty
// handle, which the callers test before use.
template <class T>
Handle<T> PartBelow(Transform* root, const char* group, const char* name) {
  Transform* holder = root ? root->Find(group) : nullptr;
  Transform* part = holder ? holder->Find(name) : nullptr;
  return ObjectMap::HandleOf(part ? part->gameObject()->GetComponent<T>() : nullptr);
}

GameObject* Child(GameObject& parent, const char* name, Vector3 at) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetParent(parent.transform(), false);
  o->transform()->localPosition = at;
  return o;
}

void BuildCurrencyConfirmationView(GameObject& root) {
  using V = CurrencyConfirmationView;
  root.AddComponent<V>();
  GameObject* confirmation = Child(root, V::kConfirmationGroupName, {0.0f, 30.0f, 0.0f});
  auto* text = Child(*confirmation, V::kConfirmationLabelName, {})->AddComponent<UILabel>();
  text->SetDimensions(340.0f, 40.0f);
  text->depth = 3;
  GameObject* amountGroup = Child(root, V::kAmountGroupName, {0.0f, -20.0f, 0.0f});
  auto* amount = Child(*amountGroup, V::kAmountLabelName, {-15.0f, 0.0f, 0.0f})->AddComponent<UILabel>();
  amount->SetDimensions(200.0f, 40.0f);
  amount->depth = 3;
  auto* icon = Child(*amountGroup, V::kCurrencyIconName, {100.0f, 0.0f, 0.0f})->AddComponent<UISprite>();
  // A starting sprite only; InitWithFrame picks the real one.
  icon->SetSpriteName(V::kCashSpriteName);
  icon->SetDimensions(30.0f, 30.0f);
  icon->depth = 3;
  // Keeps the icon beside the amount as its text changes.
  auto* wrapper = amount->gameObject()->AddComponent<UILabelSpriteWrapper>();
  wrapper->label = ObjectMap::HandleOf(amount);
  // The cast makes the handle one of the widget base type rather than of UISprite.
  wrapper->sprite = ObjectMap::HandleOf(static_cast<UIWidget*>(icon));
  wrapper->side = UIPivot::Right;
  wrapper->gap = 5.0f;
}

}  // namespace

void CurrencyConfirmationView::GetUIComponents() {
  ConfirmationLabel = PartBelow<UILabel>(transform(), kConfirmationGroupName, kConfirmationLabelName);
  AmountLabel = PartBelow<UILabel>(transform(), kAmountGroupName, kAmountLabelName);
  CurrencyIconView = PartBelow<UISprite>(transform(), kAmountGroupName, kCurrencyIconName);
}

void CurrencyConfirmationView::InitWithFrame(const std::string& confirmation, const std::string& amount,
                                             bool gems) {
  // Looks the parts up itself, so a caller may use this on a new view without calling
  // GetUIComponents first.
  GetUIComponents();
  UILabel* text = ConfirmationLabel.Get();
  UILabel* value = AmountLabel.Get();
  UISprite* icon = CurrencyIconView.Get();
  if (text) text->SetText(confirmation);
  if (value) {
    value->SetText(amount);
    value->color = gems ? GemColor() : CashColor();
  }
  if (icon) {
    icon->SetSpriteName(gems ? kGemSpriteName : kCashSpriteName);
    // White leaves the gem sprite in its own colours, while the cash sprite is tinted.
    icon->color = gems ? Color::white() : CashColor();
  }
}

void CurrencyConfirmationView::InitWithFrame(const std::string& confirmation, const std::string& amount,
                                             CurrencyType type) {
  switch (type) {
    case CurrencyType::Gems:
      InitWithFrame(confirmation, amount, true);
      return;
    case CurrencyType::Free: {
      // The cash form runs first because it finds the parts and sets the texts; the lines after it
      // override its cash colour, so the order matters.
      InitWithFrame(confirmation, amount, false);
      UILabel* value = AmountLabel.Get();
      if (value) {
        value->color = GemColor();
        // The wrapper places the icon beside the amount, which has no use once the icon is hidden.
        if (auto* wrapper = value->gameObject()->GetComponent<UILabelSpriteWrapper>()) wrapper->SetEnabled(false);
        Transform* t = value->transform();
        // Only x changes: the prefab's -15, which left room for the icon, becomes 0, and y is
        // kept.
        t->localPosition = Vector3{0.0f, t->localPosition.y, 0.0f};
      }
      if (UISprite* icon = CurrencyIconView.Get()) icon->gameObject()->SetActive(false);
      return;
    }
    case CurrencyType::Cash:
    // An unknown currency value is shown as cash rather than refused.
    default:
      InitWithFrame(confirmation, amount, false);
      return;
  }
}

// Maps the three part handles through the object map, after the base class has mapped its own.
void CurrencyConfirmationView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  ConfirmationLabel = map.Map(ConfirmationLabel);
  AmountLabel = map.Map(AmountLabel);
  CurrencyIconView = map.Map(CurrencyIconView);
}

void RegisterCurrencyConfirmationView() {
  static bool done = false;
  if (done) return;
  done = true;
  ScreenRegistry::SharedInstance().AddRow(CurrencyConfirmationView::kClassName,
                                          CurrencyConfirmationView::kPrefabPath, BuildCurrencyConfirmationView);
}
