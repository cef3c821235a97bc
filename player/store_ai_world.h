// StoreAIWorld: the computer-opponent rules' view of the game (AIWorld) over the loaded static
// data, the player store and the car builder. The composition root sets one on the shared
// AIManager at start-up, so that race rooms, campaign rounds and drivers' challenges get their
// opponents' cars from the catalogue and the player's values.
//
// The cars it builds stay here until removed: a car built for the computer user joins that
// local user's cars (the user marked local-only and initialised, made on first use); a car built
// for nobody has no UserCarID of its own and is keyed here by a negative number instead. Each
// built car is found again by the UserCarID of its record. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "race/ai_world.h"

class Car;
class CarColor;
class User;
class UserCar;

class StoreAIWorld : public AIWorld {
 public:
  std::vector<CatalogueCar> Cars() const override;
  std::vector<CatalogueCar> PurchasableCarsWithinTargetET(double targetET) const override;
  std::optional<CatalogueCar> CarByID(int32_t carID) const override;
  int32_t PlayerXp() const override;
  int32_t PlayerStreetCredits() const override;
  std::optional<CatalogueCar> PlayerCurrentPurchasableCar() const override;
  std::optional<AICarRecord> PlayerCurrentCarRecord() const override;
  std::optional<AICarRecord> BuildCarForUser(int32_t carID, int32_t colorID,
                                             const std::optional<std::string>& userID) override;
  std::optional<AICarRecord> BuildAICar(int32_t carID, int32_t colorID,
                                        const std::string& userID) override;
  void FitCatalogueParts(AICarRecord& record, const std::vector<int32_t>& partIDs) override;
  std::optional<MissionAIRacer> CurrentRoundAIRacer() const override;
  std::vector<double> WheelSizes(int32_t wheelID, int32_t carID) const override;
  void RemoveUserCar(int64_t userCarID) override;
  std::shared_ptr<SSUser> PlayerSSUser() const override;
  std::shared_ptr<SSUserCar> PlayerCurrentSSUserCar() const override;
  std::shared_ptr<SSUserCarAI> SsUserCarAIForBuiltCar(int64_t userCarID) const override;

  // The built cars still kept, for tests and the log.
  size_t BuiltCarCount() const { return built_.size(); }
  // The local computer user of that id, or null before a car was built for it.
  std::shared_ptr<User> LocalUser(const std::string& userID) const;

 private:
  using Builder = std::shared_ptr<UserCar> (*)(const std::shared_ptr<Car>&,
                                               const std::shared_ptr<CarColor>&,
                                               const std::shared_ptr<User>&);
  std::optional<AICarRecord> Build(Builder builder, int32_t carID, int32_t colorID,
                                   const std::optional<std::string>& userID);
  std::shared_ptr<User> LocalUserFor(const std::string& userID);

  std::map<std::string, std::shared_ptr<User>> localUsers_;
  std::map<int64_t, std::shared_ptr<UserCar>> built_;
  int64_t nextOwnerlessKey_ = -1;
};
