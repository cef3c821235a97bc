/*
 * Places a bundle inside AwaitBundle when it is cached, or later from AssetLoaded when the asset
 * manager reports a finished job. AwaitBundle records the URL and version first, because
 * AssetLoaded compares each job with them.
 */
#include "app/unity/steps/unity_bundle_wait_process.h"

#include "app/unity/steps/car_load_restart_alert.h"
#include "app/unity/steps/scene_step_texts.h"
#include "foundation/juv_log.h"

AssetManager* UnityBundleWaitProcess::ManagerOrLog() const {
  AssetManager* manager = AssetManager::Instance();
  if (!manager) JUVLog::Error(std::string(AssetTexts::NoManagerLog) + assetURL);
  return manager;
}

bool UnityBundleWaitProcess::AwaitBundle(const std::shared_ptr<AssetToDownload>& job) {
  assetURL = job->assetUrl();
  version_ = job->version;
  AssetManager* manager = ManagerOrLog();
  if (!manager) return false;
  if (manager->IsAssetInCache(*job)) {
    LoadBundle(*job);
    return true;
  }
  subscription_ = manager->add_AssetLoaded(
      [this](const std::shared_ptr<AssetToDownload>& finished) { AssetLoaded(finished); });
  // Subscribed before asking, so a job that finishes during this call is still heard.
  Prioritize(job);
  return true;
}

void UnityBundleWaitProcess::AssetLoaded(const std::shared_ptr<AssetToDownload>& job) {
  if (!job || !job->HasUrl(assetURL) || job->version != version_) return;
  // Resetting the subscription or aborting could release the last reference to this step, so it is
  // kept alive until the handler returns.
  const auto keep = KeepAlive();
  subscription_.Reset();
  if (!job->loaded) {
    JUVLog::Error(std::string(notLoadedLog_) + assetURL);
    CarLoadRestartAlert::Show();
    Abort();
    return;
  }
  LoadBundle(*job);
}

void UnityBundleWaitProcess::StopListening() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  subscription_.Reset();
}

void UnityBundleWaitProcess::Abort() {
  StopListening();
  AbstractProcess::Abort();
}
