/*
 * Holds the running sales in three lists and answers price lookups from them. ProcessSales applies
 * server records to the lists and posts what changed once all are read. The single-item lookups
 * for cars and currency packages erase an expired sale when they meet it, while the NonExpired
 * queries only filter and leave the lists alone. The adapter at the end exposes the one shared
 * manager through the service slots, so other folders reach it only after InstallSalesServices has
 * run.
 */
#include "store/sales/juv_sales_manager.h"

#include <algorithm>

#include "api/vc_web_services.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/model_services.h"
#include "model/player_services.h"
#include "player/player_store_prompts.h"
#include "staticdata/game_settings.h"
#include "staticdata/static_data_manager.h"
#include "staticdata/store_reward_libraries.h"
#include "store/sales/sales_notifications.h"

using Json = nlohmann::ordered_json;
using ItemType = IJUVSale::JUVSaleItemType;

JUVSalesManager& JUVSalesManager::Instance() {
  static JUVSalesManager manager;
  return manager;
}

double JUVSalesManager::Now() { return GameTimer::SharedInstance().TimeStamp(); }

bool JUVSalesManager::ProcessSales(const Json& sales) {
  std::lock_guard lock(monitor_);
  // Null means that no sales were sent and counts as success; any other value that is not a list
  // is refused.
  if (sales.is_null()) return true;
  if (!sales.is_array()) {
    JUVLog::Error("JUVSalesManager: the sales are not a list");
    return false;
  }
  bool currencyChanged = false;
  bool boxesChanged = false;
  std::shared_ptr<IJUVSale> lastCar;
  for (const Json& record : sales) {
    JUVSale::Parsed parsed = JUVSale::SaleWithDictionary(record);
    if (parsed.error) {
      JUVLog::Error("JUVSalesManager: " + *parsed.error + "; the rest of the sales is not applied");
      // Records before the bad one stay applied, since each is put into its list as soon as it is
      // read.
      return false;
    }
    if (!parsed.sale) continue;
    const std::shared_ptr<JUVSale> sale = parsed.sale;
    // Any kind that is neither a currency package nor a mystery box lands in the car list, which
    // is why SaleForCarID checks the kind as well as the ID.
    SaleList& list = sale->ItemType == ItemType::CurrencyPackage ? currencySales_
                     : sale->ItemType == ItemType::MysteryBox    ? mysteryBoxSales_
                                                                 : carSales_;
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&](const auto& existing) { return existing->ItemID == sale->ItemID; });
    // The old entry goes first, whatever the new state. An active record thus replaces it, and one
    // in another state just ends the sale. If the same item comes twice in one list, the later
    // record wins.
    if (same != list.end()) list.erase(same);
    const bool appended = sale->State == IJUVSale::JUVSaleItemState::Active;
    if (appended) list.push_back(sale);
    if (sale->ItemType == ItemType::CurrencyPackage) {
      currencyChanged = true;
    } else if (sale->ItemType == ItemType::MysteryBox) {
      boxesChanged = true;
    } else if (appended) {
      // Only the last active car sale is announced: with cars 7 and 9 added in one list,
      // CarSaleAdded goes out once, with 9. A car sale that merely ends posts nothing.
      lastCar = sale;
    }
  }
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  if (currencyChanged) center.PostNotification(SalesNotifications::CurrencySalesChanged);
  if (boxesChanged) center.PostNotification(SalesNotifications::MysteryBoxSalesChanged);
  if (lastCar) center.PostNotification(SalesNotifications::CarSaleAdded, nullptr, lastCar);
  return true;
}

std::shared_ptr<IJUVSale> JUVSalesManager::SaleForCarID(int32_t carID) {
  const std::shared_ptr<JUVSale> token = JUVSale::SearchTokenForCarID(carID);
  const auto it = std::find_if(carSales_.begin(), carSales_.end(), [&](const auto& sale) {
    return sale->ItemType == token->ItemType && sale->ItemID == token->ItemID;
  });
  if (it == carSales_.end()) return nullptr;
  // An end date of 0 never expires. A sale whose end equals the current time is still returned; it
  // is erased on the first lookup after that.
  if ((*it)->EndDate != 0 && (*it)->EndDate < Now()) {
    carSales_.erase(it);
    return nullptr;
  }
  return *it;
}

std::shared_ptr<IJUVSale> JUVSalesManager::SaleForCurrencyPackageID(int32_t packageID) {
  const auto it = std::find_if(currencySales_.begin(), currencySales_.end(),
                               [&](const auto& sale) { return sale->ItemID == packageID; });
  if (it == currencySales_.end()) return nullptr;
  if ((*it)->EndDate != 0) {
    double end = (*it)->EndDate;
    if ((*it)->SaleType == IJUVSale::kGraceSaleType) {
      // Sales of the grace type stay valid here for some minutes past their end. With a buffer of
      // 5, an end of 1000 is stretched by 300 seconds to 1300. NonExpiredCurrencySales does not
      // add this time and drops the same sale from 1000 on.
      end += StaticDataManager::SharedInstance().GameSettings().CurrencySaleExpiryTimeBufferInMinute * 60.0;
    }
    if (end < Now()) {
      currencySales_.erase(it);
      return nullptr;
    }
  }
  return *it;
}

std::shared_ptr<IJUVSale> JUVSalesManager::SaleForCurrencyPackageIDType(int32_t packageID,
                                                                       IJUVSale::JUVSaleType saleType) {
  std::shared_ptr<IJUVSale> sale = SaleForCurrencyPackageID(packageID);
  // The type is compared after the normal lookup, so an expired sale is erased even when its type
  // is not the one asked for.
  return sale && sale->SaleType == saleType ? sale : nullptr;
}

JUVSalesManager::SaleList JUVSalesManager::NonExpiredCurrencySales() const {
  const double now = Now();
  SaleList out;
  for (const auto& sale : currencySales_) {
    if (sale->EndDate == 0 || now < sale->EndDate) out.push_back(sale);
  }
  return out;
}

JUVSalesManager::SaleList JUVSalesManager::NonExpiredMysteryBoxSales() const {
  const double now = Now();
  MysteryBoxService& boxes = ServiceSlot<MysteryBoxService>::Get();
  SaleList out;
  for (const auto& sale : mysteryBoxSales_) {
    // A running sale is not enough: the box itself must not have expired either.
    if ((sale->EndDate == 0 || now < sale->EndDate) && !boxes.IsMysteryBoxExpired(sale->ItemID)) out.push_back(sale);
  }
  return out;
}

// Searches the filtered list, so a sale that has ended or whose box has expired gives null.
std::shared_ptr<IJUVSale> JUVSalesManager::SaleForMysteryBoxID(int32_t boxID) const {
  for (const auto& sale : NonExpiredMysteryBoxSales()) {
    if (sale->ItemID == boxID) return sale;
  }
  return nullptr;
}

bool JUVSalesManager::AreThereAnyNonExpiredCurrencySalesNotIncludingSpecials() const {
  for (const auto& sale : NonExpiredCurrencySales()) {
    if (sale->Value != 0 && sale->State == IJUVSale::JUVSaleItemState::Active) return true;
  }
  return false;
}

void JUVSalesManager::ClearTemporaryCarSales() {
  // The loop runs over a copy because erasing from carSales_ would invalidate its iterators. The
  // copy also keeps each sale alive while it is compared and removed.
  const SaleList copy = carSales_;
  for (const auto& sale : copy) {
    // Temporary means without an end date; car sales with one are left to expire by themselves.
    if (sale->ItemType == ItemType::Car && sale->EndDate == 0) std::erase(carSales_, sale);
  }
}

// ---- The slots of the lower folders ----------------------------------------------------------

namespace {

// One object fills four service interfaces and keeps no data; each call goes to the shared
// manager. The value lookups can therefore erase an expired sale, and an absent sale is reported
// as an empty optional, not as 0.
class SalesServices : public CarSalesService,
                      public CurrencySaleService,
                      public PackageSaleService,
                      public VCSalesService {
 public:
  static JUVSalesManager& M() { return JUVSalesManager::Instance(); }
  std::optional<int32_t> SaleValueForCarID(int32_t carId) override {
    const auto sale = M().SaleForCarID(carId);
    return sale ? std::optional(sale->Value) : std::nullopt;
  }
  void ClearTemporaryCarSales() override { M().ClearTemporaryCarSales(); }
  bool HasSaleForCurrencyPackageID(int32_t packageId) override { return M().SaleForCurrencyPackageID(packageId) != nullptr; }
  std::optional<int32_t> SaleValueForCurrencyPackageID(int32_t packageId) override {
    const auto sale = M().SaleForCurrencyPackageID(packageId);
    return sale ? std::optional(sale->Value) : std::nullopt;
  }
  void ClearAllCurrencySales() override { M().ClearAllCurrencySales(); }
  void ClearAllCarSales() override { M().ClearAllCarSales(); }
  void ClearAllMysteryBoxSales() override { M().ClearAllMysteryBoxSales(); }
  // The interface returns nothing, so the manager's success flag is dropped; a malformed list
  // shows up only in the log.
  void ProcessSales(const nlohmann::ordered_json& sales) override { M().ProcessSales(sales); }
};

}  // namespace

void InstallSalesServices() {
  // Static because the slots are given its address, which has to stay valid after this function
  // returns.
  static SalesServices services;
  ServiceSlot<CarSalesService>::Install(&services);
  CurrencySales::Install(&services);
  PackageSales::Install(&services);
  ServiceSlot<VCSalesService>::Install(&services);
}
