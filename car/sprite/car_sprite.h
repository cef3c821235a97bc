// One car in a 3D scene: the component on the scene object of a car position. It holds the
// objects its car was built from (body, wheel container, the four wheel pivots and what is fitted
// to them), raises the sprite's five events, and moves and animates the car during races: race
// distance and velocity, placement along the track, wheel rotation and steering, ride height,
// the ground shadow, the far-side parts and the launch lunge. Main thread only.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "car/sprite/car_render_helper.h"
#include "car/sprite/car_sprite_abstract_operation.h"
#include "car/sprite/car_sprite_event.h"
#include "engine/game_object.h"
#include "engine/stopwatch.h"

class AnimationClip;
class AssetToDownload;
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
  void Update() override {}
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
  // The failure path of the operation queue raises the error event with the message.
  void TriggerOnCarSpriteError(const std::string& message) { onCarSpriteError.Raise(this, message); }
  void TriggerCarLoadCompleteEvent() { CarLoadCompleteEvent.Raise(this); }

  // --- Race motion ----------------------------------------------------------------------------
  float distanceInFeet() const;
  // Sets the race distance; the velocity is the change over the whole milliseconds since the
  // last update (an update within the same millisecond keeps the last velocity).
  void SetDistanceInFeet(float feet);
  float GetRacePosition() const;
  void SetRacePosition(float distance);
  void SetRelativeRacePosition(float distance, float offset);
  void SetFrontAlignedPosition(Vector3 position);
  static float GetDegreesDiff(float a, float b);
  void RaceRotateWheelToCarPosition(double distance);
  void SetWheelspinPosition();
  void SteerWheelsToAngle(float angle);
  void AdjustRideheight(int dropMillimetres);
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

  // The wheel pivot names by slot (0 and 1 front, 0 and 2 the mirrored, race-hidden side).
  static std::string WheelPivotName(int slot);
};
