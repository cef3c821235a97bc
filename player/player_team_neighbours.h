// What the player store's team block asks of the subsystems above it: the turf-war event store
// (the running event of the team managers) and the game-services leader board of team points.
// Each is a ServiceSlot whose default has nothing to say (no running event, nothing submitted);
// the turf-war and social subsystems install their own at start-up, tests install recording
// ones. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/model_services.h"

class Car;
class TurfWarEventLeg;
class UserCar;
class VCTurfWarLoginSource;

// Told when a leg of a turf-war event begins and when the event's racing has ended (the home
// screen is one; VCTurfWarEventLegHelper tells it).
class ITurfWarEventHelperDelegate {
 public:
  virtual ~ITurfWarEventHelperDelegate() = default;
  virtual void EventLegBegan(const std::shared_ptr<TurfWarEventLeg>& leg) = 0;
  virtual void EventRacingEnded() = 0;
};

// Which of the player's cars may race a turf-war leg (VCTurfWarQualifyingUserCarsHelper): the
// user car ids of the last load, and one car checked against the leg of the live event.
class TurfWarQualifyingUserCars {
 public:
  using EligibleUserCarsComplete = std::function<void()>;
  virtual ~TurfWarQualifyingUserCars() = default;
  virtual const std::shared_ptr<const std::vector<int32_t>>& EligibleUserCarIDs() const = 0;
  // A new empty list; a holder of the old one keeps its contents.
  virtual void ClearEligibleUserCarIDs() = 0;
  // Rebuilds the list for the leg, then calls the completion once, before returning.
  virtual void LoadEligibleUserCarIDs(const TurfWarEventLeg* leg, const EligibleUserCarsComplete& onComplete) = 0;
  virtual bool IsUserCarIDEligible(const UserCar* car) const = 0;
};

// A listener's registration for the legs of one turf-war manager (VCTurfWarEventLegHelper).
class TurfWarEventLegListening {
 public:
  virtual ~TurfWarEventLegListening() = default;
  // Stops telling the listener anything; call before the listener goes.
  virtual void Remove() = 0;
};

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
  // The home screen's two helpers: the list of the player's cars that may race a leg, and the
  // listener's registration with the manager of that event type (0 the team event, 1 the racer
  // showdown). Null by default: without the turf-war subsystem no car is eligible and no leg
  // begins.
  virtual std::unique_ptr<TurfWarQualifyingUserCars> MakeQualifyingUserCarsHelper() { return nullptr; }
  virtual std::unique_ptr<TurfWarEventLegListening> MakeEventLegHelper(ITurfWarEventHelperDelegate* /*delegate*/,
                                                                       int32_t /*eventType*/) {
    return nullptr;
  }
};

class PlayerSocialLeaderboardService {
 public:
  virtual ~PlayerSocialLeaderboardService() = default;
  virtual void SubmitScore(int64_t /*score*/, const std::string& /*leaderboardID*/) {}
};

using PlayerTurfWarEventStore = ServiceSlot<PlayerTurfWarEventStoreService>;
using PlayerSocialLeaderboard = ServiceSlot<PlayerSocialLeaderboardService>;
