// What the engine bridge asks of folders above it (lobby, campaign, debug) and of the player
// store's campaign cars. The composition root, or a test, fills these
// slots; an empty slot answers as if its owner had nothing to say (no steps, no challenge, no
// cars, no lobby). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/screens/screen_types.h"

class Car;
class EmptyParentProcess;

struct UnityBridgeSlots {
  // The debug race loader's steps of the race scenes 3 and 30, added to the chain.
  std::function<void(EmptyParentProcess& process, UnityScene scene)> LoadRaceScene;
  // The catalogue car id of the running drivers' challenge, or none.
  std::function<std::optional<int32_t>()> DriversChallengeCarID;
  // The catalogue cars of the campaign rounds not yet collected (the player store's
  // AllCarsForRoundsUncollected; start-up installs it).
  std::function<std::vector<std::shared_ptr<Car>>()> AllCarsForRoundsUncollected;
  // Tells the race lobby (when one is open) that its race scene is loaded.
  std::function<void(bool loaded)> SetRaceLobbySceneIsLoaded;
};

// The process's slots.
UnityBridgeSlots& UnityBridge();
