/*
 * Prepares a race track for its intro shot behind a black screen. Init runs the base set-up, then
 * switches the track's meshes and cameras, places the first car and starts the fade; with no
 * current track it stops after blacking the screen and disabling the camera it was given.
 */
#include "app/unity/steps/race_track_intro_process.h"

#include <memory>

#include "app/unity/steps/race_track_race_process.h"
#include "app/unity/unity_comm_manager.h"
#include "car/sprite/car_sprite.h"
#include "foundation/juv_log.h"
#include "scene/camera/camera_effects.h"
#include "scene/tracks/race_track.h"

void RaceTrackIntroProcess::Init(Camera* cam, CarSprite* first, CarSprite* second,
                                 CarSprite* third) {
  AbstractCinematicsCamOperator::Init(cam, first, second, third);
  BlackScreen();
  if (cam) cam->SetEnabled(false);

  UnityCommManager& bridge = UnityCommManager::SharedInstance();
  const std::shared_ptr<RaceTrack> track = bridge.CurrentRaceTrack();
  if (!track) {
    JUVLog::Warning("RaceTrackIntroProcess: no current race track; the intro shows nothing");
    return;
  }
  // City 1 gives true and hides the race meshes; city 0, 3 or 5 gives false and leaves them as
  // they are.
  const bool hidden = HidesTrack(bridge.CurrentTrackCity);
  if (hidden) SetTrackObjectActive(track->trackMesh(), false);
  SetTrackObjectActive(track->outroCamera(), false);
  Transform* main = track->mainCamera();
  if (main) {
    if (auto* mainCamera = main->gameObject()->GetComponent<Camera>())
      mainCamera->SetEnabled(false);
  }
  SetTrackObjectActive(track->introOutroMesh(), true);
  SetTrackObjectActive(track->introCamera(), true);
  if (track->hasExtras()) {
    if (hidden) SetTrackObjectActive(track->trackMeshExtra(), false);
    SetTrackObjectActive(track->introOutroMeshExtra(), true);
  }

  if (first) {
    if (Transform* mark = track->introCar()) {
      first->transform()->localPosition = mark->localPosition;
      first->transform()->localRotation = mark->localRotation;
    }
    // Comes after the copy, which would otherwise overwrite the position set here; it also runs
    // when the track has no mark.
    first->PositionCarRelativeToGround();
  }

  if (!lookedUp_) {
    // Set even when there is no main camera, so the lookup runs at most once per operator.
    lookedUp_ = true;
    if (main)
      cameraEffects = ObjectMap::HandleOf(main->gameObject()->GetComponent<CameraEffects>());
  }
  if (CameraEffects* effects = cameraEffects.Get()) {
    effects->CameraBlackScreen();
    effects->FadeFromBlack(1.0f);
  }
}
