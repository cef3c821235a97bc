// The facade's queries of purchase packages, viral rewards, upgrade packages and reward cars.
#include <utility>

#include "foundation/list_extension.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "staticdata/static_data_parts.h"

namespace {

using StaticDataParts::Libraries;

// The packages with an amount of the currency, hidden ones only while a currency sale runs for
// them, by sort order; none when nothing is left.
template <class HasAmount>
std::optional<std::vector<std::shared_ptr<OrderPackage>>> PackagesToShow(
    const std::vector<std::shared_ptr<OrderPackage>>& all, HasAmount hasAmount) {
  std::vector<std::shared_ptr<OrderPackage>> kept;
  for (const std::shared_ptr<OrderPackage>& package : all) {
    if (!package || !hasAmount(*package)) continue;
    // Asked for every package: the sales manager drops ended sales while it answers.
    const bool onSale = CurrencySales::Get().HasSaleForCurrencyPackageID(package->OrderPackageID());
    if (!package->Hidden() || onSale) kept.push_back(package);
  }
  if (kept.empty()) return std::nullopt;
  return ListExtension::CopySorted(
      kept, [](const std::shared_ptr<OrderPackage>& p) { return p->SortOrder(); }, false);
}

}  // namespace

std::shared_ptr<ViralReward> StaticDataManager::GetViralRewardByRewardID(int32_t rewardId) {
  return Libraries().ViralRewardLibrary().GetViralRewardByViralRewardID(rewardId);
}

std::vector<std::shared_ptr<ViralReward>> StaticDataManager::GetViralRewardsByViralType(
    int32_t viralType) {
  return Libraries().ViralRewardLibrary().GetAllViralRewardsWithViralTypeNumber(viralType);
}

std::vector<std::shared_ptr<OrderPackage>> StaticDataManager::OrderPackagesAll() {
  return Libraries().OrderPackageLibrary().SlowAndDiscouragedGetAllOrderPackages();
}

std::optional<std::vector<std::shared_ptr<OrderPackage>>> StaticDataManager::OrderPackageCash() {
  return PackagesToShow(OrderPackagesAll(), [](const OrderPackage& p) { return p.Coins > 0; });
}

std::optional<std::vector<std::shared_ptr<OrderPackage>>> StaticDataManager::OrderPackagesGem() {
  return PackagesToShow(OrderPackagesAll(), [](const OrderPackage& p) { return p.Points > 0; });
}

std::shared_ptr<UpgradePackage> StaticDataManager::GetUpgradePackage(int32_t packageId) {
  return Libraries().UpgradePackageLibrary().GetUpgradePackageByUpgradePackageID(packageId);
}

std::shared_ptr<MysteryBoxRewardCar> StaticDataManager::GetMysteryBoxRewardCarByRewardCarID(
    int32_t rewardItemId) {
  return Libraries().MysteryBoxRewardCarLibrary().GetMysteryBoxRewardCarByMysteryBoxRewardCarID(
      rewardItemId);
}
