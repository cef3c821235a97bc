// Shared pieces of the garage-job tests: an engine on a clock the test sets, a recorder of the
// jobs' notifications, and installation and delivery jobs whose state is a stored start date and
// duration read against the server clock, as the garage's own jobs keep it.
#pragma once

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "foundation/game_timer.h"
#include "foundation/notification_center.h"
#include "model/installer_interfaces.h"
#include "player/car_delivery_manager.h"
#include "player/notification_scheduler.h"
#include "player/part_installation_manager.h"

namespace timedjobs {

// Stops every job the shared installation and delivery managers run, as a process of its own
// starts with none: their timers belong to the engine of the case that started them.
inline void StopSharedJobs() {
  for (VCCarMechanicTimerManager* manager :
       {static_cast<VCCarMechanicTimerManager*>(&PartInstallationManager::SharedInstance()),
        static_cast<VCCarMechanicTimerManager*>(&CarDeliveryManager::SharedInstance())}) {
    std::vector<std::string> ids;
    for (const auto& [id, timer] : manager->GetTimers()) ids.push_back(id);
    for (const std::string& id : ids) manager->RemoveTimerWithID(id);
  }
}

// Seconds since 1970-01-01 UTC that the engine reports, moved by the test.
struct TestClock {
  double now = 1'800'000'000.0;
  Engine engine;
  // The server agrees with the device, whatever offset an earlier case's server left behind.
  TestClock() {
    engine.SetUtcNowOverride([this] { return now; });
    GameTimer::SharedInstance().ValidateGameTimeString(std::to_string(static_cast<int64_t>(now)));
  }
  // Moves the clock and runs one frame, in whose late update due timers fire.
  void Advance(double seconds) {
    now += seconds;
    engine.RunFrames(1);
  }
};

inline double Seconds(GameTimer::DateTime date) {
  return std::chrono::duration<double>(date.time_since_epoch()).count();
}

// Every notification of the given names, with the job id of its payload.
struct Posts : NotificationObserver {
  std::vector<std::string> seen;
  explicit Posts(const std::vector<const char*>& names) {
    for (const char* name : names) {
      NSNotificationCenter::DefaultCenter().AddObserver<&Posts::On>(this, name);
    }
  }
  void On(const NSNotification& n) {
    std::string id;
    if (const auto* job = std::any_cast<std::shared_ptr<IInstaller>>(&n.ExtraInfo)) {
      id = (*job)->ObjectID();
    } else if (const auto* delivery = std::any_cast<std::shared_ptr<IDeliveryService>>(&n.ExtraInfo)) {
      id = (*delivery)->ObjectID();
    } else if (const auto* text = std::any_cast<std::string>(&n.ExtraInfo)) {
      id = "id " + *text;
    }
    seen.push_back(n.Name + (id.empty() ? "" : " " + id));
  }
};

// An installation of `duration` seconds started at `start` (server seconds).
class StoredInstall : public IInstaller {
 public:
  StoredInstall(std::string id, double start, double duration)
      : start(start), duration(duration), id_(std::move(id)) {}

  double start;
  double duration;
  std::vector<std::string> calls;

  std::string ObjectID() const override { return id_; }
  std::string Type() const override { return "StoredInstall"; }
  int32_t ID() const override { return 1; }
  int32_t EnumID() const override { return 1; }
  std::shared_ptr<IUserInstallableObject> UserInstallableObject() const override {
    return nullptr;
  }
  void Purchase(IInstallationDelegate& d) override {
    calls.push_back("Purchase");
    d.PurchasingInstallable(*this);
    d.PurchasedInstallable(*this);
  }
  void StartInstall(IInstallationDelegate& d) override {
    calls.push_back("StartInstall");
    d.StartedInstallation(*this);
  }
  void ReduceInstallationTime(IInstallationDelegate& d, int32_t seconds) override {
    calls.push_back("Reduce " + std::to_string(seconds));
    start -= seconds;
    if (CalculateInstallTime() <= 0) {
      FinishInstall(d);
    } else {
      d.StartedInstallation(*this);
    }
  }
  void FinishInstall(IInstallationDelegate& d) override {
    calls.push_back("FinishInstall");
    d.FinishedInstallation(*this);
  }
  void RushInstall(IInstallationDelegate& d) override {
    calls.push_back("RushInstall");
    d.FinishedInstallation(*this);
  }
  double CalculateInstallTime() const override {
    return (start + duration - GameTimer::SharedInstance().GetTime()) * 1000.0;
  }
  void ScheduleNotification(GameTimer::DateTime date) override {
    NotificationScheduler::SharedInstance().ScheduleOfflineNotification(
        "install " + id_, "Installed " + id_, date);
  }

 private:
  std::string id_;
};

// A delivery due at `due` (server seconds).
class StoredDelivery : public ICarDelivery {
 public:
  StoredDelivery(std::string id, double due) : due(due), id_(std::move(id)) {}

  double due;
  std::vector<std::string> calls;

  std::string ObjectID() const override { return id_; }
  std::shared_ptr<UserCar> UserDeliverable() const override { return nullptr; }
  void Purchase(int32_t, const std::vector<std::weak_ptr<IDeliveryDelegate>>& delegates,
                TorvikConstants::Locations) override {
    calls.push_back("Purchase " + std::to_string(delegates.size()));
    if (answerLater) {
      waiting = delegates;
      return;
    }
    Answer(delegates);
  }
  // A job that answers later (its server reply still to come) keeps the delegates until then.
  bool answerLater = false;
  std::vector<std::weak_ptr<IDeliveryDelegate>> waiting;
  void AnswerNow() { Answer(std::exchange(waiting, {})); }
  void Answer(const std::vector<std::weak_ptr<IDeliveryDelegate>>& delegates) {
    for (const auto& weak : delegates) {
      if (const auto d = weak.lock()) d->PurchasedDeliverable(*this);
    }
  }
  void RushDelivery(IDeliveryDelegate&) override { calls.push_back("RushDelivery"); }
  void BuyBackCar() override { calls.push_back("BuyBackCar"); }
  void Deliver(IDeliveryDelegate&) override { calls.push_back("Deliver"); }
  void ReduceDeliveryTime(int32_t seconds, IDeliveryDelegate& d) override {
    calls.push_back("Reduce " + std::to_string(seconds));
    due -= seconds;
    if (CalculateDeliveryTime() <= 0) {
      Deliver(d);
    } else {
      d.PurchasedDeliverable(*this);
    }
  }
  double CalculateDeliveryTime() const override {
    return (due - GameTimer::SharedInstance().GetTime()) * 1000.0;
  }
  void ScheduleNotification(GameTimer::DateTime date) override {
    NotificationScheduler::SharedInstance().ScheduleOfflineNotification(
        "delivery " + id_, "Delivered " + id_, date);
  }

 private:
  std::string id_;
};

}  // namespace timedjobs
