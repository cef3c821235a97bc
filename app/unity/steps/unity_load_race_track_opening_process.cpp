/*
 * Plays a city's opening scene and keeps the user-interface root hidden while it runs. Process
 * leaves early when there is nothing to play. Otherwise LoadBundle hides the root and requests the
 * scene, SceneAssetLoaded attaches the script and starts the music, and the script's callback
 * leads to RaceTrackOpeningDone, which shows the root and marks the city. Process,
 * SceneAssetLoaded and RaceTrackOpeningDone each read CityIndex afresh, so CurrentTrackCity must
 * not change while the step runs.
 */
#include "app/unity/steps/unity_load_race_track_opening_process.h"

#include <utility>

#include "app/unity/steps/race_track_opening_script.h"
#include "app/unity/steps/scene_step_texts.h"
#include "app/unity/steps/unity_load_race_track_process.h"
#include "app/unity/unity_comm_manager.h"
#include "car/sound/juv_sound_manager.h"
#include "car/sound/sound_names.h"
#include "player/user_data_manager.h"
#include "scene/tracks/race_track.h"
#include "ui/navigation_commander.h"

namespace {

// The city's index into the visited flags and opening themes, or -1 outside 0-5.
int CityIndex() {
  const int32_t city = UnityCommManager::SharedInstance().CurrentTrackCity;
  // City 5 gives 5, while 6 or -3 gives -1. With -1 an opening can still play, but without a
  // theme, and no city is marked as visited.
  return city >= 0 && city < 6 ? city : -1;
}

}  // namespace

void SetUIRootActive(bool active) {
  if (Transform* root = NavigationCommander::SharedInstance().GetUIRoot()) {
    root->gameObject()->SetActive(active);
  }
}

UnityLoadRaceTrackOpeningProcess::UnityLoadRaceTrackOpeningProcess(std::shared_ptr<RaceTrack> track)
    : UnityBundleWaitProcess(SceneStepTexts::TrackNotLoadedLog), track(std::move(track)) {}

void UnityLoadRaceTrackOpeningProcess::Process() {
  HoldForCompletion();
  const auto keep = KeepAlive();
  const int city = CityIndex();
  if (!track || !track->open() ||
      (city >= 0 && UserDataManager::SharedInstance().TrackVisited[static_cast<size_t>(city)])) {
    SetUIRootActive(true);
    Complete();
    return;
  }
  if (!AwaitBundle(std::make_shared<AssetToDownload>(*track->open(), false))) {
    SetUIRootActive(true);
    Complete();
  }
}

void UnityLoadRaceTrackOpeningProcess::Prioritize(const std::shared_ptr<AssetToDownload>& /*job*/) {
  UnityCommManager::SharedInstance().PrioritizeTrackDownload();
}

void UnityLoadRaceTrackOpeningProcess::LoadBundle(const AssetToDownload& job) {
  AssetManager* manager = ManagerOrLog();
  if (!manager) {
    SetUIRootActive(true);
    Complete();
    return;
  }
  NSNotificationCenter::DefaultCenter()
      .AddObserver<&UnityLoadRaceTrackOpeningProcess::SceneAssetLoaded>(
          this, SceneAssetLoadedNotification);
  // Hidden only now, so this step leaves the interface alone during the download; from here on, a
  // way out has to show it again.
  SetUIRootActive(false);
  manager->LoadRaceSceneAsset(RaceSceneRequest(job, SceneStepTexts::OpeningObjectName));
}

void UnityLoadRaceTrackOpeningProcess::SceneAssetLoaded() {
  const auto keep = KeepAlive();
  StopListening();
  GameObject* opening = GameObject::Find(std::string(SceneStepTexts::OpeningObjectName));
  if (!opening) {
    // A missing opening object is treated as a finished opening, so the city is marked as visited
    // here too.
    RaceTrackOpeningDone(std::string(SceneStepTexts::OpeningDoneText));
    return;
  }
  auto* script = opening->AddComponent<RaceTrackOpeningScript>();
  // The script may outlive the step, so its callback holds a weak reference and locks it before
  // using `this`.
  const std::weak_ptr<AbstractProcess> weak = weak_from_this();
  script->SetCallback([this, weak](const std::string& text) {
    if (const auto alive = weak.lock()) RaceTrackOpeningDone(text);
  });
  const int city = CityIndex();
  if (city >= 0) {
    if (JUVSoundManager* sound = JUVSoundManager::SharedInstance()) {
      sound->MusicOff();
      sound->PlayStreamSound(std::string(SoundNames::kCityThemes[static_cast<size_t>(city)].name));
    }
  }
}

void UnityLoadRaceTrackOpeningProcess::RaceTrackOpeningDone(const std::string& /*text*/) {
  // An aborted step has shown the root already and leaves the city unvisited.
  if (IsAborted()) return;
  const auto keep = KeepAlive();
  SetUIRootActive(true);
  if (const int city = CityIndex(); city >= 0) {
    UserDataManager::SharedInstance().TrackVisited[static_cast<size_t>(city)] = true;
  }
  Complete();
}

void UnityLoadRaceTrackOpeningProcess::Abort() {
  // The base is aborted before the root is shown, so a script callback that comes later stops at
  // the IsAborted check and does not mark the city.
  UnityBundleWaitProcess::Abort();
  SetUIRootActive(true);
}
