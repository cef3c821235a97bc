/*
 * Arranges the scene for two race views as soon as a layout object is constructed, adapting the
 * result to the device. The start layout moves both cars to their start positions and, on a
 * low-end device, destroys two heavy scene objects. The track layout does the reverse kind of
 * saving: a low-end device gets no extra scenery, while others load the current track's extra
 * asset, at once if cached or else after a download event. The URL and version stored by the
 * layout step tie that later event to the request.
 */
#include "scene/layout/scene_layouts.h"

#include "car/assets/asset_to_download.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/race_scene_constants.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "model/unity_asset.h"
#include "scene/scene_texts.h"
#include "scene/tracks/race_track.h"
#include "scene/tracks/race_track_services.h"
#include "scene/tracks/race_track_texts.h"

namespace {

// One shortage is enough: a fast CPU with low memory still counts as low-end.
bool LowEndDevice() {
  return DeviceTargetingUtil::DeviceHasLowCPU() || DeviceTargetingUtil::DeviceHasLowMemory();
}

// A missing car or holder is logged under the slot name and skipped, so the other car is still
// placed.
void PlaceOnStart(CarSprite* car, Vector3 position, const char* slot) {
  if (!car || !car->carContainer) {
    JUVLog::Warning(std::string("RaceStartSceneLayout: ") + slot + " has no car holder to place");
    return;
  }
  car->carContainer->SetPosition(position);
}

}  // namespace

AbstractSceneLayout::AbstractSceneLayout(CarSprite* car0_, CarSprite* car1_)
    : car0(ObjectMap::HandleOf(car0_)), car1(ObjectMap::HandleOf(car1_)) {}

RaceStartSceneLayout::RaceStartSceneLayout(CarSprite* car0_, CarSprite* car1_)
    : AbstractSceneLayout(car0_, car1_) {
  LayoutScene();
}

void RaceStartSceneLayout::LayoutScene() {
  PlaceOnStart(car0.Get(), RaceSceneConstants::Car0StartPosition, "car0");
  PlaceOnStart(car1.Get(), RaceSceneConstants::Car1StartPosition, "car1");
  if (!LowEndDevice()) return;
  for (std::string_view name :
       {SceneTexts::RaceStartHeavyObjectName1, SceneTexts::RaceStartHeavyObjectName2}) {
    if (GameObject* heavy = GameObject::Find(std::string(name))) GameObject::Destroy(heavy);
  }
}

RaceTrackSceneLayout::RaceTrackSceneLayout(CarSprite* car0_, CarSprite* car1_)
    : AbstractSceneLayout(car0_, car1_) {
  LayoutScene();
}

void RaceTrackSceneLayout::LayoutScene() {
  if (LowEndDevice()) return;
  const std::shared_ptr<RaceTrack> track = ServiceSlot<RaceTrackServices>::Get().CurrentRaceTrack();
  if (!track) return;
  extraAsset = track->extra();
  if (!extraAsset) {
    JUVLog::Warning("RaceTrackSceneLayout: the current track has no extra scenery asset");
    return;
  }
  const AssetToDownload job(*extraAsset, false);
  extraAssetUrl = job.assetUrl();
  extraVersion_ = job.version;
  AssetManager* manager = AssetManager::Instance();
  if (!manager) {
    JUVLog::Error("RaceTrackSceneLayout: no asset manager; no extra scenery for " + extraAssetUrl);
    return;
  }
  if (manager->IsAssetInCache(job)) {
    LoadExtraAsset();
    return;
  }
  // Subscribing and setting waiting_ come before the download is prioritized, so a completion
  // reported during that call is still accepted.
  subscription_ = manager->add_AssetLoaded(
      [this](const std::shared_ptr<AssetToDownload>& finished) { ExtraAssetsLoaded(finished); });
  waiting_ = true;
  ServiceSlot<RaceTrackServices>::Get().PrioritizeTrackDownload();
}

void RaceTrackSceneLayout::ExtraAssetsLoaded(const std::shared_ptr<AssetToDownload>& job) {
  // Both URL and version must match: if version 4 is awaited, a finished version 3 of the same URL
  // is ignored and the wait goes on.
  if (!waiting_ || !job || !job->HasUrl(extraAssetUrl) || job->version != extraVersion_) return;
  waiting_ = false;
  subscription_.Reset();
  if (job->loaded) {
    LoadExtraAsset();
  } else {
    JUVLog::Error(std::string(SceneTexts::TrackAssetFailedLog) + extraAssetUrl);
  }
}

// Reached directly for a cached asset or later from the download event, hence the fresh manager
// lookup and the use of stored members.
void RaceTrackSceneLayout::LoadExtraAsset() {
  AssetManager* manager = AssetManager::Instance();
  if (!manager) {
    JUVLog::Error("RaceTrackSceneLayout: no asset manager; no extra scenery for " + extraAssetUrl);
    return;
  }
  AssetForScene request;
  request.url = extraAssetUrl;
  request.version = extraVersion_;
  request.scale = 1.0;
  request.position = Vector3::zero();
  request.objectName = std::string(RaceTrackTexts::ExtrasRootName);
  manager->LoadRaceSceneAsset(request);
}
