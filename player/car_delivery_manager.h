// CarDeliveryManager: runs the timers of car deliveries and is their delivery delegate. The job
// buys the car and finishes it with the server; the manager checks the price, keeps one timer per
// delivery, delivers when its timer fires and forwards rush, reduce and buy-back requests. It is
// also the player store's delivery restart after log-in. Created on first use. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "foundation/torvik_constants.h"
#include "model/installer_interfaces.h"
#include "player/player_store_neighbours.h"
#include "player/vc_car_mechanic_timer_manager.h"

class CarDeliveryManager : public VCCarMechanicTimerManager,
                           public IDeliveryDelegate,
                           public PlayerDeliveryService {
 public:
  static constexpr const char* CarDeliveryPurchaseRequestedNotification =
      "CarDeliveryPurchaseRequestedNotification";
  static constexpr const char* CarDeliveryPurchasingNotification =
      "CarDeliveryPurchasingNotification";
  static constexpr const char* CarIsBeingDeliveredNotification = "CarIsBeingDeliveredNotification";

  static CarDeliveryManager& SharedInstance();

  CarDeliveryManager();

  // Buys the car after the currency check; the caller (when given and still alive when the job
  // answers) hears the job after this manager.
  void Purchase(int32_t currency, const std::shared_ptr<IDeliveryService>& job,
                std::weak_ptr<IDeliveryDelegate> caller, TorvikConstants::Locations location);

  void PurchasingDeliverable(IDeliveryService& job) override;
  void PurchasedDeliverable(IDeliveryService& job) override;
  void PurchaseFailed(IDeliveryService& job, const Error& error) override;

  // Starts the delivery's timer for the time left; delivers at once when nothing is left.
  void StartDelivery(IDeliveryService& job);
  void RushDelivery(const std::string& id);
  void ReduceDeliveryTime(const std::string& id, int32_t seconds);
  void RestartDelivery(const std::shared_ptr<CarDelivery>& job) override;
  void RestartDelivery(const std::shared_ptr<IDeliveryService>& job);
  void CancelDelivery(const std::string& id) { RemoveTimerWithID(id); }
  bool DoesTimerExistForID(const std::string& id) const { return TimerExistsForID(id); }
  void BuyBackCar(IDeliveryService& job) { job.BuyBackCar(); }
  // Has every running delivery schedule its local notification at its timer's due time.
  void ScheduleOfflineNotifications();

 private:
  void FinishDelivery(const std::any& job);

  // This manager as the jobs hold it: a reference that expires with the manager.
  const std::shared_ptr<IDeliveryDelegate> self_;
};
