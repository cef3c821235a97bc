// The currency screens driven by taps, against the double: the hub's badges, presence, close and
// back, its buttons; the package list's amounts and prices with and without sales, the blackout
// and its three endings, the sale check after a cancellation; a purchase from a cell on sale
// (the cell's whole part, the grant's ceiling); the free-currency screen; the openers.
#include <cstdio>

#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_widget.h"
#include "app/unity/unity_comm_manager.h"
#include "player/vc_user_presence_manager.h"
#include "platform/sponsor_pay_plugin.h"
#include "store/ads/sponsor_pay_manager.h"
#include "store/sales/juv_sales_manager.h"
#include "store/screens/currency_screens.h"
#include "tests/store/store_fixture.h"
#include "ui/alerts/not_enough_currency_prompt.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/screens/screen_registry.h"

namespace storetest {
namespace {

namespace T = CurrencyScreenTexts;

// Object paths from the UI root, as the driver looks them up; a renamed object on the way makes
// the lookups below it fail.
const std::string kModal = "UI Root/MenuRoot/ModalNavigationController/";
const std::string kHub = kModal + "CURRENCYCONTROLLER/";

// A sale record in the form that both the sales manager and the double take. In these tests item
// type 1 is a currency package (item 1 cash, item 2 gems) and type 2 a mystery box; the value is
// the bonus in percent.
Json Sale(const std::string& id, int type, int item, int value) {
  return Json{{"id", id}, {"itemType", type}, {"saleType", 0}, {"itemID", item},
              {"value", value}, {"state", 0}, {"showPopup", 1}};
}

// No box counts as expired, whatever its id, so a box sale can be tested without any box data.
struct Boxes : MysteryBoxService {
  bool IsMysteryBoxExpired(int32_t) override { return false; }
};

// Counts the notifications it receives, so a test can tell one post from two or none.
struct Closed : NotificationObserver {
  int count = 0;
  void Seen(const NSNotification&) { ++count; }
};

// Adds the screens, the sales services and path-based helpers to the store fixture. The helpers
// look objects up anew on each call, because screens are created and destroyed while a test runs.
class CurrencyScreensTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function; without this check the
    // setup would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    RegisterCurrencyScreens();
    InstallSalesServices();
    // The sales manager is one shared instance, so sales left by an earlier test would put badges
    // on these screens.
    Sales().ClearAllCarSales();
    Sales().ClearAllCurrencySales();
    Sales().ClearAllMysteryBoxSales();
    // The hub hides its mystery box button in the race scene, and one test below switches to that
    // scene, so each test starts from the garage.
    UnityCommManager::SharedInstance().CurrentUnityScene = UnityScenes::kGarage;
  }
  static JUVSalesManager& Sales() { return JUVSalesManager::Instance(); }

  // The result says only that the tap was delivered. The frames let the press and the click run,
  // but a screen change needs more frames, which the callers run.
  bool Tap(const std::string& path) {
    const UIDriveResult result = UIDriver::Tap(path);
    engine.RunFrames(UIDriver::kTapFrames + 1);
    return result.delivered;
  }
  GameObject* At(const std::string& path) { return UIDriver::FindByPath(path); }
  // False for a missing object as well as for one that is off itself or under a parent that is
  // off.
  bool Shown(const std::string& path) {
    GameObject* object = At(path);
    return object && object->activeInHierarchy();
  }
  // A missing object or label gives a text that no screen shows, so a comparison fails with a
  // readable message and no null is followed.
  std::string TextAt(const std::string& path) {
    GameObject* object = At(path);
    UILabel* label = object ? object->GetComponent<UILabel>() : nullptr;
    return label ? label->text() : "<none>";
  }
  void OpenHub() {
    nav().LoadControllerWithClassName(T::HubClassName);
    engine.RunFrames(30);
  }
  // The currency travels in the navigation data, as it does for a real opener: 0 is cash and 1
  // gems.
  void OpenList(int currency) {
    nav().LoadControllerWithClassName(T::ListClassName, NavigationData(Json{{T::CurrencyTypeKey, currency}}));
    engine.RunFrames(30);
  }
  // The open package list (screens of earlier opens stay in the tree, inactive).
  BuyCurrencyController* List() {
    for (auto* list : nav().GetMenuRoot()->gameObject()->GetComponentsInChildren<BuyCurrencyController>(false)) {
      // A list that is already destroyed can still be among the results, and must not be taken for
      // the open one.
      if (!list->gameObject()->destroyed()) return list;
    }
    return nullptr;
  }
  // Cells are named by their index in four digits, so index 0 is "0000"; a part names a child of
  // the cell. Without an open list the returned text matches no object, so the lookups find
  // nothing.
  std::string Cell(int index, const std::string& part = "") {
    BuyCurrencyController* list = List();
    if (!list) return "<no list>";
    char name[8];
    std::snprintf(name, sizeof name, "%04d", index);
    return UIDriver::PathOf(list->gameObject()) + "/List/ItemContainer/" + name + (part.empty() ? "" : "/" + part);
  }
  // Taps a cell and reports whether the blackout showed in one of the frames after the click.
  bool TapCellSeeingBlackout(int index) {
    // Runs the frames one at a time instead of using Tap, because the blackout may come and go
    // within the frames that Tap runs through.
    const UIDriveResult result = UIDriver::Tap(Cell(index));
    bool seen = false;
    for (int i = 0; i < UIDriver::kTapFrames + 3; ++i) {
      engine.RunFrame(0.0);
      // The list is looked up in each frame, so the check holds even if the screen goes away
      // during the purchase.
      seen = seen || (List() && List()->BlackedOut());
    }
    return result.delivered && seen;
  }
  // The assertion ends only this helper, not the test that calls it.
  void DismissAlert() {
    ASSERT_TRUE(Tap("UI Root/MenuRoot/JUVALERTVIEW/ButtonsView/OneButtonRow/Button"));
    engine.RunFrames(30);
  }

  Boxes boxes;
  // Declared after the boxes so that it is destroyed before them: members go in reverse order, and
  // the slot never points at a dead object.
  SlotInstallation<MysteryBoxService> boxSlot = ServiceSlot<MysteryBoxService>::InstallScoped(boxes);
};

TEST_F(CurrencyScreensTest, TheHubShowsTheSmallestBonusOfEachCurrencyAndFollowsNewSales) {
  // Cash and one box are on sale and gems are not, so the gems badge has to stay hidden until the
  // later sale.
  Sales().ProcessSales(Json::array({Sale("a", 1, 1, 25), Sale("m", 2, 5, 10)}));
  Localization::Set(T::SaleBadgeKey, "+{0}%");
  OpenHub();
  ASSERT_TRUE(At(kHub + "ButtonTable/BuyCash"));
  EXPECT_TRUE(Shown(kHub + "ButtonTable/BuyCash/SaleBadge"));
  EXPECT_EQ(TextAt(kHub + "ButtonTable/BuyCash/SaleBadge/SaleLabel"), "+25%");
  EXPECT_FALSE(Shown(kHub + "ButtonTable/BuyGems/SaleBadge"));
  EXPECT_TRUE(Shown(kHub + "ButtonTable/MysteryBox/SaleBadge"));
  EXPECT_EQ(VCUserPresenceManager::SharedInstance().CurrentUserPresence(), SSUserPresence::Busy);
  // A sale that arrives while the hub is open shows at once.
  Sales().ProcessSales(Json::array({Sale("g", 1, 2, 10)}));
  // No frame runs between the sale and this check, so the badge must have been switched on within
  // ProcessSales itself.
  EXPECT_TRUE(Shown(kHub + "ButtonTable/BuyGems/SaleBadge"));
  EXPECT_TRUE(Shown(kHub + "CloseButton"));
  EXPECT_FALSE(Shown(kHub + "BackButton"));
}

TEST_F(CurrencyScreensTest, TheSmallestOfTwoCashBonusesIsOnTheBadge) {
  // The sample has one cash package: a second cash sale stands on a hidden package's id.
  std::vector<std::shared_ptr<OrderPackage>> packages = {Package(1), Package(1)};
  Sales().ProcessSales(Json::array({Sale("a", 1, 1, 10)}));
  auto* badge = GameObject::Create("Badge");
  auto* label = GameObject::Create("Label")->AddComponent<UILabel>();
  Localization::Set(T::SaleBadgeKey, "+{0}%");
  // The function needs only the packages, a badge object and a label, so it is called here without
  // a hub.
  CurrencyController::ConfigureBuyCurrencyButton(packages, badge, label);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(label->text(), "+10%");
  Sales().ProcessSales(Json::array({Sale("a", 1, 1, 25)}));
  CurrencyController::ConfigureBuyCurrencyButton(packages, badge, label);
  // The label moves to the larger bonus, which shows that the earlier sale of 10 % on the same
  // package no longer counts.
  EXPECT_EQ(label->text(), "+25%");
  Sales().ClearAllCurrencySales();
  CurrencyController::ConfigureBuyCurrencyButton(packages, badge, label);
  EXPECT_FALSE(badge->activeSelf());
}

TEST_F(CurrencyScreensTest, CloseTellsTheOthersBackDoesNotAndPresenceEndsWithTheHub) {
  Closed closed;
  NSNotificationCenter::DefaultCenter().AddObserver<&Closed::Seen>(&closed, T::ClosedNotification);
  OpenHub();
  ASSERT_TRUE(Tap(kHub + "CloseButton"));
  engine.RunFrames(40);
  EXPECT_EQ(closed.count, 1);
  EXPECT_FALSE(At(kHub + "CloseButton"));
  // The presence set to Busy by the open hub has to be given back, or the player would go on
  // appearing busy.
  EXPECT_EQ(VCUserPresenceManager::SharedInstance().CurrentUserPresence(), SSUserPresence::Online);

  // The back button appears only when the navigation data asks for it; the hub opened above
  // without data had just its close button.
  nav().LoadControllerWithClassName(T::HubClassName, NavigationData(Json{{T::ShowBackKey, true}}));
  engine.RunFrames(30);
  ASSERT_TRUE(Shown(kHub + "BackButton"));
  ASSERT_TRUE(Tap(kHub + "BackButton"));
  engine.RunFrames(40);
  EXPECT_EQ(closed.count, 1) << "back posts nothing";
}

TEST_F(CurrencyScreensTest, TheHubsButtonsOpenTheListsAndTheBoxButtonHidesInTheRace) {
  OpenHub();
  ASSERT_TRUE(Tap(kHub + "ButtonTable/BuyGems"));
  engine.RunFrames(30);
  ASSERT_TRUE(List());
  EXPECT_EQ(List()->Currency, 1);
  EXPECT_FALSE(Shown(kHub + "ButtonTable")) << "the hub's object is off";
  // The hub opened above is still on the stack beneath the list. Clearing the stacks makes the
  // next opening start afresh in the race scene.
  nav().ResetStacks();
  UnityCommManager::SharedInstance().CurrentUnityScene = UnityScenes::kRace;
  OpenHub();
  EXPECT_FALSE(Shown(kHub + "ButtonTable/MysteryBox"));
}

TEST_F(CurrencyScreensTest, SpecialOffersOpensTheOfferWallOnTheAdNetwork) {
  // The plugin instance is read right after this call, so the manager has to be initialised first.
  SponsorPayManager::SharedInstance().Init();
  SponsorPayPlugin* plugin = SponsorPayPluginMonoBehaviour::PluginInstance;
  ASSERT_TRUE(plugin);
  OpenHub();
  ASSERT_TRUE(Tap(kHub + "ButtonTable/SpecialOffers"));
  std::vector<std::vector<std::string>> walls;
  // Other operations may be recorded too, so only the offer wall launches are picked out before
  // counting.
  for (const auto& call : plugin->calls) {
    if (call.operation == "LaunchOfferWall") walls.push_back(call.arguments);
  }
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_EQ(walls[0], (std::vector<std::string>{SponsorPayManager::SharedInstance().credentialsToken(),
                                                AdTexts::VirtualCurrencyName}));
}

// The table lays the buttons out in rows of three; after each layout the hub moves it so the
// buttons sit around the screen's centre, apart from each other and all tappable.
TEST_F(CurrencyScreensTest, TheButtonTableIsLaidOutInRowsAndCentredAfterEachLayout) {
  OpenHub();
  GameObject* tableObject = At(kHub + "ButtonTable");
  ASSERT_TRUE(tableObject);
  auto* table = tableObject->GetComponent<UITable>();
  ASSERT_TRUE(table);
  // The bounds are relative to the table itself, so moving the table does not change the size used
  // below.
  const Vector3 size = NGUIMath::CalculateRelativeWidgetBounds(tableObject->transform()).size();
  const Vector3 at = tableObject->transform()->localPosition;
  // Half the width brings the buttons around the centre, and one padding for each of the three
  // columns is taken off as well: a width of 600 and a padding of 10 would give x = -330. The rows
  // grow downwards, so the table is raised by half its height.
  EXPECT_FLOAT_EQ(at.x, -size.x / 2.0f - 3.0f * table->padding.x);
  EXPECT_FLOAT_EQ(at.y, size.y / 2.0f);
  const float cashY = At(kHub + "ButtonTable/BuyCash")->transform()->localPosition.y;
  EXPECT_EQ(At(kHub + "ButtonTable/BuyGems")->transform()->localPosition.y, cashY);
  EXPECT_LT(At(kHub + "ButtonTable/WatchVideo")->transform()->localPosition.y, cashY) << "second row";
  for (const char* button : {"BuyCash", "BuyGems", "MysteryBox", "WatchVideo", "SpecialOffers"}) {
    EXPECT_TRUE(UIDriver::Probe(kHub + "ButtonTable/" + button)) << button;
  }
  // A later layout (the box button hidden in the race) centres the table again.
  At(kHub + "ButtonTable/MysteryBox")->SetActive(false);
  table->Reposition();
  const Vector3 narrower = NGUIMath::CalculateRelativeWidgetBounds(tableObject->transform()).size();
  // The padding term still counts three columns; only the measured width follows the buttons that
  // remain.
  EXPECT_FLOAT_EQ(tableObject->transform()->localPosition.x, -narrower.x / 2.0f - 3.0f * table->padding.x);
}

// The store is never started here, so there is no price to show and the text key itself appears.
// The sample has a single cash package, hence no second cell.
TEST_F(CurrencyScreensTest, WithoutTheStoresProductListCellsShowTheDefaultPrice) {
  OpenList(0);
  EXPECT_EQ(TextAt(Cell(0, "AmountLabel")), "5000");
  EXPECT_EQ(TextAt(Cell(0, "PriceLabel")), "STORE_DEFAULT_PRICE");
  EXPECT_FALSE(Shown(Cell(0, "SaleBadge")));
  EXPECT_FALSE(Shown(Cell(1)));
}

TEST_F(CurrencyScreensTest, ACurrencyTypeOtherThanGemsListsCash) {
  OpenList(5);
  EXPECT_EQ(List()->Currency, 0);
  EXPECT_EQ(TextAt(Cell(0, "AmountLabel")), "5000");
}

TEST_F(CurrencyScreensTest, ACellOnSaleShowsTheWholePartOfTheBonusAndTheStoresPrice) {
  StartStore();
  // The cell takes its price from the product list, so the list has to be there before the screen
  // opens.
  ASSERT_TRUE(WaitForProductList());
  Sales().ProcessSales(Json::array({Sale("g", 1, 2, 7)}));
  OpenList(1);
  // 60 gems and 7 %: the cell shows the whole part of 64.2.
  EXPECT_EQ(TextAt(Cell(0, "AmountLabel")), "64");
  EXPECT_TRUE(Shown(Cell(0, "SaleBadge")));
  EXPECT_EQ(TextAt(Cell(0, "PriceLabel")), "$4.99");
}

// The cell rounds down and the grant rounds up: 60 gems and 7 % are 64.2, shown as 64 but granted
// as 65. The player never gets less than the cell promised.
TEST_F(CurrencyScreensTest, APurchaseFromACellOnSaleGrantsTheCeiling) {
  const Json sales = Json::array({Sale("g", 1, 2, 7)});
  // The double computes its own grant, so it needs the same sale as the client; otherwise the two
  // balances checked below would differ.
  server->SetSales(sales);
  Sales().ProcessSales(sales);
  StartStore();
  ASSERT_TRUE(WaitForProductList());
  OpenList(1);
  const int32_t before = store().User()->Points();
  const int64_t doubleBefore = DoublePoints();
  EXPECT_TRUE(TapCellSeeingBlackout(0));
  // The grant arrives over several frames, so the test waits for any change first and checks the
  // exact amount afterwards.
  ASSERT_TRUE(Until([&] { return store().User()->Points() != before; }));
  EXPECT_EQ(store().User()->Points(), before + 65);
  EXPECT_EQ(DoublePoints(), doubleBefore + 65);
  EXPECT_FALSE(List()->BlackedOut()) << "hidden once the server verification began";
}

TEST_F(CurrencyScreensTest, TheBlackoutEndsOnFailureAndOnCancelWhichAsksForTheSales) {
  StartStore();
  ASSERT_TRUE(WaitForProductList());
  OpenList(0);
  StoreKitStandIn::ScriptOutcome(StoreKitStandIn::Outcome::Fail);
  EXPECT_TRUE(TapCellSeeingBlackout(0));
  // Waits for both the end of the blackout and the alert, because the alert's button is tapped
  // next.
  ASSERT_TRUE(Until([&] { return !List()->BlackedOut() && !AlertTexts().empty(); }));
  // A failed payment must not ask for sales; that request belongs to the cancellation alone.
  EXPECT_TRUE(Record(VCWebPaths::StoreSales).empty());
  DismissAlert();

  // The double offers a bonus on the package after the cancellation.
  server->SetSales(Json::array({Sale("after", 1, 1, 20)}));
  StoreKitStandIn::ScriptOutcome(StoreKitStandIn::Outcome::Cancel);
  EXPECT_TRUE(TapCellSeeingBlackout(0));
  ASSERT_TRUE(Until([&] { return !List()->BlackedOut(); }));
  ASSERT_TRUE(WaitForRequests(VCWebPaths::StoreSales));
  EXPECT_EQ(Record(VCWebPaths::StoreSales)[0].payload["orderPackageID"], 1);
  ASSERT_TRUE(Until([&] { return Shown(Cell(0, "SaleBadge")); }));
  // 5000 and 20 % make 6000, so the open cell is updated in place without opening the list again.
  EXPECT_EQ(TextAt(Cell(0, "AmountLabel")), "6000");
}

TEST_F(CurrencyScreensTest, TheFreeCurrencyAlertPopsTheScreen) {
  nav().LoadControllerWithClassName(T::FreeClassName);
  engine.RunFrames(30);
  ASSERT_EQ(AlertTexts().size(), 1u);
  EXPECT_EQ(AlertTexts()[0], "|STORE_NO_FREE_OFFERS");
  DismissAlert();
  EXPECT_TRUE(nav().GetMenuRoot()->gameObject()->GetComponentsInChildren<FreeCurrencyController>(false).empty());
}

TEST_F(CurrencyScreensTest, TheTopBarAndTheCurrencyPromptOpenTheHub) {
  // No screen is opened: the test compares the class registered for each opener's screen name, so
  // a changed name or registration fails here.
  for (const char* opener : {NavigationBarTexts::kCurrencyStoreScreen, NotEnoughCurrencyPrompt::kStoreScreenClassName}) {
    EXPECT_EQ(ScreenRegistry::SharedInstance().RegisteredClassName(opener), T::HubClassName) << opener;
  }
}

}  // namespace
}  // namespace storetest
