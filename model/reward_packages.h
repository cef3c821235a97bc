// Small reward and offer models: boost packages, daily log-in bonuses and drivers'-challenge
// rewards around their records; CarRelatedPayload, the car and balances of a garage reply; and
// CustomCar, a ready-made car offer (a catalogue car with colour, parts, wheel and tyre) built
// from a starter pack or from explicit parts, which can build the matching owned car. Main
// thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/model_class.h"
#include "model/model_services.h"
#include "model/splash_screen_item.h"
#include "records/mission_records.h"
#include "records/store_records.h"

class Car;
class CarColor;
class CarPart;
class EnginePart;
class SSUserCar;
class StarterPack;
class Tire;
class UserCar;
class Wheel;

class BoostPackage {
 public:
  BoostPackage() = default;
  explicit BoostPackage(const MiniDataTypes::MiniBoostPackage& record) : record_(record) {}
  int32_t BoostPackageID() const { return record_.get_boost_package_id(); }
  int32_t Coins() const { return record_.get_coins(); }
  int32_t Points() const { return record_.get_points(); }
  int32_t Quantity() const { return record_.get_quantity(); }

 private:
  MiniDataTypes::MiniBoostPackage record_;
};

class DriversChallengeReward {
 public:
  DriversChallengeReward() = default;
  explicit DriversChallengeReward(const MiniDataTypes::MiniDriversChallengeReward& record)
      : record_(record) {}
  int32_t CarClassID() const { return record_.get_car_class_id(); }
  int32_t RoundID() const { return record_.get_round_id(); }
  int32_t CoinReward() const { return record_.get_coin_reward(); }

 private:
  MiniDataTypes::MiniDriversChallengeReward record_;
};

class DailyLoginBonus : public ISplashScreenItem {
 public:
  DailyLoginBonus() = default;
  explicit DailyLoginBonus(const MiniDataTypes::MiniDailyLoginBonus& record) : record_(record) {}
  int32_t DailyLoginBonusID() const { return record_.get_daily_login_bonus_id(); }
  int32_t Day() const { return record_.get_day(); }
  int32_t RewardID() const { return record_.get_reward_id(); }
  int32_t RewardType() const { return record_.get_reward_type(); }
  int32_t Quantity() const { return record_.get_quantity(); }

  bool RequiresUA() const override { return false; }
  std::optional<std::string> ViewedID() const override { return viewedId_; }
  void SetViewedID(std::optional<std::string> id) override { viewedId_ = std::move(id); }
  bool HasBeenViewed() const override { return viewed_; }
  void SetHasBeenViewed(bool viewed) override { viewed_ = viewed; }
  std::optional<std::string> ImageURLWithVersion() override { return std::nullopt; }
  std::optional<std::string> ImageFilePath() const override { return std::nullopt; }
  int32_t ImageVersion() const override { return 0; }

 private:
  MiniDataTypes::MiniDailyLoginBonus record_;
  std::optional<std::string> viewedId_;
  bool viewed_ = false;
};

// The part of a garage reply that concerns one car: the car as the server holds it and the
// player's two balances, mapped from the reply's `UserCar`, `coins` and `points`.
class CarRelatedPayload : public MappedObject {
 public:
  VELOCARE_MAPPED_CLASS(CarRelatedPayload)
  static void RegisterModelClass();

  std::shared_ptr<::UserCar> UserCar;
  int32_t CoinsBalance = 0;
  int32_t PointsBalance = 0;
};

// What a custom car is built into; the player state installs the builders.
struct CustomCarParts {
  std::shared_ptr<Car> car;
  std::shared_ptr<CarColor> color;
  std::vector<std::shared_ptr<CarPart>> carParts;
  std::vector<std::shared_ptr<EnginePart>> engineParts;
  std::shared_ptr<Wheel> wheel;
  int32_t wheelSize = 0;
  std::shared_ptr<Tire> tire;
};
class CustomCarBuildService {
 public:
  virtual ~CustomCarBuildService() = default;
  // A new owned car with these parts; null until the player state installs its builder.
  virtual std::shared_ptr<UserCar> BuildUserCar(const CustomCarParts& /*parts*/) { return nullptr; }
  // The race server's record of the owned car.
  virtual std::shared_ptr<SSUserCar> SsUserCarForUserCar(const UserCar& /*car*/) { return nullptr; }
};
using CustomCarBuilder = ServiceSlot<CustomCarBuildService>;

class CustomCar {
 public:
  CustomCar() = default;
  // The offer of a starter pack: its car, paint, parts, wheel, tyre and boosts, its prices in
  // gems. Items the catalogue lacks are skipped; a later single item replaces an earlier one.
  explicit CustomCar(std::shared_ptr<::StarterPack> pack);
  CustomCar(int32_t carId, int32_t bodyColorId, const std::vector<std::shared_ptr<CarPart>>& carParts,
            const std::vector<std::shared_ptr<EnginePart>>& engineParts,
            std::shared_ptr<::Wheel> wheel, int32_t wheelSize, std::shared_ptr<::Tire> tire);

  // With a car (CarID above 0) a new owned car on every read, kept as the last built; without
  // one whatever was set.
  std::shared_ptr<::UserCar> UserCar();
  void SetUserCar(std::shared_ptr<::UserCar> car) { userCar_ = std::move(car); }
  std::shared_ptr<SSUserCar> SsUserCar();
  void SetSsUserCar(std::shared_ptr<SSUserCar> car) { ssUserCar_ = std::move(car); }
  // The catalogue car of CarID, asked anew.
  std::shared_ptr<::Car> Car() const;

  std::shared_ptr<::StarterPack> StarterPack;
  std::vector<std::shared_ptr<CarPart>> CarParts;
  std::vector<std::shared_ptr<EnginePart>> EngineParts;
  std::shared_ptr<::Wheel> Wheels;
  std::shared_ptr<::Tire> Tires;
  int32_t CarID = 0;
  int32_t BoostLeft = 0;
  int32_t BodyColorID = 0;
  int32_t WheelSize = 0;
  int64_t ExpirationDate = 0;
  float CoinPrice = 0.0F;
  float CoinPriceAdjusted = 0.0F;
  float PointPrice = 0.0F;
  float PointPriceAdjusted = 0.0F;

 private:
  std::shared_ptr<::UserCar> userCar_;
  std::shared_ptr<SSUserCar> ssUserCar_;
};
