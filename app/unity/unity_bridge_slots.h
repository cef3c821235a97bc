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
class IRewardCar;
class SSUser;
class SSUserCar;
class UserCar;

// The two cars of the drivers' challenge being raced.
struct DriversChallengeCars {
  std::shared_ptr<SSUserCar> OpponentSSUserCar;
  std::shared_ptr<SSUserCar> UserSSUserCar;
};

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
  // The same for a campaign race and for a drivers' challenge.
  std::function<void(bool loaded)> SetRaceLobbySceneIsLoadedForCampaign;
  std::function<void(bool loaded)> SetRaceLobbySceneIsLoadedForDriversChallenge;
  // When the race lobby is open, set up and still in its multiplayer idle state, shows its
  // idle-user element for the user and answers true; otherwise does nothing and answers false.
  std::function<bool(const std::shared_ptr<SSUser>& user)> ShowRaceLobbyIdleUser;
  // The owned-car form of a reward car (teams), or null.
  std::function<std::shared_ptr<UserCar>(const IRewardCar& rewardCar)> UserCarFromRewardCar;
  // The computer opponent's car of the current campaign round (race engine), or null.
  std::function<std::shared_ptr<SSUserCar>()> CurrentCampaignAIUserCar;
  // The cars of the drivers' challenge being raced, or none.
  std::function<std::optional<DriversChallengeCars>()> DriversChallengeCurrentChallengeInfo;
};

// The process's slots.
UnityBridgeSlots& UnityBridge();
