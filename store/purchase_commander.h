// PurchaseCommander: the game-side half of a real-money purchase. It starts purchases, sends each
// store transaction's receipt to the game server when the store connector asks
// (ConfirmPurchaseNotification), grants the bought currency once the server accepted it, shows the
// amount received, the pending and the failure alerts, reports the purchase to the tracking
// services, and tells the connector whether to finish the store transaction
// (StorePurchaseProcessedNotification or StorePurchaseSyncFailedNotification). A failure raised
// on the device (a negative code: the server never answered), like a reply it cannot read, is no
// refusal: no outcome is posted, the entry stays to be synced again and the pending alert shows.
// No state of its own. Main thread only.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/notification_center.h"

class Error;
class OrderPackage;

class PurchaseCommander : public NotificationObserver {
 public:
  static PurchaseCommander& SharedInstance();

  void Init();
  void AttemptPurchaseOrderPackage(const OrderPackage& package);
  void ConfirmPurchase(const NSNotification& notification);
  void HandlePurchaseFailed(const NSNotification& notification);
  void HandleUserCancelled(const NSNotification&) {}
  void HideActivityView(const NSNotification& notification);
  void IAPUserIDReceived(const NSNotification& notification);
  void ShowPurchaseFailedMessage(const Error* error);
  void ShowPurchaseFailedMessage(const std::string& text);
  void ShowPurchasePendingMessage(const std::string& message);

  // The amount a package shows and grants of its first currency: its coins when above 0, else
  // its points, raised by a running sale of that percentage (the quotient in double precision,
  // then the product, then the ceiling).
  static int64_t ShownAmount(const OrderPackage& package, const std::optional<int32_t>& salePercent);

  // Forgets the commander (tests): its observers go with it.
  static void ResetForTests();

 private:
  PurchaseCommander() { Init(); }
  void Verified(const std::shared_ptr<OrderPackage>& package, const nlohmann::ordered_json& sync,
                const nlohmann::ordered_json& reply);
  void Refused(const std::shared_ptr<OrderPackage>& package, const nlohmann::ordered_json& sync,
               const Error& error);
  void ShowGranted(const OrderPackage& package);
};
