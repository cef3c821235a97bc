// UnityLoadMysteryBoxAssetsProcess: brings the mystery-box crates into the scene with the
// materials of the boxes on sale, and fetches the splash image shown while they load. It holds
// until both are done: the crate bundle placed (SceneAssetLoadedNotification, after the bundle
// was found cached or fetched first; UnityBundleWaitProcess) and the splash image answered
// (MysteryBoxSplashImageLoadedNotification posted with it), or there is no splash screen. Main
// thread only.
#pragma once

#include <memory>

#include "app/unity/steps/unity_bundle_wait_process.h"
#include "foundation/image_cache_manager.h"

class UnityLoadMysteryBoxAssetsProcess : public UnityBundleWaitProcess {
 public:
  explicit UnityLoadMysteryBoxAssetsProcess(std::shared_ptr<UnityAsset> asset);

  void Abort() override;
  void SceneAssetLoaded();

  std::shared_ptr<UnityAsset> asset;
  std::shared_ptr<AssetToDownload> download;
  bool boxesLoaded = false;
  bool splashLoaded = false;

 protected:
  void Process() override;
  void LoadBundle(const AssetToDownload& job) override;
  void Prioritize(const std::shared_ptr<AssetToDownload>& job) override;

 private:
  void LoadSplashImage();
  void TryToFinish();

  ImageCacheManager::GetImageDoneDelegate imageDone_;
};
