/*
 * Buys, delivers, rushes and buys back a car, with the server's reply as the source of the car and
 * the balances. Each request's callback holds the job through a shared pointer, and PayloadForCar
 * must accept the reply before anything is stored. After that the job swaps its own car for the
 * server's, so later steps work on the stored one. A purchase reports to its delegates, while
 * deliveries and buy-backs are announced through the notification center. Deliver is the common
 * end of a rush and of a time reduction that uses up the wait.
 */
#include "garage/install/car_delivery.h"

#include <any>
#include <utility>

#include "api/vc_web_user_car_requests.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "foundation/string_x.h"
#include "garage/install/base_installer.h"
#include "garage/install/installer_platform.h"
#include "model/car.h"
#include "model/car_class.h"
#include "model/reward_packages.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "net/vc_web_sync_action_requests.h"
#include "player/notification_scheduler.h"
#include "player/player_car_neighbours.h"
#include "player/player_store_prompts.h"
#include "player/user_data_manager.h"

using Json = nlohmann::ordered_json;

namespace {

// The reply's payload when it holds this car (the same UserCarID, or for a purchase the same
// catalogue car); none, logged, otherwise.
std::optional<CarRelatedPayload> PayloadForCar(const Json& reply, const UserCar& car,
                                               bool sameModelOnly) {
  std::optional<CarRelatedPayload> payload = BaseInstaller::ReadCarRelatedPayload(reply);
  if (!payload) return std::nullopt;
  const UserCar& returned = *payload->UserCar;
  // A purchase compares the catalogue car: buying model 31 accepts a reply with car 900 of model
  // 31. The other operations concern a car already owned, so car 901 is refused when 900 was asked
  // for, even if the model is the same.
  const bool matches =
      sameModelOnly ? returned.CarID == car.CarID : returned.UserCarID == car.UserCarID;
  if (!matches) {
    JUVLog::Error("A car delivery's reply names car " + std::to_string(returned.UserCarID) +
                  " (model " + std::to_string(returned.CarID) + ") instead of " +
                  std::to_string(car.UserCarID) + " (model " + std::to_string(car.CarID) +
                  "); nothing is applied");
    return std::nullopt;
  }
  return payload;
}

std::shared_ptr<User> Player() {
  auto user = UserDataManager::SharedInstance().SignedInUser();
  if (!user) JUVLog::Error("A car delivery's reply came without a signed-in player");
  return user;
}

void ForEachLive(const std::vector<std::weak_ptr<IDeliveryDelegate>>& delegates,
                 const std::function<void(IDeliveryDelegate&)>& call) {
  for (const auto& weak : delegates) {
    // Locking keeps the delegate alive for the length of the call; one that has gone since the
    // request is passed over.
    if (const auto delegate = weak.lock()) call(*delegate);
  }
}

// Delivery reports to no delegate; what a rush hands on after its reply.
IDeliveryDelegate& NoDelegate() {
  struct Silent final : IDeliveryDelegate {
    void PurchasingDeliverable(IDeliveryService&) override {}
    void PurchasedDeliverable(IDeliveryService&) override {}
    void PurchaseFailed(IDeliveryService&, const Error&) override {}
  };
  // Static, so the returned reference stays valid after the function ends.
  static Silent silent;
  return silent;
}

}  // namespace

CarDelivery::CarDelivery(std::shared_ptr<UserCar> car) : car_(std::move(car)) {}

std::string CarDelivery::GenerateInstallationIDFromUserInstallableOnUserCar(const UserCar& car) {
  return std::string(CarDeliveryTexts::DeliveryPrefix) + std::string(CarDeliveryTexts::DeliverySeparator) + car.ObjectID();
}

std::string CarDelivery::ObjectID() const {
  return car_ ? GenerateInstallationIDFromUserInstallableOnUserCar(*car_) : std::string();
}

std::string CarDelivery::MakeAndModel() const {
  return car_ ? BaseInstaller::MakeAndModelOf(*car_) : std::string();
}

void CarDelivery::Purchase(int32_t currency, const Delegates& delegates,
                           TorvikConstants::Locations location) {
  const auto model = car_ ? BusinessExtension::UserCarBusinessExtension::Car(*car_) : nullptr;
  if (!model) {
    JUVLog::Error("A car delivery has no catalogue car to buy; nothing is bought");
    FailPurchase(delegates, Error(std::string(CarDeliveryTexts::ReplyErrorDomain), UnusableReplyCode));
    return;
  }
  // Needs a job already owned by a shared pointer, otherwise this throws. The callbacks' copies
  // keep the job alive until the server answers.
  const std::shared_ptr<IDeliveryService> self = shared_from_this();
  VCWebUserCarRequests::BuyCar(
      *model, car_->BodyColorID, static_cast<CurrencyType>(currency), location,
      [self, delegates](const Json& reply) {
        auto& job = static_cast<CarDelivery&>(*self);
        const auto payload = PayloadForCar(reply, *job.car_, true);
        // The player is checked here as well because Update merely returns without one, and the
        // delegates would then be told of a purchase that was not stored.
        if (!payload || !UserDataManager::SharedInstance().SignedInUser()) {
          job.FailPurchase(delegates, Error(std::string(CarDeliveryTexts::ReplyErrorDomain), UnusableReplyCode));
          return;
        }
        job.Update(*payload);
        ForEachLive(delegates, [&](IDeliveryDelegate& d) { d.PurchasedDeliverable(job); });
      },
      [self, delegates](const Error& error) {
        static_cast<CarDelivery&>(*self).FailPurchase(delegates, error);
      });
  // Announces only that the request is under way; the result reaches the delegates from one of the
  // two callbacks.
  ForEachLive(delegates, [&](IDeliveryDelegate& d) { d.PurchasingDeliverable(*this); });
}

void CarDelivery::FailPurchase(const Delegates& delegates, const Error& error) {
  // The failure travels with the notice, so that a screen listening to it can say why.
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(CarPurchaseFailedNotification, error);
  ForEachLive(delegates, [&](IDeliveryDelegate& d) { d.PurchaseFailed(*this, error); });
}

void CarDelivery::Update(const CarRelatedPayload& payload) {
  const auto user = Player();
  if (!user) return;
  // From here on the job stands for the server's car, so the ids used below are the server's.
  car_ = payload.UserCar;
  BaseInstaller::AddStoredCar(*user, car_);
  BusinessExtension::UserBusinessExtension::UpdateUserCoinsAndPoints(*user, payload.CoinsBalance,
                                                                     payload.PointsBalance);
  user->LastUserCarID = car_->UserCarID;
  user->LastUserCarID = car_->UserCarID;
  const auto model = BusinessExtension::UserCarBusinessExtension::Car(*car_);
  const auto carClass = model ? model->CarClass() : nullptr;
  // Both names are lower-cased before the comparison, so case does not matter; a car without a
  // model or a class skips the achievement.
  if (carClass &&
      StringX::AsciiLower(carClass->Name()) == StringX::AsciiLower(CarDeliveryTexts::AchievementClassName)) {
    InstallerPlatform::Get().UnlockAchievement(std::string(CarDeliveryTexts::AchievementID));
  }
  // Comes after the car was added to the player's cars, because it names the car only by its id.
  UserDataManager::SharedInstance().SetCurrentUserCarWithUserCarID(car_->UserCarID);
}

double CarDelivery::CalculateDeliveryTime() const {
  // The remaining time is scaled by a thousand: 90 becomes 90000.0. Without a car the result is 0.
  return car_ ? car_->RemainingDeliveryTime() * 1000.0 : 0.0;
}

void CarDelivery::Deliver(IDeliveryDelegate& /*delegate*/) {
  if (!car_) return;
  // Cleared before the mission, banner and notification go out, so whoever reacts to them sees the
  // car without a running delivery.
  car_->PurchaseStartDate = 0;
  const auto model = BusinessExtension::UserCarBusinessExtension::Car(*car_);
  PlayerMissionQueueService& missions = PlayerMissionQueue::Get();
  // Without a catalogue model the mission event still goes out, with 0 as the class.
  missions.QueueMissionNotification(std::string(CarDeliveryTexts::DeliveredMission),
                                    model ? model->CarClassID() : 0, "", 0.0f, 1);
  missions.StartMissionQueue();
  // The player's setting silences only the banner; the mission event and the notification below
  // are sent either way.
  if (UserDataManager::SharedInstance().userSettings().NotiCarDelivery) {
    RepairBanner::Get().ShowWithTitle(Localization::Get(std::string(CarDeliveryTexts::DeliveredTitleKey)),
                                      Localization::Get(std::string(CarDeliveryTexts::DeliveredMessageKey)),
                                      std::string(CarDeliveryTexts::BannerIdentifierPrefix) +
                                          std::to_string(car_->UserCarID) +
                                          std::string(CarDeliveryTexts::BannerIdentifierSuffix),
                                      std::string(CarDeliveryTexts::BannerImage));
  }
  // Carries the job itself, not the car. std::any returns a value only as its exact stored type,
  // so a listener must ask for the pointer type that shared_from_this gives.
  NSNotificationCenter::DefaultCenter().PostNotification(CarDeliveredNotification, nullptr,
                                                         std::any(shared_from_this()));
}

void CarDelivery::ReduceDeliveryTime(int32_t seconds, IDeliveryDelegate& delegate) {
  if (!car_) return;
  // The sign is turned so that a positive argument shortens the wait: with 100 left, 60 leaves 40
  // and only tells the delegate, while 100 or more delivers at once.
  car_->AdjustPurchaseDate(-seconds);
  if (car_->RemainingDeliveryTime() <= 0) {
    Deliver(delegate);
  } else {
    delegate.PurchasedDeliverable(*this);
  }
}

void CarDelivery::RushDelivery(IDeliveryDelegate& /*delegate*/) {
  if (!car_) return;
  // The cost is taken before the reply, so the player sees it at once; an accepted reply then
  // overwrites the balance with the server's figure.
  if (const auto user = UserDataManager::SharedInstance().SignedInUser()) {
    user->SetPoints(user->Points() -
                    BusinessExtension::UserCarBusinessExtension::DeliveryGemRushCost(*car_));
  }
  const std::shared_ptr<IDeliveryService> self = shared_from_this();
  // No failure callback: the request is retried or the session restarted, which re-arms the
  // delivery; the gems taken here stay until a reply carries the balances.
  VCWebSyncActionRequests::RushCarDelivery(
      *car_,
      [self](const Json& reply) {
        auto& job = static_cast<CarDelivery&>(*self);
        const auto payload = PayloadForCar(reply, *job.car_, false);
        // Player is asked only when there is a payload, so one null check covers both failures and
        // a bad reply is not logged a second time as a missing player.
        const auto user = payload ? Player() : nullptr;
        if (!user) return;
        // Has to precede Deliver, which clears the start date on the job's car: with the old car
        // still in place, the stored one would keep its date.
        job.car_ = payload->UserCar;
        BaseInstaller::ReplaceStoredCar(*user, job.car_);
        BusinessExtension::UserBusinessExtension::UpdateUserCoinsAndPoints(
            *user, payload->CoinsBalance, payload->PointsBalance);
        NSNotificationCenter::DefaultCenter().PostNotification(CarRushDeliveredNotification);
        job.Deliver(NoDelegate());
      },
      nullptr);
}

void CarDelivery::BuyBackCar() {
  if (!car_) return;
  const std::shared_ptr<IDeliveryService> self = shared_from_this();
  VCWebUserCarRequests::BuyBackPinkSlipCar(
      *car_,
      [self](const Json& reply) {
        auto& job = static_cast<CarDelivery&>(*self);
        const auto payload = PayloadForCar(reply, *job.car_, false);
        const auto user = payload ? Player() : nullptr;
        // A refused reply, a missing player and a failed request end in the same notification, so
        // a listener needs only one failure path.
        if (!user) {
          NSNotificationCenter::DefaultCenter().PostNotification(
              PinkSlipCarDeliveryFailedNotification);
          return;
        }
        BusinessExtension::UserBusinessExtension::UpdateUserCoinsAndPoints(
            *user, payload->CoinsBalance, payload->PointsBalance);
        job.car_ = payload->UserCar;
        BaseInstaller::ReplaceStoredCar(*user, job.car_);
        // Carries the car, where the notification in Deliver carries the job. Deliver is not
        // called here, so a buy-back brings no mission event and no delivery banner.
        NSNotificationCenter::DefaultCenter().PostNotification(PinkSlipCarDeliveredNotification,
                                                               nullptr, std::any(job.car_));
      },
      [](const Error&) {
        NSNotificationCenter::DefaultCenter().PostNotification(
            PinkSlipCarDeliveryFailedNotification);
      });
}

void CarDelivery::ScheduleNotification(GameTimer::DateTime date) {
  if (!car_) return;
  const std::string makeAndModel = MakeAndModel();
  Debug::Log(std::string(CarDeliveryTexts::ScheduleDiagnostic) + makeAndModel);
  // The delivery's ObjectID identifies the notification; its prefix keeps it apart from the plain
  // car id.
  NotificationScheduler::SharedInstance().ScheduleOfflineNotification(
      ObjectID(),
      std::string(CarDeliveryTexts::NotificationPrefix) + makeAndModel + std::string(CarDeliveryTexts::NotificationSuffix), date);
}
