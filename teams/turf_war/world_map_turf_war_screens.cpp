/*
 * Drives the world map's turf-war prizes, ranks and how-to-play screens, plus the popup that
 * offers a player a team. The three screens share a base that finds the manager in the navigation
 * data, runs a one-time back action and keeps the list as large as the window allows. The prizes
 * and ranks screens build a data source from the loaded data, fill a table through it and draw
 * again when turf-war notifications arrive, so loading has to come before ViewDidLoad. Callbacks
 * that may come late hold a component handle or a weak reference to alive_ and test it before
 * touching the screen. The popup holds no event data and passes its clicks to a delegate.
 */
#include "teams/turf_war/world_map_turf_war_screens.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "api/socket/vc_socket_services.h"
#include "app/loading/loading_screen_texts.h"
#include "app/loading/loading_unity_overlay_view.h"
#include "app/unity/scene_load_configs.h"
#include "campaign/goals/goals_texts.h"
#include "campaign/goals/goals_view.h"
#include "campaign/worldmap/world_map_texts.h"
#include "dealership/inventory/inventory_cells.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/device_targeting_util.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "model/city_ownership.h"
#include "model/inventory_item.h"
#include "model/leaderboard.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "teams/turf_war/turf_war_leaderboard_texts.h"
#include "teams/turf_war/turf_war_screen_parts.h"
#include "teams/turf_war/turf_war_text_helpers.h"
#include "teams/turf_war/turf_war_texts.h"
#include "teams/turf_war/vc_turf_war_claim_handler.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_leaderboard_view_controller.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "teams/turf_war/world_map_turf_war_screen_texts.h"
#include "ui/display/image_views.h"
#include "ui/interface_sounds.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

namespace K = WorldMapTexts;

using TurfWarScreenParts::PlayerHasTeam;
using TurfWarScreenParts::SetActive;
using TurfWarScreenParts::SetText;

// Connects the button to the handler, called with the live component of the handle.
template <class S, class F>
void ConnectClick(const Handle<UIEventButton>& button, Handle<S> self, F handler) {
  UIEventButton* b = button.Get();
  if (!b) return;
  // Cleared first, so wiring the same button a second time does not run the handler twice for one
  // click.
  b->OnClickCallback.Clear();
  b->OnClickCallback.Add([self, handler](UIEventButton* sender) {
    // The handle is resolved at click time, not when wired, so a click that comes after the
    // component has gone does nothing.
    if (S* screen = self.Get()) handler(*screen, sender);
  });
}

// The result is a plain pointer into the cached board and can be null, so SetupPrizeCount tests it
// before walking the nodes.
const VCTurfWarEventStore::NodeList* CachedCityNodes(int32_t eventID, int32_t cityID) {
  return TurfWarScreenParts::CachedPrizeBoard(eventID, cityID);
}

std::string DateText(double seconds) { return TurfWarScreenParts::DateText(seconds, WorldMapTurfWarScreenTexts::kDateFormat); }

std::string PicturePath(const char* name) {
  return DeviceTargetingUtil::GetTexturePath(WorldMapTurfWarScreenTexts::kPictureFolder, name);
}

// Gives null both for a missing city list and for an empty one, so a caller needs one test; the
// first entry may itself be null, which reads the same way.
std::shared_ptr<TurfWarCity> FirstCityOf(const TurfWarEvent& event) {
  return event.TurfWarCities && !event.TurfWarCities->empty() ? event.TurfWarCities->front() : nullptr;
}

}  // namespace

// ---- Shared --------------------------------------------------------------------------------------

WorldMapTurfWarScreen::~WorldMapTurfWarScreen() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

// The manager may come under the same key either as the manager itself or as a login source; the
// second form is tried only when the first gives nothing.
void WorldMapTurfWarScreen::LoadCommonData(const NavigationData& data) {
  manager_ = data.Object<VCTurfWarManager>(K::TurfWarManagerDataKey);
  if (!manager_) {
    // The world map hands its turf-war manager through the interface the map holds; the store's
    // managers live for the process.
    if (const auto source = data.Object<VCTurfWarLoginSource>(K::TurfWarManagerDataKey)) {
      VCTurfWarManager* manager = VCTurfWarEventStore::SharedInstance().GetTurfWarManager(source->EventType());
      // Built from an empty owner, this pointer refers to the manager without owning it, so
      // dropping it deletes nothing. Its truth test looks at the stored pointer, so a null manager
      // still reads as no manager in the later checks.
      manager_ = std::shared_ptr<VCTurfWarManager>(std::shared_ptr<void>(), manager);
    }
  }
  // An absent or empty callback leaves backAction_ as it was.
  if (const auto back = data.Object<GoalsView::CloseCallback>(GoalsTexts::CloseCallbackKey); back && *back) {
    backAction_ = *back;
  }
}

// Clicks go through OnBack with the button as sender, and the handle keeps a click from reaching a
// screen that has gone.
void WorldMapTurfWarScreen::FindBackButton() {
  BackButton = ComponentAtPath<UIEventButton>(transform(), WorldMapTurfWarScreenTexts::kBackButton);
  if (UIEventButton* b = BackButton.Get()) {
    b->OnClickCallback.Clear();
    const Handle<WorldMapTurfWarScreen> self = ObjectMap::HandleOf(this);
    b->OnClickCallback.Add([self](UIEventButton* sender) {
      if (WorldMapTurfWarScreen* screen = self.Get()) screen->OnBack(sender);
    });
  }
}

// Sizes the list once straight away and again on each resize, so the panel must be found before
// this is called. The callback captures a bare this, which is why it tests alive_ first;
// resizeToken_ holds the subscription until OnDestroy.
void WorldMapTurfWarScreen::FollowScreenSize(Handle<UIPanel> panel) {
  listPanel_ = panel;
  ResizeList();
  resizeToken_ = NavigationCommander::SharedInstance().AddOnScreenResized([alive = std::weak_ptr<bool>(alive_), this] {
    if (alive.lock()) ResizeList();
  });
}

// Fits the clip region and the row width to the window. On a 1136 by 640 screen the insets leave
// 890 by 460, so the region is centred at (445, -230): its left edge and its top edge both fall on
// 0 and the list hangs down from the panel's origin.
void WorldMapTurfWarScreen::ResizeList() {
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  const float w = screen.x - WorldMapTurfWarScreenTexts::kPanelWidthInset;
  const float h = screen.y - WorldMapTurfWarScreenTexts::kPanelHeightInset;
  // Leaves the last good size in place, and keeps NaN away from the integer cast below, where it
  // would be undefined.
  if (std::isnan(w) || std::isnan(h)) return;
  if (UIPanel* panel = listPanel_.Get()) panel->baseClipRegion = {w / 2.0f, -h / 2.0f, w, h};
  // Converting a float outside the range of int is undefined behaviour; half the range on either
  // side leaves room for float rounding.
  listWidth_ = static_cast<int>(std::clamp(w, static_cast<float>(std::numeric_limits<int>::min() / 2),
                                           static_cast<float>(std::numeric_limits<int>::max() / 2)));
  // Lets the derived screen pass the new width to its data source, and comes last because the hook
  // reads listWidth_.
  ListResized();
}

// Runs the stored action at most once, whichever of OnBack and ViewWillDisappear gets here first.
void WorldMapTurfWarScreen::CallBackAction(Component* sender) {
  // Taken first: an action that pops a screen reaches ViewWillDisappear with nothing left to call.
  BackAction action = std::move(backAction_);
  // Moving from a callable does not promise to leave it empty, so it is emptied explicitly.
  backAction_ = nullptr;
  if (action) action(sender);
}

// A back request that did not come from a click takes the same path, with the back button as
// sender, or null if the button was not found.
void WorldMapTurfWarScreen::OnBack() { OnBack(BackButton.Get()); }

// The action is spent here before the base class handles the back, so a ViewWillDisappear that
// follows does not run it again.
void WorldMapTurfWarScreen::OnBack(Component* sender) {
  CallBackAction(sender);
  JUVBaseModalController::OnBack();
}

void WorldMapTurfWarScreen::ViewWillDisappear(bool animated) {
  JUVBaseModalController::ViewWillDisappear(animated);
  // A screen that leaves by another way than back still runs its action, this time with a null
  // sender.
  CallBackAction(nullptr);
}

// Resize callbacks and notifications are cut off before the base class tears the screen down. The
// destructor removes the observer as well, which covers an object whose OnDestroy never ran.
void WorldMapTurfWarScreen::OnDestroy() {
  resizeToken_.Reset();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  JUVBaseModalController::OnDestroy();
}

// ---- Prizes --------------------------------------------------------------------------------------

WorldMapTurfWarPrizesView::WorldMapTurfWarPrizesView() = default;
// Copies the base part only. The data source is held by a unique_ptr, which cannot be copied, so a
// copy has none until its own LoadWithData makes one.
WorldMapTurfWarPrizesView::WorldMapTurfWarPrizesView(const WorldMapTurfWarPrizesView& other)
    : WorldMapTurfWarScreen(other) {}
WorldMapTurfWarPrizesView::~WorldMapTurfWarPrizesView() = default;

// LoadCommonData has to run first, because the data source is built around the manager it finds,
// which may be null.
void WorldMapTurfWarPrizesView::LoadWithData(const NavigationData& data) {
  LoadCommonData(data);
  prizes_ = std::make_unique<VCTurfWarLeaderboardPrizesDataSource>(manager_.get());
  event_ = data.Object<TurfWarEvent>(K::TurfWarEventDataKey);
  // Stays -1, meaning no city, unless the data holds an integer from 0 to 2147483647. An id of 7
  // is taken as it is; 3000000000 is left out instead of wrapping to a negative number in the
  // cast.
  int32_t cityID = -1;
  if (data.is_object()) {
    const auto city = data.find(K::TurfWarCityDataKey);
    if (city != data.end() && city->is_number_integer()) {
      const auto id = city->get<int64_t>();
      if (id >= 0 && id <= std::numeric_limits<int32_t>::max()) cityID = static_cast<int32_t>(id);
    }
  }
  city_ = cityID >= 0 ? StaticDataManager::SharedInstance().GetTurfWarCityByTurfWarCityID(cityID) : nullptr;
  // Without both a city and an event the source starts with no rewards; TurfWarUpdate can still
  // load them later from the manager's current event, provided the city is known.
  if (city_ && event_) prizes_->LoadRewardsForTurfWarCity(*event_, city_);
}

void WorldMapTurfWarPrizesView::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  FindBackButton();
  ListPanel = ComponentAtPath<UIPanel>(transform(), WorldMapTurfWarScreenTexts::kScrollView);
  Table = ComponentAtPath<UITable>(transform(), WorldMapTurfWarScreenTexts::kTable);
  OwnerLabel = ComponentAtPath<UILabel>(transform(), WorldMapTurfWarScreenTexts::kOwnerLabel);
  PerkLabel = ComponentAtPath<UILabel>(transform(), WorldMapTurfWarScreenTexts::kPerkLabel);
  OwnerAvatar = ComponentAtPath<AvatarImageView>(transform(), WorldMapTurfWarScreenTexts::kOwnerAvatar);
  ItemPrize = ComponentAtPath<InventoryItemImageView>(transform(), WorldMapTurfWarScreenTexts::kItemPrize);
  MysteryBoxPrize = ComponentAtPath<MysteryBoxImageView>(transform(), WorldMapTurfWarScreenTexts::kMysteryBoxPrize);
  GrandPrizeName = ComponentAtPath<UILabel>(transform(), WorldMapTurfWarScreenTexts::kGrandPrizeName);
  CarGroup = ObjectAtPath(transform(), WorldMapTurfWarScreenTexts::kCarGroup);
  SeePrizeCarButton = ComponentAtPath<UIEventButton>(transform(), WorldMapTurfWarScreenTexts::kSeePrizeCarButton);
  CarImage = ComponentAtPath<CarImageView>(transform(), WorldMapTurfWarScreenTexts::kCarImage);
  // An action button sits inside its own group object, so its path is the group, a slash and the
  // shared button name. DisableButtons and ShowGroupOf depend on this nesting, since they switch
  // the button's parent.
  const std::string button = std::string("/") + TurfWarTexts::kActionButtonName;
  RaceButton = ComponentAtPath<UIEventButton>(transform(), TurfWarTexts::kRaceGroup + button);
  JoinTeamButton = ComponentAtPath<UIEventButton>(transform(), TurfWarTexts::kJoinTeamGroup + button);
  IneligibleButton = ComponentAtPath<UIEventButton>(transform(), TurfWarTexts::kIneligibleGroup + button);
  ClaimButton = ComponentAtPath<UIEventButton>(transform(), TurfWarTexts::kClaimGroup + button);
  CheckingIndicator = ObjectAtPath(transform(), TurfWarTexts::kCheckingIndicator);
  NoActionPanel = ObjectAtPath(transform(), TurfWarTexts::kNoAction);
  CalculatingPanel = ObjectAtPath(transform(), TurfWarTexts::kCalculatingIndicator);
  // Needs ListPanel from above, and calls ListResized at once, which does nothing while there is
  // no data source.
  FollowScreenSize(ListPanel);

  const Handle<WorldMapTurfWarPrizesView> self = ObjectMap::HandleOf(this);
  using S = WorldMapTurfWarPrizesView;
  ConnectClick(SeePrizeCarButton, self, [](S& s, UIEventButton*) { s.SeePrizeCarClicked(); });
  ConnectClick(RaceButton, self, [](S& s, UIEventButton*) { s.OnRace(); });
  ConnectClick(JoinTeamButton, self, [](S& s, UIEventButton*) { s.OnJoinTeam(); });
  ConnectClick(IneligibleButton, self, [](S& s, UIEventButton* sender) { s.OnInelgibleCar(sender); });
  ConnectClick(ClaimButton, self, [](S& s, UIEventButton*) { s.OnClaim(); });
}

void WorldMapTurfWarPrizesView::Initialize() {
  // Registering twice would make one notification redraw the screen twice; OnDestroy clears the
  // flag.
  if (observing_) return;
  observing_ = true;
  auto& center = NSNotificationCenter::DefaultCenter();
  // These six share one handler that reloads the rewards and redraws the whole screen. The
  // checking notification below has its own handler because it only adds an indicator.
  for (const char* name : {TurfWarNotifications::CalculatingResults, TurfWarNotifications::CityLeaderboardLoaded,
                           TurfWarNotifications::CarEligible, TurfWarNotifications::CarIneligible,
                           TurfWarNotifications::TeamPrizeClaimed, TurfWarNotifications::PrizesLoaded}) {
    center.AddObserver<&WorldMapTurfWarPrizesView::TurfWarUpdate>(this, name);
  }
  center.AddObserver<&WorldMapTurfWarPrizesView::CheckCarEligibility>(this,
                                                                      TurfWarNotifications::CarCheckingEligibility);
}

void WorldMapTurfWarPrizesView::ViewDidLoad() {
  WorldMapTurfWarScreen::ViewDidLoad();
  // No city, or a city without a description, blanks the label instead of leaving the prefab's
  // text.
  SetText(PerkLabel, city_ ? city_->PerkDescription.value_or("") : std::string());
  // The owner's logo is asked with the player's id and the owning team's id, as it always was.
  TurfWarScreenParts::ShowCityOwner(city_.get(), OwnerLabel, OwnerAvatar.Get(), Localization::Get(WorldMapTurfWarScreenTexts::NoOwnerKey),
                                    [](const std::string& team) {
                                      // With nobody signed in, the player's part of the pair is an
                                      // empty string.
                                      const auto user = UserDataManager::SharedInstance().SignedInUser();
                                      return std::pair{user ? user->UserID : std::string(), team};
                                    });
  ConfigureView();
}

// The pending dismiss goes first. The table is cleared through the data source, so that has to
// happen before the source is released; a table or source that was never set up is skipped.
void WorldMapTurfWarPrizesView::OnDestroy() {
  dismissTimer_.Delete();
  if (UITable* table = Table.Get(); table && prizes_) prizes_->ClearTable(*table);
  prizes_.reset();
  observing_ = false;
  WorldMapTurfWarScreen::OnDestroy();
}

void WorldMapTurfWarPrizesView::ListResized() {
  // The source is absent before loading and again during OnDestroy, where it is released before
  // the base class drops the resize subscription.
  if (prizes_) prizes_->UpdateItemsDimensions(listWidth_);
}

// Brings the prize area and action row to a blank state from which ConfigureView switches on what
// applies. It hides each button's parent group, so whatever else sits in the group goes with it.
void WorldMapTurfWarPrizesView::DisableButtons() {
  for (const Handle<UIEventButton>* button : {&RaceButton, &JoinTeamButton, &IneligibleButton, &ClaimButton}) {
    if (UIEventButton* b = button->Get()) SetActive(b->transform()->parent()->gameObject(), false);
  }
  SetActive(CheckingIndicator, false);
  SetActive(NoActionPanel, false);
  SetActive(CalculatingPanel, false);
  SetActive(ItemPrize.Get(), false);
  SetActive(CarGroup, false);
}

// Undoes DisableButtons for one group. The button is activated as well as its parent, because a
// child switched off by itself would stay hidden inside an active group.
void WorldMapTurfWarPrizesView::ShowGroupOf(const Handle<UIEventButton>& button) {
  if (UIEventButton* b = button.Get()) {
    SetActive(b->transform()->parent()->gameObject(), true);
    SetActive(b, true);
  }
}

// Reads the cached board only, so there may be no prize yet when the screen opens. ConfigureView
// asks with the event the screen was opened with, SeePrizeCarClicked with the manager's current
// one.
std::shared_ptr<IInventoryItemMysteryBoxListable> WorldMapTurfWarPrizesView::GrandPrize(const TurfWarEvent* event) const {
  if (!event || !city_) return nullptr;
  return VCTurfWarManager::GetEventGrandPrizeCarForLeaderboardArray(
      CachedCityNodes(event->TurfWarEventID, city_->TurfWarCityID));
}

// Redraws everything from the present state and can be repeated at will: it blanks the screen,
// shows the grand prize, picks the action row and refills the table. ViewDidLoad calls it once and
// TurfWarUpdate on each notification it handles.
void WorldMapTurfWarPrizesView::ConfigureView() {
  DisableButtons();
  if (const auto prize = GrandPrize(event_.get())) {
    if (prize->EnumID() == Item::AwardableEnum::RewardCar) {
      SetActive(CarGroup, true);
      // A prize marked as a car may not offer the reward-car interface; colour and wrap then fall
      // back to 0 while the prize's own id still picks the car.
      const auto* car = dynamic_cast<const IInventoryItemTurfWarRewardCarListable*>(prize.get());
      const auto reward = car ? car->RewardCar() : nullptr;
      if (CarImageView* image = CarImage.Get()) {
        image->SetStockCarID(prize->ID(), reward ? reward->CarColorID() : 0, TorvikConstants::UserImageIndex::Image2,
                             true, reward ? reward->CarWrapID() : 0);
      }
    } else {
      SetActive(ItemPrize.Get(), true);
      if (prize->EnumID() == Item::AwardableEnum::MysteryBoxTokens) {
        if (MysteryBoxImageView* box = MysteryBoxPrize.Get()) {
          SetActive(box, true);
          box->LoadImage(prize->ListingImageFileName(), prize->ListingImageVersion(), nullptr);
        }
      } else {
        // The mystery box is a child of the item and DisableButtons does not touch it, so one
        // shown by an earlier redraw has to be hidden here.
        SetActive(MysteryBoxPrize.Get(), false);
        if (InventoryItemImageView* item = ItemPrize.Get()) item->ConfigWithInventoryItem(prize, "", nullptr);
      }
      SetText(GrandPrizeName, prize->ListingDescription());
    }
  }
  if (!manager_) {
    // Without a manager there is no event state to ask for. This test comes first because the
    // branches below use the manager unchecked.
    SetActive(NoActionPanel, true);
  } else if (!PlayerHasTeam() && manager_->EventType() != TurfWarEventType::RacerShowdown) {
    // A turf war is fought by teams: without one the player is offered a team in every state.
    ShowGroupOf(JoinTeamButton);
  } else {
    // Running offers race or ineligible, validating shows the calculating panel and ended offers
    // the claim; other states have no action to offer.
    switch (manager_->GetCurrentEventState()) {
      case VCTurfWarManager::kRunning:
        ConfigureLiveActionButton();
        break;
      case VCTurfWarManager::kValidating:
        SetActive(CalculatingPanel, true);
        break;
      case VCTurfWarManager::kEnded:
        ConfigureClaimButton();
        break;
      default:
        SetActive(NoActionPanel, true);
        break;
    }
  }
  if (UITable* table = Table.Get(); table && prizes_) {
    // Emptied before loading, so that repeated redraws do not stack a second set of rows under the
    // first.
    prizes_->ClearTable(*table);
    prizes_->LoadTable(*table, listWidth_);
    table->repositionNow = true;
    table->Reposition();
  }
}

// Nobody signed in, or no current car, counts as ineligible. Uses manager_ unchecked, so it may be
// called only where ConfigureView has already found one.
void WorldMapTurfWarPrizesView::ConfigureLiveActionButton() {
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  const auto car = user ? BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get()) : nullptr;
  // The manager judges a car by its catalogue id alone.
  ShowGroupOf(car && manager_->IsCarIDEligibleForCurrentTurfWarEventLeg(car->CarID) ? RaceButton : IneligibleButton);
}

void WorldMapTurfWarPrizesView::ConfigureClaimButton() {
  const auto& current = manager_->CurrentTurfWarEvent;
  const auto first = current ? FirstCityOf(*current) : nullptr;
  // The store is asked only when the current event has a first city; otherwise the no-action panel
  // shows, as it does for a prize that cannot be claimed.
  if (first && VCTurfWarEventStore::SharedInstance().IsTurfWarPrizeClaimableForEventID(current->TurfWarEventID,
                                                                                        first->TurfWarCityID)) {
    ShowGroupOf(ClaimButton);
  } else {
    SetActive(NoActionPanel, true);
  }
}

// Adds the indicator on top of what is already shown and leaves the buttons alone. The next
// TurfWarUpdate takes it away again, since ConfigureView begins by blanking the row.
void WorldMapTurfWarPrizesView::CheckCarEligibility(const NSNotification& /*notification*/) {
  // A present team id counts here, even an empty one.
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  if (user && user->TeamID()) SetActive(CheckingIndicator, true);
}

// Rewards are reloaded from the manager's current event, not from event_. The redraw runs even
// when nothing could be reloaded, because the notification may have changed only the action row.
void WorldMapTurfWarPrizesView::TurfWarUpdate(const NSNotification& /*notification*/) {
  if (prizes_ && manager_ && manager_->CurrentTurfWarEvent && city_) {
    prizes_->LoadRewardsForTurfWarCity(*manager_->CurrentTurfWarEvent, city_);
  }
  ConfigureView();
}

void WorldMapTurfWarPrizesView::OnRace() {
  if (manager_) manager_->Race();
}

void WorldMapTurfWarPrizesView::OnJoinTeam() {
  if (manager_) manager_->ShowTeamManagerDisplay();
}

void WorldMapTurfWarPrizesView::OnInelgibleCar(UIEventButton* sender) {
  // Disabled before the manager is called, so that a second tap does not ask again.
  if (sender) sender->SetEnabled(false);
  if (manager_) manager_->ShowCarInEligible(sender);
}

void WorldMapTurfWarPrizesView::OnClaim() {
  if (!manager_ || !manager_->CurrentTurfWarEvent || !city_) return;
  // The claim's answer may come after the screen has gone, so both callbacks test this before they
  // use the captured this.
  const std::weak_ptr<bool> alive = alive_;
  const auto result = [this, alive](bool, const TurfWarClaimResponse& response) {
    if (!alive.lock()) return;
    StartDismissTimer();
    // An answer without a team score gives rank 0.
    const int64_t rank = response.TeamLeaderboardScore ? response.TeamLeaderboardScore->Rank : 0;
    if (manager_) manager_->DisplayTurfWarClaimCarPopupInGarage(true, response.CityID, rank, response.EventRewards);
  };
  // Covers failure only, because the result callback starts the timer itself. Should both run, the
  // later start replaces the earlier one and the screen is still dismissed once.
  const auto finished = [this, alive](bool success) {
    if (alive.lock() && !success) StartDismissTimer();
  };
  // Kept in a field, so the handler outlives this call while the claim is under way.
  claimHandler_ = TurfWarScreenParts::MakeClaimHandler(
      manager_->CurrentTurfWarEvent->Type == TurfWarEventType::TurfWar, result, finished);
  VCTurfWarEventStore::SharedInstance().HandleClaimForEventID(manager_->CurrentTurfWarEvent->TurfWarEventID,
                                                              city_->TurfWarCityID, claimHandler_);
}

void WorldMapTurfWarPrizesView::SeePrizeCarClicked() {
  // Started ahead of the checks, so the screen closes after the delay even when there turns out to
  // be no car to show.
  StartDismissTimer();
  if (!manager_) return;
  const auto& current = manager_->CurrentTurfWarEvent;
  const auto prize = GrandPrize(current.get());
  // The prize is looked up again at click time and may differ from the one drawn, so its kind is
  // checked again.
  if (!prize || prize->EnumID() != Item::AwardableEnum::RewardCar) return;
  TurfWarScreenParts::ShowPrizeCar("WorldMapTurfWarPrizesView", manager_, current, city_, prize, false,
                                   WorldMapTurfWarScreenTexts::LoadingPrizeCarKey,
                                   TurfWarScreenParts::PrizeCarEntry::Push);
}

// Drops a timer that is already pending, so there is at most one; a second click starts the 100 ms
// again.
void WorldMapTurfWarPrizesView::StartDismissTimer() {
  dismissTimer_.Delete();
  dismissTimer_ = UnityTimer::StartTimer(
      [alive = std::weak_ptr<bool>(alive_), this] {
        if (alive.lock()) TimedDismiss();
      },
      WorldMapTurfWarScreenTexts::kDismissDelayMs);
}

void WorldMapTurfWarPrizesView::TimedDismiss() {
  dismissTimer_.Delete();
  // The commander is not told which screen to dismiss, so a timer must not outlive this one. The
  // call comes last because it may take the screen down.
  NavigationCommander::SharedInstance().PerformDismiss();
}

// ---- Ranks ---------------------------------------------------------------------------------------

WorldMapTurfWarRanksView::WorldMapTurfWarRanksView() = default;
// As with the prizes screen, only the base part is copied; the ranking source is made by the
// copy's own LoadWithData.
WorldMapTurfWarRanksView::WorldMapTurfWarRanksView(const WorldMapTurfWarRanksView& other)
    : WorldMapTurfWarScreen(other) {}
WorldMapTurfWarRanksView::~WorldMapTurfWarRanksView() = default;

// Takes the event and the city as ready objects, where the prizes screen looks its city up by id.
void WorldMapTurfWarRanksView::LoadWithData(const NavigationData& data) {
  LoadCommonData(data);
  ranking_ = std::make_unique<VCTurfWarLeaderboardRankingDataSource>(manager_.get());
  event_ = data.Object<TurfWarEvent>(K::TurfWarRanksEventDataKey);
  city_ = data.Object<TurfWarCity>(K::TurfWarRanksCityDataKey);
  if (data.is_object()) {
    const auto previous = data.find(K::TurfWarPreviousEventDataKey);
    // Anything but a real boolean, such as the number 1, leaves the flag as it was.
    if (previous != data.end() && previous->is_boolean()) previousEvent_ = previous->get<bool>();
  }
}

void WorldMapTurfWarRanksView::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  CurrentHeader = ObjectAtPath(transform(), WorldMapTurfWarScreenTexts::kCurrentHeader);
  PreviousHeader = ObjectAtPath(transform(), WorldMapTurfWarScreenTexts::kPreviousHeader);
  PreviousDateLabel = ComponentAtPath<UILabel>(transform(), WorldMapTurfWarScreenTexts::kPreviousDate);
  ListPanel = ComponentAtPath<UIPanel>(transform(), WorldMapTurfWarScreenTexts::kScrollView);
  ScrollView = ComponentAtPath<UIScrollView>(transform(), WorldMapTurfWarScreenTexts::kScrollView);
  // Remembered before the list has been scrolled; Refresh brings the list back to this position.
  if (UIScrollView* scroll = ScrollView.Get()) scrollOrigin_ = scroll->transform()->localPosition;
  Table = ComponentAtPath<UITable>(transform(), WorldMapTurfWarScreenTexts::kTable);
  FollowScreenSize(ListPanel);
  // The stretch and anchors are applied again from the new size.
  UIUtilities::DisableStretch(gameObject());
  UIUtilities::DisableAnchors(gameObject());
  UIUtilities::EnableStretch(gameObject());
  UIUtilities::EnableAnchors(gameObject());
  FindBackButton();
}

void WorldMapTurfWarRanksView::Initialize() {
  // Keeps a second call from registering the observer again, which would refresh the list twice
  // for one notification.
  if (observing_) return;
  observing_ = true;
  NSNotificationCenter::DefaultCenter().AddObserver<&WorldMapTurfWarRanksView::TurfWarUpdate>(
      this, TurfWarNotifications::PrizesLoaded);
}

void WorldMapTurfWarRanksView::ViewDidLoad() {
  WorldMapTurfWarScreen::ViewDidLoad();
  Refresh();
  // Exactly one of the two headers shows, and the date span is filled in only for a previous
  // event.
  SetActive(CurrentHeader, !previousEvent_);
  SetActive(PreviousHeader, previousEvent_);
  if (previousEvent_ && event_) SetText(PreviousDateLabel, TurfWarEventDateSpan(*event_));
}

void WorldMapTurfWarRanksView::OnDestroy() {
  // The rows are removed through the ranking source, so this has to come before the source is
  // released.
  if (UITable* table = Table.Get(); table && ranking_) ranking_->ClearTable(*table);
  ranking_.reset();
  observing_ = false;
  WorldMapTurfWarScreen::OnDestroy();
}

void WorldMapTurfWarRanksView::ListResized() {
  if (ranking_) ranking_->UpdateItemsDimensions(listWidth_);
}

// Rebuilds the list and scrolls it back to the start. The count goes up even for a call that
// returns early for want of a table or a source.
void WorldMapTurfWarRanksView::Refresh() {
  ++refreshes_;
  UITable* table = Table.Get();
  if (!ranking_ || !table) return;
  ranking_->ClearTable(*table);
  // The table has been cleared by now, so with no event or city no new rankings are loaded before
  // the table is filled.
  if (event_ && city_) ranking_->LoadRankingsForTurfWarCity(*event_, *city_);
  ranking_->LoadTable(*table, listWidth_);
  table->repositionNow = true;
  table->Reposition();
  if (UIScrollView* scroll = ScrollView.Get()) {
    // Spring and momentum are stopped before the move, or they would carry the list on from where
    // it was put. With an origin of y 0 and the list now at y 120, the relative move is -120.
    scroll->DisableSpring();
    scroll->currentMomentum = Vector3::zero();
    scroll->MoveRelative(scrollOrigin_ - scroll->transform()->localPosition);
  }
}

void WorldMapTurfWarRanksView::TurfWarUpdate(const NSNotification& notification) {
  // Only a prize notification carrying a leg of the current event refreshes the list; the states
  // post theirs without one, so the list stays as it opened.
  const auto leg = TurfWarNotifications::LegOf(notification);
  if (!leg || !manager_ || !manager_->CurrentTurfWarEvent) return;
  // The id is compared with the manager's current event, not with event_. A screen showing a
  // previous event therefore refreshes too, but still lists the ranks of its own event.
  if (leg->TurfWarEventID == manager_->CurrentTurfWarEvent->TurfWarEventID) Refresh();
}

// An event that starts and ends on the same day shows that date on both sides of the separator.
std::string WorldMapTurfWarRanksView::TurfWarEventDateSpan(const TurfWarEvent& event) {
  return DateText(event.StartDate) + WorldMapTurfWarScreenTexts::kDateSeparator + DateText(event.EndDate);
}

// ---- How to play ---------------------------------------------------------------------------------

void WorldMapTurfWarSplashScreenView::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  FindBackButton();
  TitleLabel = ComponentAtPath<UILabel>(transform(), WorldMapTurfWarScreenTexts::kTitleLabel);
  // Row 2, for example, looks for "Legs/2/Date" and "Legs/2/Name".
  for (int i = 0; i < kLegRows; ++i) {
    const std::string row = std::string(WorldMapTurfWarScreenTexts::kLegsRoot) + "/" + std::to_string(i) + "/";
    LegDates[i] = ComponentAtPath<UILabel>(transform(), row + WorldMapTurfWarScreenTexts::kLegDate);
    LegNames[i] = ComponentAtPath<UILabel>(transform(), row + WorldMapTurfWarScreenTexts::kLegName);
  }
  PrizeCountLabel = ComponentAtPath<UILabel>(transform(), WorldMapTurfWarScreenTexts::kPrizeCount);
  Background = ComponentAtPath<UITexture>(transform(), WorldMapTurfWarScreenTexts::kBackground);
  Tint = ComponentAtPath<UIWidget>(transform(), WorldMapTurfWarScreenTexts::kTint);
}

// Writes straight to the labels, tint and background, so GetUIComponents has to have found them
// beforehand. With a manager, the rows are first filled from its current event, then SetupLayout
// fills them again from the event chosen here.
void WorldMapTurfWarSplashScreenView::LoadWithData(const NavigationData& data) {
  LoadCommonData(data);
  if (manager_) SetupTurfWarEvents();
  event_ = data.Object<TurfWarEvent>(K::TurfWarEventDataKey);
  // The event in the data wins; the manager's current one is used only when the data has none.
  if (!event_ && manager_) event_ = manager_->CurrentTurfWarEvent;
  SetupLayout();
}

void WorldMapTurfWarSplashScreenView::SetupTurfWarEvents() {
  SetupLegRows(manager_ ? manager_->CurrentTurfWarEvent.get() : nullptr);
  SetupPrizeCount();
}

void WorldMapTurfWarSplashScreenView::SetupLayout() {
  const bool showdown = manager_ && manager_->EventType() == TurfWarEventType::RacerShowdown;
  SetText(TitleLabel, Localization::Get(showdown ? WorldMapTurfWarScreenTexts::RacerShowdownHowToPlayTitleKey : WorldMapTurfWarScreenTexts::TurfWarHowToPlayTitleKey));
  SetupLegRows(event_.get());
  SetupPrizeCount();
  SetHowToPlayBackground(event_.get());
}

// An event with two legs fills rows 0 and 1 and hides the rest, and legs beyond kLegRows are not
// shown. Visibility is set both ways, so a second call with another event brings hidden rows back.
void WorldMapTurfWarSplashScreenView::SetupLegRows(const TurfWarEvent* event) {
  const auto* legs = event && event->TurfWarEventLegs ? &*event->TurfWarEventLegs : nullptr;
  for (int i = 0; i < kLegRows; ++i) {
    // The index is checked against the list's size first, and a null entry in the list counts as a
    // missing leg.
    const auto leg = legs && static_cast<size_t>(i) < legs->size() ? (*legs)[static_cast<size_t>(i)] : nullptr;
    SetActive(LegDates[i].Get(), leg != nullptr);
    SetActive(LegNames[i].Get(), leg != nullptr);
    if (!leg) continue;
    SetText(LegDates[i], DateText(leg->StartDate));
    SetText(LegNames[i], leg->Name.value_or(""));
  }
}

// Takes the highest Max among the cached board's tiers: tiers ending at 1, 10 and 50 give 50, in
// whatever order they come. With no event, no cached board or no tiers the count is 0.
void WorldMapTurfWarSplashScreenView::SetupPrizeCount() {
  int32_t count = 0;
  // Mixing the member with nullptr makes the conditional yield a temporary copy. Binding it to a
  // const reference keeps that copy, and so the event, alive to the end of the method.
  const auto& current = manager_ ? manager_->CurrentTurfWarEvent : nullptr;
  if (current) {
    if (const auto* nodes = CachedCityNodes(current->TurfWarEventID, manager_->GetCurrentEventCityIndex())) {
      for (const auto& node : *nodes) {
        const auto& tier = node ? node->LeaderboardTier() : nullptr;
        if (tier) count = std::max(count, tier->Max);
      }
    }
  }
  const bool showdown = manager_ && manager_->EventType() == TurfWarEventType::RacerShowdown;
  SetText(PrizeCountLabel, FormatPlaceholders(Localization::Get(showdown ? WorldMapTurfWarScreenTexts::RacerShowdownPrizeCountKey
                                                                         : WorldMapTurfWarScreenTexts::TurfWarPrizeCountKey),
                                              {TurfWarTextHelpers::Grouped(count)}));
}

void WorldMapTurfWarSplashScreenView::SetHowToPlayBackground(const TurfWarEvent* event) {
  // The kind comes from the event here, while the title and prize count take it from the manager.
  // Without an event the turf-war tint and picture are used.
  const bool showdown = event && event->Type == TurfWarEventType::RacerShowdown;
  if (UIWidget* tint = Tint.Get()) tint->color = showdown ? WorldMapTurfWarScreenTexts::kRacerShowdownTint : WorldMapTurfWarScreenTexts::kTurfWarTint;
  UITexture* background = Background.Get();
  if (!background) return;
  const std::string path = PicturePath(showdown ? WorldMapTurfWarScreenTexts::kRacerShowdownPicture : WorldMapTurfWarScreenTexts::kTurfWarPicture);
  // A missing picture is logged and the texture already on the background stays; the tint has been
  // set by then and applies either way.
  if (!Resources::HasAsset(path)) {
    JUVLog::Error("WorldMapTurfWarSplashScreenView: no picture at " + path);
    return;
  }
  background->mainTexture = Resources::Load<Texture2D>(path);
}

// ---- No-team popup -------------------------------------------------------------------------------

void VCTurfWarNoTeamSplashView::GetUIComponents() {
  ImageView = ComponentAtPath<UITexture>(transform(), WorldMapTurfWarScreenTexts::kPopupImage);
  JoinTeamButton = ComponentAtPath<UIEventButton>(transform(), WorldMapTurfWarScreenTexts::kJoinTeamButton);
  SeeEventButton = ComponentAtPath<UIEventButton>(transform(), WorldMapTurfWarScreenTexts::kSeeEventButton);
  const Handle<VCTurfWarNoTeamSplashView> self = ObjectMap::HandleOf(this);
  using S = VCTurfWarNoTeamSplashView;
  ConnectClick(JoinTeamButton, self, [](S& s, UIEventButton* sender) { s.OnJoinTeamClick(sender); });
  ConnectClick(SeeEventButton, self, [](S& s, UIEventButton* sender) { s.OnSeeEventClick(sender); });
  AbstractPopup::GetUIComponents();
}

// Plays the click sound and reports to the delegate if there is one; what follows the click,
// closing included, is left to the delegate.
void VCTurfWarNoTeamSplashView::OnJoinTeamClick(Component* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  if (Delegate) Delegate->NoTeamSplashScreenJoinTeamClick();
}

void VCTurfWarNoTeamSplashView::OnSeeEventClick(Component* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  if (Delegate) Delegate->NoTeamSplashScreenSeeEventClick();
}

// Only tells the delegate that closing was asked for; nothing in this method takes the popup down.
void VCTurfWarNoTeamSplashView::ClosePopup() {
  if (Delegate) Delegate->NoTeamSplashScreenClose();
}

void VCTurfWarNoTeamSplashView::OnDestroy() {
  // Lets go of the popup's hold on its picture while the widget can still be reached, before the
  // base class tears down.
  if (UITexture* image = ImageView.Get()) image->mainTexture.reset();
  AbstractPopup::OnDestroy();
}
