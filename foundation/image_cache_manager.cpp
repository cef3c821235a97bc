/*
 * Answers image requests from a table in memory, a saved file or a download, in that order unless
 * a download is forced. GetImage picks the source; a disk read ends in
 * HandleImageAsyncLoadingFinished, while a download runs as a coroutine on the driver and ends in
 * LoadCompleted. On success both paths set the texture, clear the loading mark, add the entry's
 * size to the running total, purge idle entries if the total is too high and then call the waiting
 * callers. Entries are shared pointers, so one that leaves the table lives on until its fetch is
 * over.
 */
#include "foundation/image_cache_manager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "engine/engine.h"
#include "engine/web_request.h"
#include "foundation/juv_log.h"
#include "foundation/local_storage_util.h"
#include "foundation/notification_center.h"

namespace {

// Null before the first Instance call and after Dispose. Code that must not bring a manager back
// to life tests this slot instead of calling Instance.
std::unique_ptr<ImageCacheManager>& Slot() {
  static std::unique_ptr<ImageCacheManager> manager;
  return manager;
}

// The image name's last path piece.
std::string_view LastPiece(std::string_view name) {
  const size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// Names come from outside: only a plain relative path of named pieces gets a file.
bool IsDiskKey(std::string_view key) {
  if (!LocalStorageUtil::IsSafeName(key) || key.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // The bound includes key.size() so that a trailing slash is caught: "a/" gives the piece "a",
  // then an empty piece at 2, which is refused.
  while (start <= key.size()) {
    const size_t end = std::min(key.find('/', start), key.size());
    const std::string_view piece = key.substr(start, end - start);
    if (piece.empty() || piece == ".") return false;
    start = end + 1;
  }
  return true;
}

std::string FolderOf(const std::string& key) {
  const size_t slash = key.rfind('/');
  return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

void SaveToDisk(const std::string& key, const std::vector<uint8_t>& bytes) {
  auto& store = LocalStorageUtil::SharedInstance();
  const std::string folder = FolderOf(key);
  if (!folder.empty()) store.MakeDir(folder);
  store.SaveBinaryAsync(key, bytes, nullptr);
}

void PostDownloadProgress(const AssetDownloadStatus& status) {
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      UnityAssetDownloadProgressNotification, status);
}

// The address and the entry are taken by value because the coroutine outlives the call that starts
// it. Its share of the entry keeps one that is purged, or was never put in the table, alive until
// the fetch ends.
Coroutine DownloadImageCo(ImageCacheManagerDriver* driver, std::string url,
                          std::shared_ptr<ImageCacheManager::ImageCacheData> entry) {
  driver->ResetDownloadStatus(url);
  const auto request = WebRequest::Get(url);
  while (!request->isDone()) {
    driver->progressTimer -= Time::deltaTime();
    if (driver->progressTimer < 0.0) {
      driver->status.progress = request->progress();
      PostDownloadProgress(driver->status);
      // With one download and frames of 0.1 s the timer runs 0.25, 0.15, 0.05, -0.05, so a post
      // comes every third frame.
      driver->progressTimer = ImageCacheManagerDriver::kProgressInterval;
    }
    co_await NextFrame();
  }
  entry->error = request->error();
  std::optional<std::vector<uint8_t>> bytes;
  if (entry->error.empty()) {
    auto texture = std::make_shared<Texture2D>(2, 2, TextureFormat::RGB24, false);
    texture->name = entry->key;
    bytes = request->bytes();
    if (texture->LoadImage(*bytes)) {
      entry->texture = std::move(texture);
    } else {
      // An undecodable body is a failed download: no texture, and nothing saved.
      entry->error = "not an image: " + texture->lastError();
      bytes.reset();
    }
  }
  // An entry refetched in place may still hold the picture of its earlier version. Dropping it
  // keeps that picture from passing as the new version and makes the next GetImage fetch again.
  if (!entry->error.empty()) {
    JUVLog::Warning("Image download failed: " + url + ": " + entry->error);
    entry->texture = nullptr;
  }
  entry->LoadCompleted(bytes);
  request->Dispose();
}

}  // namespace

// --- Entries ----------------------------------------------------------------------------------

int64_t ImageCacheManager::ImageCacheData::Size() const {
  if (!texture) return 0;
  // A 128 by 128 texture counts 512, so two of them (1024) reach kSizeLimit. The width is widened
  // first so that the product is computed in 64 bits.
  return static_cast<int64_t>(texture->width()) * texture->height() * 32 / 1024;
}

// Ends a download, good or failed. The loading mark is cleared before the callers run, so one that
// asks again is served from the texture, or starts a new fetch after a failure, instead of waiting
// on a fetch that is over.
void ImageCacheManager::ImageCacheData::LoadCompleted(
    const std::optional<std::vector<uint8_t>>& bytes) {
  loading = false;
  if (bytes && writeToDisk) SaveToDisk(key, *bytes);
  auto& manager = Instance();
  manager.totalSize_ += Size();
  manager.CachePurge();
  CallImageDone();
}

void ImageCacheManager::ImageCacheData::CallImageDone() {
  // Taken out first: a caller that asks again while being called waits for the next fetch.
  auto waiting = std::move(callbacks);
  callbacks.clear();
  // A callback may purge this entry from the table; this extra share keeps it alive through the
  // loop.
  const auto self = shared_from_this();
  for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) {
    // The lock fails for a delegate whose owner has let it go and for a null one; both are
    // skipped.
    if (const auto done = it->lock()) (*done)(*this);
  }
}

// --- The manager ------------------------------------------------------------------------------

ImageCacheManager::ImageCacheManager(ConstructionKey) {
  Driver();
}

ImageCacheManager::~ImageCacheManager() = default;

ImageCacheManager& ImageCacheManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<ImageCacheManager>(ConstructionKey{});
  return *slot;
}

bool ImageCacheManager::HasInstance() { return Slot() != nullptr; }

void ImageCacheManager::Dispose() {
  auto& slot = Slot();
  if (!slot) return;
  // The driver's object survives scene loads and its handle goes with the manager, so it has to be
  // destroyed before the slot is emptied.
  if (auto* driver = slot->driver_.Get()) GameObject::Destroy(driver->gameObject());
  slot.reset();
}

ImageCacheManagerDriver* ImageCacheManager::Driver() {
  if (auto* existing = driver_.Get()) return static_cast<ImageCacheManagerDriver*>(existing);
  if (!Engine::Current()) return nullptr;
  GameObject* object = GameObject::Create(std::string(kDriverObjectName));
  GameObject::DontDestroyOnLoad(object);
  auto* driver = object->AddComponent<ImageCacheManagerDriver>();
  driver_ = driver->handle();
  return driver;
}

double ImageCacheManager::Now() {
  if (const Engine* engine = Engine::Current()) return engine->UtcNow();
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool ImageCacheManager::IsStorableName(std::string_view name) { return IsDiskKey(name); }

std::string ImageCacheManager::Key(std::string_view name, int32_t version) {
  std::string key(name);
  key += kKeySeparator;
  key += std::to_string(version);
  return key;
}

std::shared_ptr<ImageCacheManager::ImageCacheData> ImageCacheManager::Entry(
    const std::string& name) const {
  const auto it = table_.find(name);
  return it == table_.end() ? nullptr : it->second;
}

void ImageCacheManager::GetImage(const std::string& name, int32_t version, const std::string& url,
                                 const GetImageDoneDelegate& done, int32_t cacheMode,
                                 bool forceDownload) {
  const std::string key = Key(name, version);
  auto entry = Entry(name);
  if (!forceDownload) {
    // An entry at version 3 serves a request for 2 or 3. A request for 4 refetches the same entry
    // in place, without looking for a saved copy.
    if (entry && entry->version >= version) {
      entry->lastUsed = Now();
      // While a newer version is fetched in place, callers wait for it, not the old texture.
      if (entry->loading) {
        entry->callbacks.push_back(done);
        return;
      }
      if (entry->texture) {
        if (done) (*done)(*entry);
        return;
      }
      // The last fetch of this entry failed: fetch it again in place.
    } else {
      if (!entry && IsDiskKey(key) && LocalStorageUtil::SharedInstance().Exists(key)) {
        ReadFromDisk(name, key, version, done);
        return;
      }
      CleanUpBeforeDownload(name, key);
    }
  }
  DownloadImage(name, version, url, done, std::move(entry), cacheMode);
}

void ImageCacheManager::ReadFromDisk(const std::string& name, const std::string& key,
                                     int32_t version, const GetImageDoneDelegate& done) {
  auto entry = std::make_shared<ImageCacheData>();
  entry->key = key;
  entry->version = version;
  entry->lastUsed = Now();
  entry->loading = true;
  entry->callbacks.push_back(done);
  // In the table before the read starts, so that requests made meanwhile for this version or an
  // older one wait on this entry.
  table_[name] = entry;
  const bool queued = LocalStorageUtil::SharedInstance().LoadBinaryAsync(
      key,
      [entry, name](FileDetails& job) {
        // A read that ends after Dispose finds the slot empty and is dropped; Instance would make
        // a new manager just for it.
        if (auto& slot = Slot()) slot->HandleImageAsyncLoadingFinished(entry, name, job.fileData);
      },
      {});
  if (!queued) HandleImageAsyncLoadingFinished(entry, name, std::nullopt);
}

void ImageCacheManager::HandleImageAsyncLoadingFinished(
    const std::shared_ptr<ImageCacheData>& entry, const std::string& name,
    std::optional<std::vector<uint8_t>> bytes) {
  if (Entry(name) != entry) {
    // Purged while it was read; its callers still hear the result.
    JUVLog::Error("Image cache: loaded a file whose entry is gone: " + entry->key);
  }
  entry->loading = false;
  if (bytes) {
    auto texture = std::make_shared<Texture2D>(2, 2, TextureFormat::RGB24, false);
    texture->name = entry->key;
    if (texture->LoadImage(*bytes)) {
      entry->texture = std::move(texture);
      entry->error.clear();
      totalSize_ += entry->Size();
      CachePurge();
      entry->CallImageDone();
      return;
    }
    entry->error = "saved copy is not an image: " + texture->lastError();
  } else {
    entry->error = "saved copy could not be read";
  }
  JUVLog::Error("Image cache: " + entry->error + ": " + entry->key);
  // Every waiter hears the failure; the next request downloads again.
  entry->texture = nullptr;
  // The entry stays in the table without a texture, so a repeated request goes to the download and
  // not back to the saved copy that failed.
  entry->CallImageDone();
}

// Removes the saved versions of an image, whatever their number, before another is fetched. For
// "cars/red" the scan of "cars" picks "red_v2" and "red_v12", but not "red_v" (no digits),
// "red_vip" or "redo_v1". A key without a folder part returns at once.
void ImageCacheManager::CleanUpBeforeDownload(const std::string& name, const std::string& key) {
  const size_t slash = key.rfind('/');
  if (slash == std::string::npos || slash == 0 || !IsDiskKey(key)) return;
  // Only the files this cache writes for the image: <last name piece><separator><digits>.
  const std::string folder = FolderOf(key);
  std::string prefix(LastPiece(name));
  prefix += kKeySeparator;
  auto& store = LocalStorageUtil::SharedInstance();
  std::error_code error;
  // Names are collected first and deleted after the scan, so the folder does not change under the
  // iterator and a failed scan deletes nothing.
  std::vector<std::string> doomed;
  namespace fs = std::filesystem;
  for (fs::directory_iterator it(fs::path(store.GetPath()) / folder, error), end;
       !error && it != end; it.increment(error)) {
    const std::string file = it->path().filename().string();
    if (file.size() <= prefix.size() || file.compare(0, prefix.size(), prefix) != 0) continue;
    if (file.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
    // A separate error variable lets one unreadable file be skipped without ending the scan. Links
    // are not followed, so a symbolic link is left alone.
    std::error_code statusError;
    if (fs::is_regular_file(fs::symlink_status(it->path(), statusError)))
      doomed.push_back(folder + "/" + file);
  }
  if (error && error != std::errc::no_such_file_or_directory) {
    JUVLog::Warning("Image cache: clean-up before download failed: " + error.message());
    return;
  }
  for (const auto& file : doomed)
    if (!store.Delete(file)) JUVLog::Warning("Image cache: clean-up could not delete " + file);
}

void ImageCacheManager::DownloadImage(const std::string& name, int32_t version,
                                      const std::string& url, const GetImageDoneDelegate& done,
                                      std::shared_ptr<ImageCacheData> entry, int32_t cacheMode) {
  const bool created = entry == nullptr;
  if (created) {
    entry = std::make_shared<ImageCacheData>();
  } else {
    // The old texture stops counting here and LoadCompleted adds the new one: replacing 64 by 64
    // with 128 by 128 takes off 128, then adds 512.
    totalSize_ -= entry->Size();
  }
  entry->key = Key(name, version);
  entry->lastUsed = Now();
  // Set at the start and not on arrival, so that requests for this version made during the fetch
  // match the entry and wait.
  entry->version = version;
  entry->loading = true;
  entry->callbacks.push_back(done);
  // The mode counts only for a new entry; a refetched one keeps its place and its disk setting.
  // Outside the two modes below, the entry stays out of the table and later requests do not find
  // it.
  if (created) {
    if (cacheMode == MemoryOnly) {
      entry->writeToDisk = false;
      table_[name] = entry;
    } else if (cacheMode == MemoryAndDisk) {
      entry->writeToDisk = true;
      table_[name] = entry;
    }
  }
  if (entry->writeToDisk && !IsDiskKey(entry->key)) {
    JUVLog::Warning("Image cache: name not usable as a file, kept in memory only: " + name);
    entry->writeToDisk = false;
  }
  ImageCacheManagerDriver* driver = Driver();
  if (!driver) {
    JUVLog::Error("Image cache: no engine to download with");
    entry->error = "no engine";
    entry->LoadCompleted(std::nullopt);
    return;
  }
  driver->DownloadImage(url, entry);
}

void ImageCacheManager::RemoveRequest(const GetImageDoneDelegate& done) {
  // Expired waiters lock to null and would match a null delegate. Matching is by identity of the
  // shared delegate, over every entry in the table.
  if (!done) return;
  for (auto& [name, entry] : table_) {
    auto& list = entry->callbacks;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::weak_ptr<GetImageDone>& waiting) {
                                return waiting.lock() == done;
                              }),
               list.end());
  }
}

void ImageCacheManager::CachePurge(const std::string& name, int32_t version) {
  const auto it = table_.find(name);
  if (it == table_.end() || it->second->key != Key(name, version)) return;
  totalSize_ -= it->second->Size();
  table_.erase(it);
}

void ImageCacheManager::CachePurge() {
  if (totalSize_ < kSizeLimit) return;
  // At time 100 the cutoff is 70: an entry last used at 69 goes, one at 70 stays. When all are
  // recent, the total stays above the limit.
  const double cutoff = Now() - kIdleSeconds;
  // Names are gathered first because erasing inside the range loop would invalidate its iterator.
  std::vector<std::string> idle;
  for (const auto& [name, entry] : table_)
    if (entry->lastUsed < cutoff) idle.push_back(name);
  for (const auto& name : idle) {
    totalSize_ -= table_[name]->Size();
    table_.erase(name);
  }
}

// --- The driver -------------------------------------------------------------------------------

void ImageCacheManagerDriver::DownloadImage(
    const std::string& url, std::shared_ptr<ImageCacheManager::ImageCacheData> entry) {
  StartCoroutine(DownloadImageCo(this, url, std::move(entry)), "DownloadImageCo");
}

void ImageCacheManagerDriver::ResetDownloadStatus(const std::string& url) {
  // Zero makes the first pass with a positive frame time post at once instead of waiting a full
  // interval.
  progressTimer = 0.0;
  status.url = url;
  status.progress = 0.0;
}
