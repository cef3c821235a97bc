/*
 * Keeps a table from inventory size to price and answers price and slot questions from it. After
 * each load the populator calls PopulateDictionary, which builds a fresh map from the records and
 * puts it in place of the old one. The price getters read only this map, so they reflect the last
 * time it was built.
 */
#include "staticdata/inventory_reward_libraries.h"

#include <algorithm>
#include <utility>

namespace {

class InventoryLimitStaticDataPopulator final : public AbstractStaticDataPopulator {
 public:
  InventoryLimitStaticDataPopulator(InventoryLimitStaticDataLibrary& library,
                                    std::string localFileName)
      : AbstractStaticDataPopulator(library, std::move(localFileName)), library_(&library) {}
  void AfterLoad(const std::optional<std::string>& /*name*/) override {
    library_->PopulateDictionary();
  }

 private:
  InventoryLimitStaticDataLibrary* library_;
};

}  // namespace

InventoryLimitStaticDataLibrary::InventoryLimitStaticDataLibrary(std::string jsonObjectName,
                                                                 std::string localFileName)
    : AbstractStaticDataLibrary(std::move(jsonObjectName), localFileName) {
  SetDataPopulator(
      std::make_unique<InventoryLimitStaticDataPopulator>(*this, std::move(localFileName)));
}

void InventoryLimitStaticDataLibrary::PopulateDictionary() {
  // From the records themselves, so a reload without a clear never reads a stale object list.
  std::map<int32_t, int32_t> prices;
  // With no records the map stays empty and still replaces the old table, so no earlier prices
  // linger.
  if (const auto* records = GetVectorOfAllMinis()) {
    for (const auto& record : *records) {
      const InventoryLimit limit(record);
      prices[limit.Limit()] = limit.PointPrice();
    }
  }
  prices_ = std::move(prices);
}

int32_t InventoryLimitStaticDataLibrary::GetPointPriceByInventoryLimitID(int32_t limit) const {
  if (prices_) {
    const auto it = prices_->find(limit);
    if (it != prices_->end()) return it->second;
  }
  // With sizes 50 and 60 priced 10 and 25, both size 55 and size 70 get 25.
  return GetLargestKnowInventoryPointPrice();
}

int32_t InventoryLimitStaticDataLibrary::GetLargestKnowInventoryPointPrice() const {
  if (!prices_ || prices_->empty()) return 0;
  // Compares prices, not sizes, so the result may belong to a size other than the largest.
  return std::max_element(prices_->begin(), prices_->end(), [](const auto& a, const auto& b) {
           return a.second < b.second;
         })->second;
}

int32_t InventoryLimitStaticDataLibrary::GetMaxInventorySlots() const {
  if (!prices_ || prices_->empty()) return 0;
  // The map is ordered by size, so its last key is the largest one.
  return prices_->rbegin()->first;
}
