/*
 * Takes one race through its states in order: configured, kicked off, started, completed,
 * resolved. BuildRace makes the race object for the race type and gives it a completion callback;
 * that callback leads through RaceCompleted to a resolver, whose outcome comes back through
 * RaceResolvedHashedParameters. Results wait on three conditions that may be met in any order, so
 * each source calls ShowRaceResults and the last one gets through. Award notifications may come
 * before or after that, so they are kept in fields and merged into LastRaceResults. Callbacks
 * handed to timers, the race and the resolvers go through Guarded, and CleanUp takes everything
 * down once.
 */
#include "race/race_manager.h"

#include <limits>

#include "engine/localization.h"
#include "engine/random.h"
#include "foundation/dictionary_extension.h"
#include "foundation/juv_log.h"
#include "model/ss_race.h"
#include "model/ss_user_car.h"
#include "race/computer_playable_race.h"
#include "race/live_race_services.h"
#include "race/live_racing_communications_helper.h"
#include "race/player_race_car_model.h"
#include "race/post_race_data_update_helper.h"
#include "race/race_cheat_prevention_helper.h"
#include "race/race_controls_view.h"
#include "race/race_notifications.h"
#include "race/race_resolver_computer_race.h"
#include "race/race_resolver_live_race.h"
#include "race/race_resolver_watched_race.h"
#include "race/race_results_helper.h"
#include "race/race_services.h"
#include "race/tutorial_playable_race.h"
#include "race/watched_race.h"
#include "race/zorvex_playable_race.h"

// RaceResultsPinkSlipEPUpdated reads the car's ID under this key, which has to equal the key of
// the user car record. A change to one of them alone stops the build.
static_assert(RaceNotificationKeys::UserCarID == std::string_view(SSUserCar::kUserCarIDKey));

namespace {

// Race types travel as plain int32_t through ConfigureRaceWithSSRace, so these numbers are part of
// its contract. BuildRace refuses any other number.
constexpr int32_t kLive = 0;
constexpr int32_t kComputer = 1;
constexpr int32_t kTutorial = 2;
constexpr int32_t kSpectator = 3;

LiveRaceChallengeService& ChallengeManager() {
  return ServiceSlot<LiveRaceChallengeService>::Get();
}
RaceManagerServices& Services() {
  return ServiceSlot<RaceManagerServices>::Get();
}
RaceSceneDirector& Scene() {
  return ServiceSlot<RaceSceneDirector>::Get();
}
std::string Localized(std::string_view key) {
  return Localization::Get(std::string(key));
}

}  // namespace

// Wraps a callback so that it does nothing once the manager is gone. The wrapper holds weak
// pointers only, so a race or resolver that stores it does not keep its own owner alive in a
// cycle.
template <class F>
auto RaceManager::Guarded(F&& body) {
  std::weak_ptr<RaceManager> weak = weak_from_this();
  std::weak_ptr<bool> alive = alive_;
  return [weak, alive, body = std::forward<F>(body)](auto&&... args) mutable {
    // Held until the body returns: an owner that lets go of the manager from inside the callback
    // does not destroy it halfway through.
    const auto keepAlive = weak.lock();
    // The alive_ token decides, not the lock above. It lasts until the destructor has finished
    // CleanUp.
    if (alive.expired()) return;
    body(std::forward<decltype(args)>(args)...);
  };
}

// The observers are registered with a plain this pointer, so they have to be removed before the
// object dies; CleanUp does that.
RaceManager::RaceManager() {
  auto& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&RaceManager::RaceResultsStreetCredUpdated>(this,
                                                                 StreetCreditChangedNotification);
  center.AddObserver<&RaceManager::RaceResultsEventPointsUpdated>(
      this, RaceEventPointsChangedNotification);
  center.AddObserver<&RaceManager::RaceResultsPinkSlipEPUpdated>(this, PinkSlipCarWonNotification);
  center.AddObserver<&RaceManager::OnFinishLineCameraComplete>(
      this, FinishLineCameraCompleteNotification);
  center.AddObserver<&RaceManager::OnNeverRanOrRanSuperSlow>(this,
                                                             NeverRanOrRanSuperSlowNotification);
  center.AddObserver<&RaceManager::OnSomeoneFouled>(this, SomeoneFouledNotification);
}

RaceManager::~RaceManager() {
  CleanUp();
  // Dropped after CleanUp but before the members are destroyed, so a guarded callback that fires
  // during their destruction, or later, returns at once.
  alive_.reset();
}

void RaceManager::SetState(RaceManagerState state) {
  state_ = state;
}

IRace* RaceManager::Race() const {
  return race_.get();
}

std::optional<std::string> RaceManager::PlayerUserID() const {
  return RaceResolveHelper::SignedInUserID();
}

// ---- Notifications -----------------------------------------------------------------------------

void RaceManager::RaceResultsStreetCredUpdated(const NSNotification& notification) {
  // Kept in the field as well as in the record. A delta of 40 that comes before the results are
  // built waits in streetCred, and ShowRaceResultsView copies it; one that comes later goes
  // straight into LastRaceResults.
  streetCred =
      DictionaryExtension::GetInt(notification.UserInfo, RaceNotificationKeys::StreetCreditDelta);
  if (LastRaceResults) LastRaceResults->StreetCred = streetCred;
}

void RaceManager::RaceResultsEventPointsUpdated(const NSNotification& notification) {
  eventPoints =
      DictionaryExtension::GetInt(notification.UserInfo, RaceNotificationKeys::EventPoints);
  // Unlike the other two award handlers, this one makes a record if there is none. Such a record
  // holds event points only, so the presence of LastRaceResults does not prove that results were
  // built; resultsBuilt_ tells that.
  if (!LastRaceResults) LastRaceResults.emplace();
  LastRaceResults->EventPoints = eventPoints;
}

void RaceManager::RaceResultsPinkSlipEPUpdated(const NSNotification& notification) {
  eventPointsForPinkSlippedCar =
      DictionaryExtension::GetInt(notification.UserInfo, RaceNotificationKeys::EventPoints);
  pinkSlippedUserCarID =
      DictionaryExtension::GetInt(notification.UserInfo, RaceNotificationKeys::UserCarID);
  // Without a record the two fields alone keep the values until ShowRaceResultsView copies them.
  if (LastRaceResults) {
    LastRaceResults->EventPointsForPinkSlippedCar = eventPointsForPinkSlippedCar;
    LastRaceResults->PinkSlippedUserCarID = pinkSlippedUserCarID;
  }
}

void RaceManager::OnFinishLineCameraComplete() {
  // One of the three conditions of ReadyToShowRaceResults. If the outcome or the display time is
  // still due, the call below does nothing and the later event shows the results.
  finishSequenceComplete = true;
  ShowRaceResults();
}

// The race reports these before it completes; should one come after the outcome and the display
// time, the results would otherwise never show.
void RaceManager::OnNeverRanOrRanSuperSlow() {
  finishSequenceComplete = true;
  ShowRaceResults();
}

void RaceManager::OnSomeoneFouled() {
  finishSequenceComplete = true;
  ShowRaceResults();
}

// ---- Configuration -----------------------------------------------------------------------------

void RaceManager::ReadyToReceiveMessages(const std::string& opponentUserID) {
  // Also reached from BuildRace when a live race has no link yet, in which case the state drops
  // back to 1 for a moment during configuration.
  SetState(RaceManagerState::ReadyForMessages);
  liveRacingCommunicationsHelper_ =
      std::make_shared<::LiveRacingCommunicationsHelper>(opponentUserID);
  // The manager and the challenge manager get the same link object, so messages that arrive before
  // the race exists come in on the link the race will use.
  ChallengeManager().SetLiveRacingCommunicationsHelper(liveRacingCommunicationsHelper_);
}

void RaceManager::ConfigureRaceWithSSRace(std::shared_ptr<SSRace> ssRace, int32_t raceType,
                                          ControlsDelegate controls, ResultsDelegate results,
                                          RaceLocationType location, double car1ET, double car1RT,
                                          double car2ET, double car2RT, int32_t numSpectators,
                                          int32_t roomType) {
  // The fields are filled before BuildRace runs, because it reads the record, the race type and
  // the location from them and takes only the times as arguments.
  SsRace = std::move(ssRace);
  RaceType = raceType;
  raceManagerControlsDelegate_ = std::move(controls);
  raceResultsDelegate_ = std::move(results);
  raceLocationType = location;
  NumSpectators = numSpectators;
  RoomType = roomType;
  BuildRace(car1ET, car1RT, car2ET, car2RT);
  // Set last, since BuildRace may pass through ReadyToReceiveMessages, which sets state 1.
  SetState(RaceManagerState::Configured);
}

// Leaves race_ null when the record or the race type is unusable. The later steps test race_ for
// that reason, so a new use of it needs the same test.
void RaceManager::BuildRace(double car1ET, double car1RT, double car2ET, double car2RT) {
  if (race_) {
    JUVLog::Warning("RaceManager: configured again; the earlier race is dropped");
    // The earlier race is cleaned up before it is released, as in CleanUp, because others may
    // still hold a share of it.
    race_->CleanUp();
    race_.reset();
  }
  if (SsRace == nullptr) {
    JUVLog::Error("RaceManager: configured without a race record; no race");
    return;
  }
  const auto& car1 = SsRace->ChallengeSSUserCar;
  const auto& car2 = SsRace->BeingChallengedSSUserCar;
  if (car1 == nullptr || car2 == nullptr || !car1->RaceCarData || !car2->RaceCarData) {
    JUVLog::Error("RaceManager: the race record lacks a car or its race values; no race");
    return;
  }
  const RaceCarData& data1 = *car1->RaceCarData;
  const RaceCarData& data2 = *car2->RaceCarData;
  // False means that the race itself ended, as opposed to a staging that was given up. The race
  // stores this callback while the manager owns the race, hence the guard.
  auto completion = Guarded([this] { RaceCompleted(false); });

  switch (RaceType) {
    case kLive: {
      // Car 1 is the challenger's and car 2 the challenged player's, whichever of them plays on
      // this device. For a challenged player car 1 becomes HumanOpponent, car 2 becomes Player,
      // and the detection strings come from car 2.
      const bool challenger = PlayerIsChallenger();
      const auto kind1 = challenger ? RaceCarKind::Player : RaceCarKind::HumanOpponent;
      const auto kind2 = challenger ? RaceCarKind::HumanOpponent : RaceCarKind::Player;
      auto strings = challenger ? car1->cheatDetectionStrings : car2->cheatDetectionStrings;
      auto race = std::make_shared<ZorvexPlayableRace>(data1, kind1, data2, kind2,
                                                       std::move(strings), completion);
      if (liveRacingCommunicationsHelper_ == nullptr) {
        JUVLog::Warning("RaceManager: a live race configured before its message link; made now");
        // The opponent is the other side of the record: the challenged user if the player is the
        // challenger, else the challenger.
        const auto opponent =
            challenger ? SsRace->BeingChallengedUserID() : SsRace->ChallengeUserID();
        ReadyToReceiveMessages(opponent.value_or(""));
      }
      // The link was made for an opponent, before the race was known, so the race ID and the
      // receiver are filled in here. DetachLink takes the receiver out again at completion.
      liveRacingCommunicationsHelper_->RaceID = SsRace->RaceID;
      liveRacingCommunicationsHelper_->LiveRacingMessageReceiver = race;
      race->SetLiveRacingCommunicationsHelper(liveRacingCommunicationsHelper_);
      race_ = std::move(race);
      break;
    }
    case kComputer:
      // Car 1 is driven by the player and gets zero times; car 2 runs on the given finish and
      // reaction times.
      race_ = std::make_shared<ComputerPlayableRace>(data1, 0.0, 0.0, data2, car2ET, car2RT,
                                                     car1->cheatDetectionStrings, completion);
      break;
    case kTutorial: {
      RandomSource random(static_cast<uint32_t>(UnityTimer::NowMicros()));
      const double r = random.NextUInt() / 4294967296.0;  // [0, 1)
      // The opponent's reaction is drawn anew for each race, from 0.01 up to but not including
      // 0.51 s. With r = 0.5 it is 0.01 + 0.25 = 0.26 s.
      const double reaction = 0.01 + r * 50.0 / 100.0;
      race_ = std::make_shared<TutorialPlayableRace>(data1, 0.0, 0.0, data2, car2ET, reaction,
                                                     nullptr, completion);
      break;
    }
    case kSpectator:
      race_ = std::make_shared<SpectatorRace>(data1, car1ET, car1RT, data2, car2ET, car2RT, nullptr,
                                              completion);
      break;
    default:
      JUVLog::Error("RaceManager: unknown race type " + std::to_string(RaceType) + "; no race");
      // Leaves before the tutorial step below, which uses race_ without a test.
      return;
  }
  // Goes by location, not by race type: a tutorial race configured for another location keeps the
  // launch RPM of its own car.
  if (raceLocationType == RaceLocationType::Tutorial) {
    if (PlayerRaceCarModel* player = race_->PlayerCarModel()) {
      player->PerfectLaunchRPM = kTutorialPerfectLaunchRPM;
    }
  }
}

void RaceManager::ConfigureLiveRace(std::shared_ptr<SSRace> ssRace, ControlsDelegate controls,
                                    ResultsDelegate results, int32_t numSpectators,
                                    int32_t roomType) {
  // The four times are zero because both cars of a live race are driven by people; the live branch
  // of BuildRace reads none of them.
  ConfigureRaceWithSSRace(std::move(ssRace), kLive, std::move(controls), std::move(results),
                          RaceLocationType::Room, 0, 0, 0, 0, numSpectators, roomType);
}

void RaceManager::ConfigureAIRace(std::shared_ptr<SSRace> ssRace, ControlsDelegate controls,
                                  ResultsDelegate results, double opponentET, double opponentRT,
                                  RaceLocationType location, int32_t numSpectators,
                                  int32_t roomType) {
  ConfigureRaceWithSSRace(std::move(ssRace), kComputer, std::move(controls), std::move(results),
                          location, 0, 0, opponentET, opponentRT, numSpectators, roomType);
}

void RaceManager::ConfigureTutorialRace(std::shared_ptr<SSRace> ssRace, ControlsDelegate controls,
                                        ResultsDelegate results, double opponentET) {
  // The short form fixes the location to Tutorial, which also brings in the fixed perfect launch
  // RPM.
  ConfigureRaceWithSSRace(std::move(ssRace), kTutorial, std::move(controls), std::move(results),
                          RaceLocationType::Tutorial, 0, 0, opponentET, 0, 0, 0);
}

void RaceManager::ConfigureTutorialRace(std::shared_ptr<SSRace> ssRace, ControlsDelegate controls,
                                        ResultsDelegate results, double opponentET,
                                        double opponentRT, RaceLocationType location,
                                        int32_t numSpectators, int32_t roomType) {
  ConfigureRaceWithSSRace(std::move(ssRace), kTutorial, std::move(controls), std::move(results),
                          location, 0, 0, opponentET, opponentRT, numSpectators, roomType);
}

void RaceManager::ConfigureSpectatorRace(std::shared_ptr<SSRace> ssRace, ControlsDelegate controls,
                                         ResultsDelegate results, double car1ET, double car1RT,
                                         double car2ET, double car2RT) {
  // Both cars need times here, since nobody drives either of them.
  ConfigureRaceWithSSRace(std::move(ssRace), kSpectator, std::move(controls), std::move(results),
                          RaceLocationType::Room, car1ET, car1RT, car2ET, car2RT, 0, 0);
}

void RaceManager::ConfigureDriversChallengeAIRace(
    std::shared_ptr<SSRace> ssRace, ControlsDelegate controls, ResultsDelegate results,
    double opponentET, double opponentRT, DriversChallengeInfo challenge,
    std::shared_ptr<IDriversChallengeManager> manager) {
  // Kept beyond configuration: ShowRaceResultsView passes the challenge to the results, and
  // UpdatePostRaceData passes both challenge and manager on.
  DriversChallengeCurrentChallengeInfo = challenge;
  driversChallengeManager = std::move(manager);
  ConfigureAIRace(std::move(ssRace), std::move(controls), std::move(results), opponentET,
                  opponentRT, RaceLocationType::DriversChallenge, 0, 0);
}

// ---- The race ----------------------------------------------------------------------------------

void RaceManager::KickOffRace() {
  // Banners stay queued for the whole race. ShowRaceResults lets them through again, or CleanUp if
  // the race is left early.
  Services().SetNotificationsShouldQueue(true);
  SetState(RaceManagerState::KickedOff);
  SetupRaceControls();
  if (race_) race_->StartRaceEngine();
  Scene().SetPlayerRacingSceneDirection();
  // -1 means no timer. Campaign is tested first and gives 2000 ms; other races that are not live
  // get 4000 ms; a live race in a room keeps -1 and waits for a call of StartRace.
  int delayMs = -1;
  if (raceLocationType == RaceLocationType::Campaign) {
    delayMs = kCampaignKickOffMs;
  } else if (RaceType != kLive) {
    delayMs = kKickOffMs;
  }
  if (delayMs >= 0) {
    kickOffTimer_ = UnityTimer::StartTimer(Guarded([this] { StartRace(); }), delayMs);
  }
}

void RaceManager::SetupRaceControls() {
  const auto owner = raceManagerControlsDelegate_.lock();
  if (!owner || !race_) return;
  // A spectator race gets no input receiver. For the others the cast looks for the controls
  // interface on the race object and gives null if the race does not implement it.
  RaceControlsDelegate* inputs =
      RaceType == kSpectator ? nullptr : dynamic_cast<RaceControlsDelegate*>(race_.get());
  RaceControlsView* view = owner->ShowControls(inputs);
  race_->SetRaceControlsView(view);
  // The race has been told of the missing view by now; only the setup of the view itself is
  // skipped.
  if (view == nullptr) return;
  if (RaceType == kSpectator) {
    view->HideControls(true);
  } else {
    view->SetRaceCountdownState(RaceCountdownState::Waiting);
  }
}

void RaceManager::StartRace() {
  // Deleted before the state test, so a direct call also stops a timer that is still running.
  kickOffTimer_.Delete();
  // The comparison relies on the numeric order of the states. A staging given up in state 3 goes
  // straight to 5, and a late start is then refused instead of setting the state back to 4.
  if (state_ >= RaceManagerState::Started) {
    JUVLog::Warning("RaceManager: the race was started already");
    return;
  }
  SetState(RaceManagerState::Started);
  if (race_) race_->StartRaceCountdown();
}

void RaceManager::RaceCompleted(bool bailedOut) {
  if (state_ >= RaceManagerState::Completed) {
    JUVLog::Warning("RaceManager: the race completed already");
    return;
  }
  stagingBailedOut = bailedOut;
  // A race that was given up has no finish sequence to wait for, so that condition counts as met.
  // The outcome and the display time are still awaited.
  if (bailedOut) finishSequenceComplete = true;
  // Has to come before StartResolver: an outcome is accepted only in this state, and it may arrive
  // while the resolver is still starting.
  SetState(RaceManagerState::Completed);
  if (RaceType == kLive || RaceType == kComputer) {
    Services().UpdateUserPresence(kCompletedRacePresence);
    ServiceSlot<LiveRaceSocketSender>::Get().ChatRoomInfoRequest();
  }
  DetachLink();
  // The minimum time runs alongside the resolver, not after it. If the outcome takes 3 s, the 2 s
  // have already passed and add no further wait.
  minRaceResultsDisplayTimer_ = UnityTimer::StartTimer(Guarded([this] {
                                                         minRaceResultsDisplayTimer_.Delete();
                                                         minRaceResultsDisplayTimeElapsed = true;
                                                         ShowRaceResults();
                                                       }),
                                                       kMinRaceResultsDisplayMs);
  StartResolver();
}

// Starts the resolver of the race kind and sends its outcome to RaceResolvedHashedParameters.
// Without a race there is no outcome, and the state stays Completed.
void RaceManager::StartResolver() {
  if (!race_) {
    JUVLog::Error("RaceManager: a race completed without a race; no outcome");
    return;
  }
  RaceResolvedCallback callback = Guarded(
      [this](RaceResolutionStatus status, const Json& parameters, std::shared_ptr<SSRace> record) {
        RaceResolvedHashedParameters(status, parameters, std::move(record));
      });
  if (RaceType == kLive) {
    raceResolverLiveRace_ = std::make_shared<RaceResolverLiveRace>();
    ChallengeManager().SetRaceResolverLiveRace(raceResolverLiveRace_);
    // Keep a local copy: the outcome may already come while it starts.
    const auto resolver = raceResolverLiveRace_;
    resolver->ResolveRaceRace(race_, std::move(callback), SsRace, stagingBailedOut);
  } else if (RaceType == kSpectator) {
    raceResolverSpectatorRace_ = std::make_shared<RaceResolverSpectatorRace>();
    const auto resolver = raceResolverSpectatorRace_;
    resolver->ResolveRace(*race_, callback, SsRace);
  } else {
    // Computer and tutorial races share this resolver.
    raceResolverComputerRace_ = std::make_shared<RaceResolverComputerRace>();
    const auto resolver = raceResolverComputerRace_;
    resolver->ResolveRace(race_, std::move(callback), SsRace, raceLocationType, NumSpectators,
                          RoomType);
  }
}

void RaceManager::RaceResolvedHashedParameters(RaceResolutionStatus /*status*/,
                                               const Json& hashedParameters,
                                               std::shared_ptr<SSRace> record) {
  // Lets one outcome through. The first one moves the state to Resolved, so a second one stops
  // here, as does one that comes before completion.
  if (state_ != RaceManagerState::Completed) {
    JUVLog::Warning("RaceManager: an outcome outside the resolution; ignored");
    return;
  }
  HashedParameters = hashedParameters;
  SsRaceFromServer = std::move(record);
  // The local record stays in use for the results, so the nitrous and traction-loss flags are
  // brought over from the server's record. There is nothing to copy if the server sent none or if
  // both pointers name the same record.
  if (SsRaceFromServer && SsRace && SsRaceFromServer != SsRace) {
    SsRace->ChallengerUsedNOS = SsRaceFromServer->ChallengerUsedNOS;
    SsRace->ChallengedUsedNOS = SsRaceFromServer->ChallengedUsedNOS;
    SsRace->ChallengerHadTractionLoss = SsRaceFromServer->ChallengerHadTractionLoss;
    SsRace->ChallengedHadTractionLoss = SsRaceFromServer->ChallengedHadTractionLoss;
  }
  // Set before the resolvers are dropped, so that an outcome reported while they are cleaned up is
  // ignored by the state test above.
  SetState(RaceManagerState::Resolved);
  DropResolvers();
  ShowRaceResults();
}

void RaceManager::DetachLink() {
  if (liveRacingCommunicationsHelper_) {
    // The receiver is cleared first because the challenge manager was given the same link: letting
    // go of this share alone could leave messages flowing to a finished race.
    liveRacingCommunicationsHelper_->LiveRacingMessageReceiver.reset();
    liveRacingCommunicationsHelper_.reset();
  }
}

void RaceManager::DropResolvers() {
  if (raceResolverComputerRace_) {
    raceResolverComputerRace_->CleanUp();
    raceResolverComputerRace_.reset();
  }
  auto& challenge = ChallengeManager();
  // The slot is shared between managers. It is cleared only if it still holds this manager's
  // resolver, so one set since by another race stays in place.
  if (raceResolverLiveRace_ && challenge.RaceResolverLiveRace() == raceResolverLiveRace_) {
    challenge.SetRaceResolverLiveRace(nullptr);
  }
  raceResolverLiveRace_.reset();
  raceResolverSpectatorRace_.reset();
}

// ---- Results -----------------------------------------------------------------------------------

bool RaceManager::ReadyToShowRaceResults() const {
  // For example, the camera ends at 0.5 s, the outcome comes at 1.2 s and the timer fires at 2 s:
  // the first two calls of ShowRaceResults return, and the timer's call shows the results.
  return state_ == RaceManagerState::Resolved && minRaceResultsDisplayTimeElapsed &&
         finishSequenceComplete;
}

bool RaceManager::PlayerIsChallenger() const {
  const auto player = PlayerUserID();
  // The has_value test matters: two empty optionals compare equal, so without it a missing player
  // ID would match a missing challenger ID.
  return SsRace && player.has_value() && player == SsRace->ChallengeUserID();
}

void RaceManager::SetFouledState(RaceCarModel& car, bool fouled) {
  if (fouled) {
    // Only the change between Fouled and Finished is made here; a car that is not fouled and has
    // some other line state keeps it.
    car.LineState = RaceCarLineState::Fouled;
  } else if (car.LineState == RaceCarLineState::Fouled) {
    car.LineState = RaceCarLineState::Finished;
  }
}

void RaceManager::ApplyLiveFouls() {
  RaceCarModel* player = race_->PlayerCarModel();
  RaceCarModel* opponent = race_->OpponentCarModel();
  if (player == nullptr || opponent == nullptr || SsRace == nullptr) return;
  const auto id = PlayerUserID();
  // A player who is not found to be the challenged user, also for want of an ID, is treated as the
  // challenger.
  const bool playerIsChallenged = id.has_value() && id == SsRace->BeingChallengedUserID();
  // The record names its flags by role, the race its cars by player and opponent. If the player
  // was challenged and ChallengeFouled is set, the opponent's car is marked.
  RaceCarModel* challengerCar = playerIsChallenged ? opponent : player;
  RaceCarModel* challengedCar = playerIsChallenged ? player : opponent;
  SetFouledState(*challengerCar, SsRace->ChallengeFouled);
  SetFouledState(*challengedCar, SsRace->BeingChallengedFouled);
}

void RaceManager::ShowRaceResults() {
  if (!ReadyToShowRaceResults() || raceResultsShown) return;
  // Set before anything is shown, so that a further call made while the results go up, from a
  // delegate or an observer, returns at the test above.
  raceResultsShown = true;
  if (!race_) {
    JUVLog::Error("RaceManager: results without a race");
    return;
  }
  race_->StopRaceEngineWithFade(false);
  Services().SetNotificationsShouldQueue(false);
  if (const auto owner = raceManagerControlsDelegate_.lock()) owner->HideControls();
  // Has to run before the popup choice below, which asks the race whether both cars fouled; for a
  // live race the foul flags of the record settle that.
  if (RaceType == kLive) ApplyLiveFouls();

  const auto results = raceResultsDelegate_.lock();
  const auto popup = [&](const std::string& message, const std::shared_ptr<SSUserCar>& car) {
    if (results) {
      results->ShowRaceResultsPopup(message, car);
    } else {
      JUVLog::Warning("RaceManager: the race's owner is gone; its result popup is not shown");
    }
  };
  const std::string separator(kSeparator);
  if (SsRace && (SsRace->Tie || SsRace->BothLose)) {
    // The detail has a line break on both sides and the popups put one more before it, so the
    // message reads as headline, blank line, detail, line break.
    const std::string detail =
        separator + Localized(SsRace->Tie ? kTieKey : kBothLoseKey) + separator;
    std::shared_ptr<SSUserCar> car;
    // The popup names a car only when both sides lose and the server's record counts two pink
    // slips. It is then the player's own car from that record; a tie leaves it null.
    if (!SsRace->Tie && SsRaceFromServer && SsRaceFromServer->PinkSlipCount == 2) {
      const auto id = PlayerUserID();
      car = id.has_value() && id == SsRace->ChallengeUserID()
                ? SsRaceFromServer->ChallengeSSUserCar
                : SsRaceFromServer->BeingChallengedSSUserCar;
    }
    if (race_->BothCarsFouled()) {
      popup(Localized(kBothFouledKey) + separator + detail, car);
      // Of the popups, only this one posts the results-shown notification, and not for spectators.
      if (RaceType != kSpectator) {
        Json payload = Json::object();
        payload[std::string(RaceNotificationKeys::Source)] = std::string(kBothFouledLabel);
        NSNotificationCenter::DefaultCenter().PostNotification(RaceResultsShownNotification,
                                                               payload);
      }
    } else if (race_->BothCarsDisqualified()) {
      popup(Localized(kBothDisqualifiedKey) + separator + detail, car);
    } else {
      popup(Localized(kNoResultKey) + separator + detail, car);
    }
    return;
  }
  if (race_->WinningCar() != nullptr) {
    ShowRaceResultsView();
  } else {
    // No tie, no double loss and no winner: there is no car to build results around, so
    // resultsBuilt_ stays false and UpdatePostRaceData records no results.
    popup(Localized(kNoResultKey), nullptr);
  }
}

// A win in room type 3 gives RaceWon_Room3, a pink-slip loss there RaceLost_PinkSlipRoom3, and a
// loss outside the rooms RaceLost_NoRoom. Without a player car the label counts as a loss.
std::string RaceManager::AnalyticsLabel(const RaceResults& results) const {
  const PlayerRaceCarModel* player = race_->PlayerCarModel();
  std::string label(player != nullptr && player->Winner ? kWinLabel : kLossLabel);
  if (results.raceLocationType == RaceLocationType::Room) {
    label += results.WasPinkSlip ? kPinkSlipRoomPrefix : kRoomPrefix;
    label += std::to_string(SsRace ? SsRace->RoomType : 0);
  } else {
    label += kNonRoomSuffix;
  }
  return label;
}

void RaceManager::ShowRaceResultsView() {
  if (!race_ || !SsRace) {
    JUVLog::Error("RaceManager: no race or record to build the results of");
    return;
  }
  RaceResults results = RaceResultsHelper::GenerateRaceResults(
      *race_, *SsRace, raceLocationType,
      DriversChallengeCurrentChallengeInfo ? &*DriversChallengeCurrentChallengeInfo : nullptr);
  // The awards that have come so far are copied in before the record is stored, because the
  // assignment to LastRaceResults replaces the one that early event points may have made.
  results.StreetCred = streetCred;
  results.EventPoints = eventPoints;
  results.EventPointsForPinkSlippedCar = eventPointsForPinkSlippedCar;
  results.PinkSlippedUserCarID = pinkSlippedUserCarID;
  LastRaceResults = results;
  resultsBuilt_ = true;

  const PlayerRaceCarModel* player = race_->PlayerCarModel();
  const bool playerWon = player != nullptr && player->Winner;
  // The player's win puts the winner in lane Car1; any other result, also one without a player
  // car, in Car0.
  Scene().SetWinningCar(playerWon ? RaceSceneDirector::Lane::Car1 : RaceSceneDirector::Lane::Car0);
  Scene().SetResultsSceneDirection(results.WasPinkSlip);
  if (const auto owner = raceResultsDelegate_.lock()) {
    owner->ShowRaceResults(results);
  } else {
    JUVLog::Warning("RaceManager: the race's owner is gone; its results are not shown");
  }

  const std::string label = AnalyticsLabel(results);
  // A spectator has neither won nor lost, so the sounds and the notifications are left out.
  if (results.RaceType == kSpectator) return;
  auto& sounds = ServiceSlot<RaceSounds>::Get();
  if (playerWon) {
    sounds.PlayWinSound();
  } else {
    sounds.PlayLoseSound();
  }
  Json payload = Json::object();
  payload[std::string(RaceNotificationKeys::Source)] = label;
  auto& center = NSNotificationCenter::DefaultCenter();
  center.PostNotification(RaceResultsShownNotification, payload, results);
  // Type 0 is a win and type 1 a loss. Any other type posts only the results-shown notification
  // above.
  const int32_t type = results.ResultType();
  if (type == 0) center.PostNotification(RaceWonNotification, payload, results);
  if (type == 1) center.PostNotification(RaceLostNotification, payload, results);
}

void RaceManager::UpdatePostRaceData() {
  if (postRaceDataUpdated_) {
    JUVLog::Warning("RaceManager: the post-race data of this race were recorded already");
    return;
  }
  if (!race_ || !SsRace) {
    JUVLog::Error("RaceManager: post-race data without a race");
    return;
  }
  // Set after the test for a race, so a call without one does not use up the single recording.
  // From here on a second call is refused, even if no results are found below.
  postRaceDataUpdated_ = true;
  const PlayerRaceCarModel* player = race_->PlayerCarModel();
  // Comes before the test for results, so a disqualified live race is reported even if it ended in
  // a popup.
  if (RaceType == kLive && player != nullptr && player->Disqualified) {
    const std::string raceID = SsRace->RaceID.value_or("");
    std::string enciphered;
    // The hash call fills enciphered through its last argument, and that text is what is sent.
    RaceCheatPreventionHelper::MD5HashCar(*player, raceID, HashedParameters, true, true,
                                          &enciphered);
    ServiceSlot<LiveRaceSocketSender>::Get().SendDQLogRaceID(enciphered, raceID);
  }
  if (RaceType == kSpectator) return;
  if (!resultsBuilt_ || !LastRaceResults) {
    // A race that ended in a popup has no results: nothing to count or award from.
    JUVLog::Warning("RaceManager: post-race data without results; not recorded");
    return;
  }
  PostRaceDataUpdateHelper::UpdatePostRaceData(
      *race_, *SsRace, *LastRaceResults, raceLocationType, driversChallengeManager.get(),
      DriversChallengeCurrentChallengeInfo ? &*DriversChallengeCurrentChallengeInfo : nullptr);
  // Only a campaign race asks for the boost and damage update, and only after its results have
  // been recorded.
  if (raceLocationType == RaceLocationType::Campaign) {
    ServiceSlot<LiveRaceSocketSender>::Get().UpdateBoostAndDamage();
  }
}

void RaceManager::CleanUp() {
  // The owner may call this before the destructor does; the second run then does nothing.
  // UpdatePostRaceData has to come earlier, as it needs the race that is released here.
  if (cleanedUp_) return;
  cleanedUp_ = true;
  // Observers go first, so that nothing posted during the teardown reaches a half-dismantled
  // manager.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  if (const auto owner = raceManagerControlsDelegate_.lock()) owner->HideControls();
  Services().SetNotificationsShouldQueue(false);
  minRaceResultsDisplayTimer_.Delete();
  kickOffTimer_.Delete();
  if (race_) race_->CleanUp();
  if (raceResolverLiveRace_) raceResolverLiveRace_->CleanUp();
  if (raceResolverComputerRace_) raceResolverComputerRace_->CleanUp();
  // Released only after the race and the resolvers have been cleaned up. The records and the last
  // results are not cleared and can still be read.
  race_.reset();
  DetachLink();
  DropResolvers();
}
