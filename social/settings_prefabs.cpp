// The prefabs of the settings rows: the cell with every part of every kind (the cell shows the
// ones of its kind), the footer, and the coupon's reward view.
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tweener.h"
#include "engine/ui/ui_value_widgets.h"
#include "engine/ui/ui_widget.h"
#include "social/settings_rows.h"
#include "social/settings_texts.h"
#include "social/social_screen_parts.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/screens/screen_registry.h"

namespace {

using namespace PrefabParts;

// Size of one settings row in UI units. The footer shares the width but has its own height of 60.
constexpr float kWidth = 600.0f;
constexpr float kHeight = 120.0f;

// The last piece of a part's path.
using SocialScreenParts::Leaf;

// Puts the collider and the component T on the same new child and returns the component, so that
// the caller can fill its fields. Leaf cuts a path such as "LanguageGroup/LanguagePopup" down to
// "LanguagePopup", so the parent passed in must already be the object that the rest of the path
// names.
template <class T>
T* TappablePart(GameObject& parent, const char* name, Vector3 at, float w, float h) {
  GameObject* o = Child(parent, Leaf(name), at);
  o->AddComponent<BoxCollider>()->size = {w, h, 0.0f};
  return o->AddComponent<T>();
}

// SettingsCell::GetUIComponents finds these parts by the same path constants, so a part that is
// moved under another parent needs its path changed as well.
void BuildSettingsCell(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(kWidth, kHeight);
  root.AddComponent<SettingsCell>();
  Sprite(root, SettingsTexts::Background, "settings_row", kWidth, kHeight, 1);
  Label(root, SettingsTexts::TitleLabel, 260.0f, 40.0f, 3, {-160.0f, 0.0f, 0.0f});
  auto* toggle = TappablePart<UIToggle>(root, SettingsTexts::Switch, {200.0f, 0.0f, 0.0f}, 100.0f, 50.0f);
  auto* knob = Sprite(*toggle->gameObject(), Leaf(SettingsTexts::SwitchKnob), "settings_switch_knob", 44.0f, 44.0f, 5,
                      {-25.0f, 0.0f, 0.0f})
                   ->gameObject()
                   ->AddComponent<TweenPosition>();
  // The tween starts at the position the knob is created with, so switching it on causes no jump.
  knob->from = {-25.0f, 0.0f, 0.0f};
  knob->to = {25.0f, 0.0f, 0.0f};
  knob->duration = 0.2f;
  // Both switch tweens stay disabled until SwitchStateChanged plays them.
  knob->SetEnabled(false);
  auto* track = Sprite(*toggle->gameObject(), Leaf(SettingsTexts::SwitchTrack), "settings_switch_track", 100.0f, 50.0f, 4)
                    ->gameObject()
                    ->AddComponent<TweenAlpha>();
  track->from = 0.3f;
  track->to = 1.0f;
  track->duration = 0.2f;
  track->SetEnabled(false);
  // The slider's width repeats the 200 of its collider; change the two together.
  TappablePart<UISlider>(root, SettingsTexts::Slider, {150.0f, 0.0f, 0.0f}, 200.0f, 40.0f)->width = 200.0f;
  Button(root, SettingsTexts::Button, "settings_button", 160.0f, 50.0f, 4, {180.0f, 0.0f, 0.0f}, true);
  // The cell shows and hides this group through the button's parent, so Button2 has to stay a
  // direct child of it.
  GameObject* group2 = Child(root, SettingsTexts::Button2Group, {180.0f, -70.0f, 0.0f}, false);
  Button(*group2, Leaf(SettingsTexts::Button2), "settings_button", 160.0f, 50.0f, 4, {}, true);
  // Half of the 120-high row is 60, so a part at y -70 lies beyond it. AddSubtitle raises the
  // background to 240 when it shows this line.
  Label(root, SettingsTexts::SubtitleLabel, 400.0f, 30.0f, 3, {-100.0f, -70.0f, 0.0f}, false);
  auto* input = TappablePart<UIInput>(root, SettingsTexts::CouponInput, {-80.0f, 0.0f, 0.0f}, 300.0f, 50.0f);
  input->label = Label(*input->gameObject(), "Label", 290.0f, 40.0f, 4);
  GameObject* language = Child(root, SettingsTexts::LanguageGroup, {}, false);
  Label(*language, Leaf(SettingsTexts::LanguageLabel), 200.0f, 40.0f, 4, {120.0f, 0.0f, 0.0f});
  TappablePart<UIPopupList>(*language, SettingsTexts::LanguagePopup, {220.0f, 0.0f, 0.0f}, 120.0f, 50.0f)->rowWidth = 200.0f;
}

void BuildSettingsFooterView(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(kWidth, 60.0f);
  root.AddComponent<SettingsFooterView>();
  Label(root, SettingsTexts::FooterLabel, kWidth - 20.0f, 40.0f, 3);
}

void BuildCouponReward(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(300.0f, 80.0f);
  root.AddComponent<UIView>();
  // RedemptionDidSucceed chooses this sprite for the currency that was won.
  Sprite(root, SettingsTexts::RewardCurrencySprite, "", 60.0f, 60.0f, 5, {-80.0f, 0.0f, 0.0f});
  Label(root, SettingsTexts::RewardAmountLabel, 160.0f, 50.0f, 5, {40.0f, 0.0f, 0.0f});
  // Both glows share one spot, one depth below the currency sprite. RedemptionDidSucceed destroys
  // one of them, so the prefab must hold both.
  Sprite(root, SettingsTexts::RewardCashOnly, "currency_cash_glow", 80.0f, 80.0f, 4, {-80.0f, 0.0f, 0.0f});
  Sprite(root, SettingsTexts::RewardGemsOnly, "currency_gems_glow", 80.0f, 80.0f, 4, {-80.0f, 0.0f, 0.0f});
}

}  // namespace

void RegisterSettingsRows() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // The cell's class stands for the whole set, so a repeated call adds nothing twice.
  if (registry.IsRegistered(SettingsTexts::SettingsCellClass)) return;
  registry.AddRow(std::string(SettingsTexts::SettingsCellClass), std::string(SettingsTexts::SettingsCellPath), BuildSettingsCell);
  registry.AddRow(std::string(SettingsTexts::SettingsFooterViewClass), std::string(SettingsTexts::SettingsFooterViewPath),
                  BuildSettingsFooterView);
  // The reward view is instantiated by its path, not made by class name, so it is registered as a
  // plain prefab and gets no registry row.
  Resources::RegisterPrefab(std::string(SettingsTexts::RewardPrefab), BuildCouponReward);
}
