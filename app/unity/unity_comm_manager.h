// UnityCommManager: the one gateway through which screens, lobby states and start-up drive the
// engine's 3D scenes. Each operation builds a chain of steps and queues it as a request; requests
// run strictly one after another, in arrival order, as children of one long-lived master chain,
// and the next is handed over only when the running one reaches its last step. The manager is
// also the shared store of engine-side state the steps and screens read: the car slots, the
// loaded environment, the shown cars, the bundles learned from the catalogue, the tracks of the
// campaign cities, the current scene and track city, and the bundle URLs known to be cached.
// A step that never completes holds the queue; the reload (ClearRequestQueue(true)) or an abort
// is the way out. One instance per process, made on first use. Main thread only.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/abstract_process.h"
#include "app/unity/unity_helper.h"
#include "app/unity/unity_request.h"
#include "engine/game_object.h"
#include "engine/math.h"

class Car;
class CarSprite;
class ISceneLoadConfig;
class RaceTrack;
class SSUser;
class SSUserCar;
class UnityAsset;
class UnityCommManagerUnity;
class UserCar;

class UnityCommManager {
 public:
  using Action = std::function<void()>;

  static UnityCommManager& SharedInstance();

  UnityCommManager(const UnityCommManager&) = delete;
  UnityCommManager& operator=(const UnityCommManager&) = delete;
  ~UnityCommManager();

  // --- Request queue --------------------------------------------------------------------------
  // Appends the completion step to the chain and queues it; the first step runs from a 0 ms
  // timer, never inside this call.
  void AddProcessToQueue(std::shared_ptr<EmptyParentProcess> process, bool canBeCancelled,
                         bool canBeAborted, Action cancelBlock);
  // Starts the head request when idle.
  void ProcessRequestQueue();
  // Hands the next waiting request to the master, or goes idle.
  void RequestComplete();
  // Aborts the running request when it allows it and hands over the next one.
  void AbortCurrentProcess();
  // Drops the waiting cancellable requests (running their cancel blocks); the others keep their
  // order. With restart the running request is aborted too, whatever its abort flag, and the
  // next waiting one handed over (the reload's way out of a stuck step).
  void ClearRequestQueue(bool restart);
  void StartOverWithNewParentProcess();
  // 1, 2, 3, ...
  int32_t GetUnityRequestID();

  // --- Car slots and cached bundles -----------------------------------------------------------
  // Null outside 0-2 (with an error) or for an empty slot.
  CarSprite* UnityCarSpriteFromPos(int32_t position) const;
  // Re-reads the three slots from the scene's car-slot objects.
  void RefreshCarSpriteReferences();
  // Records a bundle URL as cached; an empty URL is ignored.
  void UIMIndividualAssetDownloadSuccess(const std::string& url);

  // --- Scenes ---------------------------------------------------------------------------------
  // The plain load (and with a config the configured one; null is the plain load). Sets
  // CurrentUnityScene when queued.
  void LoadUnityScene(UnityScene scene);
  void LoadUnityScene(UnityScene scene, const ISceneLoadConfig* config);
  // The plain reset clears the waiting cancellable requests first; the configured one does not.
  void ResetUnityScene(UnityScene scene);
  void ResetUnityScene(UnityScene scene, const ISceneLoadConfig* config);
  void LoadViewFriendGarage(Vector3 position);
  // The chains those operations queue (built from the manager's state at the call).
  std::shared_ptr<EmptyParentProcess> LoadSceneChain(UnityScene scene);
  std::shared_ptr<EmptyParentProcess> ResetSceneChain(UnityScene scene);

  static constexpr UnityScene CurrentRaceScene() { return UnityScenes::kRace; }
  // The track of CurrentTrackCity 0-5, or null.
  std::shared_ptr<RaceTrack> CurrentRaceTrack() const;
  // Files the bundle into the track (made when null) by the opening and extras markers.
  static std::shared_ptr<RaceTrack> LoadRaceTrack(std::shared_ptr<RaceTrack> track,
                                                  std::shared_ptr<UnityAsset> asset);

  // --- Downloads ------------------------------------------------------------------------------
  // Files the start-up bundles; load false counts those the cache lacks, load true queues them
  // all (each running onDownloaded when its transfer finishes) and answers their number.
  int32_t LoadUnityRequiredGameStartAssets(bool load, Action onDownloaded);
  // Queues the background stream, once per run.
  void LoadUnityBackgroundStreamAssets();
  void PurgeDownloadQueue();
  void CleanCache();
  void PrioritizeTrackDownload();
  void PrioritizeSSUserCarDownload(const std::shared_ptr<SSUserCar>& car);
  bool IsSSUserCarInUnityCache(const std::shared_ptr<SSUserCar>& car, bool report = false);
  // The embedded asset file in the persistent data folder, or "" (plain file names only).
  static std::string CarAssetLocalURL(const std::string& fileName, int32_t version);
  // The cache URL of a catalogue bundle: bundle base, file name, "?v=", version.
  static std::string AssetCacheURL(const UnityAsset& asset);

  // --- Shared state (plain fields) ------------------------------------------------------------
  const std::shared_ptr<EmptyParentProcess>& masterProcess() const { return masterProcess_; }
  const std::deque<UnityRequest>& requestQueue() const { return requestQueue_; }
  // Null when idle.
  const UnityRequest* currentRequest() const {
    return currentRequest_ ? &*currentRequest_ : nullptr;
  }
  bool isBusy() const { return isBusy_; }
  int32_t requestCounter() const { return requestCounter_.load(); }
  // Used as a set: each URL maps to itself.
  const std::unordered_map<std::string, std::string>& downloadedAssetURLs() const {
    return downloadedAssetURLs_;
  }
  UnityCommManagerUnity* unityCommManagerUnity() const;

  std::shared_ptr<Car> shownCar;
  std::shared_ptr<UserCar> shownUserCar;
  // The loaded garage or showroom environment (null once destroyed).
  Handle<GameObject> environmentObject;
  std::shared_ptr<SSUserCar> campaignChallengerSSUserCar;
  std::shared_ptr<SSUserCar> campaignBeingChallengedSSUserCar;
  std::shared_ptr<SSUser> currentIdleUser;
  std::shared_ptr<UnityAsset> assetGarage;
  std::shared_ptr<UnityAsset> assetShowroom;
  std::shared_ptr<UnityAsset> assetViewFriendGarage;
  std::shared_ptr<UnityAsset> assetMysteryBox;
  std::shared_ptr<RaceTrack> trackTokyo;
  std::shared_ptr<RaceTrack> trackLondon;
  std::shared_ptr<RaceTrack> trackSydney;
  std::shared_ptr<RaceTrack> trackRio;
  std::shared_ptr<RaceTrack> trackNewYork;
  std::shared_ptr<RaceTrack> trackLosAngeles;
  // By scene name.
  std::map<std::string, std::shared_ptr<UnityAsset>> assetCubeMaps;
  bool backgroundStreamStarted = false;
  UnityScene CurrentUnityScene = UnityScenes::kNone;
  int32_t CurrentTrackCity = 0;

 private:
  UnityCommManager();
  // Hands the next waiting request to the master (starting it when asked), else goes idle.
  void AdvanceQueue(bool startMaster);

  std::shared_ptr<EmptyParentProcess> masterProcess_;
  // The master replaced last, kept until the next replacement: its steps may still be on the
  // stack when a step's own code aborts its request.
  std::shared_ptr<EmptyParentProcess> retiredMaster_;
  std::array<Handle<Component>, 3> carSprites_;
  std::unordered_map<std::string, std::string> downloadedAssetURLs_;
  std::deque<UnityRequest> requestQueue_;
  std::optional<UnityRequest> currentRequest_;
  Handle<Component> unityCommManagerUnity_;
  std::atomic<int32_t> requestCounter_{0};
  bool isBusy_ = false;
};
