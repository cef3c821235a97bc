#include "ui/navbar/navigation_bar_prefab.h"

#include "engine/physics.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "ui/carviews/car_class_views.h"
#include "ui/display/image_views.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/widgets/juv_badge_buttons.h"

namespace {

GameObject* Child(GameObject& parent, const char* name) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetParent(parent.transform(), false);
  return o;
}

template <class T>
Handle<T> BarPart(GameObject& parent, const char* name) {
  return ObjectMap::HandleOf(Child(parent, name)->AddComponent<T>());
}

// The bar rests with its origin on the screen's top edge (where sliding in puts it), so its parts
// hang below the origin: one row of buttons in the strip along the edge, each at its own place,
// clear of the controls that the screens under the bar keep below the strip.
constexpr float kRowY = -20.0f;
constexpr float kRowHeight = 40.0f;
constexpr float kToolbarWidth = 80.0f;

// A button of the given size at its own place in the bar, so that each one takes its own taps.
template <class B = UIEventButton>
Handle<B> PlacedButton(GameObject& parent, const char* name, Vector3 at, float w, float h) {
  GameObject* o = Child(parent, name);
  o->transform()->localPosition = at;
  o->AddComponent<UIWidget>()->SetDimensions(w, h);
  o->AddComponent<BoxCollider>()->size = {w, h, 0.0f};
  return ObjectMap::HandleOf(o->AddComponent<B>());
}

// A toolbar button at its own place in the bar's row, so that each one takes its own taps.
Handle<JUVToolbarButton> Toolbar(GameObject& parent, const char* name, float x) {
  GameObject* o = Child(parent, name);
  o->transform()->localPosition = {x, kRowY, 0.0f};
  o->AddComponent<BoxCollider>()->size = {kToolbarWidth, kRowHeight, 0.0f};
  auto* button = o->AddComponent<JUVToolbarButton>();
  button->BadgeSprite = BarPart<UISprite>(*o, "Badge");
  button->BadgeLabel = BarPart<UILabel>(*o, "BadgeLabel");
  return ObjectMap::HandleOf(button);
}

}  // namespace

NavigationBarUpgraded* BuildNavigationBarPrefab(GameObject& o) {
  // Drawn above every screen: its own panel, above the screens' panels and below the popups', so
  // that its buttons win the taps over whatever screen lies beneath.
  o.AddComponent<UIPanel>()->depth = NavigationBarUpgraded::kPanelDepth;
  o.transform()->localPosition = {0.0f, UIRoot::ScreenSizeInUI().y / 2.0f, 0.0f};
  auto* bar = o.AddComponent<NavigationBarUpgraded>();
  auto group = [&o](const char* name) { return ObjectMap::HandleOf(Child(o, name)); };
  bar->MainGroup = group("Main");
  bar->UserGroup = group("User");
  bar->TitleGroup = group("Title");
  bar->CarInfoGroup = group("CarInfo");
  bar->RoomGroup = group("Room");
  bar->BoostGroup = group("Boost");
  bar->ChallengeGroup = group("Challenge");
  bar->ChallengeBoostGroup = group("ChallengeBoost");
  bar->ExtraGroup = group("Extra");
  bar->SaleBadge = group("Sale");
  GameObject* table = Child(o, "Table");
  bar->ButtonTable = ObjectMap::HandleOf(table->AddComponent<UITable>());
  table->AddComponent<UISprite>();
  GameObject* grid = Child(o, "Grid");
  bar->RightButtonGrid = ObjectMap::HandleOf(grid->AddComponent<UIGrid>());
  grid->AddComponent<UISprite>();
  bar->UsernameLabel = BarPart<UILabel>(o, "Username");
  bar->LevelLabel = BarPart<UILabel>(o, "Level");
  bar->TitleLabel = BarPart<UILabel>(o, "TitleText");
  bar->CarNameLabel = BarPart<UILabel>(o, "CarName");
  bar->RoomLabel = BarPart<UILabel>(o, "RoomText");
  bar->BoostCountLabel = BarPart<UILabel>(o, "BoostCount");
  bar->BoostStateLabel = BarPart<UILabel>(o, "BoostState");
  bar->CashLabel = BarPart<UILabel>(o, "Cash");
  bar->GemsLabel = BarPart<UILabel>(o, "Gems");
  bar->ChallengeCashLabel = BarPart<UILabel>(o, "ChallengeCash");
  bar->ChallengeGemsLabel = BarPart<UILabel>(o, "ChallengeGems");
  bar->BoostStateSprite = BarPart<UISprite>(o, "BoostSprite");
  bar->AvatarView = BarPart<AvatarImageView>(o, "Avatar");
  bar->CarClassBadge = BarPart<CarClassSmallView>(o, "CarClass");
  // The player's corner of the bar opens the account screen. The buttons of one state sit in that
  // state's group (shown and hidden with it), each at its own place.
  bar->AccountButton = PlacedButton(o, "Account", {-410.0f, kRowY, 0.0f}, 140.0f, kRowHeight);
  bar->TitleBackButton = PlacedButton(*bar->TitleGroup.Get(), "TitleBack", {-280.0f, kRowY, 0.0f}, 100.0f, kRowHeight);
  bar->CarInfoBackButton = PlacedButton(*bar->CarInfoGroup.Get(), "CarInfoBack", {-280.0f, kRowY, 0.0f}, 100.0f, kRowHeight);
  bar->TrackRefreshButton = PlacedButton(*bar->RoomGroup.Get(), "TrackRefresh", {-180.0f, kRowY, 0.0f}, 80.0f, kRowHeight);
  bar->BoostToggleButton = PlacedButton(*bar->BoostGroup.Get(), "BoostToggle", {-90.0f, kRowY, 0.0f}, 80.0f, kRowHeight);
  bar->ChallengeBoostToggleButton =
      PlacedButton(*bar->ChallengeBoostGroup.Get(), "ChallengeBoostToggle", {0.0f, kRowY, 0.0f}, 80.0f, kRowHeight);
  bar->FullscreenButton = BarPart<UIEventButton>(o, "Fullscreen");
  // The buy-currency button sits beside the balances, left of the toolbar.
  bar->BuyCurrencyButton = PlacedButton(o, "BuyCurrency", {90.0f, kRowY, 0.0f}, 80.0f, kRowHeight);
  bar->ChatButton = Toolbar(o, "Chat", 180.0f);
  bar->FriendButton = Toolbar(o, "Friends", 270.0f);
  bar->TeamButton = Toolbar(o, "Team", 360.0f);
  bar->HelpButton = Toolbar(o, "Help", 440.0f);
  return bar;
}
