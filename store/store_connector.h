// The store-independent face of real-money purchases that the rest of the game uses, and the
// billing state of the device. Main thread only.
#pragma once

#include <string>
#include <vector>

class OrderPackage;

// Whether the device allows payments; not yet tested until the player's data is in.
enum class BillingSupportState : int { NotTested = 0, Supported = 1, Unsupported = -1 };

std::string BillingSupportStateName(BillingSupportState state);

class IStoreConnector {
 public:
  virtual ~IStoreConnector() = default;
  virtual BillingSupportState InAppBillingEnabled() const = 0;
  virtual void SetInAppBillingEnabled(BillingSupportState state) = 0;
  virtual void InitializeInAppBilling() = 0;
  virtual void GetInventory() = 0;
  virtual void RegisterCallbacks() = 0;
  virtual void UnregisterCallbacks() = 0;
  virtual void PurchaseItem(const OrderPackage& package) = 0;
  virtual std::vector<std::string> SimplePendingTransactionList() = 0;
};
