// AssetToDownload: one bundle download job. It names a bundle by URL and version, as the engine's
// versioned cache knows it, runs one download attempt at a time (ExecuteLoad: per-URL lock, disk
// gate, cache-or-download, progress posts, the bridge told of the available URL) and can open and
// close the cached bundle afterwards. It never retries by itself: the queues of AssetManager read
// `loaded`, `attempts` and `maxAttempts`. Jobs are held by shared_ptr, and their coroutines run on
// the AssetManager. Main thread only.
//
// URL rule: the base address of engine bundles + name + "?v=" + version (catalogue and named
// assets); car, wheel, part and tyre URLs come from the catalogue rules. On a low-memory device a
// URL holding AssetTexts::LowMemoryMarker names the low-memory variant (LowMemoryUrl).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "car/assets/asset_texts.h"
#include "engine/coroutine.h"
#include "foundation/asset_download_status.h"

class AssetBundleTransfer;
class CarDefinition;
class CarSpritePart;
class CarSpriteTire;
class CarSpriteWheel;
class UnityAsset;

// The type texts of car-part jobs; progress views choose their caption by them.
struct AssetToDownloadType {
  static constexpr std::string_view Car = AssetTexts::CarType;
  static constexpr std::string_view Wheel = AssetTexts::WheelType;
  static constexpr std::string_view Tire = AssetTexts::TireType;
  static constexpr std::string_view Brake = AssetTexts::BrakeType;
};

class AssetToDownload : public std::enable_shared_from_this<AssetToDownload> {
 public:
  // 1: a named asset: base + name + "?v=" + version.
  AssetToDownload(const std::string& name, int32_t version, int32_t crc,
                  std::optional<std::string> type, bool reportProgress);
  // 2: a catalogue asset: base + filename + "?v=" + asset_version.
  AssetToDownload(const UnityAsset& asset, bool reportProgress);
  // 3 to 6: a car body, a body part (brakes: category 75), a wheel, a tyre.
  explicit AssetToDownload(const CarDefinition& definition);
  explicit AssetToDownload(const CarSpritePart& part);
  explicit AssetToDownload(const CarSpriteWheel& wheel);
  explicit AssetToDownload(const CarSpriteTire& tire);

  // The URL as this device loads it (after the low-memory rule).
  const std::string& assetUrl() const { return assetUrl_; }
  void SetAssetUrl(const std::string& url) { assetUrl_ = LowMemoryUrl(url); }

  // On a low-memory device, a URL holding the marker with the suffix at the end of its file name,
  // before the file name's extension when it has one (the query stays as it is); any other URL
  // unchanged. Every comparison of a job's URL with a catalogue record's URL applies this to the
  // record's URL first.
  static std::string LowMemoryUrl(const std::string& url);
  // This job loads the bundle of that URL, given as a job's or as a catalogue record's.
  bool HasUrl(const std::string& url) const {
    return assetUrl_ == url || assetUrl_ == LowMemoryUrl(url);
  }

  // None: no follow-up after loading.
  std::optional<std::string> assetType;
  // The last attempt's transfer, later the bundle opened by LoadAssetBundle.
  std::shared_ptr<AssetBundleTransfer> download;
  AssetDownloadStatus downloadStatus;
  // Run once after a transfer that succeeded and was not served from the cache.
  std::function<void()> onDownloaded;
  int32_t assetId = 0;
  int32_t version = 0;
  // The catalogue's CRC; carried, never checked.
  int32_t crc = 0;
  bool reportProgress = true;
  // A screen waits for this job.
  bool priority = false;
  int32_t attempts = 0;
  int32_t maxAttempts = 3;
  bool started = false;
  bool finished = false;
  bool loaded = false;
  bool bundleLoaded = false;
  float progressTimer = 0.25f;

  bool IsMaterials() const;
  bool IsCubemap() const;

  // One download attempt; callers wait for it, then read `loaded` and `attempts`. With
  // unloadWhenDone the bundle is closed with everything loaded from it (the cache stays filled).
  Coroutine ExecuteLoad(bool unloadWhenDone);
  void ResetDownloadStatus(const std::string& url);
  // Opens the cached bundle of a loaded job; the URL lock stays taken until UnloadAssetBundle,
  // which every caller pairs with it.
  Coroutine LoadAssetBundle();
  // Closes the bundle keeping what was loaded from it, optionally unloads unused assets, and
  // releases the URL lock.
  void UnloadAssetBundle(bool unloadUnusedAssets);

 private:
  void SetType(std::optional<std::string_view> type);
  std::string assetUrl_;
};
