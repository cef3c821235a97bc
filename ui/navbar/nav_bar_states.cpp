/*
 * Decides which groups of the top bar show, and fills them with the player's name, level, boost,
 * car or room. The bar takes a state from GetStateForEnum and calls Enter, which stores the bar,
 * switches the groups and then runs ConfigureView; later refreshes call ConfigureView again. The
 * user, title and lobby states build on the boost state, whose base class hands the balances and
 * badges back to the bar. The two challenge states bypass that chain.
 */
#include "ui/navbar/nav_bar_states.h"

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/utilities.h"
#include "model/car.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car.h"
#include "player/user_data_manager.h"
#include "ui/carviews/car_class_views.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/display/image_views.h"
#include "ui/navbar/navigation_bar_services.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/widgets/ui_event_button.h"

namespace {

void Show(const Handle<GameObject>& group, bool shown) {
  if (GameObject* o = group.Get()) o->SetActive(shown);
}

void SetText(const Handle<UILabel>& label, const std::string& text) {
  if (UILabel* l = label.Get()) l->SetText(text);
}

// The left part of the user, title and race-lobby states.
void ShowLeftGroups(NavigationBarUpgraded* bar, bool user, bool carInfo, bool room, bool title) {
  Show(bar->UserGroup, user);
  Show(bar->CarInfoGroup, carInfo);
  Show(bar->RoomGroup, room);
  Show(bar->TitleGroup, title);
}

// The two challenge states: the challenge layout, with or without the boost switch.
void ShowChallengeGroups(NavigationBarUpgraded* bar, bool boost) {
  Show(bar->MainGroup, false);
  Show(bar->ExtraGroup, false);
  Show(bar->ChallengeGroup, true);
  Show(bar->ChallengeBoostGroup, boost);
}

}  // namespace

void NavBarBaseState::CleanUp() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

// Stores the bar before anything else, since the derived Enter and ConfigureView methods read bar_
// and return early while it is null.
void NavBarBaseState::Enter(NavigationBarUpgraded* bar) {
  bar_ = bar;
  if (UITable* table = bar_ ? bar_->ButtonTable.Get() : nullptr) table->repositionNow = true;
}

// The right-hand view measures the table, so it waits until the table has laid itself out; without
// a table it runs at once. ConfigureRightHandView clears onReposition again, so the callback
// serves one layout and not the later ones too.
void NavBarBaseState::ConfigureView() {
  if (!bar_) return;
  UITable* table = bar_->ButtonTable.Get();
  if (!table) {
    bar_->ConfigureRightHandView();
    return;
  }
  table->repositionNow = true;
  // The callback may outlive the bar, so it holds a handle that then gives null. Assigning the
  // list instead of adding to it leaves a single callback when several refreshes come before one
  // layout.
  const Handle<NavigationBarUpgraded> bar = ObjectMap::HandleOf(bar_);
  table->onReposition = {[bar] {
    if (NavigationBarUpgraded* b = bar.Get()) b->ConfigureRightHandView();
  }};
}

void NavBarWithBoostState::Enter(NavigationBarUpgraded* bar) {
  NavBarBaseState::Enter(bar);
  if (!bar_) return;
  Show(bar_->MainGroup, true);
  Show(bar_->ExtraGroup, false);
  Show(bar_->ChallengeGroup, false);
  Show(bar_->BoostGroup, true);
}

void NavBarWithBoostState::ConfigureView() {
  NavBarBaseState::ConfigureView();
  if (!bar_) return;
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  SetText(bar_->BoostCountLabel, UtilityFunctions::FormatNumber(user->BoostLeft()));
  const bool on = user->BoostToggleOn();
  if (UISprite* sprite = bar_->BoostStateSprite.Get()) {
    sprite->SetSpriteName(on ? NavigationBarTexts::kBoostOnSprite : NavigationBarTexts::kBoostOffSprite);
  }
  SetText(bar_->BoostStateLabel,
          Localization::Get(on ? NavigationBarTexts::kBoostOnKey : NavigationBarTexts::kBoostOffKey));
}

// The boost state's Enter does not configure the view, so calling ConfigureView last fills the
// labels once, after the groups are set.
void NavBarUserState::Enter(NavigationBarUpgraded* bar) {
  NavBarWithBoostState::Enter(bar);
  if (!bar_) return;
  ShowLeftGroups(bar_, true, false, false, false);
  ConfigureView();
}

void NavBarUserState::ConfigureView() {
  NavBarWithBoostState::ConfigureView();
  if (!bar_) return;
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  SetText(bar_->UsernameLabel, user->Username());
  SetText(bar_->LevelLabel, CarViewTexts::FillKey(NavigationBarTexts::kLevelPatternKey,
                                                  UtilityFunctions::FormatNumber(BusinessExtension::UserBusinessExtension::Level(*user))));
  if (AvatarImageView* avatar = bar_->AvatarView.Get()) {
    avatar->SetImageForUserID(user->UserID, user->UserID, user->ImgVersion,
                              std::string(NavigationBarTexts::kAvatarImageKind));
  }
}

void NavBarTitleState::Enter(NavigationBarUpgraded* bar) {
  NavBarWithBoostState::Enter(bar);
  if (!bar_) return;
  ShowLeftGroups(bar_, false, false, false, true);
  ConfigureView();
}

// Reads the title from the bar, which is why the bar stores CurrentTitle before it enters a state.
void NavBarTitleState::ConfigureView() {
  NavBarWithBoostState::ConfigureView();
  if (bar_) SetText(bar_->TitleLabel, bar_->CurrentTitle);
}

void NavBarRaceLobbyState::Enter(NavigationBarUpgraded* bar) {
  NavBarWithBoostState::Enter(bar);
  if (!bar_) return;
  ShowLeftGroups(bar_, false, true, true, false);
  ConfigureView();
}

void NavBarRaceLobbyState::ConfigureView() {
  NavBarWithBoostState::ConfigureView();
  if (!bar_) return;
  UserDataManager& store = UserDataManager::SharedInstance();
  const std::shared_ptr<UserCar> car = store.GetUserCarForUserCarID(store.User()->CurrentUserCarID);
  // Without a current car the car name, class badge and room label keep what they showed before. A
  // car without a catalogue entry goes on, with a blank name.
  if (!car) return;
  const std::shared_ptr<Car> catalogue = car->Deliverable();
  SetText(bar_->CarNameLabel, catalogue ? catalogue->ListingName() : std::string());
  if (CarClassSmallView* badge = bar_->CarClassBadge.Get()) badge->ConfigureWithUserCar(*car);
  const std::optional<std::string> room = NavigationBarServices::Get().RaceRoomID();
  SetText(bar_->RoomLabel, room ? CarViewTexts::FillKey(NavigationBarTexts::kRoomPatternKey, *room)
                                : Localization::Get(NavigationBarTexts::kRoomPlaceholderKey));
}

// ConfigureView is empty in this state, so a bar refresh changes nothing here; cash and gems still
// follow user data changes, for which the bar calls ConfigureRightHandView directly.
void NavBarChallengeNoBoostViewState::Enter(NavigationBarUpgraded* bar) {
  NavBarBaseState::Enter(bar);
  if (!bar_) return;
  ShowChallengeGroups(bar_, false);
  ConfigureView();
}

void NavBarChallengeWithBoostViewState::Enter(NavigationBarUpgraded* bar) {
  NavBarBaseState::Enter(bar);
  if (!bar_) return;
  ShowChallengeGroups(bar_, true);
  ConfigureView();
}

void NavBarChallengeWithBoostViewState::ConfigureView() {
  if (!bar_) return;
  UIEventButton* button = bar_->ChallengeBoostToggleButton.Get();
  if (!button) return;
  const bool on = UserDataManager::SharedInstance().User()->BoostToggleOn();
  button->SetBackgroundImageForAllStates(on ? NavigationBarTexts::kChallengeBoostOnBackground
                                            : NavigationBarTexts::kChallengeBoostOffBackground);
  button->SetTitleForAllStates(
      Localization::Get(on ? NavigationBarTexts::kBoostOnKey : NavigationBarTexts::kBoostOffKey));
  // Disabled once boost is on, so this button can switch boost on but not off.
  button->SetEnabled(!on);
}

// Values outside 1 to 5, such as 0 or 6, give the player's view, so the result is non-null. It
// holds no bar until Enter.
std::shared_ptr<NavBarBaseState> GetStateForEnum(int state) {
  switch (state) {
    case 1:
    case 4:
      return std::make_shared<NavBarTitleState>();
    case 2:
      return std::make_shared<NavBarChallengeWithBoostViewState>();
    case 3:
      return std::make_shared<NavBarRaceLobbyState>();
    case 5:
      return std::make_shared<NavBarChallengeNoBoostViewState>();
    default:
      return std::make_shared<NavBarUserState>();
  }
}
