/*
 * Carries a car from the purchase to the handover, with timers keyed by the job's ObjectID.
 * Purchase checks the price and enters this manager as the job's delegate; PurchasedDeliverable
 * then starts the timer, whose callback ends in FinishDelivery. Rushing and reducing look the
 * running timer up by id, take the job out of it, drop the timer and leave the rest to the job,
 * which gets this manager passed along. Notifications announce the steps up to the start of the
 * delivery.
 */
#include "player/car_delivery_manager.h"

#include <vector>

#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/car.h"
#include "model/model_math.h"
#include "model/user_car.h"

CarDeliveryManager& CarDeliveryManager::SharedInstance() {
  static CarDeliveryManager manager;
  return manager;
}

// The deleter does nothing because the pointer does not own the manager; an ordinary one would
// delete it a second time.
CarDeliveryManager::CarDeliveryManager() : self_(this, [](IDeliveryDelegate*) {}) {}

void CarDeliveryManager::Purchase(int32_t currency, const std::shared_ptr<IDeliveryService>& job,
                                  std::weak_ptr<IDeliveryDelegate> caller,
                                  TorvikConstants::Locations location) {
  if (!job) {
    JUVLog::Error("CarDeliveryManager: a purchase without a job");
    return;
  }
  const std::shared_ptr<UserCar> car = job->UserDeliverable();
  const std::shared_ptr<::Car> deliverable = car ? car->Deliverable() : nullptr;
  if (!ValidateUserAccountQualifies(currency, deliverable.get())) return;
  std::vector<std::weak_ptr<IDeliveryDelegate>> delegates{self_};
  if (!caller.expired()) delegates.push_back(std::move(caller));
  NSNotificationCenter::DefaultCenter().PostNotification(CarDeliveryPurchaseRequestedNotification);
  job->Purchase(currency, delegates, location);
}

void CarDeliveryManager::PurchasingDeliverable(IDeliveryService& job) {
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      CarDeliveryPurchasingNotification, job.shared_from_this());
}

void CarDeliveryManager::PurchasedDeliverable(IDeliveryService& job) {
  StartDelivery(job);
}

// Purchase starts no timer, so a failed one leaves nothing to undo here.
void CarDeliveryManager::PurchaseFailed(IDeliveryService&, const Error&) {}

void CarDeliveryManager::StartDelivery(IDeliveryService& job) {
  const std::shared_ptr<IDeliveryService> shared = job.shared_from_this();
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      CarIsBeingDeliveredNotification, shared);
  // Rounded up to the millisecond: a timer that fired a fraction early would find the car still
  // on its way, and nothing would look again.
  AddTimerIDForObjectWithTimeout(job.ObjectID(), shared,
                                 ModelMath::CeilingToInt32(job.CalculateDeliveryTime()),
                                 [this](const std::any& fired) { FinishDelivery(fired); });
}

void CarDeliveryManager::FinishDelivery(const std::any& fired) {
  const auto* job = std::any_cast<std::shared_ptr<IDeliveryService>>(&fired);
  if (!job || !*job) {
    JUVLog::Error("CarDeliveryManager: a delivery timer fired without a delivery");
    return;
  }
  // Its own reference keeps the job alive through Deliver and the removal, whatever happens to the
  // timer that carried it.
  const std::shared_ptr<IDeliveryService> delivery = *job;
  delivery->Deliver(*this);
  RemoveTimerWithID(delivery->ObjectID());
}

void CarDeliveryManager::RushDelivery(const std::string& id) {
  const Timer* timer = GetTimerInstanceWithID(id);
  if (!timer) return;
  // Copied out before CancelDelivery removes the timer that holds it; the timer pointer must not
  // be used after that.
  const auto job = std::any_cast<std::shared_ptr<IDeliveryService>>(timer->job);
  CancelDelivery(id);
  job->RushDelivery(*this);
}

void CarDeliveryManager::ReduceDeliveryTime(const std::string& id, int32_t seconds) {
  const Timer* timer = GetTimerInstanceWithID(id);
  if (!timer) return;
  const auto job = std::any_cast<std::shared_ptr<IDeliveryService>>(timer->job);
  // The old timer goes first: if the job starts a new one under the same id, that one must not be
  // removed.
  RemoveTimerWithID(id);
  job->ReduceDeliveryTime(seconds, *this);
}

void CarDeliveryManager::RestartDelivery(const std::shared_ptr<ICarDelivery>& job) {
  RestartDelivery(std::static_pointer_cast<IDeliveryService>(job));
}

void CarDeliveryManager::RestartDelivery(const std::shared_ptr<IDeliveryService>& job) {
  if (!job) {
    JUVLog::Error("CarDeliveryManager: a restart without a delivery");
    return;
  }
  RemoveTimerWithID(job->ObjectID());
  StartDelivery(*job);
}

void CarDeliveryManager::ScheduleOfflineNotifications() {
  for (const auto& [id, timer] : GetTimers()) {
    // The pointer form of any_cast gives null for other contents, so such a timer is skipped
    // instead of throwing.
    if (const auto* job = std::any_cast<std::shared_ptr<IDeliveryService>>(&timer.job);
        job && *job) {
      (*job)->ScheduleNotification(timer.FireDate());
    }
  }
}
