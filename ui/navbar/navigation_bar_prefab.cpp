#include "ui/navbar/navigation_bar_prefab.h"

#include "engine/physics.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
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
Handle<T> Part(GameObject& parent, const char* name) {
  return ObjectMap::HandleOf(Child(parent, name)->AddComponent<T>());
}

// A toolbar button at its own place in the bar's row, so that each one takes its own taps.
Handle<JUVToolbarButton> Toolbar(GameObject& parent, const char* name, float x) {
  GameObject* o = Child(parent, name);
  o->transform()->localPosition = {x, 250.0f, 0.0f};
  auto* button = o->AddComponent<JUVToolbarButton>();
  button->BadgeSprite = Part<UISprite>(*o, "Badge");
  button->BadgeLabel = Part<UILabel>(*o, "BadgeLabel");
  return ObjectMap::HandleOf(button);
}

}  // namespace

NavigationBarUpgraded* BuildNavigationBarPrefab(GameObject& o) {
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
  bar->UsernameLabel = Part<UILabel>(o, "Username");
  bar->LevelLabel = Part<UILabel>(o, "Level");
  bar->TitleLabel = Part<UILabel>(o, "TitleText");
  bar->CarNameLabel = Part<UILabel>(o, "CarName");
  bar->RoomLabel = Part<UILabel>(o, "RoomText");
  bar->BoostCountLabel = Part<UILabel>(o, "BoostCount");
  bar->BoostStateLabel = Part<UILabel>(o, "BoostState");
  bar->CashLabel = Part<UILabel>(o, "Cash");
  bar->GemsLabel = Part<UILabel>(o, "Gems");
  bar->ChallengeCashLabel = Part<UILabel>(o, "ChallengeCash");
  bar->ChallengeGemsLabel = Part<UILabel>(o, "ChallengeGems");
  bar->BoostStateSprite = Part<UISprite>(o, "BoostSprite");
  bar->AvatarView = Part<AvatarImageView>(o, "Avatar");
  bar->CarClassBadge = Part<CarClassSmallView>(o, "CarClass");
  // The player's corner of the bar opens the account screen.
  GameObject* account = Child(o, "Account");
  account->transform()->localPosition = {-420.0f, 330.0f, 0.0f};
  account->AddComponent<UIWidget>()->SetDimensions(160, 50);
  account->AddComponent<BoxCollider>()->size = {160.0f, 50.0f, 0.0f};
  bar->AccountButton = ObjectMap::HandleOf(account->AddComponent<UIEventButton>());
  bar->TitleBackButton = Part<UIEventButton>(o, "TitleBack");
  bar->CarInfoBackButton = Part<UIEventButton>(o, "CarInfoBack");
  bar->TrackRefreshButton = Part<UIEventButton>(o, "TrackRefresh");
  bar->BoostToggleButton = Part<UIEventButton>(o, "BoostToggle");
  bar->ChallengeBoostToggleButton = Part<UIEventButton>(o, "ChallengeBoostToggle");
  bar->FullscreenButton = Part<UIEventButton>(o, "Fullscreen");
  // The buy-currency button sits beside the balances, clear of the toolbar's buttons.
  GameObject* buy = Child(o, "BuyCurrency");
  buy->transform()->localPosition = {420.0f, 330.0f, 0.0f};
  buy->AddComponent<UIWidget>()->SetDimensions(120.0f, 50.0f);
  buy->AddComponent<BoxCollider>()->size = {120.0f, 50.0f, 0.0f};
  bar->BuyCurrencyButton = ObjectMap::HandleOf(buy->AddComponent<UIEventButton>());
  bar->ChatButton = Toolbar(o, "Chat", 150.0f);
  bar->FriendButton = Toolbar(o, "Friends", 260.0f);
  bar->TeamButton = Toolbar(o, "Team", 370.0f);
  bar->HelpButton = Toolbar(o, "Help", 480.0f);
  return bar;
}
