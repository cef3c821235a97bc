// Wheels, tyres and brakes of a car sprite: the swaps that fetch their bundles and fit them to the
// four wheel pivots, the sidewall and tread sizing, brake placement and grounding. Wheels come
// from their own bundle each time; the first tyre and brake bundles of the run give the models
// that every later tyre and brake change only renames, rescales and re-materials.
#include <cmath>

#include "car/assets/asset_to_download.h"
#include "car/car_parts.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_fitting_texts.h"
#include "car/sprite/car_render_helper.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_part.h"
#include "car/sprite/car_tire_materials.h"
#include "car/sprite/screen_bounds_util.h"
#include "car/sprite/wheel_render_helper.h"
#include "engine/asset_bundle.h"
#include "engine/bundle_transfer.h"
#include "engine/layer_mask.h"
#include "engine/material.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "foundation/game_object_util.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"

namespace {

using Job = std::shared_ptr<AssetToDownload>;

using CarParts::kPi;

// Slots 0 and 2 are the mirrored side, whose parts face backward.
bool MirroredSlot(int slot) { return slot == 0 || slot == 2; }

using CarParts::FittedName;
// No brake gives an empty name, which RescaleBrakes takes as nothing to rescale.
std::string BrakeName(const CarSpritePart* brake) {
  return brake ? FittedName(brake->partCategoryID(), brake->displayID()) : std::string();
}
// The library answers in percent, so 110 gives 1.1; without a wheel the models keep their own
// size.
float WheelScale(const CarSpriteWheel* wheel) {
  return wheel ? static_cast<float>(wheel->scale()) / 100.0f : 1.0f;
}

using CarParts::DownloadError;

// A null root gives null, so callers can search a tire or pivot that may be missing without
// checking it first.
GameObject* FindIn(GameObject* root, std::string_view name, bool includeInactive) {
  if (!root) return nullptr;
  return GameObjectUtil::FindChildByName(root->transform(), std::string(name), includeInactive, false);
}

// Calls the action on the root itself, then goes down child by child. The child list is being
// walked meanwhile, so an action must not add, remove or reparent objects; those used here change
// scale or layer.
void ForEachBelow(Transform* root, const std::function<void(Transform*)>& action) {
  if (!root) return;
  action(root);
  for (Transform* child : root->children()) ForEachBelow(child, action);
}

// The current operation's failure, when there is one.
void FailCurrent(CarSprite& sprite, const std::string& message) {
  // The local pointer keeps the operation alive during the call: failing completes it, and the
  // queue may then replace currentOperation before the call returns.
  if (const auto operation = sprite.currentOperation) operation->OperationFailed(message);
}
void CompleteCurrent(CarSprite& sprite) {
  if (const auto operation = sprite.currentOperation) operation->Complete();
}
void CurrentCarRemoved(CarSprite& sprite) {
  if (const auto operation = sprite.currentOperation) operation->CarRemoved();
}

// Starts or joins the download of a swap's bundle; the handler hears of its end.
template <class Pending>
void StartSwapDownload(CarSprite& sprite, const Pending& pending,
                       AssetManager::AssetLoadedSubscription& subscription,
                       void (CarSprite::*handler)(const Job&), std::string_view failurePrefix) {
  AssetManager* manager = AssetManager::Instance();
  if (!manager) {
    JUVLog::Error(std::string(failurePrefix) + "no asset manager");
    FailCurrent(sprite, std::string(failurePrefix) + "no asset manager");
    return;
  }
  // Subscribed before a download is joined or started, so its end cannot be missed. The event also
  // brings jobs that other requests started, which is why AcceptSwapJob filters them.
  subscription = manager->add_AssetLoaded([&sprite, handler](const Job& job) { (sprite.*handler)(job); });
  // A bundle already on its way is not fetched twice: the running job is moved forward, takes over
  // this swap's progress flag and reports its end through the same event.
  if (const Job running = manager->IsAssetDownloading(pending.URL())) {
    running->priority = true;
    running->reportProgress = pending.reportProgress;
    return;
  }
  sprite.StartCoroutine(manager->LoadCarSpriteAsset(std::make_shared<AssetToDownload>(pending)));
}

// The common part of the three AssetLoaded handlers: true when the job is the pending one's and
// the car is still there to fit it to. A job for a removed car ends the swap without fitting.
template <class Pending>
bool AcceptSwapJob(CarSprite& sprite, const Job& job, const std::shared_ptr<Pending>& pending,
                   AssetManager::AssetLoadedSubscription& subscription,
                   std::string_view failurePrefix) {
  // Another request's job leaves the subscription in place, so the swap goes on waiting. The
  // version counts too: version 3 of a URL does not satisfy a part that asks for version 4.
  if (!job || !pending || !job->HasUrl(pending->URL()) || job->version != pending->version()) {
    return false;
  }
  // Dropped as soon as the job matches, so a later job with the same URL cannot fit the part a
  // second time.
  subscription.Reset();
  // Asked before the download result, so that a removed car ends the swap as a removal even when
  // the download failed.
  if (!sprite.definition) {
    CurrentCarRemoved(sprite);
    return false;
  }
  if (!job->loaded) {
    FailCurrent(sprite, std::string(failurePrefix) + DownloadError(*job));
    return false;
  }
  // Fitting spans several frames and changes the car piece by piece; from here an unforced cancel
  // from the queue leaves it to finish.
  if (const auto operation = sprite.currentOperation) operation->cancellable = false;
  return true;
}

// What OpenSwapBundle gives: the bundle's main object, or null after a failure.
struct OpenedBundle {
  GameObject* main = nullptr;
};

}  // namespace

// --- Starting a swap --------------------------------------------------------------------------

void CarSprite::SwapWheel(std::shared_ptr<CarSpriteWheel> wheel) {
  // The pending wheel is stored before the download starts, because the handler compares arriving
  // jobs with it. A later call replaces it, after which the earlier wheel's job no longer matches.
  if (destroying() || !wheel) return;
  pendingWheel = std::move(wheel);
  StartSwapDownload(*this, *pendingWheel, wheelLoadedSubscription, &CarSprite::HandleWheelLoaded,
                    CarFittingTexts::WheelDownloadFailed);
}

void CarSprite::SwapTire(std::shared_ptr<CarSpriteTire> tire) {
  if (destroying() || !tire) return;
  pendingTire = std::move(tire);
  StartSwapDownload(*this, *pendingTire, tireLoadedSubscription, &CarSprite::HandleTireLoaded,
                    CarFittingTexts::TireDownloadFailed);
}

void CarSprite::SwapBrakes(std::shared_ptr<CarSpritePart> part) {
  if (destroying() || !part) return;
  pendingBrake = std::move(part);
  StartSwapDownload(*this, *pendingBrake, brakeLoadedSubscription, &CarSprite::HandleBrakeLoaded,
                    CarFittingTexts::BrakeDownloadFailed);
}

void CarSprite::HandleWheelLoaded(const std::shared_ptr<AssetToDownload>& job) {
  if (AcceptSwapJob(*this, job, pendingWheel, wheelLoadedSubscription, CarFittingTexts::WheelDownloadFailed)) {
    StartCoroutine(SwapWheelWithAsset(job));
  }
}

// The fitting runs as a coroutine because opening the bundle can take several frames.
void CarSprite::HandleTireLoaded(const std::shared_ptr<AssetToDownload>& job) {
  if (AcceptSwapJob(*this, job, pendingTire, tireLoadedSubscription, CarFittingTexts::TireDownloadFailed)) {
    StartCoroutine(SwapTireWithAsset(job));
  }
}

void CarSprite::HandleBrakeLoaded(const std::shared_ptr<AssetToDownload>& job) {
  if (AcceptSwapJob(*this, job, pendingBrake, brakeLoadedSubscription, CarFittingTexts::BrakeDownloadFailed)) {
    StartCoroutine(SwapBrakeWithAsset(job));
  }
}

// Only the listening stops: downloads under way continue, but their end no longer reaches this
// sprite.
void CarSprite::UnsubscribeSwapHandlers() {
  wheelLoadedSubscription.Reset();
  tireLoadedSubscription.Reset();
  brakeLoadedSubscription.Reset();
}

// --- Fitting ------------------------------------------------------------------------------------

namespace {

// Runs the job's LoadAssetBundle and checks what it gave; on a fault the bundle is closed (its
// URL freed) and the current operation fails with the kind's text.
Coroutine OpenSwapBundle(CarSprite& sprite, Job job, std::string_view downloadPrefix,
                         std::string_view bundlePrefix, OpenedBundle& opened) {
  co_await sprite.StartCoroutine(job->LoadAssetBundle());
  const std::string error = DownloadError(*job);
  if (!error.empty()) {
    job->UnloadAssetBundle(false);
    FailCurrent(sprite, std::string(downloadPrefix) + error);
    co_return;
  }
  const std::shared_ptr<AssetBundle> bundle = job->download ? job->download->assetBundle() : nullptr;
  // Three things can leave this null: a bundle that did not load, a job without a bundle, or a
  // main asset that is not a GameObject. They share one failure text, which names the asset's URL.
  GameObject* main = job->bundleLoaded && bundle ? bundle->mainAsset().As<GameObject>() : nullptr;
  if (!main) {
    job->UnloadAssetBundle(false);
    FailCurrent(sprite, std::string(bundlePrefix) + job->assetUrl());
    co_return;
  }
  // The coroutine returns no value, so the result goes to the caller's object, which stays alive
  // because the caller awaits this coroutine. A main left null tells the caller that the failure
  // has been reported and the operation ended.
  opened.main = main;
}

}  // namespace

Coroutine CarSprite::SwapWheelWithAsset(std::shared_ptr<AssetToDownload> job) {
  OpenedBundle opened;
  co_await StartCoroutine(
      OpenSwapBundle(*this, job, CarFittingTexts::WheelDownloadFailed, CarFittingTexts::WheelBundleFailed, opened));
  if (!opened.main) co_return;
  if (!definition || !pendingWheel) {  // removed while the bundle opened
    job->UnloadAssetBundle(false);
    CurrentCarRemoved(*this);
    co_return;
  }
  const std::string brakeName = BrakeName(definition->brake.get());
  const std::string wheelName = FittedName(pendingWheel->partCategoryID(), pendingWheel->id());
  const float scale = WheelScale(pendingWheel.get());

  // Taken off their pivots first: the engine destroys them at the end of the frame, and until then
  // the brakes must not find the old wheels' mounts.
  for (const Handle<GameObject>& old : wheelObjectList) {
    if (!old) continue;
    old->transform()->SetParent(nullptr, false);
    GameObject::Destroy(old.Get());
  }
  wheelObjectList = {};
  // One prototype serves the four slots and is destroyed once the holders are made. The mirrored
  // flag is set for slots 0 and 2.
  GameObject* prototype = WheelRenderHelper::InstantiateWheel(opened.main, GetCubemap());
  for (int slot = 0; slot < kWheelSlots; ++slot) {
    GameObject* holder = WheelRenderHelper::AddWheelToPivot(wheelPivots[slot].Get(), prototype, scale,
                                                            false, MirroredSlot(slot));
    if (!holder) continue;
    holder->SetName(wheelName);
    wheelObjects[slot] = holder->handle();
    wheelObjectList.push_back(holder->handle());
  }
  if (prototype) GameObject::Destroy(prototype);
  wheelsAttached = true;
  // Must come before the sizing below, since setSidewallAndTread reads the wheel's size and scale
  // from the definition.
  definition->wheel = pendingWheel;
  if (GameObject* container = wheelContainer.Get()) {
    CarRenderHelper::Instance().InitPropertiesRecursive(container->transform(), definition->renderLayer);
  }
  // Without tires there is nothing to size yet; SwapTireWithAsset then does this work, as it finds
  // wheelsAttached set. Whichever of the two arrives second thus sizes the tires and moves the
  // brakes to the new mounts.
  if (tiresAttached) {
    RescaleBrakes(brakeName, scale);
    co_await WaitForFixedUpdate();
    setSidewallAndTread();
    positionBrakes();
  }
  job->UnloadAssetBundle(false);
  CameraFocusEvent.Raise(pendingWheel->partCategoryID());
  co_await WaitForFixedUpdate();
  NSNotificationCenter::DefaultCenter().PostNotification(WheelSwappedNotification);
  // Inside a full car load the wheel counts as one of the pieces waited for; a single swap on a
  // finished car skips this.
  if (loading) {
    wheelLoaded = true;
    DispatchIfAllLoadsComplete();
  }
  // Last, because the next queued command starts inside this call and must find the wheel state
  // above already set.
  CompleteCurrent(*this);
}

void CarSprite::RescaleBrakes(const std::string& brakeName, float scale) {
  GameObject* container = wheelContainer.Get();
  // An empty name means that the definition has no brake yet, as during a load, where wheels and
  // tires come first.
  if (!container || brakeName.empty()) return;
  // Starts from the brake model's own scale and not the current one, so changes do not pile up:
  // going from 1.1 to 0.9 gives 0.9 and not 0.99.
  const Vector3 scaled = brakeBaseScale * scale;
  ForEachBelow(container->transform(), [&](Transform* t) {
    if (t->gameObject()->name() != brakeName) return;
    // Keeps the sign of z, which marks the mirrored side: with a base of 1 and a factor of 1.1, a
    // brake at z -1 becomes -1.1.
    t->localScale = Vector3{scaled.x, scaled.y, std::copysign(std::fabs(scaled.z), t->localScale.z)};
  });
}

Coroutine CarSprite::SwapTireWithAsset(std::shared_ptr<AssetToDownload> job) {
  // The tire model is shared between sprites. Once it is set, the job's bundle is not opened and
  // the new tire differs in name, scale and material.
  if (!tirePrefab) {
    OpenedBundle opened;
    co_await StartCoroutine(
        OpenSwapBundle(*this, job, CarFittingTexts::TireDownloadFailed, CarFittingTexts::TireBundleFailed, opened));
    if (!opened.main) co_return;
    // Another sprite may have set the model while this bundle opened; the first one stays.
    if (!tirePrefab) tirePrefab = opened.main->handle();
    // The model is instantiated after this point and again for later cars, so the bundle is closed
    // in the mode that leaves its loaded objects usable.
    job->UnloadAssetBundle(false);
  }
  // Checked after the wait, during which the car may have been removed. CarRemoved also posts the
  // swap's notification, so its waiters go on.
  if (!definition || !pendingTire) {
    CurrentCarRemoved(*this);
    co_return;
  }
  bool tiresNew = false;
  // Slot 0 stands for the whole set: when it holds a tire, the four objects are kept and restyled.
  if (!tireObjects[0]) {
    for (int slot = 0; slot < kWheelSlots; ++slot) {
      GameObject* tire = GameObject::Instantiate(tirePrefab.Get());
      if (!tire) continue;
      tireObjects[slot] = tire->handle();
      carTiresList.push_back(tire->handle());
    }
    tiresNew = true;
  }
  const std::string materialName(CarTireMaterials::GetNameFromID(pendingTire->id()));
  // The name serves as the key of the cached material: tires that map to the same name keep it,
  // another name drops it and loads anew.
  if (tireMaterial && tireMaterial->name != materialName) tireMaterial.reset();
  bool materialNew = false;
  if (!tireMaterial) {
    const std::string path = std::string(CarFittingTexts::TireMaterialPrefix) + materialName;
    if (const auto resource = Resources::Load<Material>(path)) {
      // A copy, so that naming it or changing it for this car leaves the loaded resource alone.
      // The name has to be set, because the next swap compares it.
      tireMaterial = std::make_shared<Material>(*resource);
      tireMaterial->name = materialName;
      materialNew = true;
    } else {
      JUVLog::Warning("Tire material resource missing: " + path);
    }
  }
  // New tires need the material even when it was cached, and existing tires need it when it has
  // changed. If the resource was missing, the treads keep what they had.
  if ((tiresNew || materialNew) && tireMaterial) {
    for (const Handle<GameObject>& tire : tireObjects) {
      if (GameObject* tread = FindIn(tire.Get(), CarFittingTexts::TreadName, true)) {
        if (Renderer* renderer = tread->GetComponent<Renderer>()) renderer->SetMaterial(tireMaterial);
      }
    }
  }
  const std::string tireName = FittedName(pendingTire->partCategoryID(), pendingTire->id());
  if (!destroying()) {
    // Placed during the first load; once tireLoaded is set, later swaps leave the tires on their
    // pivots. The position is set first because SetParent is told to keep the world position.
    if (!tireLoaded) {
      for (int slot = 0; slot < kWheelSlots; ++slot) {
        GameObject* tire = tireObjects[slot].Get();
        GameObject* pivot = wheelPivots[slot].Get();
        if (!tire || !pivot) continue;
        tire->transform()->SetPosition(pivot->transform()->position());
        tire->transform()->SetParent(pivot->transform(), true);
      }
      setSidewallAndTread();
    }
    for (const Handle<GameObject>& tire : tireObjects) {
      if (tire) tire->SetName(tireName);
    }
    // Done again with the brakes when wheels are on. Otherwise the wheel swap does it, as it finds
    // tiresAttached set.
    if (wheelsAttached) {
      RescaleBrakes(BrakeName(definition->brake.get()), WheelScale(definition->wheel.get()));
      setSidewallAndTread();
      positionBrakes();
    }
    definition->tire = pendingTire;
    tiresAttached = true;
    CameraFocusEvent.Raise(pendingTire->partCategoryID());
    NSNotificationCenter::DefaultCenter().PostNotification(TireSwappedNotification);
  }
  if (loading) {
    tireLoaded = true;
    DispatchIfAllLoadsComplete();
  }
  // Ends the command even when the sprite is being destroyed and the fitting above was skipped.
  CompleteCurrent(*this);
}

Coroutine CarSprite::SwapBrakeWithAsset(std::shared_ptr<AssetToDownload> job) {
  if (!brakePrefab) {
    OpenedBundle opened;
    co_await StartCoroutine(
        OpenSwapBundle(*this, job, CarFittingTexts::BrakeDownloadFailed, CarFittingTexts::BrakeBundleFailed, opened));
    if (!opened.main) co_return;
    if (!brakePrefab) brakePrefab = opened.main->handle();
    job->UnloadAssetBundle(false);
  }
  // Brakes have no swap notification, so a car removed meanwhile just completes the command.
  if (!definition || !pendingBrake) {
    CompleteCurrent(*this);
    co_return;
  }
  if (!brakeObjects[0]) {
    for (int slot = 0; slot < kWheelSlots; ++slot) {
      if (GameObject* brake = GameObject::Instantiate(brakePrefab.Get())) brakeObjects[slot] = brake->handle();
    }
    // Read from the model and not from a fitted brake, whose scale already includes the wheel's
    // factor and the mirroring.
    brakeBaseScale = brakePrefab->transform()->localScale;
  }
  const Vector3 s = brakeBaseScale * WheelScale(definition->wheel.get());
  const std::string brakeName = BrakeName(pendingBrake.get());
  for (int slot = 0; slot < kWheelSlots; ++slot) {
    GameObject* brake = brakeObjects[slot].Get();
    if (!brake) continue;
    if (GameObject* pivot = wheelPivots[slot].Get()) brake->transform()->SetParent(pivot->transform(), false);
    // With a base scale of 1 and a factor of 1.1, slots 0 and 2 get (1.1, 1.1, -1.1) and slots 1
    // and 3 get 1.1 on each axis.
    brake->transform()->localScale = MirroredSlot(slot) ? Vector3{s.x, s.y, -s.z} : s;
    brake->SetName(brakeName);
  }
  positionBrakes();
  // The definition and the object names have to agree, because later wheel and tire swaps look for
  // the brakes by the name of definition->brake.
  definition->brake = pendingBrake;
  CameraFocusEvent.Raise(pendingBrake->partCategoryID());
  if (loading) {
    brakeLoaded = true;
    DispatchIfAllLoadsComplete();
  }
  CompleteCurrent(*this);
}

// --- Geometry -----------------------------------------------------------------------------------

void CarSprite::setSidewallAndTread() {
  // A car removed while a fitting was waiting has no definition, and its sizes are left as they
  // are.
  if (!definition) return;
  const CarSpriteWheel* wheel = definition->wheel.get();
  const float scale = WheelScale(wheel);
  int32_t sidewallSize = definition->defaultSidewallSize();
  const int32_t limit = definition->sidewallWheelSizeLimit();
  const int32_t wheelSize = wheel ? wheel->wheelSize : 0;
  // A wheel above the limit takes its extra size from the sidewall, so the tire does not grow with
  // it. With a default of 5 and a limit of 18, a size 20 wheel gives 5 + 18 - 20 = 3, and size 24
  // gives -1, which is raised to 1. At or below the limit the default stands. The sum is 64-bit so
  // that it cannot overflow.
  if (limit < wheelSize) {
    const int64_t thinner = int64_t{sidewallSize} + limit - wheelSize;
    sidewallSize = thinner <= 0 ? 1 : static_cast<int32_t>(thinner);
  }
  const std::string sidewallName = std::string(CarFittingTexts::SidewallPrefix) + std::to_string(sidewallSize);

  float ratio = 1.0f;
  // The tires are instances of one model, so measuring the one in slot 0 gives the ratio for the
  // four.
  GameObject* tire0 = tireObjects[0].Get();
  GameObject* reference = FindIn(tire0, CarFittingTexts::SidewallReferenceName, true);
  GameObject* sidewall = FindIn(tire0, sidewallName, true);
  if (reference && sidewall) {
    reference->SetActive(true);
    sidewall->SetActive(true);
    const float referenceHeight = ScreenBoundsUtil::GetGameObjectBounds(reference, false).size().y;
    const float sidewallHeight = ScreenBoundsUtil::GetGameObjectBounds(sidewall, false).size().y;
    // A sidewall 0.45 high against a reference of 0.5 gives 0.9. A reference without height would
    // mean dividing by zero, so the ratio stays 1.
    if (referenceHeight > 0.0f) {
      ratio = sidewallHeight / referenceHeight;
    } else {
      JUVLog::Warning("Tire sidewall reference has no height; the tread keeps its size");
    }
  } else if (tire0) {
    JUVLog::Warning("Tire model lacks " + std::string(reference ? "" : "the sidewall reference ") +
                    (sidewall ? "" : sidewallName));
  }

  for (int slot = 0; slot < kWheelSlots; ++slot) {
    GameObject* tire = tireObjects[slot].Get();
    if (!tire) continue;
    if (GameObject* tread = FindIn(tire, CarFittingTexts::TreadName, true)) {
      // Height and depth follow the sidewall, while x, the tread's width, keeps its size.
      tread->transform()->localScale = Vector3{1.0f, ratio, ratio};
    }
    // Tires are mirrored along x, unlike brakes, which are mirrored along z. At a factor of 1.1,
    // slots 0 and 2 get (-1.1, 1.1, 1.1).
    tire->transform()->localScale =
        Vector3{MirroredSlot(slot) ? -1.0f : 1.0f, 1.0f, 1.0f} * scale;
    tire->transform()->localRotation = Quaternion::identity();
    if (GameObject* container = FindIn(tire, CarFittingTexts::SidewallContainerName, true)) {
      GameObjectUtil::ToggleActiveInChildren(container->transform(), sidewallName, true);
    }
  }

  // Read after the scaling above, since lossyScale includes the tread's ratio and the wheel's
  // factor. The mesh extent is the unscaled half height, so the two multiplied give the radius in
  // the scene. If no active tread is found, the earlier values remain.
  if (GameObject* pivot0 = wheelPivots[0].Get()) {
    for (MeshFilter* filter : pivot0->GetComponentsInChildren<MeshFilter>(false)) {
      if (filter->gameObject()->name() != CarFittingTexts::TreadName) continue;
      if (const std::shared_ptr<Mesh> mesh = filter->mesh()) tireRadius = mesh->bounds.extents.y;
      tireScaleY = filter->transform()->lossyScale().y;
      break;
    }
  }
  // Needs the radius and scale just read; called earlier, it would set the car down on the old
  // tires.
  if (definition->groundCar) PositionCarRelativeToGround();
  // Two pi times the scaled radius: a mesh radius of 0.3 at a scale of 1.1 gives about 2.07.
  wheelCircumference = kPi * tireRadius * tireScaleY * 2.0f;
  PositionGroundEffects();
}

void CarSprite::positionBrakes() {
  // All four or none: wheel and tire swaps call this before the brakes of a load exist, and then
  // nothing moves.
  for (const Handle<GameObject>& brake : brakeObjects) {
    if (!brake) return;
  }
  for (int slot = 0; slot < kWheelSlots; ++slot) {
    SetBrakePositionFromPivot(brakeObjects[slot].Get(), wheelPivots[slot].Get(), MirroredSlot(slot));
  }
}

void CarSprite::SetBrakePositionFromPivot(GameObject* brake, GameObject* pivot, bool faceBackward) {
  if (!brake || !pivot) return;
  // The mount comes with the wheel, so a pivot without a fitted wheel leaves the brake where it
  // is. Inactive mounts are not considered.
  GameObject* mount = FindIn(pivot, CarFittingTexts::BrakeMountName, false);
  if (!mount) return;
  Transform* pivotTransform = pivot->transform();
  brake->transform()->SetPosition(mount->transform()->position());
  const Vector3 forward = pivotTransform->forward();
  // Follows the move, because LookAt turns the brake from where it now stands. The target is one
  // unit from the pivot's centre, behind it on the mirrored side.
  brake->transform()->LookAt(faceBackward ? pivotTransform->position() - forward
                                          : pivotTransform->position() + forward);
}

void CarSprite::PositionCarRelativeToGround() {
  GameObject* pivot0 = wheelPivots[0].Get();
  if (!pivot0) return;
  // The height of the tire's lowest point above y = 0: a pivot at 0.5 with a radius of 0.33 gives
  // 0.17, and the car goes down by that much. A negative value lifts it. Calling this again with
  // nothing changed gives 0, so the car does not drift.
  const float drop = pivot0->transform()->position().y - tireRadius * tireScaleY;
  Vector3 position = transform()->position();
  position.y -= drop;
  transform()->SetPosition(position);
}

void CarSprite::SetTiresToLayer(const std::string& layerName) {
  const int32_t layer = LayerMask::NameToLayer(layerName);
  // Slots without a tire are passed over by the null check in SetLayerOnAll.
  for (const Handle<GameObject>& tire : tireObjects) SetLayerOnAll(tire.Get(), layer);
}

void CarSprite::SetLayerOnAll(GameObject* object, int32_t layer) {
  if (!object) return;
  // The layer belongs to the single object and is not inherited from its parent, so the whole tree
  // below is set, inactive children included.
  ForEachBelow(object->transform(), [layer](Transform* t) { t->gameObject()->SetLayer(layer); });
}
