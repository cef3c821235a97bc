/*
 * Carries one bundle job from its catalogue or car-part description to a cached, and if wanted
 * opened, bundle. ExecuteLoad transfers the bundle under the URL lock and sets loaded or counts an
 * attempt, leaving retries to the manager. LoadAssetBundle then opens the bundle of a loaded job
 * and keeps the lock until UnloadAssetBundle, so those two calls belong in pairs. Both coroutines
 * need a living AssetManager, which holds the locks.
 */
#include "car/assets/asset_to_download.h"

#include "car/assets/asset_manager.h"
#include "car/assets/asset_services.h"
#include "car/car_parts.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite_part.h"
#include "engine/asset_bundle.h"
#include "engine/bundle_transfer.h"
#include "engine/caching.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/catalogue_texts.h"
#include "model/model_services.h"
#include "model/unity_asset.h"

namespace {

using CarParts::Text;

// The version is part of the address, so a new version of an asset is a different URL for the
// cache and the locks.
std::string NamedAssetUrl(const std::string& name, int32_t version) {
  return ServiceSlot<AssetPathService>::Get().UnityAssetBaseURL() + name +
         Text(CatalogueTexts::VersionSeparator) + std::to_string(version);
}

}  // namespace

AssetToDownload::AssetToDownload(const std::string& name, int32_t v, int32_t c,
                                 std::optional<std::string> type, bool report) {
  SetAssetUrl(NamedAssetUrl(name, v));
  version = v;
  crc = c;
  assetType = std::move(type);
  reportProgress = report;
}

AssetToDownload::AssetToDownload(const UnityAsset& asset, bool report) {
  SetAssetUrl(NamedAssetUrl(asset.Filename(), asset.AssetVersion()));
  version = asset.AssetVersion();
  crc = asset.UnityCRC();
  assetType = asset.Type();
  reportProgress = report;
}

// Car and car-part sources give no CRC, so crc keeps its initial value in these constructors.
AssetToDownload::AssetToDownload(const CarDefinition& definition) {
  SetAssetUrl(definition.assetUrl());
  version = definition.assetVersion();
  assetId = definition.carID();
  SetType(AssetToDownloadType::Car);
  reportProgress = definition.reportProgress;
}

AssetToDownload::AssetToDownload(const CarSpritePart& part) {
  SetAssetUrl(part.URL());
  version = part.version();
  assetId = part.id();
  if (part.partCategoryID() == AssetTexts::kBrakePartCategoryID) {
    SetType(AssetToDownloadType::Brake);
  } else {
    // The job keeps its URL but has no type, so the manager treats it as a plain bundle without
    // follow-ups.
    JUVLog::Error(Text(AssetTexts::NotABrakeLog) + std::to_string(part.partCategoryID()));
  }
  reportProgress = part.reportProgress;
}

AssetToDownload::AssetToDownload(const CarSpriteWheel& wheel) {
  SetAssetUrl(wheel.URL());
  version = wheel.version();
  assetId = wheel.id();
  SetType(AssetToDownloadType::Wheel);
  reportProgress = wheel.reportProgress;
}

AssetToDownload::AssetToDownload(const CarSpriteTire& tire) {
  SetAssetUrl(tire.URL());
  version = tire.version();
  assetId = tire.id();
  SetType(AssetToDownloadType::Tire);
  reportProgress = tire.reportProgress;
}

void AssetToDownload::SetType(std::optional<std::string_view> type) {
  if (type) {
    assetType = std::string(*type);
  } else {
    assetType.reset();
  }
}

// The marker is looked for in the whole URL, but the suffix goes into the file name, before its
// extension. On a low-memory device "a/x_hd.b?v=2" has its query at 8, its name from 2 and its dot
// at 6, giving "a/x_hd_lowmem.b?v=2". A name without a dot gets the suffix at its end.
std::string AssetToDownload::LowMemoryUrl(const std::string& url) {
  if (!DeviceTargetingUtil::DeviceHasLowMemory()) return url;
  if (url.find(AssetTexts::LowMemoryMarker) == std::string::npos) return url;
  // The file name runs from the last '/' before the query to the query (or the end).
  const size_t query = url.find('?');
  const size_t nameEnd = query == std::string::npos ? url.size() : query;
  // The guard keeps nameEnd - 1 from wrapping around when the URL starts with its query.
  const size_t slash = url.rfind('/', nameEnd == 0 ? 0 : nameEnd - 1);
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::string_view name(url.data() + nameStart, nameEnd - nameStart);
  // Searched within the name only, so a dot in a host or folder is not taken for the extension.
  const size_t dot = name.rfind('.');
  const size_t at = dot == std::string_view::npos ? nameEnd : nameStart + dot;
  std::string result = url;
  result.insert(at, AssetTexts::LowMemorySuffix);
  return result;
}

bool AssetToDownload::IsMaterials() const {
  return assetType && assetType->find(AssetTexts::MaterialsMarker) != std::string::npos;
}

bool AssetToDownload::IsCubemap() const {
  return assetType && assetType->find(AssetTexts::CubemapMarker) != std::string::npos;
}

void AssetToDownload::ResetDownloadStatus(const std::string& url) {
  // Starting at zero makes the first frame with any elapsed time post progress immediately.
  progressTimer = 0.0f;
  downloadStatus.url = url;
  downloadStatus.assetType = assetType.value_or("");
  downloadStatus.assetId = assetId;
  downloadStatus.priority = priority;
  downloadStatus.progress = 0.0;
}

Coroutine AssetToDownload::ExecuteLoad(bool unloadWhenDone) {
  // Holds the job for the whole coroutine, since its owners may let go of it during a wait. It is
  // null for a job not owned by a shared_ptr, whose caller must then keep it alive.
  const std::shared_ptr<AssetToDownload> keep = weak_from_this().lock();
  started = true;
  AssetManager* manager = AssetManager::Instance();
  if (!manager) {
    JUVLog::Error(Text(AssetTexts::NoManagerLog) + assetUrl_);
    // Counts as a failed attempt, so that a retry loop still reaches its limit.
    ++attempts;
    finished = true;
    co_return;
  }
  const Handle<Component> managerAlive = manager->handle();
  // One copy serves the whole run, so the lock is released under the same text it was taken with.
  const std::string url = assetUrl_;
  co_await manager->StartCoroutine(
      manager->RequestAssetLock(url, Text(AssetTexts::ExecuteLoadOwner)));
  // No release is needed here: the locks are members of the manager and went with it.
  if (!managerAlive) co_return;
  // Tested only once the lock is held, because another loader may have cached this version during
  // the wait.
  if (Caching::IsVersionCached(url, version)) reportProgress = false;
  ResetDownloadStatus(url);
  co_await manager->StartCoroutine(manager->CheckAvailableDiskSpace(url));
  if (!managerAlive) co_return;

  const bool fromCache = Caching::IsVersionCached(url, version);
  // The cast keeps the bits of the signed catalogue value: -1 becomes 4294967295.
  download = LoadFromCacheOrDownload(url, version, static_cast<uint32_t>(crc));
  const std::shared_ptr<AssetBundleTransfer> transfer = download;
  if (reportProgress && !fromCache) {
    while (!transfer->isDone()) {
      progressTimer -= static_cast<float>(Time::deltaTime());
      // Limits notifications to about four a second. With frames of 0.1 s the timer runs 0.25,
      // 0.15, 0.05, -0.05, so every third frame posts.
      if (progressTimer < 0.0f) {
        downloadStatus.progress = transfer->progress();
        NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
            UnityAssetDownloadProgressNotification, downloadStatus);
        progressTimer = 0.25f;
      }
      co_await NextFrame();
    }
  } else if (!transfer->isDone()) {
    co_await WaitForTransfer(transfer);
  }
  if (!managerAlive) co_return;

  if (!transfer->error().empty()) {
    JUVLog::Error(Text(AssetTexts::TransferFailedLog) + transfer->error() +
                  Text(AssetTexts::UrlDetail) + url);
    ++attempts;
  } else {
    loaded = true;
    // Called for real transfers only, not when the bundle came from the cache.
    if (onDownloaded && !fromCache) onDownloaded();
    // Closed before the lock is released, so the next loader of the URL does not meet a bundle
    // that is still open.
    if (transfer->assetBundle() && unloadWhenDone) transfer->assetBundle()->Unload(true);
    ServiceSlot<AssetServices>::Get().UIMIndividualAssetDownloadSuccess(url);
  }
  manager->ReleaseAssetLock(url, Text(AssetTexts::ExecuteLoadOwner));
  // Set on failure as well; loaded tells the two ends apart.
  finished = true;
}

// Once taken, the lock is still held on return, even if opening failed. Without a later
// UnloadAssetBundle the next loader of this URL would wait forever.
Coroutine AssetToDownload::LoadAssetBundle() {
  const std::shared_ptr<AssetToDownload> keep = weak_from_this().lock();
  AssetManager* manager = AssetManager::Instance();
  if (!manager) {
    JUVLog::Error(Text(AssetTexts::NoManagerLog) + assetUrl_);
    bundleLoaded = false;
    co_return;
  }
  const Handle<Component> managerAlive = manager->handle();
  const std::string url = assetUrl_;
  co_await manager->StartCoroutine(
      manager->RequestAssetLock(url, Text(AssetTexts::LoadAssetBundleOwner)));
  // Opens only a job that ExecuteLoad has marked loaded, so the version is normally read back from
  // the cache.
  if (!managerAlive || !loaded) co_return;
  download = LoadFromCacheOrDownload(url, version, static_cast<uint32_t>(crc));
  const std::shared_ptr<AssetBundleTransfer> transfer = download;
  if (!transfer->isDone()) co_await WaitForTransfer(transfer);
  if (!transfer->error().empty()) {
    JUVLog::Warning(Text(AssetTexts::BundleOpenFailedLog) + transfer->error() +
                    Text(AssetTexts::UrlDetail) + url);
    bundleLoaded = false;
  } else {
    bundleLoaded = true;
  }
}

void AssetToDownload::UnloadAssetBundle(bool unloadUnusedAssets) {
  // False leaves objects already taken from the bundle in use, whereas ExecuteLoad passes true
  // because it only fills the cache.
  if (download && download->assetBundle()) download->assetBundle()->Unload(false);
  if (unloadUnusedAssets) Resources::UnloadUnusedAssets();
  if (AssetManager* manager = AssetManager::Instance()) {
    // Frees the URL only if it was locked under LoadAssetBundle's owner text; a lock held by
    // ExecuteLoad stays.
    manager->ReleaseAssetLock(assetUrl_, Text(AssetTexts::LoadAssetBundleOwner));
  }
}
