// The fixture of the race-loop tests: a virtual-clock engine, recording doubles of the sound
// manager, the scene director and the tutorial overlay, a HUD made from its layout, and helpers
// that run frames until something holds and press the HUD's buttons as a player would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "foundation/notification_center.h"
#include "race/abstract_race.h"
#include "race/computer_playable_race.h"
#include "race/race_controls_view.h"
#include "race/race_notifications.h"
#include "race/race_services.h"
#include "tests/support/race_test_car.h"

namespace race_loop_test {

// Every cue in call order; the engine-sound stream (rpm updates) is kept apart.
class RecordingSounds : public RaceSounds {
 public:
  std::vector<std::string> cues;
  std::vector<float> engineRpms;
  std::vector<float> rampDowns;
  std::vector<bool> mutes;
  std::vector<float> fades;
  std::function<void(const std::string&)> onCue;

  void Cue(const std::string& name) {
    cues.push_back(name);
    if (onCue) onCue(name);
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& cue : cues) n += cue == name;
    return n;
  }
  // Index of the first cue of that name, -1 when none.
  int First(const std::string& name) const {
    for (size_t i = 0; i < cues.size(); ++i) {
      if (cues[i] == name) return static_cast<int>(i);
    }
    return -1;
  }

  void LoadSoundsForEngine(int32_t, float, bool, int32_t) override { Cue("LoadSoundsForEngine"); }
  void EnableCarSounds() override { Cue("EnableCarSounds"); }
  void StartPlayingEngineSound(bool, bool, int32_t) override { Cue("StartPlayingEngineSound"); }
  void StopPlayingEngineSoundWithFade(bool) override { Cue("StopPlayingEngineSoundWithFade"); }
  void StopAllCarSoundsExceptEngine() override { Cue("StopAllCarSoundsExceptEngine"); }
  void StopInduction() override { Cue("StopInduction"); }
  void SetMuteForEngineSound(bool mute) override { mutes.push_back(mute); }
  void UpdateEngineSoundForRPM(float rpm, float) override { engineRpms.push_back(rpm); }
  void PlayRampDownSound(float rpm) override {
    rampDowns.push_back(rpm);
    Cue("PlayRampDownSound");
  }
  void FadeEngineVolume(float target, float) override {
    fades.push_back(target);
    Cue("FadeEngineVolume");
  }
  void PlayCountdownSound() override { Cue("PlayCountdownSound"); }
  void PlayGoSound() override { Cue("PlayGoSound"); }
  void PlayFoulSound() override { Cue("PlayFoulSound"); }
  void StartNitrous() override { Cue("StartNitrous"); }
  void StopNitrous() override { Cue("StopNitrous"); }
  void PlayNitrousHiss() override { Cue("PlayNitrousHiss"); }
  void StartPeeloutLong() override { Cue("StartPeeloutLong"); }
  void StartPeeloutShort() override { Cue("StartPeeloutShort"); }
  void StopPeelout() override { Cue("StopPeelout"); }
  void PlayPerfectLaunchSkidLong() override { Cue("PlayPerfectLaunchSkidLong"); }
  void PlayPerfectLaunchSkidShort() override { Cue("PlayPerfectLaunchSkidShort"); }
  void PlayTireChirp() override { Cue("PlayTireChirp"); }
  void PlayShiftPart2() override { Cue("PlayShiftPart2"); }
  void PlayRevLimiterWarningSound() override { Cue("PlayRevLimiterWarningSound"); }
  void PlayBlowOffValve(float) override { Cue("PlayBlowOffValve"); }
  void PlayGearShiftStartSoundWithTurbo(bool, bool, int32_t, float, int32_t direction) override {
    Cue(direction > 0 ? "GearShiftUp" : "GearShiftDown");
  }
  void PlayWinSound() override { Cue("PlayWinSound"); }
  void PlayLoseSound() override { Cue("PlayLoseSound"); }
};

// Records the scene calls. With playCinematic the finish direction posts the cinematic's start
// and, `cinematicFrames` frames later, its end, as the finish camera would.
class RecordingScene : public RaceSceneDirector {
 public:
  bool playCinematic = true;
  int cinematicFrames = 30;
  int finishDirections = 0;
  std::vector<bool> cameraPauses;
  std::vector<std::pair<Lane, float>> launches;
  std::vector<std::pair<Lane, float>> lunges;
  std::vector<std::pair<float, float>> positions;  // opponent, player
  int nitrousReactions = 0;

  void SetPlayerFinishLineSceneDirection() override {
    finishDirections += 1;
    if (!playCinematic) return;
    NSNotificationCenter::DefaultCenter().PostNotification(FinishLineCameraStartNotification);
    remaining_ = cinematicFrames;
  }
  void UpdateCarPositions(float opponent, float player) override {
    positions.emplace_back(opponent, player);
  }
  void LungeCar(Lane lane, float amount) override { lunges.emplace_back(lane, amount); }
  void OnLaunch(Lane lane, float strength) override { launches.emplace_back(lane, strength); }
  void OnNitrous(Lane, float) override { nitrousReactions += 1; }
  void SetCameraIsPaused(bool paused) override { cameraPauses.push_back(paused); }
  // The race manager's directions.
  int racingDirections = 0;
  std::vector<Lane> winningCars;
  std::vector<bool> resultsDirections;  // pink slip or not
  void SetPlayerRacingSceneDirection() override { racingDirections += 1; }
  void SetWinningCar(Lane lane) override { winningCars.push_back(lane); }
  void SetResultsSceneDirection(bool pinkSlip) override { resultsDirections.push_back(pinkSlip); }

  // Called once per frame by the fixture.
  void Tick() {
    if (remaining_ > 0 && --remaining_ == 0) {
      NSNotificationCenter::DefaultCenter().PostNotification(FinishLineCameraCompleteNotification);
    }
  }

 private:
  int remaining_ = 0;
};

class RecordingOverlay : public TutorialRaceOverlay {
 public:
  std::vector<std::string> calls;
  std::function<void()> pendingFoulDismiss;
  void ShowShiftAlertView() override { calls.push_back("ShowShiftAlertView"); }
  void HideShiftAlertView() override { calls.push_back("HideShiftAlertView"); }
  void StopArrowBouncing() override { calls.push_back("StopArrowBouncing"); }
  // Held until the test dismisses it.
  void ShowRaceFoulMessage(std::function<void()> dismissed) override {
    calls.push_back("ShowRaceFoulMessage");
    pendingFoulDismiss = std::move(dismissed);
  }
};

// Makes tutorial alerts that record what the HUD does with them.
class RecordingFramework : public RaceControlsFramework {
 public:
  struct Alert : RaceTutorialAlert {
    explicit Alert(std::vector<std::string>& log) : log(log) {}
    void Init(int32_t state, std::function<void()>, bool) override {
      log.push_back("Init " + std::to_string(state));
    }
    void Show() override { log.push_back("Show"); }
    void ClosePopup() override { log.push_back("ClosePopup"); }
    std::vector<std::string>& log;
  };
  std::vector<std::string> alertCalls;
  std::unique_ptr<RaceTutorialAlert> CreateTutorialAlertView(const std::string&) override {
    return std::make_unique<Alert>(alertCalls);
  }
};

// Counts one notification name.
class NotificationCounter : public NotificationObserver {
 public:
  explicit NotificationCounter(std::string_view name) {
    NSNotificationCenter::DefaultCenter().AddObserver<&NotificationCounter::Hit>(this, name);
  }
  void Hit() { ++count; }
  int count = 0;
};

// One engine with the recording doubles installed for the life of the world.
struct RaceWorld {
  RaceWorld()
      : sounds_(ServiceSlot<RaceSounds>::InstallScoped(sounds)),
        scene_(ServiceSlot<RaceSceneDirector>::InstallScoped(scene)),
        overlay_(ServiceSlot<TutorialRaceOverlay>::InstallScoped(overlay)),
        framework_(RaceControlsFramework::InstallScoped(framework)) {}

  // A HUD from its layout, initialised and reset as the race's owner does.
  RaceControlsView* MakeHud(RaceControlsDelegate* delegate) {
    RaceControlsView* view = RaceControlsView::CreateWithLayout();
    view->Initialize();
    view->SetDelegate(delegate);
    view->Reset();
    return view;
  }

  template <class Race>
  std::shared_ptr<Race> MakeRace(double opponentET = 11.0, double opponentRT = 0.5,
                                 std::function<void()> completion = nullptr) {
    auto action = [this, completion] {
      completions += 1;
      completedAt = engine.UtcNow();
      if (completion) completion();
    };
    return std::make_shared<Race>(race_test::StreetCarData(), 0.0, 0.0, race_test::StreetCarData(),
                                  opponentET, opponentRT, nullptr, action);
  }

  // A race with a HUD given to it, as the race manager hands it over.
  template <class Race>
  struct RaceWithHud {
    std::shared_ptr<Race> race;
    RaceControlsView* hud;
  };
  template <class Race>
  RaceWithHud<Race> MakeRaceWithHud(double opponentET = 11.0, double opponentRT = 0.5) {
    auto race = MakeRace<Race>(opponentET, opponentRT);
    RaceControlsView* hud = MakeHud(race.get());
    race->SetRaceControlsView(hud);
    return {race, hud};
  }
  // A computer race with a HUD whose player launched at the green and drove 0.3 s in first.
  RaceWithHud<ComputerPlayableRace> MakeLaunchedRace() {
    auto made = MakeRaceWithHud<ComputerPlayableRace>();
    EXPECT_TRUE(RunToGreen(*made.race));
    made.hud->BtnLaunchDown();
    RunSeconds(0.3);
    return made;
  }

  void Frame() {
    engine.RunFrame();
    scene.Tick();
    if (onFrame) onFrame();
  }
  // Runs frames until the condition holds; false after maxFrames.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Frame();
    }
    return condition();
  }
  // Starts the engine and the countdown and runs frames until the green light switched the race
  // to racing.
  bool RunToGreen(AbstractRace& race) {
    race.StartRaceEngine();
    race.StartRaceCountdown();
    return RunUntil([&] { return race.CurrentState() == RaceState::Racing; });
  }
  void RunSeconds(double seconds) {
    const double end = engine.UtcNow() + seconds;
    while (engine.UtcNow() < end - 1e-9) Frame();
  }

  // Declared first, so that it goes last, after the races and views of a test.
  Engine engine;
  RecordingSounds sounds;
  RecordingScene scene;
  RecordingOverlay overlay;
  RecordingFramework framework;
  std::function<void()> onFrame;
  int completions = 0;
  std::optional<double> completedAt;

 private:
  SlotInstallation<RaceSounds> sounds_;
  SlotInstallation<RaceSceneDirector> scene_;
  SlotInstallation<TutorialRaceOverlay> overlay_;
  SlotInstallation<RaceControlsFramework> framework_;
};

class RaceLoopTest : public ::testing::Test, public RaceWorld {};

}  // namespace race_loop_test
