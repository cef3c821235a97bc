// One car in a 3D scene: the component on the scene object of a car position. It holds the
// objects its car was built from (body, wheel container, the four wheel pivots and what is fitted
// to them), raises the sprite's five events, and moves and animates the car during races: race
// distance and velocity, placement along the track, wheel rotation and steering, ride height,
// the ground shadow, the far-side parts and the launch lunge. The calls the engine bridge's car
// steps make (loads, copies, removal, swaps, placement) are virtual, so that a scripted slot can
// stand in for a real one. Main thread only.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <span>

#include "car/assets/asset_manager.h"
#include "car/sprite/car_render_helper.h"
#include "car/sprite/car_sprite_abstract_operation.h"
#include "car/sprite/car_sprite_event.h"
#include "car/sprite/car_sprite_notifications.h"
#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/stopwatch.h"
#include "foundation/image_cache_manager.h"
#include "foundation/notification_center.h"

class AnimationClip;
class AssetToDownload;
class CarColor;
class CarPart;
class CarSpriteTire;
class CarSpriteWheel;
class CarWrap;
class Material;
class Sequence;

class CarSprite : public Component {
 public:
  static constexpr int kWheelSlots = 4;
  static constexpr double kFeetPerMetre = 3.2808399;

  using ErrorHandler = std::function<void(CarSprite*, const std::string&)>;
  using LoadNewCarDelegate = std::function<void()>;
  using CarLoadCompleteDelegate = std::function<void(CarSprite*)>;
  using CameraFocusDelegate = std::function<void(int)>;
  using CarLungedDelegate = std::function<void(float)>;

  CarSprite();
  ~CarSprite() override;

  void Awake() override;
  void Start() override;
  // Releases the operations that completed during the last frame (nothing else happens here).
  void Update() override;
  void OnDestroy() override;
  void ExternSetIsPaused(bool /*paused*/) {}

  void ResetCar();
  bool IsCarLoaded() const;
  std::string carMaterial() const;
  const std::vector<Handle<GameObject>>& carTires() const { return carTiresList; }

  // Events: each add returns a token that removes the listener when it goes.
  CarSpriteEvent<CarSprite*, const std::string&>::Token add_onCarSpriteError(ErrorHandler h) {
    return onCarSpriteError.Add(std::move(h));
  }
  CarSpriteEvent<>::Token add_LoadNewCarEvent(LoadNewCarDelegate h) {
    return LoadNewCarEvent.Add(std::move(h));
  }
  CarSpriteEvent<CarSprite*>::Token add_CarLoadCompleteEvent(CarLoadCompleteDelegate h) {
    return CarLoadCompleteEvent.Add(std::move(h));
  }
  CarSpriteEvent<int>::Token add_CameraFocusEvent(CameraFocusDelegate h) {
    return CameraFocusEvent.Add(std::move(h));
  }
  CarSpriteEvent<float>::Token add_CarLungedEvent(CarLungedDelegate h) {
    return CarLungedEvent.Add(std::move(h));
  }
  void TriggerLoadNewCarEvent() { LoadNewCarEvent.Raise(); }
  void TriggerCameraFocusEvent(int partCategoryId) { CameraFocusEvent.Raise(partCategoryId); }
  // The failure path of the operation queue: the error and load-complete events, and during a
  // load CarLoadFailedNotification and an empty queue.
  void TriggerOnCarSpriteError(const std::string& message);
  void TriggerCarLoadCompleteEvent() { CarLoadCompleteEvent.Raise(this); }

  // --- Race motion ----------------------------------------------------------------------------
  float distanceInFeet() const;
  // Sets the race distance; the velocity is the change over the whole milliseconds since the
  // last update (an update within the same millisecond keeps the last velocity).
  void SetDistanceInFeet(float feet);
  float GetRacePosition() const;
  virtual void SetRacePosition(float distance);
  void SetRelativeRacePosition(float distance, float offset);
  void SetFrontAlignedPosition(Vector3 position);
  static float GetDegreesDiff(float a, float b);
  void RaceRotateWheelToCarPosition(double distance);
  void SetWheelspinPosition();
  void SteerWheelsToAngle(float angle);
  virtual void AdjustRideheight(int dropMillimetres);
  void HideOccludedPartsForRace();
  void ShowOccludedPartsForRace();
  void PositionGroundEffects();
  // The burnout effect: spin clip on the effects holder, effect object and tire smoke. The variant
  // is drawn from the engine's Random.
  void AddWheelSpin();
  void RemoveWheelSpin();
  void AnimateWheelSpin(bool on);
  // The race model's drive type of the definition's car (0 rear, 1 front, 2 all wheels).
  int DriveTypeValue() const;
  void CarLunge(float amount);
  // Colliders for the lens flares, on devices that show flares.
  void AddColliders();
  void DeleteColliders();
  void CancelTweens();
  static void KillTweens(Transform* target);

  // --- Wheels, tyres and brakes (car_sprite_wheels.cpp) ---------------------------------------
  // Each fetches its bundle (joining a running download of its URL) and fits it to the four
  // pivots; the current operation, when there is one, completes or fails with it.
  virtual void SwapWheel(std::shared_ptr<CarSpriteWheel> wheel);
  virtual void SwapTire(std::shared_ptr<CarSpriteTire> tire);
  void SwapBrakes(std::shared_ptr<CarSpritePart> part);
  // AssetLoaded handlers of the three swaps.
  void HandleWheelLoaded(const std::shared_ptr<AssetToDownload>& job);
  void HandleTireLoaded(const std::shared_ptr<AssetToDownload>& job);
  void HandleBrakeLoaded(const std::shared_ptr<AssetToDownload>& job);
  // Stops the three swap handlers listening for downloads (a cancelled load, a destroyed sprite).
  void UnsubscribeSwapHandlers();
  Coroutine SwapWheelWithAsset(std::shared_ptr<AssetToDownload> job);
  Coroutine SwapTireWithAsset(std::shared_ptr<AssetToDownload> job);
  Coroutine SwapBrakeWithAsset(std::shared_ptr<AssetToDownload> job);
  // Sidewalls and treads sized for the wheel; the tyre measured (radius, scale, circumference).
  void setSidewallAndTread();
  void positionBrakes();
  static void SetBrakePositionFromPivot(GameObject* brake, GameObject* pivot, bool faceBackward);
  // Lowers the sprite so that the bottom of the slot-0 tyre is at height 0.
  virtual void PositionCarRelativeToGround();
  // The brakes under the wheel container named so, at their model's scale times the wheel scale;
  // each keeps the sign of its z scale (the mirrored side stays mirrored).
  void RescaleBrakes(const std::string& brakeName, float scale);
  void SetTiresToLayer(const std::string& layerName);
  static void SetLayerOnAll(GameObject* object, int32_t layer);

  // --- Materials, paint, parts and wrap (car_sprite_materials.cpp) ----------------------------
  // The car's own copy of the set's material under the key (painted when it is the paint), or
  // null when the set has none.
  std::shared_ptr<Material> CustomizeMaterialForCar(const std::string& key, const MaterialMap& set);
  void RebuildMaterials();
  void PaintCar();
  // The material key of a renderer's object: its name after the last '_', or the whole name.
  static std::string MaterialSuffix(const Component* component);
  void ActivatePart(const CarSpritePart& part);
  void DeactivatePart(const CarSpritePart& part);
  void SetMaterial(const std::string& materialSetName);
  virtual Coroutine ExternSwapCarPart(std::shared_ptr<CarPart> part);
  // A free colour with its paint material name (may be empty).
  void ExternChangeColor(Color colour, const std::string& paintMaterialName);
  virtual void ExternChangeColor(const CarColor& colour);
  void ApplyColorChange();
  void ExternSetPaintTexture(const std::string& property, std::shared_ptr<Texture> texture);
  void CheckCubeMap(const std::string& paintMaterialName);
  void EnsureCubeMapForScene(int32_t scene);
  void OnCubemapLoaded();
  std::shared_ptr<Cubemap> GetCubemap() const;
  void SetWrap(const CarWrap& wrap);
  void AttachGraphicsWrap();
  void AttachBytesAsWrap(std::span<const uint8_t> bytes);
  void GetImageCallback(ImageCacheManager::ImageCacheData& data);
  // Withdraws a pending wrap-image request (OnDestroy).
  void RemoveWrapImageRequest();
  void ShowWindshieldGfx(int32_t value);
  bool IsCarWrapLoaded() const { return wrapReady; }
  void SetFresnelPowerRange(float low, float middle, float high);
  void SetSkipPartChangeCameraFocus(bool skip) { skipPartChangeCameraFocus = skip; }

  // --- Operation queue (car_sprite_queue.cpp) --------------------------------------------------
  // Replaces the car: a cancellable current operation is cancelled, the car removed, and the load
  // with its wheel, tire, brake (and collider) operations queued behind what already waits.
  virtual void ExternLoadCar(std::shared_ptr<CarDefinition> definition);
  virtual void ScheduleCopyCarFromExistingCar(CarSprite* source, int32_t requestId, bool racing);
  void ExternSwapBrakes(std::shared_ptr<CarSpritePart> part);
  void ExecuteQueueWithOperation(std::shared_ptr<CarSpriteAbstractOperation> operation);
  void ExecuteQueue();
  void HandleOperationComplete(CarSpriteAbstractOperation* operation);
  // Makes the first queued operation the current one, listens for its completion, executes it.
  void StartNextOperation();

  // --- Loading, copying and removal (car_sprite_loading.cpp) ----------------------------------
  void LoadCar(std::shared_ptr<CarDefinition> definition);
  // AssetLoaded handlers of the body and of the wheel pre-loaded before the body is built.
  void HandleCarLoaded(const std::shared_ptr<AssetToDownload>& job);
  void HandleCarWheelPreLoaded(const std::shared_ptr<AssetToDownload>& job);
  Coroutine LoadCarWithAsset(std::shared_ptr<AssetToDownload> job);
  // A bundle of the current load operation's car arrived after the car was removed: the handler
  // stops listening and the operation completes, so that the queue goes on.
  void EndRemovedLoad(const AssetToDownload& job, bool wheelBundle);
  void CancelLoadCar();
  void LoadCarFailed(const std::string& message);
  // Finishes the load (events, unused assets, CarLoadedNotification) once the body, wheels,
  // tires and brakes are all done; otherwise nothing.
  void DispatchIfAllLoadsComplete();
  virtual void RemoveCar();
  // Clones the source's car at once, without downloads.
  void CopyCarFromExistingCar(CarSprite* source, int32_t requestId, bool racing);
  // CarLoadFailedNotification for a copy that could not be made, matching its request id.
  static void PostCopyFailed(int32_t requestId);
  // frontOffset from the bounds of the sprite's child CarObjectName (active objects only).
  void MeasureFrontOffset();
  static void FindWheelsTiresBrakesInObject(GameObject* pivot, const std::string& wheelName,
                                            Handle<GameObject>& wheel, const std::string& tireName,
                                            Handle<GameObject>& tire, const std::string& brakeName,
                                            Handle<GameObject>& brake);

  // --- Fields ---------------------------------------------------------------------------------
  Transform* carContainer = nullptr;
  Handle<Component> companionA, companionB;
  Handle<GameObject> groundEffects;
  std::shared_ptr<CarDefinition> definition;
  std::shared_ptr<AssetToDownload> carAsset;
  Handle<GameObject> carObject;
  Handle<GameObject> effectsHolder;
  Handle<GameObject> bodyObject;
  Handle<GameObject> wheelContainer;
  std::array<Handle<GameObject>, kWheelSlots> wheelPivots;
  std::array<Handle<GameObject>, kWheelSlots> wheelObjects;
  std::array<Handle<GameObject>, kWheelSlots> tireObjects;
  std::array<Handle<GameObject>, kWheelSlots> brakeObjects;
  std::vector<Handle<GameObject>> wheelObjectList;
  std::vector<Handle<GameObject>> carTiresList;
  std::vector<Transform*> bodyTransforms;
  std::map<std::string, std::shared_ptr<Material>> carMaterials;
  std::unique_ptr<CarRenderHelper::FresnelPower> fresnelPower;
  std::deque<std::shared_ptr<CarSpriteAbstractOperation>> operations;
  std::shared_ptr<CarSpriteAbstractOperation> currentOperation;
  bool busy = false;
  bool loading = false;
  bool carLoaded = false, wheelLoaded = false, tireLoaded = false, brakeLoaded = false;
  bool racing = false;
  bool rebuildingMaterials = false;
  bool wrapReady = true;
  bool wheelsAttached = false, tiresAttached = false;
  float tireRadius = 0.0f, tireScaleY = 1.0f, wheelCircumference = 1.0f;
  float frontOffset = 0.0f;
  float distanceInMeters = 0.0f;
  float distanceDeltaInMeters = 0.0f;
  float velocity = 0.0f;
  Stopwatch moveTimer;
  bool isWinner = false;
  bool wheelSpinning = false;
  float wheelSpinOffset = 0.0f;
  float spinDownCountdown = 0.0f;
  std::shared_ptr<Sequence> lungeSequence;
  std::shared_ptr<AnimationClip> spinClip;
  Handle<GameObject> spinEffect;
  Handle<GameObject> spinSmoke;
  bool skipPartChangeCameraFocus = false;

  CarSpriteEvent<CarSprite*, const std::string&> onCarSpriteError;
  CarSpriteEvent<> LoadNewCarEvent;
  CarSpriteEvent<CarSprite*> CarLoadCompleteEvent;
  CarSpriteEvent<int> CameraFocusEvent;
  CarSpriteEvent<float> CarLungedEvent;

  // Wheels, tyres and brakes.
  std::shared_ptr<CarSpriteWheel> pendingWheel;
  std::shared_ptr<CarSpriteTire> pendingTire;
  std::shared_ptr<CarSpritePart> pendingBrake;
  // Shared by the four tyres of this sprite.
  std::shared_ptr<Material> tireMaterial;
  Vector3 brakeBaseScale{1.0f, 1.0f, 1.0f};
  // The tyre and brake models of the whole run: the first tyre and brake bundles loaded.
  static inline Handle<GameObject> tirePrefab;
  static inline Handle<GameObject> brakePrefab;
  AssetManager::AssetLoadedSubscription wheelLoadedSubscription;
  AssetManager::AssetLoadedSubscription tireLoadedSubscription;
  AssetManager::AssetLoadedSubscription brakeLoadedSubscription;

  // The pending wrap image's completion, kept until it has been called.
  ImageCacheManager::GetImageDoneDelegate wrapImageDone;
  // Observes CubemapLoadedNotification for the sprite while a cube map it asked for loads.
  struct CubemapObserver : NotificationObserver {
    explicit CubemapObserver(CarSprite* owner) : sprite(owner) {}
    CarSprite* sprite;
    void OnCubemapLoaded() { sprite->OnCubemapLoaded(); }
  } cubemapObserver{this};

  // Loading: the body and pre-loaded wheel handlers, the queue's completion listener, and the
  // operations completed this frame (kept until the next Update, as their completion may still
  // be on the stack).
  AssetManager::AssetLoadedSubscription carLoadedSubscription;
  AssetManager::AssetLoadedSubscription wheelPreLoadedSubscription;
  CarSpriteEvent<CarSpriteAbstractOperation*>::Token operationCompleteToken;
  std::vector<std::shared_ptr<CarSpriteAbstractOperation>> completedOperations;

  // The wheel pivot names by slot (0 and 1 front, 0 and 2 the mirrored, race-hidden side).
  static std::string WheelPivotName(int slot);
};
