/*
 * Answers what screens ask about the live event from the held event objects and the server clock,
 * and carries out the actions those screens start. SetState swaps the states, HandleTimerLoop
 * passes each tick to the current one, and UpdateEventList replaces the three events and announces
 * it. The event queries are worked out afresh on every call, so an answer can change as time
 * passes without any notification. Rank and prize lookups read the event store's caches under a
 * key made from the event and city ids. Initialize has to come first, since ticks are dropped
 * while there is no state.
 */
#include "teams/turf_war/vc_turf_war_manager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "api/vc_web_turf_wars_requests.h"
#include "app/app_notifications.h"
#include "app/unity/unity_helper.h"
#include "dealership/showroom/dealership_view.h"
#include "dealership/showroom/showroom_texts.h"
#include "dealership/showroom/vc_dealership_tree_builders.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "lobby/join/join_race_chat_helper.h"
#include "model/car.h"
#include "model/extra_login_info.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "player/user_data_manager.h"
#include "teams/turf_war/event_rewards.h"
#include "teams/turf_war/leaderboard_reward_list_item_node.h"
#include "teams/turf_war/turf_war_event_car_validator.h"
#include "teams/turf_war/turf_war_services.h"
#include "teams/turf_war/turf_war_texts.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/alerts/juv_alert_view_bold.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/team_screen_texts.h"
#include "ui/widgets/ui_event_button.h"

VCTurfWarManager::VCTurfWarManager(TurfWarEventType type) : type_(type) {}

// The joiner is made on first use and then kept, so Race works whether or not Initialize has run.
JoinRaceChatHelper& VCTurfWarManager::RaceRoomJoiner() {
  if (!joiner_) joiner_ = std::make_unique<JoinRaceChatHelper>();
  return *joiner_;
}

VCTurfWarManager::~VCTurfWarManager() {
  // Only the current state still needs Exit here; those in retired_ had theirs when SetState
  // replaced them.
  if (state_) state_->Exit();
}

void VCTurfWarManager::Initialize() {
  const auto extras = UserDataManager::SharedInstance().ExtraLoginInfo;
  // Only the first status is used. With no extras or an empty list it becomes null, which
  // TurfWarPrizeClaimStateForCurrentEvent reports as kRefused.
  CurrentTurfWarEventStatus =
      extras && !extras->TurfWarStatuses.empty() ? extras->TurfWarStatuses.front() : nullptr;
  qualifier_.ClearEligibleUserCarIDs();
  RaceRoomJoiner();
  // Enter runs inside this call, so the status, the cleared car ids and the joiner are put in
  // place before it.
  SetState(std::make_unique<VCTurfWarStateBackground>());
  NSNotificationCenter::DefaultCenter()
      .AddObserver<&VCTurfWarManager::ApplicationEnteredBackground>(
          this, AppNotifications::ApplicationEnteredBackgroundNotification);
}

void VCTurfWarManager::SetState(std::unique_ptr<VCTurfWarStateAbstract> state) {
  // The old state leaves before the new one enters; it is destroyed only afterwards, since a
  // state may switch the manager from inside its own handler.
  std::unique_ptr<VCTurfWarStateAbstract> old = std::move(state_);
  // While Exit runs state_ is already null, so State() gives null and a tick would be ignored.
  if (old) old->Exit();
  state_ = std::move(state);
  if (state_) state_->Enter(*this);
  retired_.push_back(std::move(old));
  // A retired state outlives three more switches and goes with the fourth: with A, B, C and D
  // held, adding E destroys A. A handler that has switched state may therefore still use its own
  // members until then.
  if (retired_.size() > 4) retired_.erase(retired_.begin());
}

void VCTurfWarManager::HandleTimerLoop() {
  // A tick that arrives during a reload is dropped, not saved up for later.
  if (!state_ || TurfWarReloading::Get().IsReloading()) return;
  state_->HandleTimerInterrupt(*this);
}

void VCTurfWarManager::ApplicationEnteredBackground() {
  UserDataManager::SharedInstance().ScheduleTurfWarOfflineMessages();
}

void VCTurfWarManager::UpdateEventList(std::shared_ptr<TurfWarEvent> previous,
                                       std::shared_ptr<TurfWarEvent> current,
                                       std::shared_ptr<TurfWarEvent> next) {
  PrevTurfWarEvent = std::move(previous);
  CurrentTurfWarEvent = std::move(current);
  NextTurfWarEvent = std::move(next);
  // Posted after all three events are set, so an observer that reads them never sees old and new
  // mixed. The manager goes along as extra info because the notification name is not tied to an
  // event type.
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      TurfWarNotifications::EventListUpdated, this);
}

bool VCTurfWarManager::IsReady() const {
  return UserDataManager::SharedInstance().ExtraLoginInfo != nullptr;
}

double VCTurfWarManager::Now() const { return GameTimer::SharedInstance().GetTime(); }

// Both ends of the running window count. With a start of 100, an end of 200 and prizes claimable
// from 260, times 100 and 200 give kRunning, 230 gives kValidating and 260 gives kEnded. A time
// before the start, such as 50, fails the first test and gives kValidating too.
int32_t VCTurfWarManager::GetCurrentEventState() const {
  if (!CurrentTurfWarEvent) return kNoEvent;
  const TurfWarEvent& event = *CurrentTurfWarEvent;
  const double now = Now();
  if (event.StartDate <= now && now <= event.EndDate) return kRunning;
  return now < event.PrizesClaimableFrom() ? kValidating : kEnded;
}

// Takes the last leg in list order that has started, so the list has to be sorted by start: with
// starts at 100, 200 and 300, time 250 gives the second. The end date is not looked at, so between
// legs or after the last one the result is a leg that is already over, and callers who care must
// check EndDate.
std::shared_ptr<TurfWarEventLeg> VCTurfWarManager::FindCurrentEventLeg() const {
  if (!CurrentTurfWarEvent || !CurrentTurfWarEvent->TurfWarEventLegs) return nullptr;
  const double now = Now();
  std::shared_ptr<TurfWarEventLeg> current;
  for (const auto& leg : *CurrentTurfWarEvent->TurfWarEventLegs) {
    if (leg && leg->StartDate < now) current = leg;
  }
  return current;
}

std::shared_ptr<TurfWarEventLeg> VCTurfWarManager::FindCurrentEventLegIfEventLive() const {
  return GetCurrentEventState() == kRunning ? FindCurrentEventLeg() : nullptr;
}

int32_t VCTurfWarManager::GetCurrentEventLegIndex() const {
  if (!CurrentTurfWarEvent || !CurrentTurfWarEvent->TurfWarEventLegs) return -1;
  const auto& legs = *CurrentTurfWarEvent->TurfWarEventLegs;
  const double now = Now();
  for (size_t i = 0; i < legs.size(); ++i) {
    if (legs[i] && legs[i]->StartDate <= now && now <= legs[i]->EndDate) {
      return static_cast<int32_t>(i);
    }
  }
  // Reached when no leg covers the present moment, and then the last index is given: 2 for three
  // legs. An empty list gives 0 - 1 = -1, the same as having no event.
  return static_cast<int32_t>(legs.size()) - 1;
}

std::shared_ptr<TurfWarCity> VCTurfWarManager::CurrentEventCity() const {
  if (!CurrentTurfWarEvent || !CurrentTurfWarEvent->TurfWarCities ||
      CurrentTurfWarEvent->TurfWarCities->empty()) {
    return nullptr;
  }
  // The first entry may itself be null, so callers test the result even when the list is not
  // empty.
  return CurrentTurfWarEvent->TurfWarCities->front();
}

int32_t VCTurfWarManager::GetCurrentEventCityID() const {
  const auto city = CurrentEventCity();
  // The warning is kept for an event that lacks a city; having no current event is an ordinary
  // case and returns -1 silently.
  if (CurrentTurfWarEvent && !city) {
    JUVLog::Warning("VCTurfWarManager: the current event " +
                    std::to_string(CurrentTurfWarEvent->TurfWarEventID) + " has no cities");
  }
  return city ? city->TurfWarCityID : -1;
}

int32_t VCTurfWarManager::GetCurrentEventCityCampaignOrder() const {
  const auto city = CurrentEventCity();
  return city ? city->CampaignOrder : -1;
}

int32_t VCTurfWarManager::TurfWarPrizeClaimStateForCurrentEvent() const {
  return CurrentTurfWarEventStatus ? CurrentTurfWarEventStatus->State
                                   : VCTurfWarEventStore::kRefused;
}

int32_t VCTurfWarManager::GetTeamRankForTurfWarEvent() const {
  const auto city = CurrentEventCity();
  // A city is only found through CurrentTurfWarEvent, so this test also guards the uses of the
  // event below.
  if (!city) return 0;
  const auto& boards = VCTurfWarEventStore::SharedInstance().TeamLeaderboards;
  const auto board = boards.find(
      VCTurfWarEventStore::GenerateEventID(CurrentTurfWarEvent->TurfWarEventID, city->TurfWarCityID));
  if (board == boards.end()) return 0;
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  if (!user) return 0;
  // A score's TeamID field holds the id of whoever is ranked: the team in a team turf war,
  // otherwise the player. The event's own type decides which id is looked for.
  const std::optional<std::string> identity =
      CurrentTurfWarEvent->Type == TurfWarEventType::TurfWar ? user->TeamID()
                                                            : std::optional(user->UserID);
  for (const auto& score : board->second) {
    if (score && score->TeamID == identity) {
      // Clamping keeps a huge 64-bit rank from wrapping in the narrower type: 3,000,000,000
      // becomes 2,147,483,647 and not a negative number.
      return static_cast<int32_t>(std::clamp<int64_t>(score->Rank,
                                                      std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
    }
  }
  return 0;
}

std::shared_ptr<LeaderboardTierReward> VCTurfWarManager::GetMostValuableRewardForTurfWarCity(
    int32_t eventID, int32_t cityID, int64_t rank) const {
  const auto& rewards = VCTurfWarEventStore::SharedInstance().TeamRewards;
  const auto nodes = rewards.find(VCTurfWarEventStore::GenerateEventID(eventID, cityID));
  if (nodes == rewards.end()) return nullptr;
  for (const auto& node : nodes->second) {
    const auto& tier = node ? node->LeaderboardTier() : nullptr;
    // Both tier bounds are inclusive: a tier of 1 to 10 holds rank 10, while rank 11 goes on to
    // the next node. A matching tier without rewards is passed over as well.
    if (!tier || tier->Min > rank || tier->Max < rank) continue;
    const auto& list = node->LeaderboardTierRewards();
    if (list.empty()) continue;
    for (const auto& reward : list) {
      if (reward && reward->Featured) return reward;
    }
    // With no featured reward in the tier, its first entry stands in, and that entry may be null.
    return list.front();
  }
  return nullptr;
}

std::shared_ptr<IInventoryItemListable> VCTurfWarManager::GetEventGrandPrizeCarForLeaderboardArray(
    const std::vector<std::shared_ptr<LeaderboardRewardListItemNode>>* list) {
  if (!list) return nullptr;
  for (const auto& node : *list) {
    // Only a tier that starts at rank 1 can hold the grand prize. Unlike
    // GetMostValuableRewardForTurfWarCity, there is no fallback to the first reward, so without a
    // featured one the result is null.
    if (!node || !node->LeaderboardTier() || node->LeaderboardTier()->Min != 1) continue;
    for (const auto& reward : node->LeaderboardTierRewards()) {
      if (reward && reward->Featured) return reward->RewardItem;
    }
  }
  return nullptr;
}

void VCTurfWarManager::UpdateCurrentCarIsEligible() {
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  const auto car =
      user ? BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get()) : nullptr;
  // With no current car, or outside the running window, the method leaves before touching
  // TurfWarEligible: the last verdict stays and nothing is posted.
  if (!car) return;
  if (GetCurrentEventState() != kRunning) return;
  const auto leg = FindCurrentEventLeg();
  const bool eligible =
      leg && TurfWarEventCarValidator::SharedInstance().validateUserCar(car.get(), leg.get());
  // Stored before the post, so that an observer reading TurfWarEligible finds the new verdict. A
  // missing leg counts as ineligible.
  TurfWarEligible = eligible ? kEligible : kIneligible;
  NSNotificationCenter::DefaultCenter().PostNotification(
      eligible ? TurfWarNotifications::CarEligible : TurfWarNotifications::CarIneligible);
}

// Looks only at the leg's list of car ids, and a leg without a list gives false.
// UpdateCurrentCarIsEligible instead asks the validator about the player's own car.
bool VCTurfWarManager::IsCarIDEligibleForCurrentTurfWarEventLeg(int32_t carID) const {
  const auto leg = FindCurrentEventLegIfEventLive();
  if (!leg || !leg->EligibleCarIDs) return false;
  const auto& ids = *leg->EligibleCarIDs;
  return std::find(ids.begin(), ids.end(), carID) != ids.end();
}

bool VCTurfWarManager::IsCarEligibleForCurrentTurfWarEventLeg(const Car& car) const {
  return IsCarIDEligibleForCurrentTurfWarEventLeg(car.CarID());
}

void VCTurfWarManager::GetTurfWarCityDetails(int32_t cityID,
                                             std::function<void(const TurfWarCityDetail&)> callback) {
  // Entries are not removed again, so a city's cached reply serves every later call while the
  // manager lives. Calls made before the first reply each send their own request.
  if (const auto cached = cityDetails_.find(cityID); cached != cityDetails_.end()) {
    if (callback) callback(cached->second);
    return;
  }
  // The reply may come after the manager is destroyed. The weak pointer expires with alive_, and
  // the lambda must check it before it uses the captured this.
  std::weak_ptr<bool> alive = alive_;
  VCWebTurfWarsRequests::GetTurfWarCityDetails(
      cityID, [this, alive, cityID, callback = std::move(callback)](
                  const std::optional<TurfWarCityDetail>& detail) {
        if (alive.expired() || !detail) return;
        cityDetails_.insert_or_assign(cityID, *detail);
        if (callback) callback(*detail);
      });
}

// ---- Screen actions ------------------------------------------------------------------------

namespace {

// A one-button alert with the shared confirm caption and no delegate, shown animated.
void ShowOneButtonAlert(const std::string& title, const std::string& message) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle(title, message, Localization::Get(JUVAlertView::kConfirmCaptionKey), "",
                       static_cast<JUVAlertViewDelegate*>(nullptr));
  alert->ShowWithAnimation(true);
}

// The loading overlay with its text, or null when it cannot be made.
JUVBaseOverlayView* LoadingOverlay(const char* textKey) {
  auto* loading = NavigationCommander::SharedInstance().UIViewFromClassName<JUVBaseOverlayView>(
      NavigationCommander::kLoadingUnityOverlayViewClassName);
  if (!loading) return nullptr;
  loading->Initialize();
  NavigationData text = NavigationData::object();
  text[NavigationCommander::kLoadingTextDataKey] = Localization::Get(textKey);
  loading->LoadWithData(text);
  return loading;
}

// The alert may outlast the screen that owns the button, so the button is looked up through its
// handle at the time of the action and skipped when it is gone.
void Reenable(const Handle<UIEventButton>& sender) {
  if (UIEventButton* button = sender.Get()) button->SetEnabled(true);
}

}  // namespace

void VCTurfWarManager::Race() {
  RaceRoomJoiner().JoinRaceChatAndGotoTurfWarLobby(&TurfWarServices::LoginSourceOf(type_));
}

void VCTurfWarManager::ShowTeamManagerDisplay() {
  InterfaceSounds::Get().PlayInterfaceSound();
  UserDataManager& player = UserDataManager::SharedInstance();
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  if (const auto team = player.team()) {
    NavigationData data = NavigationData::object();
    data[TeamScreenTexts::kModeKey] = TeamScreenTexts::kManagerMode;
    data.SetObject<Team>(TeamScreenTexts::kTeamKey, team);
    navigation.LoadControllerWithClassName(TeamScreenTexts::kTeamPage, data);
    return;
  }
  // A player without a team gets the start screen when allowed to create one or when an invitation
  // is waiting; everyone else is sent to the search.
  const bool invited = !player.teamRecruitRequests().empty();
  navigation.LoadControllerWithClassName(player.UserCanCreateTeam() || invited ? TeamScreenTexts::kTeamStart
                                                                               : TeamScreenTexts::kTeamFind);
}

void VCTurfWarManager::ShowLegOverAlert() {
  ShowOneButtonAlert("", Localization::Get(TurfWarTexts::LegOverMessageKey));
}

void VCTurfWarManager::OpenGarage() {
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* home = navigation.UIViewFromClassName<JUVBaseOverlayView>(NavigationCommander::kHomeViewClassName);
  // The home view and the overlay are both optional here: the garage scene is requested even when
  // either could not be made.
  if (home) home->Initialize();
  navigation.LoadUnityControllerWithScene(UnityScenes::kGarage, true, home,
                                          LoadingOverlay(TurfWarTexts::LoadingGarageKey));
}

void VCTurfWarManager::OpenDealership() {
  const std::shared_ptr<VCDealershipTree> tree = VCDealershipTreeBuilder(-1).BuildTree();
  const auto node = tree->FindTreeNodeByPath(kDealershipEventNodePath);
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* view = navigation.UIViewFromClassName<DealershipView>(DealershipView::kClassName);
  if (!view) {
    // On the normal path the tree is handed to the view in its data. Here no view takes it over,
    // so it is cleared before leaving.
    tree->Clear();
    return;
  }
  view->Initialize();
  NavigationData data = NavigationData::object();
  data.SetObject<VCDealershipTree>(ShowroomTexts::DealershipTreeKey, tree);
  data.SetObject<ITreeNode>(ShowroomTexts::DealershipDeepLinkNodeKey, node);
  data[ShowroomTexts::DealershipEntryModeKey] = ShowroomTexts::DealershipEntryModeDefault;
  view->LoadWithData(data);
  navigation.LoadUnityControllerWithScene(UnityScenes::kShowroom, true, view,
                                          LoadingOverlay(TurfWarTexts::LoadingDealershipKey));
}

void VCTurfWarManager::ShowCarInEligible(UIEventButton* sender) {
  const auto leg = FindCurrentEventLeg();
  if (!leg) {
    ShowLegOverAlert();
    return;
  }
  const int32_t force = leg->forceInductionInstalled;
  // Values 0 to 2 are used directly as the alert variant and anything else becomes PurpleTag: 1
  // stays 1, while 5 or -1 turns purple.
  int variant = force >= 0 && force <= 2 ? force : JUVAlertViewBold::PurpleTag;
  const Handle<UIEventButton> button = ObjectMap::HandleOf(sender);
  // The actions run later, from the alert: they find this manager (it lives for the process)
  // and the leg again, and only act while the leg still runs.
  const auto legStillRuns = [this] {
    const auto current = FindCurrentEventLeg();
    // The end has to be tested separately because FindCurrentEventLeg also returns a leg that is
    // over. A leg still counts as running at exactly its EndDate.
    return current && !(current->EndDate < Now());
  };
  AlertCallback close = [button](bool) { Reenable(button); };
  AlertCallback garage = [this, button, legStillRuns](bool) {
    Reenable(button);
    if (!legStillRuns()) return ShowLegOverAlert();
    OpenGarage();
  };
  AlertCallback dealership = [this, button, legStillRuns](bool) {
    Reenable(button);
    if (!legStillRuns()) return ShowLegOverAlert();
    OpenDealership();
  };
  bool qualifies = false;
  // The callback writes to local variables by reference, so it has to run before this method
  // returns, and the alert below is built from what it wrote. Do not make this call deferred
  // without moving the alert into the callback.
  qualifier_.LoadEligibleUserCarIDs(leg.get(), [this, &qualifies, &variant] {
    const auto user = UserDataManager::SharedInstance().SignedInUser();
    const auto& ids = *qualifier_.EligibleUserCarIDs();
    if (user) {
      for (const auto& car : user->Cars) {
        if (car && std::find(ids.begin(), ids.end(), car->UserCarID) != ids.end()) qualifies = true;
      }
    }
    // Replaces the variant chosen from the leg as soon as the ids are loaded, whether or not one
    // of the player's cars qualifies.
    variant = JUVAlertViewBold::PurpleTag;
  });
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertViewBold>(kAlertViewBoldClassName);
  if (!alert) return;
  const std::string title = leg->Name.value_or(std::string());
  // The alert offers the garage unless no car qualifies and the leg's value is 0. So 0 without a
  // qualifying car gives dealership and close, while 1 without one still gives dealership and
  // garage.
  if (!qualifies && force == 0) {
    alert->InitWithCloseButtonAndTitle(title, dealership, close, variant);
  } else {
    alert->InitWithGarageButtonAndTitle(title, dealership, garage, variant);
  }
  alert->ShowWithAnimation(true);
}

void VCTurfWarManager::DisplayCalculatingAlert() {
  ShowOneButtonAlert(Localization::Get(TurfWarTexts::CalculatingTitleKey),
                     Localization::Get(TurfWarTexts::CalculatingMessageKey));
}

void VCTurfWarManager::DisplayTurfWarClaimCarPopupInGarage(bool /*flag*/, int32_t cityID, int64_t rank,
                                                           const std::shared_ptr<EventRewards>& rewards) {
  if (!CurrentTurfWarEvent || !CurrentTurfWarEvent->TurfWarCities) return;
  const auto& cities = *CurrentTurfWarEvent->TurfWarCities;
  // A claim for a city outside the current event ends here, before anything is instantiated,
  // because the popup is configured with the current event.
  if (std::none_of(cities.begin(), cities.end(),
                   [cityID](const auto& city) { return city && city->TurfWarCityID == cityID; })) {
    return;
  }
  GameObject* prefab = Resources::Load(kPrizePopupPrefabPath);
  if (!prefab) {
    JUVLog::Error(std::string("VCTurfWarManager: no prize popup at ") + kPrizePopupPrefabPath);
    return;
  }
  Transform* root = NavigationCommander::SharedInstance().GetMenuRoot();
  GameObject* popup = GameObject::Instantiate(prefab);
  // Passing false keeps the prefab's own local placement under the menu root instead of preserving
  // its world position.
  if (root) popup->transform()->SetParent(root, false);
  popup->SetActive(true);
  auto* view = popup->GetComponent<UIView>();
  auto* prize = popup->GetComponent<ITurfWarPrizePopupView>();
  // The prefab must carry both a UIView and the prize popup interface. If either is missing, the
  // instance already placed under the menu root is destroyed so that no unconfigured popup stays
  // on screen.
  if (!view || !prize) {
    JUVLog::Error(std::string("VCTurfWarManager: the prefab at ") + kPrizePopupPrefabPath +
                  " is not a turf-war prize popup");
    GameObject::Destroy(popup);
    return;
  }
  // The view looks up its parts first, so that ConfigureForTurfWar has them to fill in.
  view->GetUIComponents();
  prize->ConfigureForTurfWar(CurrentTurfWarEvent, rewards, rank);
}
