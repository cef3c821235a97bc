// The world map's modes (WorldMapStates) and the state objects of the map's state machine: one
// per mode, the campaign with a sub-state per city state, and the first state that opens the
// first page. A state holds the manager only while it is current and observes notifications
// only then; every change runs Exit (and so CleanUp) on the old state before Enter on the new
// one. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/notification_center.h"

class WorldMapManager;
class WorldMapSideBarView;

// 0 campaign, 1 drivers' challenge, 2 multiplayer, 3 turf war, 4 racer showdown, 5 shipyard.
enum class WorldMapStates : int32_t {
  Campaign = 0,
  DriversChallenge = 1,
  Multiplayer = 2,
  TurfWar = 3,
  RacerShowdown = 4,
  Shipyard = 5,
};

class WorldMapAbstractState : public NotificationObserver {
 public:
  ~WorldMapAbstractState() override = default;
  virtual void OnMapLoaded() {}
  // Leaves the state: CleanUp.
  virtual void Exit() { CleanUp(); }
  // Stops observing and forgets the manager.
  virtual void CleanUp();
  virtual void Enter(WorldMapManager* manager) { manager_ = manager; }
  WorldMapManager* manager() const { return manager_; }

 protected:
  // The view's side bar when it came from that prefab, else the side bar the view makes from
  // it (null, logged, when the prefab is missing); configured for the city.
  WorldMapSideBarView* ShowSideBar(const char* prefabPath, int32_t cityIndex);

  WorldMapManager* manager_ = nullptr;
};

// Opens the first page and then the mode of the player's city.
class WorldMapInitializeState : public WorldMapAbstractState {
 public:
  void Enter(WorldMapManager* manager) override;
  // Shown once per installation.
  void CheckToShowWorldMapExplanation(int32_t cityIndex);
};

// Resolves the city's sub-state on every entry and page change.
class WorldMapCampaignState : public WorldMapAbstractState {
 public:
  void Enter(WorldMapManager* manager) override;
  void OnMapLoaded() override;
  virtual void ConfigureSideBar() {}
};

class WorldMapCampaignLockedState : public WorldMapCampaignState {
 public:
  void ConfigureSideBar() override;
};

class WorldMapCampaignInProgressState : public WorldMapCampaignState {
 public:
  void ConfigureSideBar() override;
};

class WorldMapCampaignCompleteState : public WorldMapCampaignState {
 public:
  void ConfigureSideBar() override;
};

class WorldMapDriversChallengeState : public WorldMapAbstractState {
 public:
  void Enter(WorldMapManager* manager) override;
  void OnMapLoaded() override;
  void ConfigureSideBar();
};

class WorldMapMultiplayerState : public WorldMapAbstractState {
 public:
  void Enter(WorldMapManager* manager) override;
  void OnMapLoaded() override;
};

// Observes the turf-war notifications while current and keeps its side bar.
class WorldMapTurfWarBaseState : public WorldMapAbstractState {
 public:
  void Enter(WorldMapManager* manager) override;
  void Exit() override;
  virtual void TurfWarStateChanged(const NSNotification& /*notification*/) {}

 protected:
  WorldMapSideBarView* sideBar_ = nullptr;
};

class WorldMapTurfWarState : public WorldMapTurfWarBaseState {
 public:
  void Enter(WorldMapManager* manager) override;
  void OnMapLoaded() override;
  void TurfWarStateChanged(const NSNotification& notification) override;
};

class WorldMapRacerShowdownState : public WorldMapTurfWarBaseState {
 public:
  void Enter(WorldMapManager* manager) override;
  void OnMapLoaded() override;
  void TurfWarStateChanged(const NSNotification& notification) override;
};

class WorldMapShipyardState : public WorldMapAbstractState {
 public:
  void Enter(WorldMapManager* manager) override;
};
