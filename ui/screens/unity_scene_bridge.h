// What the screen stack asks of the engine bridge: load or reset a scene (with an optional load
// configuration), the scene the engine has now, and clearing the engine's request queue. The
// engine request queue installs its implementation at start-up; until then the recording
// default keeps each request (and answers the last scene loaded or reset). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/slot_installation.h"
#include "ui/screens/screen_types.h"

// What a screen hands over when its scene needs more than the plain per-scene load.
class ISceneLoadConfig {
 public:
  virtual ~ISceneLoadConfig() = default;
  virtual UnityScene UnitySceneInst() const = 0;
};

class Car;
class UserCar;

class UnitySceneBridge {
 public:
  // Posted by the engine bridge when a scene has loaded.
  static constexpr const char* kUnitySceneLoadedNotification = "UnitySceneLoadedNotification";

  virtual ~UnitySceneBridge() = default;
  virtual void LoadUnityScene(UnityScene scene, const ISceneLoadConfig* config);
  virtual void ResetUnityScene(UnityScene scene, const ISceneLoadConfig* config);
  virtual UnityScene CurrentUnityScene() const { return current_; }
  virtual void ClearRequestQueue(bool all);
  // The catalogue car last loaded into the showroom, and the player's car last loaded into the
  // scene; none until one is.
  virtual std::shared_ptr<Car> LastShowroomCar() const { return nullptr; }
  virtual std::shared_ptr<UserCar> LastPlayerCar() const { return nullptr; }

  // One recorded request: "load:2", "reset:2" (with "+config" when one was given), "clear:0".
  const std::vector<std::string>& requests() const { return requests_; }
  void ClearRecord() { requests_.clear(); }

  // The installed bridge, or the recording default.
  static UnitySceneBridge& Get();
  static UnitySceneBridge& Default();
  [[nodiscard]] static SlotInstallation<UnitySceneBridge> InstallScoped(UnitySceneBridge& bridge) {
    return SlotInstallation<UnitySceneBridge>(Installed(), bridge);
  }

 private:
  static UnitySceneBridge*& Installed();
  std::vector<std::string> requests_;
  UnityScene current_ = UnityScenes::kNone;
};
