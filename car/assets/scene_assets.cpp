// The AssetManager's scene-bundle loaders, its material and cube-map caches and the interface
// atlas replacements.
#include <algorithm>
#include <utility>

#include "car/assets/asset_manager.h"
#include "car/assets/scene_asset_bundle_util.h"
#include "car/car_parts.h"
#include "engine/asset_bundle.h"
#include "engine/bundle_transfer.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/state_reset.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "foundation/game_object_util.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"

namespace {

using Job = std::shared_ptr<AssetToDownload>;

using CarParts::Text;

bool Holds(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// Lives outside the AssetManager object, so the accessors below and the coroutines all work on
// this one instance.
struct SceneState {
  std::deque<AssetForScene> sceneQueue;
  std::map<std::string, MaterialMap> materialCache;
  std::shared_ptr<Cubemap> cachedCubeMap;
  std::string cachedCubeMapType;
};

// Built at its first use, so code that runs during static initialisation already finds a complete
// state.
SceneState& SceneAssetState() {
  static SceneState state;
  return state;
}
// A test case starts with no scene asset waiting and no material or cube map cached.
const bool g_sceneAssetsResetAdded = ProcessState::AddReset([] { SceneAssetState() = SceneState{}; });

// The key of a material: its name after the last '_' (the whole name without one).
std::string MaterialKey(const std::string& name) {
  // "Body_Paint_Red" gives "Red", "Red" stays "Red", and a name ending in '_' gives an empty key.
  const size_t underscore = name.rfind('_');
  return underscore == std::string::npos ? name : name.substr(underscore + 1);
}

// The atlas an atlas prefab of the resources carries, or null with an error.
std::shared_ptr<UIAtlas> AtlasAt(const std::string& path) {
  const GameObject* prefab = Resources::Load(path);
  const UIAtlasPrefab* holder = prefab ? prefab->GetComponent<UIAtlasPrefab>() : nullptr;
  // A missing prefab, a prefab without the component and a component without an atlas all end in
  // the same log and null.
  if (!holder || !holder->atlas) {
    JUVLog::Error(Text(AssetTexts::AtlasMissingLog) + path);
    return nullptr;
  }
  return holder->atlas;
}

}  // namespace

const std::deque<AssetForScene>& AssetManager::sceneQueue() {
  return SceneAssetState().sceneQueue;
}
// Hands out the live map: what a caller changes here is changed for every later reader.
std::map<std::string, MaterialMap>& AssetManager::materialCache() {
  return SceneAssetState().materialCache;
}
std::shared_ptr<Cubemap>& AssetManager::cachedCubeMap() {
  return SceneAssetState().cachedCubeMap;
}
const std::string& AssetManager::get_CachedCubeMapType() {
  return SceneAssetState().cachedCubeMapType;
}
void AssetManager::set_CachedCubeMapType(const std::string& type) {
  SceneAssetState().cachedCubeMapType = type;
}

// Each call starts a runner of its own. Runners share one queue, so a runner may find its request
// already taken by an earlier one and end at once.
void AssetManager::LoadSceneAsset(const AssetForScene& request) {
  QueueSceneAsset(request);
  LoadQueuedSceneAssets();
}

void AssetManager::QueueSceneAsset(const AssetForScene& request) {
  SceneAssetState().sceneQueue.push_back(request);
}

void AssetManager::LoadQueuedSceneAssets() {
  StartCoroutine(RunQueuedSceneLoader());
}

// Bypasses the queue, so a race track does not wait for queued scene assets; only the URL lock can
// hold it back.
void AssetManager::LoadRaceSceneAsset(const AssetForScene& request) {
  StartCoroutine(LoadSceneBundle(request, SceneKind::RaceTrack, {}));
}

void AssetManager::LoadMysteryBoxAssets(const AssetForScene& request,
                                        std::vector<std::string> materialNames) {
  StartCoroutine(LoadSceneBundle(request, SceneKind::MysteryBox, std::move(materialNames)));
}

Coroutine AssetManager::RunQueuedSceneLoader() {
  std::deque<AssetForScene>& queue = SceneAssetState().sceneQueue;
  while (!queue.empty()) {
    // The request leaves the queue before the wait below, so a second runner started meanwhile
    // cannot load it again. Requests added during the wait are picked up by the next turn of the
    // loop.
    AssetForScene request = std::move(queue.front());
    queue.pop_front();
    co_await StartCoroutine(LoadSceneBundle(std::move(request), SceneKind::Queued, {}));
  }
}

// Shared path of the three scene kinds: take the URL lock, fetch the bundle, pick the object with
// its lightmaps and materials, place a copy, close the bundle, release the lock, then announce.
// The parameters are taken by value because the coroutine goes on after its caller has returned.
Coroutine AssetManager::LoadSceneBundle(AssetForScene request, SceneKind kind,
                                        std::vector<std::string> materialNames) {
  const std::string url = request.url;
  // The lock is requested and released under this same text, so both calls must use this one
  // variable.
  const std::string owner =
      Text(kind == SceneKind::Queued      ? AssetTexts::SceneLoaderOwner
           : kind == SceneKind::RaceTrack ? AssetTexts::RaceTrackLoaderOwner
                                          : AssetTexts::MysteryBoxLoaderOwner);
  co_await StartCoroutine(RequestAssetLock(url, owner));

  const std::shared_ptr<AssetBundleTransfer> transfer =
      LoadFromCacheOrDownload(url, request.version);
  // Race tracks and the crate report progress only when the bundle is not at hand at once.
  const bool progress =
      request.reportProgress && (kind == SceneKind::Queued || !transfer->assetBundle());
  if (progress) {
    AssetDownloadStatus status;
    status.url = url;
    status.progress = 0.0;
    auto& center = NSNotificationCenter::DefaultCenter();
    center.PostNotificationWithExtraInfo(UnityAssetDownloadProgressNotification, status);
    // Counts down frame time between posts. With frames of 0.1 s it goes 0.15, 0.05, -0.05 and
    // posts on the third frame, then starts again from 0.25. The loop ends as soon as the transfer
    // is done, so listeners cannot count on a last post of full progress.
    float timer = 0.25f;
    while (!transfer->isDone()) {
      timer -= static_cast<float>(Time::deltaTime());
      if (timer < 0.0f) {
        status.progress = transfer->progress();
        center.PostNotificationWithExtraInfo(UnityAssetDownloadProgressNotification, status);
        timer = 0.25f;
      }
      co_await NextFrame();
    }
  } else if (!transfer->isDone()) {
    co_await WaitForTransfer(transfer);
  }
  // Only logs. A failed transfer is handled further down, where a missing bundle ends the load for
  // all kinds.
  if (kind != SceneKind::Queued && !transfer->error().empty()) {
    JUVLog::Error(Text(AssetTexts::SceneTransferFailedLog) + transfer->error() +
                  Text(AssetTexts::UrlDetail) + url);
  }

  const std::shared_ptr<AssetBundle> bundle = transfer->assetBundle();
  // Nothing to place: the URL is freed for the next loader and no scene is announced; whoever
  // waits for this bundle's SceneAssetLoaded hears it without an object, so it is not held for ever.
  const auto fail = [&](std::string_view log) {
    if (!log.empty()) JUVLog::Error(Text(log) + url);
    // Nothing has been instantiated when this runs, so the bundle can take everything loaded from
    // it along.
    if (bundle) bundle->Unload(true);
    ReleaseAssetLock(url, owner);
    // A race track or crate whose URL holds the extra marker stays silent here, just as it does
    // after a successful load; a queued asset is always answered.
    if (kind == SceneKind::Queued || !Holds(url, AssetTexts::ExtraAssetMarker)) {
      NSNotificationCenter::DefaultCenter().PostNotification(SceneAssetLoadedNotification);
    }
  };
  if (!bundle) {
    fail(AssetTexts::SceneNoBundleLog);
    co_return;
  }
  if (!bundle->mainAsset()) {
    fail(AssetTexts::SceneNoMainAssetLog);
    co_return;
  }

  GameObject* original = nullptr;
  std::vector<std::shared_ptr<Texture2D>> lightmaps;
  MaterialMap materials;
  // A queued bundle is searched by asset name. If several objects carry the scene marker the last
  // one wins, and the main asset is used only when none does. Every texture with the lightmap
  // marker is collected.
  if (kind == SceneKind::Queued) {
    for (const AssetRef& asset : bundle->LoadAll()) {
      if (GameObject* tree = asset.As<GameObject>();
          tree && Holds(asset.name(), AssetTexts::SceneObjectMarker)) {
        original = tree;
      }
      if (auto texture = asset.As<Texture2D>();
          texture && Holds(asset.name(), AssetTexts::LightmapMarker)) {
        lightmaps.push_back(std::move(texture));
      }
    }
    if (!original) original = bundle->mainAsset().As<GameObject>();
  } else {
    original = bundle->mainAsset().As<GameObject>();
    // The other kinds ask for a single lightmap by its fixed name and load asynchronously, giving
    // up the frame until each request is done.
    std::shared_ptr<AssetBundleRequest> load = bundle->LoadAsync(Text(AssetTexts::LightmapName));
    while (!load->isDone()) co_await NextFrame();
    if (auto texture = load->asset().As<Texture2D>()) lightmaps.push_back(std::move(texture));
    for (const std::string& name : materialNames) {
      load = bundle->LoadAsync(name);
      while (!load->isDone()) co_await NextFrame();
      // The entry is written whatever the conversion gives, so each requested name becomes a key
      // and a reader has to check the value.
      materials[name] = load->asset().As<Material>();
    }
  }
  if (!original) {
    fail(AssetTexts::SceneNoObjectLog);
    co_return;
  }
  // Without lightmaps in the bundle the ones already installed stay, since attaching an empty list
  // would clear them.
  if (!lightmaps.empty()) SceneAssetBundleUtil::AttachLightmapsFar(std::move(lightmaps));

  GameObject* instance = GameObject::Instantiate(original);
  if (!request.parentName.empty()) {
    // If no object has that name, the instance stays without a parent and the load goes on.
    if (GameObject* parent = GameObject::Find(request.parentName)) {
      instance->transform()->SetParent(parent->transform());
    }
  }
  const auto scale = static_cast<float>(request.scale);
  // Set after the parent, because a local scale is relative to it.
  instance->transform()->localScale = Vector3{scale, scale, scale};
  instance->transform()->SetPosition(request.position);
  instance->SetName(request.objectName);
  // -1 leaves the layers as the bundle has them.
  if (kind == SceneKind::Queued && request.layer != -1) {
    LayerUtil::SetAllChildrenToLayer(instance->transform(), request.layer);
  }
  // The instance still uses the meshes, textures and materials that came from the bundle, so only
  // the bundle itself is closed; passing true would take them away from it.
  bundle->Unload(false);
  auto& center = NSNotificationCenter::DefaultCenter();
  // Posted for every race track, also for one with the extra marker, which gets no further notice
  // below.
  if (kind == SceneKind::RaceTrack) {
    center.PostNotificationWithExtraInfo(RaceTrackInstantiatedNotification, instance->name());
  }
  // Released before the final notices, so a listener that loads the same URL again does not wait
  // for this job.
  ReleaseAssetLock(url, owner);

  if (kind != SceneKind::Queued && Holds(url, AssetTexts::ExtraAssetMarker)) co_return;
  if (kind == SceneKind::MysteryBox) {
    MysteryBoxMaterialsPayload payload;
    payload[Text(AssetTexts::MysteryBoxInstanceKey)] = instance;
    payload[Text(AssetTexts::MysteryBoxMaterialsKey)] = std::move(materials);
    center.PostNotificationWithExtraInfo(MysteryBoxMaterialsLoadedNotification, std::move(payload));
  }
  // SceneAssetLoadedNotification comes last and carries the instance; the failure path posts the
  // same name without one, which is how a listener tells the two apart.
  center.PostNotification(EnvironmentLoadedNotification);
  Resources::UnloadUnusedAssets();
  center.PostNotificationWithExtraInfo(SceneAssetLoadedNotification, instance);
}

Coroutine AssetManager::LoadMaterialCache(Job job) {
  if (!job) co_return;
  const std::string url = job->assetUrl();
  if (!job->loaded) JUVLog::Warning(Text(AssetTexts::MaterialsNotLoadedLog) + url);
  co_await StartCoroutine(job->LoadAssetBundle());
  const std::shared_ptr<AssetBundle> bundle =
      job->download ? job->download->assetBundle() : nullptr;
  // LoadAssetBundle leaves the URL lock taken, so this early exit has to call UnloadAssetBundle as
  // well.
  if (!job->loaded || !job->bundleLoaded || !bundle) {
    JUVLog::Error(Text(AssetTexts::MaterialsOpenFailedLog) + url);
    job->UnloadAssetBundle(false);
    co_return;
  }
  const std::vector<std::shared_ptr<Material>> loaded = bundle->LoadAll<Material>();
  MaterialMap materials;
  for (const auto& material : loaded) {
    const std::string key = MaterialKey(material->name);
    // emplace keeps the first material of a key: "Body_Red" and "Door_Red" both map to "Red", and
    // the second is only logged.
    if (!materials.emplace(key, material).second) {
      JUVLog::Warning(Text(AssetTexts::MaterialsDuplicateKeyLog) + key +
                      Text(AssetTexts::UrlDetail) + url);
    }
  }
  // The first map stored for a type stays; a later load of the same type does not replace it. A
  // job without a type is filed under the empty text.
  SceneAssetState().materialCache.try_emplace(job->assetType.value_or(""), std::move(materials));
  // Comes after the map has moved into the cache, which by then holds the materials, so the
  // unloading of unused assets finds them in use.
  job->UnloadAssetBundle(true);
}

void AssetManager::LoadCubeMap(Job job) {
  if (!job) return;
  // Recorded before the download starts, so the type can name a cube map that has not arrived yet.
  // CubemapLoadedNotification marks the arrival.
  set_CachedCubeMapType(job->assetType.value_or(""));
  StartCoroutine(LoadCubeMapCo(std::move(job)));
}

Coroutine AssetManager::LoadCubeMapCo(Job job) {
  if (!job) co_return;
  // False keeps the bundle open after the download, because the cube map is read from it below.
  co_await StartCoroutine(job->ExecuteLoad(false));
  const std::shared_ptr<AssetBundle> bundle =
      job->download ? job->download->assetBundle() : nullptr;
  if (!bundle) {
    JUVLog::Error(Text(AssetTexts::CubemapNoBundleLog) + job->assetUrl());
    co_return;
  }
  const std::shared_ptr<Cubemap> cubemap = bundle->mainAsset().As<Cubemap>();
  if (!cubemap) {
    JUVLog::Error(Text(AssetTexts::CubemapNotCubemapLog) + job->assetUrl());
    job->UnloadAssetBundle(true);
    co_return;
  }
  // The cache gets its own instance, made while the bundle is still open.
  SceneAssetState().cachedCubeMap = InstantiateAsset(cubemap);
  job->UnloadAssetBundle(true);
  NSNotificationCenter::DefaultCenter().PostNotification(CubemapLoadedNotification);
}

// Picks the atlas variant by the device's memory; ClearAtlasReferences undoes the switch.
void AssetManager::UpdateAtlasReferences() {
  SwitchAtlasReferences(Text(DeviceTargetingUtil::DeviceHasLowMemory()
                                 ? AssetTexts::AtlasLowMemorySuffix
                                 : AssetTexts::AtlasNormalSuffix));
}

std::string AssetManager::AtlasReferencePath(std::string_view atlasName) {
  const std::string name(atlasName);
  return Text(AssetTexts::AtlasFolder) + name + Text(AssetTexts::AtlasPathSeparator) + name +
         Text(AssetTexts::AtlasReferenceSuffix);
}

// For a name N and a suffix S the path is the folder, N, N, N with the path separator between
// them, then the atlas separator and S. The reference sits one level higher, with N only twice.
std::string AssetManager::AtlasReplacementPath(std::string_view atlasName, std::string_view suffix) {
  const std::string name(atlasName);
  const std::string sep = Text(AssetTexts::AtlasPathSeparator);
  return Text(AssetTexts::AtlasFolder) + name + sep + name + sep + name +
         Text(AssetTexts::AtlasSeparator) + Text(suffix);
}

void AssetManager::SwitchAtlasReferences(const std::string& suffix) {
  for (const std::string_view atlasName : AssetTexts::AtlasNames) {
    const std::shared_ptr<UIAtlas> reference = AtlasAt(AtlasReferencePath(atlasName));
    const std::shared_ptr<UIAtlas> replacement = AtlasAt(AtlasReplacementPath(atlasName, suffix));
    // Both atlases must be there; otherwise this pair is skipped and its reference stays as it
    // was, while the remaining names are still switched.
    if (!reference || !replacement) continue;
    reference->replacement = replacement;
    // Remembered so that ClearAtlasReferences can find it. After a second switch the same atlas is
    // listed twice, which only means it is reset twice.
    switchedAtlases_.push_back(reference);
  }
}

void AssetManager::ClearAtlasReferences() {
  for (const auto& atlas : switchedAtlases_) atlas->replacement = nullptr;
  // Also gives up the shared ownership of the reference atlases, so it must follow the loop that
  // resets them.
  switchedAtlases_.clear();
}
