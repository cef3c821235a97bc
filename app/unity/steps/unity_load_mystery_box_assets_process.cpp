/*
 * Runs two loads, the crate bundle and the splash image, and completes when both have ended.
 * Process starts the bundle wait and then the image, and LoadBundle sends the request for the
 * crates. Each side sets its own flag, boxesLoaded or splashLoaded, and calls TryToFinish, so they
 * may end in either order. The material names and the splash screen come from callbacks in the
 * shared slots, and either callback may be unset.
 */
#include "app/unity/steps/unity_load_mystery_box_assets_process.h"

#include <utility>

#include "app/unity/steps/mystery_box_asset_slots.h"
#include "app/unity/steps/scene_step_texts.h"
#include "foundation/juv_log.h"
#include "model/extra_login_info.h"
#include "model/unity_asset.h"

// There is one set of slots for the whole program, built on the first call; callers get a
// reference, so what they set is seen by later steps.
MysteryBoxAssetSlots& MysteryBoxAssets() {
  static MysteryBoxAssetSlots slots;
  return slots;
}

UnityLoadMysteryBoxAssetsProcess::UnityLoadMysteryBoxAssetsProcess(
    std::shared_ptr<UnityAsset> asset)
    : UnityBundleWaitProcess(SceneStepTexts::MysteryBoxNotLoadedLog), asset(std::move(asset)) {}

void UnityLoadMysteryBoxAssetsProcess::Process() {
  if (!asset) {
    JUVLog::Error("UnityLoadMysteryBoxAssetsProcess" + std::string(SceneStepTexts::NoAssetLog));
    return;
  }
  HoldForCompletion();
  const auto keep = KeepAlive();
  download = std::make_shared<AssetToDownload>(*asset, true);
  // On false the step ends here and the splash image is not requested.
  if (!AwaitBundle(download)) {
    Complete();
    return;
  }
  if (!IsAborted()) LoadSplashImage();
}

void UnityLoadMysteryBoxAssetsProcess::Prioritize(const std::shared_ptr<AssetToDownload>& job) {
  if (AssetManager* manager = ManagerOrLog()) manager->PrioritizeAsset(job);
}

void UnityLoadMysteryBoxAssetsProcess::LoadBundle(const AssetToDownload& job) {
  AssetManager* manager = ManagerOrLog();
  if (!manager) {
    // No crates will come: the step ends once the splash image is in.
    boxesLoaded = true;
    // If splashLoaded is still false this returns without completing, and the end of the image
    // load finishes the step later.
    TryToFinish();
    return;
  }
  NSNotificationCenter::DefaultCenter()
      .AddObserver<&UnityLoadMysteryBoxAssetsProcess::SceneAssetLoaded>(
          this, SceneAssetLoadedNotification);
  AssetForScene request;
  request.url = job.assetUrl();
  request.version = job.version;
  request.objectName = std::string(SceneStepTexts::MysteryBoxObjectName);
  request.scale = 1.0;
  request.reportProgress = true;
  request.layer = -1;
  const MysteryBoxAssetSlots& slots = MysteryBoxAssets();
  std::vector<std::string> materialNames;
  // With the callback unset the request still goes out, with an empty list of names.
  if (slots.SortedBoxMaterialNames) materialNames = slots.SortedBoxMaterialNames();
  manager->LoadMysteryBoxAssets(request, std::move(materialNames));
}

void UnityLoadMysteryBoxAssetsProcess::SceneAssetLoaded() {
  const auto keep = KeepAlive();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  boxesLoaded = true;
  TryToFinish();
}

void UnityLoadMysteryBoxAssetsProcess::LoadSplashImage() {
  const MysteryBoxAssetSlots& slots = MysteryBoxAssets();
  const std::shared_ptr<NewsSplashScreen> screen =
      slots.LoadingScreen ? slots.LoadingScreen() : nullptr;
  if (!screen) {
    splashLoaded = true;
    TryToFinish();
    return;
  }
  // Held here and weakly by the image cache: an aborted step drops it and is never called.
  imageDone_ = std::make_shared<ImageCacheManager::GetImageDone>(
      [this](ImageCacheManager::ImageCacheData& entry) {
        const auto keep = KeepAlive();
        splashLoaded = true;
        // Posted before TryToFinish, so observers get the texture before this call can complete
        // the step.
        NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
            SceneStepTexts::MysteryBoxSplashImageLoadedNotification, entry.texture);
        TryToFinish();
      });
  ImageCacheManager::Instance().GetImage(
      screen->ImageFilePath().value_or(""), screen->ImageVersion(),
      screen->ImageURLWithVersion().value_or(""), imageDone_, ImageCacheManager::DontKeep, false);
}

void UnityLoadMysteryBoxAssetsProcess::TryToFinish() {
  // The first side to end returns here and the second one passes; an aborted step does not pass
  // even with both flags set.
  if (!boxesLoaded || !splashLoaded || IsAborted()) return;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  imageDone_.reset();
  Complete();
}

void UnityLoadMysteryBoxAssetsProcess::Abort() {
  // The callback is dropped first, so an image that arrives late finds nothing to call.
  imageDone_.reset();
  UnityBundleWaitProcess::Abort();
}
