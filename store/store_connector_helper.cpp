/*
 * Finds a purchase package by one of its two store ids with a linear scan of the static catalogue;
 * both lookups share one template and differ only in the getter they pass.
 */
#include "store/store_connector_helper.h"

#include "model/store_catalogue_records.h"
#include "staticdata/static_data_manager.h"

namespace {
template <class Key>
std::shared_ptr<OrderPackage> FirstWhere(Key key, const std::string& value) {
  for (const std::shared_ptr<OrderPackage>& package : StaticDataManager::SharedInstance().OrderPackagesAll()) {
    // Null entries are passed over.
    if (package && (package.get()->*key)() == value) return package;
  }
  return nullptr;
}
}  // namespace

std::shared_ptr<OrderPackage> StoreConnectorHelper::GetOrderPackageModelByProductID(const std::string& productId) {
  return FirstWhere(&OrderPackage::ITunesID, productId);
}

std::shared_ptr<OrderPackage> StoreConnectorHelper::GetOrderPackageModelByFbSku(const std::string& sku) {
  return FirstWhere(&OrderPackage::FbSku, sku);
}
