/*
 * Connects three service interfaces to the one UnityCommManager, so code that knows only the
 * interfaces reaches the manager. The adapters hold no state of their own: each call fetches the
 * shared instance and forwards to it or reads its current fields. The install functions at the end
 * put a single long-lived adapter into each slot and return the installation to the caller.
 */
#include "app/unity/unity_bridge_install.h"

#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_helper.h"
#include "model/model_services.h"
#include "app/unity/steps/scene_step_texts.h"
#include "scene/views/visit_racer_garage_view.h"

// Both sides keep their own copy of the layer and object names. Changing one alone would leave the
// view looking for an object the bridge loads under another name, so a mismatch stops the build.
static_assert(VisitGarageTexts::GarageLayerName == SceneStepTexts::FriendGarageLayerName &&
                  VisitGarageTexts::EnvironmentRootName == SceneStepTexts::FriendGarageObjectName,
              "the visit-garage view finds the friend garage the bridge loads");

void UnityCommManagerSceneBridge::LoadUnityScene(UnityScene scene, const ISceneLoadConfig* config) {
  UnityCommManager::SharedInstance().LoadUnityScene(scene, config);
}

void UnityCommManagerSceneBridge::ResetUnityScene(UnityScene scene,
                                                  const ISceneLoadConfig* config) {
  UnityCommManager::SharedInstance().ResetUnityScene(scene, config);
}

// Read from the manager at each call, so the answer follows scene changes.
UnityScene UnityCommManagerSceneBridge::CurrentUnityScene() const {
  return UnityCommManager::SharedInstance().CurrentUnityScene;
}

void UnityCommManagerSceneBridge::ClearRequestQueue(bool all) {
  UnityCommManager::SharedInstance().ClearRequestQueue(all);
}

// Shares ownership of the manager's shownCar, so the result stays valid if the manager later shows
// another car; it is null when none is set.
std::shared_ptr<Car> UnityCommManagerSceneBridge::LastShowroomCar() const {
  return UnityCommManager::SharedInstance().shownCar;
}

std::shared_ptr<UserCar> UnityCommManagerSceneBridge::LastPlayerCar() const {
  return UnityCommManager::SharedInstance().shownUserCar;
}

void UnityCommManagerAssetServices::UIMIndividualAssetDownloadSuccess(const std::string& url) {
  UnityCommManager::SharedInstance().UIMIndividualAssetDownloadSuccess(url);
}

// This interface carries the scene as a plain integer, unlike the scene bridge, which uses
// UnityScene.
int32_t UnityCommManagerAssetServices::CurrentUnityScene() const {
  return UnityCommManager::SharedInstance().CurrentUnityScene;
}

std::string UnityCommManagerAssetServices::UnitySceneToString(int32_t scene) const {
  return UnityHelper::UnitySceneToString(scene);
}

std::shared_ptr<UnityAsset> UnityCommManagerAssetServices::AssetCubeMap(
    const std::string& sceneName) const {
  const auto& cubeMaps = UnityCommManager::SharedInstance().assetCubeMaps;
  const auto it = cubeMaps.find(sceneName);
  // Uses find rather than indexing, so asking for an unknown scene adds no entry. Null means
  // either no entry or an entry filed with a null asset.
  return it == cubeMaps.end() ? nullptr : it->second;
}

std::shared_ptr<RaceTrack> UnityCommManagerTrackServices::CurrentRaceTrack() const {
  return UnityCommManager::SharedInstance().CurrentRaceTrack();
}

int32_t UnityCommManagerTrackServices::CurrentTrackCity() const {
  return UnityCommManager::SharedInstance().CurrentTrackCity;
}

void UnityCommManagerTrackServices::PrioritizeTrackDownload() {
  UnityCommManager::SharedInstance().PrioritizeTrackDownload();
}

// The pointer is borrowed from a handle and gives no ownership, so callers should ask again rather
// than keep it across a scene change.
GameObject* UnityCommManagerTrackServices::CurrentEnvironment() const {
  return UnityCommManager::SharedInstance().environmentObject.Get();
}

void UnityCommManagerTrackServices::LoadViewFriendGarage(Vector3 position) {
  UnityCommManager::SharedInstance().LoadViewFriendGarage(position);
}

int32_t UnityCommManagerTrackServices::LoadUserCarForCarSprite(std::shared_ptr<UserCar> car,
                                                               CarSprite* sprite,
                                                               const SpriteCarLoad& load) {
  // The fields of load are unpacked by position, so their order must follow the manager's
  // parameter list; swapped neighbouring flags could still compile. The returned number is the
  // manager's, unchanged.
  return UnityCommManager::SharedInstance().LoadUserCarForCarSprite(
      std::move(car), sprite, load.materialName, load.cubeMapMode, load.racing,
      load.reportProgress, load.placeOnGround, load.layer);
}

int32_t UnityCommManagerTrackServices::LoadSSUserCarForCarSprite(std::shared_ptr<SSUserCar> car,
                                                                 CarSprite* sprite,
                                                                 const SpriteCarLoad& load) {
  // Takes the same load fields in the same order as the call for the player's own car, so a new
  // field needs adding in both places.
  return UnityCommManager::SharedInstance().LoadSSUserCarForCarSprite(
      std::move(car), sprite, load.materialName, load.cubeMapMode, load.racing,
      load.reportProgress, load.placeOnGround, load.layer);
}

SlotInstallation<RaceTrackServices> InstallUnityCommManagerTrackServices() {
  // A function-local static is built on the first call and lives until the program exits, so the
  // slot never refers to a dead object. Calling again installs the same instance.
  static UnityCommManagerTrackServices services;
  return ServiceSlot<RaceTrackServices>::InstallScoped(services);
}

SlotInstallation<UnitySceneBridge> InstallUnityCommManagerSceneBridge() {
  static UnityCommManagerSceneBridge bridge;
  // Goes through UnitySceneBridge's own installer instead of a ServiceSlot; the static again
  // outlives the installation.
  return UnitySceneBridge::InstallScoped(bridge);
}

SlotInstallation<AssetServices> InstallUnityCommManagerAssetServices() {
  static UnityCommManagerAssetServices services;
  // The installation is returned rather than dropped, leaving its lifetime to the caller.
  return ServiceSlot<AssetServices>::InstallScoped(services);
}
