// The store connector's own rules: pruning of the saved list, the help desk's support text, the
// product-list retry budget, a device that refuses payments, saved lists that cannot be read,
// and the analytics revenue in cents.
#include "app/analytics/kontagent_helper.h"
#include "tests/store/store_fixture.h"

namespace storetest {
namespace {

namespace T = StoreTexts;

// The number goes into both the transaction id and the receipt, so entries built from different
// numbers stay distinct although all of them name the same product.
AppStoreJUVTransaction Entry(int n, bool handled) {
  StoreKitTransaction t;
  t.transactionIdentifier = "st-" + std::to_string(n);
  t.productIdentifier = "vc.com.velocare.coins.small";
  t.base64EncodedTransactionReceipt = "receipt-" + std::to_string(n);
  return AppStoreJUVTransaction{t, handled};
}

// Adding the twenty-sixth entry is what prunes; a list that only grows to twenty-five keeps
// everything. Of 25 entries with 15 handled, 25 + 1 - 15 = 11 stay. With 20 handled the result is
// still 11, because the handled entries 15 to 19 lie beyond the first fifteen. 24 handled entries
// and one more stay at 25.
TEST_F(StoreTest, PruningRemovesOnlyHandledEntriesAmongTheFirstFifteen) {
  struct Case {
    int entries;
    int handledFirst;  // the first entries marked handled
    size_t left;
  };
  for (const Case c : {Case{25, 15, 11}, Case{30, 0, 31}, Case{24, 24, 25}, Case{25, 20, 11}}) {
    // The expected sizes count from an empty list, so each case starts with a new connector.
    AppStoreConnector::ResetForTests();
    for (int i = 0; i < c.entries; ++i) connector().AddPendingTransaction(Entry(i, i < c.handledFirst));
    // The extra entry is unhandled, so it cannot be pruned itself and accounts for the "+ 1" in
    // each expected size.
    connector().AddPendingTransaction(Entry(100, false));
    EXPECT_EQ(connector().PendingTransactions().size(), c.left) << c.entries << " entries, " << c.handledFirst;
    // The file must shrink with the list in memory, or pruned entries would come back at the next
    // load.
    EXPECT_EQ(SavedList().size(), c.left);
  }
}

TEST_F(StoreTest, TheSupportTextListsAtMostThirtyTwoEntries) {
  for (int i = 0; i < 40; ++i) connector().AddPendingTransaction(Entry(i, false));  // none pruned
  const auto list = connector().SimplePendingTransactionList();
  ASSERT_EQ(list.size(), 32u);
  // Index 1 holds st-1, so the texts follow the order of adding, and each one repeats the header
  // and the user id.
  EXPECT_EQ(list[1], std::string(T::SupportHeader) + "\nTransaction ID: st-1\nState: Purchased\nProduct ID: " +
                         "vc.com.velocare.coins.small\nHandled: false\nUser ID: " + userId);
}

TEST_F(StoreTest, TheProductListIsAskedForThreeMoreTimesInARun) {
  // Ten scripted failures are more than the four requests expected, so no request can succeed by
  // running out of script.
  StoreKitStandIn::ScriptProductListFailures(10);
  StartStore();
  ASSERT_TRUE(Until([] { return AppStoreConnector::ProductListRetriesLeft == 0; }));
  // The wait ends as soon as the counter reads 0. The extra frames give a fifth request the chance
  // to appear before the calls are counted.
  engine.RunFrames(5);
  int requests = 0;
  // Each matching call adds 1: the first request and its three retries make 4.
  for (const std::string& call : StoreKitStandIn::RecordedCalls()) requests += call.starts_with("requestProductData");
  EXPECT_EQ(requests, 4);
  EXPECT_TRUE(Logged("product list could not be loaded"));
  // After the last failure the list has no value at all, which differs from a loaded list without
  // products.
  EXPECT_FALSE(connector().ProductList().has_value());
}

TEST_F(StoreTest, ADeviceThatRefusesPaymentsAsksForNoProductList) {
  Settings::Set("store.stand_in.can_make_payments", "false");
  StartStore();
  engine.RunFrames(3);
  // The setting is removed before the checks, so it is gone whatever they find.
  Settings::Unset("store.stand_in.can_make_payments");
  EXPECT_EQ(connector().InAppBillingEnabled(), BillingSupportState::Unsupported);
  // Asking for the inventory directly must not get round the refusal either: it logs the state and
  // sends no request.
  connector().GetInventory();
  EXPECT_TRUE(Logged("Unsupported"));
  for (const std::string& call : StoreKitStandIn::RecordedCalls()) EXPECT_FALSE(call.starts_with("requestProductData"));
}

TEST_F(StoreTest, ASavedListThatCannotBeReadIsKeptAside) {
  const std::string good = Json::array({Entry(1, false).ToJson()}).dump();
  struct Case {
    const char* name;
    std::function<void()> write;
    size_t loaded;
  };
  // Each case breaks the file at another level: JSON cut in half, valid JSON that is no array, a
  // path that is no file, and an array with one unusable entry. In the last case the good entry
  // still loads, yet the file is kept aside as well.
  const std::vector<Case> cases = {
      {"truncated", [&] { std::ofstream(PendingFile()) << good.substr(0, good.size() / 2); }, 0},
      {"not a list", [] { std::ofstream(PendingFile()) << R"({"Transaction": null, "Handled": false})"; }, 0},
      {"a folder", [] { fs::create_directories(PendingFile() / "inside"); }, 0},
      {"one bad entry", [&] {
         std::ofstream(PendingFile()) << Json::array({Entry(1, false).ToJson(), Json{{"Handled", "yes"}}}).dump();
       }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The prefix also matches the copy kept aside by the case before, so each case can expect the
    // suffix "-1" again. The folder case needs remove_all because its folder is not empty.
    for (const auto& item : fs::directory_iterator(PendingFile().parent_path())) {
      if (item.path().filename().string().starts_with(std::string(T::PendingFileName))) fs::remove_all(item.path());
    }
    c.write();
    AppStoreConnector::ResetForTests();
    connector().LoadPendingAppStoreTransactions();
    EXPECT_EQ(connector().PendingTransactions().size(), c.loaded);
    EXPECT_TRUE(Logged("kept as store_pending_transactions.json.unreadable-1"));
    EXPECT_TRUE(fs::exists(PendingFile().string() + ".unreadable-1"));
    // A new purchase is saved in a fresh file.
    connector().AddPendingTransaction(Entry(7, false));
    // The fresh file holds what was loaded plus the new purchase: 1 entry in the first three
    // cases, 2 in the last.
    EXPECT_EQ(SavedList().size(), c.loaded + 1);
  }
}

// 0.125 and 0.375 are exact in binary, so they give true halves: 12.5 goes down to the even 12 and
// 37.5 up to the even 38. Rounding halves up would give 13 for the first.
TEST(KontagentHelperTest, RevenueIsThePriceInCentsRoundedHalfToEven) {
  struct Case {
    float price;
    int cents;
  };
  for (const Case c : {Case{0.99f, 99}, Case{1.005f, 100}, Case{0.125f, 12}, Case{0.375f, 38}, Case{4.99f, 499},
                       Case{0.0f, 0}, Case{19.99f, 1999}}) {
    EXPECT_EQ(KontagentHelper::PriceInCents(c.price), c.cents) << c.price;
  }
}

TEST_F(StoreTest, TheShownAndGrantedAmountFollowsARunningSale) {
  OrderPackage package;
  package.Coins = 500;
  // 15 % on 500 is exactly 575, while 250 gives 287.5 and goes up to 288. Without a sale the
  // amount is unchanged.
  EXPECT_EQ(PurchaseCommander::ShownAmount(package, 15), 575);
  package.Coins = 250;
  EXPECT_EQ(PurchaseCommander::ShownAmount(package, 15), 288);
  EXPECT_EQ(PurchaseCommander::ShownAmount(package, std::nullopt), 250);
  package.Coins = 0;
  package.Points = 60;
  // With no coins in the package the points are the amount: 60 and half of it again make 90.
  EXPECT_EQ(PurchaseCommander::ShownAmount(package, 50), 90);
}

}  // namespace
}  // namespace storetest
