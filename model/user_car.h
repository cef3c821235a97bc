// UserCar: the player's copy of a catalogue car with everything that hangs on it (body parts,
// engine, wheels and tyres, race statistics, paint, wrap, plate, locks, delivery and pink-slip
// state), and UserCarRaceStat, one race statistic of it. The property names are the server's
// JSON keys (first letter lower-cased); the mapper links the engine, kits and wheels back to the
// car. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/base_data.h"
#include "model/catalogue_interfaces.h"
#include "foundation/game_timer.h"
#include "foundation/model_class.h"

class Car;
class ICarDelivery;
class User;
class UserCarPart;
class UserEngine;
class WheelAndTireConfiguration;
class UserCar;

class UserCarRaceStat : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(UserCarRaceStat)
  // The car when this is a practice statistic, or a head-to-head one.
  std::weak_ptr<UserCar> UserCarPractice;
  std::weak_ptr<UserCar> UserCarZorvex;
  double Et = 0.0;
  double Rt = 0.0;
  double Ts = 0.0;
  int32_t UserCarRaceStatID = 0;

  void MarkInitialised() override { Init(); }
  static void RegisterModelClass();
};

class UserCar : public BaseData, public IIdentifiableObject {
 public:
  VELOCARE_MAPPED_CLASS(UserCar)

  std::vector<std::shared_ptr<UserCarRaceStat>> PracticeRaceStats;
  std::vector<std::shared_ptr<UserCarRaceStat>> ZorvexRaceStats;
  // The owning player; set by the player record when the car is added to it.
  std::weak_ptr<::User> User;
  // Installed or not, in the order rows were added.
  std::vector<std::shared_ptr<UserCarPart>> UserCarParts;
  std::shared_ptr<::UserEngine> UserEngine;
  std::optional<std::string> PlateNumber;
  std::shared_ptr<::WheelAndTireConfiguration> WheelAndTireConfiguration;
  int64_t PurchaseStartDate = 0;
  double BestET = 0.0;
  int32_t BodyColorID = 0;
  int32_t BuyBackCost = 0;
  int32_t CarID = 0;
  // Server seconds at which the delivery of a bought car completes.
  double DeliveredDate = 0.0;
  int32_t ImgVersion = 0;
  bool Lock = false;
  int32_t Losses = 0;
  double SpeedRating = 0.0;
  int32_t UserCarID = 0;
  int32_t Wins = 0;
  int32_t WinStreakCount = 0;
  bool IsPaintLocked = false;
  bool IsAeroLocked = false;
  bool IsWrapLocked = false;
  bool IsUnique = false;
  int32_t WrapID = 0;
  // Present while the car is lost in a pink-slip race.
  std::optional<GameTimer::DateTime> LostPinkSlipDate;
  bool NeedsRegistration = false;

  std::string ObjectID() const override { return std::to_string(UserCarID); }
  std::string Type() const override;
  int32_t ID() const override { return UserCarID; }
  int32_t EnumID() const override { return UserCarID; }

  int32_t DeliveryTimeCost() const { return 0; }
  // The catalogue car of CarID.
  std::shared_ptr<::Car> Deliverable() const;
  std::shared_ptr<ICarDelivery> CreateDeliveryService() const;

  bool IsOwned() const { return !LostPinkSlipDate.has_value(); }
  // The installed wheel's lock; false (logged) for a car without its wheels.
  bool AreWheelsLocked() const;
  // LostPinkSlipDate, or the earliest date-time for a car still owned.
  GameTimer::DateTime LostPinkSlipDateSortable() const;
  // DeliveredDate minus the game clock, never below 0.
  virtual double RemainingDeliveryTime() const;
  bool IsBeingDelivered() const { return RemainingDeliveryTime() > 0; }
  // A negative value brings the delivery forward.
  void AdjustPurchaseDate(int32_t seconds) { DeliveredDate += seconds; }

  void AddUserCarPartsObject(std::shared_ptr<UserCarPart> part);
  void RemoveUserCarPartsObject(const std::shared_ptr<UserCarPart>& part);
  void AddUserCarParts(const std::vector<std::shared_ptr<UserCarPart>>& parts);
  void RemoveUserCarParts(const std::vector<std::shared_ptr<UserCarPart>>& parts);

  void MarkInitialised() override { Init(); }
  static void RegisterModelClass();
};
