// TutorialManager: the first-run tutorial of a new player (signed in, tutorial version 0,
// checkpoint below 1, no cars). It adds the tutorial race scene's loading steps, runs the camera
// tour with the avatar's messages and the first scripted race against a computer car, then
// reloads both cars and races again until the player wins, and opens the showroom in claim mode.
// It is the tutorial races' controls and results owner, and reports each step to the game server
// (fire and forget) with a crash-reporter breadcrumb. One chain at a time: starting again aborts
// the running one. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "race/race_manager.h"

class EmptyParentProcess;
class TutorialRaceOverlayView;
class User;
class UserCar;

class TutorialManager : public RaceManagerControlsDelegate,
                        public RaceResultsDelegate,
                        public std::enable_shared_from_this<TutorialManager> {
 public:
  // The fixed cars of the tutorial.
  struct SceneCar {
    int32_t carID;
    int32_t position;
    std::vector<int32_t> parts;
    int32_t wheelID;
    int32_t wheelSize;
    int32_t colourID;
  };
  static const SceneCar kPlayerCar;
  static const SceneCar kOpponentCar;
  static constexpr double kOpponentET = 17.0;
  static constexpr double kRestartOpponentRT = 0.5;
  static constexpr int32_t kRestartSpectators = -1;
  static constexpr double kPlayerGripIncrease = 9999.0;
  static constexpr double kSlowStartRT = 1.0;
  static constexpr float kCameraOneDelay = 2.0f;
  static constexpr int32_t kSwingAngle = -50;
  static constexpr int32_t kTutorialScene = 30;
  static constexpr int32_t kShowroomScene = 7;
  static inline const std::vector<int32_t> kClaimCarIDs{11, 50, 1};

  static TutorialManager& SharedInstance();
  // Drops the instance (tests); the next SharedInstance makes a new one.
  static void ResetSharedInstance();

  bool isTutorialActive() const;
  bool SkipTutorial() const { return false; }
  bool SkipTutorialRaces() const { return false; }

  EmptyParentProcess& LoadTutorialScene(EmptyParentProcess& parent);
  void StartTutorial();
  void ConfigureRace();
  void RestartRace();
  void TutorialFinished();
  void TrackTutorialStep(const std::string& step) { TrackTutorialStep(step, false); }
  void TrackTutorialStep(const std::string& step, bool checkpoint);
  void Cleanup();
  void UnityCameraOperatorAnimationSignal();

  // RaceManagerControlsDelegate.
  RaceControlsView* ShowControls(RaceControlsDelegate* raceControls) override;
  void HideControls() override;
  // RaceResultsDelegate.
  void ShowRaceResults(const RaceResults& results) override;
  void ShowRaceResultsPopup(const std::string& /*message*/,
                            const std::shared_ptr<SSUserCar>& /*car*/) override {}

  TutorialRaceOverlayView* TutorialOverlay() const;
  void SetTutorialOverlay(TutorialRaceOverlayView* overlay);
  // The overlay tells the manager it goes.
  void OverlayDestroyed(const TutorialRaceOverlayView* overlay);

  // The tutorial alert state a lost race in restart mode shows.
  static int32_t AlertStateForLoss(const RaceResults& results);

  const std::shared_ptr<EmptyParentProcess>& CurrentChain() const { return currentChain_; }
  bool RestartMode() const { return restartMode_; }
  int32_t RaceCounter() const { return raceCounter_; }
  const std::shared_ptr<User>& TutorialOpponentUser() const { return opponentUser_; }
  const std::shared_ptr<UserCar>& OpponentCar() const { return opponentCar_; }
  const std::shared_ptr<UserCar>& PlayerCar() const { return playerCar_; }

 private:
  void AddSceneCarLoad(EmptyParentProcess& chain, const SceneCar& car);
  void AddReloadAndRaceSteps(EmptyParentProcess& chain);
  void ShowAvatarPopup(const std::string& textKey, std::function<void()> accepted);
  void StartChain(const std::shared_ptr<EmptyParentProcess>& chain);
  std::shared_ptr<::RaceManager> OverlayRaceManager() const;

  Handle<Component> loadingOverlay_;
  std::shared_ptr<EmptyParentProcess> currentChain_;
  std::shared_ptr<User> opponentUser_;
  std::shared_ptr<UserCar> opponentCar_;
  std::shared_ptr<UserCar> playerCar_;
  Handle<Component> raceControls_;
  Handle<Component> overlay_;
  bool restartMode_ = false;
  int32_t raceCounter_ = 0;
};
