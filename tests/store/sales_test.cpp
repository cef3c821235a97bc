// The sales manager: applying sale records (withdrawals, repeats, odd kinds, notifications and
// their order, format errors), lookups against the server clock (end dates, the grace period,
// boxes that expired, temporary car sales), the sale record's equality and hash, and the slots of
// the lower folders answered through it: a car's price, the package lists, and a purchase whose
// grant the double raises by its running sale.
#include "model/car.h"
#include "store/sales/juv_sales_manager.h"
#include "store/sales/sales_notifications.h"
#include "tests/store/store_fixture.h"

namespace storetest {
namespace {

// Feeds hand-built sale records to JUVSalesManager and reads the result back through its lists,
// its lookups and the services that consult it. Item types 0, 1 and 2 are cars, currency packages
// and mystery boxes, and state 1 withdraws a sale. The manager is one shared instance, so the
// fixture empties its three lists before each test, and it replaces the engine's clock with a
// number the test can move. The last test gives the server double the same sale, to compare both
// sides of one purchase.
Json Sale(const std::string& id, int type, int item, int value, int state = 0, std::optional<int> end = std::nullopt,
          int saleType = 0) {
  Json sale{{"id", id}, {"itemType", type}, {"saleType", saleType}, {"itemID", item}, {"value", value},
            {"state", state}, {"showPopup", 1}};
  if (end) sale["endDate"] = *end;
  return sale;
}

// Sale takes the value as an int, so the large one is put in afterwards; the shift is done on an
// int64_t because 1 << 40 would overflow an int.
Json Big() {
  Json sale = Sale("big", 1, 1, 1);
  sale["value"] = int64_t{1} << 40;
  return sale;
}

// Keeps the names in order of arrival, repeats included, so a comparison checks both the order and
// how often each was posted. It listens from construction on.
struct Posts : NotificationObserver {
  std::vector<std::string> names;
  void Seen(const NSNotification& n) { names.push_back(n.Name); }
  Posts() {
    auto& center = NSNotificationCenter::DefaultCenter();
    for (auto name : {SalesNotifications::CurrencySalesChanged, SalesNotifications::MysteryBoxSalesChanged,
                      SalesNotifications::CarSaleAdded}) {
      center.AddObserver<&Posts::Seen>(this, name);
    }
  }
};

// Boxes 5 and 6 exist, 6 has expired.
struct Boxes : MysteryBoxService {
  bool IsMysteryBoxExpired(int32_t id) override { return id != 5; }
};

class SalesTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    InstallSalesServices();
    Manager().ClearAllCarSales();
    Manager().ClearAllCurrencySales();
    Manager().ClearAllMysteryBoxSales();
    // The lambda reads the member on each call, so a test moves the time just by changing now.
    engine.SetUtcNowOverride([this] { return now; });
  }
  void TearDown() override {
    // The override holds a pointer to this fixture and must be gone before the fixture is
    // destroyed.
    engine.SetUtcNowOverride(nullptr);
    StoreTest::TearDown();
  }
  static JUVSalesManager& Manager() { return JUVSalesManager::Instance(); }
  double now = 1'800'000'000;
  Boxes boxes;
  // Declared after boxes on purpose: members are destroyed in reverse order, so the installation
  // goes before the object it refers to.
  SlotInstallation<MysteryBoxService> boxSlot = ServiceSlot<MysteryBoxService>::InstallScoped(boxes);
};

TEST_F(SalesTest, RecordsAreAppliedWithTheirNotificationsInOrder) {
  struct Case {
    const char* name;
    Json first;   // applied before, not counted
    Json records;
    size_t cars, currency, boxes;
    std::vector<std::string> posted;
    bool ok = true;
  };
  const std::string C(SalesNotifications::CurrencySalesChanged), B(SalesNotifications::MysteryBoxSalesChanged),
      A(SalesNotifications::CarSaleAdded);
  // A withdrawal is matched by kind and item, not by sale id: s2 removes s1. A format error stops
  // the list where it stands: "ok" stays applied, "late" is never reached, and nothing is posted
  // even though a currency sale was added. Elements that are no dictionary are passed over without
  // failing the call.
  const std::vector<Case> cases = {
      {"a currency withdrawal", Json::array({Sale("s1", 1, 1, 15)}), Json::array({Sale("s2", 1, 1, 15, 1)}), 0, 0, 0, {C}},
      {"a car withdrawal posts nothing", Json::array({Sale("s1", 0, 3, 10)}), Json::array({Sale("s2", 0, 3, 10, 1)}), 0, 0,
       0, {}},
      {"two records for one car", Json::array(), Json::array({Sale("a", 0, 3, 10), Sale("b", 0, 3, 20)}), 1, 0, 0, {A}},
      {"item type 7 goes with the cars", Json::array(), Json::array({Sale("x", 7, 3, 10)}), 1, 0, 0, {A}},
      {"all three kinds, in the fixed order", Json::array(),
       Json::array({Sale("c", 0, 3, 10), Sale("m", 2, 5, 10), Sale("p", 1, 1, 10)}), 1, 1, 1, {C, B, A}},
      {"no id or value 0: skipped", Json::array(),
       Json::array({Sale("", 1, 1, 10), Sale("v", 1, 1, 0), Json{{"id", nullptr}, {"itemType", 1}, {"saleType", 0},
                                                                   {"itemID", 2}, {"value", 5}, {"state", 0},
                                                                   {"showPopup", 0}}}),
       0, 0, 0, {}},
      {"a format error mid-list", Json::array(),
       Json::array({Sale("ok", 1, 1, 10), Json{{"id", "bad"}, {"itemType", "1"}}, Sale("late", 1, 2, 10)}), 0, 1, 0,
       {}, false},
      {"an id that is a number", Json::array(), Json::array({Json{{"id", 4}, {"itemType", 1}}}), 0, 0, 0, {}, false},
      {"a value beyond 32 bits", Json::array(), Json::array({Big()}), 0, 0, 0, {}, false},
      {"elements that are no dictionary", Json::array(), Json::array({nullptr, 3, Sale("p", 1, 1, 10)}), 0, 1, 0, {C}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager().ClearAllCarSales();
    Manager().ClearAllCurrencySales();
    Manager().ClearAllMysteryBoxSales();
    Manager().ProcessSales(c.first);
    // Created only after the first batch is in, since its constructor subscribes and would
    // otherwise record that batch too.
    Posts posts;
    EXPECT_EQ(Manager().ProcessSales(c.records), c.ok);
    EXPECT_EQ(Manager().CarSales().size(), c.cars);
    EXPECT_EQ(Manager().CurrencySales().size(), c.currency);
    EXPECT_EQ(Manager().MysteryBoxSales().size(), c.boxes);
    EXPECT_EQ(posts.names, c.posted);
  }
  Manager().ProcessSales(Json::array({Sale("a", 0, 3, 10), Sale("b", 0, 3, 20)}));
  // The table shows that one sale is left for a repeated car; this shows that it is the later
  // record.
  EXPECT_EQ(Manager().SaleForCarID(3)->SaleID, "b");
}

TEST_F(SalesTest, LookupsFollowTheServerClock) {
  // The clock's 1,800,000,000 still fits in an int, whose 32-bit limit is 2,147,483,647.
  const int at = static_cast<int>(now);
  Manager().ProcessSales(Json::array({Sale("ends-now", 0, 1, 10, 0, at), Sale("ended", 0, 2, 10, 0, at - 1),
                                      Sale("temp", 0, 3, 10), Sale("odd", 7, 4, 10),
                                      Sale("grace", 1, 1, 15, 0, at - 100, 32), Sale("plain", 1, 2, 15, 0, at - 100),
                                      Sale("box", 2, 5, 20, 0, at + 50), Sale("gone-box", 2, 6, 20, 0, at + 50)}));
  // Five minutes are 300 seconds, and both "grace" and "plain" ended 100 seconds ago. Only
  // "grace", with sale type 32, is still found below; "plain" has sale type 0 and gets no extra
  // time.
  StaticDataManager::SharedInstance().GameSettings().CurrencySaleExpiryTimeBufferInMinute = 5;
  EXPECT_TRUE(Manager().SaleForCarID(1)) << "at its end date a sale still runs";
  EXPECT_FALSE(Manager().SaleForCarID(2));
  // Four records went to the car list: items 1, 2 and 3, and the one of type 7. A lookup can
  // shrink the list, so the order of these checks matters.
  EXPECT_EQ(Manager().CarSales().size(), 3u) << "the ended sale was removed by the lookup";
  EXPECT_FALSE(Manager().SaleForCarID(4)) << "item type 7 is never a car's sale";
  EXPECT_TRUE(Manager().SaleForCurrencyPackageID(1)) << "within the grace period";
  // The list of running sales leaves out the grace period: the sale just found by its package id
  // is missing here.
  EXPECT_TRUE(Manager().NonExpiredCurrencySales().empty());
  EXPECT_FALSE(Manager().SaleForCurrencyPackageID(2));
  EXPECT_TRUE(Manager().SaleForMysteryBoxID(5));
  EXPECT_FALSE(Manager().SaleForMysteryBoxID(6)) << "its box has expired";
  EXPECT_TRUE(Manager().AreThereMysteryBoxSales());
  // Temporary means a car sale without an end date, which is "temp". "odd" has no end date either
  // but stays because its item type is 7.
  Manager().ClearTemporaryCarSales();
  EXPECT_FALSE(Manager().SaleForCarID(3));
  EXPECT_EQ(Manager().CarSales().size(), 2u) << "the dated car sale and item type 7 stay";
  // 61 seconds pass both remaining ends: car 1's sale ended at the old time, box 5's 50 seconds
  // after it.
  now += 61;
  EXPECT_FALSE(Manager().SaleForCarID(1));
  EXPECT_FALSE(Manager().AreThereMysteryBoxSales());
}

TEST_F(SalesTest, EqualityAndHashIgnoreAllButTheKindAndTheItem) {
  const auto a = JUVSale::SaleWithSaleID("a", IJUVSale::JUVSaleItemType::Car, 3, 10, 5, 0,
                                         IJUVSale::JUVSaleItemState::Active, true);
  // Differs from the first sale in every argument except the kind and the item id, so equality can
  // rest on those two alone.
  const auto b = JUVSale::SaleWithSaleID("b", IJUVSale::JUVSaleItemType::Car, 3, 20, 0, 32,
                                         IJUVSale::JUVSaleItemState::Withdrawn, false);
  EXPECT_TRUE(*a == *b);
  EXPECT_EQ(a->Hash(), b->Hash());
  EXPECT_TRUE(*a == *JUVSale::SearchTokenForCarID(3));
  EXPECT_FALSE(*a == *JUVSale::SearchTokenForCurrencyPackageID(3));
  EXPECT_FALSE(*a == *JUVSale::SearchTokenForCarID(4));
  // Equal sales must share a hash, but unequal ones need not differ; this holds for these two
  // tokens and is no general rule.
  EXPECT_NE(JUVSale::SearchTokenForCarID(3)->Hash(), JUVSale::SearchTokenForCurrencyPackageID(3)->Hash());
}

TEST_F(SalesTest, PricesAndPackageListsFollowTheSalesThroughTheSlots) {
  const auto car = StaticDataManager::SharedInstance().CarByCarID(1);
  ASSERT_TRUE(car);
  // Read before the sale is applied, because CoinPrice answers with the reduced price afterwards.
  const int32_t full = car->CoinPrice();
  Manager().ProcessSales(Json::array({Sale("c", 0, 1, 25)}));
  // The reduced price is rounded up: 25 off a full price of 1001 gives 750.75, charged as 751.
  EXPECT_EQ(car->CoinPrice(), static_cast<int32_t>(std::ceil(full * 75 / 100.0)));
  const auto cashBefore = StaticDataManager::SharedInstance().OrderPackageCash();
  Manager().ProcessSales(Json::array({Sale("p", 1, 1, 15)}));
  EXPECT_EQ(PackageSales::Get().SaleValueForCurrencyPackageID(1), 15);
  EXPECT_TRUE(CurrencySales::Get().HasSaleForCurrencyPackageID(1));
  EXPECT_TRUE(StaticDataManager::SharedInstance().OrderPackageCash().has_value());
}

TEST_F(SalesTest, APurchaseWithARunningSaleIsRaisedOnBothSides) {
  const Json sales = Json::array({Sale("p", 1, 1, 15)});
  // Client and double each work out the raise from their own sales, so both need the same record
  // before the purchase.
  server->SetSales(sales);
  Manager().ProcessSales(sales);
  StartStore();
  ASSERT_TRUE(WaitForProductList());
  const int32_t before = store().User()->Coins();
  const int64_t doubleBefore = DoubleCoins();
  PurchaseCommander::SharedInstance().AttemptPurchaseOrderPackage(*Package(1));
  // Waits for a change and not for the expected sum, so a wrong grant shows its amount below
  // instead of timing out.
  ASSERT_TRUE(Until([&] { return store().User()->Coins() != before; }));
  // Package 1 gives 5000, and a sale value of 15 adds 15 percent: 5000 + 750 = 5750.
  EXPECT_EQ(store().User()->Coins(), before + 5750);
  EXPECT_EQ(DoubleCoins(), doubleBefore + 5750);
  engine.RunFrames(3);
  ASSERT_EQ(Confirmations().size(), 1u);
  EXPECT_EQ(Confirmations()[0]->AmountLabel.Get()->text(), "5750");
  EXPECT_EQ(Manager().CurrencySales().size(), 1u) << "cleared, then the reply's sales again";
}

}  // namespace
}  // namespace storetest
