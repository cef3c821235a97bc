// The scene side of the engine bridge: which steps a load and a reset of each scene run, the
// configured loads and resets, the friend garage and the tracks of the campaign cities.
#include "app/unity/unity_comm_manager.h"

#include <memory>
#include <utility>

#include "app/execute_block_process.h"
#include "app/unity/scene_load_config.h"
#include "app/unity/steps/dismiss_unity_overlay_process.h"
#include "app/unity/steps/dispatch_notification_process.h"
#include "app/unity/steps/mystery_box_load_data_process.h"
#include "app/unity/steps/unity_load_car_process.h"
#include "app/unity/steps/unity_load_garage_process.h"
#include "app/unity/steps/unity_load_mystery_box_assets_process.h"
#include "app/unity/steps/unity_load_scene_process.h"
#include "app/unity/steps/unity_load_showroom_process.h"
#include "app/unity/steps/unity_load_ss_user_car_process.h"
#include "app/unity/steps/unity_load_view_friend_garage_process.h"
#include "app/unity/steps/unity_set_cam_operator_process.h"
#include "app/unity/steps/unity_set_scene_director_process.h"
#include "app/unity/steps/unity_unload_cars_process.h"
#include "app/unity/unity_bridge_slots.h"
#include "app/unity/unity_chain_helpers.h"
#include "app/unity/unity_texts.h"
#include "car/sprite/car_sprite.h"
#include "foundation/juv_log.h"
#include "model/ss_user_car.h"
#include "model/unity_asset.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "player/user_data_manager.h"
#include "scene/tracks/race_track.h"
#include "staticdata/static_data_manager.h"

using unitychains::Add;
using unitychains::PlayersCurrentCar;

namespace {

std::shared_ptr<DismissUnityOverlayProcess> Dismiss() {
  return std::make_shared<DismissUnityOverlayProcess>(true);
}

// Gives the configuration as a SceneLoadConfig, or null when it is some other ISceneLoadConfig;
// callers then take the plain steps. The error text reads the scene number through config itself,
// so config must not be null here, and both callers test it first.
const SceneLoadConfig* ChainsOf(const ISceneLoadConfig* config) {
  const auto* chains = dynamic_cast<const SceneLoadConfig*>(config);
  if (!chains) {
    JUVLog::Error(
        "UnityCommManager: a scene load configuration that builds no chains; the plain "
        "steps of scene " +
        std::to_string(config->UnitySceneInst()) + " run instead");
  }
  return chains;
}

}  // namespace

// The slots live in a function-local static, so they exist from the first call on and every caller
// shares one set. A slot can be empty, which is why the chains below test each one before calling
// it.
UnityBridgeSlots& UnityBridge() {
  static UnityBridgeSlots slots;
  return slots;
}

// Builds the steps of a plain load without queueing them; LoadUnityScene does that. A scene value
// with no case gives an empty chain, not null. Building is not free of side effects: the garage
// case can replace shownUserCar before any step has run.
std::shared_ptr<EmptyParentProcess> UnityCommManager::LoadSceneChain(UnityScene scene) {
  auto chain = std::make_shared<EmptyParentProcess>();
  switch (scene) {
    case UnityScenes::kBoot:
    case UnityScenes::kWorldMap:
      Add(*chain, std::make_shared<UnityLoadSceneProcess>(scene));
      break;
    case UnityScenes::kGarage: {
      Add(*chain, std::make_shared<UnityLoadSceneProcess>(scene));
      Add(*chain, std::make_shared<UnityLoadGarageProcess>(assetGarage));
      // The sprite references are refreshed first because the lookup of position 0 follows at
      // once. Both happen while the chain is being built, so the choice below rests on what slot 0
      // holds now, not on what the queued load step will bring.
      RefreshCarSpriteReferences();
      const CarSprite* slot0 = UnityCarSpriteFromPos(0);
      // One missing piece is enough to take this branch: no remembered car, no sprite at slot 0,
      // or a sprite without a definition. It then overwrites shownUserCar with the player's
      // current car, even if another was remembered. With all three present, the chain gets no car
      // step of its own.
      if (!shownUserCar || !slot0 || !slot0->definition) {
        shownUserCar = PlayersCurrentCar();
        if (shownUserCar) {
          Add(*chain, std::make_shared<UnityLoadSSUserCarProcess>(
                          SSUserCar::SsUserCarForUserCar(*shownUserCar), 0,
                          std::string(UnityTexts::CarMaterialName),
                          std::string(UnityTexts::GarageEnvironmentName), false, false, nullptr,
                          nullptr, 0, nullptr, GetUnityRequestID()));
        } else {
          JUVLog::Warning("UnityCommManager: the garage loads without a car: the player has none");
        }
      }
      Add(*chain, Dismiss());
      break;
    }
    case UnityScenes::kDebugRace:
    case UnityScenes::kRace:
      // The steps of a race load come from the slot, which fills this chain in place. While the
      // slot is empty the chain stays empty, and no overlay step is added here either way.
      if (UnityBridge().LoadRaceScene) UnityBridge().LoadRaceScene(*chain, scene);
      break;
    case UnityScenes::kScene4:
    case UnityScenes::kScene6:
    case UnityScenes::kScene8:
    case UnityScenes::kScene9:
      Add(*chain, std::make_shared<UnityLoadSceneProcess>(scene));
      Add(*chain, Dismiss());
      break;
    case UnityScenes::kShowroom:
      Add(*chain, std::make_shared<UnityLoadSceneProcess>(scene));
      Add(*chain, std::make_shared<UnityLoadShowroomProcess>(assetShowroom));
      Add(*chain, Dismiss());
      break;
    case UnityScenes::kMysteryBox:
      Add(*chain, std::make_shared<UnityLoadSceneProcess>(scene));
      Add(*chain, std::make_shared<MysteryBoxLoadDataProcess>());
      Add(*chain, std::make_shared<UnityLoadMysteryBoxAssetsProcess>(assetMysteryBox));
      // The notification goes last, behind the data and asset steps, because it announces that
      // both are loaded.
      Add(*chain, std::make_shared<DispatchNotificationProcess>(
                      std::string(UnityTexts::MysteryBoxDataAndAssetsLoadedNotification)));
      break;
    default:
      break;
  }
  return chain;
}

// Builds the steps that bring a scene back to its starting state. Boot is the one case that loads
// its scene again; the others work on the scene already there. A value without a case, kMysteryBox
// among them, gives an empty chain. The showroom case may set shownCar while building.
std::shared_ptr<EmptyParentProcess> UnityCommManager::ResetSceneChain(UnityScene scene) {
  auto chain = std::make_shared<EmptyParentProcess>();
  switch (scene) {
    case UnityScenes::kBoot:
      Add(*chain, std::make_shared<UnityLoadSceneProcess>(scene));
      break;
    case UnityScenes::kGarage:
    case UnityScenes::kScene4:
    case UnityScenes::kWorldMap:
    case UnityScenes::kScene6:
    case UnityScenes::kScene8:
    case UnityScenes::kScene9:
      Add(*chain, Dismiss());
      break;
    case UnityScenes::kDebugRace:
    case UnityScenes::kRace: {
      // One action for both race scenes, made once.
      static const std::function<void()> tellLobby = [] {
        // The slot is looked up when the step runs, not when the chain is built, so a function set
        // in between is still called.
        if (UnityBridge().SetRaceLobbySceneIsLoaded) UnityBridge().SetRaceLobbySceneIsLoaded(true);
      };
      Add(*chain, std::make_shared<UnitySetCamOperatorProcess>(
                      std::string(UnityTexts::BlackScreenCamOperatorClass)));
      Add(*chain, std::make_shared<UnitySetSceneDirectorProcess>(
                      std::string(UnityTexts::ResetRaceSceneDirectionClass)));
      Add(*chain, std::make_shared<ExecuteBlockProcess>("", "", tellLobby));
      Add(*chain, Dismiss());
      break;
    }
    case UnityScenes::kShowroom: {
      // A car already shown is kept. Otherwise the player's current car is looked up in the
      // catalogue by its CarID, and the result stays in shownCar for later calls. No current car,
      // or an ID the catalogue does not know, leaves shownCar null and leads to the warning below.
      if (!shownCar) {
        const auto userCar = PlayersCurrentCar();
        if (userCar) shownCar = StaticDataManager::SharedInstance().CarByCarID(userCar->CarID);
      }
      if (shownCar) {
        Add(*chain, std::make_shared<UnityLoadCarProcess>(
                        shownCar->CarID(), 0, std::string(UnityTexts::CarMaterialName),
                        std::string(UnityTexts::StockCarEnvironmentName), false, nullptr, nullptr,
                        0, nullptr, nullptr));
      } else {
        JUVLog::Warning(
            "UnityCommManager: the showroom resets without a car: none is shown and "
            "the player's current car is not in the catalogue");
      }
      Add(*chain, Dismiss());
      break;
    }
    default:
      break;
  }
  return chain;
}

void UnityCommManager::LoadUnityScene(UnityScene scene) {
  // Set when the load is requested, so CurrentUnityScene already names the new scene while its
  // steps still wait in the queue.
  CurrentUnityScene = scene;
  environmentObject = {};
  AddProcessToQueue(LoadSceneChain(scene), false, false, nullptr);
}

void UnityCommManager::LoadUnityScene(UnityScene scene, const ISceneLoadConfig* config) {
  // A null config is an ordinary request for the plain load and logs nothing; only a config of
  // another type reaches the error in ChainsOf.
  const SceneLoadConfig* chains = config ? ChainsOf(config) : nullptr;
  if (!chains) {
    LoadUnityScene(scene);
    return;
  }
  CurrentUnityScene = scene;
  AddProcessToQueue(chains->LoadSceneProcess(), false, false, nullptr);
}

void UnityCommManager::ResetUnityScene(UnityScene scene) {
  auto chain = ResetSceneChain(scene);
  // The queue is cleared before the new chain is added, so the reset cannot be dropped by its own
  // clearing.
  ClearRequestQueue(false);
  AddProcessToQueue(std::move(chain), true, false, nullptr);
}

void UnityCommManager::ResetUnityScene(UnityScene scene, const ISceneLoadConfig* config) {
  const SceneLoadConfig* chains = config ? ChainsOf(config) : nullptr;
  if (!chains) {
    ResetUnityScene(scene);
    return;
  }
  auto chain = std::make_shared<EmptyParentProcess>();
  // The cars are unloaded ahead of the configuration's own reset steps. Unlike the plain reset,
  // this path does not clear the queue.
  Add(*chain, std::make_shared<UnityUnloadCarsProcess>());
  Add(*chain, chains->ResetSceneProcess());
  AddProcessToQueue(std::move(chain), true, false, nullptr);
}

// Queues a single step and no scene load, so CurrentUnityScene keeps its value.
void UnityCommManager::LoadViewFriendGarage(Vector3 position) {
  auto chain = std::make_shared<EmptyParentProcess>();
  Add(*chain, std::make_shared<UnityLoadViewFriendGarageProcess>(assetViewFriendGarage, position));
  AddProcessToQueue(std::move(chain), true, false, nullptr);
}

// Maps the city numbers 0 to 5 to their track members; for example 2 gives trackTokyo, while -1 or
// 6 gives null. Callers must also expect null for a listed city whose track is not set.
std::shared_ptr<RaceTrack> UnityCommManager::CurrentRaceTrack() const {
  switch (CurrentTrackCity) {
    case 0:
      return trackLosAngeles;
    case 1:
      return trackSydney;
    case 2:
      return trackTokyo;
    case 3:
      return trackLondon;
    case 4:
      return trackRio;
    case 5:
      return trackNewYork;
    default:
      return nullptr;
  }
}

// Files one bundle into the track per call, so a track with several bundles is built by passing
// the returned track back in. A null track is replaced by a new one, and the manager does not
// store it here: the caller must keep the result. Without an asset the track comes back unchanged.
std::shared_ptr<RaceTrack> UnityCommManager::LoadRaceTrack(std::shared_ptr<RaceTrack> track,
                                                           std::shared_ptr<UnityAsset> asset) {
  if (!track) track = std::make_shared<RaceTrack>();
  if (!asset) {
    JUVLog::Warning("UnityCommManager.LoadRaceTrack without a bundle");
    return track;
  }
  // The name may refer into the asset, so it must not be read after the asset is moved into the
  // track below.
  const std::string& name = asset->Filename();
  // The opening marker is tested first: a file name holding both markers goes to SetOpen, and one
  // holding neither counts as the main track bundle.
  if (name.find(UnityTexts::TrackOpeningMarker) != std::string::npos) {
    track->SetOpen(std::move(asset));
  } else if (name.find(UnityTexts::TrackExtrasMarker) != std::string::npos) {
    track->SetExtra(std::move(asset));
  } else {
    track->SetTrack(std::move(asset));
  }
  return track;
}
