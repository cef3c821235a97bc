// What the scene layer needs of the engine bridge above it: about race tracks, the current race
// track, its city and a push of the track's bundles to the front of the download queue; for the
// visit-garage view, the current garage or showroom environment, the friend garage's load and the
// loads of a car into a given car sprite (each answering its request id). The defaults are
// neutral (no track, city -1, nothing pushed, no environment, nothing loaded, id 0); start-up
// installs the bridge's answer through ServiceSlot<RaceTrackServices>, tests install their own.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"

#include "model/model_services.h"

class CarSprite;
class RaceTrack;
class SSUserCar;
class UserCar;

// What a car load into a given sprite asks for besides the car and the sprite.
struct SpriteCarLoad {
  std::string materialName;
  std::string cubeMapMode;
  bool racing = false;
  bool reportProgress = false;
  bool placeOnGround = false;
  int32_t layer = 0;
};

class RaceTrackServices {
 public:
  virtual ~RaceTrackServices() = default;
  virtual std::shared_ptr<RaceTrack> CurrentRaceTrack() const { return nullptr; }
  virtual int32_t CurrentTrackCity() const { return -1; }
  virtual void PrioritizeTrackDownload() {}
  // The loaded garage or showroom environment, or null.
  virtual GameObject* CurrentEnvironment() const { return nullptr; }
  // Queues the friend garage's environment at the position; SceneAssetLoadedNotification follows.
  virtual void LoadViewFriendGarage(Vector3 /*position*/) {}
  // Queue the load of the car into the sprite and answer its request id (0: refused, nothing
  // queued); CarLoadedNotification or CarLoadFailedNotification follows with the definition.
  virtual int32_t LoadUserCarForCarSprite(std::shared_ptr<UserCar> /*car*/, CarSprite* /*sprite*/,
                                          const SpriteCarLoad& /*load*/) {
    return 0;
  }
  virtual int32_t LoadSSUserCarForCarSprite(std::shared_ptr<SSUserCar> /*car*/,
                                            CarSprite* /*sprite*/, const SpriteCarLoad& /*load*/) {
    return 0;
  }
};
