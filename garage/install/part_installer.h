// PartInstaller: buys, starts, shortens, finishes and rushes the installation of one owned item
// on one car through the game server (body and engine parts, kits, tyres; wheels with their own
// buy and start requests), reporting to the installation manager. Each reply that succeeds puts
// the server's car and balances into the player store first; a reply that fails, or that does not
// hold this car, changes nothing and reports nothing more. The four kinds add the item's mission
// values and video payout. GarageInstallerTexts holds the banner and notification texts. Main
// thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "garage/install/base_installer.h"
#include "garage/install/installer_platform.h"
#include "net/juv_json_request.h"

class UserWheel;

namespace GarageInstallerTexts {
inline constexpr std::string_view PartPurchasedMission = "PartPurchased";
inline constexpr std::string_view PartCategoryProperty = "PartCategoryID";
inline constexpr std::string_view CoinsSpentMission = "CoinsSpent";
inline constexpr std::string_view PartFinishedTitleKey = "GARAGE_PART_INSTALLED_TITLE";
inline constexpr std::string_view PartFinishedMessageKey = "GARAGE_PART_INSTALLED_MESSAGE";
inline constexpr std::string_view PartBannerImagePrefix = "part_category_";
inline constexpr std::string_view PartBannerImageSuffix = "_icon";
// Filled with the car's UserCarID.
inline constexpr std::string_view PartBannerIdentifierFormat = "usercar_{0}";
inline constexpr std::string_view PartNotificationJoin = " is ready on your ";
inline constexpr std::string_view PaintNotificationJoin = " paint is ready on your ";
inline constexpr std::string_view PartInstallationFinishedNotification =
    "PartInstallationFinishedNotification";
}  // namespace GarageInstallerTexts

class PartInstaller : public BaseInstaller {
 public:
  using BaseInstaller::BaseInstaller;

  void Purchase(IInstallationDelegate& delegate) override;
  void StartInstall(IInstallationDelegate& delegate) override;
  void ReduceInstallationTime(IInstallationDelegate& delegate, int32_t seconds) override;
  void FinishInstall(IInstallationDelegate& delegate) override;
  void RushInstall(IInstallationDelegate& delegate) override;
  double CalculateInstallTime() const override;
  void ScheduleNotification(GameTimer::DateTime date) override;

  virtual int32_t GetVideoPayoutType() const = 0;
  // The mission events after a purchase.
  virtual void FinalizePurchase() = 0;

 protected:
  // The purchase and spending events, then the queue's start.
  void QueuePurchaseMissions(int32_t categoryId, int32_t coinPrice) const;
  // The owned item's catalogue entry, looked up when the row has none yet; null when unknown.
  const IInstallableObject* CatalogueItem() const;
  // The catalogue item's listing name and category, as the banner and notification name them.
  std::string ItemListingName() const;
  int32_t ItemCategoryID() const;
  std::shared_ptr<UserWheel> Wheel() const;
  // Sends the request through `send`, then reports as a purchase or an installation start does.
  using Send = std::function<void(JUVJSONRequestSuccessBlock, JUVJSONRequestFailedBlock)>;
  void RunPurchase(IInstallationDelegate& delegate, const Send& send);
  void RunStart(IInstallationDelegate& delegate, const Send& send);

 private:
  // What follows a reply that holds this car, once it is in the store: the delegate is null when
  // it has gone meanwhile.
  using Then = std::function<void(PartInstaller& self, IInstallationDelegate* delegate)>;
  using Failed = std::function<void(PartInstaller& self)>;
  // Sends through `send`, keeping this installer alive and the delegate weakly until the reply;
  // false (nothing sent) for an installer without a car or not held by a shared pointer.
  bool SendForCar(IInstallationDelegate& delegate, const Send& send, Then then,
                  Failed failed = nullptr);
  // The finish or the rush: the same request form and the same report, the banner only after a
  // finish.
  void Complete(IInstallationDelegate& delegate, bool rush);
  void ShowFinishedBanner() const;
};

class CarEnginePartInstaller final : public PartInstaller {
 public:
  using PartInstaller::PartInstaller;
  // 3 for an engine part, else 2.
  int32_t GetVideoPayoutType() const override;
  void FinalizePurchase() override;
};

class KitInstaller final : public PartInstaller {
 public:
  using PartInstaller::PartInstaller;
  int32_t GetVideoPayoutType() const override { return 4; }
  void FinalizePurchase() override;
};

class TireInstaller final : public PartInstaller {
 public:
  using PartInstaller::PartInstaller;
  int32_t GetVideoPayoutType() const override { return 2; }
  // Also posts PartInstallationFinishedNotification with the installer as object.
  void FinalizePurchase() override;
};

class WheelInstaller final : public PartInstaller {
 public:
  using PartInstaller::PartInstaller;
  int32_t GetVideoPayoutType() const override { return 2; }
  void FinalizePurchase() override;
  void Purchase(IInstallationDelegate& delegate) override;
  void StartInstall(IInstallationDelegate& delegate) override;
};
