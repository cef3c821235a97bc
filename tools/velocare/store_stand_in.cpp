/*
 * Supplies StoreKitStandIn with products to sell and with storage for its open transactions.
 * Products are rebuilt from the order packages on each install, so static data must be loaded
 * beforehand. The storage callbacks are set once per process and share one file, read and written
 * through AtomicFile.
 */
#include "tools/velocare/store_stand_in.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/data_folder.h"
#include "engine/settings.h"
#include "foundation/atomic_file.h"
#include "foundation/juv_log.h"
#include "model/store_catalogue_records.h"
#include "platform/store_kit.h"
#include "staticdata/static_data_manager.h"
#include "store/app_store_connector.h"
#include "store/store_texts.h"

namespace {

constexpr const char* kOpenTransactionsFile = "store_kit_open_transactions.json";

std::vector<StoreKitProduct> CatalogueProducts() {
  const std::string code = Settings::GetString(std::string(StoreTexts::StandInCurrencySetting), "USD");
  // Only the label follows the currency; the amount is not converted. A price of 4.99 shows as
  // "$4.99" for USD and as "EUR 4.99" for EUR.
  const std::string symbol = code == "USD" ? "$" : code + " ";
  std::vector<StoreKitProduct> products;
  for (const auto& package : StaticDataManager::SharedInstance().OrderPackagesAll()) {
    if (!package) continue;
    char price[32];
    std::snprintf(price, sizeof price, "%.2f", static_cast<double>(package->UsdPrice()));
    products.push_back(StoreKitProduct{AppStoreConnector::ProductIdentifierOf(*package), package->Description(),
                                       package->Description(), price, symbol, code, symbol + price});
  }
  return products;
}

}  // namespace

void InstallStoreStandIn() {
  StoreKitStandIn::SetProducts(CatalogueProducts());
  // The static flag outlives the call, so the file path chosen the first time stays in use for the
  // rest of the process.
  static bool storageSet = false;
  if (storageSet) return;
  storageSet = true;
  const std::filesystem::path file = DataFolder::Path() / kOpenTransactionsFile;
  // Both callbacks hold their own copy of the path because they run after this function has
  // returned.
  StoreKitStandIn::SetStorage(
      [file]() -> std::optional<std::string> {
        const std::optional<AtomicFile::Bytes> bytes = AtomicFile::Read(file);
        // No result from the read is passed on as no stored text, which differs from an empty
        // file, whose result is an empty string.
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
      },
      [file](const std::string& text) {
        std::string error;
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        if (!AtomicFile::Write(file, bytes, &error)) {
          JUVLog::Error("The store's open transactions could not be saved: " + error);
        }
      });
}
