// A real-money purchase from the stand-in's store to the double's grant: the saved entry before
// any request, the sync dictionary as the double records it, the grant after the reply only, the
// confirmation alert, the finished transaction, the tracking events; a restart that syncs an
// unverified purchase once the product list is in and is granted once; and each server outcome.
#include "tests/store/store_fixture.h"

namespace storetest {
namespace {

namespace T = StoreTexts;

struct ConfirmWatch : NotificationObserver {
  std::function<void()> onConfirm;
  void Seen(const NSNotification&) {
    if (onConfirm) onConfirm();
  }
};

TEST_F(StoreTest, APurchaseIsSavedSyncedGrantedOnceAndFinished) {
  StartStore();
  ASSERT_TRUE(WaitForProductList());
  const auto package = Package(1);  // 5000 cash for 0.99
  ASSERT_TRUE(package);
  const int32_t coinsBefore = store().User()->Coins();

  // The entry is in the file before the server hears of the purchase.
  ConfirmWatch watch;
  bool savedFirst = false;
  watch.onConfirm = [&] {
    const Json saved = SavedList();
    savedFirst = saved.is_array() && saved.size() == 1 && saved[0]["Handled"] == false &&
                 Record(VCWebPaths::PurchaseSync).empty();
  };
  NSNotificationCenter::DefaultCenter().AddObserver<&ConfirmWatch::Seen>(&watch, StoreNotifications::ConfirmPurchase);
  PurchaseCommander::SharedInstance().AttemptPurchaseOrderPackage(*package);
  ASSERT_TRUE(WaitForRequests(VCWebPaths::PurchaseSync));
  EXPECT_TRUE(savedFirst);

  const auto request = Record(VCWebPaths::PurchaseSync).front();
  EXPECT_EQ(request.payloadKeys,
            (std::vector<std::string>{"transactionID", "receiptData", "signature", "userID", "store",
                                      "currencyCode", "price", "orderPackageID", "level"}));
  EXPECT_EQ(request.payload["price"], "0.99");
  EXPECT_EQ(request.payload["currencyCode"], "USD");
  EXPECT_EQ(request.payload["orderPackageID"], 1);

  ASSERT_TRUE(Until([&] { return store().User()->Coins() != coinsBefore; }));
  EXPECT_EQ(store().User()->Coins(), coinsBefore + 5000);
  EXPECT_EQ(store().User()->Coins(), DoubleCoins());
  engine.RunFrames(3);

  // The amount received, in the cash look.
  const auto confirmations = Confirmations();
  ASSERT_EQ(confirmations.size(), 1u);
  EXPECT_EQ(confirmations[0]->AmountLabel.Get()->text(), "5000");
  EXPECT_EQ(confirmations[0]->CurrencyIconView.Get()->spriteName(), CurrencyConfirmationView::kCashSpriteName);

  // Finished in the store, handled in the file.
  EXPECT_TRUE(StoreKitStandIn::OpenTransactions().empty());
  const Json saved = SavedList();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]["Handled"], true);

  // Tracking: one install-attribution event and one revenue and purchase event.
  int adx = 0;
  for (const auto& call : AdXTracking::RecordedCalls()) {
    if (call.method != "SendAdXEvent") continue;
    ++adx;
    EXPECT_EQ(call.arguments, (std::vector<std::string>{"velocare-dev-adx-client", "Sale", "0.99", "USD"}));
  }
  EXPECT_EQ(adx, 1);
  const auto analytics = KontagentBinding::RecordedCalls();
  ASSERT_EQ(analytics.size(), 2u);
  EXPECT_EQ(analytics[0].method, "revenueTracking");
  EXPECT_EQ(analytics[0].arguments, std::vector<std::string>{"99"});
  EXPECT_EQ(analytics[1].method, "customEvent");
  EXPECT_EQ(analytics[1].arguments, std::vector<std::string>{package->ITunesID()});
  EXPECT_EQ(analytics[1].parameters.at("v"), "99");
}

TEST_F(StoreTest, APackageOfGemsShowsTheGemLook) {
  StartStore();
  ASSERT_TRUE(WaitForProductList());
  const int32_t pointsBefore = store().User()->Points();
  PurchaseCommander::SharedInstance().AttemptPurchaseOrderPackage(*Package(2));  // 60 gems
  ASSERT_TRUE(Until([&] { return store().User()->Points() == pointsBefore + 60; }));
  EXPECT_EQ(store().User()->Points(), DoublePoints());
  engine.RunFrames(3);
  const auto confirmations = Confirmations();
  ASSERT_EQ(confirmations.size(), 1u);
  EXPECT_EQ(confirmations[0]->AmountLabel.Get()->text(), "60");
  EXPECT_EQ(confirmations[0]->CurrencyIconView.Get()->spriteName(), CurrencyConfirmationView::kGemSpriteName);
}

TEST_F(StoreTest, AnUnverifiedPurchaseSurvivesARestartAndIsGrantedOnce) {
  // The first run never gets a product list: the purchase is saved, not synced.
  StoreKitStandIn::ScriptProductListFailures(4);
  StartStore();
  ASSERT_TRUE(Until([] { return AppStoreConnector::ProductListRetriesLeft == 0; }));
  engine.RunFrames(3);
  PurchaseCommander::SharedInstance().AttemptPurchaseOrderPackage(*Package(1));
  ASSERT_TRUE(Until([] { return connector().PendingTransactions().size() == 1; }));
  engine.RunFrames(5);
  EXPECT_TRUE(Record(VCWebPaths::PurchaseSync).empty());
  ASSERT_EQ(StoreKitStandIn::OpenTransactions().size(), 1u);
  const int64_t doubleBefore = DoubleCoins();
  const int32_t clientBefore = store().User()->Coins();

  // The next run finds the entry and the store's open transaction; nothing is synced before the
  // product list arrives.
  ForgetStore();
  InstallStandIn();
  StartStore(false);
  engine.RunFrames(3);
  EXPECT_EQ(connector().PendingTransactions().size(), 2u) << "the saved entry and the store's report again";
  EXPECT_TRUE(Record(VCWebPaths::PurchaseSync).empty());
  NSNotificationCenter::DefaultCenter().PostNotification(VCWebNotifications::UserContentLoadingFinished);
  ASSERT_TRUE(WaitForRequests(VCWebPaths::PurchaseSync, 2));
  ASSERT_TRUE(Until([] { return StoreKitStandIn::OpenTransactions().empty(); }));
  engine.RunFrames(5);
  EXPECT_EQ(DoubleCoins(), doubleBefore + 5000);
  EXPECT_EQ(store().User()->Coins(), clientBefore + 5000);
  for (const Json& entry : SavedList()) EXPECT_EQ(entry["Handled"], true);
}

// What the client does with each answer of the server to one purchase.
struct OutcomeCase {
  const char* name;
  std::optional<devserver::ScriptedReply> reply;  // none: the double's own rule
  bool forgeReceipt;
  bool granted;
  bool finished;        // the store transaction finished
  bool handled;         // the entry marked handled
  const char* alert;    // the alert's title key, or empty for the amount received
};

class OutcomeTest : public StoreTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeTest, EachAnswerHasItsOutcome) {
  const OutcomeCase& c = GetParam();
  if (c.reply) server->Script(std::string(VCWebPaths::PurchaseSync), *c.reply);
  StartStore();
  ASSERT_TRUE(WaitForProductList());
  const int32_t before = store().User()->Coins();
  const int64_t doubleBefore = DoubleCoins();
  // A forged receipt: signed with a key the server does not share (the store signs at once).
  if (c.forgeReceipt) Settings::Set("store.receipt_key", "a key the server does not share");
  PurchaseCommander::SharedInstance().AttemptPurchaseOrderPackage(*Package(1));
  Settings::Unset("store.receipt_key");
  ASSERT_TRUE(WaitForRequests(VCWebPaths::PurchaseSync));
  ASSERT_TRUE(Until([&] {
    const auto& pending = connector().PendingTransactions();
    return !AlertTexts().empty() || !Confirmations().empty() ||
           (!pending.empty() && pending[0].Handled && StoreKitStandIn::OpenTransactions().empty());
  }));
  engine.RunFrames(3);
  EXPECT_EQ(store().User()->Coins(), c.granted ? before + 5000 : before);
  if (!c.reply) {
    EXPECT_EQ(DoubleCoins(), c.granted ? doubleBefore + 5000 : doubleBefore);
  }
  EXPECT_EQ(StoreKitStandIn::OpenTransactions().empty(), c.finished);
  ASSERT_EQ(connector().PendingTransactions().size(), 1u);
  EXPECT_EQ(connector().PendingTransactions()[0].Handled, c.handled);
  const auto alerts = AlertTexts();
  if (*c.alert) {
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].substr(0, alerts[0].find('|')), c.alert);
  }
  EXPECT_EQ(Confirmations().size(), c.granted ? 1u : 0u);
}

devserver::ScriptedReply Error(int code) {
  devserver::ScriptedReply reply;
  reply.errorCode = code;
  return reply;
}
devserver::ScriptedReply Pending() {
  devserver::ScriptedReply reply;
  reply.payload = Json{{"pending", true}};
  return reply;
}
devserver::ScriptedReply HangUp() {
  devserver::ScriptedReply reply;
  reply.hangUp = true;
  return reply;
}
devserver::ScriptedReply NotADictionary() {
  devserver::ScriptedReply reply;
  reply.payload = Json::array({1, 2});
  return reply;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OutcomeTest,
    ::testing::Values(
        OutcomeCase{"Accepted", std::nullopt, false, true, true, true, ""},
        OutcomeCase{"ProcessedWithoutGrant", Error(203), false, false, true, true, ""},
        OutcomeCase{"ForgedReceipt", std::nullopt, true, false, false, true, "STORE_PURCHASE_FAILED_TITLE"},
        OutcomeCase{"OtherRefusal", Error(607), false, false, false, true, "STORE_PURCHASE_FAILED_TITLE"},
        OutcomeCase{"Pending", Pending(), false, false, true, true, "STORE_PURCHASE_PENDING_TITLE"},
        OutcomeCase{"ServerNeverAnswered", HangUp(), false, false, false, false, "STORE_PURCHASE_PENDING_TITLE"},
        OutcomeCase{"ReplyNotADictionary", NotADictionary(), false, false, false, false,
                    "STORE_PURCHASE_PENDING_TITLE"}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(StoreTest, AnUnansweredSyncIsSentAgainAndTheServerGrantsOnce) {
  // The server takes the purchase but its answers never reach the client.
  server->Script(std::string(VCWebPaths::PurchaseSync), HangUp());
  StartStore();
  ASSERT_TRUE(WaitForProductList());
  const int64_t doubleBefore = DoubleCoins();
  PurchaseCommander::SharedInstance().AttemptPurchaseOrderPackage(*Package(1));
  ASSERT_TRUE(Until([&] { return !AlertTexts().empty(); }));
  EXPECT_EQ(AlertTexts()[0].substr(0, AlertTexts()[0].find('|')), "STORE_PURCHASE_PENDING_TITLE");
  ASSERT_FALSE(connector().PendingTransactions()[0].Handled);
  ASSERT_EQ(StoreKitStandIn::OpenTransactions().size(), 1u);

  // Answers get through again: the next pass syncs the entry, which the server has seen.
  server->Script(std::string(VCWebPaths::PurchaseSync), devserver::ScriptedReply{});
  const size_t sent = Record(VCWebPaths::PurchaseSync).size();
  connector().ProcessAllPendingTransactions();
  ASSERT_TRUE(WaitForRequests(VCWebPaths::PurchaseSync, sent + 1));
  ASSERT_TRUE(Until([] { return StoreKitStandIn::OpenTransactions().empty(); }));
  EXPECT_TRUE(connector().PendingTransactions()[0].Handled);
  EXPECT_EQ(DoubleCoins(), doubleBefore + 5000);
}

class ReportedTwiceTest : public StoreTest, public ::testing::WithParamInterface<bool> {};

// The store reports the transaction again before the first answer: awaiting a second time, or
// successful. Each report reaches the server; one grant.
TEST_P(ReportedTwiceTest, EachReportReachesTheServerAndOneGrantIsMade) {
  const bool thenSuccess = GetParam();
  StartStore();
  ASSERT_TRUE(WaitForProductList());
  const int32_t before = store().User()->Coins();
  const int64_t doubleBefore = DoubleCoins();
  StoreKitManager::autoConfirmTransactions = false;
  PurchaseCommander::SharedInstance().AttemptPurchaseOrderPackage(*Package(1));
  ASSERT_TRUE(Until([] { return connector().PendingTransactions().size() == 1; }));
  const StoreKitTransaction again = *connector().PendingTransactions()[0].Transaction;
  if (thenSuccess) {
    connector().ItemPurchased(again);
  } else {
    connector().PurchaseAwaitingConfirmation(again);
  }
  ASSERT_TRUE(WaitForRequests(VCWebPaths::PurchaseSync, 2));
  ASSERT_TRUE(Until([] {
    for (const auto& entry : connector().PendingTransactions()) {
      if (!entry.Handled) return false;
    }
    return true;
  }));
  engine.RunFrames(5);
  EXPECT_EQ(DoubleCoins(), doubleBefore + 5000);
  EXPECT_EQ(store().User()->Coins(), before + 5000);
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportedTwiceTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "AwaitingThenSuccess" : "AwaitingTwice");
                         });

TEST_F(StoreTest, ACancellationFinishesEveryOpenTransaction) {
  StartStore();
  ASSERT_TRUE(WaitForProductList());
  // Two purchases wait for a server that is slow to answer.
  devserver::ScriptedReply slow;
  slow.delay = std::chrono::milliseconds(300);
  server->Script(std::string(VCWebPaths::PurchaseSync), slow);
  PurchaseCommander::SharedInstance().AttemptPurchaseOrderPackage(*Package(1));
  PurchaseCommander::SharedInstance().AttemptPurchaseOrderPackage(*Package(2));
  ASSERT_TRUE(Until([] { return StoreKitStandIn::OpenTransactions().size() == 2; }));
  StoreKitStandIn::ScriptOutcome(StoreKitStandIn::Outcome::Cancel);
  PurchaseCommander::SharedInstance().AttemptPurchaseOrderPackage(*Package(1));
  ASSERT_TRUE(Until([] { return StoreKitStandIn::OpenTransactions().empty(); }));
  EXPECT_TRUE(AlertTexts().empty()) << "a cancellation shows nothing";
}

TEST_F(StoreTest, AFailureReportOfTheStoreShowsTheFailedAlert) {
  StartStore();
  ASSERT_TRUE(WaitForProductList());
  StoreKitStandIn::ScriptOutcome(StoreKitStandIn::Outcome::Fail);
  PurchaseCommander::SharedInstance().AttemptPurchaseOrderPackage(*Package(1));
  ASSERT_TRUE(Until([&] { return !AlertTexts().empty(); }));
  EXPECT_EQ(AlertTexts()[0], "STORE_PURCHASE_FAILED_TITLE|STORE_PURCHASE_FAILED_MESSAGE");
  EXPECT_TRUE(connector().PendingTransactions().empty());
  EXPECT_TRUE(Record(VCWebPaths::PurchaseSync).empty());
}

}  // namespace
}  // namespace storetest
