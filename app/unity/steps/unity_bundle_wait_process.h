// The common core of the scene steps that need one catalogue bundle in the engine cache before
// they can place it (mystery-box crates, race track, track opening): a cached bundle is placed at
// once; otherwise the step listens to the asset manager's AssetLoaded event and asks for its
// bundle to be fetched first. A finished job of the same URL and version ends the wait: loaded,
// the bundle is placed; not loaded, the step logs the URL, shows the car-load restart alert and
// aborts, so its chain goes on. Jobs of other bundles are ignored. Abort stops listening to
// notifications and leaves AssetLoaded. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/abstract_process.h"
#include "car/assets/asset_manager.h"
#include "foundation/notification_center.h"

class UnityAsset;

class UnityBundleWaitProcess : public AbstractProcess, public NotificationObserver {
 public:
  void Abort() override;
  // The AssetLoaded handler.
  void AssetLoaded(const std::shared_ptr<AssetToDownload>& job);

  // The URL of the job waited for (as this device loads it).
  std::string assetURL;

 protected:
  explicit UnityBundleWaitProcess(std::string_view notLoadedLog) : notLoadedLog_(notLoadedLog) {}

  // Places the bundle of `job` (cached, or just downloaded).
  virtual void LoadBundle(const AssetToDownload& job) = 0;
  // Moves the bundle to the front of the downloads.
  virtual void Prioritize(const std::shared_ptr<AssetToDownload>& job) = 0;

  // Places the bundle now when cached, else waits for it. False (with an error) without an
  // asset manager: nothing could ever place it.
  bool AwaitBundle(const std::shared_ptr<AssetToDownload>& job);
  // Stops listening to notifications and to AssetLoaded.
  void StopListening();
  // The asset manager, or null with the same error as AwaitBundle's: it may be gone by the time
  // the bundle is to be placed.
  AssetManager* ManagerOrLog() const;

 private:
  std::string_view notLoadedLog_;
  int32_t version_ = 0;
  AssetManager::AssetLoadedSubscription subscription_;
};
