// What the player store's team block asks of the subsystems above it: the turf-war event store
// (the running event of the team managers) and the game-services leader board of team points.
// Each is a ServiceSlot whose default has nothing to say (no running event, nothing submitted);
// the turf-war and social subsystems install their own at start-up, tests install recording
// ones. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/model_services.h"

class Car;
class VCTurfWarLoginSource;

// The running event of a turf-war manager and the first city of that event.
struct PlayerTurfWarCurrentEvent {
  // 0 team event, 1 racer showdown (a solo event).
  int32_t EventType = 0;
  int32_t TurfWarEventID = 0;
  int32_t FirstTurfWarCityID = 0;
};

class PlayerTurfWarEventStoreService {
 public:
  virtual ~PlayerTurfWarEventStoreService() = default;
  // The current event of the manager of that event type; none without one.
  virtual std::optional<PlayerTurfWarCurrentEvent> CurrentEventOfType(int32_t /*eventType*/) {
    return std::nullopt;
  }
  // The current event of the first manager whose event is live; none without one.
  virtual std::optional<PlayerTurfWarCurrentEvent> FindManagerWithCurrentEventIfLive() {
    return std::nullopt;
  }
  // The first manager whose event is live, as the one turf-war interface; null without one. The
  // manager's running leg carries its restrictions and eligible car ids.
  virtual VCTurfWarLoginSource* ManagerWithCurrentEventIfLive() { return nullptr; }
  // The manager of that event type (0 team event, 1 racer showdown); null without one.
  virtual VCTurfWarLoginSource* ManagerOfType(int32_t /*eventType*/) { return nullptr; }
  // Whether a team event, or a racer showdown, is live.
  virtual bool IsTurfWarLive() { return false; }
  virtual bool IsSinglePlayerShowdownLive() { return false; }
  // Whether the car may race the manager's current leg.
  virtual bool IsCarEligibleForCurrentTurfWarEventLeg(VCTurfWarLoginSource& /*manager*/,
                                                      const Car& /*car*/) {
    return false;
  }
};

class PlayerSocialLeaderboardService {
 public:
  virtual ~PlayerSocialLeaderboardService() = default;
  virtual void SubmitScore(int64_t /*score*/, const std::string& /*leaderboardID*/) {}
};

using PlayerTurfWarEventStore = ServiceSlot<PlayerTurfWarEventStoreService>;
using PlayerSocialLeaderboard = ServiceSlot<PlayerSocialLeaderboardService>;
