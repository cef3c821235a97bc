/*
 * Places a car in the race, rolls and steers its wheels, and runs its ride height, ground shadow,
 * lunge and wheel-spin effects. Race positions refer to the car's front: the setters subtract
 * frontOffset to place the container, then derive the wheels' roll from its z and apply the
 * sideways sway of a wheel spin. Wheel-spin effects are built once, switched on and wound down by
 * repeated calls, and finally removed. Parts are held through handles that are tested at each use,
 * so a missing part is skipped.
 */
#include "car/sprite/car_sprite.h"

#include <cmath>

#include "car/assets/asset_to_download.h"
#include "car/sprite/car_add_collider_helper.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite_operations.h"
#include "car/sprite/car_sprite_texts.h"
#include "car/sprite/race_scene_constants.h"
#include "car/sprite/screen_bounds_util.h"
#include "engine/animation.h"
#include "engine/hotween.h"
#include "engine/material.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "model/race_car_data_helper.h"
#include "engine/physics.h"
#include "foundation/device_targeting_util.h"
#include "foundation/game_object_util.h"
#include "foundation/juv_log.h"

namespace {

// The child of `parent` (itself not included) with that name, active or not.
GameObject* DirectChild(Transform* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (Transform* child : parent->children()) {
    if (child->gameObject()->name() == name) return child->gameObject();
  }
  return nullptr;
}

// A wheel-spin resource by its number (1 to 10). Resources keeps each loaded asset for the
// engine's whole run, so every sprite shares one load.
std::shared_ptr<AnimationClip> SpinClipResource(size_t number) {
  // Numbers count from 1 but the name table from 0, so a number of 0 would index far out of range.
  return Resources::Load<AnimationClip>(std::string(CarSpriteTexts::WheelSpinResourceNames[number - 1]));
}
Handle<GameObject> SpinObjectResource(size_t number) {
  GameObject* prefab = Resources::Load(std::string(CarSpriteTexts::WheelSpinResourceNames[number - 1]));
  return prefab ? prefab->handle() : Handle<GameObject>();
}

// Gives null when the prefab is gone. With a null parent the copy is still made and stays
// unparented.
GameObject* InstantiateUnder(const Handle<GameObject>& prefab, Transform* parent) {
  GameObject* original = prefab.Get();
  if (!original) return nullptr;
  GameObject* copy = GameObject::Instantiate(original);
  if (copy && parent) copy->transform()->SetParent(parent, false);
  return copy;
}

// The step is taken off once per AnimateWheelSpin(false) call, not per unit of time, so winding
// down takes about twenty calls.
constexpr float kSpinDownSeconds = 2.0f;
constexpr float kSpinDownStep = 0.1f;

// The track at which the ground effects need no widening: such a car gets just the 1.08 margin as
// its width scale.
constexpr float kDefaultTrack = 1.45f;
constexpr float kGroundEffectsMargin = 1.08f;
constexpr float kGroundEffectsLift = 0.01f;

}  // namespace

// The timer runs from construction, so the first distance set already has an elapsed time to be
// measured against.
CarSprite::CarSprite() { moveTimer.Start(); }

CarSprite::~CarSprite() = default;

std::string CarSprite::WheelPivotName(int slot) {
  switch (slot) {
    case 0: return std::string(CarSpriteTexts::WheelPivotName0);
    case 1: return std::string(CarSpriteTexts::WheelPivotName1);
    case 2: return std::string(CarSpriteTexts::WheelPivotName2);
    case 3: return std::string(CarSpriteTexts::WheelPivotName3);
    default: return {};
  }
}

// A container assigned beforehand is kept; otherwise the sprite's parent becomes the object that
// the race position setters move. The ground effects start hidden.
void CarSprite::Awake() {
  fresnelPower = std::make_unique<CarRenderHelper::FresnelPower>();
  if (!carContainer) carContainer = transform()->parent();
  if (GameObject* ground = DirectChild(transform(), CarSpriteTexts::GroundEffectsName)) {
    groundEffects = ground->handle();
    ground->SetActive(false);
  }
}

void CarSprite::Start() {
  // A definition assigned before Start runs is dropped here.
  definition.reset();
  ResetCar();
}

void CarSprite::ResetCar() {
  velocity = 0.0f;
  // This is the divisor for the wheels' roll, so it starts at 1 rather than 0, for which fmod has
  // no valid result.
  wheelCircumference = 1.0f;
  distanceInMeters = 0.0f;
  distanceDeltaInMeters = 0.0f;
}

// The car object may already exist while the load is still running, so both conditions count.
bool CarSprite::IsCarLoaded() const { return static_cast<bool>(carObject) && !loading; }

std::string CarSprite::carMaterial() const { return definition ? definition->carMaterial : std::string(); }

float CarSprite::distanceInFeet() const {
  return static_cast<float>(distanceInMeters * kFeetPerMetre);
}

void CarSprite::SetDistanceInFeet(float feet) {
  const float metres = static_cast<float>(feet / kFeetPerMetre);
  distanceDeltaInMeters = metres - distanceInMeters;
  distanceInMeters = metres;
  const int64_t elapsedMs = moveTimer.ElapsedMilliseconds();
  // No whole millisecond gone: there is no rate to measure, so the last velocity holds.
  if (elapsedMs > 0) {
    // Metres per millisecond times 1000 gives metres per second: 0.5 m in 20 ms is 25. Setting a
    // smaller distance than before gives a negative velocity.
    velocity = static_cast<float>(distanceDeltaInMeters * 1000.0f / static_cast<float>(elapsedMs));
  }
  moveTimer.Restart();
}

// This is the front's place in world units: after SetRacePosition(d) it returns d times
// RaceDistanceScale, not d. Without a container the bare front offset is returned.
float CarSprite::GetRacePosition() const {
  if (!carContainer) return frontOffset;
  return carContainer->position().z + frontOffset;
}

void CarSprite::SetRacePosition(float distance) {
  if (!carContainer) return;
  Vector3 position = carContainer->position();
  // The container sits behind the front: with a scaled distance of 100 and a frontOffset of 2 it
  // goes to z = 98. The wheels are then turned from that z, so their roll follows the place and
  // not the time.
  position.z = distance * RaceSceneConstants::RaceDistanceScale - frontOffset;
  carContainer->SetPosition(position);
  RaceRotateWheelToCarPosition(carContainer->position().z);
  SetWheelspinPosition();
}

// The offset is added after scaling, so it is in world units, unlike the distance.
void CarSprite::SetRelativeRacePosition(float distance, float offset) {
  if (!carContainer) return;
  const float z = distance * RaceSceneConstants::RaceDistanceScale - frontOffset + offset;
  Vector3 position = carContainer->position();
  position.z = z;
  carContainer->SetPosition(position);
  SetWheelspinPosition();
  if (carObject) RaceRotateWheelToCarPosition(z);
}

void CarSprite::SetFrontAlignedPosition(Vector3 position) {
  if (!carContainer) return;
  carContainer->SetPosition({position.x, position.y, position.z - frontOffset});
}

// One correction is enough while the difference lies between -540 and 540, as it does for two
// angles from 0 to 360. For example, 350 and 10 differ by 340, which becomes -20. Exactly 180 or
// -180 is returned unchanged.
float CarSprite::GetDegreesDiff(float a, float b) {
  float diff = a - b;
  if (diff > 180.0f) {
    diff -= 360.0f;
  } else if (diff < -180.0f) {
    diff += 360.0f;
  }
  return diff;
}

void CarSprite::RaceRotateWheelToCarPosition(double distance) {
  // Two NaN cases end at the same fixed angle of 36 degrees: a NaN circumference is caught here,
  // and a NaN out of fmod, as from a zero circumference or an infinite distance, is caught by the
  // next test.
  const float remainder = std::isnan(wheelCircumference)
                              ? 0.1f
                              : static_cast<float>(std::fmod(distance, static_cast<double>(wheelCircumference)));
  // The remainder itself (not its share of the circumference) times 360, as the wheels always have.
  const float angle = std::isnan(remainder) ? 0.1f * 360.0f : remainder * 360.0f;
  const Quaternion rotation = Quaternion::Euler({angle, 0.0f, 0.0f});
  for (int slot = 0; slot < kWheelSlots; ++slot) {
    GameObject* tire = tireObjects[slot].Get();
    GameObject* wheel = wheelObjects[slot].Get();
    // Tyre and wheel turn as a pair; a slot that lacks either is left as it stands.
    if (!tire || !wheel) continue;
    tire->transform()->localRotation = rotation;
    wheel->transform()->localRotation = rotation;
  }
}

// During a spin the container follows the effects holder's animated x by its change since the last
// call: with wheelSpinOffset at 0.02 and the holder at 0.05 it moves 0.03. wheelSpinOffset thus
// records how much sway the container carries, which lets it be taken back later without
// disturbing the rest of its x.
void CarSprite::SetWheelspinPosition() {
  if (!carContainer) return;
  if (wheelSpinning) {
    GameObject* holder = effectsHolder.Get();
    Animation* animation = holder ? holder->GetComponent<Animation>() : nullptr;
    if (!animation) return;
    const float x = animation->transform()->localPosition.x;
    carContainer->localPosition.x += x - wheelSpinOffset;
    wheelSpinOffset = x;
    return;
  }
  if (wheelSpinOffset == 0.0f) return;
  // Each call takes back at most 0.01, so 0.025 goes in steps of 0.01, 0.01 and 0.005. Capping the
  // step at what is left makes the offset land on exactly zero, which the test above relies on to
  // stop.
  const float step = std::min(std::fabs(wheelSpinOffset), 0.01f);
  if (wheelSpinOffset >= 0.0f) {
    carContainer->localPosition.x -= step;
    wheelSpinOffset -= step;
  } else {
    carContainer->localPosition.x += step;
    wheelSpinOffset += step;
  }
}

// The angle goes on the pivots while the roll goes on tyres and wheels, so neither overwrites the
// other. Unless both pivots exist, neither turns.
void CarSprite::SteerWheelsToAngle(float angle) {
  GameObject* left = wheelPivots[0].Get();
  GameObject* right = wheelPivots[1].Get();
  if (!left || !right) return;
  const Quaternion rotation = Quaternion::Euler({0.0f, angle, 0.0f});
  left->transform()->localRotation = rotation;
  right->transform()->localRotation = rotation;
}

void CarSprite::AdjustRideheight(int dropMillimetres) {
  if (!definition) {
    JUVLog::Warning("CarSprite: ride height without a car definition");
    return;
  }
  // Only the difference from the stored drop is applied, so repeating a value moves nothing. Going
  // from 20 to 50 lowers the sprite by 0.03 and raises each pivot by 0.03, which keeps the wheels
  // at their height while the body sinks.
  const float delta = static_cast<float>(dropMillimetres / 1000.0 - definition->rideHeightDrop / 1000.0);
  if (delta != 0.0f) {
    Vector3 position = transform()->position();
    position.y -= delta;
    transform()->SetPosition(position);
    for (const auto& pivot : wheelPivots) {
      if (GameObject* object = pivot.Get()) {
        Vector3 p = object->transform()->position();
        p.y += delta;
        object->transform()->SetPosition(p);
      }
    }
  }
  definition->rideHeightDrop = dropMillimetres;
  PositionGroundEffects();
}

// Slots 0 and 2 are the left side: steering takes slot 0 as the left wheel, and the track is
// measured from slot 2 to slot 3 along x.
void CarSprite::HideOccludedPartsForRace() {
  for (int slot : {0, 2}) {
    if (GameObject* wheel = wheelObjects[slot].Get()) wheel->SetActive(false);
    if (GameObject* brake = brakeObjects[slot].Get()) brake->SetActive(false);
  }
}

void CarSprite::ShowOccludedPartsForRace() {
  for (int slot : {0, 2}) {
    if (GameObject* wheel = wheelObjects[slot].Get()) wheel->SetActive(true);
    if (GameObject* brake = brakeObjects[slot].Get()) brake->SetActive(true);
  }
}

void CarSprite::PositionGroundEffects() {
  GameObject* ground = groundEffects.Get();
  if (!ground) return;
  // The shadow is measured below, so the scale left by an earlier call must be cleared first or it
  // would distort the new ratio.
  ground->transform()->localScale = Vector3::one();
  GameObject* shadow = GameObjectUtil::FindChildByName(
      ground->transform(), std::string(CarSpriteTexts::GroundShadowName), false, false);
  GameObject* car = DirectChild(transform(), CarSpriteTexts::CarObjectName);
  if (!shadow || !car) {
    JUVLog::Warning("CarSprite: ground effects need the shadow and the car object");
    return;
  }
  const Bounds reference = ScreenBoundsUtil::GetGameObjectBounds(shadow, false);
  Bounds carBounds;
  // The box alone need not reach around the wheels, so the bounds of the pivots are added to it.
  // Without a box the whole car object is measured.
  if (auto* collider = car->GetComponent<BoxCollider>()) {
    carBounds = collider->bounds();
    for (const auto& pivot : wheelPivots) {
      if (GameObject* object = pivot.Get()) {
        carBounds.Encapsulate(ScreenBoundsUtil::GetGameObjectBounds(object, false));
      }
    }
  } else {
    carBounds = ScreenBoundsUtil::GetGameObjectBounds(car, false);
  }
  float track = kDefaultTrack;
  if (wheelPivots[2] && wheelPivots[3]) {
    track = wheelPivots[3]->transform()->localPosition.x - wheelPivots[2]->transform()->localPosition.x;
  }
  float lengthRatio = 1.0f;
  if (reference.extents.z != 0.0f) {
    lengthRatio = carBounds.extents.z / reference.extents.z;
  } else {
    JUVLog::Warning("CarSprite: the ground shadow has no length; its scale along the car stays 1");
  }
  // The width follows the track between slots 2 and 3, the length follows the car's bounds: a
  // track of 1.595 is 1.1 times the default and gives 1.1 * 1.08 = 1.188.
  ground->transform()->localScale = {(track / kDefaultTrack) * kGroundEffectsMargin, 1.0f,
                                     lengthRatio * kGroundEffectsMargin};
  float height = carBounds.min().y + kGroundEffectsLift;
  // Written as a negated test so that a NaN height also falls back to the lift. A car whose lowest
  // point is at -0.05 gets 0.01.
  if (!(height > 0.0f)) height = kGroundEffectsLift;
  ground->transform()->SetPosition({carBounds.center.x, height, carBounds.center.z});
}

// The amount sets both angle and timing: 2 tilts the body to -3 degrees in 0.5 seconds and lets it
// return over the next 2. A running lunge is killed first so that two sequences don't drive the
// same rotation. The event is raised as the lunge starts, and not at all without a body.
void CarSprite::CarLunge(float amount) {
  GameObject* body = bodyObject.Get();
  if (!body) return;
  if (lungeSequence) lungeSequence->Kill();
  const float rise = std::fabs(amount) * 0.25f;
  lungeSequence = Sequence::Create();
  lungeSequence->Insert(0.0f, HOTween::To(body->transform(), rise,
                                          TweenParms()
                                              .Prop(TransformProperty::LocalRotation,
                                                    Vector3{-amount * 1.5f, 0.0f, 0.0f})
                                              .Ease(4)));
  lungeSequence->Insert(rise, HOTween::To(body->transform(), std::fabs(amount),
                                          TweenParms()
                                              .Prop(TransformProperty::LocalRotation, Vector3::zero())
                                              .Ease(2)));
  lungeSequence->Play();
  CarLungedEvent.Raise(amount);
}

void CarSprite::CancelTweens() {
  if (lungeSequence) lungeSequence->Kill();
  if (GameObject* body = bodyObject.Get()) KillTweens(body->transform());
}

void CarSprite::KillTweens(Transform* target) {
  if (!target || !HOTween::IsLinkedTo(target)) return;
  for (const auto& tweener : HOTween::GetTweenersByTarget(target, true)) tweener->Kill();
}

int CarSprite::DriveTypeValue() const {
  const std::string text = definition ? definition->driveType() : std::string();
  return static_cast<int>(RaceCarDataHelper::DriveTypeFromText(text));
}

void CarSprite::AddWheelSpin() {
  const int driveType = DriveTypeValue();
  // A filled spinClip marks the effects as already built, so further calls do nothing until
  // RemoveWheelSpin empties it. Drive type 2 gets no wheel spin.
  if (driveType == 2 || spinClip) return;
  GameObject* holder = effectsHolder.Get();
  Animation* animation = holder ? holder->GetComponent<Animation>() : nullptr;
  if (!animation) {
    JUVLog::Warning("CarSprite: no effects holder animation for the wheel spin");
    return;
  }
  const int r = Random::Range(1, 11);
  const bool variantB = r % 2 == 1;
  // Drive type 0 picks clip 1 or 3, the other picks 5 or 7, and the matching effect object is the
  // next number up. Numbers 9 and 10 are the smoke.
  const size_t clipNumber = (driveType == 0 ? 1 : 5) + (variantB ? 2 : 0);
  const size_t smokeNumber = driveType == 0 ? 9 : 10;
  spinClip = InstantiateAsset(SpinClipResource(clipNumber));
  // Whichever clip was chosen is added under one fixed name, so AnimateWheelSpin needs no
  // knowledge of the variant.
  if (spinClip) animation->AddClip(spinClip, std::string(CarSpriteTexts::WheelSpinClipName));
  if (GameObject* effect = InstantiateUnder(SpinObjectResource(clipNumber + 1), holder->transform())) {
    effect->transform()->localPosition = holder->transform()->localPosition;
    effect->SetActive(false);
    spinEffect = effect->handle();
  }
  GameObject* brake = brakeObjects[driveType == 0 ? 1 : 3].Get();
  GameObject* anchor = brake ? DirectChild(brake->transform(), CarSpriteTexts::SmokeAnchorName) : nullptr;
  if (GameObject* smoke = InstantiateUnder(SpinObjectResource(smokeNumber), anchor ? anchor->transform() : nullptr)) {
    if (anchor) smoke->transform()->localPosition = anchor->transform()->localPosition;
    smoke->SetActive(false);
    spinSmoke = smoke->handle();
  }
}

// Does nothing until AddWheelSpin has made the effect. To finish a spin, the caller must go on
// calling this with false, because the countdown advances only here.
void CarSprite::AnimateWheelSpin(bool on) {
  GameObject* effect = spinEffect.Get();
  if (!effect) return;
  GameObject* smoke = spinSmoke.Get();
  GameObject* holder = effectsHolder.Get();
  Animation* animation = holder ? holder->GetComponent<Animation>() : nullptr;
  const std::string clipName(CarSpriteTexts::WheelSpinClipName);
  if (on) {
    wheelSpinning = true;
    effect->SetActive(true);
    if (smoke) smoke->SetActive(true);
    if (animation && !animation->IsPlaying(clipName)) animation->Play(clipName);
    return;
  }
  // Runs on the first call after a spin: emission and the clip stop at once, but the objects stay
  // active through the countdown so that smoke already in the air can remain visible. Clearing
  // wheelSpinning also lets SetWheelspinPosition start easing the sway back.
  if (wheelSpinning) {
    spinDownCountdown = kSpinDownSeconds;
    wheelSpinning = false;
    GameObject* emitter =
        smoke ? DirectChild(smoke->transform(), CarSpriteTexts::SmokeEmitterName) : nullptr;
    if (auto* particles = emitter ? emitter->GetComponent<ParticleEmitter>() : nullptr) {
      particles->emit = false;
    }
    if (animation) animation->Stop(clipName);
  }
  if (spinDownCountdown > 0.0f || std::isnan(spinDownCountdown)) {
    spinDownCountdown -= kSpinDownStep;
  } else {
    effect->SetActive(false);
    if (smoke) smoke->SetActive(false);
  }
}

void CarSprite::RemoveWheelSpin() {
  if (GameObject* holder = effectsHolder.Get()) {
    if (Animation* animation = holder->GetComponent<Animation>()) GameObject::Destroy(animation);
  }
  // Emptying the clip clears AddWheelSpin's mark, and with the effect's handle emptied below,
  // AnimateWheelSpin returns at once.
  spinClip.reset();
  if (GameObject* effect = spinEffect.Get()) GameObject::Destroy(effect);
  if (GameObject* smoke = spinSmoke.Get()) GameObject::Destroy(smoke);
  spinEffect = {};
  spinSmoke = {};
}

void CarSprite::AddColliders() {
  if (DeviceTargetingUtil::FlaresAllowedForDevice()) CarAddColliderHelper::AddColliderToCar(this);
  if (CarAddColliderHelper::debugColliders &&
      dynamic_cast<CarSpriteAddColliderOperation*>(currentOperation.get())) {
    // The copied pointer keeps the operation alive through Complete(), even if currentOperation is
    // replaced or cleared meanwhile.
    const auto operation = currentOperation;
    operation->Complete();
  }
}

void CarSprite::DeleteColliders() { CarAddColliderHelper::DeleteColliders(this); }
