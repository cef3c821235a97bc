/*
 * Passes the race's calls on to the scene director that is live at the moment of the call. Each
 * method looks the director up anew and keeps no pointer to it, so a scene change between two
 * calls needs no rewiring here. Motion calls turn the lane into a car position first; the
 * direction setters go through Request, which builds a new direction object for each call.
 */
#include "scene/direction/scene_race_director.h"

#include "scene/camera/camera_settings.h"
#include "scene/camera/cinematics_after_finish_cam_operator.h"
#include "scene/direction/race_scene_directions.h"
#include "scene/direction/scene_director.h"

namespace {

// The lane's numeric value is used directly as the car position, so Lane's numbering must stay in
// step with the positions the scene's cars answer to.
int32_t Position(RaceSceneDirector::Lane lane) {
  return static_cast<int32_t>(lane);
}

}  // namespace

void SceneRaceDirector::UpdateWheelSpin(Lane lane, bool spinning) {
  if (SceneDirector* director = SceneDirector::Instance()) {
    director->UpdateWheelSpin(Position(lane), spinning);
  }
}

// Order carries the meaning here: both arguments are plain floats, and the opponent's distance
// must stay first and the player's second.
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
  // The qualified name calls the base class's own version; an unqualified call would dispatch back
  // to this override and recurse without end.
  return RaceSceneDirector::GetDistanceBetweenCars();
}

void SceneRaceDirector::SetCameraIsPaused(bool paused) {
  if (SceneDirector::Instance()) CameraSettings::cameraIsPaused = paused;
}

void SceneRaceDirector::SetWinningCar(Lane lane) {
  if (SceneDirector* director = SceneDirector::Instance()) director->SetWinningCar(Position(lane));
}

namespace {

template <class Direction>
void Request() {
  // With no live director, no direction object is built.
  if (SceneDirector* director = SceneDirector::Instance()) {
    director->SetSceneDirection(std::make_shared<Direction>());
  }
}

}  // namespace

void SceneRaceDirector::SetPlayerRacingSceneDirection() {
  Request<PlayerRacingRaceSceneDirection>();
}

void SceneRaceDirector::SetPlayerFinishLineSceneDirection() {
  Request<PlayerFinishLineRaceSceneDirection>();
}

void SceneRaceDirector::SetCinematicsWaitingAtFinishLineSceneDirection() {
  Request<CinematicsWaitingAtFinishLineRaceSceneDirection>();
}

void SceneRaceDirector::SetCinematicsAfterFinishCamOperator() {
  if (SceneDirector* director = SceneDirector::Instance()) {
    director->SetCamOperator(std::make_shared<CinematicsAfterFinishCamOperator>());
  }
}

void SceneRaceDirector::SetResultsSceneDirection(bool pinkSlip) {
  if (pinkSlip) {
    Request<PinkSlipResultsRaceSceneDirection>();
  } else {
    Request<ResultsRaceSceneDirection>();
  }
}

SlotInstallation<RaceSceneDirector> InstallSceneRaceDirector() {
  // Static, so the object is still there after the function has returned the installation made
  // from it.
  static SceneRaceDirector director;
  return ServiceSlot<RaceSceneDirector>::InstallScoped(director);
}
