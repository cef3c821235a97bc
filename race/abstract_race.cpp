/*
 * Runs a race as a small state machine that the engine steps through a RaceUnity object. Requested
 * states wait in pendingState_ until the next Step adopts them and calls the matching hook; timers
 * lead from the start lights through the staging lights to green. Line crossings, fouls, timeouts
 * and the finish camera each set their own mark and then ask EndRaceIfOver whether the race is
 * done. initWithRaceType has to come first, since the HUD, the sounds and the step loop read the
 * cars it creates, and CleanUp undoes the timers, subscriptions and engine object.
 */
#include "race/abstract_race.h"

#include <chrono>

#include "engine/engine.h"
#include "foundation/error_platform.h"
#include "foundation/juv_log.h"
#include "model/engine.h"
#include "race/computer_race_car_model.h"
#include "race/race_controls_view.h"
#include "race/race_notifications.h"
#include "race/race_unity.h"
#include "staticdata/static_data_manager.h"

namespace {

const char* StateName(RaceState state) {
  switch (state) {
    case RaceState::Staging: return "Staging";
    case RaceState::Countdown: return "Countdown";
    case RaceState::Racing: return "Racing";
    case RaceState::Finished: return "Finished";
    case RaceState::None: return "None";
    case RaceState::Pending: return "Pending";
  }
  return "Unknown";
}

}  // namespace

AbstractRace::~AbstractRace() {
  // Derived parts are already destroyed here, so the qualified call runs this class's own
  // clean-up, and only if nobody ran it before.
  if (!cleanedUp_) AbstractRace::CleanUp();
}

double AbstractRace::UtcNow() {
  // Reaction times are differences between two readings, so both should come from the same clock.
  // The system clock serves only while no engine exists.
  if (const Engine* engine = Engine::Current()) return engine->UtcNow();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void AbstractRace::initWithRaceType(const RaceCarData& car1Data, RaceCarKind car1Kind,
                                    double car1ElapsedTime, double car1ReactionTime,
                                    const RaceCarData& car2Data, RaceCarKind car2Kind,
                                    double car2ElapsedTime, double car2ReactionTime,
                                    const std::shared_ptr<CheatDetectionStrings>& cheatStrings,
                                    CompletionAction completion) {
  engineSoundVolume = 0.86f;
  SetState(RaceState::Staging);
  raceControlsState = RaceControlsState();
  stagingCounter = 4;
  raceCompletedAction_ = std::move(completion);
  finishCameraComplete = false;
  RaceCars = RaceCarModelsForRace();
  RaceCars.InitWithRaceCars(car1Data, car1Kind, car1ElapsedTime, car1ReactionTime, car2Data,
                            car2Kind, car2ElapsedTime, car2ReactionTime, cheatStrings);
  // The subscriptions are the race's own, so a handler never outlives the race.
  AbstractRace* self = this;
  for (const auto& car : RaceCars.RaceCarArray) {
    if (!car) continue;
    carSubscriptions_.push_back(car->crossedStartingLineEvent.Add(
        [self](RaceCarModel& model) { self->CarCrossedStartingLine(model); }));
    carSubscriptions_.push_back(car->crossedFinishLineEvent.Add(
        [self](RaceCarModel& model) { self->CarCrossedFinishLine(model); }));
  }
}

// ---- HUD -------------------------------------------------------------------------------------

::RaceControlsView* AbstractRace::RaceControlsView() const { return raceControlsView_.Get(); }

void AbstractRace::SetRaceControlsView(::RaceControlsView* view) {
  // Stored as a handle and looked up again at each use, which is why callers test the result for
  // null.
  raceControlsView_ = ObjectMap::HandleOf(view);
  if (!view) return;
  if (PlayerRaceCarModel* player = PlayerCarModel()) {
    // Without a player car the view is kept but not configured, so the cars must exist before the
    // view is set.
    view->ConfigureWithRedLine(player->RedLine, player->HasNitrous(),
                               player->NitrousPercentRemaining());
    // The configuration resets the view, so the indicator comes after it.
    view->ShowEngineDamageIndicator(player->Broken);
  }
}

void AbstractRace::DeactivateRaceControlsView() {
  if (::RaceControlsView* view = RaceControlsView()) {
    if (GameObject* object = view->gameObject()) object->SetActive(false);
  }
}

// ---- Step loop -------------------------------------------------------------------------------

void AbstractRace::Step() {
  // A handler reached from this step may drop the last owner of the race; the local reference
  // keeps the object alive until the step returns.
  const auto keepAlive = weak_from_this().lock();
  // Runs before the pause check, so a requested state is adopted even while the race is paused.
  SwitchState();
  if (isPaused_) return;
  if (playerClockRunning) playerClock += kStep;
  if (greenLightClockRunning) {
    timeSinceGreenLight += kStep;
    updateCountdown -= static_cast<float>(kStep);
  }
  for (size_t i = 0; i < RaceCars.RaceCarArray.size(); ++i) {
    RaceCarModel* car = RaceCars.RaceCarArray[i].get();
    if (!car) continue;
    // CarKind alone decides the casts below, so it must agree with the object's real type.
    switch (car->CarKind) {
      case RaceCarKind::Player:
        UpdatePlayerCar(static_cast<PlayerRaceCarModel&>(*car));
        break;
      case RaceCarKind::HumanOpponent:
        UpdateHumanOpponentCar(*car);
        break;
      case RaceCarKind::Computer:
        UpdateComputerCar(static_cast<ComputerRaceCarModel&>(*car));
        break;
    }
  }
  // Sent after the loop, so both positions belong to the same step.
  NotifyViewOfCarPositions();
}

void AbstractRace::SwitchState() {
  // Pending serves as the mark for "no change requested".
  if (pendingState_ == RaceState::Pending) return;
  Breadcrumb(std::string("Race state ") + StateName(currentState_) + " -> " +
             StateName(pendingState_));
  currentState_ = pendingState_;
  // Cleared before the hooks run, so a state that a hook requests survives until the next Step
  // instead of being overwritten.
  pendingState_ = RaceState::Pending;
  if (currentState_ == RaceState::Countdown) {
    OnStateWasSwitchedToCountdown();
  } else if (currentState_ == RaceState::Racing) {
    OnStateWasSwitchedToRacing();
  }
}

void AbstractRace::SetIsPaused(bool paused) {
  isPaused_ = paused;
  Scene().SetCameraIsPaused(paused);
  Sounds().SetMuteForEngineSound(paused);
}

void AbstractRace::UpdatePlayerCar(PlayerRaceCarModel& car) {
  Scene().UpdateWheelSpin(GetUnityCarPositionForModel(car), car.State.Slipping);
}

void AbstractRace::UpdateHumanOpponentCar(RaceCarModel& /*car*/) {}

void AbstractRace::UpdateComputerCar(ComputerRaceCarModel& car) {
  if (IsCurrentOrPendingState(RaceState::Racing)) car.UpdatePhysics();
}

// ---- Countdown -------------------------------------------------------------------------------

void AbstractRace::StartRaceCountdown() {
  // Dropping both timers first makes a repeated call restart the countdown rather than run two
  // side by side.
  stagingLightTimer_.Delete();
  startLightsTimer_.Delete();
  startLightsTimer_ = StartRaceTimer(&AbstractRace::OnStartLightsTimer, kStartLightsDelayMs);
}

void AbstractRace::OnStartLightsTimer() {
  Breadcrumb("Race start lights");
  startLightsTimer_.Delete();
  SetState(RaceState::Countdown);
}

void AbstractRace::StartStagingLightTimer() {
  stagingLightTimer_.Delete();
  stagingLightTimer_ = StartRaceTimer(&AbstractRace::StagingLightAdvance, kStagingLightPeriodMs,
                                      kStagingLightPeriodMs);
}

void AbstractRace::StagingLightAdvance() {
  // The timer keeps firing during a pause, but these ticks are not counted, so the lights resume
  // where they stopped.
  if (isPaused_) return;
  // Starting from 4, the ticks give 3, 2 and 1 with a sound and a light each, then 0 for green.
  // One more tick reaches -1, which resets the lights and ends the timer.
  stagingCounter -= 1;
  Breadcrumb("Race staging light " + std::to_string(stagingCounter));
  ::RaceControlsView* view = RaceControlsView();
  const PlayerRaceCarModel* player = PlayerCarModel();
  if (RaceType() != 3 && player && player->LineState == RaceCarLineState::Fouled) {
    if (view) view->SetRaceCountdownState(RaceCountdownState::Fouled);
    // Ending the timer here means the count never reaches 0, so a fouled player gets no green
    // light.
    stagingLightTimer_.Delete();
  } else if (stagingCounter == -1) {
    if (view) view->SetRaceCountdownState(RaceCountdownState::Reset);
    stagingLightTimer_.Delete();
  } else if (stagingCounter == 0) {
    OnStagingCounter0();
  } else if (stagingCounter >= 1 && stagingCounter <= 3) {
    Sounds().PlayCountdownSound();
    // The cast relies on the enum values 1 to 3 matching the counter.
    if (view) view->SetRaceCountdownState(static_cast<RaceCountdownState>(stagingCounter));
  }
}

void AbstractRace::OnStagingCounter0() {
  const PlayerRaceCarModel* player = PlayerCarModel();
  if (player && player->LineState == RaceCarLineState::Fouled) return;
  Sounds().PlayGoSound();
  if (::RaceControlsView* view = RaceControlsView()) {
    view->SetRaceCountdownState(RaceCountdownState::Green);
  }
  // Takes effect at the next Step, which also records the green light time. Until then BrakeUp
  // accepts the pending state as racing.
  SetState(RaceState::Racing);
}

// ---- Line events -----------------------------------------------------------------------------

void AbstractRace::CarCrossedStartingLine(RaceCarModel& car) {
  // Launch calls this directly for the player, and the car's starting-line event leads here as
  // well.
  car.LineState = RaceCarLineState::Racing;
  Scene().OnLaunch(GetUnityCarPositionForModel(car), 1.0f);
}

void AbstractRace::PlayerFouled() {
  if (::RaceControlsView* view = RaceControlsView()) view->StopLaunchButtonGlow();
  PlayerRaceCarModel* player = PlayerCarModel();
  if (player) {
    player->TweenRPMDisplayDown = true;
    player->TweenDisplayRPMAfterFinishTime = 2000.0f;
  }
  Sounds().PlayFoulSound();
  // Called even when there is no player: CarFouled then skips the marking but still moves the race
  // toward its end.
  CarFouled(player);
}

void AbstractRace::CarFouled(RaceCarModel* car) {
  if (car) {
    // Set before the notification and EndRaceIfOver, so whoever reacts to them already finds the
    // car fouled.
    car->LineState = RaceCarLineState::Fouled;
    Sounds().PlayRampDownSound(static_cast<float>(car->State.DisplayRpm));
    NSNotificationCenter::DefaultCenter().PostNotification(SomeoneFouledNotification);
  }
  if (RaceType() == 1) {
    foulTimer_.Delete();
    // Race type 1 waits kFoulDelayMs before asking whether the race is over; the other types ask
    // at once.
    foulTimer_ = StartRaceTimer(&AbstractRace::OnFoulTimer, kFoulDelayMs);
  } else {
    EndRaceIfOver();
  }
}

void AbstractRace::OnFoulTimer() {
  foulTimer_.Delete();
  EndRaceIfOver();
}

void AbstractRace::CarCrossedFinishLine(RaceCarModel& /*car*/) {
  // Each crossing restarts the delay, so it runs from the latest car to finish.
  raceOverTimer_.Delete();
  raceOverTimer_ = StartRaceTimer(&AbstractRace::OnRaceOverTimer, kRaceOverDelayMs);
  EndRaceIfOver();
}

void AbstractRace::OnRaceOverTimer() {
  raceOverTimerFired = true;
  raceOverTimer_.Delete();
  EndRaceIfOver();
}

void AbstractRace::StartMaxRaceTimer(int delayMs) {
  maxRaceTimer_.Delete();
  maxRaceTimer_ = StartRaceTimer(&AbstractRace::OnMaxRaceTimer, delayMs);
}

void AbstractRace::OnMaxRaceTimer() {
  maxRaceTimerFired = true;
  maxRaceTimer_.Delete();
  EndRaceIfOver();
}

void AbstractRace::ObserveFinishLineCamera() {
  auto& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&AbstractRace::OnFinishLineCameraCompleteNotification>(
      this, FinishLineCameraCompleteNotification);
  center.AddObserver<&AbstractRace::OnFinishLineCameraStartNotification>(
      this, FinishLineCameraStartNotification);
}

void AbstractRace::OnFinishLineCameraStart() {
  // The player's normal step writes this value and the finished path does not, so it still holds
  // the revs from just before the finishing step.
  Sounds().PlayRampDownSound(static_cast<float>(rpmBeforeStep));
}

void AbstractRace::OnFinishLineCameraComplete() {
  // EndRaceIfOver may lead to the completion action and so to the owner releasing the race while
  // this handler is still running.
  const auto keepAlive = weak_from_this().lock();
  finishCameraComplete = true;
  spectatorFinishCameraRunning = false;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, FinishLineCameraCompleteNotification);
  EndRaceIfOver();
}

void AbstractRace::OnRaceIsOver() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, FinishLineCameraCompleteNotification);
  DeactivateRaceControlsView();
  if (raceActivityView) raceActivityView->HideWithAnimation(true);
  // The end is settled, so neither timer may fire later and ask for it again.
  raceOverTimer_.Delete();
  maxRaceTimer_.Delete();
  // The owner may let go of the race inside the action: call a copy.
  if (CompletionAction completion = raceCompletedAction_) completion();
}

// ---- Lanes and sound -------------------------------------------------------------------------

AbstractRace::Lane AbstractRace::GetUnityCarPositionForModel(const RaceCarModel& car) const {
  // Race type 3 assigns lanes by CarID, with car 2 in Car0. Elsewhere the player has Car1 and any
  // other car Car0.
  if (RaceType() == 3) return car.CarID == 2 ? Lane::Car0 : Lane::Car1;
  return car.CarKind == RaceCarKind::Player ? Lane::Car1 : Lane::Car0;
}

RaceCarModel* AbstractRace::CarModelForSound() const {
  return RaceType() == 3 ? RaceCar1() : static_cast<RaceCarModel*>(PlayerCarModel());
}

bool AbstractRace::RaceIsCloseEnoughForBulletTime() const {
  return Scene().GetDistanceBetweenCars() <= 6.0f;
}

void AbstractRace::StartRaceEngine() {
  RaceCarModel* car = CarModelForSound();
  bool hasTurbo = false;
  bool hasSuperCharger = false;
  int32_t blowOffStage = 0;
  int32_t superChargerStage = 0;
  // The turbo and supercharger fields are read from the player model only; another kind of car
  // keeps the defaults of none and stage 0.
  if (car && car->CarKind == RaceCarKind::Player) {
    const auto& player = static_cast<const PlayerRaceCarModel&>(*car);
    hasTurbo = player.HasTurboCharger;
    hasSuperCharger = player.HasSuperCharger;
    blowOffStage = player.BlowOffStage;
    superChargerStage = player.SuperChargerStage;
  }
  int32_t engineSoundID = 0;
  if (car) {
    // No car or no matching engine data leaves the sound ID at 0.
    if (const auto engine = StaticDataManager::SharedInstance().EngineByEngineID(car->EngineID)) {
      engineSoundID = engine->EngineSoundID();
    }
  }
  RaceSounds& sounds = Sounds();
  sounds.LoadSoundsForEngine(engineSoundID, engineSoundVolume, hasTurbo, blowOffStage);
  sounds.EnableCarSounds();
  sounds.StartPlayingEngineSound(hasTurbo, hasSuperCharger, superChargerStage);

  if (!Engine::Current()) {
    JUVLog::Error("AbstractRace: no engine runs, so nothing steps the race");
    return;
  }
  if (weak_from_this().expired()) {
    JUVLog::Error("AbstractRace: a race not made with make_shared cannot be stepped by the engine");
  }
  // An earlier object would go on stepping the same race, so it goes before the new one is made.
  if (GameObject* old = raceUnityObject_.Get()) GameObject::Destroy(old);
  GameObject* object = GameObject::Create(kEngineObjectName);
  auto* unity = object->AddComponent<RaceUnity>();
  // A weak reference: the engine object does not keep the race alive, and a race without a shared
  // owner cannot be reached through it.
  unity->race = weak_from_this();
  // Keeps the object, and with it the stepping, through a scene change.
  GameObject::DontDestroyOnLoad(object);
  raceUnityObject_ = object->handle();
}

void AbstractRace::StopRaceEngineWithFade(bool fade) {
  RaceSounds& sounds = Sounds();
  if (nitrousHissPlaying) {
    sounds.StopNitrous();
    nitrousHissPlaying = false;
  }
  sounds.StopPlayingEngineSoundWithFade(fade);
  sounds.StopAllCarSoundsExceptEngine();
  PlayerPeeloutPlaying = false;
  if (GameObject* object = raceUnityObject_.Get()) {
    // Cut before Destroy, so the object can no longer step the race even if it lives on for a
    // while.
    if (auto* unity = object->GetComponent<RaceUnity>()) unity->race.reset();
    GameObject::Destroy(object);
  }
  raceUnityObject_ = {};
  if (raceActivityView) raceActivityView->Hide();
}

void AbstractRace::CleanUp() {
  cleanedUp_ = true;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  // Dropped without being called: a race that is cleaned up does not report completion, and
  // whatever the action captured is released.
  raceCompletedAction_ = nullptr;
  if (raceActivityView) raceActivityView->Hide();
  StopRaceEngineWithFade(false);
  // The handlers hold a plain pointer to this race, so they must be gone before it is.
  carSubscriptions_.clear();
  maxRaceTimer_.Delete();
  stagingLightTimer_.Delete();
  startLightsTimer_.Delete();
  foulTimer_.Delete();
  raceOverTimer_.Delete();
}

void AbstractRace::Breadcrumb(const std::string& text) const {
  ErrorPlatform::SharedInstance().AddBreadCrumb(text);
}
