// The news splash carousel of the signed-in player: its nodes from the last log-in's extras (the
// news splashes in their order, then the starter-pack offer), whether there is anything to show,
// and the preloading of their images into the image cache, which the start-up downloads await.
// Static; main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/splash/splash_screen_nodes.h"
#include "engine/texture.h"
#include "foundation/image_cache_manager.h"

class VCSplashScreenManager {
 public:
  // A starter pack in this state (bought) is not offered.
  static constexpr int32_t kStarterPackBoughtState = 2;

  static std::vector<std::shared_ptr<ISplashScreenNode>> GetNewsSplashScreens();
  static bool HasSplashScreensAvailable();
  // The number of splash images not stored on the device yet; with load true each of them is
  // also requested from the shared image cache (kept in memory and on disk), `done` being called
  // when it arrives or fails. A node whose image address is missing or empty, or whose image
  // name is not a plain file name (a path, "." or "..", empty), is neither counted nor requested.
  static int32_t PreloadSplashScreens(bool load, const ImageCacheManager::GetImageDoneDelegate& done);

  // The textures of the splash images preloaded so far, by image cache key: what the splash view
  // shows without asking the cache again.
  static std::map<std::string, std::shared_ptr<Texture2D>>& LoadedTextures();

  static bool IsPlainFileName(std::string_view name);

 private:
  static bool StarterPackOffered();
};

// Fills the start-up downloads' splash entries (LoadingFinishSlotsOf) with this manager: the
// count, and the preloading whose images are stored in LoadedTextures before the step hears of
// them. Called once by the composition root.
void InstallSplashScreenSlots();
