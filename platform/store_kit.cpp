/*
 * Plays the app store out of one process-wide state. A purchase takes the next outcome and, when
 * that confirms a known product, signs a receipt, puts the transaction on the open list, saves the
 * list and announces it on a later frame. It stays open until it is confirmed automatically or
 * finished by the game, and what is still saved when SetStorage runs is announced again once a
 * handler listens. Events are raised from posted answers, never inside the binding call.
 * SetStorage replaces the open list, so it belongs before the first purchase.
 */
#include "platform/store_kit.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstdio>
#include <deque>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings.h"

bool StoreKitManager::autoConfirmTransactions = true;
StoreKitEvent<const StoreKitTransaction&> StoreKitManager::productPurchaseAwaitingConfirmationEvent;
StoreKitEvent<const StoreKitTransaction&> StoreKitManager::purchaseSuccessfulEvent;
StoreKitEvent<const std::string&> StoreKitManager::purchaseFailedEvent;
StoreKitEvent<const std::string&> StoreKitManager::purchaseCancelledEvent;
StoreKitEvent<const std::vector<StoreKitProduct>&> StoreKitManager::productListReceivedEvent;
StoreKitEvent<const std::string&> StoreKitManager::productListRequestFailedEvent;

namespace {

// The stand-in's records keep their keys in sorted order (the receipts are signed over that text).
using SortedJson = nlohmann::json;

constexpr const char* kOutcomeSetting = "store.stand_in.outcome";
constexpr const char* kPaymentsSetting = "store.stand_in.can_make_payments";
constexpr const char* kReceiptKeySetting = "store.receipt_key";
constexpr const char* kDefaultReceiptKey = "velocare-dev-receipt-key";

// The open list is the one that gets saved; toRedeliver is a copy of what was loaded, waiting for
// a handler. Announcing a transaction again takes it out of toRedeliver but leaves it open.
struct StoreKitState {
  std::vector<StoreKitProduct> products;
  std::deque<StoreKitStandIn::Outcome> outcomes;
  int productListFailures = 0;
  std::vector<StoreKitTransaction> open;
  std::vector<StoreKitTransaction> toRedeliver;
  std::function<void(const std::string&)> save;
  std::vector<std::string> calls;
};

StoreKitState& TheStoreKitState() {
  static StoreKitState state;
  return state;
}

void AnswerStoreKitLater(std::function<void()> answer) { PostStandInAnswer("StoreKit", std::move(answer)); }

std::string Hex(const unsigned char* bytes, size_t size) {
  std::string hex(size * 2, '0');
  // Two digits and a terminator are written each time, hence the bound of 3; the last terminator
  // falls on the string's own. Bytes 0a and ff give "0aff".
  for (size_t i = 0; i < size; ++i) std::snprintf(hex.data() + 2 * i, 3, "%02x", bytes[i]);
  return hex;
}

std::string NewTransactionIdentifier() {
  unsigned char bytes[12];
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    static unsigned long counter = 0;
    return "st-fallback-" + std::to_string(++counter);
  }
  return "st-" + Hex(bytes, sizeof bytes);
}

// Base64 of the receipt's content, a dot, and the content's HMAC-SHA256 under the key.
std::string SignedReceipt(const StoreKitTransaction& t) {
  const std::string content =
      SortedJson{{"transaction", t.transactionIdentifier}, {"product", t.productIdentifier}, {"quantity", t.quantity}}
          .dump();
  // Base64 turns each started group of 3 bytes into 4 characters, plus one for the terminator
  // EVP_EncodeBlock writes: 50 bytes need 4 * 17 + 1 = 69. The resize below cuts the terminator
  // off, and max turns an error result of -1 into an empty text.
  std::string base64(4 * ((content.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()),
                                     reinterpret_cast<const unsigned char*>(content.data()),
                                     static_cast<int>(content.size()));
  base64.resize(static_cast<size_t>(std::max(length, 0)));
  const std::string key = Settings::GetString(kReceiptKeySetting, kDefaultReceiptKey);
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int macSize = 0;
  // The MAC covers the base64 text, not the JSON inside it, so a checker must hash the part before
  // the dot as it stands.
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(base64.data()), base64.size(), mac, &macSize);
  return base64 + "." + Hex(mac, macSize);
}

SortedJson ToJson(const StoreKitTransaction& t) {
  return SortedJson{{"transactionIdentifier", t.transactionIdentifier},
              {"productIdentifier", t.productIdentifier},
              {"receipt", t.base64EncodedTransactionReceipt},
              {"quantity", t.quantity},
              {"state", static_cast<int>(t.transactionState)}};
}

// Reads what ToJson writes, so the keys of both must change together. Entries without an id,
// product or receipt are refused, and an empty id too, because finishing finds transactions by id.
// A missing quantity keeps the default, and the saved state is not read: the open list holds
// purchased ones.
std::optional<StoreKitTransaction> FromJson(const SortedJson& j) {
  if (!j.is_object()) return std::nullopt;
  StoreKitTransaction t;
  const auto text = [&j](const char* key) -> std::optional<std::string> {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  const auto id = text("transactionIdentifier");
  const auto product = text("productIdentifier");
  const auto receipt = text("receipt");
  if (!id || id->empty() || !product || !receipt) return std::nullopt;
  t.transactionIdentifier = *id;
  t.productIdentifier = *product;
  t.base64EncodedTransactionReceipt = *receipt;
  if (const auto q = j.find("quantity"); q != j.end() && q->is_number_integer()) t.quantity = q->get<int>();
  t.transactionState = StoreKitTransactionState::Purchased;
  return t;
}

// Writes the whole list each time; once the last transaction is finished, that is "[]", which
// clears the stored copy. Without a save function it does nothing.
void SaveOpen() {
  StoreKitState& s = TheStoreKitState();
  if (!s.save) return;
  SortedJson list = SortedJson::array();
  for (const StoreKitTransaction& t : s.open) list.push_back(ToJson(t));
  s.save(list.dump());
}

void DeliverRedelivered() {
  StoreKitState& s = TheStoreKitState();
  if (s.toRedeliver.empty()) return;
  std::vector<StoreKitTransaction> again;
  // The swap empties the list before posting, so a second handler added in the same frame does not
  // cause a second delivery.
  again.swap(s.toRedeliver);
  AnswerStoreKitLater([again = std::move(again)] {
    // Automatic confirmation does not apply here; a redelivered transaction stays open until a
    // finish call.
    for (const StoreKitTransaction& t : again) StoreKitManager::productPurchaseAwaitingConfirmationEvent.Raise(t);
  });
}

// Scripted outcomes go first, in order, and the setting serves once they run out. With Fail and
// Confirm scripted and the setting at "cancel", three purchases give Fail, Confirm, Cancel.
StoreKitStandIn::Outcome NextOutcome() {
  StoreKitState& s = TheStoreKitState();
  if (!s.outcomes.empty()) {
    const StoreKitStandIn::Outcome outcome = s.outcomes.front();
    s.outcomes.pop_front();
    return outcome;
  }
  const std::string setting = Settings::GetString(kOutcomeSetting, "confirm");
  if (setting == "fail") return StoreKitStandIn::Outcome::Fail;
  if (setting == "cancel") return StoreKitStandIn::Outcome::Cancel;
  if (setting != "confirm") {
    Debug::LogWarning("StoreKit stand-in: unknown " + std::string(kOutcomeSetting) + " '" + setting +
                 "'; the purchase is confirmed");
  }
  return StoreKitStandIn::Outcome::Confirm;
}

const StoreKitProduct* FindProduct(const std::string& id) {
  for (const StoreKitProduct& p : TheStoreKitState().products) {
    if (p.productIdentifier == id) return &p;
  }
  return nullptr;
}

// Saves only when something was removed, so an unknown id or one finished earlier costs no write.
void RemoveOpen(const std::string& id) {
  StoreKitState& s = TheStoreKitState();
  const size_t before = s.open.size();
  std::erase_if(s.open, [&id](const StoreKitTransaction& t) { return t.transactionIdentifier == id; });
  if (s.open.size() != before) SaveOpen();
}

}  // namespace

std::string StoreKitTransactionStateName(StoreKitTransactionState state) {
  switch (state) {
    case StoreKitTransactionState::Purchasing: return "Purchasing";
    case StoreKitTransactionState::Purchased: return "Purchased";
    case StoreKitTransactionState::Failed: return "Failed";
    case StoreKitTransactionState::Restored: return "Restored";
    case StoreKitTransactionState::Deferred: return "Deferred";
  }
  return "Unknown";
}

bool StoreKitBinding::canMakePayments() {
  TheStoreKitState().calls.push_back("canMakePayments");
  return Settings::GetBool(kPaymentsSetting, true);
}

void StoreKitBinding::requestProductData(const std::vector<std::string>& productIdentifiers) {
  StoreKitState& s = TheStoreKitState();
  s.calls.push_back("requestProductData " + std::to_string(productIdentifiers.size()));
  if (s.productListFailures > 0) {
    --s.productListFailures;
    AnswerStoreKitLater([] { StoreKitManager::productListRequestFailedEvent.Raise(StoreKitStandIn::kProductListFailedText); });
    return;
  }
  // Unknown ids are left out and the order of the request is kept, so three ids with one unknown
  // give two products. The copies are made now; a later SetProducts does not change this answer.
  std::vector<StoreKitProduct> found;
  for (const std::string& id : productIdentifiers) {
    if (const StoreKitProduct* product = FindProduct(id)) found.push_back(*product);
  }
  AnswerStoreKitLater([found = std::move(found)] { StoreKitManager::productListReceivedEvent.Raise(found); });
}

void StoreKitBinding::purchaseProduct(const std::string& productIdentifier, int quantity) {
  StoreKitState& s = TheStoreKitState();
  s.calls.push_back("purchaseProduct " + productIdentifier);
  // The outcome is taken before the product is looked up, so a purchase of an unknown product uses
  // one up too, and a scripted Fail wins over the unknown-product text.
  const StoreKitStandIn::Outcome outcome = NextOutcome();
  if (outcome == StoreKitStandIn::Outcome::Fail) {
    AnswerStoreKitLater([] { StoreKitManager::purchaseFailedEvent.Raise(StoreKitStandIn::kPurchaseFailedText); });
    return;
  }
  if (outcome == StoreKitStandIn::Outcome::Cancel) {
    AnswerStoreKitLater([] { StoreKitManager::purchaseCancelledEvent.Raise(StoreKitStandIn::kPurchaseCancelledText); });
    return;
  }
  if (!FindProduct(productIdentifier)) {
    AnswerStoreKitLater([] { StoreKitManager::purchaseFailedEvent.Raise(StoreKitStandIn::kUnknownProductText); });
    return;
  }
  StoreKitTransaction t;
  t.productIdentifier = productIdentifier;
  t.transactionIdentifier = NewTransactionIdentifier();
  t.quantity = std::max(quantity, 1);
  t.transactionState = StoreKitTransactionState::Purchased;
  // Signed last: the receipt covers the id, product and quantity, which must have their final
  // values, with a quantity of 0 or less raised to 1.
  t.base64EncodedTransactionReceipt = SignedReceipt(t);
  s.open.push_back(t);
  // Saved before the announcement, so a purchase cut off in between is delivered again from
  // storage.
  SaveOpen();
  AnswerStoreKitLater([t] {
    StoreKitManager::productPurchaseAwaitingConfirmationEvent.Raise(t);
    // The flag is checked after the awaiting handlers ran, so one of them can still change it. If
    // one has already finished the transaction, RemoveOpen finds nothing and the success event is
    // raised all the same.
    if (StoreKitManager::autoConfirmTransactions) {
      RemoveOpen(t.transactionIdentifier);
      StoreKitManager::purchaseSuccessfulEvent.Raise(t);
    }
  });
}

void StoreKitBinding::finishPendingTransaction(const std::string& transactionIdentifier) {
  TheStoreKitState().calls.push_back("finishPendingTransaction " + transactionIdentifier);
  RemoveOpen(transactionIdentifier);
}

void StoreKitBinding::finishPendingTransactions() {
  StoreKitState& s = TheStoreKitState();
  s.calls.push_back("finishPendingTransactions");
  if (s.open.empty()) return;
  s.open.clear();
  SaveOpen();
}

void StoreKitStandIn::SetStorage(std::function<std::optional<std::string>()> load,
                                 std::function<void(const std::string&)> save) {
  StoreKitState& s = TheStoreKitState();
  s.save = std::move(save);
  s.open.clear();
  s.toRedeliver.clear();
  const std::optional<std::string> text = load ? load() : std::nullopt;
  if (text && !text->empty()) {
    const SortedJson list = SortedJson::parse(*text, nullptr, false);
    if (!list.is_array()) {
      Debug::LogWarning("StoreKit stand-in: the saved queue of open transactions is unreadable; it starts empty");
    } else {
      for (const SortedJson& entry : list) {
        if (auto t = FromJson(entry)) s.open.push_back(std::move(*t));
      }
    }
  }
  s.toRedeliver = s.open;
  StoreKitManager::productPurchaseAwaitingConfirmationEvent.SetOnAdd(DeliverRedelivered);
  // Handlers added before the hook was set did not trigger it, so they are served here.
  if (StoreKitManager::productPurchaseAwaitingConfirmationEvent.Count() > 0) DeliverRedelivered();
}

void StoreKitStandIn::SetProducts(std::vector<StoreKitProduct> products) { TheStoreKitState().products = std::move(products); }

const std::vector<StoreKitProduct>& StoreKitStandIn::Products() { return TheStoreKitState().products; }

void StoreKitStandIn::ScriptOutcome(Outcome outcome) { TheStoreKitState().outcomes.push_back(outcome); }

void StoreKitStandIn::ScriptProductListFailures(int count) { TheStoreKitState().productListFailures = std::max(count, 0); }

std::vector<StoreKitTransaction> StoreKitStandIn::OpenTransactions() { return TheStoreKitState().open; }

std::vector<std::string> StoreKitStandIn::RecordedCalls() { return TheStoreKitState().calls; }

void StoreKitStandIn::Reset() {
  // Dropping the state also drops the save function, so nothing is written and the stored queue
  // stays as it was.
  TheStoreKitState() = StoreKitState{};
  StoreKitManager::autoConfirmTransactions = true;
  StoreKitManager::productPurchaseAwaitingConfirmationEvent.Clear();
  StoreKitManager::productPurchaseAwaitingConfirmationEvent.SetOnAdd(nullptr);
  StoreKitManager::purchaseSuccessfulEvent.Clear();
  StoreKitManager::purchaseFailedEvent.Clear();
  StoreKitManager::purchaseCancelledEvent.Clear();
  StoreKitManager::productListReceivedEvent.Clear();
  StoreKitManager::productListRequestFailedEvent.Clear();
}
