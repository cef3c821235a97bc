/*
 * Queues the steps that bring up the race scene on a parent process, without running them. The
 * engine bridge's race-scene slot leads to LoadRaceScene, which either hands the whole job to the
 * active tutorial or appends scene, track, camera, cars, scene director, lobby notice and overlay
 * dismissal in that order. The track and the car are read while the chain is built, but the lobby
 * is looked up only when its step runs. A missing track or car shortens the chain instead of
 * stopping it.
 */
#include "debug/race/race_debug_manager.h"

#include <memory>
#include <string>

#include "app/abstract_process.h"
#include "app/execute_block_process.h"
#include "app/unity/steps/dismiss_unity_overlay_process.h"
#include "app/unity/steps/unity_load_race_track_objects_process.h"
#include "app/unity/steps/unity_load_race_track_process.h"
#include "app/unity/steps/unity_load_scene_process.h"
#include "app/unity/steps/unity_load_user_car_process.h"
#include "app/unity/steps/unity_set_cam_operator_process.h"
#include "app/unity/steps/unity_set_scene_director_process.h"
#include "app/unity/unity_bridge_slots.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_helper.h"
#include "app/unity/unity_texts.h"
#include "campaign/tutorial/tutorial_manager.h"
#include "foundation/juv_log.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/room/race_lobby_manager.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "player/user_data_manager.h"
#include "scene/camera/black_screen_cam_operator.h"
#include "scene/direction/race_scene_directions.h"

namespace {

// The player's slot of the race scene.
constexpr int32_t kPlayerSlot = 2;

// One value fills all three trailing flags of the car step, so a car here has them all on or all
// off. Material and environment names are the same for each slot.
std::shared_ptr<UnityLoadUserCarProcess> RaceCarLoad(const std::shared_ptr<UserCar>& car,
                                                     int32_t position, bool flags) {
  return std::make_shared<UnityLoadUserCarProcess>(
      car, position, std::string(UnityTexts::CarMaterialName),
      std::string(UnityTexts::RaceEnvironmentName), flags, flags, flags);
}

}  // namespace

RaceDebugManager& RaceDebugManager::SharedInstance() {
  static RaceDebugManager instance;
  return instance;
}

const std::function<void()>& RaceDebugManager::SceneLoadedAction() {
  // The lobby is fetched inside the action, not when the chain is built, because it may have
  // opened or closed by the time the step runs. With no lobby or no lobby manager the step does
  // nothing.
  static const std::function<void()> action = [] {
    RaceChallengeLobby* lobby = RaceChallengeManager::SharedInstance().raceLobbyView();
    if (!lobby) return;
    if (RaceLobbyManager* manager = lobby->LobbyManager()) manager->SetUnitySceneIsLoaded(true);
  };
  return action;
}

void RaceDebugManager::LoadRaceScene(EmptyParentProcess& parent, UnityScene /*scene*/) {
  TutorialManager& tutorial = TutorialManager::SharedInstance();
  // The tutorial fills the same parent, so returning here keeps a second set of steps from being
  // appended after its own.
  if (tutorial.isTutorialActive()) {
    tutorial.LoadTutorialScene(parent);
    return;
  }
  parent.AddChildProcess(std::make_shared<UnityLoadSceneProcess>(UnityScenes::kRace));
  // Without a current track both track steps are left out, since the objects step belongs to a
  // loaded track. With a track, a car and the default loadMode the chain has 8 steps; with neither
  // track nor car it has 5.
  if (std::shared_ptr<RaceTrack> track = UnityCommManager::SharedInstance().CurrentRaceTrack()) {
    parent.AddChildProcess(std::make_shared<UnityLoadRaceTrackProcess>(std::move(track)));
    parent.AddChildProcess(std::make_shared<UnityLoadRaceTrackObjectsProcess>());
  }
  parent.AddChildProcess(
      std::make_shared<UnitySetCamOperatorProcess>(std::make_shared<BlackScreenCamOperator>()));

  // The player's car, when there is one: a car step without a car would fail the chain.
  const std::shared_ptr<UserCar> car = BusinessExtension::UserBusinessExtension::CurrentUserCar(
      UserDataManager::SharedInstance().User().get());
  if (!car) {
    JUVLog::Error("RaceDebugManager: the player has no current car; the race scene loads without it");
  } else {
    // The default of -1 skips this, so just the player's slot gets a car. With 0 the same car is
    // queued three times: slots 0 and 1 with the flags on, then slot 2 with them off.
    if (loadMode == 0) {
      parent.AddChildProcess(RaceCarLoad(car, 0, true));
      parent.AddChildProcess(RaceCarLoad(car, 1, true));
    }
    parent.AddChildProcess(RaceCarLoad(car, kPlayerSlot, false));
  }
  // Queued after the cars, so the start-position reset follows their loading.
  parent.AddChildProcess(
      std::make_shared<UnitySetSceneDirectorProcess>(std::make_shared<ResetRaceSceneDirection>()));
  // Comes after the steps that build the scene, so the lobby is not told too early that its scene
  // is loaded.
  parent.AddChildProcess(std::make_shared<ExecuteBlockProcess>("", "", SceneLoadedAction()));
  // The loading overlay goes, as at the end of the race scene's reset: nothing else takes it
  // down when a race room is joined from another scene.
  parent.AddChildProcess(std::make_shared<DismissUnityOverlayProcess>(true));
}

void RaceDebugManager::InstallRaceSceneSteps() {
  // This assignment replaces whatever the slot held, so a wrapper around the steps has to be
  // installed afterwards. The manager is looked up at each call.
  UnityBridge().LoadRaceScene = [](EmptyParentProcess& parent, UnityScene scene) {
    SharedInstance().LoadRaceScene(parent, scene);
  };
}
