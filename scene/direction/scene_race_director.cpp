#include "scene/direction/scene_race_director.h"

#include "scene/camera/camera_settings.h"
#include "scene/direction/scene_director.h"

namespace {

int32_t Position(RaceSceneDirector::Lane lane) {
  return static_cast<int32_t>(lane);
}

}  // namespace

void SceneRaceDirector::UpdateWheelSpin(Lane lane, bool spinning) {
  if (SceneDirector* director = SceneDirector::Instance()) {
    director->UpdateWheelSpin(Position(lane), spinning);
  }
}

void SceneRaceDirector::UpdateCarPositions(float opponentDistance, float playerDistance) {
  if (SceneDirector* director = SceneDirector::Instance()) {
    director->UpdateCarPositions(opponentDistance, playerDistance);
  }
}

void SceneRaceDirector::LungeCar(Lane lane, float amount) {
  if (SceneDirector* director = SceneDirector::Instance())
    director->LungeCar(Position(lane), amount);
}

void SceneRaceDirector::OnLaunch(Lane lane, float strength) {
  if (SceneDirector* director = SceneDirector::Instance()) {
    director->OnLaunch(Position(lane), strength);
  }
}

void SceneRaceDirector::OnNitrous(Lane lane, float strength) {
  if (SceneDirector* director = SceneDirector::Instance()) {
    director->OnNitrous(Position(lane), strength);
  }
}

float SceneRaceDirector::GetDistanceBetweenCars() {
  if (SceneDirector* director = SceneDirector::Instance())
    return director->GetDistanceBetweenCars();
  return RaceSceneDirector::GetDistanceBetweenCars();
}

void SceneRaceDirector::SetCameraIsPaused(bool paused) {
  if (SceneDirector::Instance()) CameraSettings::cameraIsPaused = paused;
}

void SceneRaceDirector::SetWinningCar(Lane lane) {
  if (SceneDirector* director = SceneDirector::Instance()) director->SetWinningCar(Position(lane));
}

SlotInstallation<RaceSceneDirector> InstallSceneRaceDirector() {
  static SceneRaceDirector director;
  return ServiceSlot<RaceSceneDirector>::InstallScoped(director);
}
