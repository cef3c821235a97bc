// The scene load configurations screens hand to the screen stack when a scene must be loaded or
// reset in a way other than its plain steps: the mystery-box item preview, the turf-war prize
// car, the dealership and upgrade deep links, and the world map's repair, campaign, drivers'
// challenge and turf-war entries. Each keeps only its constructor arguments and builds a new
// chain on every call from the engine bridge's state at that moment. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/unity/scene_load_config.h"

class IInventoryItemMysteryBoxListable;
class UserCar;

// Previews a mystery-box prize in the garage: a stock car, a reward car, or an inventory item on
// the player's car (or on a car it fits).
class MysteryBoxItemPreviewLoadConfig : public SceneLoadConfig {
 public:
  explicit MysteryBoxItemPreviewLoadConfig(std::shared_ptr<IInventoryItemMysteryBoxListable> item)
      : item(std::move(item)) {}
  UnityScene UnitySceneInst() const override { return UnityScenes::kGarage; }
  std::shared_ptr<EmptyParentProcess> LoadSceneProcess() const override;
  std::shared_ptr<EmptyParentProcess> ResetSceneProcess() const override;
  // Adds the steps that show the item's car (and the item on it) to the chain.
  void GetCarLoadingProcess(EmptyParentProcess& parent) const;

  std::shared_ptr<IInventoryItemMysteryBoxListable> item;
};

// Shows a turf-war prize car (a reward-car listable) in the garage.
class PrizeCarSceneLoadConfig : public SceneLoadConfig {
 public:
  explicit PrizeCarSceneLoadConfig(std::shared_ptr<IInventoryItemMysteryBoxListable> listable)
      : listable(std::move(listable)) {}
  UnityScene UnitySceneInst() const override { return UnityScenes::kGarage; }
  std::shared_ptr<EmptyParentProcess> LoadSceneProcess() const override;
  std::shared_ptr<EmptyParentProcess> ResetSceneProcess() const override;

  std::shared_ptr<IInventoryItemMysteryBoxListable> listable;
};

// Opens the dealership at a node; aborts an abortable running request first.
class VCDealershipSceneLoadConfig : public SceneLoadConfig {
 public:
  VCDealershipSceneLoadConfig() = default;
  VCDealershipSceneLoadConfig(std::string path, int32_t id) : path(std::move(path)), id(id) {}
  UnityScene UnitySceneInst() const override { return UnityScenes::kGarage; }
  std::shared_ptr<EmptyParentProcess> LoadSceneProcess() const override;
  std::shared_ptr<EmptyParentProcess> ResetSceneProcess() const override;

  std::string path;
  int32_t id = 0;
};

// Opens an upgrade screen on the player's current car; aborts an abortable running request
// first.
class UpgradesSceneLoadConfig : public SceneLoadConfig {
 public:
  UpgradesSceneLoadConfig() = default;
  UpgradesSceneLoadConfig(std::string path, std::string host)
      : path(std::move(path)), host(std::move(host)) {}
  UnityScene UnitySceneInst() const override { return UnityScenes::kGarage; }
  std::shared_ptr<EmptyParentProcess> LoadSceneProcess() const override;
  std::shared_ptr<EmptyParentProcess> ResetSceneProcess() const override;

  std::string path;
  std::string host;
};

// Shows a car in the garage for repair.
class WorldMapRepairSceneLoadConfig : public SceneLoadConfig {
 public:
  explicit WorldMapRepairSceneLoadConfig(std::shared_ptr<UserCar> car) : car(std::move(car)) {}
  UnityScene UnitySceneInst() const override { return UnityScenes::kGarage; }
  std::shared_ptr<EmptyParentProcess> LoadSceneProcess() const override;
  std::shared_ptr<EmptyParentProcess> ResetSceneProcess() const override;

  std::shared_ptr<UserCar> car;
};

// The race scene of a world-map race; a load and a reset build the same chain.
class WorldMapRaceLoadConfig : public SceneLoadConfig {
 public:
  UnityScene UnitySceneInst() const override;
  std::shared_ptr<EmptyParentProcess> LoadSceneProcess() const override {
    return GetLoadSceneProcess();
  }
  std::shared_ptr<EmptyParentProcess> ResetSceneProcess() const override {
    return GetLoadSceneProcess();
  }
  virtual std::shared_ptr<EmptyParentProcess> GetLoadSceneProcess() const = 0;
};

class WorldMapCampaignLoadConfig : public WorldMapRaceLoadConfig {
 public:
  std::shared_ptr<EmptyParentProcess> GetLoadSceneProcess() const override;
};

class WorldMapDriversChallengeLoadConfig : public WorldMapRaceLoadConfig {
 public:
  std::shared_ptr<EmptyParentProcess> GetLoadSceneProcess() const override;
};

class WorldMapTurfWarLoadConfig : public WorldMapRaceLoadConfig {
 public:
  std::shared_ptr<EmptyParentProcess> GetLoadSceneProcess() const override;
};
