// RaceTrack: one city's race track as the engine bridge keeps it: the three bundles of its
// environment (track, extra scenery, opening sequence) and the objects of the loaded track scene
// that the race scene directions switch on and off and place cameras and cars on. Plain data; it
// owns nothing: a scene object it refers to reads as null once the object is destroyed. Main
// thread only.
#pragma once

#include <memory>
#include <utility>

#include "engine/game_object.h"

class UnityAsset;

class RaceTrack {
 public:
  const std::shared_ptr<UnityAsset>& track() const { return track_; }
  void SetTrack(std::shared_ptr<UnityAsset> asset) { track_ = std::move(asset); }
  const std::shared_ptr<UnityAsset>& extra() const { return extra_; }
  void SetExtra(std::shared_ptr<UnityAsset> asset) { extra_ = std::move(asset); }
  const std::shared_ptr<UnityAsset>& open() const { return open_; }
  void SetOpen(std::shared_ptr<UnityAsset> asset) { open_ = std::move(asset); }

  Transform* trackMesh() const { return Get(trackMesh_); }
  void SetTrackMesh(Transform* t) { trackMesh_ = Of(t); }
  Transform* introOutroMesh() const { return Get(introOutroMesh_); }
  void SetIntroOutroMesh(Transform* t) { introOutroMesh_ = Of(t); }
  bool hasExtras() const { return hasExtras_; }
  void SetHasExtras(bool value) { hasExtras_ = value; }
  Transform* trackMeshExtra() const { return Get(trackMeshExtra_); }
  void SetTrackMeshExtra(Transform* t) { trackMeshExtra_ = Of(t); }
  Transform* introOutroMeshExtra() const { return Get(introOutroMeshExtra_); }
  void SetIntroOutroMeshExtra(Transform* t) { introOutroMeshExtra_ = Of(t); }
  Transform* mainCamera() const { return Get(mainCamera_); }
  void SetMainCamera(Transform* t) { mainCamera_ = Of(t); }
  Transform* introCamera() const { return Get(introCamera_); }
  void SetIntroCamera(Transform* t) { introCamera_ = Of(t); }
  Transform* outroCamera() const { return Get(outroCamera_); }
  void SetOutroCamera(Transform* t) { outroCamera_ = Of(t); }
  Transform* introCar() const { return Get(introCar_); }
  void SetIntroCar(Transform* t) { introCar_ = Of(t); }
  Transform* outroCar() const { return Get(outroCar_); }
  void SetOutroCar(Transform* t) { outroCar_ = Of(t); }
  Transform* carTrailer() const { return Get(carTrailer_); }
  void SetCarTrailer(Transform* t) { carTrailer_ = Of(t); }

 private:
  static Handle<GameObject> Of(Transform* t) { return t ? t->gameObject()->handle() : Handle<GameObject>(); }
  static Transform* Get(const Handle<GameObject>& h) {
    GameObject* object = h.Get();
    return object ? object->transform() : nullptr;
  }

  std::shared_ptr<UnityAsset> track_, extra_, open_;
  Handle<GameObject> trackMesh_, introOutroMesh_, trackMeshExtra_, introOutroMeshExtra_;
  Handle<GameObject> mainCamera_, introCamera_, outroCamera_, introCar_, outroCar_, carTrailer_;
  bool hasExtras_ = false;
};
