/*
 * Builds the step chains that load or reset the garage, showroom and race scenes. Each method
 * makes an empty chain and appends its steps in order; the steps are not started here, so the
 * current car, track and opponent are those found while building. The garage and showroom reset
 * chains leave out the scene load and rely on the scene being up. When data is absent an error is
 * mostly logged and the chain is still returned, either shorter or with a null car handed to its
 * step.
 */
#include "app/unity/scene_load_configs.h"

#include <functional>
#include <utility>

#include "app/execute_block_process.h"
#include "app/unity/steps/dismiss_unity_overlay_process.h"
#include "app/unity/steps/race_track_race_process.h"
#include "app/unity/steps/unity_cam_effect_fade_to_black_process.h"
#include "app/unity/steps/unity_car_change_processes.h"
#include "app/unity/steps/unity_copy_car_process.h"
#include "app/unity/steps/unity_load_car_process.h"
#include "app/unity/steps/unity_load_garage_process.h"
#include "app/unity/steps/unity_load_race_track_objects_process.h"
#include "app/unity/steps/unity_load_race_track_opening_process.h"
#include "app/unity/steps/unity_load_race_track_process.h"
#include "app/unity/steps/unity_load_scene_process.h"
#include "app/unity/steps/unity_load_showroom_process.h"
#include "app/unity/steps/unity_load_ss_user_car_process.h"
#include "app/unity/steps/unity_load_user_car_process.h"
#include "app/unity/steps/unity_set_cam_operator_process.h"
#include "app/unity/steps/unity_set_scene_director_process.h"
#include "app/unity/unity_bridge_slots.h"
#include "app/unity/unity_chain_helpers.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_step_classes.h"
#include "app/unity/unity_texts.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/inventory_item.h"
#include "model/reward_car.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_car_list_rules.h"
#include "model/user_engine.h"
#include "model/user_part.h"
#include "model/engine_part.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

UnityCommManager& Bridge() {
  return UnityCommManager::SharedInstance();
}

using unitychains::Add;
using unitychains::CarMaterial;
using unitychains::PlayersCurrentCar;
using unitychains::RaceCar;

void AddDismiss(EmptyParentProcess& chain) {
  Add(chain, std::make_shared<DismissUnityOverlayProcess>(true));
}

// UnityLoadUserCarProcess(car, slot 0, material, garage, not race-ready).
void AddGarageCarLoad(EmptyParentProcess& chain, std::shared_ptr<UserCar> car) {
  Add(chain, std::make_shared<UnityLoadUserCarProcess>(
                 std::move(car), 0, CarMaterial(), std::string(UnityTexts::GarageEnvironmentName),
                 false));
}

void AddGarageScene(EmptyParentProcess& chain) {
  Add(chain, std::make_shared<UnityLoadSceneProcess>(UnityScenes::kGarage));
  // The bridge's garage asset is read while the chain is built, not when the step runs.
  Add(chain, std::make_shared<UnityLoadGarageProcess>(Bridge().assetGarage));
}

std::shared_ptr<UserCar> UserCarFromRewardCar(const std::shared_ptr<IRewardCar>& rewardCar) {
  if (!rewardCar) {
    JUVLog::Error("Scene load configuration: the prize has no reward car");
    return nullptr;
  }
  // An empty slot gives null just as a missing reward car does, but without a log entry.
  const auto& make = UnityBridge().UserCarFromRewardCar;
  return make ? make(*rewardCar) : nullptr;
}

// Tells the race lobby, when one is open, through the given slot.
std::function<void()> LobbySignal(std::function<void(bool)> UnityBridgeSlots::*slot) {
  // Captures which slot to use, not what it holds, so a handler filled in or replaced later is the
  // one called. The callers depend on this, as they keep the signal in a static that serves all
  // their later chains.
  return [slot] {
    const auto& signal = UnityBridge().*slot;
    if (signal) signal(true);
  };
}

// UnityLoadSceneProcess(30), the track, its objects and its race phase, when there is a track.
void AddTrackSteps(EmptyParentProcess& chain, const std::shared_ptr<RaceTrack>& track) {
  // Without a track none of these four steps is added, while the callers still go on to add their
  // camera and car steps.
  if (!track) return;
  Add(chain, std::make_shared<UnityLoadSceneProcess>(UnityCommManager::CurrentRaceScene()));
  Add(chain, std::make_shared<UnityLoadRaceTrackProcess>(track));
  Add(chain, std::make_shared<UnityLoadRaceTrackObjectsProcess>());
  Add(chain, std::make_shared<RaceTrackRaceProcess>());
}

std::shared_ptr<UnitySetCamOperatorProcess> BlackScreen() {
  return std::make_shared<UnitySetCamOperatorProcess>(
      std::string(UnityTexts::BlackScreenCamOperatorClass));
}

std::shared_ptr<UnitySetSceneDirectorProcess> ResetDirection() {
  return std::make_shared<UnitySetSceneDirectorProcess>(
      std::string(UnityTexts::ResetRaceSceneDirectionClass));
}

// The player's current car into the staging slot 2, for the race, all three flags false.
void AddOwnCarToStaging(EmptyParentProcess& chain) {
  Add(chain, std::make_shared<UnityLoadUserCarProcess>(
                 PlayersCurrentCar(), 2, CarMaterial(),
                 std::string(UnityTexts::RaceEnvironmentName), false, false, false));
}

}  // namespace

// --- Mystery-box item preview --------------------------------------------------------------

std::shared_ptr<EmptyParentProcess> MysteryBoxItemPreviewLoadConfig::LoadSceneProcess() const {
  auto chain = std::make_shared<EmptyParentProcess>();
  AddGarageScene(*chain);
  GetCarLoadingProcess(*chain);
  AddDismiss(*chain);
  return chain;
}

std::shared_ptr<EmptyParentProcess> MysteryBoxItemPreviewLoadConfig::ResetSceneProcess() const {
  auto chain = std::make_shared<EmptyParentProcess>();
  // The overlay is dismissed twice in this chain, before the car is exchanged and again after it;
  // the other reset chains here dismiss it only at the end.
  AddDismiss(*chain);
  GetCarLoadingProcess(*chain);
  AddDismiss(*chain);
  return chain;
}

// Picks the car by the kind of item, in this order: a car prize by its ID, a reward car turned
// into a user car, then an inventory item shown on a car it fits. The first two return at once, so
// only an inventory item reaches the part steps at the end. When nothing matches, no step is added
// and the caller's chain keeps its other steps.
void MysteryBoxItemPreviewLoadConfig::GetCarLoadingProcess(EmptyParentProcess& parent) const {
  if (!item) {
    JUVLog::Error("MysteryBoxItemPreviewLoadConfig: no item to preview");
    return;
  }
  const auto& classes = MysteryBoxListableClasses::SharedInstance();
  auto& catalogue = StaticDataManager::SharedInstance();
  // The ID alone settles this case: a car the catalogue does not find is still requested by its
  // ID, only with a null colour.
  if (const auto carId = classes.CarIDOf(*item)) {
    const auto car = catalogue.CarByCarID(*carId);
    Add(parent, std::make_shared<UnityLoadCarProcess>(
                    *carId, 0, CarMaterial(), std::string(UnityTexts::StockCarEnvironmentName),
                    false, nullptr, nullptr, 0, nullptr,
                    car ? BusinessExtension::CarBusinessExtension::DefaultMysteryBoxCarColor(*car)
                        : nullptr));
    return;
  }
  if (classes.IsRewardCarListable(*item)) {
    AddGarageCarLoad(parent, UserCarFromRewardCar(classes.RewardCarOf(*item)));
    return;
  }
  const auto inventoryItem = std::dynamic_pointer_cast<InventoryItem>(item);
  if (!inventoryItem) {
    JUVLog::Error(
        "MysteryBoxItemPreviewLoadConfig: the item is neither a car prize nor an inventory item; "
        "no car is shown");
    return;
  }
  std::shared_ptr<Car> previewCar;
  const auto userCar = PlayersCurrentCar();
  // The player's own car is preferred, with its own set-up and the garage environment; otherwise
  // the first applicable car is shown as a stock car. A part whose list is cars 5 and 9 appears on
  // the player's car if that is car 9, but on car 5 if the player has car 7 or no car.
  if (userCar && inventoryItem->CanCarUseItem(BusinessExtension::UserCarBusinessExtension::InventoryFacts(*userCar))) {
    Add(parent, std::make_shared<UnityLoadSSUserCarProcess>(
                    SSUserCar::SsUserCarForUserCar(*userCar), 0, CarMaterial(),
                    std::string(UnityTexts::GarageEnvironmentName), false));
    // Only the part steps below need the catalogue car; the step just added works from the user
    // car.
    previewCar = catalogue.CarByCarID(userCar->CarID);
  } else {
    const auto cars = inventoryItem->GetApplicableCars();
    if (cars.empty() || !cars.front()) {
      JUVLog::Error("MysteryBoxItemPreviewLoadConfig: the item fits no car; no car is shown");
      return;
    }
    previewCar = cars.front();
    Add(parent, std::make_shared<UnityLoadCarProcess>(
                    previewCar->CarID(), 0, CarMaterial(),
                    std::string(UnityTexts::StockCarEnvironmentName), false, nullptr, nullptr, 0,
                    nullptr, BusinessExtension::CarBusinessExtension::DefaultColor(*previewCar)));
  }
  // Appended after the car load of either branch, so the part steps come once the car has been
  // dealt with. Both objects are passed as plain pointers, which hand over no ownership.
  UnityCommManager::GetInventoryPartProcesses(parent, inventoryItem.get(), previewCar.get(), -1);
}

// --- Turf-war prize car --------------------------------------------------------------------

namespace {
std::shared_ptr<UserCar> PrizeCar(const std::shared_ptr<IInventoryItemMysteryBoxListable>& listable) {
  // The null test must stay first, as the class check dereferences the listable. A null result
  // does not shorten the chain: AddGarageCarLoad still adds its step, with a null car.
  if (!listable || !MysteryBoxListableClasses::SharedInstance().IsRewardCarListable(*listable)) {
    JUVLog::Error("PrizeCarSceneLoadConfig: the prize is not a reward-car listable");
    return nullptr;
  }
  return UserCarFromRewardCar(MysteryBoxListableClasses::SharedInstance().RewardCarOf(*listable));
}
}  // namespace

std::shared_ptr<EmptyParentProcess> PrizeCarSceneLoadConfig::LoadSceneProcess() const {
  auto chain = std::make_shared<EmptyParentProcess>();
  AddGarageScene(*chain);
  AddGarageCarLoad(*chain, PrizeCar(listable));
  AddDismiss(*chain);
  return chain;
}

std::shared_ptr<EmptyParentProcess> PrizeCarSceneLoadConfig::ResetSceneProcess() const {
  auto chain = std::make_shared<EmptyParentProcess>();
  AddGarageCarLoad(*chain, PrizeCar(listable));
  AddDismiss(*chain);
  return chain;
}

// --- Dealership and upgrades ---------------------------------------------------------------

namespace {
std::shared_ptr<AbstractProcess> ShowShowroom(const std::string& path, int32_t id) {
  // The step is made by class name, so the argument names "path" and "id" have to match what the
  // registered maker reads.
  return UnityStepClasses::SharedInstance().Make(UnityStepClassNames::ShowShowroomProcess,
                                                 {{"path", path}, {"id", id}});
}
std::shared_ptr<AbstractProcess> ShowCarUpgrade(const std::string& path, const std::string& host) {
  return UnityStepClasses::SharedInstance().Make(UnityStepClassNames::ShowCarUpgradeProcess,
                                                 {{"path", path}, {"host", host}});
}
}  // namespace

std::shared_ptr<EmptyParentProcess> VCDealershipSceneLoadConfig::LoadSceneProcess() const {
  // Building this chain already has an effect: the bridge's current process is aborted at once,
  // even if the returned chain is never started.
  Bridge().AbortCurrentProcess();
  auto chain = std::make_shared<EmptyParentProcess>();
  Add(*chain, std::make_shared<UnityLoadSceneProcess>(UnityScenes::kGarage));
  Add(*chain, std::make_shared<UnityLoadShowroomProcess>(Bridge().assetShowroom));
  Add(*chain, ShowShowroom(path, id));
  AddDismiss(*chain);
  return chain;
}

std::shared_ptr<EmptyParentProcess> VCDealershipSceneLoadConfig::ResetSceneProcess() const {
  Bridge().AbortCurrentProcess();
  auto chain = std::make_shared<EmptyParentProcess>();
  // Repeats only the step that takes the configuration's path and id; the garage scene and the
  // showroom are expected to be there from LoadSceneProcess.
  Add(*chain, ShowShowroom(path, id));
  AddDismiss(*chain);
  return chain;
}

std::shared_ptr<EmptyParentProcess> UpgradesSceneLoadConfig::LoadSceneProcess() const {
  // Fetched before the abort, so the chain gets the car that was current when the call came in,
  // whatever the abort changes.
  auto car = PlayersCurrentCar();
  Bridge().AbortCurrentProcess();
  auto chain = std::make_shared<EmptyParentProcess>();
  AddGarageScene(*chain);
  AddGarageCarLoad(*chain, std::move(car));
  Add(*chain, ShowCarUpgrade(path, host));
  AddDismiss(*chain);
  return chain;
}

std::shared_ptr<EmptyParentProcess> UpgradesSceneLoadConfig::ResetSceneProcess() const {
  // The car is again taken before the abort, as in LoadSceneProcess; keep the two in step.
  auto car = PlayersCurrentCar();
  Bridge().AbortCurrentProcess();
  auto chain = std::make_shared<EmptyParentProcess>();
  AddGarageCarLoad(*chain, std::move(car));
  Add(*chain, ShowCarUpgrade(path, host));
  AddDismiss(*chain);
  return chain;
}

// --- World map -----------------------------------------------------------------------------

std::shared_ptr<EmptyParentProcess> WorldMapRepairSceneLoadConfig::LoadSceneProcess() const {
  auto chain = std::make_shared<EmptyParentProcess>();
  AddGarageScene(*chain);
  // Hands over a copy of the configuration's own pointer, so a later load or reset can use it
  // again. The player's current car plays no part here, unlike in the upgrades chains.
  AddGarageCarLoad(*chain, car);
  AddDismiss(*chain);
  return chain;
}

std::shared_ptr<EmptyParentProcess> WorldMapRepairSceneLoadConfig::ResetSceneProcess() const {
  auto chain = std::make_shared<EmptyParentProcess>();
  AddGarageCarLoad(*chain, car);
  AddDismiss(*chain);
  return chain;
}

UnityScene WorldMapRaceLoadConfig::UnitySceneInst() const {
  // The same call as in AddTrackSteps, so the scene named here and the scene the chain loads come
  // from one source.
  return UnityCommManager::CurrentRaceScene();
}

std::shared_ptr<EmptyParentProcess> WorldMapCampaignLoadConfig::GetLoadSceneProcess() const {
  static const std::function<void()> sceneIsLoaded =
      LobbySignal(&UnityBridgeSlots::SetRaceLobbySceneIsLoadedForCampaign);
  const auto track = Bridge().CurrentRaceTrack();
  std::shared_ptr<SSUserCar> opponent;
  // An empty slot and a null result end alike: the error is logged and RaceCar is given a null
  // car.
  if (UnityBridge().CurrentCampaignAIUserCar) opponent = UnityBridge().CurrentCampaignAIUserCar();
  if (!opponent) JUVLog::Error("WorldMapCampaignLoadConfig: no computer racer's car for the round");
  auto chain = std::make_shared<EmptyParentProcess>();
  // Added even when there is no track, unlike the steps of AddTrackSteps, which are left out then.
  Add(*chain, std::make_shared<UnityLoadRaceTrackOpeningProcess>(track));
  AddTrackSteps(*chain, track);
  // Set ahead of all car steps; UnityCamEffectNoneProcess follows only after the cars have been
  // put in their slots.
  Add(*chain, BlackScreen());
  Add(*chain, ResetDirection());
  AddOwnCarToStaging(*chain);
  Add(*chain, RaceCar(std::move(opponent), 0));
  Add(*chain, std::make_shared<UnityRepositionCarProcess>(0));
  // Needs slot 2 filled by AddOwnCarToStaging, so it has to stay behind that step. The opponent
  // has slot 0, and slot 1 is where the drivers' challenge puts the player's car too.
  Add(*chain, std::make_shared<UnityCopyCarProcess>(2, 1, true));
  Add(*chain, std::make_shared<UnityCamEffectNoneProcess>());
  // Placed behind the car steps, so the lobby is not told that the scene is loaded while cars are
  // still being brought in.
  Add(*chain, std::make_shared<ExecuteBlockProcess>("", "", sceneIsLoaded));
  AddDismiss(*chain);
  return chain;
}

std::shared_ptr<EmptyParentProcess> WorldMapDriversChallengeLoadConfig::GetLoadSceneProcess()
    const {
  static const std::function<void()> sceneIsLoaded =
      LobbySignal(&UnityBridgeSlots::SetRaceLobbySceneIsLoadedForDriversChallenge);
  DriversChallengeCars cars;
  if (UnityBridge().DriversChallengeCurrentChallengeInfo) {
    // An empty slot or an empty result leaves both cars null. If either is null the error is
    // logged, yet both race-car steps are still added.
    if (auto info = UnityBridge().DriversChallengeCurrentChallengeInfo()) cars = std::move(*info);
  }
  if (!cars.OpponentSSUserCar || !cars.UserSSUserCar) {
    JUVLog::Error("WorldMapDriversChallengeLoadConfig: no drivers' challenge cars");
  }
  auto chain = std::make_shared<EmptyParentProcess>();
  // This chain has no opening step, unlike the campaign and turf-war chains.
  AddTrackSteps(*chain, Bridge().CurrentRaceTrack());
  Add(*chain, BlackScreen());
  Add(*chain, ResetDirection());
  Add(*chain, RaceCar(cars.OpponentSSUserCar, 0));
  Add(*chain, RaceCar(cars.UserSSUserCar, 1));
  // Both cars are loaded straight into their race slots, so each slot gets its own reposition step
  // and no staging or copy is needed.
  Add(*chain, std::make_shared<UnityRepositionCarProcess>(0));
  Add(*chain, std::make_shared<UnityRepositionCarProcess>(1));
  Add(*chain, std::make_shared<ExecuteBlockProcess>("", "", sceneIsLoaded));
  AddDismiss(*chain);
  return chain;
}

std::shared_ptr<EmptyParentProcess> WorldMapTurfWarLoadConfig::GetLoadSceneProcess() const {
  static const std::function<void()> sceneIsLoaded =
      LobbySignal(&UnityBridgeSlots::SetRaceLobbySceneIsLoaded);
  const auto track = Bridge().CurrentRaceTrack();
  auto chain = std::make_shared<EmptyParentProcess>();
  Add(*chain, std::make_shared<UnityLoadRaceTrackOpeningProcess>(track));
  AddTrackSteps(*chain, track);
  Add(*chain, BlackScreen());
  // The only car of this chain: it goes to staging slot 2, and no opponent, copy or reposition
  // step follows.
  AddOwnCarToStaging(*chain);
  Add(*chain, ResetDirection());
  // The last step. Unlike the campaign and drivers' challenge chains, this one adds no dismiss
  // step after the signal.
  Add(*chain, std::make_shared<ExecuteBlockProcess>("", "", sceneIsLoaded));
  return chain;
}
