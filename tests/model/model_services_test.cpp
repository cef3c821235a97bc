/*
 * Checks that a scoped service installation lasts as long as its token: the sale answers 50 inside
 * the block, and the default's empty answer returns after it.
 */
#include "model/model_services.h"

#include <gtest/gtest.h>

namespace {

class HalfPriceSale : public CarSalesService {
 public:
  std::optional<int32_t> SaleValueForCarID(int32_t) override { return 50; }
};

TEST(ServiceSlotTest, AScopedInstallationGoesBackToTheDefaultsWhenItsTokenGoes) {
  HalfPriceSale sale;
  {
    const auto token = ServiceSlot<CarSalesService>::InstallScoped(sale);
    EXPECT_EQ(ServiceSlot<CarSalesService>::Get().SaleValueForCarID(7), 50);
  }
  EXPECT_EQ(ServiceSlot<CarSalesService>::Get().SaleValueForCarID(7), std::nullopt);
}

}  // namespace
