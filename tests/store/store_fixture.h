// Real-money purchases against the game-server double: the real player store signed in, the
// sample catalogue's packages, the screen stack with its alerts, the store stand-in with its open
// transactions in a file of the test's folder, and the connector, manager and commander made
// fresh for each test. The double's balances and recorded requests are the oracle.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "api/vc_web_constants.h"
#include "app/app_delegate.h"
#include "engine/settings.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/local_storage_util.h"
#include "model/store_catalogue_records.h"
#include "model/user.h"
#include "platform/adx_tracking.h"
#include "platform/kontagent_binding.h"
#include "platform/store_kit.h"
#include "staticdata/static_data_manager.h"
#include "store/app_store_connector.h"
#include "store/in_app_purchase_manager.h"
#include "store/purchase_commander.h"
#include "store/sales/juv_sales_manager.h"
#include "store/store_texts.h"
#include "tests/app/screen_root_support.h"
#include "tests/player/player_double_fixture.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/view/currency_confirmation_view.h"

namespace storetest {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class StoreTest : public playertest::PlayerDoubleTest {
 protected:
  void SetUp() override {
    PlayerDoubleTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(LoadSamplePackage());
    apptest::MakeScreenStackRoot();
    nav().ResetStacks();
    nav().FindRoot();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
    // The client starts from the double's balances.
    server->WithState([&](devserver::StateStore& state) {
      const auto row = state.Player(userId);
      store().User()->SetCoins(static_cast<int32_t>(row->coins));
      store().User()->SetPoints(static_cast<int32_t>(row->points));
    });
    ForgetStore();
    ForgetSales();
    std::error_code ec;
    fs::remove_all(PendingFile(), ec);
    AdXTracking::ClearRecordedCalls();
    KontagentBinding::ClearRecordedCalls();
    // The sales manager is shared: a sale of an earlier test would change this one's prices.
    JUVSalesManager& sales = JUVSalesManager::Instance();
    sales.ClearAllCarSales();
    sales.ClearAllCurrencySales();
    sales.ClearAllMysteryBoxSales();
    InstallStandIn();
  }

  void TearDown() override {
    ForgetStore();
    ForgetSales();
    nav().ResetStacks();
  }

  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  static AppStoreConnector& connector() { return AppStoreConnector::SharedInstance(); }

  // A run of the client ends: the store's objects go; the stand-in keeps its saved queue only.
  static void ForgetStore() {
    InAppPurchaseManager::ResetForTests();
    PurchaseCommander::ResetForTests();
    AppStoreConnector::ResetForTests();
    StoreKitStandIn::Reset();
  }

  // The sales manager outlives a test: a running sale left by one would raise the next one's grants.
  static void ForgetSales() {
    JUVSalesManager& sales = JUVSalesManager::Instance();
    sales.ClearAllCarSales();
    sales.ClearAllCurrencySales();
    sales.ClearAllMysteryBoxSales();
  }

  // The stand-in sells the sample packages and keeps its queue in the test's folder.
  void InstallStandIn() {
    std::vector<StoreKitProduct> products;
    for (const auto& package : StaticDataManager::SharedInstance().OrderPackagesAll()) {
      char price[16];
      std::snprintf(price, sizeof price, "%.2f", static_cast<double>(package->UsdPrice()));
      products.push_back({AppStoreConnector::ProductIdentifierOf(*package), "", "", price, "$", "USD",
                          std::string("$") + price});
    }
    StoreKitStandIn::SetProducts(products);
    const fs::path queue = dir.path() / "store_queue.json";
    StoreKitStandIn::SetStorage(
        [queue]() -> std::optional<std::string> {
          std::ifstream in(queue);
          if (!in) return std::nullopt;
          std::stringstream text;
          text << in.rdbuf();
          return text.str();
        },
        [queue](const std::string& text) { std::ofstream(queue) << text; });
  }

  // A new run: the store's objects made again over the same files, as at start-up.
  void Restart() {
    ForgetStore();
    InstallStandIn();
    StartStore();
  }

  // The user step's first use, then the player's content is loaded.
  void StartStore(bool contentLoaded = true) {
    InAppPurchaseManager::SharedInstance();
    if (contentLoaded) NSNotificationCenter::DefaultCenter().PostNotification(VCWebNotifications::UserContentLoadingFinished);
  }
  bool WaitForProductList() {
    return Until([] { return connector().ProductList().has_value(); });
  }

  static std::shared_ptr<OrderPackage> Package(int32_t id) {
    for (const auto& package : StaticDataManager::SharedInstance().OrderPackagesAll()) {
      if (package->OrderPackageID() == id) return package;
    }
    return nullptr;
  }

  static fs::path PendingFile() {
    return fs::path(LocalStorageUtil::SharedInstance().GetRawPersistentDataPath()) /
           std::string(StoreTexts::PendingFileName);
  }
  static Json SavedList() {
    std::ifstream in(PendingFile());
    if (!in) return nullptr;
    return Json::parse(in, nullptr, false);
  }

  int64_t DoubleCoins() {
    int64_t coins = 0;
    server->WithState([&](devserver::StateStore& state) { coins = state.Player(userId)->coins; });
    return coins;
  }
  int64_t DoublePoints() {
    int64_t points = 0;
    server->WithState([&](devserver::StateStore& state) { points = state.Player(userId)->points; });
    return points;
  }

  // The open alerts' titles and messages, oldest first.
  std::vector<std::string> AlertTexts() const {
    std::vector<std::string> texts;
    for (JUVAlertView* alert : nav().GetMenuRoot()->gameObject()->GetComponentsInChildren<JUVAlertView>(true)) {
      if (alert->gameObject()->destroyed()) continue;
      std::string text = alert->TitleLabel.Get() ? alert->TitleLabel.Get()->text() : "";
      if (UILabel* message = alert->MessageLabel.Get()) text += "|" + message->text();
      texts.push_back(text);
    }
    return texts;
  }
  std::vector<CurrencyConfirmationView*> Confirmations() const {
    std::vector<CurrencyConfirmationView*> views;
    for (auto* view : nav().GetMenuRoot()->gameObject()->GetComponentsInChildren<CurrencyConfirmationView>(true)) {
      if (!view->gameObject()->destroyed()) views.push_back(view);
    }
    return views;
  }
};

}  // namespace storetest
