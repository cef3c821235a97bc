/*
 * Looks up the placed track's objects by name and stores their transforms on the current race
 * track. The lookup is a single pass without waiting, so the track must already be in the scene. A
 * child that is not found is stored as null, whereas a missing track root skips the setters and
 * keeps the old values.
 */
#include "app/unity/steps/unity_load_race_track_objects_process.h"

#include <string>

#include "app/unity/steps/scene_step_texts.h"
#include "app/unity/unity_comm_manager.h"
#include "engine/camera.h"
#include "foundation/juv_log.h"
#include "scene/tracks/race_track.h"

namespace {

Transform* Child(Transform* parent, std::string_view path) {
  return parent ? parent->Find(std::string(path)) : nullptr;
}

}  // namespace

void UnityLoadRaceTrackObjectsProcess::Process() {
  const std::shared_ptr<RaceTrack> track = UnityCommManager::SharedInstance().CurrentRaceTrack();
  if (!track) {
    JUVLog::Warning("UnityLoadRaceTrackObjectsProcess: no current race track; nothing filled");
    return;
  }
  namespace T = SceneStepTexts;
  if (GameObject* root = GameObject::Find(std::string(T::TrackRootName))) {
    Transform* t = root->transform();
    track->SetTrackMesh(Child(t, T::TrackMeshName));
    track->SetIntroOutroMesh(Child(t, T::IntroOutroMeshName));
    track->SetIntroCar(Child(t, T::IntroCarName));
    track->SetOutroCar(Child(t, T::OutroCarName));
    track->SetIntroCamera(Child(t, T::IntroCameraPath));
    track->SetOutroCamera(Child(t, T::OutroCameraPath));
    Camera* main = Camera::main();
    track->SetMainCamera(main ? main->transform() : nullptr);
    // Searched under the mesh stored above, so SetIntroOutroMesh has to come first; without that
    // mesh the trailer is null.
    track->SetCarTrailer(Child(track->introOutroMesh(), T::CarTrailerName));
  }
  // Cleared first, so that a true left from an earlier fill does not survive when the extras root
  // is missing.
  track->SetHasExtras(false);
  if (GameObject* extras = GameObject::Find(std::string(T::ExtrasRootName))) {
    track->SetHasExtras(true);
    track->SetTrackMeshExtra(Child(extras->transform(), T::TrackMeshExtraName));
    track->SetIntroOutroMeshExtra(Child(extras->transform(), T::IntroOutroMeshExtraName));
  }
}
