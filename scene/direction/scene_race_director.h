// The race's view of the scene director (race/race_services.h) as the scene layer answers it:
// every hook goes to the director of the loaded scene, SceneDirector::Instance(); between scenes
// the interface's neutral answers stand (nothing moved, the cars never close). The composition
// root installs it for the whole run. Main thread only.
#pragma once

#include "foundation/slot_installation.h"
#include "race/race_services.h"

class SceneRaceDirector : public RaceSceneDirector {
 public:
  void UpdateWheelSpin(Lane lane, bool spinning) override;
  void UpdateCarPositions(float opponentDistance, float playerDistance) override;
  void LungeCar(Lane lane, float amount) override;
  void OnLaunch(Lane lane, float strength) override;
  void OnNitrous(Lane lane, float strength) override;
  float GetDistanceBetweenCars() override;
  // Writes the camera-paused switch only while a director lives.
  void SetCameraIsPaused(bool paused) override;
  void SetWinningCar(Lane lane) override;
  // The race's directions, requested from the loaded scene's director (none: nothing).
  void SetPlayerRacingSceneDirection() override;
  void SetPlayerFinishLineSceneDirection() override;
  void SetCinematicsWaitingAtFinishLineSceneDirection() override;
  void SetCinematicsAfterFinishCamOperator() override;
  void SetResultsSceneDirection(bool pinkSlip) override;
};

[[nodiscard]] SlotInstallation<RaceSceneDirector> InstallSceneRaceDirector();
