/*
 * Runs the screen that lists a city's prizes with its owner, the grand prize and one action for
 * the player. LoadWithData resolves the event and the city and creates the prize data source;
 * GetUIComponents finds the parts that later steps fill. ConfigureView is the single redraw,
 * called when the view has loaded and again on turf-war notifications: it hides the variable
 * parts, then shows those that fit the manager's state. Claim replies and the dismiss timer can
 * arrive late, so they check alive_ before touching the screen.
 */
#include "teams/turf_war/world_map_turf_war_prizes_view.h"

#include <limits>
#include <memory>
#include <string>

#include "campaign/worldmap/world_map_texts.h"
#include "dealership/inventory/inventory_cells.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "model/inventory_item.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "teams/turf_war/turf_war_screen_parts.h"
#include "teams/turf_war/turf_war_texts.h"
#include "teams/turf_war/vc_turf_war_leaderboard_view_controller.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "teams/turf_war/world_map_turf_war_screen_texts.h"

namespace {

namespace K = WorldMapTexts;

using TurfWarScreenParts::CachedPrizeBoard;
using TurfWarScreenParts::ConnectClick;
using TurfWarScreenParts::PlayerHasTeam;
using TurfWarScreenParts::SetActive;
using TurfWarScreenParts::SetText;

// Gives null for a missing or empty list. A null first entry is passed on as it is, so callers
// test the result once for all three cases.
std::shared_ptr<TurfWarCity> FirstCityOf(const TurfWarEvent& event) {
  return event.TurfWarCities && !event.TurfWarCities->empty() ? event.TurfWarCities->front() : nullptr;
}

}  // namespace

WorldMapTurfWarPrizesView::WorldMapTurfWarPrizesView() = default;
// Only the base is copied. The members of this class start from their defaults, so a clone loads
// its own data, finds its own parts and registers its own observers.
WorldMapTurfWarPrizesView::WorldMapTurfWarPrizesView(const WorldMapTurfWarPrizesView& other)
    : WorldMapTurfWarScreen(other) {}
WorldMapTurfWarPrizesView::~WorldMapTurfWarPrizesView() = default;

void WorldMapTurfWarPrizesView::LoadWithData(const NavigationData& data) {
  // Runs before manager_ is read for the prize data source on the next line.
  LoadCommonData(data);
  prizes_ = std::make_unique<VCTurfWarLeaderboardPrizesDataSource>(manager_.get());
  event_ = data.Object<TurfWarEvent>(K::TurfWarEventDataKey);
  // -1 stands for no city. An id is accepted only as a whole number from 0 to the int32 maximum: 5
  // is taken, while -3 or 3000000000 leaves -1.
  int32_t cityID = -1;
  if (data.is_object()) {
    const auto city = data.find(K::TurfWarCityDataKey);
    if (city != data.end() && city->is_number_integer()) {
      // Read as 64 bits so that the range is checked before the value is narrowed.
      const auto id = city->get<int64_t>();
      if (id >= 0 && id <= std::numeric_limits<int32_t>::max()) cityID = static_cast<int32_t>(id);
    }
  }
  city_ = cityID >= 0 ? StaticDataManager::SharedInstance().GetTurfWarCityByTurfWarCityID(cityID) : nullptr;
  // Rewards belong to a pair of event and city, so nothing is requested unless both were resolved.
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
  // The action buttons share one name and are told apart by the group above them. DisableButtons
  // and ShowGroupOf rely on this layout, since they reach the group as the button's direct parent.
  const std::string button = std::string("/") + TurfWarTexts::kActionButtonName;
  RaceButton = ComponentAtPath<UIEventButton>(transform(), TurfWarTexts::kRaceGroup + button);
  JoinTeamButton = ComponentAtPath<UIEventButton>(transform(), TurfWarTexts::kJoinTeamGroup + button);
  IneligibleButton = ComponentAtPath<UIEventButton>(transform(), TurfWarTexts::kIneligibleGroup + button);
  ClaimButton = ComponentAtPath<UIEventButton>(transform(), TurfWarTexts::kClaimGroup + button);
  CheckingIndicator = ObjectAtPath(transform(), TurfWarTexts::kCheckingIndicator);
  NoActionPanel = ObjectAtPath(transform(), TurfWarTexts::kNoAction);
  CalculatingPanel = ObjectAtPath(transform(), TurfWarTexts::kCalculatingIndicator);
  // Has to follow the lookup of ListPanel above.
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
  // Keeps a second call from registering the observers twice, which would run each update twice.
  // OnDestroy clears the flag.
  if (observing_) return;
  observing_ = true;
  auto& center = NSNotificationCenter::DefaultCenter();
  // These notifications share one handler that redraws everything. The start of an eligibility
  // check has its own, because there is no result to draw yet and only an indicator is needed.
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
  SetText(PerkLabel, city_ ? city_->PerkDescription.value_or("") : std::string());
  // The owner's logo is asked with the player's id and the owning team's id, as it always was.
  TurfWarScreenParts::ShowCityOwner(city_.get(), OwnerLabel, OwnerAvatar.Get(), Localization::Get(WorldMapTurfWarScreenTexts::NoOwnerKey),
                                    [](const std::string& team) {
                                      // Without a signed-in player the first id is empty.
                                      const auto user = UserDataManager::SharedInstance().SignedInUser();
                                      return std::pair{user ? user->UserID : std::string(), team};
                                    });
  ConfigureView();
}

void WorldMapTurfWarPrizesView::OnDestroy() {
  // The timer goes first, so that it cannot dismiss a screen that is being torn down. The table is
  // cleared through prizes_ and therefore before prizes_ is released.
  dismissTimer_.Delete();
  if (UITable* table = Table.Get(); table && prizes_) prizes_->ClearTable(*table);
  prizes_.reset();
  observing_ = false;
  WorldMapTurfWarScreen::OnDestroy();
}

void WorldMapTurfWarPrizesView::ListResized() {
  // The data source exists only from LoadWithData to OnDestroy; a resize outside that span is
  // ignored.
  if (prizes_) prizes_->UpdateItemsDimensions(listWidth_);
}

// The starting point of each ConfigureView: with these parts hidden, a branch there only has to
// switch on its own. For an action the whole group is hidden, so whatever surrounds the button
// disappears with it.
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

// Activates both the group and the button, since a button is visible only when its parent is
// active too.
void WorldMapTurfWarPrizesView::ShowGroupOf(const Handle<UIEventButton>& button) {
  if (UIEventButton* b = button.Get()) {
    SetActive(b->transform()->parent()->gameObject(), true);
    SetActive(b, true);
  }
}

// Reads the cached prize board for the event and this city and requests nothing. The prize can be
// missing at first and appear on a later redraw, such as the one after PrizesLoaded.
std::shared_ptr<IInventoryItemMysteryBoxListable> WorldMapTurfWarPrizesView::GrandPrize(const TurfWarEvent* event) const {
  if (!event || !city_) return nullptr;
  return VCTurfWarManager::GetEventGrandPrizeCarForLeaderboardArray(
      CachedPrizeBoard(event->TurfWarEventID, city_->TurfWarCityID));
}

// Safe to repeat, because it starts by hiding what an earlier call may have shown. The grand
// prize, the action and the prize table are handled one after another, and a missing prize does
// not stop the other two.
void WorldMapTurfWarPrizesView::ConfigureView() {
  DisableButtons();
  if (const auto prize = GrandPrize(event_.get())) {
    if (prize->EnumID() == Item::AwardableEnum::RewardCar) {
      SetActive(CarGroup, true);
      const auto* car = dynamic_cast<const IInventoryItemTurfWarRewardCarListable*>(prize.get());
      // If the prize does not offer a reward car, colour and wrap fall back to 0 and the picture
      // still loads by the prize's id.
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
        // Hidden here because DisableButtons does not touch the box picture, and an earlier redraw
        // may have left it showing.
        SetActive(MysteryBoxPrize.Get(), false);
        if (InventoryItemImageView* item = ItemPrize.Get()) item->ConfigWithInventoryItem(prize, "", nullptr);
      }
      SetText(GrandPrizeName, prize->ListingDescription());
    }
  }
  // The missing manager is tested first because the later branches, with the two helpers they
  // call, use manager_ without asking again.
  if (!manager_) {
    SetActive(NoActionPanel, true);
  } else if (!PlayerHasTeam() && manager_->EventType() != TurfWarEventType::RacerShowdown) {
    // A turf war is fought by teams: without one the player is offered a team in every state.
    ShowGroupOf(JoinTeamButton);
  } else {
    // Outside the running, validating and ended states there is nothing to do, so the default
    // shows the no-action panel.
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
    // The old rows are cleared before loading, so that repeated updates do not pile up copies of
    // the list.
    prizes_->ClearTable(*table);
    prizes_->LoadTable(*table, listWidth_);
    table->repositionNow = true;
    table->Reposition();
  }
}

// Needs a manager; ConfigureView calls it only after checking for one. Without a signed-in player
// or a current car the ineligible button is shown, the same as for a car the leg does not admit.
void WorldMapTurfWarPrizesView::ConfigureLiveActionButton() {
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  const auto car = user ? BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get()) : nullptr;
  // The manager judges a car by its catalogue id alone.
  ShowGroupOf(car && manager_->IsCarIDEligibleForCurrentTurfWarEventLeg(car->CarID) ? RaceButton : IneligibleButton);
}

// Also relies on ConfigureView's check of the manager. The question is put for the first city of
// the manager's current event, and a missing event or city leads to the no-action panel.
void WorldMapTurfWarPrizesView::ConfigureClaimButton() {
  const auto& current = manager_->CurrentTurfWarEvent;
  const auto first = current ? FirstCityOf(*current) : nullptr;
  if (first && VCTurfWarEventStore::SharedInstance().IsTurfWarPrizeClaimableForEventID(current->TurfWarEventID,
                                                                                        first->TurfWarCityID)) {
    ShowGroupOf(ClaimButton);
  } else {
    SetActive(NoActionPanel, true);
  }
}

void WorldMapTurfWarPrizesView::CheckCarEligibility(const NSNotification& /*notification*/) {
  // A present team id counts here, even an empty one.
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  // The indicator is added without hiding the action already shown. The redraw that follows
  // CarEligible or CarIneligible hides it again through DisableButtons.
  if (user && user->TeamID()) SetActive(CheckingIndicator, true);
}

void WorldMapTurfWarPrizesView::TurfWarUpdate(const NSNotification& /*notification*/) {
  // The rewards are asked for again before the redraw, because ConfigureView fills its table from
  // the data source. If the manager, its event or the city is missing, the redraw still runs with
  // what is there.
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
  // Disabled before the call, so that further taps on the button do not start it again.
  if (sender) sender->SetEnabled(false);
  if (manager_) manager_->ShowCarInEligible(sender);
}

// Two callbacks cover the outcome. The first handles the claim's response, starting the dismiss
// timer and showing the rewards popup; the second starts the timer only when the claim failed.
void WorldMapTurfWarPrizesView::OnClaim() {
  if (!manager_ || !manager_->CurrentTurfWarEvent || !city_) return;
  const std::weak_ptr<bool> alive = alive_;
  const auto result = [this, alive](bool, const TurfWarClaimResponse& response) {
    // The screen may be gone when the response comes, so alive_ is tested before any use of this.
    if (!alive.lock()) return;
    StartDismissTimer();
    // A response without a team score gives rank 0, where a real rank starts at 1.
    const int64_t rank = response.TeamLeaderboardScore ? response.TeamLeaderboardScore->Rank : 0;
    if (manager_) manager_->DisplayTurfWarClaimCarPopupInGarage(true, response.CityID, rank, response.EventRewards);
  };
  const auto finished = [this, alive](bool success) {
    // Success is left alone here, because the response callback starts the timer itself.
    if (alive.lock() && !success) StartDismissTimer();
  };
  // The handler is told whether the event is a turf war, as opposed to a racer showdown.
  claimHandler_ = TurfWarScreenParts::MakeClaimHandler(
      manager_->CurrentTurfWarEvent->Type == TurfWarEventType::TurfWar, result, finished);
  VCTurfWarEventStore::SharedInstance().HandleClaimForEventID(manager_->CurrentTurfWarEvent->TurfWarEventID,
                                                              city_->TurfWarCityID, claimHandler_);
}

void WorldMapTurfWarPrizesView::SeePrizeCarClicked() {
  // Started before the checks, so a click restarts the delay even when there is no car to show.
  StartDismissTimer();
  if (!manager_) return;
  const auto& current = manager_->CurrentTurfWarEvent;
  const auto prize = GrandPrize(current.get());
  // The button concerns a car only; a missing prize or another kind of item ends the click here.
  if (!prize || prize->EnumID() != Item::AwardableEnum::RewardCar) return;
  TurfWarScreenParts::ShowPrizeCar("WorldMapTurfWarPrizesView", manager_, current, city_, prize, false,
                                   WorldMapTurfWarScreenTexts::LoadingPrizeCarKey,
                                   TurfWarScreenParts::PrizeCarEntry::Push);
}

void WorldMapTurfWarPrizesView::StartDismissTimer() {
  // Dropping the old timer first leaves at most one pending, so each call starts the full delay
  // anew. A claim answered halfway through a running delay waits the whole delay again.
  dismissTimer_.Delete();
  dismissTimer_ = UnityTimer::StartTimer(
      [alive = std::weak_ptr<bool>(alive_), this] {
        // Tested before this is used, in case the timer fires after the screen has gone.
        if (alive.lock()) TimedDismiss();
      },
      WorldMapTurfWarScreenTexts::kDismissDelayMs);
}

void WorldMapTurfWarPrizesView::TimedDismiss() {
  // The timer is released before the dismissal, which may tear this screen down.
  dismissTimer_.Delete();
  NavigationCommander::SharedInstance().PerformDismiss();
}
