// Textures for remote images (avatars, car and wheel icons, splash art). A request names an image,
// a version and an address; the manager answers from memory when it holds that version or a newer
// one, else from a copy saved on the device, else by downloading the address. Callers asking for
// an image while it is being fetched wait on the same entry and are all called when it arrives,
// the latest caller first. A failed fetch calls every waiter with no texture, and a later request
// fetches again. Saved copies go through the local file store; a name that is not a plain
// relative path gets none. Main thread only; downloads run as coroutines on a kept driver object.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/texture.h"
#include "foundation/asset_download_status.h"

class ImageCacheManagerDriver;

class ImageCacheManager {
 public:
  static constexpr std::string_view kKeySeparator = "_v";
  static constexpr std::string_view kDriverObjectName = "ImageCacheManagerDriver";
  static constexpr int64_t kSizeLimit = 1000;
  static constexpr double kIdleSeconds = 30.0;

  // What happens to a new entry made for a download; any other value acts as DontKeep.
  enum CacheMode : int32_t { DontKeep = 0, MemoryOnly = 1, MemoryAndDisk = 2 };

  struct ImageCacheData;
  using GetImageDone = std::function<void(ImageCacheData& entry)>;
  // The caller keeps the delegate until it has been called: a waiting entry holds it weakly, so a
  // view that goes away is never called.
  using GetImageDoneDelegate = std::shared_ptr<GetImageDone>;

  struct ImageCacheData : std::enable_shared_from_this<ImageCacheData> {
    std::string key;
    std::string error;
    std::shared_ptr<Texture2D> texture;
    std::vector<std::weak_ptr<GetImageDone>> callbacks;
    int32_t version = 0;
    double lastUsed = 0.0;  // seconds since 1970, UTC
    bool writeToDisk = true;
    bool loading = false;

    // width × height × 32 / 1024 of the texture, 0 without one.
    int64_t Size() const;
    void LoadCompleted(const std::optional<std::vector<uint8_t>>& bytes);
    // Calls the waiting callers, the latest first, each once.
    void CallImageDone();
  };

  static ImageCacheManager& Instance();
  // Whether the manager exists now (asking does not create it).
  static bool HasInstance();
  static void Dispose();

  void GetImage(const std::string& name, int32_t version, const std::string& url,
                const GetImageDoneDelegate& done, int32_t cacheMode, bool forceDownload = false);
  void RemoveRequest(const GetImageDoneDelegate& done);
  void CachePurge(const std::string& name, int32_t version);
  // When the total has reached the limit, drops the entries not used for kIdleSeconds.
  void CachePurge();
  void CacheUpdate(int64_t delta) { totalSize_ += delta; }

  // Whether a name may be saved to disk: a plain relative path of named pieces (the rule the
  // cache applies before it writes or reads a copy).
  static bool IsStorableName(std::string_view name);
  // The key of an image version: also its file name below the data folder.
  static std::string Key(std::string_view name, int32_t version);
  int64_t TotalSize() const { return totalSize_; }
  // The table's entry for an image name, whatever version it holds.
  std::shared_ptr<ImageCacheData> Entry(const std::string& name) const;
  size_t EntryCount() const { return table_.size(); }

  ImageCacheManager(const ImageCacheManager&) = delete;
  ImageCacheManager& operator=(const ImageCacheManager&) = delete;
  ~ImageCacheManager();

 private:
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  // Made only by Instance; the private key keeps the constructor to it.
  explicit ImageCacheManager(ConstructionKey);

 private:
  void ReadFromDisk(const std::string& name, const std::string& key, int32_t version,
                    const GetImageDoneDelegate& done);
  void HandleImageAsyncLoadingFinished(const std::shared_ptr<ImageCacheData>& entry,
                                       const std::string& name,
                                       std::optional<std::vector<uint8_t>> bytes);
  void CleanUpBeforeDownload(const std::string& name, const std::string& key);
  void DownloadImage(const std::string& name, int32_t version, const std::string& url,
                     const GetImageDoneDelegate& done, std::shared_ptr<ImageCacheData> entry,
                     int32_t cacheMode);
  ImageCacheManagerDriver* Driver();
  static double Now();

  // Keyed by image name: an entry holds one version at a time and is refetched in place.
  std::map<std::string, std::shared_ptr<ImageCacheData>> table_;
  int64_t totalSize_ = 0;
  Handle<Component> driver_;

  friend struct ImageCacheData;
};

// Runs the downloads and posts their progress every 0.25 s from one shared status record.
class ImageCacheManagerDriver : public Component {
 public:
  static constexpr double kProgressInterval = 0.25;

  void DownloadImage(const std::string& url,
                     std::shared_ptr<ImageCacheManager::ImageCacheData> entry);
  void ResetDownloadStatus(const std::string& url);
  std::string ClassName() const override { return "ImageCacheManagerDriver"; }

  AssetDownloadStatus status;
  double progressTimer = kProgressInterval;
};
