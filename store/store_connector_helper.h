// Finds the catalogue's purchase package of a store product.
#pragma once

#include <memory>
#include <string>

class OrderPackage;

class StoreConnectorHelper {
 public:
  // The first package of the catalogue (file order) whose store id is that id; null when none.
  static std::shared_ptr<OrderPackage> GetOrderPackageModelByProductID(const std::string& productId);
  // The same by the Facebook product id.
  static std::shared_ptr<OrderPackage> GetOrderPackageModelByFbSku(const std::string& sku);
};
