// Scene layouts: a scene may name one layout class, which its controller builds by name (through
// SceneClassRegistry) with the scene's two cars once the scene has loaded. A layout does its work
// when it is made. RaceStartSceneLayout puts the cars on the start line and drops two heavy
// objects on low-end devices; RaceTrackSceneLayout loads the current track's extra scenery on
// capable devices, waiting for the download when the bundle is not cached yet. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "car/assets/asset_manager.h"
#include "engine/game_object.h"

class AssetToDownload;
class CarSprite;
class UnityAsset;

class ISceneLayout {
 public:
  virtual ~ISceneLayout() = default;
  virtual void LayoutScene() = 0;
};

class AbstractSceneLayout : public ISceneLayout {
 public:
  AbstractSceneLayout(CarSprite* car0, CarSprite* car1);
  AbstractSceneLayout(const AbstractSceneLayout&) = delete;
  AbstractSceneLayout& operator=(const AbstractSceneLayout&) = delete;

  Handle<CarSprite> car0;
  Handle<CarSprite> car1;
};

// Inside a concrete layout's class: its class name as the class-name registry knows it.
#define SCENE_LAYOUT_CLASS(Name) static constexpr std::string_view kClassName = #Name;

class RaceStartSceneLayout : public AbstractSceneLayout {
 public:
  SCENE_LAYOUT_CLASS(RaceStartSceneLayout)
  RaceStartSceneLayout(CarSprite* car0, CarSprite* car1);
  // The cars' holders on their start positions (an absent car is skipped with a warning); on a
  // low-CPU or low-memory device the two heavy objects destroyed when found.
  void LayoutScene() override;
};

class RaceTrackSceneLayout : public AbstractSceneLayout {
 public:
  SCENE_LAYOUT_CLASS(RaceTrackSceneLayout)
  RaceTrackSceneLayout(CarSprite* car0, CarSprite* car1);
  // Nothing on a low-CPU or low-memory device or without a current track (or its extra asset);
  // a cached bundle is loaded at once, else the layout waits for its download job and pushes the
  // track's bundles to the front of the queue.
  void LayoutScene() override;
  // Every finished download job: only the extra bundle's URL and version end the wait.
  void ExtraAssetsLoaded(const std::shared_ptr<AssetToDownload>& job);
  void LoadExtraAsset();
  // True while subscribed to the asset manager's finished jobs.
  bool waiting() const { return waiting_; }

  std::shared_ptr<UnityAsset> extraAsset;
  std::string extraAssetUrl;

 private:
  int32_t extraVersion_ = 0;
  bool waiting_ = false;
  AssetManager::AssetLoadedSubscription subscription_;
};
