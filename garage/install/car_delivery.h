// CarDelivery: the delivery job of one bought car. It buys the car through the game server,
// delivers it when the delivery manager's timer fires (or at once after a rush or a reduction
// that uses up the time), and buys back a car lost in a pink-slip race. Each reply that succeeds
// puts the server's car and balances into the player store; a reply that fails, or that does not
// hold the job's car, changes nothing. The screens that follow a purchase are held weakly: one
// closed before the reply is not called. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/installer_interfaces.h"

class CarRelatedPayload;

namespace CarDeliveryTexts {
inline constexpr std::string_view DeliveryType = "CarDelivery";
// The delivery id: prefix, separator, the car's UserCarID.
inline constexpr std::string_view DeliveryPrefix = "CarDelivery";
inline constexpr std::string_view DeliverySeparator = "_";
inline constexpr std::string_view DeliveredMission = "CarDelivered";
inline constexpr std::string_view DeliveredTitleKey = "GARAGE_CAR_DELIVERED_TITLE";
inline constexpr std::string_view DeliveredMessageKey = "GARAGE_CAR_DELIVERED_MESSAGE";
inline constexpr std::string_view BannerIdentifierPrefix = "usercar_";
inline constexpr std::string_view BannerIdentifierSuffix = "_delivered";
inline constexpr std::string_view BannerImage = "car_delivered_icon";
inline constexpr std::string_view NotificationPrefix = "Your ";
inline constexpr std::string_view NotificationSuffix = " has been delivered";
inline constexpr std::string_view ScheduleDiagnostic = "Scheduling the delivery notification of ";
// A delivered car of this class (its name in upper case) unlocks the achievement.
inline constexpr std::string_view AchievementClassName = "PRO DRAG";
inline constexpr std::string_view AchievementID = "velocare.achievement.pro_drag_owner";
// The error domain of a purchase whose reply could not be taken.
inline constexpr std::string_view ReplyErrorDomain = "CarDelivery";
}  // namespace CarDeliveryTexts

class CarDelivery final : public ICarDelivery {
 public:
  static constexpr const char* CarPurchaseFailedNotification = "CarPurchaseFailedNotification";
  static constexpr const char* CarRushDeliveredNotification = "CarRushDeliveredNotification";
  static constexpr const char* CarDeliveredNotification = "CarDeliveredNotification";
  static constexpr const char* PinkSlipCarDeliveredNotification =
      "PinkSlipCarDeliveredNotification";
  static constexpr const char* PinkSlipCarDeliveryFailedNotification =
      "PinkSlipCarDeliveryFailedNotification";
  // Code of the Error a purchase reports when the reply does not hold the bought car.
  static constexpr int32_t UnusableReplyCode = -1;

  explicit CarDelivery(std::shared_ptr<UserCar> car);

  // The delivery prefix and separator followed by the car's ObjectID.
  static std::string GenerateInstallationIDFromUserInstallableOnUserCar(const UserCar& car);

  std::string ObjectID() const override;
  std::string Type() const { return std::string(CarDeliveryTexts::DeliveryType); }
  int32_t ID() const { return 0; }
  int32_t EnumID() const { return 0; }
  std::shared_ptr<UserCar> UserDeliverable() const override { return car_; }

  void Purchase(int32_t currency, const std::vector<std::weak_ptr<IDeliveryDelegate>>& delegates,
                TorvikConstants::Locations location) override;
  void RushDelivery(IDeliveryDelegate& delegate) override;
  void BuyBackCar() override;
  void Deliver(IDeliveryDelegate& delegate) override;
  void ReduceDeliveryTime(int32_t seconds, IDeliveryDelegate& delegate) override;
  double CalculateDeliveryTime() const override;
  void ScheduleNotification(GameTimer::DateTime date) override;

 private:
  using Delegates = std::vector<std::weak_ptr<IDeliveryDelegate>>;
  // Takes the bought car: added to the player's cars with the balances, made the last and the
  // current car; the class achievement when it is of that class.
  void Update(const CarRelatedPayload& payload);
  void FailPurchase(const Delegates& delegates, const Error& error);
  std::string MakeAndModel() const;

  std::shared_ptr<UserCar> car_;
};
