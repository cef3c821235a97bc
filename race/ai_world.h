// What the computer-opponent rules need of the catalogue, the player's store and the car
// builder, which sit above or beside the race engine; the application registers one at start-up
// (tests pass their own).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "race/ai_records.h"

class SSUser;
class SSUserCar;
class SSUserCarAI;

class AIWorld {
 public:
  // A catalogue car as the opponent rules see it.
  struct CatalogueCar {
    int32_t CarID = 0;
    double MinET = 0;
    double MaxET = 0;
    std::vector<int32_t> StockColorIDs;
  };

  // The computer racer of a campaign mission, as the catalogue configures it.
  struct MissionAIRacer {
    std::string Name;
    int32_t CarID = 0;  // 0: none
    int32_t CarColorID = 0;
    int32_t WheelsID = 0;
    std::vector<int32_t> CarPartIDs;
  };

  virtual ~AIWorld() = default;

  // Every catalogue car.
  virtual std::vector<CatalogueCar> Cars() const = 0;

  // The purchasable catalogue cars with MinET <= targetET <= MaxET.
  virtual std::vector<CatalogueCar> PurchasableCarsWithinTargetET(double targetET) const = 0;
  // A catalogue car by id, if the catalogue has it.
  virtual std::optional<CatalogueCar> CarByID(int32_t carID) const = 0;
  // The signed-in player's experience and street credits.
  virtual int32_t PlayerXp() const = 0;
  virtual int32_t PlayerStreetCredits() const = 0;
  // The catalogue car of the player's current car, if the player has one and it can be bought.
  virtual std::optional<CatalogueCar> PlayerCurrentPurchasableCar() const = 0;
  // The computer car record of the player's current car, if there is one.
  virtual std::optional<AICarRecord> PlayerCurrentCarRecord() const = 0;
  // Builds a new owned car of that catalogue car and colour for the user (none: no owner), and
  // returns its computer car record (horsepower, torque, weight, speed rating filled in).
  virtual std::optional<AICarRecord> BuildCarForUser(int32_t carID, int32_t colorID,
                                                     const std::optional<std::string>& userID) = 0;
  // CarBuilder.BuildAICar: the colour when it is one of the car's stock or global colours, else
  // the car's first stock colour.
  virtual std::optional<AICarRecord> BuildAICar(int32_t carID, int32_t colorID,
                                                const std::string& userID) = 0;
  // Fits those catalogue parts to the built car (one per part category, replacing the part of
  // that category; unknown ids skipped) and sets the record's parts from the car's part map.
  virtual void FitCatalogueParts(AICarRecord& record, const std::vector<int32_t>& partIDs) = 0;
  // The computer racer of the player's current campaign round; none without a current round.
  virtual std::optional<MissionAIRacer> CurrentRoundAIRacer() const = 0;
  // The sizes of that wheel for that car, smallest first.
  virtual std::vector<double> WheelSizes(int32_t wheelID, int32_t carID) const = 0;
  // Removes a built car from its owner.
  virtual void RemoveUserCar(int64_t userCarID) = 0;

  // The live-race records a race is made of. Without a player store (the defaults) there is no
  // player record, and a built car's record carries only what its AICarRecord says.
  // The signed-in player's user record (SSUserHelper.SsUserForUser); null without a player.
  virtual std::shared_ptr<SSUser> PlayerSSUser() const { return nullptr; }
  // The record of the player's current car (SSUserCar.SsUserCarForUserCar); null without one.
  virtual std::shared_ptr<SSUserCar> PlayerCurrentSSUserCar() const { return nullptr; }
  // A fresh computer car record of a car built here (SSUserCar.SsUserCarAIForUserCar), with its
  // race physics; null when the car is not known (any more).
  virtual std::shared_ptr<SSUserCarAI> SsUserCarAIForBuiltCar(int64_t /*userCarID*/) const {
    return nullptr;
  }
};
