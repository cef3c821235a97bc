/*
 * Moves a turf-war manager through its event: Init picks the state that fits the clock, Race runs
 * while the event is on, CalcResult waits until prizes can be claimed, and Claim waits for the
 * next event and returns to Init. A state takes the manager and becomes the delegate of its
 * loading helper in Enter, and gives up both in Exit. Loaded scores and prizes go into the shared
 * event store under a key made from event and city. A posted notification can switch the state
 * while Enter is still running, so manager_ doubles as the sign that a state is still active.
 */
#include "teams/turf_war/vc_turf_war_states.h"

#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "net/vc_system_settings.h"
#include "player/user_data_manager.h"
#include "model/user.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_notifications.h"

namespace {

double NowSeconds() { return GameTimer::SharedInstance().GetTime(); }

NSNotificationCenter& Notifications() { return NSNotificationCenter::DefaultCenter(); }

// The leg may be null: the entry is then present with a null leg, so HasLegEntry answers true
// while LegOf answers null.
void PostWithLeg(const char* name, const std::shared_ptr<TurfWarEventLeg>& leg) {
  Notifications().PostNotificationWithExtraInfo(
      name, TurfWarNotifications::LegEntries{{TurfWarNotifications::kLegKey, leg}});
}

}  // namespace

void VCTurfWarStateAbstract::Exit() {
  Notifications().RemoveObserver(this);
  // The delegate is cleared without checking who holds it, so Exit has to run before the next
  // state registers, or that state would get no loaded data.
  if (manager_) manager_->DataLoadingHelper().LoadingHelperDelegate = nullptr;
  manager_ = nullptr;
}

void VCTurfWarLoadingState::Register(VCTurfWarManager& manager) {
  manager_ = &manager;
  manager.DataLoadingHelper().LoadingHelperDelegate = this;
}

// Files the scores under event and city, replacing earlier ones, and answers whether it did. A
// city id of 0 is refused in both modes; an id of -1 is stored with positiveCityOnly false and
// refused with it true.
bool VCTurfWarLoadingState::StoreScores(const std::shared_ptr<TurfWarEvent>& event,
                                        const std::shared_ptr<TurfWarCity>& city,
                                        const Scores* scores, bool positiveCityOnly) {
  if (!scores || !event || !city) return false;
  if (positiveCityOnly ? city->TurfWarCityID <= 0 : city->TurfWarCityID == 0) return false;
  VCTurfWarEventStore::SharedInstance().TeamLeaderboards.insert_or_assign(
      VCTurfWarEventStore::GenerateEventID(event->TurfWarEventID, city->TurfWarCityID), *scores);
  return true;
}

void VCTurfWarLoadingState::DataAvailableForTurfWarCity(const std::shared_ptr<TurfWarEvent>& event,
                                                        const std::shared_ptr<TurfWarCity>& city,
                                                        const Scores* scores) {
  StoreScores(event, city, scores, false);
  // Posted even when nothing was stored, so observers also hear of a load that brought no scores.
  Notifications().PostNotification(TurfWarNotifications::CityLeaderboardLoaded);
}

void VCTurfWarLoadingState::DataAvailableForTurfWarResults(const Nodes& prizeList,
                                                          int32_t eventID, int32_t cityID) {
  VCTurfWarEventStore::SharedInstance().TeamRewards.insert_or_assign(
      VCTurfWarEventStore::GenerateEventID(eventID, cityID), prizeList);
  Notifications().PostNotification(TurfWarNotifications::PrizesLoaded);
}

// ---- Init ----

void VCTurfWarStateInit::Enter(VCTurfWarManager& manager) {
  manager_ = &manager;
  // Both answers of the car check lead to the same handler: Init needs to know only that the check
  // is done, not how it ended.
  Notifications().AddObserver<&VCTurfWarStateInit::CheckForTransition>(this,
                                                                TurfWarNotifications::CarEligible);
  Notifications().AddObserver<&VCTurfWarStateInit::CheckForTransition>(
      this, TurfWarNotifications::CarIneligible);
  Register(manager);
  manager.DataLoadingHelper().LoadPreviousEventTeamPrizes(manager);
  TurfWarAutoClaimHooks::Get().CheckForAvailableTurfWarPrizeClaims();
  if (const auto& event = manager.CurrentTurfWarEvent) {
    VCSystemSettings::SharedInstance().SetLastTurfWarEventDate(event->StartDate);
    const double now = NowSeconds();
    if (now >= event->StartDate && now < event->EndDate) {
      // The car check's notification decides; without a current car it posts none and Init waits.
      manager.UpdateCurrentCarIsEligible();
      return;
    }
  }
  CheckForTransition();
}

void VCTurfWarStateInit::CheckForTransition() {
  VCTurfWarManager* manager = manager_;
  if (!manager) return;
  const double period = manager->DataLoadingHelper().LoadTurfWarCalculateResultsPeriod();
  const auto& event = manager->CurrentTurfWarEvent;
  const double now = NowSeconds();
  if (event && event->StartDate <= now && now < event->EndDate) {
    manager->SetState(std::make_unique<VCTurfWarStateRace>());
    return;
  }
  // The end of the results period; -1 without an event, which leads straight to Claim. With an end
  // of 1000 and a period of 300, the limit is 1300: at 1100 the results are still being
  // calculated, at 1300 Claim begins.
  const double limit = event ? event->EndDate + period : -1;
  if (limit <= 0 || now >= limit) {
    manager->SetState(std::make_unique<VCTurfWarStateClaim>());
  } else {
    manager->SetState(std::make_unique<VCTurfWarStateCalcResult>());
  }
}

// ---- Race ----

void VCTurfWarStateRace::Enter(VCTurfWarManager& manager) {
  // -1 makes the first timer step ask for a leaderboard update at once.
  nextLeaderboardRefresh_ = -1;
  Register(manager);
  currentLeg_ = manager.FindCurrentEventLeg();
  PostWithLeg(TurfWarNotifications::Started, currentLeg_);
  if (manager_ != &manager) return;  // a handler of the start switched the manager meanwhile
  manager.DataLoadingHelper().LoadTeamLeaderboards(manager);
  manager.DataLoadingHelper().LoadCurrentEventTeamPrizes(manager);
}

void VCTurfWarStateRace::HandleTimerInterrupt(VCTurfWarManager& manager) {
  // Holds its own reference, so the event outlives a change of the manager's current event during
  // this step.
  const auto event = manager.CurrentTurfWarEvent;
  if (!event) return;
  const double now = NowSeconds();
  if (event->EndDate < now) {
    PostWithLeg(TurfWarNotifications::EventEnded, currentLeg_);
    manager.SetState(std::make_unique<VCTurfWarStateCalcResult>());
    return;
  }
  const auto leg = manager.FindCurrentEventLeg();
  // Between two legs FindCurrentEventLeg may give null; the old leg is then kept. If leg 7 ends, a
  // gap follows and leg 8 starts, the change is posted once, at the start of leg 8, and carries
  // leg 7.
  if (leg && (!currentLeg_ || leg->TurfWarEventLegID != currentLeg_->TurfWarEventLegID)) {
    manager.UpdateCurrentCarIsEligible();
    // currentLeg_ is replaced before the post, so the next step does not report the same change
    // again.
    const auto ended = std::exchange(currentLeg_, leg);
    // A first leg that starts while Race holds none has no ended leg: the notification then
    // carries no leg entry, so the home screen still hears of the leg.
    if (ended) {
      PostWithLeg(TurfWarNotifications::LegChanged, ended);
    } else {
      Notifications().PostNotification(TurfWarNotifications::LegChanged);
    }
  }
  // Sets the flag at most about once a minute: set at 100, the next time is 160, and the first
  // step after 160 sets it again.
  if (nextLeaderboardRefresh_ == -1 || nextLeaderboardRefresh_ < now) {
    manager.NeedsLeaderboardUpdate = true;
    nextLeaderboardRefresh_ = now + 60;
  }
}

void VCTurfWarStateRace::Exit() {
  VCTurfWarStateAbstract::Exit();
  nextLeaderboardRefresh_ = -1;
}

// ---- CalcResult ----

void VCTurfWarStateCalcResult::Enter(VCTurfWarManager& manager) {
  // Set before the post, so that a handler that switches the state leaves manager_ null through
  // Exit and the check below notices it.
  manager_ = &manager;
  Notifications().PostNotification(TurfWarNotifications::CalculatingResults);
  if (manager_ != &manager) return;
  // Registering comes after that check; done earlier by a state already left, it would take the
  // delegate from its successor.
  Register(manager);
  manager.DataLoadingHelper().LoadTeamLeaderboards(manager);
  manager.DataLoadingHelper().LoadCurrentEventTeamPrizes(manager);
}

void VCTurfWarStateCalcResult::HandleTimerInterrupt(VCTurfWarManager& manager) {
  const auto& event = manager.CurrentTurfWarEvent;
  if (event && NowSeconds() > event->PrizesClaimableFrom()) {
    manager.SetState(std::make_unique<VCTurfWarStateClaim>());
  }
}

// Unlike the base version this posts no notification, and it takes only cities with a positive id.
void VCTurfWarStateCalcResult::DataAvailableForTurfWarCity(
    const std::shared_ptr<TurfWarEvent>& event, const std::shared_ptr<TurfWarCity>& city,
    const Scores* scores) {
  StoreScores(event, city, scores, true);
}

// ---- Claim ----

void VCTurfWarStateClaim::Enter(VCTurfWarManager& manager) {
  manager_ = &manager;
  Notifications().AddObserver<&VCTurfWarStateClaim::eventListUpdated>(
      this, TurfWarNotifications::EventListUpdated);
  Notifications().AddObserver<&VCTurfWarStateClaim::CityOwnershipChanged>(
      this, TurfWarNotifications::TeamPrizeClaimed);
  nextOwnershipRefresh_ = -1;
  nextEventListRefresh_ = -1;
  // While this is false, eventListUpdated ignores the notification, so the reload at the end of
  // Enter cannot send the manager back to Init.
  nextEventStarted_ = false;
  Register(manager);
  manager.DataLoadingHelper().LoadTeamLeaderboards(manager);
  manager.DataLoadingHelper().LoadCurrentEventTeamPrizes(manager);
  if (manager.CurrentTurfWarEvent) {
    const auto user = UserDataManager::SharedInstance().SignedInUser();
    const bool hasTeam = user && user->TeamID().has_value();
    // A racer showdown is played without a team, so only the other event type requires one before
    // the user's status is loaded.
    if (manager.EventType() == TurfWarEventType::RacerShowdown || hasTeam) {
      if (const auto city = manager.CurrentEventCity()) {
        manager.DataLoadingHelper().LoadTurfWarCurrentUserStatusForEventAndCity(
            manager.CurrentTurfWarEvent, city);
      } else {
        JUVLog::Warning("VCTurfWarStateClaim: the current event has no city; no status asked");
      }
    }
  }
  // The re-sort posts the event-list notification, which this state already observes.
  if (!manager.NextTurfWarEvent) VCTurfWarEventStore::SharedInstance().LoadTurfWarEvents();
}

void VCTurfWarStateClaim::HandleTimerInterrupt(VCTurfWarManager& manager) {
  const auto next = manager.NextTurfWarEvent;
  if (!next) {
    updateNextEvents();
    return;
  }
  const double now = NowSeconds();
  if (next->StartDate >= now) {
    // A time of 0 or less means no refresh has been made since Enter, so the first step loads the
    // ownership list at once.
    if (nextOwnershipRefresh_ <= 0 || nextOwnershipRefresh_ < now) UpdateCityOwnership();
    return;
  }
  // The next event has begun: ask for the new list on every step until it arrives.
  nextEventStarted_ = true;
  nextEventListRefresh_ = -1;
  loadNextEvent();
}

void VCTurfWarStateClaim::Exit() {
  VCTurfWarStateAbstract::Exit();
  nextOwnershipRefresh_ = -1;
}

void VCTurfWarStateClaim::updateNextEvents() {
  const double now = NowSeconds();
  // Asks at once when no time is set, then again only after kEventListInterval has passed.
  if (nextEventListRefresh_ > 0 && nextEventListRefresh_ >= now) return;
  loadNextEvent();
  nextEventListRefresh_ = now + kEventListInterval;
}

void VCTurfWarStateClaim::loadNextEvent() {
  if (manager_) VCTurfWarEventStore::SharedInstance().LoadTurfWarEventsAsync(manager_->EventType());
}

void VCTurfWarStateClaim::UpdateCityOwnership() {
  VCTurfWarEventStore::SharedInstance().LoadTurfWarCityOwnershipList();
  // Counted from this load, so a claimed team prize, which also ends up here, puts off the next
  // timed refresh by a full interval.
  nextOwnershipRefresh_ = NowSeconds() + kOwnershipInterval;
}

void VCTurfWarStateClaim::CityOwnershipChanged() { UpdateCityOwnership(); }

void VCTurfWarStateClaim::eventListUpdated(const NSNotification& /*notification*/) {
  // Only a list that arrives after the next event's start restarts the cycle; Init then judges the
  // new current event by the clock.
  if (!nextEventStarted_ || !manager_) return;
  manager_->NeedsLeaderboardUpdate = true;
  manager_->SetState(std::make_unique<VCTurfWarStateInit>());
}

void VCTurfWarStateClaim::DataAvailableForUserTurfWarStatus(
    const std::shared_ptr<UserTurfWarStatus>& status) {
  // After Exit manager_ is null, so a late reply is dropped instead of changing the status under
  // another state.
  if (!manager_) return;
  manager_->CurrentTurfWarEventStatus = status;
  Notifications().PostNotification(TurfWarNotifications::UserStatusLoaded);
}
