// JUVSalesManager: the running sales of cars, currency packages and mystery boxes, filled from
// the sale records of the server's replies and asked by the shop screens and the price rules.
// Expiry is judged against the server clock; an ended sale stays in its list until a lookup that
// meets it, a clear or a record of the same item removes it. ProcessSales holds the manager's
// monitor (a recursive mutex: observers of its notifications may call it again); every caller
// runs on the main thread.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include "store/sales/juv_sale.h"

class JUVSalesManager {
 public:
  static JUVSalesManager& Instance();

  using SaleList = std::vector<std::shared_ptr<IJUVSale>>;

  // Applies the records in order; a record that is not a sale is skipped, a format error stops
  // the run there (logged) with the records before it applied and nothing posted. False on a
  // format error.
  bool ProcessSales(const nlohmann::ordered_json& sales);

  std::shared_ptr<IJUVSale> SaleForCarID(int32_t carID);
  std::shared_ptr<IJUVSale> SaleForCurrencyPackageID(int32_t packageID);
  std::shared_ptr<IJUVSale> SaleForCurrencyPackageIDType(int32_t packageID, IJUVSale::JUVSaleType saleType);
  SaleList NonExpiredCurrencySales() const;
  std::shared_ptr<IJUVSale> SaleForMysteryBoxID(int32_t boxID) const;
  SaleList NonExpiredMysteryBoxSales() const;
  bool AreThereMysteryBoxSales() const { return !NonExpiredMysteryBoxSales().empty(); }
  bool AreThereAnyNonExpiredCurrencySalesNotIncludingSpecials() const;

  void ClearTemporaryCarSales();
  void ClearAllCarSales() { carSales_.clear(); }
  void ClearAllCurrencySales() { currencySales_.clear(); }
  void ClearAllMysteryBoxSales() { mysteryBoxSales_.clear(); }

  const SaleList& CarSales() const { return carSales_; }
  const SaleList& CurrencySales() const { return currencySales_; }
  const SaleList& MysteryBoxSales() const { return mysteryBoxSales_; }

 private:
  JUVSalesManager() = default;
  static double Now();

  std::recursive_mutex monitor_;
  SaleList carSales_;
  SaleList currencySales_;
  SaleList mysteryBoxSales_;
};

// Installs the manager behind every sales slot of the lower folders: car prices, the package
// lists, the package grant, the replies' sales and the top bar's badges are answered through it.
void InstallSalesServices();
