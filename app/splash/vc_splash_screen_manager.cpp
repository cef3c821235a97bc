/*
 * Builds the carousel's nodes from the log-in extras and preloads the images they name.
 * PreloadSplashScreens walks the nodes GetNewsSplashScreens makes and keeps those with a usable
 * image that is not on the device yet. InstallSplashScreenSlots hands the availability test and
 * the preloading to the start-up downloads.
 */
#include "app/splash/vc_splash_screen_manager.h"

#include <functional>
#include <utility>

#include "app/loading/loading_finish_slots.h"
#include "foundation/juv_log.h"
#include "foundation/local_storage_util.h"
#include "player/user_data_manager.h"
#include "ui/navigation_commander.h"

namespace {

// The delegate of the latest preloading: the image cache holds its waiters weakly.
ImageCacheManager::GetImageDoneDelegate& PreloadDelegate() {
  // Static, so that the callback outlives the slot call that set it and is still there when the
  // images arrive.
  static ImageCacheManager::GetImageDoneDelegate delegate;
  return delegate;
}

}  // namespace

JUVBaseSplashScreenCellView* ISplashScreenNode::CreateView(IJUVSplashScreenCellViewDelegate* delegate) const {
  auto* cell = NavigationCommander::SharedInstance().UIViewFromClassName<JUVBaseSplashScreenCellView>(CellClassName());
  if (cell) cell->cellDelegate = delegate;
  return cell;
}

bool VCSplashScreenManager::StarterPackOffered() {
  const auto& info = UserDataManager::SharedInstance().ExtraLoginInfo;
  if (!info || !info->StarterPack) return false;
  return info->StarterPack->DisplayLocation &&
         static_cast<int32_t>(info->StarterPack->State) != kStarterPackBoughtState;
}

std::vector<std::shared_ptr<ISplashScreenNode>> VCSplashScreenManager::GetNewsSplashScreens() {
  std::vector<std::shared_ptr<ISplashScreenNode>> nodes;
  const auto& info = UserDataManager::SharedInstance().ExtraLoginInfo;
  if (!info) return nodes;
  for (const auto& screen : info->NewsSplashScreens) {
    if (screen) nodes.push_back(std::make_shared<NewsSplashScreenNode>(screen));
  }
  if (StarterPackOffered()) nodes.push_back(std::make_shared<StarterPackNode>(info->StarterPack));
  return nodes;
}

bool VCSplashScreenManager::HasSplashScreensAvailable() {
  UserDataManager& store = UserDataManager::SharedInstance();
  // ShouldDisplaySplashScreens decides only this answer; GetNewsSplashScreens and the preloading
  // do not look at it.
  if (!store.ExtraLoginInfo || !store.ShouldDisplaySplashScreens) return false;
  for (const auto& screen : store.ExtraLoginInfo->NewsSplashScreens) {
    if (screen) return true;
  }
  return StarterPackOffered();
}

bool VCSplashScreenManager::IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 3 keeps the null character in the set, where a view of the bare literal
  // would end before it. So "news.png" passes, while "a/b.png" or a name with an embedded null
  // does not.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// The result is the number of images missing when they were checked, whether or not they are
// requested. With three nodes, one without an image and one already stored, it is 1, and with load
// true GetImage is called once.
int32_t VCSplashScreenManager::PreloadSplashScreens(bool load,
                                                    const ImageCacheManager::GetImageDoneDelegate& done) {
  int32_t missing = 0;
  for (const auto& node : GetNewsSplashScreens()) {
    if (!node->HasImage()) continue;
    const std::shared_ptr<ISplashScreenItem> screen = node->GetSplashScreen();
    const std::optional<std::string> url = screen->ImageURLWithVersion();
    const std::optional<std::string> name = screen->ImageFilePath();
    if (!url || url->empty() || !name) continue;
    if (!IsPlainFileName(*name)) {
      JUVLog::Warning("Splash screens: an image name that is not a plain file name is skipped: " + *name);
      continue;
    }
    const int32_t version = screen->ImageVersion();
    if (LocalStorageUtil::SharedInstance().Exists(ImageCacheManager::Key(*name, version))) continue;
    ++missing;
    if (load) {
      ImageCacheManager::Instance().GetImage(*name, version, *url, done, ImageCacheManager::MemoryAndDisk, false);
    }
  }
  return missing;
}

std::map<std::string, std::shared_ptr<Texture2D>>& VCSplashScreenManager::LoadedTextures() {
  static std::map<std::string, std::shared_ptr<Texture2D>> textures;
  return textures;
}

void InstallSplashScreenSlots() {
  LoadingFinishSlots& slots = LoadingFinishSlotsOf();
  slots.HasSplashScreensAvailable = [] { return VCSplashScreenManager::HasSplashScreensAvailable(); };
  slots.PreloadSplashScreens = [](bool load, std::function<void()> slideLoaded) -> int32_t {
    // Counting requests nothing, so the delegate of a preloading still under way stays in place.
    if (!load) return VCSplashScreenManager::PreloadSplashScreens(false, nullptr);
    // A new preloading replaces the last one's delegate: its late images are no longer awaited.
    PreloadDelegate() = std::make_shared<ImageCacheManager::GetImageDone>(
        [slideLoaded = std::move(slideLoaded)](ImageCacheManager::ImageCacheData& entry) {
          // A failed image comes without a texture: nothing is stored, but slideLoaded still runs,
          // so a step that counts arrivals is not left waiting for it.
          if (entry.texture) VCSplashScreenManager::LoadedTextures()[entry.key] = entry.texture;
          if (slideLoaded) slideLoaded();
        });
    return VCSplashScreenManager::PreloadSplashScreens(true, PreloadDelegate());
  };
}
