// The asset side of the engine bridge: filing the catalogue's bundles, counting and queueing the
// start-up downloads, the background stream, and moving the bundles a screen needs first.
#include "app/unity/unity_comm_manager.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "app/unity/unity_bridge_slots.h"
#include "app/unity/unity_texts.h"
#include "car/assets/asset_manager.h"
#include "car/assets/asset_to_download.h"
#include "engine/caching.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "foundation/torvik_constants.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/catalogue_texts.h"
#include "model/model_services.h"
#include "model/part_business_extensions.h"
#include "model/part_texts.h"
#include "model/ss_user_car.h"
#include "model/unity_asset.h"
#include "model/wheel.h"
#include "net/web_debug_calls_manager.h"
#include "player/session_data_manager.h"
#include "scene/tracks/race_track.h"
#include "staticdata/kit_wheel_tire_libraries.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

// Case-sensitive search anywhere in the text, not only at its start.
bool Holds(const std::string& text, std::string_view piece) {
  return text.find(piece) != std::string::npos;
}

// Either shortage is enough; the stream and the track prioritisation both use this to leave out
// track extras.
bool LowEndDevice() {
  return DeviceTargetingUtil::DeviceHasLowCPU() || DeviceTargetingUtil::DeviceHasLowMemory();
}

// Answers null after logging the name of the operation, so callers must test the result before
// using it.
AssetManager* Assets(std::string_view what) {
  AssetManager* assets = AssetManager::Instance();
  if (!assets) JUVLog::Error("UnityCommManager." + std::string(what) + " without an asset manager");
  return assets;
}

// The same text serves as the download name and as the key by which the stream recognises a queued
// car, so both uses must go through this function.
std::string CarBundleName(int32_t carId) {
  return std::string(UnityTexts::CarBundlePrefix) + std::to_string(carId) +
         std::string(UnityTexts::BundleSuffix);
}

// The category comes before the wheel: category 7 and wheel 42 give "7", the separator, "42" and
// the suffix. Swapping the two arguments would still compile but name another bundle.
std::string WheelBundleName(int64_t categoryId, int32_t wheelId) {
  return std::to_string(categoryId) + std::string(UnityTexts::WheelSeparator) +
         std::to_string(wheelId) + std::string(UnityTexts::BundleSuffix);
}

std::shared_ptr<AssetToDownload> Entry(const std::string& name, int32_t version, int32_t crc,
                                       std::optional<std::string> kind, bool reportProgress) {
  return std::make_shared<AssetToDownload>(name, version, crc, std::move(kind), reportProgress);
}

// The background stream's queue of car and wheel bundles, with the names queued so far.
class StreamQueue {
 public:
  // Keeps references to the asset manager and the two libraries, so it must not outlive them; the
  // stream builder uses it as a local.
  explicit StreamQueue(AssetManager& assets)
      : assets_(assets),
        wheels_(StaticDataLibraryManager::SharedInstance().WheelLibrary()),
        wheelToCar_(StaticDataLibraryManager::SharedInstance().WheelToCarLibrary()) {}

  // Does not look for duplicates itself: callers that want a name queued once ask WasQueued first.
  // The name is recorded in either case, so later passes can skip it.
  void Queue(std::shared_ptr<AssetToDownload> entry, const std::string& name) {
    queued_.insert(name);
    assets_.AddPrepAsset(std::move(entry));
  }
  bool WasQueued(const std::string& name) const { return queued_.contains(name); }

  // The car's bundle, unless skipping queued names and it was queued.
  void Car(const ::Car& car, bool skipQueued) {
    const std::string name = CarBundleName(car.CarID());
    // With skipQueued false the bundle is added even when its name is already known; the passes
    // for challenge and campaign cars use that form.
    if (skipQueued && WasQueued(name)) return;
    auto entry =
        Entry(name, car.AssetVersion(), car.UnityCRC(), std::string(UnityTexts::CarKind), false);
    entry->assetId = car.CarID();
    Queue(std::move(entry), name);
  }
  // The bundle of the car's stage-0 wheel; nothing when the car has none in the catalogue.
  void StageZeroWheel(int32_t carId, bool skipQueued, bool reportProgress) {
    const int32_t wheelId = wheelToCar_.GetWheelIDFromCarIDForSelectedStage(carId, 0);
    // A negative id is the library's answer for a car without a stage-0 wheel, so there is nothing
    // to look up.
    if (wheelId < 0) return;
    const WheelBundle* wheel = WheelBundleOf(wheelId);
    if (!wheel) return;
    if (skipQueued && WasQueued(wheel->name)) return;
    // The checksum is passed as 0 because the remembered wheel data holds only a name and a
    // version.
    Queue(Entry(wheel->name, wheel->version, 0, std::nullopt, reportProgress), wheel->name);
  }

 private:
  struct WheelBundle {
    std::string name;
    int32_t version = 0;
  };
  // Most cars share their stage-0 wheel: each wheel is looked up once. Null: unknown wheel.
  const WheelBundle* WheelBundleOf(int32_t wheelId) {
    // The entry is created empty before the lookup, so an unknown wheel is remembered as well and
    // not searched for again. The pointer answered stays valid while further wheels are added,
    // because an unordered_map does not move its elements when it grows.
    auto [it, added] = wheelBundles_.try_emplace(wheelId);
    if (added) {
      if (const auto wheel = wheels_.GetWheelByWheelID(wheelId)) {
        it->second = WheelBundle{WheelBundleName(wheel->PartCategoryID(), wheel->WheelID()),
                                 wheel->AssetVersion()};
      }
    }
    return it->second ? &*it->second : nullptr;
  }

  AssetManager& assets_;
  WheelStaticDataLibrary& wheels_;
  WheelToCarStaticDataLibrary& wheelToCar_;
  std::unordered_set<std::string> queued_;
  std::unordered_map<int32_t, std::optional<WheelBundle>> wheelBundles_;
};

// Car class ids in the order the background stream visits them.
constexpr int32_t kStreamClassOrder[] = {4, 3, 2, 1, 5, 6};
// Cities whose track bundles the background stream files, in the order their names are tried.
constexpr int32_t kStreamCityOrder[] = {2, 3, 5, 1, 4};

// Cuts the suffix only at the very end of the name; a name without it comes back unchanged.
std::string WithoutEmbeddedSuffix(const std::string& fileName) {
  return fileName.ends_with(PartTexts::EmbeddedAssetSuffix)
             ? fileName.substr(0, fileName.size() - PartTexts::EmbeddedAssetSuffix.size())
             : fileName;
}

// A URL also counts as downloaded when only its low-memory form was recorded, since a device may
// have fetched that variant instead.
bool IsDownloaded(const std::unordered_map<std::string, std::string>& urls,
                  const std::string& url) {
  return urls.contains(url) || urls.contains(AssetToDownload::LowMemoryUrl(url));
}

}  // namespace

// The version is part of the URL, so raising a bundle from version 3 to 4 gives a new cache
// address and the old copy no longer matches.
std::string UnityCommManager::AssetCacheURL(const UnityAsset& asset) {
  return SessionDataManager::SharedInstance().unityAssetBaseURLString + asset.Filename() +
         std::string(CatalogueTexts::VersionSeparator) + std::to_string(asset.AssetVersion());
}

void UnityCommManager::PurgeDownloadQueue() {
  if (AssetManager* assets = Assets("PurgeDownloadQueue")) assets->ExternPurgePrepAssetQueue();
}

void UnityCommManager::CleanCache() {
  if (AssetManager* assets = Assets("CleanCache")) assets->ExternCleanCache();
}

// Works in two passes: the first files the bundles into the manager's fields, the second counts or
// queues them. The queue purge and the filing happen in both modes, so even a call that only
// counts drops prepared downloads and refreshes the fields.
int32_t UnityCommManager::LoadUnityRequiredGameStartAssets(bool load, Action onDownloaded) {
  PurgeDownloadQueue();
  const auto required = StaticDataManager::SharedInstance().RequiredUnityAssets();
  for (const auto& asset : required) {
    if (!asset) continue;
    const std::string& name = asset->Filename();
    // The first matching test takes the bundle and the later ones are not tried, so the order of
    // the branches matters when a name could satisfy two of them. A bundle matching none is still
    // counted or queued below.
    if (name.starts_with(UnityTexts::GaragePrefix)) {
      assetGarage = asset;
    } else if (name.starts_with(UnityTexts::ShowroomPrefix)) {
      assetShowroom = asset;
    } else if (name == UnityTexts::FriendGarageName) {
      assetViewFriendGarage = asset;
    } else if (name == UnityTexts::RaceCubeMapName) {
      assetCubeMaps[UnityHelper::UnitySceneToString(UnityScenes::kDebugRace)] = asset;
    } else if (name == UnityTexts::GarageCubeMapName) {
      assetCubeMaps[UnityHelper::UnitySceneToString(UnityScenes::kGarage)] = asset;
    } else if (name == UnityTexts::ShowroomCubeMapName) {
      assetCubeMaps[UnityHelper::UnitySceneToString(UnityScenes::kShowroom)] = asset;
    } else if (Holds(name, TorvikConstants::CampaignCityToString(0))) {
      // The track is passed in and stored back because its bundles arrive one by one: the first
      // call makes the track, later ones add to it.
      trackLosAngeles = LoadRaceTrack(trackLosAngeles, asset);
    }
  }

  int32_t count = 0;
  // The manager is fetched only for a real load, as counting needs nothing but the cache.
  AssetManager* assets = load ? Assets("LoadUnityRequiredGameStartAssets") : nullptr;
  // Nothing can be queued, so no download will ever be reported: nothing to wait for.
  if (load && !assets) return 0;
  for (const auto& asset : required) {
    if (!asset) continue;
    if (!load) {
      // With five required bundles of which two are cached, a counting call answers 3, while a
      // loading call answers 5 because it queues the cached ones too.
      if (!Caching::IsVersionCached(AssetCacheURL(*asset), asset->AssetVersion())) ++count;
      continue;
    }
    ++count;
    auto entry = std::make_shared<AssetToDownload>(*asset, true);
    // Each entry gets its own copy of the callback, so a caller can count the calls against the
    // number answered.
    entry->onDownloaded = onDownloaded;
    assets->AddPrepAsset(std::move(entry));
  }
  if (assets) assets->ExternLoadAssets();
  return count;
}

// The order of queueing is the order of need: the catalogue's background bundles, the running
// drivers' challenge car, the cars of uncollected campaign rounds, the cars by class, and last the
// wheels no car brought in. Names queued by an earlier pass are skipped by the class and wheel
// passes.
void UnityCommManager::LoadUnityBackgroundStreamAssets() {
  if (backgroundStreamStarted) return;
  AssetManager* assets = Assets("LoadUnityBackgroundStreamAssets");
  // Without the asset manager nothing could be queued; a later call may still start the stream.
  if (!assets) return;
  backgroundStreamStarted = true;
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  // Every bundle of the catalogue is checked against the cache: one listing of its folder.
  const Caching::ListingScope cacheListing;
  StreamQueue stream(*assets);

  const bool lowEnd = LowEndDevice();
  for (const auto& asset : catalogue.BackgroundUnityAssets()) {
    if (!asset) continue;
    const std::string& name = asset->Filename();
    // Skipped before filing, so on a low-end device the extras are neither downloaded here nor
    // entered in the track.
    if (lowEnd && Holds(name, UnityTexts::TrackExtrasMarker)) continue;
    bool filed = false;
    // Stops at the first city found in the name. City 0 is absent because its track is filed with
    // the start-up bundles.
    for (int32_t city : kStreamCityOrder) {
      if (!Holds(name, TorvikConstants::CampaignCityToString(city))) continue;
      // The last branch stands for city 5 without testing it, so a city added to kStreamCityOrder
      // needs its own branch here or its bundles would land in trackNewYork.
      std::shared_ptr<RaceTrack>* slot = city == 1   ? &trackSydney
                                         : city == 2 ? &trackTokyo
                                         : city == 3 ? &trackLondon
                                         : city == 4 ? &trackRio
                                                     : &trackNewYork;
      *slot = LoadRaceTrack(*slot, asset);
      filed = true;
      break;
    }
    if (!filed && Holds(name, UnityTexts::MysteryBoxMarker)) assetMysteryBox = asset;
    // Queued whether or not the bundle was filed under a field; filing only decides where the
    // manager keeps it.
    stream.Queue(std::make_shared<AssetToDownload>(*asset, true), name);
  }

  // The slot is tested before the call because calling an empty std::function throws. The optional
  // it answers is tested separately, as there may be no challenge running.
  if (UnityBridge().DriversChallengeCarID) {
    if (const auto carId = UnityBridge().DriversChallengeCarID()) {
      if (const auto car = catalogue.CarByCarID(*carId)) {
        stream.Car(*car, false);
        stream.StageZeroWheel(car->CarID(), false, false);
      }
    }
  }
  if (UnityBridge().AllCarsForRoundsUncollected) {
    for (const auto& car : UnityBridge().AllCarsForRoundsUncollected()) {
      if (!car) continue;
      stream.Car(*car, false);
      stream.StageZeroWheel(car->CarID(), false, false);
    }
  }
  for (int32_t classId : kStreamClassOrder) {
    for (const auto& car : catalogue.CarsWithClassID(classId)) {
      if (!car) continue;
      // Here queued names are skipped, so when ten cars share a stage-0 wheel the wheel is queued
      // for the first and passed over for the other nine.
      stream.Car(*car, true);
      stream.StageZeroWheel(car->CarID(), true, true);
    }
  }
  const auto wheels =
      StaticDataLibraryManager::SharedInstance()
          .WheelLibrary()
          .getDictionaryOfWheelUnityAssetFileNameToDictionaryOfAssetVersionAndUnityCRC();
  for (const auto& [fileName, values] : wheels.items()) {
    // The library lists the wheels' embedded file names; downloads name the bundle without the
    // embedded suffix, as the car assembly requests it and as steps 3 to 5 queued it.
    const std::string name = WithoutEmbeddedSuffix(fileName);
    if (stream.WasQueued(name)) continue;
    // A missing version or checksum key reads as 0 instead of throwing.
    const int32_t version = values.value(std::string(WheelStaticDataLibrary::AssetVersionKey), 0);
    const int32_t crc = values.value(std::string(WheelStaticDataLibrary::UnityCRCKey), 0);
    stream.Queue(Entry(name, version, crc, std::nullopt, true), name);
  }
  // Loading starts once, after all passes have filled the queue.
  assets->ExternLoadAssets();
}

// Does nothing when the current city has no track yet, when both track bundles are already there,
// or when the background download has finished. The track test comes first, so the city name below
// is looked up only for a city that has a track.
void UnityCommManager::PrioritizeTrackDownload() {
  const auto track = CurrentRaceTrack();
  if (!track) return;
  if (track->carTrailer() && track->track()) return;
  if (SessionDataManager::SharedInstance().UnityBackgroundDownloaderComplete) return;
  AssetManager* assets = Assets("PrioritizeTrackDownload");
  if (!assets) return;
  const std::string_view city = TorvikConstants::CampaignCityToString(CurrentTrackCity);
  const bool lowEnd = LowEndDevice();
  for (const auto& asset : StaticDataManager::SharedInstance().EnviromentUnityAssets()) {
    if (!asset) continue;
    const std::string& name = asset->Filename();
    // The same exclusion as in the background stream, so prioritising does not bring in extras a
    // low-end device would otherwise leave out.
    if (lowEnd && Holds(name, UnityTexts::TrackExtrasMarker)) continue;
    if (!Holds(name, city)) continue;
    assets->PrioritizeAsset(
        Entry(name, asset->AssetVersion(), asset->UnityCRC(), asset->Type(), true));
  }
}

// The wheel and the car body are separate bundles and are checked separately, so a car whose wheel
// is present still has its body moved forward. An id the catalogue does not know is passed over.
void UnityCommManager::PrioritizeSSUserCarDownload(const std::shared_ptr<SSUserCar>& car) {
  if (!car || !car->UserCarParts) return;
  if (SessionDataManager::SharedInstance().UnityBackgroundDownloaderComplete) return;
  AssetManager* assets = Assets("PrioritizeSSUserCarDownload");
  if (!assets) return;
  const auto wheel =
      StaticDataLibraryManager::SharedInstance().WheelLibrary().GetWheelByWheelID(car->WheelID);
  if (wheel && !IsDownloaded(downloadedAssetURLs_,
                             BusinessExtension::WheelBusinessExtension::UnityDownloadURL(*wheel))) {
    assets->PrioritizeAsset(
        Entry(WheelBundleName(UnityTexts::PrioritizedWheelCategoryID, wheel->WheelID()),
              wheel->AssetVersion(), 0, std::nullopt, true));
  }
  const auto catalogueCar = StaticDataManager::SharedInstance().CarByCarID(car->CarID);
  if (catalogueCar &&
      !IsDownloaded(downloadedAssetURLs_,
                    BusinessExtension::CarBusinessExtension::UnityDownloadURL(*catalogueCar))) {
    assets->PrioritizeAsset(Entry(CarBundleName(catalogueCar->CarID()),
                                  catalogueCar->AssetVersion(), catalogueCar->UnityCRC(),
                                  std::nullopt, true));
  }
}

bool UnityCommManager::IsSSUserCarInUnityCache(const std::shared_ptr<SSUserCar>& car, bool report) {
  // Comes before the null check, so once the background download is complete even a null car
  // answers true, without a warning.
  if (SessionDataManager::SharedInstance().UnityBackgroundDownloaderComplete) return true;
  if (!car) {
    JUVLog::Warning("UnityCommManager.IsSSUserCarInUnityCache without a car");
    return false;
  }
  // Answers false on both paths, so the checks below can return its result directly. The log is
  // built only when a report is wanted, and the URL is left out when the wheel is unknown and
  // there is none to name.
  const auto notCached = [&](std::string_view reason, const std::string* url) {
    if (!report) return false;
    nlohmann::ordered_json log;
    log[std::string(UnityTexts::CacheLogCategoryKey)] = UnityTexts::CacheLogCategory;
    log[std::string(UnityTexts::CacheLogReasonKey)] = reason;
    if (url) log[std::string(UnityTexts::CacheLogUrlKey)] = *url;
    log[std::string(UnityTexts::CacheLogCarKey)] = car->ObjectToDictionary();
    WebDebugCallsManager::SharedInstance().SendDebugLog(log);
    return false;
  };
  const auto wheel =
      StaticDataLibraryManager::SharedInstance().WheelLibrary().GetWheelByWheelID(car->WheelID);
  if (!wheel) return notCached(UnityTexts::UnknownWheelReason, nullptr);
  const std::string wheelUrl = BusinessExtension::WheelBusinessExtension::UnityDownloadURL(*wheel);
  // The wheel is examined before the car, so when both bundles are missing the report names the
  // wheel only.
  if (!IsDownloaded(downloadedAssetURLs_, wheelUrl)) {
    return notCached(UnityTexts::WheelNotDownloadedReason, &wheelUrl);
  }
  const auto catalogueCar = StaticDataManager::SharedInstance().CarByCarID(car->CarID);
  // A car id unknown to the catalogue answers true once its wheel is present, whereas an unknown
  // wheel answers false above.
  if (!catalogueCar) return true;
  const std::string carUrl =
      BusinessExtension::CarBusinessExtension::UnityDownloadURL(*catalogueCar);
  if (IsDownloaded(downloadedAssetURLs_, carUrl)) return true;
  return notCached(UnityTexts::CarNotDownloadedReason, &carUrl);
}

std::string UnityCommManager::CarAssetLocalURL(const std::string& fileName, int32_t version) {
  // The landed rule of the asset paths (plain file names only), not an installed override.
  AssetPathService rule;
  // The qualified name binds the call to AssetPathService's own version, without virtual dispatch.
  return rule.AssetPathService::CarAssetLocalURL(fileName, version);
}
