// UnityLoadRaceTrackOpeningProcess: plays a city's track opening on the player's first visit in
// this run. Without a track, without an opening bundle or once the city was visited it only
// shows the user-interface root and completes. Otherwise the opening bundle is placed once
// cached (fetched first through the bridge's track priority; UnityBundleWaitProcess) with the
// user-interface root hidden; its object plays for 4.0 s with the city's opening music, then the
// root is shown again, the city counts as visited and the step completes. Every way out (done,
// opening object missing, failed download, abort) shows the root again. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/unity/steps/unity_bundle_wait_process.h"

class RaceTrack;

class UnityLoadRaceTrackOpeningProcess : public UnityBundleWaitProcess {
 public:
  explicit UnityLoadRaceTrackOpeningProcess(std::shared_ptr<RaceTrack> track);

  void Abort() override;
  void SceneAssetLoaded();
  // The opening's end (the text is not used).
  void RaceTrackOpeningDone(const std::string& text);

  std::shared_ptr<RaceTrack> track;

 protected:
  void Process() override;
  void LoadBundle(const AssetToDownload& job) override;
  void Prioritize(const std::shared_ptr<AssetToDownload>& job) override;
};

// Shows or hides the screen stack's user-interface root (nothing without one).
void SetUIRootActive(bool active);
