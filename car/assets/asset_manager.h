// AssetManager: the scheduler of bundle download jobs. Two queues, each drained by at most one
// runner coroutine: the high-priority queue for bundles a screen waits for, the prep queue for
// bundles fetched ahead of need to fill the cache. A URL never transfers twice at once: a runner
// skips a job whose URL the other runner executes, and a request for a running URL joins the
// running job. A failing job is tried up to its maxAttempts in a row; every job that ends,
// loaded or given up, is handed to the AssetLoaded subscribers. The manager also owns the per-URL
// lock that every loader of a bundle takes. One component in the first scene, kept across scene
// loads; the queues are process-wide. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "car/assets/asset_for_scene.h"
#include "car/assets/asset_texts.h"
#include "car/assets/asset_to_download.h"
#include "engine/game_object.h"
#include "engine/material.h"

class UIAtlas;

inline constexpr std::string_view UnityContentSuccessNotification =
    AssetTexts::UnityContentSuccessNotification;
inline constexpr std::string_view UnityContentFailureNotification =
    AssetTexts::UnityContentFailureNotification;

inline constexpr std::string_view SceneAssetLoadedNotification =
    AssetTexts::SceneAssetLoadedNotification;
inline constexpr std::string_view EnvironmentLoadedNotification =
    AssetTexts::EnvironmentLoadedNotification;
inline constexpr std::string_view CubemapLoadedNotification = AssetTexts::CubemapLoadedNotification;
inline constexpr std::string_view MysteryBoxMaterialsLoadedNotification =
    AssetTexts::MysteryBoxMaterialsLoadedNotification;
inline constexpr std::string_view RaceTrackInstantiatedNotification =
    AssetTexts::RaceTrackInstantiatedNotification;

// Materials by key (the text of a material's name after its last '_').
using MaterialMap = std::map<std::string, std::shared_ptr<Material>>;
// The extra object of MysteryBoxMaterialsLoadedNotification: under MysteryBoxInstanceKey the
// instance (GameObject*), under MysteryBoxMaterialsKey the materials asked for by name
// (MaterialMap; a name the bundle lacks maps to null).
using MysteryBoxMaterialsPayload = std::map<std::string, std::any>;

class AssetManager : public Component {
 public:
  using AssetLoadedEventHandler = std::function<void(const std::shared_ptr<AssetToDownload>&)>;

  // Keeps a handler subscribed to AssetLoaded while it lives; outliving the manager is harmless.
  class AssetLoadedSubscription {
   public:
    AssetLoadedSubscription() = default;
    AssetLoadedSubscription(AssetLoadedSubscription&& other) noexcept;
    AssetLoadedSubscription& operator=(AssetLoadedSubscription&& other) noexcept;
    AssetLoadedSubscription(const AssetLoadedSubscription&) = delete;
    AssetLoadedSubscription& operator=(const AssetLoadedSubscription&) = delete;
    ~AssetLoadedSubscription() { Reset(); }
    void Reset();

   private:
    friend class AssetManager;
    struct Handlers;
    AssetLoadedSubscription(std::weak_ptr<Handlers> handlers, uint64_t id)
        : handlers_(std::move(handlers)), id_(id) {}
    std::weak_ptr<Handlers> handlers_;
    uint64_t id_ = 0;
  };

  AssetManager();
  ~AssetManager() override;

  // The manager set by Awake, or null.
  static AssetManager* Instance();

  void Awake() override;
  void OnDestroy() override;

  [[nodiscard]] AssetLoadedSubscription add_AssetLoaded(AssetLoadedEventHandler handler);
  void remove_AssetLoaded(AssetLoadedSubscription& subscription) { subscription.Reset(); }

  // A bundle a screen waits for; the caller starts it on its own component and learns the end
  // through AssetLoaded. Not cached: joins a running job of the URL, else goes to the
  // high-priority queue. Cached: one direct attempt, then the follow-ups.
  Coroutine LoadCarSpriteAsset(std::shared_ptr<AssetToDownload> job);
  // Queues a background job; a cached plain bundle is reported available at once instead.
  void AddPrepAsset(std::shared_ptr<AssetToDownload> job);
  // Drains the prep queue (until empty or paused), then posts UnityContentSuccessNotification. A
  // call while a prep runner runs is remembered: that runner posts the notification when it ends.
  void ExternLoadAssets();
  // An uncached job to the front of the prep queue, and the prep runner started.
  void PrioritizeAsset(std::shared_ptr<AssetToDownload> job);
  void ExternPurgePrepAssetQueue();
  // True: the prep runner stops after its current job. False: resumes when jobs wait.
  void PauseDownloading(bool pause);
  // Empties the high-priority queue; its running job completes and is still reported.
  void FlushHighPriorityQueue();
  // A non-empty URL whose version the cache holds.
  bool IsAssetInCache(const AssetToDownload& job) const;
  // The running job of that URL (the high-priority runner's first), or null. The URL goes
  // through the device's low-memory rule first, so a catalogue record's URL finds its job.
  std::shared_ptr<AssetToDownload> IsAssetDownloading(const std::string& url) const;
  void ExternCleanCache();
  int64_t ReportCacheSpaceOccupied() const;

  // The two runners.
  Coroutine ExecuteHighPriorityLoad();
  Coroutine ExecuteCacheLoad();

  // Per-URL lock: waits frame by frame until the URL is free, then takes it for the owner.
  Coroutine RequestAssetLock(std::string url, std::string owner);
  // Frees the URL when the owner given holds it; otherwise (another owner, or not locked)
  // changes nothing.
  void ReleaseAssetLock(const std::string& url, const std::string& owner);
  bool IsAssetLocked(const std::string& url) const { return assetLocks_.contains(url); }
  // Ends once the disk-space gate has found enough free space for the URL's download.
  Coroutine CheckAvailableDiskSpace(std::string url);

  // Scene bundles: instantiated and placed as the request says, then announced (Environment,
  // unused assets unloaded, SceneAssetLoaded with the instance). A bundle that gives no object to
  // place logs an error, frees the URL and announces nothing.
  void LoadSceneAsset(const AssetForScene& request);
  void QueueSceneAsset(const AssetForScene& request);
  // Starts one more loader draining the scene queue.
  void LoadQueuedSceneAssets();
  // A race track or an extra piece of one (URL holding the extra-asset marker: only
  // RaceTrackInstantiatedNotification is posted).
  void LoadRaceSceneAsset(const AssetForScene& request);
  // The mystery-box crate and the materials of those names from its bundle.
  void LoadMysteryBoxAssets(const AssetForScene& request, std::vector<std::string> materialNames);

  // Follow-ups of a loaded materials or cube-map bundle: materialCache filled (the first bundle
  // of a type in a run wins), cachedCubeMap replaced and CubemapLoadedNotification posted.
  virtual Coroutine LoadMaterialCache(std::shared_ptr<AssetToDownload> job);
  virtual Coroutine LoadCubeMapCo(std::shared_ptr<AssetToDownload> job);
  // Notes the job's type as the cached cube map's, then starts LoadCubeMapCo.
  void LoadCubeMap(std::shared_ptr<AssetToDownload> job);
  static const std::string& get_CachedCubeMapType();
  static void set_CachedCubeMapType(const std::string& type);

  // Materials of every materials bundle loaded in this run, by the bundle's type text.
  static std::map<std::string, MaterialMap>& materialCache();
  // The cube map of the last cube-map bundle loaded, or null.
  static std::shared_ptr<Cubemap>& cachedCubeMap();
  static const std::deque<AssetForScene>& sceneQueue();

  // Interface atlases: each reference atlas answered by its replacement for the suffix (the
  // device's in UpdateAtlasReferences), until ClearAtlasReferences (also run by OnDestroy).
  void UpdateAtlasReferences();
  void SwitchAtlasReferences(const std::string& suffix);
  // The resource paths of an interface atlas's reference atlas and of its replacement for a
  // suffix (one of AssetTexts::AtlasNames; the suffix without its separator).
  static std::string AtlasReferencePath(std::string_view atlasName);
  static std::string AtlasReplacementPath(std::string_view atlasName, std::string_view suffix);
  void ClearAtlasReferences();
  const std::vector<std::shared_ptr<UIAtlas>>& switchedAtlases() const { return switchedAtlases_; }

  // State, for progress views and tests.
  static const std::deque<std::shared_ptr<AssetToDownload>>& highPriorityQueue();
  static const std::deque<std::shared_ptr<AssetToDownload>>& prepQueue();
  static const std::shared_ptr<AssetToDownload>& currentHighPriorityJob();
  static const std::shared_ptr<AssetToDownload>& currentPrepJob();
  static bool highPriorityRunnerActive();
  static bool prepRunnerActive();
  static bool prepPaused();

 private:
  void RaiseAssetLoaded(const std::shared_ptr<AssetToDownload>& job);
  // Warning, failure notification and AssetLoaded for a job given up.
  void GiveUp(const std::shared_ptr<AssetToDownload>& job);
  // A failed attempt of a runner: the job back at the front of its queue, or given up at its limit.
  void RetryOrGiveUp(const std::shared_ptr<AssetToDownload>& job,
                     std::deque<std::shared_ptr<AssetToDownload>>& queue);
  Coroutine RunExternLoadAssets();
  // The prep runner's end: a remembered ExternLoadAssets is answered.
  void PrepRunnerEnded();
  enum class SceneKind { Queued, RaceTrack, MysteryBox };
  Coroutine RunQueuedSceneLoader();
  // One scene bundle loaded and placed, by the rules of its kind.
  Coroutine LoadSceneBundle(AssetForScene request, SceneKind kind,
                            std::vector<std::string> materialNames);

  std::map<std::string, std::string> assetLocks_;
  std::shared_ptr<AssetLoadedSubscription::Handlers> handlers_;
  std::vector<std::shared_ptr<UIAtlas>> switchedAtlases_;
};
