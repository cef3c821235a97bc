// The engine request queue put in place of the lower folders' bridge interfaces: the screen
// stack's scene requests (UnitySceneBridge), the bundle downloads' and cars' questions
// (AssetServices: cached URLs, the current scene, scene names, cube maps) and the scene layer's
// track questions (RaceTrackServices: the current track, its city, the track's download push) go
// to UnityCommManager. The composition root keeps the installations for the whole run. Main
// thread only.
#pragma once

#include "car/assets/asset_services.h"
#include "foundation/slot_installation.h"
#include "scene/tracks/race_track_services.h"
#include "ui/screens/unity_scene_bridge.h"

class UnityCommManagerSceneBridge : public UnitySceneBridge {
 public:
  void LoadUnityScene(UnityScene scene, const ISceneLoadConfig* config) override;
  void ResetUnityScene(UnityScene scene, const ISceneLoadConfig* config) override;
  UnityScene CurrentUnityScene() const override;
  void ClearRequestQueue(bool all) override;
  std::shared_ptr<Car> LastShowroomCar() const override;
  std::shared_ptr<UserCar> LastPlayerCar() const override;
};

class UnityCommManagerAssetServices : public AssetServices {
 public:
  void UIMIndividualAssetDownloadSuccess(const std::string& url) override;
  int32_t CurrentUnityScene() const override;
  std::string UnitySceneToString(int32_t scene) const override;
  std::shared_ptr<UnityAsset> AssetCubeMap(const std::string& sceneName) const override;
};

class UnityCommManagerTrackServices : public RaceTrackServices {
 public:
  std::shared_ptr<RaceTrack> CurrentRaceTrack() const override;
  int32_t CurrentTrackCity() const override;
  void PrioritizeTrackDownload() override;
  GameObject* CurrentEnvironment() const override;
  void LoadViewFriendGarage(Vector3 position) override;
  int32_t LoadUserCarForCarSprite(std::shared_ptr<UserCar> car, CarSprite* sprite,
                                  const SpriteCarLoad& load) override;
  int32_t LoadSSUserCarForCarSprite(std::shared_ptr<SSUserCar> car, CarSprite* sprite,
                                    const SpriteCarLoad& load) override;
};

[[nodiscard]] SlotInstallation<UnitySceneBridge> InstallUnityCommManagerSceneBridge();
[[nodiscard]] SlotInstallation<RaceTrackServices> InstallUnityCommManagerTrackServices();
[[nodiscard]] SlotInstallation<AssetServices> InstallUnityCommManagerAssetServices();
