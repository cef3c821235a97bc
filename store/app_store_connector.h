// AppStoreConnector: real-money purchases through the platform store plug-in. Every transaction
// the store reports awaiting confirmation is saved in a local list (the pending store
// transactions file) before anything else happens, handed to the purchase commander for the
// server's verification through ConfirmPurchaseNotification, and finished in the store only
// after the server answered (StorePurchaseProcessedNotification). A refusal
// (StorePurchaseSyncFailedNotification) marks the entry handled and leaves the store transaction
// open until the store's queue is next finished. Entries of earlier runs come back from the file
// and are synced once the product list has arrived. No receipt or transaction id is logged.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/notification_center.h"
#include "platform/store_kit.h"
#include "store/store_connector.h"

class OrderPackage;

// One saved store transaction.
struct AppStoreJUVTransaction {
  std::optional<StoreKitTransaction> Transaction;
  bool Handled = false;

  nlohmann::ordered_json ToJson() const;
  // None for a value that is not an entry.
  static std::optional<AppStoreJUVTransaction> FromJson(const nlohmann::ordered_json& value);
};

class AppStoreConnector : public IStoreConnector, public NotificationObserver {
 public:
  static AppStoreConnector& SharedInstance();

  // The store's product list may be asked again this many times in one run.
  static int ProductListRetriesLeft;
  // Pruning: from this many entries on, handled entries among the first kPruneWindow go.
  static constexpr size_t kPruneThreshold = 25;
  static constexpr size_t kPruneWindow = 15;

  BillingSupportState InAppBillingEnabled() const override { return billing_; }
  void SetInAppBillingEnabled(BillingSupportState state) override { billing_ = state; }
  void InitializeInAppBilling() override;
  void GetInventory() override;
  void RegisterCallbacks() override;
  void UnregisterCallbacks() override;
  void PurchaseItem(const OrderPackage& package) override;
  std::vector<std::string> SimplePendingTransactionList() override;

  bool CanMakeInAppPurchase() const { return billing_ == BillingSupportState::Supported; }
  // The first product of the list with that id; null without a list or such a product.
  const StoreKitProduct* GetStorePurchaseItemByProductID(const std::string& productId) const;

  const std::optional<std::vector<StoreKitProduct>>& ProductList() const { return productList_; }
  const std::vector<AppStoreJUVTransaction>& PendingTransactions() const { return pending_; }

  // The steps, reachable for the plug-in's events and for tests.
  void ProductListReceived(const std::vector<StoreKitProduct>& products);
  void ProductListRequestFailed(const std::string& error);
  void PurchaseAwaitingConfirmation(const StoreKitTransaction& transaction);
  void ItemPurchased(const StoreKitTransaction& transaction);
  void PurchaseFailed(const std::string& error);
  void PurchaseCancelled(const std::string& error);
  void AddPendingTransaction(AppStoreJUVTransaction entry);
  void ProcessAllPendingTransactions();
  void SyncStorePurchase(const StoreKitTransaction& transaction);
  void PurchaseProcessed(const NSNotification& notification);
  void PurchaseSyncFailed(const NSNotification& notification);
  void FinishPurchaseTransaction(const std::string& transactionId);
  void LoadPendingAppStoreTransactions();

  // The store product id of a package: the configured prefix and the package's store id.
  static std::string ProductIdentifierOf(const OrderPackage& package);
  static std::string ProductPrefix();

  // A fresh connector (tests): the list, the product list and the billing state forgotten.
  static void ResetForTests();

 private:
  AppStoreConnector();
  void SavePendingTransactions();
  void MarkHandled(const std::string& transactionId);
  AppStoreJUVTransaction* FindEntry(const std::string& transactionId);

  BillingSupportState billing_ = BillingSupportState::NotTested;
  std::optional<std::vector<StoreKitProduct>> productList_;
  std::vector<AppStoreJUVTransaction> pending_;
  std::vector<int> tokens_;  // the plug-in handlers, in the order they were added
};
