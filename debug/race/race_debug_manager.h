// RaceDebugManager: the race scene's default steps, as the engine bridge builds scenes 3 and 30
// without a load configuration: scene 30, the current city's track and its objects, a black
// camera, the player's current car in the player's slot 2 (and in slots 0 and 1 too when loadMode
// is 0), the start-position reset, a step that tells the open race lobby its scene is loaded and
// the loading overlay's dismissal. While the first-run tutorial is active the tutorial builds the chain instead. The
// manager only appends steps; the caller runs them. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/screens/screen_types.h"

class EmptyParentProcess;

class RaceDebugManager {
 public:
  static RaceDebugManager& SharedInstance();

  // The scene asked for is not used: the race scene is always scene 30.
  void LoadRaceScene(EmptyParentProcess& parent, UnityScene scene);

  // 0 also loads the player's car into slots 0 and 1; nothing in the game changes it.
  int32_t loadMode = -1;

  // Makes LoadRaceScene the engine bridge's race-scene steps (the composition root calls it
  // before the tutorial wraps them).
  static void InstallRaceSceneSteps();

 private:
  RaceDebugManager() = default;
  // The last step's action, made on the first load and reused.
  static const std::function<void()>& SceneLoadedAction();
};
