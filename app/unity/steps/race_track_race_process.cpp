/*
 * Switches the objects of the current race track on or off in one pass. Nothing is held or
 * awaited, so the step is over when Process returns, also when there is no current track.
 */
#include "app/unity/steps/race_track_race_process.h"

#include "app/unity/unity_comm_manager.h"
#include "engine/audio_listener.h"
#include "engine/camera.h"
#include "foundation/juv_log.h"
#include "scene/tracks/race_track.h"

void SetTrackObjectActive(Transform* t, bool active) {
  if (t) t->gameObject()->SetActive(active);
}

void RaceTrackRaceProcess::Process() {
  const std::shared_ptr<RaceTrack> track = UnityCommManager::SharedInstance().CurrentRaceTrack();
  if (!track) {
    JUVLog::Warning("RaceTrackRaceProcess: no current race track; nothing switched");
    return;
  }
  // Extras are touched only when the track reports them.
  if (track->hasExtras()) {
    SetTrackObjectActive(track->trackMeshExtra(), true);
    SetTrackObjectActive(track->introOutroMeshExtra(), false);
  }
  SetTrackObjectActive(track->introOutroMesh(), false);
  SetTrackObjectActive(track->introCamera(), false);
  SetTrackObjectActive(track->outroCamera(), false);
  SetTrackObjectActive(track->trackMesh(), true);
  if (Transform* main = track->mainCamera()) {
    // The camera and the listener are looked up separately, so a missing one does not keep the
    // other from being enabled.
    if (auto* camera = main->gameObject()->GetComponent<Camera>()) camera->SetEnabled(true);
    if (auto* listener = main->gameObject()->GetComponent<AudioListener>())
      listener->SetEnabled(true);
  }
}
