// UnityLoadRaceTrackProcess: places a city's race-track bundle under the fixed track root name,
// once it is in the engine cache (fetched first through the bridge's track priority;
// UnityBundleWaitProcess), and completes on the SceneAssetLoadedNotification after it. A track
// without a track bundle is logged and completed at once. Main thread only.
#pragma once

#include <memory>

#include "app/unity/steps/unity_bundle_wait_process.h"

class RaceTrack;

class UnityLoadRaceTrackProcess : public UnityBundleWaitProcess {
 public:
  explicit UnityLoadRaceTrackProcess(std::shared_ptr<RaceTrack> track);

  void SceneAssetLoaded();

  std::shared_ptr<RaceTrack> track;

 protected:
  void Process() override;
  void LoadBundle(const AssetToDownload& job) override;
  void Prioritize(const std::shared_ptr<AssetToDownload>& job) override;
};

// The request that places a race-scene bundle of the job under `objectName` at the origin, with
// progress reported and the bundle's layers kept.
AssetForScene RaceSceneRequest(const AssetToDownload& job, std::string_view objectName);
