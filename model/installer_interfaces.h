// The timed garage jobs as the job managers see them: an installation (`IInstaller`, reporting to
// an `IInstallationDelegate`) and a car delivery (`IDeliveryService`, reporting to
// `IDeliveryDelegate`s). The garage and the dealership implement the jobs; the player state's
// managers keep their timers. A job's remaining time always comes from its stored start date and
// the server clock, never from a saved timer. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/error.h"
#include "foundation/game_timer.h"
#include "foundation/torvik_constants.h"

class IInstaller;
class IDeliveryService;
class IUserInstallableObject;
class UserCar;

class IInstallationDelegate {
 public:
  IInstallationDelegate() = default;
  // A copy is a delegate of its own, with its own lifetime.
  IInstallationDelegate(const IInstallationDelegate&) {}
  IInstallationDelegate& operator=(const IInstallationDelegate&) { return *this; }
  virtual ~IInstallationDelegate() = default;
  virtual void PurchasingInstallable(IInstaller& job) = 0;
  virtual void PurchasedInstallable(IInstaller& job) = 0;
  virtual void StartedInstallation(IInstaller& job) = 0;
  virtual void FinishedInstallation(IInstaller& job) = 0;

 private:
  friend class HeldInstallationDelegate;
  // Expires when the delegate is destroyed; watched by the replies that arrive later.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// A delegate as a pending reply holds it: `get` is null once the delegate has been destroyed, so
// a reply arriving after the one who asked has gone calls no one.
class HeldInstallationDelegate {
 public:
  explicit HeldInstallationDelegate(IInstallationDelegate& delegate)
      : delegate_(&delegate), alive_(delegate.alive_) {}
  IInstallationDelegate* get() const { return alive_.expired() ? nullptr : delegate_; }

 private:
  IInstallationDelegate* delegate_;
  std::weak_ptr<char> alive_;
};

class IInstaller : public std::enable_shared_from_this<IInstaller> {
 public:
  virtual ~IInstaller() = default;
  // The installation key: the car's ObjectID followed by the installed object's ObjectID.
  virtual std::string ObjectID() const = 0;
  virtual std::string Type() const = 0;
  virtual int32_t ID() const = 0;
  virtual int32_t EnumID() const = 0;
  // The owned object being installed; null when the job has none.
  virtual std::shared_ptr<IUserInstallableObject> UserInstallableObject() const = 0;
  virtual void Purchase(IInstallationDelegate& delegate) = 0;
  virtual void StartInstall(IInstallationDelegate& delegate) = 0;
  // Moves the start back by the seconds; finishes when nothing is left, else reports
  // StartedInstallation.
  virtual void ReduceInstallationTime(IInstallationDelegate& delegate, int32_t seconds) = 0;
  virtual void FinishInstall(IInstallationDelegate& delegate) = 0;
  virtual void RushInstall(IInstallationDelegate& delegate) = 0;
  // Milliseconds left.
  virtual double CalculateInstallTime() const = 0;
  // Words the local notification and schedules it for the date.
  virtual void ScheduleNotification(GameTimer::DateTime date) = 0;
};

class IDeliveryDelegate {
 public:
  virtual ~IDeliveryDelegate() = default;
  virtual void PurchasingDeliverable(IDeliveryService& job) = 0;
  virtual void PurchasedDeliverable(IDeliveryService& job) = 0;
  virtual void PurchaseFailed(IDeliveryService& job, const Error& error) = 0;
};

class IDeliveryService : public std::enable_shared_from_this<IDeliveryService> {
 public:
  virtual ~IDeliveryService() = default;
  virtual std::string ObjectID() const = 0;
  // The car being delivered; its Deliverable is the catalogue car.
  virtual std::shared_ptr<UserCar> UserDeliverable() const = 0;
  // The job may answer after any of the delegates is gone: it calls only those still alive.
  virtual void Purchase(int32_t currency,
                        const std::vector<std::weak_ptr<IDeliveryDelegate>>& delegates,
                        TorvikConstants::Locations location) = 0;
  // Charges the rush price and finishes with the server.
  virtual void RushDelivery(IDeliveryDelegate& delegate) = 0;
  virtual void BuyBackCar() = 0;
  virtual void Deliver(IDeliveryDelegate& delegate) = 0;
  // Moves the purchase date back; delivers when nothing is left, else reports
  // PurchasedDeliverable.
  virtual void ReduceDeliveryTime(int32_t seconds, IDeliveryDelegate& delegate) = 0;
  // Milliseconds left.
  virtual double CalculateDeliveryTime() const = 0;
  virtual void ScheduleNotification(GameTimer::DateTime date) = 0;
};

// The delivery of a bought car as the player state holds it; the garage builds the concrete job.
class ICarDelivery : public IDeliveryService {};
