// Loading, copying and removing a car sprite's car: the body bundle downloaded and the wheel
// bundle pre-loaded, the body built (pivots rebuilt, required objects checked, materials, paint,
// parts, wrap), the load finished once the wheels, tires and brakes are fitted; the synchronous
// copy of another sprite's car; the complete removal; and what a destroyed sprite leaves.
#include <string>
#include <utility>
#include <vector>

#include "car/assets/asset_manager.h"
#include "car/assets/asset_to_download.h"
#include "car/car_parts.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_fitting_texts.h"
#include "car/sprite/car_loading_texts.h"
#include "car/sprite/car_render_helper.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_operations.h"
#include "car/sprite/car_sprite_part.h"
#include "car/sprite/car_sprite_texts.h"
#include "car/sprite/screen_bounds_util.h"
#include "engine/animation.h"
#include "engine/asset_bundle.h"
#include "engine/bundle_transfer.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/car_color.h"
#include "staticdata/static_data_manager.h"

namespace {

namespace Names = CarSpriteTexts;

using CarParts::Text;

// The transform and every transform below it, active or not, in pre-order.
using CarParts::CollectTransforms;
// A null root gives an empty list. The list is a snapshot, so objects created or reparented while
// a caller walks it are not visited.
std::vector<Transform*> TransformsUnder(GameObject* root) {
  std::vector<Transform*> all;
  if (root) CollectTransforms(root->transform(), all);
  return all;
}

using CarParts::DownloadError;

// Returns -1 for a name that is no pivot, so callers test for slot >= 0; slot 0 is a valid pivot.
int PivotSlot(const std::string& name) {
  for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
    if (name == CarSprite::WheelPivotName(slot)) return slot;
  }
  return -1;
}

void SetCompanionsActive(const Handle<Component>& a, const Handle<Component>& b, bool active) {
  for (const Handle<Component>* companion : {&a, &b}) {
    if (Component* c = companion->Get()) c->gameObject()->SetActive(active);
  }
}

// The name a fitted part carries: category id, separator, id.
using CarParts::FittedName;

// The body bundle stays open (and its URL locked) from LoadAssetBundle until it is unloaded; a
// build that ends early, or stops with its sprite, must let it go.
class OpenBundle {
 public:
  // Takes the job before its bundle is opened, so that leaving the build from then on unloads it.
  explicit OpenBundle(std::shared_ptr<AssetToDownload> job) : job_(std::move(job)) {}
  // Two guards on one job would each unload it, so the guard cannot be copied.
  OpenBundle(const OpenBundle&) = delete;
  OpenBundle& operator=(const OpenBundle&) = delete;
  ~OpenBundle() { Unload(false); }
  void Unload(bool unloadUnusedAssets) {
    if (!job_) return;
    // Emptying job_ first makes a second call do nothing: after an explicit Unload(true), the
    // destructor's Unload(false) finds no job and the bundle is unloaded once.
    const std::shared_ptr<AssetToDownload> job = std::move(job_);
    job->UnloadAssetBundle(unloadUnusedAssets);
  }

 private:
  std::shared_ptr<AssetToDownload> job_;
};

// A bundle of the load: a running download of its URL is joined (a screen now waits for it, with
// the load's progress flag); otherwise a new job starts on the sprite.
template <class Record>
void FetchBundle(CarSprite& sprite, AssetManager& manager, const std::string& url,
                 bool reportProgress, const Record& record) {
  // Nothing is returned to the caller on either path; the result arrives through the manager's
  // AssetLoaded event. Callers must therefore subscribe before calling, or a download that ends
  // quickly could be missed.
  if (const auto running = manager.IsAssetDownloading(url)) {
    running->priority = true;
    running->reportProgress = reportProgress;
    return;
  }
  sprite.StartCoroutine(manager.LoadCarSpriteAsset(std::make_shared<AssetToDownload>(record)));
}

// How long a build waits for its wrap image before it finishes without it.
// Engine seconds: on a virtual clock the wait ends on the same frame on every machine.
constexpr float kWrapWaitLimit = 60.0f;

}  // namespace

// --- Loading -----------------------------------------------------------------------------------

void CarSprite::LoadCar(std::shared_ptr<CarDefinition> newDefinition) {
  // Every later step of the load compares against this pointer, so it is set before anything that
  // can fail or wait.
  definition = std::move(newDefinition);
  loading = true;
  // All four flags start false so that a flag left by the previous car cannot let
  // DispatchIfAllLoadsComplete finish this load early.
  carLoaded = wheelLoaded = tireLoaded = brakeLoaded = false;
  ResetCar();
  // Raised before the definition and the manager are checked, so listeners also hear of a load
  // that fails at once.
  LoadNewCarEvent.Raise();
  SetCompanionsActive(companionA, companionB, true);
  if (!definition) {
    LoadCarFailed(Text(CarLoadingTexts::LoadMissingText));
    return;
  }
  racing = definition->racing;
  AssetManager* manager = AssetManager::Instance();
  if (!manager) {
    LoadCarFailed(Text(CarLoadingTexts::NoAssetManager));
    return;
  }
  // The handler is in place before the fetch starts or joins a download, as the event is its only
  // way to learn of the result.
  carLoadedSubscription =
      manager->add_AssetLoaded([this](const std::shared_ptr<AssetToDownload>& job) { HandleCarLoaded(job); });
  FetchBundle(*this, *manager, definition->assetUrl(), definition->reportProgress, *definition);
}

void CarSprite::HandleCarLoaded(const std::shared_ptr<AssetToDownload>& job) {
  if (!job) return;
  if (!definition) {
    // The car was removed after its load had begun: the load ends here instead of waiting.
    EndRemovedLoad(*job, false);
    return;
  }
  // The event reports other downloads of the manager too. Both URL and version must match: if
  // version 3 is wanted, a job for the same URL with version 2 is ignored and the handler keeps
  // listening.
  if (!job->HasUrl(definition->assetUrl()) || job->version != definition->assetVersion()) return;
  // The matching job has arrived, whether it succeeded or not, so the handler stops listening
  // before either outcome is handled.
  carLoadedSubscription.Reset();
  if (!job->loaded) {
    LoadCarFailed(Text(CarLoadingTexts::BodyDownloadFailed) + DownloadError(*job));
    return;
  }
  // Kept for HandleCarWheelPreLoaded, which starts the build from it once the wheel bundle is
  // there too.
  carAsset = job;
  const std::shared_ptr<CarSpriteWheel> wheel = definition->wheel;
  AssetManager* manager = AssetManager::Instance();
  // A car without a wheel cannot be built, as the build starts only from the wheel's handler.
  if (!wheel || !manager) {
    LoadCarFailed(Text(wheel ? CarLoadingTexts::NoAssetManager : CarLoadingTexts::NoWheelText));
    return;
  }
  wheelPreLoadedSubscription = manager->add_AssetLoaded(
      [this](const std::shared_ptr<AssetToDownload>& loaded) { HandleCarWheelPreLoaded(loaded); });
  // The wheel is fetched only after the body has arrived, so the two downloads of a load run one
  // after the other.
  FetchBundle(*this, *manager, wheel->URL(), definition->reportProgress, *wheel);
}

void CarSprite::HandleCarWheelPreLoaded(const std::shared_ptr<AssetToDownload>& job) {
  if (!job) return;
  if (!definition) {
    EndRemovedLoad(*job, true);
    return;
  }
  // The same filter as for the body, here against the wheel of the current definition; jobs for
  // other bundles leave the subscription as it is.
  if (!definition->wheel || !job->HasUrl(definition->wheel->URL()) ||
      job->version != definition->wheel->version()) {
    return;
  }
  wheelPreLoadedSubscription.Reset();
  if (!job->loaded) {
    LoadCarFailed(Text(CarLoadingTexts::WheelDownloadFailed) + DownloadError(*job));
    return;
  }
  // From here on the body is built: a new load waits for it instead of cancelling it.
  if (currentOperation) currentOperation->cancellable = false;
  // The job passed on is the body's, not the wheel's; the wheel bundle only had to be present
  // before the build begins.
  StartCoroutine(LoadCarWithAsset(carAsset));
}

void CarSprite::EndRemovedLoad(const AssetToDownload& job, bool wheelBundle) {
  // The sprite's definition is already gone, but the load operation still holds the one it was
  // started with, and that tells which bundle was awaited. If another kind of operation is
  // current, nothing is ended.
  const auto* load = dynamic_cast<CarSpriteLoadCarOperation*>(currentOperation.get());
  const CarDefinition* removed = load ? load->definition.get() : nullptr;
  if (!removed || (wheelBundle && !removed->wheel)) return;
  const std::string url = wheelBundle ? removed->wheel->URL() : removed->assetUrl();
  const int32_t version = wheelBundle ? removed->wheel->version() : removed->assetVersion();
  // Only the awaited bundle ends the load. An unrelated download finishing after the removal must
  // not complete the operation.
  if (!job.HasUrl(url) || job.version != version) return;
  (wheelBundle ? wheelPreLoadedSubscription : carLoadedSubscription).Reset();
  JUVLog::Warning(CarLoadingTexts::CarRemovedDuringLoad);
  // The local copy keeps the operation alive through Complete, whose listeners may replace
  // currentOperation.
  const auto operation = currentOperation;
  operation->Complete();
}

// Builds the car in stages with waits between them. After each wait the build first asks whether
// its car is still wanted, since RemoveCar or another load may have run meanwhile. Every exit past
// the first check goes through stop, fail or the normal end, and each of these lets go of the
// bundle. A new wait added here needs the same test after it.
Coroutine CarSprite::LoadCarWithAsset(std::shared_ptr<AssetToDownload> job) {
  // Holding the definition keeps it valid after RemoveCar has reset the member, and gives
  // removed() something to compare with.
  const std::shared_ptr<CarDefinition> building = definition;
  if (!job || !building) co_return;
  // The car was removed (another load or copy asked for) while this build waited: the build stops
  // and completes its operation, so that the queue goes on.
  Handle<GameObject> built;
  // Compares pointers, not contents: a new definition that describes the same car still counts as
  // another load and stops this build.
  const auto removed = [&] { return definition != building; };
  const auto stop = [&](OpenBundle& bundle) {
    bundle.Unload(true);
    // A stop can come in the middle of the material loop, which has set this flag and would
    // otherwise leave it on.
    rebuildingMaterials = false;
    // RemoveCar has normally destroyed the clone and emptied carObject. What remains of the clone
    // is destroyed here unless carObject still refers to it.
    if (GameObject* object = built.Get(); object && object != carObject.Get()) GameObject::Destroy(object);
    JUVLog::Warning(CarLoadingTexts::CarRemovedDuringBuild);
    if (currentOperation) {
      const auto operation = currentOperation;
      operation->Complete();
    }
  };
  // Does not touch rebuildingMaterials, because every failure is found before the material loop
  // sets it. A failure added after that point would have to clear it.
  const auto fail = [&](OpenBundle& bundle, const std::string& message) {
    bundle.Unload(true);
    LoadCarFailed(message);
  };

  OpenBundle bundle(job);
  co_await StartCoroutine(job->LoadAssetBundle());
  // Removal is tested before the download results, so a build that is no longer wanted completes
  // its operation quietly instead of reporting a failure.
  if (removed()) co_return stop(bundle);
  const std::string url = job->assetUrl();
  if (!job->bundleLoaded) co_return fail(bundle, Text(CarLoadingTexts::BundleNotLoaded) + url);
  if (!job->download) co_return fail(bundle, Text(CarLoadingTexts::NoDownload) + url);
  // The shared pointer keeps the AssetBundle object alive while its main asset is cast and cloned.
  const std::shared_ptr<AssetBundle> assetBundle = job->download->assetBundle();
  if (!assetBundle) co_return fail(bundle, Text(CarLoadingTexts::NoBundle) + url);
  GameObject* prefab = assetBundle->mainAsset().As<GameObject>();
  if (!prefab) co_return fail(bundle, Text(CarLoadingTexts::NotAGameObject) + url);
  GameObject* car = GameObject::Instantiate(prefab);
  built = car->handle();
  // Stored before the wait below, so that a RemoveCar during that frame can find the clone and
  // destroy it.
  carObject = built;

  co_await WaitForEndOfFrame();
  // The plain pointer car is used from here on, so the clone must still exist as well as be
  // wanted.
  if (removed() || !carObject) co_return stop(bundle);

  // The car under its container, upright.
  if (carContainer) {
    // The container comes first; position and rotation are then set to the neutral pose relative
    // to it.
    car->transform()->SetParent(carContainer, false);
    carContainer->SetRotation(Quaternion::identity());
  }
  car->transform()->localPosition = Vector3::zero();
  car->transform()->localRotation = Quaternion::identity();
  car->SetName(building->instanceName);

  // An existing holder is reused. RemoveCar destroys the holder and empties the handle, so a load
  // after a removal makes a new one.
  if (!effectsHolder) {
    GameObject* holder = GameObject::Create(Text(Names::EffectsHolderName));
    if (carContainer) holder->transform()->SetParent(carContainer, false);
    holder->transform()->SetPosition(Vector3::zero());
    holder->transform()->localScale = Vector3::one();
    holder->transform()->localRotation = Quaternion::identity();
    // Clips added to the holder later must wait for an explicit play.
    holder->AddComponent<Animation>()->playAutomatically = false;
    effectsHolder = holder->handle();
  }
  if (GameObject* ground = groundEffects.Get()) ground->SetActive(true);
  CarRenderHelper::Instance().InitPropertiesRecursive(car->transform(), building->renderLayer);

  // Only the car's named objects stay shown; the parts are shown again by ActivatePart. The
  // bundle's pivots are replaced by empty ones, raised by the ride drop.
  const float rideDrop = static_cast<float>(building->rideHeightDrop / 1000.0);
  // The list is complete before the first pivot is replaced, so the new pivots, which carry the
  // same names, are not met and replaced again.
  for (Transform* transform : TransformsUnder(car)) {
    GameObject* object = transform->gameObject();
    const std::string& name = object->name();
    const int slot = PivotSlot(name);
    // The name test also covers the clone itself, which was renamed to instanceName above;
    // otherwise the root would be hidden and the whole car with it.
    const bool kept = name == building->instanceName || name == Names::BodyObjectName ||
                      name == Names::WheelContainerName || slot >= 0 ||
                      name == Names::ColliderReferenceName;
    if (!kept) object->SetActive(false);
    if (slot >= 0) {
      GameObject* pivot = GameObject::Create(name);
      Vector3 position = transform->position();
      position.y += rideDrop;
      // The world position is set first and then kept while parenting, so the new pivot stands
      // where the old one did, apart from the drop. The parent is read before the old pivot is
      // destroyed.
      pivot->transform()->SetPosition(position);
      pivot->transform()->SetParent(transform->parent(), true);
      wheelPivots[slot] = pivot->handle();
      GameObject::Destroy(object);
    } else if (name == Names::BodyObjectName) {
      bodyObject = object->handle();
    } else if (name == Names::WheelContainerName) {
      wheelContainer = object->handle();
    }
  }
  struct Required {
    bool present;
    std::string name;
  };
  // A handle counts as present if it is set at all, so those of an earlier car must have been
  // emptied by RemoveCar before the load for this check to mean anything.
  const Required required[] = {
      {static_cast<bool>(wheelPivots[0]), WheelPivotName(0)},
      {static_cast<bool>(wheelPivots[1]), WheelPivotName(1)},
      {static_cast<bool>(wheelPivots[2]), WheelPivotName(2)},
      {static_cast<bool>(wheelPivots[3]), WheelPivotName(3)},
      {static_cast<bool>(bodyObject), Text(Names::BodyObjectName)},
      {static_cast<bool>(wheelContainer), Text(Names::WheelContainerName)},
  };
  for (const Required& r : required) {
    // The first missing object ends the build, and its name goes into the error. Body, wheel
    // container and all four pivots are needed by the later steps and by the wheel, tire and brake
    // fitting.
    if (!r.present) co_return fail(bundle, Text(CarLoadingTexts::MissingObject) + r.name);
  }

  // Used only for racing materials further down. An unknown colour id gives a warning there, not a
  // failed load.
  const std::shared_ptr<CarColor> colour =
      StaticDataManager::SharedInstance().CarColorForCarColorID(building->colourId);
  const auto& cache = AssetManager::materialCache();
  const auto set = cache.find(building->carMaterial);
  // The build does not load material sets itself: the set must already be in the cache, or the
  // load fails.
  if (set == cache.end()) {
    co_return fail(bundle, Text(CarLoadingTexts::MissingMaterialSet) + building->carMaterial);
  }
  // A copy: the cache may take another set while this build waits.
  const MaterialMap materials = set->second;
  carMaterials.clear();
  rebuildingMaterials = true;
  for (const auto& entry : materials) {
    // A null result leaves the key out of carMaterials, so that the map holds no null materials.
    if (auto material = CustomizeMaterialForCar(entry.first, materials)) {
      carMaterials[entry.first] = std::move(material);
    }
    // One entry is handled per frame to spread the work: a set of 8 entries takes at least 8
    // frames. The car may be removed in any of them, hence the test inside the loop.
    co_await WaitForEndOfFrame();
    if (removed()) co_return stop(bundle);
  }
  rebuildingMaterials = false;
  // Runs after the flag is cleared and the map is complete, so that painting sees all the
  // materials.
  PaintCar();

  // Inactive objects are included, which matters because the walk above has just hidden the parts.
  bodyTransforms = TransformsUnder(bodyObject.Get());
  for (const auto& part : building->parts) {
    if (part) ActivatePart(*part);
  }
  // Released before the wait for the wrap, so the bundle's URL is not kept locked for as long as
  // the image takes.
  bundle.Unload(false);
  AttachGraphicsWrap();
  // With a limit of 60 seconds, a wait that begins at engine time 100 is given up on the first
  // frame after 160. A car whose wrap is ready already skips the loop.
  const float wrapDeadline = Time::time() + kWrapWaitLimit;
  while (!wrapReady) {
    if (Time::time() > wrapDeadline) {
      JUVLog::Error(CarLoadingTexts::WrapWaitGivenUp);
      // Giving up on the wrap is logged but does not fail the load; the build goes on to its
      // normal end.
      break;
    }
    co_await WaitForEndOfFrame();
    if (removed()) co_return stop(bundle);
  }

  // Racing materials are applied last, when the parts are shown and the wrap has arrived or been
  // given up.
  if (racing) {
    if (colour) {
      CarRenderHelper::Instance().SetCarMaterialsForRacingRecursive(car->transform(), *colour);
    } else {
      JUVLog::Warning(Text(CarLoadingTexts::NoRacingColour) + std::to_string(building->colourId));
    }
  }
  MeasureFrontOffset();
  if (racing) SetRacePosition(0.0f);
  carLoaded = true;
  // The wheel, tire and brake operations wait behind this one, so their flags are normally still
  // false here and the call returns. Whichever of the four finishes last makes the load complete.
  DispatchIfAllLoadsComplete();
  if (currentOperation) {
    const auto operation = currentOperation;
    // Completing comes last because it lets the queue start the next operation, which relies on
    // the pivots and materials built above.
    operation->Complete();
  }
}

void CarSprite::MeasureFrontOffset() {
  GameObject* car = nullptr;
  // Only direct children of the sprite are searched, and the first match is used. Without one,
  // frontOffset keeps its previous value.
  for (Transform* child : transform()->children()) {
    if (child->gameObject()->name() == Names::CarObjectName) {
      car = child->gameObject();
      break;
    }
  }
  if (!car) {
    JUVLog::Warning(CarLoadingTexts::NoCarObjectForBounds);
    return;
  }
  const Bounds bounds = ScreenBoundsUtil::GetGameObjectBounds(car, false);
  // The distance along z from the sprite to the front of the car. With a bounds centre at 10.2,
  // the sprite at 10 and a half length of 2.3, the offset is 10.2 - 10 + 2.3 = 2.5.
  frontOffset = bounds.center.z - transform()->localPosition.z + bounds.extents.z;
}

void CarSprite::DispatchIfAllLoadsComplete() {
  // Each part of the load may call this when it is done; all calls but the one that finds the last
  // flag set do nothing.
  if (!(carLoaded && wheelLoaded && tireLoaded && brakeLoaded)) return;
  // Finished before the event, as a copy is: listeners of the event find IsCarLoaded true.
  loading = false;
  CarLoadCompleteEvent.Raise(this);
  Resources::UnloadUnusedAssets();
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(CarLoadedNotification,
                                                                      definition);
}

// Only cuts the sprite off from its downloads. The current operation is not completed, nor are the
// loading flag and the definition changed; that is left to the caller.
void CarSprite::CancelLoadCar() {
  carLoadedSubscription.Reset();
  wheelPreLoadedSubscription.Reset();
  UnsubscribeSwapHandlers();
  if (AssetManager* manager = AssetManager::Instance()) manager->FlushHighPriorityQueue();
}

void CarSprite::LoadCarFailed(const std::string& message) {
  JUVLog::Error(Text(CarLoadingTexts::LoadCarFailedLog) + message);
  // The error reaches listeners through the operation. Without a current one, the log line is the
  // only trace of the failure.
  if (currentOperation) {
    const auto operation = currentOperation;
    operation->OperationFailed(message);
  }
}

// --- Removal -----------------------------------------------------------------------------------

void CarSprite::RemoveCar() {
  loading = false;
  // No definition means there is no car, so a repeated call only clears the loading flag.
  if (!definition) return;
  // Emptying the handle along with the object keeps later code from taking a removed object for a
  // fitted one.
  const auto destroy = [](Handle<GameObject>& object) {
    if (GameObject* o = object.Get()) GameObject::Destroy(o);
    object = {};
  };
  for (Handle<GameObject>& wheel : wheelObjectList) destroy(wheel);
  wheelObjectList = {};
  for (Handle<GameObject>& tire : carTiresList) destroy(tire);
  carTiresList = {};
  for (int slot = 0; slot < kWheelSlots; ++slot) {
    destroy(wheelPivots[slot]);
    destroy(brakeObjects[slot]);
    // Gone with their pivots.
    wheelObjects[slot] = {};
    tireObjects[slot] = {};
  }
  destroy(bodyObject);
  destroy(wheelContainer);
  wheelsAttached = false;
  tiresAttached = false;
  std::vector<Transform*> below;
  for (Transform* child : transform()->children()) CollectTransforms(child, below);
  for (Transform* t : below) {
    // Needs the definition, which is why that is reset only at the end. The loop stops at the
    // first match, so that it does not go on through objects below the one just destroyed.
    if (t->gameObject()->name() == definition->instanceName) {
      GameObject::Destroy(t->gameObject());
      break;
    }
  }
  if (GameObject* ground = groundEffects.Get()) ground->SetActive(false);
  SetCompanionsActive(companionA, companionB, false);
  destroy(carObject);
  destroy(effectsHolder);
  // This is also the signal to a load in progress: the download handlers then end the operation
  // through EndRemovedLoad, and a running build sees that removed() is true.
  definition.reset();
  Resources::UnloadUnusedAssets();
  Resources::CollectGarbage();
}

// --- Copy --------------------------------------------------------------------------------------

void CarSprite::CopyCarFromExistingCar(CarSprite* source, int32_t requestId, bool race) {
  // The old car goes before the source is checked, so a failed copy leaves the sprite empty. A
  // sprite given as its own source fails as well, since its car has just been removed.
  RemoveCar();
  loading = true;
  racing = race;
  GameObject* sourceCar = source ? source->carObject.Get() : nullptr;
  if (!sourceCar || !source->definition) {
    JUVLog::Error(CarLoadingTexts::CopyWithoutSourceCar);
    loading = false;
    PostCopyFailed(requestId);
    return;
  }
  definition = source->definition->Copy();
  // Set on the copied definition, so listeners of the notification can match the finished car to
  // their request.
  definition->requestId = requestId;

  // The clone brings the source's fitted wheels, tires, brakes and materials with it, so nothing
  // is downloaded and the handles only need to be found again below.
  GameObject* car = GameObject::Instantiate(sourceCar);
  if (carContainer) {
    car->transform()->SetParent(carContainer, false);
    carContainer->SetRotation(Quaternion::identity());
  }
  car->transform()->localPosition = Vector3::zero();
  car->transform()->localRotation = Quaternion::identity();
  car->SetName(definition->instanceName);
  carObject = car->handle();

  if (GameObject* sourceHolder = source->effectsHolder.Get()) {
    GameObject* holder = GameObject::Instantiate(sourceHolder);
    if (carContainer) holder->transform()->SetParent(carContainer, false);
    holder->transform()->localPosition = Vector3::zero();
    holder->transform()->localScale = Vector3::one();
    holder->transform()->localRotation = Quaternion::identity();
    holder->SetName(Text(Names::EffectsHolderName));
    effectsHolder = holder->handle();
  } else {
    // The copy goes on without a holder; the car is still usable, so this is a warning only.
    JUVLog::Warning(CarLoadingTexts::CopyWithoutEffectsHolder);
  }

  const std::string wheelName =
      definition->wheel ? FittedName(definition->wheel->partCategoryID(), definition->wheel->id()) : "";
  const std::string tireName =
      definition->tire ? FittedName(definition->tire->partCategoryID(), definition->tire->id()) : "";
  // Brakes are looked up by displayID, wheels and tires by id. The names must match those given
  // when the parts were fitted, or the handles stay empty.
  const std::string brakeName =
      definition->brake ? FittedName(definition->brake->partCategoryID(), definition->brake->displayID())
                        : "";
  int found = 0;
  for (Transform* transform : TransformsUnder(car)) {
    // Six objects are sought: the body, the wheel container and four pivots. The walk ends once
    // they are found, and a missing one is not reported.
    if (found == 6) break;
    GameObject* object = transform->gameObject();
    const std::string& name = object->name();
    if (name == Names::BodyObjectName) {
      bodyObject = object->handle();
      ++found;
    } else if (name == Names::WheelContainerName) {
      wheelContainer = object->handle();
      ++found;
    } else if (const int slot = PivotSlot(name); slot >= 0) {
      wheelPivots[slot] = object->handle();
      // The fitted parts are searched for under their own pivot, as all four wheels carry the same
      // name and a search of the whole car could not tell the slots apart.
      FindWheelsTiresBrakesInObject(object, wheelName, wheelObjects[slot], tireName, tireObjects[slot],
                                    brakeName, brakeObjects[slot]);
      ++found;
    }
  }
  MeasureFrontOffset();
  // The tyre measurements are taken from the source, as the cloned tyres are not measured again,
  // and are set before the car is placed on the ground.
  tireScaleY = source->tireScaleY;
  tireRadius = source->tireRadius;
  PositionCarRelativeToGround();
  SetCompanionsActive(companionA, companionB, true);
  if (GameObject* ground = groundEffects.Get()) {
    ground->SetActive(true);
    PositionGroundEffects();
  }
  if (racing) {
    if (const auto colour = StaticDataManager::SharedInstance().CarColorForCarColorID(definition->colourId)) {
      CarRenderHelper::Instance().SetCarMaterialsForRacingRecursive(car->transform(), *colour);
    } else {
      JUVLog::Warning(Text(CarLoadingTexts::NoRacingColour) + std::to_string(definition->colourId));
    }
    SetRacePosition(0.0f);
  }
  loading = false;
  // A copy raises its completion directly, without the four load flags, because the parts came
  // with the clone.
  CarLoadCompleteEvent.Raise(this);
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(CarLoadedNotification,
                                                                      definition);
}

void CarSprite::PostCopyFailed(int32_t requestId) {
  // No car to describe: a bare definition tells the copy's waiter which request failed.
  auto failed = std::make_shared<CarDefinition>(nullptr);
  // The request id is the only thing set here, so an observer should read nothing else from this
  // definition.
  failed->requestId = requestId;
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(CarLoadFailedNotification,
                                                                      failed);
}

void CarSprite::FindWheelsTiresBrakesInObject(GameObject* pivot, const std::string& wheelName,
                                              Handle<GameObject>& wheel, const std::string& tireName,
                                              Handle<GameObject>& tire, const std::string& brakeName,
                                              Handle<GameObject>& brake) {
  bool wheelFound = false, tireFound = false, brakeFound = false;
  // Takes the first match for each name in pre-order, the pivot itself and hidden objects
  // included. An object fills one handle at most: if wheel and tire had the same name, the first
  // match would be the wheel and the second the tire. A handle without a match keeps its old
  // value.
  for (Transform* transform : TransformsUnder(pivot)) {
    GameObject* object = transform->gameObject();
    const std::string& name = object->name();
    if (!wheelFound && name == wheelName) {
      wheel = object->handle();
      wheelFound = true;
    } else if (!tireFound && name == tireName) {
      tire = object->handle();
      tireFound = true;
    } else if (!brakeFound && name == brakeName) {
      brake = object->handle();
      brakeFound = true;
    }
    if (wheelFound && tireFound && brakeFound) break;
  }
}

// --- Destruction -------------------------------------------------------------------------------

void CarSprite::OnDestroy() {
  // Done whether or not an operation is current, because a wrap image can also be pending outside
  // a load.
  RemoveWrapImageRequest();
  if (currentOperation) {
    // The handlers capture this sprite, so they must stop listening before it is gone.
    carLoadedSubscription.Reset();
    wheelPreLoadedSubscription.Reset();
    UnsubscribeSwapHandlers();
    if (AssetManager* manager = AssetManager::Instance()) manager->FlushHighPriorityQueue();
    // Detached before the cancel below, which raises OperationComplete; otherwise the queue would
    // react and start the next operation on a sprite being destroyed.
    operationCompleteToken.Reset();
    const auto operation = std::move(currentOperation);
    // Forced, because an operation whose body is being built is no longer cancellable and would
    // otherwise ignore the call.
    operation->Cancel(true);
  }
  busy = false;
  // Waiting operations are dropped without being executed or completed, so their listeners hear
  // nothing.
  operations.clear();
  if (loading) {
    // A sprite destroyed in mid-load still posts this, so the notification alone does not prove to
    // an observer that a finished car exists.
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(CarLoadedNotification,
                                                                        definition);
  }
}
