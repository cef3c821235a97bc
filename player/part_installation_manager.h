// PartInstallationManager: runs the timers of the garage's installations (parts, kits, tyres,
// wheels, colours) and is their installation delegate. The jobs talk to the server and change the
// models; the manager checks the price, keeps one timer per installation key, finishes the job
// when its timer fires and forwards rush and reduce requests. Created on first use. Main thread
// only.
#pragma once

#include <memory>
#include <string>

#include "model/installer_interfaces.h"
#include "player/vc_car_mechanic_timer_manager.h"

class UserCar;

class PartInstallationManager : public VCCarMechanicTimerManager, public IInstallationDelegate {
 public:
  static constexpr const char* PartInstallationPurchasingNotification =
      "PartInstallationPurchasingNotification";
  static constexpr const char* PartInstallationPurchasedNotification =
      "PartInstallationPurchasedNotification";
  static constexpr const char* PartInstallationStartedNotification =
      "PartInstallationStartedNotification";
  static constexpr const char* PartInstallationFinishedNotification =
      "PartInstallationFinishedNotification";
  // Carries the installation key (a std::string) as its extra object.
  static constexpr const char* PartInstallationCancelledNotification =
      "PartInstallationCancelledNotification";

  static PartInstallationManager& SharedInstance();

  // Buys the job's object after the currency check.
  void Purchase(int32_t currency, const std::shared_ptr<IInstaller>& job);
  // Starts the job unless the player cannot pay for it or its timer already runs.
  void Install(const std::shared_ptr<IInstaller>& job);

  void PurchasingInstallable(IInstaller& job) override;
  void PurchasedInstallable(IInstaller& job) override;
  // Starts the timer for the time left; with less than 1 ms left only reports the end.
  void StartedInstallation(IInstaller& job) override;
  void FinishedInstallation(IInstaller& job) override;

  // Rushes the running installation of the key after the rush check; nothing without a timer.
  void RushInstall(const std::shared_ptr<UserCar>& car, const std::string& id);
  void ReducePartInstallationTime(const std::string& id, int32_t seconds);
  // Removes the timer of the key, reporting the cancel only when one ran.
  void CancelPartInstallationTimer(const std::string& id);
  // Restarts the job's timer from its stored start (after the car's data was refreshed).
  void RestartInstallation(const std::shared_ptr<IInstaller>& job);
  // Whether a timer runs for the job; changes nothing.
  bool UninstallPart(const IInstaller& job) const;
  // Has every running job schedule its local notification at its timer's due time.
  void ScheduleOfflineNotifications();

 private:
  void FinishInstallation(const std::any& job);
};
