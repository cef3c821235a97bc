// The services of higher subsystems that the player's records and their rules call: the player
// store (change reports, friends, the current car), the session's presence, pricing, the
// mystery-box store, and the catalogue's level table and boost setting. Each defaults to an
// answer as if the service had nothing to say; the owning subsystem installs its implementation
// at start-up through ServiceSlot, tests install doubles. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/model_services.h"

class Friend;
class Level;
class SSUser;
class Team;
class TeamMember;
class User;
class UserCar;

// The signed-in player's store.
class PlayerStoreService {
 public:
  virtual ~PlayerStoreService() = default;
  // A change of one of the player's properties: its key, the old and the new value.
  virtual void NotifyObservers(std::string_view /*propertyKey*/,
                               const nlohmann::ordered_json& /*oldValue*/,
                               const nlohmann::ordered_json& /*newValue*/) {}
  virtual std::shared_ptr<User> SignedInUser() { return nullptr; }
  // Makes the other user a friend of the player; false when it already is one.
  virtual bool AddUserAsFriend(const std::shared_ptr<User>& /*other*/) { return false; }
  // Removes the friend through the server.
  virtual void RemoveFriend(const std::shared_ptr<Friend>& /*friendEntry*/) {}
  // Restarts the timers of the car's parts and kits that are still installing.
  virtual void UpdateUserCarData(const std::shared_ptr<UserCar>& /*car*/) {}
  virtual void SetCurrentUserCar(const std::shared_ptr<UserCar>& /*car*/, bool /*flag*/) {}
  // A new list of the team's members, ascending by rank.
  virtual std::vector<std::shared_ptr<TeamMember>> SortTeamMembersWithTeam(const Team& /*team*/) {
    return {};
  }
};

// Presence of friends and team members; the race room the player is in.
class SessionService {
 public:
  virtual ~SessionService() = default;
  virtual bool IsFriendOrTeamMemberOnline(const std::string& /*userId*/) { return false; }
  // The shared user of that id in the current race room; null outside a room or for another id.
  virtual std::shared_ptr<SSUser> RaceChatUserForUserID(const std::string& /*userId*/) {
    return nullptr;
  }
  // The base address of user assets (avatars); empty until the session knows it.
  virtual std::string userAssetBaseURLString() { return ""; }
};

// The A/B price rules of the pricing manager; unchanged values by default.
class PricingService {
 public:
  virtual ~PricingService() = default;
  virtual int32_t GetABModifiedRushCostNumberFromOriginalRushCost(int32_t cost) { return cost; }
  virtual int32_t GetABModifiedCarPriceFromOriginalPrice(int32_t price) { return price; }
};

// The mystery boxes on offer.
class MysteryBoxService {
 public:
  virtual ~MysteryBoxService() = default;
  // A box the store does not know counts as expired.
  virtual bool IsMysteryBoxExpired(int32_t /*mysteryBoxId*/) { return true; }
};

// The level table and the settings in force, as the player's rules ask for them.
class PlayerCatalogueLookup {
 public:
  virtual ~PlayerCatalogueLookup() = default;
  // The number of the level the total is in (the last level's above the table, 0 without one).
  virtual int32_t LevelForXP(int64_t /*xp*/) { return 0; }
  // The level the total is in, and the one whose threshold it last passed; null outside.
  virtual std::shared_ptr<Level> LevelModelForXP(int32_t /*xp*/) { return nullptr; }
  virtual std::shared_ptr<Level> PreviousLevelForXP(int32_t /*xp*/) { return nullptr; }
  // GameSettings.CarBoostPercent.
  virtual double CarBoostPercent() { return 0; }
};
