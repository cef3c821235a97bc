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
class CarColor;
class CarPart;
class CarSprite;
class CustomCar;
class InventoryItem;
class Tire;
class Wheel;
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
  // Forgets the assets downloaded, as a new process's manager knows none (the test programs,
  // before each case).
  void ForgetDownloadedAssetsForTests() { downloadedAssetURLs_.clear(); }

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
  // Aborts the running request when it allows it (running its cancel block) and hands over the
  // next one.
  void AbortCurrentProcess();
  // Drops the waiting cancellable requests (running their cancel blocks); the others keep their
  // order. With restart the running request is aborted too, whatever its abort flag (its cancel
  // block run), and the next waiting one handed over (the reload's way out of a stuck step).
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

  // --- Cars and race setups -------------------------------------------------------------------
  // Each queues its chain (cancellable, not abortable unless noted). Loads refused for a null car
  // (or car object) log an error, queue nothing and answer 0.
  int32_t LoadUserCarForCarSprite(std::shared_ptr<UserCar> car, CarSprite* carObject,
                                  const std::string& materialName,
                                  const std::string& environmentName, bool raceReady,
                                  bool reportProgress, bool placeOnGround, int32_t layer);
  int32_t LoadSSUserCarForCarSprite(std::shared_ptr<SSUserCar> car, CarSprite* carObject,
                                    const std::string& materialName,
                                    const std::string& environmentName, bool raceReady,
                                    bool reportProgress, bool placeOnGround, int32_t layer);
  // The player's current car when car is null; answers the load's id.
  int32_t LoadUserCar(std::shared_ptr<UserCar> car);
  void LoadUnityShowroomCustomCar(const std::shared_ptr<CustomCar>& car);
  void LoadShowroomCarWithColor(std::shared_ptr<Car> car, std::shared_ptr<CarColor> color);
  void LoadUnitySSShowroomCar(std::shared_ptr<SSUserCar> car);

  // Swaps on a shown car; the slot's skip-camera-focus switch is set at the call.
  void ChangeCarColor(std::shared_ptr<CarColor> color, int32_t position, bool lastFlag,
                      bool skipCameraFocus = false);
  void ChangeCarPart(std::shared_ptr<CarPart> part, int32_t position, bool lastFlag,
                     bool skipCameraFocus = false);
  void ChangeCarWheel(std::shared_ptr<Wheel> wheel, int32_t size, int32_t carId, int32_t position,
                      bool lastFlag, bool skipCameraFocus = false);
  void ChangeCarTire(std::shared_ptr<Tire> tire, int32_t position, bool lastFlag,
                     bool skipCameraFocus = false);

  // Inventory previews; a size of -1 is the car's default wheel size.
  int32_t LoadUserCarWithInventoryPart(std::shared_ptr<UserCar> car,
                                       std::shared_ptr<InventoryItem> item, int32_t size = -1);
  void ChangeInventoryPartOnUserCar(const std::shared_ptr<UserCar>& car,
                                    const std::shared_ptr<InventoryItem>& newItem, int32_t size,
                                    const std::shared_ptr<InventoryItem>& oldItem);
  void ChangeInventoryPartOnUserCar(const std::shared_ptr<UserCar>& car,
                                    const std::shared_ptr<InventoryItem>& newItem,
                                    const std::shared_ptr<InventoryItem>& oldItem) {
    ChangeInventoryPartOnUserCar(car, newItem, -1, oldItem);
  }
  int32_t LoadCarWithInventoryPart(std::shared_ptr<Car> car, std::shared_ptr<InventoryItem> item);
  void ChangeInventoryPartOnCar(const std::shared_ptr<Car>& car,
                                const std::shared_ptr<InventoryItem>& newItem,
                                const std::shared_ptr<InventoryItem>& oldItem);
  // Adds the preview steps of the item on the car to the chain (nothing for a null item or car).
  static void GetInventoryPartProcesses(EmptyParentProcess& parent, const InventoryItem* item,
                                        const Car* car, int32_t size = -1);

  // Lobby and race setups.
  void StartUnityRaceLobbyIdle(std::shared_ptr<SSUser> user);
  int32_t LoadUnitySSUserCarForMPView(std::shared_ptr<SSUserCar> car, int32_t position,
                                      const std::string& materialName,
                                      const std::string& environmentName, bool raceReady);
  void StartDriversChallengeIntro(const std::shared_ptr<SSUserCar>& playerCar,
                                  const std::shared_ptr<SSUserCar>& opponentCar,
                                  const std::string& doneNotification);
  void LoadSSUserCarsForSpectatorRace(std::shared_ptr<SSUserCar> firstCar,
                                      std::shared_ptr<SSUserCar> secondCar,
                                      const std::string& doneNotification, bool dismissOverlay);
  void LoadSSUserCarAndOwnCarForRace(std::shared_ptr<SSUserCar> opponentCar,
                                     const std::string& doneNotification, bool dismissOverlay);
  void LoadOwnCarForRaceAndRepositionOpponentCar(const std::string& doneNotification,
                                                 bool dismissOverlay);
  void LoadUnityDriversChallenge(std::shared_ptr<SSUserCar> playerCar,
                                 std::shared_ptr<SSUserCar> opponentCar,
                                 const std::string& doneNotification);
  void LoadUnitySSUserCarForCampaignLobbyView(std::shared_ptr<SSUserCar> car, int32_t position,
                                              const std::string& materialName,
                                              const std::string& environmentName, bool raceReady);
  void LoadSSUserCarsForCampaignRace(std::shared_ptr<SSUserCar> opponentCar,
                                     std::shared_ptr<std::vector<std::shared_ptr<CarPart>>> parts,
                                     std::shared_ptr<Wheel> wheel, int32_t size,
                                     std::shared_ptr<Tire> tire,
                                     const std::string& doneNotification, bool dismissOverlay);
  // Pauses the scene director's camera; nothing without a director.
  void SetCameraIsPaused(bool paused);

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
