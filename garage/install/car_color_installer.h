// CarColorInstaller: paints a car in one step: the paint request, then the server's car and
// balances into the player store and the purchase's mission event. There is nothing to start,
// shorten, finish or rush. Main thread only.
#pragma once

#include <memory>

#include "garage/install/base_installer.h"

class CarColor;

class CarColorInstaller final : public BaseInstaller {
 public:
  CarColorInstaller(std::shared_ptr<CarColor> color, std::shared_ptr<UserCar> car);

  void Purchase(IInstallationDelegate& delegate) override;
  void StartInstall(IInstallationDelegate&) override {}
  void ReduceInstallationTime(IInstallationDelegate&, int32_t) override {}
  void FinishInstall(IInstallationDelegate&) override {}
  void RushInstall(IInstallationDelegate&) override {}
  double CalculateInstallTime() const override { return 0.0; }
  void ScheduleNotification(GameTimer::DateTime date) override;

 private:
  std::shared_ptr<CarColor> color_;
};
