// Stand-in for the platform store plug-in (StoreKit): product lists, purchases and the queue of
// open transactions. Calls are answered on a later frame through the plug-in's events, as the
// store answers. What each purchase gives is scripted by a test (StoreKitStandIn) or, in the
// client, by the setting store.stand_in.outcome (confirm, fail or cancel; default confirm).
// Products and their prices come from StoreKitStandIn::SetProducts (the composition root fills
// them from the catalogue's packages). A confirmed purchase carries a receipt signed with the
// setting store.receipt_key (HMAC-SHA256; the server checks it with the same key). Transactions
// not finished stay in the store's queue, kept through StoreKitStandIn::SetStorage, and are
// reported again, awaiting confirmation, in the next run. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform_event.h"

enum class StoreKitTransactionState { Purchasing, Purchased, Failed, Restored, Deferred };

// "Purchasing", "Purchased", ...
std::string StoreKitTransactionStateName(StoreKitTransactionState state);

struct StoreKitTransaction {
  std::string productIdentifier;
  std::string transactionIdentifier;
  std::string base64EncodedTransactionReceipt;
  int quantity = 1;
  StoreKitTransactionState transactionState = StoreKitTransactionState::Purchased;
};

struct StoreKitProduct {
  std::string productIdentifier;
  std::string title;
  std::string description;
  std::string price;  // as the store reports it ("0.99")
  std::string currencySymbol;
  std::string currencyCode;
  std::string formattedPrice;  // the localised price text ("$0.99")
};

template <class Arg>
using StoreKitEvent = PlatformEvent<Arg>;

class StoreKitManager {
 public:
  // On (as the plug-in starts): a transaction reported awaiting confirmation is finished at once
  // and reported successful. Off: it stays open until the game finishes it.
  static bool autoConfirmTransactions;

  static StoreKitEvent<const StoreKitTransaction&> productPurchaseAwaitingConfirmationEvent;
  static StoreKitEvent<const StoreKitTransaction&> purchaseSuccessfulEvent;
  static StoreKitEvent<const std::string&> purchaseFailedEvent;
  static StoreKitEvent<const std::string&> purchaseCancelledEvent;
  static StoreKitEvent<const std::vector<StoreKitProduct>&> productListReceivedEvent;
  static StoreKitEvent<const std::string&> productListRequestFailedEvent;
};

class StoreKitBinding {
 public:
  // The setting store.stand_in.can_make_payments (default true).
  static bool canMakePayments();
  // Later: productListReceivedEvent with the known products among the ids, in the ids' order, or
  // productListRequestFailedEvent.
  static void requestProductData(const std::vector<std::string>& productIdentifiers);
  // Later: one of the purchase events for it.
  static void purchaseProduct(const std::string& productIdentifier, int quantity);
  // Takes that transaction off the open queue.
  static void finishPendingTransaction(const std::string& transactionIdentifier);
  // Takes every transaction off the open queue.
  static void finishPendingTransactions();
};

// The store's side of the stand-in, for the composition root and tests.
class StoreKitStandIn {
 public:
  enum class Outcome { Confirm, Fail, Cancel };

  // The texts the failure events carry.
  static constexpr const char* kPurchaseFailedText = "The purchase could not be completed";
  static constexpr const char* kPurchaseCancelledText = "The purchase was cancelled";
  static constexpr const char* kUnknownProductText = "The product is not sold in this store";
  static constexpr const char* kProductListFailedText = "The product list could not be loaded";

  // Keeps the open queue: `load` gives the saved text (none when nothing was saved), `save`
  // replaces it. The saved queue is read at once; its transactions are reported awaiting
  // confirmation on the frame after the game first listens for that event.
  static void SetStorage(std::function<std::optional<std::string>()> load,
                         std::function<void(const std::string&)> save);
  static void SetProducts(std::vector<StoreKitProduct> products);
  static const std::vector<StoreKitProduct>& Products();

  // Scripted answers, used before the setting: each purchase takes the next outcome, each
  // product-list request fails while failures are left.
  static void ScriptOutcome(Outcome outcome);
  static void ScriptProductListFailures(int count);

  static std::vector<StoreKitTransaction> OpenTransactions();
  // Every call the game made, in order, as "method arg" texts.
  static std::vector<std::string> RecordedCalls();

  // Forgets products, scripts, handlers, the open queue and its storage (tests).
  static void Reset();
};
