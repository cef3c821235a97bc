/*
 * Places the race-track bundle, and builds the request that the opening step uses as well. Process
 * holds and starts the wait through AwaitBundle, LoadBundle sends the request, and
 * SceneAssetLoaded ends the step. If AwaitBundle returns false or there is no asset manager, the
 * step completes without placing a track instead of holding on for a notification.
 */
#include "app/unity/steps/unity_load_race_track_process.h"

#include <utility>

#include "app/unity/steps/scene_step_texts.h"
#include "app/unity/unity_comm_manager.h"
#include "foundation/juv_log.h"
#include "model/unity_asset.h"
#include "scene/tracks/race_track.h"

AssetForScene RaceSceneRequest(const AssetToDownload& job, std::string_view objectName) {
  AssetForScene request;
  request.url = job.assetUrl();
  request.version = job.version;
  request.objectName = std::string(objectName);
  request.scale = 1.0;
  request.reportProgress = true;
  request.layer = -1;
  return request;
}

UnityLoadRaceTrackProcess::UnityLoadRaceTrackProcess(std::shared_ptr<RaceTrack> track)
    : UnityBundleWaitProcess(SceneStepTexts::TrackNotLoadedLog), track(std::move(track)) {}

void UnityLoadRaceTrackProcess::Process() {
  if (!track || !track->track()) {
    JUVLog::Error(std::string(SceneStepTexts::NoTrackLog));
    // Returning before HoldForCompletion is what lets the step end at once; after the hold,
    // Complete has to be called.
    return;
  }
  HoldForCompletion();
  const auto keep = KeepAlive();
  if (!AwaitBundle(std::make_shared<AssetToDownload>(*track->track(), false))) Complete();
}

void UnityLoadRaceTrackProcess::Prioritize(const std::shared_ptr<AssetToDownload>& /*job*/) {
  UnityCommManager::SharedInstance().PrioritizeTrackDownload();
}

void UnityLoadRaceTrackProcess::LoadBundle(const AssetToDownload& job) {
  AssetManager* manager = ManagerOrLog();
  if (!manager) {
    Complete();
    return;
  }
  NSNotificationCenter::DefaultCenter().AddObserver<&UnityLoadRaceTrackProcess::SceneAssetLoaded>(
      this, SceneAssetLoadedNotification);
  manager->LoadRaceSceneAsset(RaceSceneRequest(job, SceneStepTexts::TrackRootName));
}

void UnityLoadRaceTrackProcess::SceneAssetLoaded() {
  // Complete could drop the last reference to the step, so `keep` holds it until the method
  // returns.
  const auto keep = KeepAlive();
  StopListening();
  Complete();
}
