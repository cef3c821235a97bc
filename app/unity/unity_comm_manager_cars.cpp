// The car side of the engine bridge: loading cars into slots or given car objects, swapping a
// colour, part, wheel or tyre on a shown car, previewing inventory items (and undoing the last
// preview), and the lobby and race setups.
#include "app/unity/unity_comm_manager.h"

#include <memory>
#include <utility>

#include "app/execute_block_process.h"
#include "app/unity/steps/dismiss_unity_overlay_process.h"
#include "app/unity/steps/dispatch_notification_process.h"
#include "app/unity/steps/race_track_intro_process.h"
#include "app/unity/steps/race_track_race_process.h"
#include "app/unity/steps/unity_cam_effect_fade_to_black_process.h"
#include "app/unity/steps/unity_car_change_processes.h"
#include "app/unity/steps/unity_copy_car_process.h"
#include "app/unity/steps/unity_load_car_process.h"
#include "app/unity/steps/unity_load_ss_user_car_process.h"
#include "app/unity/steps/unity_load_user_car_process.h"
#include "app/unity/steps/unity_set_cam_operator_process.h"
#include "app/unity/steps/unity_set_scene_director_process.h"
#include "app/unity/steps/unity_unload_cars_process.h"
#include "app/unity/unity_bridge_slots.h"
#include "app/unity/unity_chain_helpers.h"
#include "app/unity/unity_texts.h"
#include "car/sprite/car_sprite.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_part.h"
#include "model/inventory_item.h"
#include "model/inventory_item_kinds.h"
#include "model/reward_car.h"
#include "model/reward_packages.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_car_list_rules.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/user_data_manager.h"
#include "scene/camera/fade_to_black.h"
#include "scene/direction/scene_director.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

using Kind = Item::AwardableEnum;

using unitychains::Add;
using unitychains::CarMaterial;
using unitychains::PlayersCurrentCar;
using unitychains::RaceCar;
// These three helpers build the std::string that the load steps take as the environment name. In
// the loads that fix their environment here, owned cars shown in slot 0 use Garage, showroom cars
// use Stock, and race cars use Race.
std::string Garage() {
  return std::string(UnityTexts::GarageEnvironmentName);
}
std::string Stock() {
  return std::string(UnityTexts::StockCarEnvironmentName);
}
std::string Race() {
  return std::string(UnityTexts::RaceEnvironmentName);
}

// Gives the load steps the form they take. A null car stays null here instead of being
// dereferenced, so a caller with no current car passes a null SSUserCar on to its load step.
std::shared_ptr<SSUserCar> AsSSUserCar(const std::shared_ptr<UserCar>& car) {
  return car ? SSUserCar::SsUserCarForUserCar(*car) : nullptr;
}

// The result is null without a car, and callers must also expect null for an id the catalogue does
// not hold. It is an owning pointer, so a caller that needs the raw Car has to keep it in a local
// for as long as the raw pointer is used.
std::shared_ptr<Car> CatalogueCarOf(const std::shared_ptr<UserCar>& car) {
  return car ? StaticDataManager::SharedInstance().CarByCarID(car->CarID) : nullptr;
}

int32_t DefaultWheelSize(int32_t carId) {
  return StaticDataLibraryManager::SharedInstance().WheelToCarLibrary().GetDefaultWheelSize(carId);
}

// The swap steps of one catalogue part in slot 0, when it exists.
void AddPartSwap(EmptyParentProcess& chain, std::shared_ptr<CarPart> part) {
  // A null part adds no step, so callers can pass the result of a catalogue or installed-part
  // lookup straight in without testing it.
  if (part) Add(chain, std::make_shared<UnitySwapCarPartProcess>(std::move(part), 0));
}

// The installed part of the owned car in a category, as a catalogue part.
std::shared_ptr<CarPart> InstalledPart(const UserCar& car, int32_t categoryId) {
  const auto installed =
      BusinessExtension::UserCarBusinessExtension::InstalledPartForPartCategoryID(car, categoryId);
  // Null when nothing is installed in the category. AddPartSwap then adds no step, so undoing a
  // preview in an empty category changes nothing.
  return installed ? installed->CarPart() : nullptr;
}

// The part category of an item, or -1 when the item is not a car part or carries no part info. Two
// items that both give -1 compare as the same category in the preview methods.
int32_t CategoryOf(const InventoryItem& item) {
  const auto* part = dynamic_cast<const InventoryItemCarPart*>(&item);
  const auto info = part ? part->PartInfo() : nullptr;
  return info ? info->PartCategoryID() : -1;
}

// The catalogue part ids of a package item, in the package's order.
std::vector<int32_t> PackagePartIDs(const InventoryItem& item) {
  // The cast gives null for an item of another class, and the test below turns that, or a missing
  // package, into an empty list. The callers' loops then simply do not run.
  const auto* package = dynamic_cast<const InventoryItemUpgradePackage*>(&item);
  if (!package || !package->GetUpgradePackage()) return {};
  return package->GetUpgradePackage()->CarParts();
}

// Race setups add this as their last step, so the notification goes out only after the loads and
// camera steps queued ahead of it in the same chain.
std::shared_ptr<DispatchNotificationProcess> Done(const std::string& notification) {
  return std::make_shared<DispatchNotificationProcess>(notification);
}

// The fade that opens most of the race setups below. It carries the name of the camera fade
// notification, unlike the plain fades built directly from a single number elsewhere.
std::shared_ptr<UnityCamEffectFadeToBlackProcess> Fade() {
  return std::make_shared<UnityCamEffectFadeToBlackProcess>(
      1.5, std::string(CameraFadeCompleteNotification));
}

// Puts the scene direction back to the reset class. The setups that use it add it before they
// load, copy or reposition cars, so the new cars are arranged under the reset direction.
std::shared_ptr<UnitySetSceneDirectorProcess> Reset() {
  return std::make_shared<UnitySetSceneDirectorProcess>(
      std::string(UnityTexts::ResetRaceSceneDirectionClass));
}

// Race setups add this after their car steps, so the challenge camera starts once the slots have
// been filled.
std::shared_ptr<UnitySetCamOperatorProcess> Started() {
  return std::make_shared<UnitySetCamOperatorProcess>(
      std::string(UnityTexts::ChallengeStartedCamOperatorClass));
}

// When used, the dismissal sits after the car and camera steps and before the done notification,
// so the overlay covers the scene while it is being put together.
void AddDismissWhen(EmptyParentProcess& chain, bool dismissOverlay) {
  if (dismissOverlay) Add(chain, std::make_shared<DismissUnityOverlayProcess>(true));
}

std::shared_ptr<EmptyParentProcess> NewChain() {
  return std::make_shared<EmptyParentProcess>();
}

}  // namespace

// --- Car loads into a given car object -----------------------------------------------------

int32_t UnityCommManager::LoadUserCarForCarSprite(std::shared_ptr<UserCar> car,
                                                  CarSprite* carObject,
                                                  const std::string& materialName,
                                                  const std::string& environmentName,
                                                  bool raceReady, bool reportProgress,
                                                  bool placeOnGround, int32_t layer) {
  // Both checks come before an id is taken, so a refused call uses up no request id and queues
  // nothing. The returned 0 tells the caller that there is no load to wait for.
  if (!car || !carObject) {
    JUVLog::Error("UnityCommManager.LoadUserCarForCarSprite: no car or no car object; not loaded");
    return 0;
  }
  const int32_t id = GetUnityRequestID();
  auto chain = NewChain();
  Add(*chain, std::make_shared<UnityCamEffectFadeToBlackProcess>(0.0));
  // The same id goes to the load step and back to the caller, which is how the two are matched
  // later. Only the raw carObject pointer is handed over, so nothing here keeps the sprite alive:
  // it must outlive the queued step.
  Add(*chain, std::make_shared<UnityLoadUserCarProcess>(std::move(car), carObject, materialName,
                                                        environmentName, raceReady,
                                                        reportProgress, placeOnGround, id, layer));
  // Dropped from the queue before it runs, the load still ends for whoever waits for its id.
  AddProcessToQueue(std::move(chain), true, false, [id] { UnityCarLoadStep::PostLoadGivenUp(id); });
  return id;
}

// The counterpart of LoadUserCarForCarSprite for a car that is already an SSUserCar. It follows
// the same contract: 0 for a missing car or car object, otherwise the id that the load step
// carries.
int32_t UnityCommManager::LoadSSUserCarForCarSprite(std::shared_ptr<SSUserCar> car,
                                                    CarSprite* carObject,
                                                    const std::string& materialName,
                                                    const std::string& environmentName,
                                                    bool raceReady, bool reportProgress,
                                                    bool placeOnGround, int32_t layer) {
  if (!car || !carObject) {
    JUVLog::Error(
        "UnityCommManager.LoadSSUserCarForCarSprite: no car or no car object; not loaded");
    return 0;
  }
  const int32_t id = GetUnityRequestID();
  auto chain = NewChain();
  Add(*chain, std::make_shared<UnityCamEffectFadeToBlackProcess>(0.0));
  Add(*chain, std::make_shared<UnityLoadSSUserCarWithSpriteProcess>(
                  std::move(car), carObject, materialName, environmentName, raceReady,
                  reportProgress, placeOnGround, id, layer));
  // The lambda copies the id, since it may run long after this method has returned. As in
  // LoadUserCarForCarSprite, it reports the load as given up, so a waiter on the id is not left
  // hanging.
  AddProcessToQueue(std::move(chain), true, false, [id] { UnityCarLoadStep::PostLoadGivenUp(id); });
  return id;
}

// --- Garage and showroom car loads ---------------------------------------------------------

int32_t UnityCommManager::LoadUserCar(std::shared_ptr<UserCar> car) {
  // A null car means the player's current car. The choice is stored in shownUserCar first and
  // everything below works from that member, which may still be null if there is no current car.
  shownUserCar = car ? std::move(car) : PlayersCurrentCar();
  // The car refers to its owner weakly, so lock() is empty when the owner was never set or is
  // gone. The signed-in user is filled in before the conversion to an SSUserCar below, which reads
  // from this car. The change is made on the shared object, so the caller's car gets the owner
  // too.
  if (shownUserCar && !shownUserCar->User.lock()) {
    shownUserCar->User = UserDataManager::SharedInstance().User();
  }
  const int32_t id = GetUnityRequestID();
  auto chain = NewChain();
  Add(*chain, std::make_shared<UnityLoadSSUserCarProcess>(AsSSUserCar(shownUserCar), 0, CarMaterial(),
                                                          Garage(), false, false, nullptr, nullptr,
                                                          0, nullptr, id));
  AddProcessToQueue(std::move(chain), true, false, nullptr);
  return id;
}

void UnityCommManager::LoadUnityShowroomCustomCar(const std::shared_ptr<CustomCar>& car) {
  if (!car) return;
  // shownCar is replaced only when the catalogue knows the id. For an unknown id the previously
  // shown car stays recorded, while the load below still goes ahead by car->CarID.
  if (auto catalogueCar = StaticDataManager::SharedInstance().CarByCarID(car->CarID)) {
    shownCar = std::move(catalogueCar);
  }
  auto color = StaticDataManager::SharedInstance().CarColorForCarColorID(car->BodyColorID);
  auto chain = NewChain();
  // The part list is copied into a new vector, so adding or removing parts on the custom car after
  // this call does not change the queued load. The part objects themselves are still shared.
  Add(*chain, std::make_shared<UnityLoadCarProcess>(
                  car->CarID, 0, CarMaterial(), Stock(), false,
                  std::make_shared<std::vector<std::shared_ptr<CarPart>>>(car->CarParts),
                  car->Wheels, car->WheelSize, car->Tires, std::move(color)));
  AddProcessToQueue(std::move(chain), true, false, nullptr);
}

void UnityCommManager::LoadShowroomCarWithColor(std::shared_ptr<Car> car,
                                                std::shared_ptr<CarColor> color) {
  // Recorded before the null check, so a call without a car also clears the shown car and then
  // returns without queueing a load.
  shownCar = car;
  if (!car) {
    JUVLog::Error("UnityCommManager.LoadShowroomCarWithColor: no car; not loaded");
    return;
  }
  auto chain = NewChain();
  // The null part list, wheel and tire and the size of 0 mean that no custom equipment is passed;
  // only the colour accompanies the car id. LoadUnityShowroomCustomCar fills the same arguments
  // from its car.
  Add(*chain, std::make_shared<UnityLoadCarProcess>(car->CarID(), 0, CarMaterial(), Stock(), false,
                                                    nullptr, nullptr, 0, nullptr,
                                                    std::move(color)));
  AddProcessToQueue(std::move(chain), true, false, nullptr);
}

// Shows another user's style of car record in slot 0 with the stock environment. Unlike the other
// showroom loads it leaves shownCar as it is.
void UnityCommManager::LoadUnitySSShowroomCar(std::shared_ptr<SSUserCar> car) {
  if (!car) return;
  auto chain = NewChain();
  Add(*chain, std::make_shared<UnityLoadSSUserCarProcess>(std::move(car), 0, CarMaterial(), Stock(),
                                                          false));
  AddProcessToQueue(std::move(chain), true, false, nullptr);
}

// --- Swaps ---------------------------------------------------------------------------------

namespace {
// Common path of the four Change methods below. It sets the focus flag on the car in the slot,
// then queues the swap between two pause steps. The position is also built into the swap step by
// the caller, so both must name the same slot.
void QueueSwap(UnityCommManager& manager, int32_t position, bool lastFlag, bool skipCameraFocus,
               std::shared_ptr<AbstractProcess> swap) {
  // Only slots 0 to 2 are looked up as sprites. With position 3 or -1 the flag is left alone and
  // the swap is queued all the same.
  if (position >= 0 && position <= 2) {
    // The references are refreshed before the lookup, because a sprite pointer from an earlier
    // scene state could be stale. A slot without a sprite gives null and is skipped.
    manager.RefreshCarSpriteReferences();
    if (CarSprite* sprite = manager.UnityCarSpriteFromPos(position)) {
      sprite->SetSkipPartChangeCameraFocus(skipCameraFocus);
    }
  }
  auto chain = NewChain();
  // The engine has to run for the swap to take effect, so pausing is switched off first. The
  // closing step then sets it to lastFlag: in a series of swaps, passing false for the early ones
  // and true for the final one leaves the engine paused only at the end.
  Add(*chain, std::make_shared<PauseUnityProcess>(false));
  Add(*chain, std::move(swap));
  Add(*chain, std::make_shared<PauseUnityProcess>(lastFlag));
  manager.AddProcessToQueue(std::move(chain), true, false, nullptr);
}
}  // namespace

void UnityCommManager::ChangeCarColor(std::shared_ptr<CarColor> color, int32_t position,
                                      bool lastFlag, bool skipCameraFocus) {
  QueueSwap(*this, position, lastFlag, skipCameraFocus,
            std::make_shared<UnitySwapCarColorProcess>(std::move(color), position));
}

void UnityCommManager::ChangeCarPart(std::shared_ptr<CarPart> part, int32_t position,
                                     bool lastFlag, bool skipCameraFocus) {
  QueueSwap(*this, position, lastFlag, skipCameraFocus,
            std::make_shared<UnitySwapCarPartProcess>(std::move(part), position));
}

void UnityCommManager::ChangeCarWheel(std::shared_ptr<Wheel> wheel, int32_t size, int32_t carId,
                                      int32_t position, bool lastFlag, bool skipCameraFocus) {
  // The wheel step takes the size and the car id besides the wheel itself, which the colour, part
  // and tire swaps do not need.
  QueueSwap(*this, position, lastFlag, skipCameraFocus,
            std::make_shared<UnitySwapWheelProcess>(std::move(wheel), size, carId, position));
}

void UnityCommManager::ChangeCarTire(std::shared_ptr<Tire> tire, int32_t position, bool lastFlag,
                                     bool skipCameraFocus) {
  QueueSwap(*this, position, lastFlag, skipCameraFocus,
            std::make_shared<UnitySwapTireProcess>(std::move(tire), position));
}

// --- Inventory previews --------------------------------------------------------------------

void UnityCommManager::GetInventoryPartProcesses(EmptyParentProcess& parent,
                                                 const InventoryItem* item, const Car* car,
                                                 int32_t size) {
  // No item means no steps, so the callers can pass a null new item to undo a preview without
  // showing another one.
  if (!item) return;
  auto& catalogue = StaticDataManager::SharedInstance();
  switch (item->ItemType()) {
    case Kind::CarPart:
      if (const auto* part = dynamic_cast<const InventoryItemCarPart*>(item)) {
        AddPartSwap(parent, part->PartInfo());
      }
      break;
    case Kind::Wheel: {
      // Only the wheel case needs the car, for its id and default size. Other kinds are previewed
      // even when car is null.
      if (!car) {
        JUVLog::Error("UnityCommManager: a wheel preview without a car; not shown");
        break;
      }
      auto wheel = catalogue.WheelByWheelID(item->ID());
      if (!wheel) break;
      // A size of -1 asks for the default of the car; any other value is used as given. For
      // example, 19 stays 19, while -1 becomes whatever the wheel library lists for this car id.
      const int32_t wheelSize = size == -1 ? DefaultWheelSize(car->CarID()) : size;
      Add(parent, std::make_shared<UnitySwapWheelProcess>(std::move(wheel), wheelSize,
                                                          car->CarID(), 0));
      break;
    }
    case Kind::Paint:
      if (const auto* paint = dynamic_cast<const InventoryItemPaint*>(item)) {
        if (auto color = paint->Paint()) {
          Add(parent, std::make_shared<UnitySwapCarColorProcess>(std::move(color), 0));
        }
      }
      break;
    case Kind::PartPackage:
      // One swap is added for each part, in package order, so if two parts share a category the
      // later one is what remains on the car. Ids without a catalogue part are passed over.
      for (const int32_t partId : PackagePartIDs(*item)) {
        AddPartSwap(parent, catalogue.CarPartByCarPartID(partId));
      }
      break;
    default:
      break;
  }
}

int32_t UnityCommManager::LoadUserCarWithInventoryPart(std::shared_ptr<UserCar> car,
                                                       std::shared_ptr<InventoryItem> item,
                                                       int32_t size) {
  // Clearing comes before the new chain is queued; done afterwards, it would hit this load as
  // well.
  ClearRequestQueue(false);
  // This method and LoadCarWithInventoryPart each clear the member the other one sets, so after
  // either call at most one of shownCar and shownUserCar is filled.
  shownCar = nullptr;
  shownUserCar = car ? std::move(car) : PlayersCurrentCar();
  auto chain = NewChain();
  Add(*chain, std::make_shared<UnityLoadSSUserCarProcess>(AsSSUserCar(shownUserCar), 0, CarMaterial(),
                                                          Garage(), false, false, nullptr, nullptr,
                                                          0, nullptr, GetUnityRequestID()));
  const auto catalogueCar = CatalogueCarOf(shownUserCar);
  // The preview steps join the same chain after the load, so the item is put on the car that was
  // just loaded. The raw catalogue pointer is needed only during this call, since the steps keep
  // the car id and not the Car.
  GetInventoryPartProcesses(*chain, item.get(), catalogueCar.get(), size);
  AddProcessToQueue(std::move(chain), true, false, nullptr);
  return requestCounter();
}

void UnityCommManager::ChangeInventoryPartOnUserCar(const std::shared_ptr<UserCar>& car,
                                                    const std::shared_ptr<InventoryItem>& newItem,
                                                    int32_t size,
                                                    const std::shared_ptr<InventoryItem>& oldItem) {
  if (!car) {
    JUVLog::Error("UnityCommManager.ChangeInventoryPartOnUserCar: no car; nothing changed");
    return;
  }
  auto& catalogue = StaticDataManager::SharedInstance();
  auto chain = NewChain();
  // Steps that undo the old preview are collected first, and the base they return to is what is
  // installed on this owned car. The new item's steps come after them in the same chain.
  if (oldItem) {
    const Kind oldKind = oldItem->ItemType();
    const bool newIsPart = newItem && newItem->ItemType() == Kind::CarPart;
    if (oldKind == Kind::CarPart && (!newItem || newIsPart)) {
      const int32_t category = CategoryOf(*oldItem);
      // The old part is undone only if the new one will not take its place. Going from a part in
      // category 3 to another in category 3 adds no undo, while going to category 7 first puts
      // back the installed part of category 3. The test for a null newItem must stay first, as it
      // guards the dereference.
      if (!newItem || CategoryOf(*newItem) != category) {
        AddPartSwap(*chain, InstalledPart(*car, category));
      }
    } else if (!newItem || newItem->ItemType() != oldKind) {
      // Reached for paint, wheels and packages when the new item is of another kind or absent.
      // From one paint to another nothing is undone, because the new colour simply replaces the
      // old.
      switch (oldKind) {
        case Kind::Paint:
          if (auto color = BusinessExtension::UserCarBusinessExtension::BodyColor(*car)) {
            Add(*chain, std::make_shared<UnitySwapCarColorProcess>(std::move(color), 0));
          }
          break;
        case Kind::Wheel: {
          const auto& config = car->WheelAndTireConfiguration;
          // Either the configuration or its installed wheels may be missing. Both cases end in a
          // null wheel below, and no swap is added.
          const auto installed = config ? config->InstalledWheels : nullptr;
          if (auto wheel = installed ? catalogue.WheelByWheelID(installed->WheelID) : nullptr) {
            // The size comes from the installed wheels and not from the size argument, which
            // belongs to the new item.
            Add(*chain, std::make_shared<UnitySwapWheelProcess>(
                            std::move(wheel), installed->Diameter, car->CarID, 0));
          }
          break;
        }
        case Kind::PartPackage:
          // The package is undone category by category: a package with parts in categories 2 and 5
          // leads to the installed parts of 2 and 5 being put back. Categories with nothing
          // installed add no step.
          for (const int32_t partId : PackagePartIDs(*oldItem)) {
            const auto part = catalogue.CarPartByCarPartID(partId);
            if (part) AddPartSwap(*chain, InstalledPart(*car, part->PartCategoryID()));
          }
          break;
        default:
          break;
      }
    }
  }
  const auto catalogueCar = CatalogueCarOf(car);
  // The new item must come after the undo steps. If an old package and a new part share category
  // 2, the installed part goes on first and the new part then replaces it; in the reverse order
  // the undo would wipe out the new preview.
  GetInventoryPartProcesses(*chain, newItem.get(), catalogueCar.get(), size);
  AddProcessToQueue(std::move(chain), true, false, nullptr);
}

int32_t UnityCommManager::LoadCarWithInventoryPart(std::shared_ptr<Car> car,
                                                   std::shared_ptr<InventoryItem> item) {
  // Checked before the queue is cleared, so a call without a car leaves pending requests and both
  // shown cars untouched.
  if (!car) {
    JUVLog::Error("UnityCommManager.LoadCarWithInventoryPart: no car; not loaded");
    return 0;
  }
  ClearRequestQueue(false);
  shownCar = car;
  shownUserCar = nullptr;
  auto chain = NewChain();
  // The catalogue car is loaded in its default colour and with no equipment passed. This is the
  // same base that ChangeInventoryPartOnCar returns to when it undoes a paint preview.
  Add(*chain, std::make_shared<UnityLoadCarProcess>(
                  car->CarID(), 0, CarMaterial(), Stock(), false, nullptr, nullptr, 0, nullptr,
                  BusinessExtension::CarBusinessExtension::DefaultColor(*car),
                  GetUnityRequestID()));
  // The -1 makes a wheel preview use the car's default size, as there is no size argument for a
  // catalogue car.
  GetInventoryPartProcesses(*chain, item.get(), car.get(), -1);
  AddProcessToQueue(std::move(chain), true, true, nullptr);
  return requestCounter();
}

// Works like ChangeInventoryPartOnUserCar, but a catalogue car has nothing installed by a player,
// so undoing goes back to its default part, colour and wheel.
void UnityCommManager::ChangeInventoryPartOnCar(const std::shared_ptr<Car>& car,
                                                const std::shared_ptr<InventoryItem>& newItem,
                                                const std::shared_ptr<InventoryItem>& oldItem) {
  if (!car) {
    JUVLog::Error("UnityCommManager.ChangeInventoryPartOnCar: no car; nothing changed");
    return;
  }
  auto chain = NewChain();
  if (oldItem) {
    const Kind oldKind = oldItem->ItemType();
    const bool bothParts = oldKind == Kind::CarPart && newItem && newItem->ItemType() == Kind::CarPart;
    if (bothParts) {
      const int32_t category = CategoryOf(*oldItem);
      // A new part in the same category overwrites the old one, so no default part is needed. If
      // the old part is in category 4 and the new one in category 6, the default part of 4 is
      // added first.
      if (CategoryOf(*newItem) != category) {
        AddPartSwap(*chain,
                    BusinessExtension::CarBusinessExtension::GetDefaultCarPartForCategory(*car,
                                                                                      category));
      }
    } else if (!newItem || newItem->ItemType() != oldKind) {
      if (oldKind == Kind::Paint) {
        if (auto color = BusinessExtension::CarBusinessExtension::DefaultColor(*car)) {
          Add(*chain, std::make_shared<UnitySwapCarColorProcess>(std::move(color), 0));
        }
      } else if (oldKind == Kind::Wheel) {
        // The wheel the car has at stage 0 serves as its base wheel, and it is put back at the
        // car's default size. An id without a catalogue wheel adds no step.
        const int32_t wheelId = StaticDataLibraryManager::SharedInstance()
                                    .WheelToCarLibrary()
                                    .GetWheelIDFromCarIDForSelectedStage(car->CarID(), 0);
        if (auto wheel = StaticDataManager::SharedInstance().WheelByWheelID(wheelId)) {
          Add(*chain, std::make_shared<UnitySwapWheelProcess>(
                          std::move(wheel), DefaultWheelSize(car->CarID()), car->CarID(), 0));
        }
      }
    }
  }
  // Added after the undo steps, so that the new item has the last word on the car.
  GetInventoryPartProcesses(*chain, newItem.get(), car.get(), -1);
  AddProcessToQueue(std::move(chain), true, false, nullptr);
}

// --- Lobby and race setups -----------------------------------------------------------------

void UnityCommManager::StartUnityRaceLobbyIdle(std::shared_ptr<SSUser> user) {
  ClearRequestQueue(false);
  // The car is taken from the user now, when the chain is built; a car assigned to the user later
  // does not affect this load.
  auto car = user ? user->SsUserCar : nullptr;
  auto chain = NewChain();
  Add(*chain, Fade());
  Add(*chain, std::make_shared<UnitySetSceneDirectorProcess>(
                  std::string(UnityTexts::MPIdleNoReplaySceneDirectionClass)));
  Add(*chain, RaceCar(std::move(car), 0));
  Add(*chain, std::make_shared<RaceTrackRaceProcess>());
  Add(*chain, std::make_shared<UnitySetCamOperatorProcess>(
                  std::string(UnityTexts::RaceLobbyNotRacingCamOperatorClass)));
  // The lambda holds its own reference to the user, so the user lives until the step is done. The
  // manager is captured as a plain pointer and must therefore outlive the queued chain.
  Add(*chain, std::make_shared<ExecuteBlockProcess>("", "", [this, user] {
        // The bridge slot is read when the step runs, so a handler set after queueing is still
        // used. currentIdleUser changes only if there is a user, a handler is set and the handler
        // returns true; otherwise the previous idle user stays.
        const auto& show = UnityBridge().ShowRaceLobbyIdleUser;
        if (user && show && show(user)) currentIdleUser = user;
      }));
  Add(*chain, std::make_shared<DismissUnityOverlayProcess>(true));
  AddProcessToQueue(std::move(chain), true, true, nullptr);
}

int32_t UnityCommManager::LoadUnitySSUserCarForMPView(std::shared_ptr<SSUserCar> car,
                                                      int32_t position,
                                                      const std::string& materialName,
                                                      const std::string& environmentName,
                                                      bool raceReady) {
  if (!car) {
    JUVLog::Error("UnityCommManager.LoadUnitySSUserCarForMPView: no car; not loaded");
    return 0;
  }
  // Runs after the null check, so a refused call returns 0 without disturbing the requests already
  // queued.
  ClearRequestQueue(false);
  const int32_t id = GetUnityRequestID();
  auto chain = NewChain();
  Add(*chain, Reset());
  // The cars in the scene are unloaded before the new one is loaded. With the steps the other way
  // round, the unload would take the new car with it.
  Add(*chain, std::make_shared<UnityUnloadCarsProcess>());
  Add(*chain, std::make_shared<UnityLoadSSUserCarProcess>(std::move(car), position, materialName,
                                                          environmentName, raceReady, true,
                                                          nullptr, nullptr, 0, nullptr, id));
  // This camera step is given a process, the track intro, where the other setups here give it a
  // class name. It follows the load, so the intro starts with the car in place.
  Add(*chain, std::make_shared<UnitySetCamOperatorProcess>(
                  std::make_shared<RaceTrackIntroProcess>()));
  AddProcessToQueue(std::move(chain), true, true, nullptr);
  return id;
}

void UnityCommManager::StartDriversChallengeIntro(const std::shared_ptr<SSUserCar>& /*playerCar*/,
                                                  const std::shared_ptr<SSUserCar>& /*opponentCar*/,
                                                  const std::string& doneNotification) {
  // The two cars are in the scene already (the drivers' challenge load placed them).
  auto chain = NewChain();
  Add(*chain, std::make_shared<RaceTrackRaceProcess>());
  Add(*chain, Fade());
  Add(*chain, Reset());
  // Slots 0 and 1 are the ones LoadUnityDriversChallenge fills, with the opponent in 0 and the
  // player in 1. That load has to come first, because this chain only moves the cars and loads
  // none.
  Add(*chain, std::make_shared<UnityRepositionCarProcess>(0));
  Add(*chain, std::make_shared<UnityRepositionCarProcess>(1));
  Add(*chain, Started());
  Add(*chain, Done(doneNotification));
  AddProcessToQueue(std::move(chain), true, false, nullptr);
}

void UnityCommManager::LoadSSUserCarsForSpectatorRace(std::shared_ptr<SSUserCar> firstCar,
                                                      std::shared_ptr<SSUserCar> secondCar,
                                                      const std::string& doneNotification,
                                                      bool dismissOverlay) {
  auto chain = NewChain();
  Add(*chain, Fade());
  Add(*chain, Reset());
  Add(*chain, std::make_shared<RaceTrackRaceProcess>());
  // The second car goes to slot 0 and the first to slot 1, so swapping the two arguments swaps the
  // slots.
  Add(*chain, RaceCar(std::move(secondCar), 0));
  Add(*chain, RaceCar(std::move(firstCar), 1));
  Add(*chain, Started());
  AddDismissWhen(*chain, dismissOverlay);
  Add(*chain, Done(doneNotification));
  AddProcessToQueue(std::move(chain), true, false, nullptr);
}

// Sets up a race in which only the opponent is loaded anew, into slot 0. The player's own car is
// copied from one that is already in the scene.
void UnityCommManager::LoadSSUserCarAndOwnCarForRace(std::shared_ptr<SSUserCar> opponentCar,
                                                     const std::string& doneNotification,
                                                     bool dismissOverlay) {
  auto chain = NewChain();
  Add(*chain, Fade());
  Add(*chain, Reset());
  Add(*chain, std::make_shared<RaceTrackRaceProcess>());
  Add(*chain, RaceCar(std::move(opponentCar), 0));
  // Copies the car in slot 2 to slot 1, the player's race slot, instead of loading it again. The
  // own car must therefore have been placed in slot 2 before this chain runs.
  Add(*chain, std::make_shared<UnityCopyCarProcess>(2, 1, true));
  Add(*chain, Started());
  AddDismissWhen(*chain, dismissOverlay);
  Add(*chain, Done(doneNotification));
  AddProcessToQueue(std::move(chain), true, false, nullptr);
}

// The lightest of these race setups, as it loads nothing: the opponent must already be in slot 0
// and the own car in slot 2. If the opponent is still to be loaded, LoadSSUserCarAndOwnCarForRace
// does the same with a load step.
void UnityCommManager::LoadOwnCarForRaceAndRepositionOpponentCar(
    const std::string& doneNotification, bool dismissOverlay) {
  auto chain = NewChain();
  Add(*chain, Fade());
  Add(*chain, Reset());
  Add(*chain, std::make_shared<RaceTrackRaceProcess>());
  // The opponent stays loaded from the earlier scene and is only moved to its place for the race.
  Add(*chain, std::make_shared<UnityRepositionCarProcess>(0));
  Add(*chain, std::make_shared<UnityCopyCarProcess>(2, 1, true));
  Add(*chain, Started());
  AddDismissWhen(*chain, dismissOverlay);
  Add(*chain, Done(doneNotification));
  AddProcessToQueue(std::move(chain), true, false, nullptr);
}

void UnityCommManager::LoadUnityDriversChallenge(std::shared_ptr<SSUserCar> playerCar,
                                                 std::shared_ptr<SSUserCar> opponentCar,
                                                 const std::string& doneNotification) {
  // Prepares the preview that StartDriversChallengeIntro later continues from. There is no fade
  // and no challenge camera here; those belong to the intro.
  auto chain = NewChain();
  Add(*chain, std::make_shared<RaceTrackRaceProcess>());
  Add(*chain, std::make_shared<UnitySetSceneDirectorProcess>(
                  std::string(UnityTexts::DriversChallengeCarPreviewSceneDirectionClass)));
  // Opponent in slot 0 and player in slot 1 is the layout the intro relies on when it repositions
  // both slots.
  Add(*chain, std::make_shared<UnityLoadSSUserCarProcess>(std::move(opponentCar), 0, CarMaterial(),
                                                          Race(), true));
  Add(*chain, std::make_shared<UnityLoadSSUserCarProcess>(std::move(playerCar), 1, CarMaterial(),
                                                          Race(), true));
  // Sent after both load steps, so a listener can take it as the signal that the intro may be
  // started.
  Add(*chain, Done(doneNotification));
  AddProcessToQueue(std::move(chain), true, false, nullptr);
}

void UnityCommManager::LoadUnitySSUserCarForCampaignLobbyView(std::shared_ptr<SSUserCar> car,
                                                              int32_t position,
                                                              const std::string& materialName,
                                                              const std::string& environmentName,
                                                              bool raceReady) {
  if (!car) {
    JUVLog::Error("UnityCommManager.LoadUnitySSUserCarForCampaignLobbyView: no car; not loaded");
    return;
  }
  auto chain = NewChain();
  // The fade comes first and the effect is removed last, so the unloading and loading in between
  // happen behind a black screen.
  Add(*chain, std::make_shared<UnityCamEffectFadeToBlackProcess>(0.5));
  Add(*chain, Reset());
  // Unloading must come before the load step below, or it would remove the car that was just
  // placed.
  Add(*chain, std::make_shared<UnityUnloadCarsProcess>());
  Add(*chain, std::make_shared<UnitySetCamOperatorProcess>(
                  std::string(UnityTexts::RaceLobbyInspectCarCamOperatorClass)));
  Add(*chain, std::make_shared<UnityLoadSSUserCarProcess>(std::move(car), position, materialName,
                                                          environmentName, raceReady));
  // Ends the fade from the start of the chain. Without this step the black screen would stay over
  // the loaded car.
  Add(*chain, std::make_shared<UnityCamEffectNoneProcess>());
  AddProcessToQueue(std::move(chain), true, false, nullptr);
}

void UnityCommManager::LoadSSUserCarsForCampaignRace(
    std::shared_ptr<SSUserCar> opponentCar,
    std::shared_ptr<std::vector<std::shared_ptr<CarPart>>> parts, std::shared_ptr<Wheel> wheel,
    int32_t size, std::shared_ptr<Tire> tire, const std::string& doneNotification,
    bool dismissOverlay) {
  auto chain = NewChain();
  Add(*chain, Fade());
  Add(*chain, Reset());
  // The parts, wheel, size and tire go with the opponent in slot 0 and have no bearing on the
  // player's car. They fill the arguments that the other race loads leave out or pass as null.
  Add(*chain, std::make_shared<UnityLoadSSUserCarProcess>(std::move(opponentCar), 0, CarMaterial(),
                                                          Race(), true, true, std::move(parts),
                                                          std::move(wheel), size,
                                                          std::move(tire)));
  // As in LoadSSUserCarAndOwnCarForRace, the player's car must already stand in slot 2, from where
  // it is copied to slot 1.
  Add(*chain, std::make_shared<UnityCopyCarProcess>(2, 1, true));
  Add(*chain, Started());
  AddDismissWhen(*chain, dismissOverlay);
  Add(*chain, Done(doneNotification));
  AddProcessToQueue(std::move(chain), true, false, nullptr);
}

void UnityCommManager::SetCameraIsPaused(bool paused) {
  // Without a scene director the request is dropped, not remembered, so a director created later
  // does not pick up this pause state.
  if (SceneDirector* director = SceneDirector::Instance()) director->ExterSetCameraIsPaused(paused);
}
