// What the races and their manager need of the subsystems above the race engine: the sound
// manager, the scene director with the race camera, the tutorial's race overlay, activity popups
// and alerts, and the player's presence with the in-game banners. Each is a
// small interface whose defaults do nothing (silence, no scene, no overlay); the owning subsystem
// installs its implementation at start-up through ServiceSlot<...>, tests install recording
// doubles. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/torvik_constants.h"
#include "model/model_services.h"

// The sound manager as the races call it.
class RaceSounds {
 public:
  virtual ~RaceSounds() = default;
  // The engine: load, start, drive, mute, wind down, fade and stop.
  virtual void LoadSoundsForEngine(int32_t /*engineSoundID*/, float /*volume*/, bool /*hasTurbo*/,
                                   int32_t /*blowOffStage*/) {}
  virtual void EnableCarSounds() {}
  virtual void StartPlayingEngineSound(bool /*hasTurbo*/, bool /*hasSuperCharger*/,
                                       int32_t /*superChargerStage*/) {}
  virtual void StopPlayingEngineSoundWithFade(bool /*fade*/) {}
  virtual void StopAllCarSoundsExceptEngine() {}
  virtual void StopInduction() {}
  virtual void SetMuteForEngineSound(bool /*mute*/) {}
  virtual void UpdateEngineSoundForRPM(float /*rpm*/, float /*throttle*/) {}
  virtual void PlayRampDownSound(float /*rpm*/) {}
  virtual void FadeEngineVolume(float /*target*/, float /*seconds*/) {}
  // Cues.
  virtual void PlayCountdownSound() {}
  virtual void PlayGoSound() {}
  virtual void PlayFoulSound() {}
  virtual void StartNitrous() {}
  virtual void StopNitrous() {}
  virtual void PlayNitrousHiss() {}
  virtual void StartPeeloutLong() {}
  virtual void StartPeeloutShort() {}
  virtual void StopPeelout() {}
  virtual void PlayPerfectLaunchSkidLong() {}
  virtual void PlayPerfectLaunchSkidShort() {}
  virtual void PlayTireChirp() {}
  virtual void PlayShiftPart2() {}
  virtual void PlayRevLimiterWarningSound() {}
  // level 0..1.
  virtual void PlayBlowOffValve(float /*level*/) {}
  // direction +1 up, -1 down.
  virtual void PlayGearShiftStartSoundWithTurbo(bool /*hasTurbo*/, bool /*unused*/,
                                                int32_t /*blowOffStage*/, float /*level*/,
                                                int32_t /*direction*/) {}
  // The results' cues.
  virtual void PlayWinSound() {}
  virtual void PlayLoseSound() {}
};

// The scene director and the race camera as the races call them. Lanes are
// TorvikConstants::UnityCarPosition values.
class RaceSceneDirector {
 public:
  using Lane = TorvikConstants::UnityCarPosition;
  virtual ~RaceSceneDirector() = default;
  // Switches to the finish cinematic (a new PlayerFinishLineRaceSceneDirection), one frame later.
  virtual void SetPlayerFinishLineSceneDirection() {}
  virtual void UpdateWheelSpin(Lane /*lane*/, bool /*spinning*/) {}
  // Feet from the start line of the opponent's and the player's place.
  virtual void UpdateCarPositions(float /*opponentDistance*/, float /*playerDistance*/) {}
  virtual void LungeCar(Lane /*lane*/, float /*amount*/) {}
  virtual void OnLaunch(Lane /*lane*/, float /*strength*/) {}
  virtual void OnNitrous(Lane /*lane*/, float /*strength*/) {}
  // Without a scene the cars are never close.
  virtual float GetDistanceBetweenCars() { return std::numeric_limits<float>::max(); }
  // The engine bridge: pauses or resumes the race camera when a scene director exists.
  virtual void SetCameraIsPaused(bool /*paused*/) {}
  // A live race whose player waits at the finish line for the opponent: the waiting direction
  // (CinematicsWaitingAtFinishLineRaceSceneDirection), and the camera that skips the drive past
  // the line (a new CinematicsAfterFinishCamOperator as the director's camera operator).
  virtual void SetCinematicsWaitingAtFinishLineSceneDirection() {}
  virtual void SetCinematicsAfterFinishCamOperator() {}
  // The race manager's directions: the racing shots at kick-off (a new
  // PlayerRacingRaceSceneDirection), the winner's lane and the results shots
  // (PinkSlipResultsRaceSceneDirection for a pink-slip race, else ResultsRaceSceneDirection).
  virtual void SetPlayerRacingSceneDirection() {}
  virtual void SetWinningCar(Lane /*lane*/) {}
  virtual void SetResultsSceneDirection(bool /*pinkSlip*/) {}
};

// The tutorial's overlay over the race.
class TutorialRaceOverlay {
 public:
  virtual ~TutorialRaceOverlay() = default;
  virtual void ShowShiftAlertView() {}
  virtual void HideShiftAlertView() {}
  virtual void StopArrowBouncing() {}
  // Shows the foul message and calls the action when the player dismisses it. Without an
  // overlay nobody can dismiss it, so the default calls the action at once.
  virtual void ShowRaceFoulMessage(std::function<void()> dismissed) {
    if (dismissed) dismissed();
  }
};

// An activity popup a race shows while it waits (the spinner of the user-interface framework).
class RaceActivityPopup {
 public:
  virtual ~RaceActivityPopup() = default;
  virtual void HideWithAnimation(bool animated) = 0;
  virtual void Hide() = 0;
};

// Makes and shows the activity popup by its view class name, initialised with the text (the
// user-interface framework's NavigationCommander.UIViewFromClassName). Without a user interface
// there is no popup.
class RaceActivityViews {
 public:
  // Receives true when its button was pressed.
  using AlertAction = std::function<void(bool)>;
  virtual ~RaceActivityViews() = default;
  virtual std::shared_ptr<RaceActivityPopup> ShowActivityView(std::string_view /*className*/,
                                                              const std::string& /*text*/) {
    return nullptr;
  }
  // An alert by its view class name (JUVAlertView.InitWithTitle, then shown with animation): a
  // button text that is none gives no such button; the alert closes after a button's action.
  virtual std::shared_ptr<RaceActivityPopup> ShowAlertView(
      std::string_view /*className*/, const std::optional<std::string>& /*title*/,
      const std::string& /*message*/, const std::optional<std::string>& /*firstButton*/,
      const std::optional<std::string>& /*secondButton*/, AlertAction /*firstAction*/,
      AlertAction /*secondAction*/) {
    return nullptr;
  }
};

// The player's race presence and the in-game banners, as the race manager sets them.
class RaceManagerServices {
 public:
  virtual ~RaceManagerServices() = default;
  // The player's requested race presence (an SSUserPresence value), sent when it changed.
  virtual void UpdateUserPresence(int32_t /*presence*/) {}
  // True makes new in-game banners wait and hides the one shown; false shows the next one.
  virtual void SetNotificationsShouldQueue(bool /*queue*/) {}
};
