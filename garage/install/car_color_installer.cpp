/*
 * Sends a paint request and, once the reply has been accepted, tells the delegate and queues the
 * mission event. The request's callback keeps the installer alive until the reply, so the
 * installer must be owned by a shared pointer.
 */
#include "garage/install/car_color_installer.h"

#include "api/vc_web_user_car_requests.h"
#include "foundation/juv_log.h"
#include "garage/install/part_installer.h"
#include "model/car_color.h"
#include "model/user_car.h"
#include "player/notification_scheduler.h"
#include "player/player_car_neighbours.h"

namespace {
// The paint category's id, the value of the paint purchase's mission event.
constexpr float kPaintCategory = 78.0f;
}  // namespace

// The base is initialised first and gets a copy of the pointer; only then is the parameter moved
// into the member.
CarColorInstaller::CarColorInstaller(std::shared_ptr<CarColor> color, std::shared_ptr<UserCar> car)
    : BaseInstaller(color, std::move(car)), color_(std::move(color)) {}

void CarColorInstaller::Purchase(IInstallationDelegate& delegate) {
  // Locking the weak pointer gives null for an installer that is not shared, where
  // shared_from_this would throw.
  auto self = weak_from_this().lock();
  if (!self || !color_ || !Car()) {
    JUVLog::Error("A paint installer must be shared and hold a colour and a car; nothing is sent");
    return;
  }
  // The car's id is taken when the request is sent, and the delegate is looked up again on the
  // reply because it may be gone by then.
  VCWebUserCarRequests::PaintUserCar(
      *Car(), *color_,
      [self, held = HeldInstallationDelegate(delegate), carId = CarID()](const Json& reply) {
        if (!Update(reply, carId, static_cast<BaseInstaller&>(*self))) return;
        if (IInstallationDelegate* target = held.get()) target->PurchasedInstallable(*self);
        PlayerMissionQueueService& missions = PlayerMissionQueue::Get();
        missions.QueueMissionNotification(std::string(GarageInstallerTexts::PartPurchasedMission), 0,
                                          std::string(GarageInstallerTexts::PartCategoryProperty), kPaintCategory, 1);
        missions.StartMissionQueue();
      },
      [](const Error&) {});
  delegate.PurchasingInstallable(*this);
}

void CarColorInstaller::ScheduleNotification(GameTimer::DateTime date) {
  if (!color_ || !Car()) return;
  // The installation id serves as the notification's identifier.
  NotificationScheduler::SharedInstance().ScheduleOfflineNotification(
      ObjectID(),
      color_->ListingName() + std::string(GarageInstallerTexts::PaintNotificationJoin) + MakeAndModelOfCar(), date);
}
