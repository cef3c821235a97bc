// The prefabs of the splash carousel and its three page cells, built in code (there are no asset
// files), and their registry rows.
#include <string>

#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "store/splash/splash_screen_views.h"
#include "ui/screens/screen_registry.h"
#include "ui/view/currency_confirmation_view.h"
#include "ui/view/page_control.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "ui/widgets/ui_event_button.h"

namespace {

// Positions below are measured from the page's centre, so the visible area runs from -512 to 512
// across and from -336 to 336 down.
constexpr float kPageWidth = 1024.0f, kPageHeight = 672.0f;
constexpr const char* kPageDotPrefab = "Splash/PageDot";

// The false makes the child keep its local transform when it is attached, so the position set next
// is relative to the parent and not to the world.
GameObject* Child(GameObject& parent, const std::string& name, Vector3 at = {}) {
  GameObject* child = GameObject::Create(name);
  child->transform()->SetParent(parent.transform(), false);
  child->transform()->localPosition = at;
  return child;
}

// Makes a child with one widget component and sizes it; the label, sprite and button helpers all
// come through here.
template <class W>
W* Widget(GameObject& parent, const std::string& name, float w, float h, Vector3 at = {}) {
  auto* widget = Child(parent, name, at)->template AddComponent<W>();
  widget->SetDimensions(w, h);
  return widget;
}

UILabel* Label(GameObject& parent, const std::string& name, float w, Vector3 at = {}) {
  return Widget<UILabel>(parent, name, w, 30.0f, at);
}

UISprite* Sprite(GameObject& parent, const std::string& name, const char* sprite, float w, float h, Vector3 at = {}) {
  UISprite* made = Widget<UISprite>(parent, name, w, h, at);
  made->SetSpriteName(sprite);
  return made;
}

template <class B = UIEventButton>
B* Button(GameObject& parent, const std::string& name, float w, float h, Vector3 at = {}) {
  UISprite* sprite = Sprite(parent, name, "splash_button", w, h, at);
  // The collider matches the sprite's size, so the whole drawn button takes touches. The caption
  // is 10 narrower, 5 on each side: a 60 wide button has a 50 wide caption.
  sprite->gameObject()->AddComponent<BoxCollider>()->size = {w, h, 0.0f};
  auto* button = sprite->gameObject()->template AddComponent<B>();
  button->backgroundSprite = ObjectMap::HandleOf(sprite);
  button->titleLabel = ObjectMap::HandleOf(Label(*sprite->gameObject(), "Caption", w - 10.0f));
  return button;
}

// A page: as large as the carousel's area, dragging the scroll view it sits in.
template <class C>
void PageRoot(GameObject& root) {
  root.AddComponent<C>();
  root.AddComponent<UIWidget>()->SetDimensions(kPageWidth, kPageHeight);
  // The drag component gets its touches through this collider, so without it a swipe on the page
  // would not move the carousel.
  root.AddComponent<BoxCollider>()->size = {kPageWidth, kPageHeight, 0.0f};
  root.AddComponent<UIDragScrollView>();
}

void BuildCarousel(GameObject& root) {
  root.AddComponent<JUVSplashScreenView>();
  GameObject* scroll = Child(root, SplashTexts::ScrollViewName);
  auto* panel = scroll->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // The clip region is exactly one page, so neighbouring pages are cut off until they are scrolled
  // in.
  panel->baseClipRegion = {0.0f, 0.0f, kPageWidth, kPageHeight};
  // Above the home screen's lists.
  panel->depth = 20;
  scroll->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Horizontal;
  Child(*scroll, SplashTexts::PageGridName)->AddComponent<UICenterOnChild>();
  GameObject* area = Child(root, SplashTexts::PageAreaName);
  // One above the scroll panel's 20, so the arrows and page dots are drawn over the pages.
  area->AddComponent<UIPanel>()->depth = 21;
  Widget<UIWidget>(*area, "TopBand", kPageHeight, 48.0f, {0.0f, 360.0f, 0.0f});
  Widget<UIWidget>(*area, "BottomBand", kPageHeight, 48.0f, {0.0f, -360.0f, 0.0f});
  GameObject* dots = Child(*area, SplashTexts::PageControlName, {0.0f, -350.0f, 0.0f});
  auto* control = dots->AddComponent<PageControl>();
  auto* table = Child(*dots, "Dots")->AddComponent<UITable>();
  // Zero columns means no limit, which keeps the dots in a single row however many pages there
  // are.
  table->columns = 0;
  control->pageTable = ObjectMap::HandleOf(table);
  // Only a path is stored here; RegisterSplashScreens has to register the dot prefab under the
  // same constant.
  control->dotPrefabPath = kPageDotPrefab;
  // The arrows sit just inside the page edges: at 470 and 60 wide, the right one spans 440 to 500
  // of the 512 available.
  Button(*area, SplashTexts::PreviousButtonName, 60.0f, 60.0f, {-470.0f, 0.0f, 0.0f});
  Button(*area, SplashTexts::NextButtonName, 60.0f, 60.0f, {470.0f, 0.0f, 0.0f});
}

void BuildNewsCell(GameObject& root) {
  PageRoot<JUVSplashScreenCellView>(root);
  // Taking 80 off each dimension gives 944 by 592, which leaves a margin of 40 on every side.
  Widget<UITexture>(root, SplashTexts::ImageName, kPageWidth - 80.0f, kPageHeight - 80.0f);
  Sprite(root, SplashTexts::LoadingIndicatorName, "splash_loading", 64.0f, 64.0f);
  Button(root, SplashTexts::CloseButtonName, 60.0f, 60.0f, {460.0f, 290.0f, 0.0f});
}

void BuildDailyBonusCell(GameObject& root) {
  PageRoot<JUVDailyLoginBonusCellView>(root);
  GameObject* chart = Child(root, SplashTexts::ChartName);
  constexpr float kDayWidth = 120.0f;
  for (int i = 0; i < JUVDailyLoginBonusCellView::kDays; ++i) {
    // Each step is 120 + 10 = 130 and index 3 lands at 0, so index 0 is at -390 and index 6 at
    // 390. The row is centred for seven days; another count would need a different offset.
    GameObject* day = Child(*chart, SplashTexts::DayCellPrefix + std::to_string(i), {(i - 3) * (kDayWidth + 10.0f), 0.0f, 0.0f});
    Sprite(*day, SplashTexts::FrameName, "splash_day_frame", kDayWidth, 160.0f);
    Sprite(*day, SplashTexts::CashIconName, "icon_cash", 40.0f, 40.0f, {0.0f, 30.0f, 0.0f});
    // It shares its place with the cash icon, so it starts inactive to keep the two from
    // overlapping.
    Sprite(*day, SplashTexts::GemIconName, "icon_gem", 40.0f, 40.0f, {0.0f, 30.0f, 0.0f})->gameObject()->SetActive(false);
    Widget<UITexture>(*day, SplashTexts::RewardImageName, 80.0f, 80.0f, {0.0f, 30.0f, 0.0f});
    Label(*day, SplashTexts::QuantityLabelName, kDayWidth - 10.0f, {0.0f, -40.0f, 0.0f});
    Sprite(*day, SplashTexts::AnchorName, "splash_day_anchor", 10.0f, 10.0f, {0.0f, 90.0f, 0.0f});
  }
  Sprite(root, SplashTexts::TodayMarkerName, "splash_today", 40.0f, 40.0f, {0.0f, 120.0f, 0.0f});
  Button(root, SplashTexts::CloseButtonName, 60.0f, 60.0f, {460.0f, 290.0f, 0.0f});
}

void BuildStarterPackCell(GameObject& root) {
  PageRoot<StarterPackCellView>(root);
  Widget<UITexture>(root, SplashTexts::PackImageName, kPageWidth - 80.0f, kPageHeight - 80.0f);
  GameObject* buttons = Child(root, SplashTexts::ButtonGroupName, {0.0f, -230.0f, 0.0f});
  for (const char* name : {SplashTexts::FullPriceButtonName, SplashTexts::PurchaseButtonName}) {
    // This compares pointers, not text. It works because the loop takes its names from the same
    // constants; a copied string would not match.
    const bool buy = name == SplashTexts::PurchaseButtonName;
    // At 130 either side of the centre and 220 wide, the buttons cover 20 to 240 on their own
    // side, with a gap of 40 between them.
    auto* button = Button<JUVActionPriceButton>(*buttons, name, 220.0f, 70.0f, {buy ? 130.0f : -130.0f, 0.0f, 0.0f});
    // The cast makes HandleOf yield a handle to the base widget type instead of one to a label.
    button->AccessoryA = ObjectMap::HandleOf(static_cast<UIWidget*>(
        Label(*button->gameObject(), SplashTexts::PriceLabelName, 120.0f, {0.0f, -20.0f, 0.0f})));
  }
  Label(root, SplashTexts::TimeLabelName, 300.0f, {0.0f, 260.0f, 0.0f});
  Button(root, SplashTexts::CloseButtonName, 60.0f, 60.0f, {460.0f, 290.0f, 0.0f});
}

}  // namespace

void RegisterSplashScreens() {
  // Lets callers register more than once without adding the rows and prefabs again.
  static bool done = false;
  if (done) return;
  done = true;
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // Each row ties a class name to a prefab path and the function that builds it, so a new page
  // cell needs both a builder and a row here.
  registry.AddRow(SplashTexts::ViewClassName, "Splash/JUVSplashScreenView", BuildCarousel);
  registry.AddRow(SplashCellClassNames::News, "Splash/JUVSplashScreenCellView", BuildNewsCell);
  registry.AddRow(SplashCellClassNames::DailyLoginBonus, "Splash/JUVDailyLoginBonusCellView", BuildDailyBonusCell);
  registry.AddRow(SplashCellClassNames::StarterPack, "Splash/StarterPackCellView", BuildStarterPackCell);
  // The dot gets a size but no sprite name here.
  Resources::RegisterPrefab(kPageDotPrefab, [](GameObject& root) { root.AddComponent<UISprite>()->SetDimensions(16, 16); });
  RegisterCurrencyConfirmationView();
}
