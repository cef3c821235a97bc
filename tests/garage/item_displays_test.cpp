// The paint, wheel, tyre and kit displays over a fixture catalogue and a signed-in car: what each
// status bar offers by the item's state (price and currency icon by the gem-price rule, nothing
// for the present colour or the fitted item), the action button ignoring taps while its loading
// view is on and the confirmation's cancel turning it off, the wheel's diameters (the smallest
// chosen at each fill, a new one re-evaluating the bar, the same one again doing nothing), a row
// without its catalogue wheel, the cells' marks and the kit's countdown, the kit's reduce-time
// opening the video screen (none for kit -1), and the tyre and kit main views (grip and weight
// against the fitted tyre; the kit's previewed parts, breadcrumbs, figures and slide-in).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/abstract_process.h"
#include "app/serial_process_manager.h"
#include "app/unity/steps/unity_car_change_processes.h"
#include "app/unity/unity_comm_manager.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/error_platform.h"
#include "foundation/error_reporter.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "garage/displays/garage_display_factories.h"
#include "garage/displays/garage_display_helpers.h"
#include "garage/displays/garage_purchase_flow.h"
#include "garage/displays/kit_displays.h"
#include "garage/screen/dyno_graph.h"
#include "garage/screen/garage_text_link.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/screen/upgrade_main_views.h"
#include "garage/screen/upgrade_status_bars.h"
#include "garage/screen/upgrade_view_prefabs.h"
#include "model/car_color.h"
#include "model/engine_part.h"
#include "model/kit.h"
#include "model/tire.h"
#include "model/user_kit.h"
#include "model/wheel.h"
#include "model/wheel_and_tire_configuration.h"
#include "staticdata/static_data_manager.h"
#include "tests/garage/garage_tree_fixture.h"
#include "tests/support/log_capture.h"
#include "player/part_installation_manager.h"
#include "tests/ui/recording_video_screen.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/video_ads_screen_keys.h"
#include "ui/widgets/ui_splitter_view.h"

namespace {

using namespace garagetest;

// The car and its engine share the number 1, so a car id passed where an engine id belongs would
// go unnoticed here; keep the two names apart when adding rows.
constexpr int32_t kCar = 1, kEngine = 1;
constexpr int32_t kWheel = 4002, kLoneRow = 4009;
constexpr int32_t kGemTire = 5001, kCashTire = 5002;
constexpr int32_t kCashColor = 2, kGemColor = 3, kPresentColor = 1;
constexpr int32_t kKit = 7001;
constexpr int32_t kKitChargers = 34, kKitPipes = 35, kKitValves = 36;
// The ids run against the stages: 801 is the stage 2 charger and 802 the stage 1. Neither the
// lower id nor the first listed row gives the lowest stage, so a test that expects 802 proves the
// choice was made by stage.
constexpr int32_t kChargerTwo = 801, kChargerOne = 802, kPipe = 803, kOtherPipe = 804;

// Signs in one car over a small catalogue, then lets a test change that car's state directly and
// read what the displays make of it. The members are public because the free node builders below
// call Make on the fixture.
class ItemDisplaysTest : public GarageTreeFixture {
 public:
  void SetUp() override {
    GarageTreeFixture::SetUp();
    RegisterUpgradeViewPrefabs();
    Catalogue c;
    // Category 33 is the parent of the three part categories 34, 35 and 36, and the kit is made
    // with 33. The preview test relies on their contents: two chargers, one pipe for this engine,
    // and no valve.
    c.categories = {CategoryRow(23, 0, "Tyres"), CategoryRow(25, 0, "Wheels"), CategoryRow(33, 0, "Turbo"),
                    CategoryRow(kKitChargers, 33, "Chargers"), CategoryRow(kKitPipes, 33, "Pipes"),
                    CategoryRow(kKitValves, 33, "Valves")};
    // Kit categories: two chargers (stage 2 listed first), one pipe, no valve.
    c.engineParts = {EnginePartRow(kChargerTwo, kEngine, kKitChargers, 2),
                     EnginePartRow(kChargerOne, kEngine, kKitChargers, 1),
                     EnginePartRow(kPipe, kEngine, kKitPipes, 1), EnginePartRow(kOtherPipe, 2, kKitPipes, 0)};
    c.cars = {CarRecord(kCar, kEngine)};
    c.Wheel(kWheel, kCar, 3, true);
    // Replaces the row that c.Wheel has just added, so that the wheel comes in several diameters
    // from 16 up. The diameter tests expect 16 at a fill and then choose 17 and 18.
    c.wheelRows.back() = WheelToCarRow(kWheel, kCar, 16, 19, 4);
    c.wheelRows.back().set_coin_price(1500);
    c.wheelRows.push_back(WheelToCarRow(kLoneRow, kCar, 17, 17, 1));  // no catalogue wheel
    c.Tire(kGemTire, kCar, 1.0, true);
    // This tyre carries both prices on purpose: the bar must show 5 with the gem icon and not 900
    // with the cash icon, so a point price wins over a coin price.
    c.tireRows.back().set_point_price(5);
    c.tireRows.back().set_coin_price(900);
    c.Tire(kCashTire, kCar, 3.0, false);
    c.tires.back().set_stage(2);
    // With a coin price and no point price set, this tyre is the cash case: its bar reads 700 with
    // icon_cash.
    c.tireRows.back().set_coin_price(700);
    c.Kit(kKit, kCar, 33, 33, 3600);
    c.kits.back().set_coin_price(2500);
    c.colors = {ColorRow(kPresentColor, kCar, 1), ColorRow(kCashColor, kCar, 2), ColorRow(kGemColor, kCar, 3)};
    // The index is the place in the list above, not the colour id: colors[1] is colour 2, priced
    // 500 in coins, and colors[2] is colour 3, which gets both prices so that the gem rule
    // applies.
    c.colors[1].set_coin_price(500);
    c.colors[2].set_coin_price(800);
    c.colors[2].set_point_price(5);
    c.Load();
    car = NewCar(kCar, kEngine);
    // The car wears colour 1, which makes that colour the one its paint bar offers nothing for,
    // and the one a preview must return to.
    car->BodyColorID = kPresentColor;
    SignIn(car);
  }
  void TearDown() override {
    // The factories are destroyed before the base fixture is torn down, while everything it set up
    // for their views is still there.
    for (const auto& factory : factories) factory->Destroy();
    GarageTreeFixture::TearDown();
  }

  template <class Factory>
  std::shared_ptr<Factory> Make() {
    // A new factory for each call, so two nodes never share one. The fixture keeps a reference
    // beside the node's own, which lets TearDown destroy factories whose nodes went out of scope
    // long before.
    auto factory = std::make_shared<Factory>();
    factories.push_back(factory);
    return factory;
  }
  static VCGarageUpgradePartStatusBarBehavior* BarView(const std::shared_ptr<ITreeNodeDisplay>& display) {
    // Gives null for a missing display, a display without a view, or a view without the bar
    // component, so callers assert the result before they use it.
    GameObject* view = display ? display->View() : nullptr;
    return view ? view->GetComponent<VCGarageUpgradePartStatusBarBehavior>() : nullptr;
  }
  // "title price icon" of the bar's action, or "none".
  static std::string Action(VCGarageUpgradePartStatusBarBehavior* bar) {
    // A null bar, a bar without a button and a hidden button all read as "none".
    UIEventButton* action = bar ? bar->actionButton.Get() : nullptr;
    if (!action || !action->gameObject()->activeSelf()) return "none";
    // The parts are looked up again at each call, so the string shows the bar as it is now. A
    // missing label or icon reads "?", which keeps it apart from an empty text.
    const GarageStatusBarParts parts = GarageStatusBarParts::Of(bar);
    return action->TitleForState(UIControlState::Normal).value_or("") + " " +
           (parts.priceLabel ? parts.priceLabel->text() : "?") + " " +
           (parts.currencyIcon ? parts.currencyIcon->spriteName() : "?");
  }
  static bool Loading(VCGarageUpgradePartStatusBarBehavior* bar) { return GaragePurchaseFlow::IsLoading(bar); }
  static JUVAlertView* Alert() {
    // Looks the alert up by its path in the UI tree and gives null when none is open. Find returns
    // one object even if there are more, so a test for duplicates has to count the children.
    GameObject* object = GameObject::Find("UI Root/MenuRoot/JUVALERTVIEW");
    return object ? object->GetComponent<JUVAlertView>() : nullptr;
  }

  // The signed-in car itself, not a copy: tests write ownership and fitted ids into it, then make
  // or refresh a display to see the effect.
  std::shared_ptr<UserCar> car;
  std::vector<std::shared_ptr<ITreeNodeDisplayFactory>> factories;
};

// Builds a paint node with factories for its cell and status bar. Paint gets no main view factory,
// unlike the wheel, tyre and kit nodes, so MainViewOf must not be used with it.
std::shared_ptr<VCGarageUpgradeCarColorTreeNode> ColorNode(ItemDisplaysTest& t, int32_t id) {
  auto node = std::make_shared<VCGarageUpgradeCarColorTreeNode>(
      StaticDataLibraryManager::SharedInstance().CarColorLibrary().GetCarColorByCarColorID(id));
  node->SetTreeNodeDisplayFactory(t.Make<VCGarageUpgradeCarColorDisplayFactory>());
  node->StatusBarDisplayFactory = t.Make<VCGarageUpgradeCarColorStatusBarDisplayFactory>();
  return node;
}

std::shared_ptr<VCGarageUpgradeWheelTreeNode> WheelNode(ItemDisplaysTest& t, int32_t id) {
  // The node is made from the row joining wheel and car, not from the wheel. That is why a row
  // such as 4009, whose wheel is not in the catalogue, still gives a node.
  auto node = std::make_shared<VCGarageUpgradeWheelTreeNode>(
      StaticDataLibraryManager::SharedInstance().WheelToCarLibrary().GetWheelToCarByWheelIDAndCarID(id, kCar));
  node->SetTreeNodeDisplayFactory(t.Make<VCGarageUpgradeWheelDisplayFactory>());
  node->StatusBarDisplayFactory = t.Make<VCGarageUpgradeWheelStatusBarDisplayFactory>();
  node->MainViewDisplayFactory = t.Make<VCGarageUpgradeWheelMainViewDisplayFactory>();
  return node;
}

std::shared_ptr<VCGarageUpgradeTireTreeNode> TireNode(ItemDisplaysTest& t, int32_t id) {
  // Stays null when no row of the car has this tyre id, and the node is then built on a null row;
  // pass ids that SetUp has loaded.
  std::shared_ptr<TireToCar> row;
  for (const auto& r : StaticDataManager::SharedInstance().GetTiresToCarForCarID(kCar, -1))
    if (r->TireID() == id) row = r;
  auto node = std::make_shared<VCGarageUpgradeTireTreeNode>(row);
  node->SetTreeNodeDisplayFactory(t.Make<VCGarageUpgradeTireDisplayFactory>());
  node->StatusBarDisplayFactory = t.Make<VCGarageUpgradeTireStatusBarDisplayFactory>();
  node->MainViewDisplayFactory = t.Make<VCGarageUpgradeTireMainViewDisplayFactory>();
  return node;
}

// Takes the kit itself and not an id, so that a test can pass one that is not in the catalogue,
// such as the kit of id -1.
std::shared_ptr<VCGarageUpgradeKitTreeNode> KitNode(ItemDisplaysTest& t, std::shared_ptr<Kit> kit) {
  auto node = std::make_shared<VCGarageUpgradeKitTreeNode>(std::move(kit));
  node->SetTreeNodeDisplayFactory(t.Make<VCGarageUpgradeKitDisplayFactory>());
  node->StatusBarDisplayFactory = t.Make<VCGarageUpgradeKitStatusBarDisplayFactory>();
  node->MainViewDisplayFactory = t.Make<VCGarageUpgradeKitMainViewDisplayFactory>();
  return node;
}

// A template because the factory is reached through the concrete node type. Each call asks the
// factory again, so calling it after a change to the car gives a view filled from the new state.
template <class Node>
std::shared_ptr<ITreeNodeDisplay> MainViewOf(const std::shared_ptr<Node>& node) {
  return node->MainViewDisplayFactory->_createTreeNodeDisplayForTreeNode(node);
}

// The main view's figures and rows, read by name.
struct MainViewReader {
  // A plain pointer that owns nothing: it is good for as long as the display keeps its view.
  VCGarageUpgradePartMainViewBehavior* view;
  explicit MainViewReader(const std::shared_ptr<ITreeNodeDisplay>& display)
      : view(display && display->View() ? display->View()->GetComponent<VCGarageUpgradePartMainViewBehavior>()
                                        : nullptr) {}
  // A missing row or label reads "?", an empty label reads "". A check against "?" therefore
  // proves that the label exists, and a check against "" that it exists and was blanked.
  std::string Text(const std::string& path) const {
    Transform* found = view ? view->transform()->Find("Splitter/Figures/" + path) : nullptr;
    UILabel* label = found ? found->gameObject()->GetComponent<UILabel>() : nullptr;
    return label ? label->text() : "?";
  }
  // Reads the object's own active flag, not its parents', so a row counts as shown even while the
  // whole view is off screen. A path that is not found also gives false.
  bool Shown(const std::string& path) const {
    Transform* found = view ? view->transform()->Find("Splitter/Figures/" + path) : nullptr;
    return found && found->gameObject()->activeSelf();
  }
  bool DynoShown() const { return view && view->dynoGraph.Get() && view->dynoGraph.Get()->gameObject()->activeSelf(); }
  // Looks at the first of the bottom figures and takes it for the group.
  bool BottomStatsShown() const { return view && view->bottomStats[0].Get() && view->bottomStats[0].Get()->activeSelf(); }
};

// Registers itself with the error platform for its lifetime and collects the breadcrumbs sent
// there. The destructor sets the observer to null and does not put an earlier one back, so keep
// one recorder alive at a time.
class BreadcrumbRecorder : public DesktopErrorReporter {
 public:
  BreadcrumbRecorder() { ErrorPlatform::SharedInstance().SetObserver(this); }
  ~BreadcrumbRecorder() override { ErrorPlatform::SharedInstance().SetObserver(nullptr); }
  // The text is kept here and not handed to the base class.
  void AddBreadCrumb(const std::string& text) override { crumbs.push_back(text); }
  std::vector<std::string> crumbs;
};

// Asks the node's factory for its status bar. Called again for the same node it refreshes the bar
// made before, which is why the kit test can keep its first bar pointer and read the new state
// through it.
template <class Node>
std::shared_ptr<ITreeNodeDisplay> BarOf(const std::shared_ptr<Node>& node) {
  return node->StatusBarDisplayFactory->_createTreeNodeDisplayForTreeNode(node);
}


// Holds the engine request queue with a request that never finishes, so that the scene requests
// the displays make wait behind it, where the test reads them; the reload's clear lets it go.
class HeldSceneQueue {
 public:
  // Must be constructed before the displays make their requests, so that those queue up behind the
  // held one. The parent process cannot end while its child holds.
  HeldSceneQueue() {
    auto chain = std::make_shared<EmptyParentProcess>();
    chain->AddChildProcess(std::make_shared<Hold>());
    UnityCommManager::SharedInstance().AddProcessToQueue(chain, false, true, nullptr);
  }
  // As a local of the test body it is destroyed before the fixture's TearDown, so the waiting
  // requests are gone by the time the factories are destroyed.
  ~HeldSceneQueue() { UnityCommManager::SharedInstance().ClearRequestQueue(true); }
  // Copying is off because the destructor clears the shared queue: a copy going out of scope would
  // release the hold while the test still reads it.
  HeldSceneQueue(const HeldSceneQueue&) = delete;
  HeldSceneQueue& operator=(const HeldSceneQueue&) = delete;

  // Each waiting request's car change on slot 0: "tire 5002", "color 2", "wheel 4002 16"; other
  // steps and slots as "?".
  static std::vector<std::string> Swaps() {
    std::vector<std::string> swaps;
    for (const UnityRequest& request : UnityCommManager::SharedInstance().requestQueue()) {
      // Steps that are none of the three swaps add nothing to the list. The "?" is for a swap
      // without its item or on a slot other than 0, so a wrong request shows up in the comparison
      // instead of vanishing.
      for (const auto& step : request.Process->Manager().queuedProcesses()) {
        if (const auto* s = dynamic_cast<const UnitySwapTireProcess*>(step.get())) {
          swaps.push_back(s->tire && s->carPosition == 0 ? "tire " + std::to_string(s->tire->TireID()) : "?");
        } else if (const auto* s = dynamic_cast<const UnitySwapCarColorProcess*>(step.get())) {
          swaps.push_back(s->color && s->carPosition == 0 ? "color " + std::to_string(s->color->CarColorID()) : "?");
        } else if (const auto* s = dynamic_cast<const UnitySwapWheelProcess*>(step.get())) {
          // A wheel swap must also name the fixture's car, and its diameter is part of the text:
          // wheel 4002 in 16 reads "wheel 4002 16".
          swaps.push_back(s->wheel && s->carPosition == 0 && s->carID == kCar
                              ? "wheel " + std::to_string(s->wheel->WheelID()) + " " + std::to_string(s->wheelSize)
                              : "?");
        }
      }
    }
    return swaps;
  }

 private:
  class Hold : public AbstractProcess {
   protected:
    // Asks to be held and nothing in the tests completes it, so the request stays at the head
    // until the queue is cleared.
    void Process() override { HoldForCompletion(); }
  };
};

using Swaps = std::vector<std::string>;

TEST_F(ItemDisplaysTest, ThePaintBarPricesByTheGemPriceAndOffersNothingForThePresentColour) {
  // Colour 3 has 800 coins and 5 points and must show the 5, colour 2 has coins alone, and colour
  // 1 is on the car already.
  const struct {
    int32_t color;
    const char* action;
  } cases[] = {
      {kCashColor, "GARAGE_ACTION_PAINT 500 icon_cash"},
      {kGemColor, "GARAGE_ACTION_PAINT 5 icon_gem"},
      {kPresentColor, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color);
    const auto node = ColorNode(*this, c.color);
    auto* bar = BarView(BarOf(node));
    ASSERT_TRUE(bar);
    EXPECT_EQ(Action(bar), c.action);
    EXPECT_FALSE(Loading(bar));
    // The bar must send its taps to the display that the node holds; the tests below call the
    // delegate directly and rely on this link.
    EXPECT_EQ(bar->StatusBarDelegate, dynamic_cast<IVCGarageUpgradePartStatusBarDelegate*>(node->StatusBarDisplay.get()));
  }
}

TEST_F(ItemDisplaysTest, APaintPurchaseIgnoresTapsWhileLoadingAndItsCancelTurnsTheLoadingOff) {
  const auto node = ColorNode(*this, kGemColor);
  auto* bar = BarView(BarOf(node));
  ASSERT_TRUE(bar);
  // Calls what a tap on the action button leads to, without going through the button's own input.
  bar->StatusBarDelegate->ActionButtonClicked();
  EXPECT_TRUE(Loading(bar));
  JUVAlertView* alert = Alert();
  ASSERT_TRUE(alert);
  // A second tap while the first is asked makes no second alert.
  bar->StatusBarDelegate->ActionButtonClicked();
  // Counted by name among the children, since a lookup by path would return one alert whether
  // there were one or two.
  int alerts = 0;
  for (Transform* child : GameObject::Find("UI Root/MenuRoot")->transform()->children())
    alerts += child->gameObject()->name() == "JUVALERTVIEW" ? 1 : 0;
  EXPECT_EQ(alerts, 1);
  // Runs the callback that the alert gave its cancel button, and the frames after it give the
  // alert time to close and the flow time to turn the loading off.
  alert->CancelButton.Get()->MakeCall(alert->CancelButton.Get()->OnClickCallback);
  engine->RunFrames(30);
  EXPECT_FALSE(Loading(bar));
  EXPECT_EQ(car->BodyColorID, kPresentColor);
}

TEST_F(ItemDisplaysTest, APaintCellDestroysItsSwatchWhenHidden) {
  const auto node = ColorNode(*this, kCashColor);
  const auto display = node->TreeNodeDisplayFactory()->_createTreeNodeDisplayForTreeNode(node);
  ASSERT_TRUE(display && display->View());
  // A handle, not a pointer, because the object is about to be destroyed: Get then gives null,
  // where a kept pointer would dangle.
  Handle<GameObject> swatch = display->View()->handle();
  display->PrepareToBeHidden();
  // The destruction is checked after a frame has run, not directly after the hide.
  engine->RunFrame();
  EXPECT_FALSE(swatch.Get());
  EXPECT_EQ(display->View(), nullptr);
  // Its factory makes a new one for the next showing.
  EXPECT_NE(node->TreeNodeDisplayFactory()->_createTreeNodeDisplayForTreeNode(node)->View(), nullptr);
}

TEST_F(ItemDisplaysTest, TheWheelsDiametersDriveTheBar) {
  const auto node = WheelNode(*this, kWheel);
  const auto cell = node->TreeNodeDisplayFactory()->_createTreeNodeDisplayForTreeNode(node);
  ASSERT_TRUE(cell);
  ASSERT_TRUE(cell->View());
  auto* main = dynamic_cast<VCGarageUpgradeWheelMainViewDisplay*>(
      node->MainViewDisplayFactory->_createTreeNodeDisplayForTreeNode(node).get());
  ASSERT_TRUE(main);
  auto* bar = BarView(BarOf(node));
  ASSERT_TRUE(bar);
  EXPECT_EQ(main->GetSelectedWheelSize(), 16) << "the smallest is chosen at each fill";
  EXPECT_EQ(Action(bar), "GARAGE_BUY 1500 icon_cash");

  // Owned in 18: that diameter installs at once (price 0, gem icon), the others still buy.
  auto owned = std::make_shared<UserWheel>(node->Wheel(), 18);
  // Ownership goes by wheel and diameter together: the entry for 18 turns that diameter into an
  // install, while 17 of the same wheel is still for sale at 1500.
  car->WheelAndTireConfiguration->OwnedWheelsList->push_back(owned);
  main->OnWheelSizeSelected(18);
  EXPECT_EQ(Action(bar), "GARAGE_INSTALL 0 icon_gem");
  main->OnWheelSizeSelected(17);
  EXPECT_EQ(Action(bar), "GARAGE_BUY 1500 icon_cash");
  // Fitted in 17: nothing to do there.
  auto fitted = std::make_shared<UserWheel>(node->Wheel(), 17);
  car->WheelAndTireConfiguration->OwnedWheelsList->push_back(fitted);
  // The fitted wheel is compared by diameter as well, so it is 17 that loses its action, not the
  // whole wheel.
  car->WheelAndTireConfiguration->InstalledWheels = fitted;
  // The step over 18 is needed: 17 has been the chosen diameter since before it was fitted, and
  // choosing it again would not re-evaluate the bar, which would still offer to buy.
  main->OnWheelSizeSelected(18);
  main->OnWheelSizeSelected(17);
  EXPECT_EQ(Action(bar), "none");
  // The same diameter again changes nothing: the bar is not re-evaluated.
  bar->actionButton.Get()->gameObject()->SetActive(true);
  // The button has just been turned on by hand as a probe. An evaluation would hide it again,
  // since 17 is fitted, so finding it still on proves that none ran.
  main->OnWheelSizeSelected(17);
  EXPECT_TRUE(bar->actionButton.Get()->gameObject()->activeSelf());
  // Refilled, the main view starts at the smallest again.
  main->UpdateDisplay();
  EXPECT_EQ(main->GetSelectedWheelSize(), 16);
  // A fitted wheel's cell shows it owned and fitted.
  auto* kitCell = GarageDisplayHelpers::FindCellButton<VCGarageUpgradeKitCellButton>(cell->View());
  ASSERT_TRUE(kitCell);
  // The cell was made before the wheel was bought and fitted and has not followed those changes by
  // itself, so it is refreshed by hand before its marks are read.
  dynamic_cast<VCGarageUpgradeWheelDisplay*>(cell.get())->UpdateDisplay();
  EXPECT_TRUE(kitCell->Owned());
  EXPECT_TRUE(kitCell->Installed());
}

TEST_F(ItemDisplaysTest, AWheelRowWithoutItsCatalogueWheelIsLockedOffersNothingAndPreviewsNothing) {
  // Starts before the first display is made, so that a warning from any of them is caught.
  testsupport::LogCapture logs;
  const auto node = WheelNode(*this, kLoneRow);
  // The row joining wheel and car is there; what is missing is the catalogue wheel it points to.
  ASSERT_TRUE(node->Wheel());
  const auto cell = node->TreeNodeDisplayFactory()->_createTreeNodeDisplayForTreeNode(node);
  auto* kitCell = GarageDisplayHelpers::FindCellButton<VCGarageUpgradeKitCellButton>(cell->View());
  ASSERT_TRUE(kitCell);
  EXPECT_TRUE(kitCell->Locked());
  node->MainViewDisplayFactory->_createTreeNodeDisplayForTreeNode(node);
  EXPECT_EQ(Action(BarView(BarOf(node))), "none");
  bool warned = false;
  // One matching line is enough, and other warnings may come with it.
  for (const std::string& line : logs.Warnings()) warned |= line.find("no catalogue wheel, nothing to preview") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST_F(ItemDisplaysTest, TheTyreBarOffersByStateWithTheGemPriceRule) {
  EXPECT_EQ(Action(BarView(BarOf(TireNode(*this, kGemTire)))), "GARAGE_BUY 5 icon_gem");
  // Not for sale, still offered (its cell shows the lock).
  const auto cash = TireNode(*this, kCashTire);
  EXPECT_EQ(Action(BarView(BarOf(cash))), "GARAGE_BUY 700 icon_cash");
  const auto cell = cash->TreeNodeDisplayFactory()->_createTreeNodeDisplayForTreeNode(cash);
  auto* kitCell = GarageDisplayHelpers::FindCellButton<VCGarageUpgradeKitCellButton>(cell->View());
  ASSERT_TRUE(kitCell);
  EXPECT_TRUE(kitCell->Locked());
  car->WheelAndTireConfiguration->OwnedTires->push_back(kGemTire);
  // An owned tyre installs for 0 with the cash icon although it has a gem price; an owned wheel
  // shows the gem icon in the same state.
  EXPECT_EQ(Action(BarView(BarOf(TireNode(*this, kGemTire)))), "GARAGE_INSTALL 0 icon_cash");
  car->WheelAndTireConfiguration->InstalledTireID = kGemTire;
  EXPECT_EQ(Action(BarView(BarOf(TireNode(*this, kGemTire)))), "none");
}

TEST_F(ItemDisplaysTest, TheKitBarBuysInstallsFinishesAndThenOffersNothing) {
  const auto kit = StaticDataManager::SharedInstance().KitByKitID(kKit);
  ASSERT_TRUE(kit);
  const auto node = KitNode(*this, kit);
  auto* bar = BarView(BarOf(node));
  ASSERT_TRUE(bar);
  EXPECT_EQ(Action(bar), "GARAGE_BUY 2500 icon_cash");
  auto owned = std::make_shared<UserKit>(kKit);
  // The kit and the engine are linked both ways, as the kit needs its engine and the engine's list
  // is what makes it owned.
  owned->UserEngine = car->UserEngine;
  car->UserEngine->UserKits.push_back(owned);
  // Called for its effect: it fills the same bar again from the changed car, and the next line
  // reads it through the pointer taken earlier.
  BarOf(node);
  // rfind from position 0 tests the start of the string, so the title and its space are checked
  // and the price is left open.
  EXPECT_EQ(Action(bar).rfind("GARAGE_INSTALL ", 0), 0u) << Action(bar);
  // "icon_gem" has 8 letters, so the last 8 of the action string are the icon name.
  EXPECT_EQ(Action(bar).substr(Action(bar).size() - 8), "icon_gem");
  owned->Installed = true;
  // Installed together with a start date means that the kit is still being installed. A start date
  // of 0, set at the end of this test, means that it is fitted.
  owned->SetInstallStartDate(kNow - 60);
  BarOf(node);
  EXPECT_EQ(Action(bar).rfind("GARAGE_RUSH ", 0), 0u) << Action(bar);
  EXPECT_TRUE(bar->reduceTimeButton.Get()->gameObject()->activeSelf());
  const GarageStatusBarParts parts = GarageStatusBarParts::Of(bar);
  // The status text takes the place of the breadcrumbs while the kit installs: one is on and the
  // other off.
  EXPECT_TRUE(parts.statusLabel->gameObject()->activeSelf());
  EXPECT_FALSE(parts.breadcrumbs->gameObject()->activeSelf());
  // The cell counts down each second while the kit installs.
  const auto cell = node->TreeNodeDisplayFactory()->_createTreeNodeDisplayForTreeNode(node);
  auto* kitCell = GarageDisplayHelpers::FindCellButton<VCGarageUpgradeKitCellButton>(cell->View());
  ASSERT_TRUE(kitCell);
  EXPECT_TRUE(kitCell->Owned() && kitCell->Installing() && !kitCell->Installed());
  const std::string before = kitCell->statusLabel.Get()->text();
  // Moves the time from 60 to 660 seconds after the start. The tick is then posted by hand, so the
  // new text comes from the notification and not from a frame.
  engine->SetUtcNowOverride([] { return static_cast<double>(kNow + 600); });
  NSNotificationCenter::DefaultCenter().PostNotification(VCGameOneSecondNotifier::OneSecondTickNotification);
  EXPECT_NE(kitCell->statusLabel.Get()->text(), before);
  // Reduce-time opens the video screen for the kit's time.
  RecordingVideoScreen::Loaded().clear();
  // The recording screen is registered under the video screen's key, so a navigation there lands
  // in Loaded() with its data. That list is shared by the tests, hence the clearing before each
  // use.
  ScreenRegistry::SharedInstance().AddRow(VideoAdsScreenKeys::ClassName, "Test/RecordingVideoScreen",
                                          [](GameObject& root) { root.AddComponent<RecordingVideoScreen>(); });
  bar->StatusBarDelegate->ReduceTimeButtonClicked();
  engine->RunFrames(5);
  ASSERT_EQ(RecordingVideoScreen::Loaded().size(), 1u);
  const NavigationData& data = RecordingVideoScreen::Loaded().front();
  // The count is fixed as well as the values, so an extra or dropped entry is noticed even though
  // three of the five are checked by name.
  EXPECT_EQ(data.size(), 5u);
  EXPECT_EQ(data["userCarID"], car->UserCarID);
  EXPECT_EQ(data["partID"], kKit);
  EXPECT_EQ(data["payoutType"], 4);
  // Fitted: nothing.
  owned->SetInstallStartDate(0);
  BarOf(node);
  EXPECT_EQ(Action(bar), "none");
}

TEST_F(ItemDisplaysTest, AKitOfIdMinusOneOffersNoReduceTime) {
  auto record = KitRow(-1, kCar, 33, 33);
  // Built straight from the record and not through the catalogue, so this test does not depend on
  // what SetUp loaded for kits.
  const auto kit = std::make_shared<Kit>(record);
  const auto node = KitNode(*this, kit);
  auto* bar = BarView(BarOf(node));
  ASSERT_TRUE(bar);
  RecordingVideoScreen::Loaded().clear();
  ScreenRegistry::SharedInstance().AddRow(VideoAdsScreenKeys::ClassName, "Test/RecordingVideoScreen",
                                          [](GameObject& root) { root.AddComponent<RecordingVideoScreen>(); });
  bar->StatusBarDelegate->ReduceTimeButtonClicked();
  // The same five frames in which the kit with a normal id opens the screen, so an empty list here
  // means that it was not asked for and not that it is late.
  engine->RunFrames(5);
  EXPECT_TRUE(RecordingVideoScreen::Loaded().empty());
}

TEST_F(ItemDisplaysTest, TheTyreMainViewComparesGripAndWeightWithTheFittedColumnOnlyForAFittedFrontTyre) {
  auto& config = *car->WheelAndTireConfiguration;
  config.OwnedTires->push_back(kGemTire);
  // Two ids describe what is fitted, the tyre and the front tyre, and the fitted column needs both
  // to agree; here both are the gem tyre.
  config.InstalledTireID = kGemTire;
  config.InstalledFrontTireID = kGemTire;
  const auto node = TireNode(*this, kCashTire);
  MainViewReader main(MainViewOf(node));
  ASSERT_TRUE(main.view);
  // Grip takes the first stat row: 1 with the fitted tyre, 3 with this one.
  EXPECT_EQ(main.Text("Horsepower/CurrentTitleLabel"), "GARAGE_STAT_GRIP");
  EXPECT_EQ(main.Text("Horsepower/NewTitleLabel"), "GARAGE_STAT_GRIP");
  // The change is the new grip less the fitted one: 3.0 - 1.0 gives "(+2.0)".
  EXPECT_NE(main.Text("Horsepower/NewLabel").find("(+2.0)"), std::string::npos) << main.Text("Horsepower/NewLabel");
  EXPECT_NE(main.Text("Weight/NewLabel"), "?");
  EXPECT_EQ(main.Text("PreviewedRow/StageGroupLabel"), "S2");
  EXPECT_EQ(main.Text("FittedRow/StageGroupLabel"), "S1");
  EXPECT_TRUE(main.Shown("FittedRow"));
  // The status row is for owned or fitted tyres, and the previewed one is neither.
  EXPECT_FALSE(main.Shown("StatusRow"));
  EXPECT_FALSE(main.DynoShown());
  EXPECT_FALSE(main.BottomStatsShown());

  // A front tyre other than the fitted one hides the fitted column.
  config.InstalledFrontTireID = kCashTire;
  // Filled again after the front tyre id alone has changed. InstalledTireID is still the gem tyre,
  // so it is the front id that hides the column.
  MainViewReader other(MainViewOf(node));
  EXPECT_FALSE(other.Shown("FittedRow"));

  // The fitted tyre's own view: installed, and no change shown.
  config.InstalledFrontTireID = kGemTire;
  MainViewReader fitted(MainViewOf(TireNode(*this, kGemTire)));
  EXPECT_TRUE(fitted.Shown("StatusRow"));
  EXPECT_EQ(fitted.Text("StatusRow/Label"), "GARAGE_CELL_INSTALLED");
  // Compared with itself, 1.0 - 1.0, the change is written "(0.0)", without a plus sign.
  EXPECT_NE(fitted.Text("Horsepower/NewLabel").find("(0.0)"), std::string::npos) << fitted.Text("Horsepower/NewLabel");
}

TEST_F(ItemDisplaysTest, TheTyreMainViewRefreshesOnAPurchaseAndLeavesTextsOfAMissingTyre) {
  auto& config = *car->WheelAndTireConfiguration;
  config.InstalledTireID = 9999;  // not in the catalogue
  const auto node = TireNode(*this, kCashTire);
  const auto display = MainViewOf(node);
  MainViewReader main(display);
  ASSERT_TRUE(main.view);
  // Empty and not "?": the label is there and was blanked, since tyre 9999 has no stage to show.
  EXPECT_EQ(main.Text("FittedRow/StageGroupLabel"), "");
  EXPECT_FALSE(main.Shown("StatusRow"));
  config.OwnedTires->push_back(kCashTire);
  // Owning the tyre in the car's data does not by itself change the view; the purchase
  // notification makes it read the car again.
  NSNotificationCenter::DefaultCenter().PostNotification(PartInstallationManager::PartInstallationPurchasedNotification);
  EXPECT_TRUE(main.Shown("StatusRow"));
  EXPECT_EQ(main.Text("StatusRow/Label"), "GARAGE_CELL_OWNED");
  // Hidden, it hears nothing more.
  display->PrepareToBeHidden();
  // The tyre is now fitted, so a view that still listened would change its label to
  // GARAGE_CELL_INSTALLED. The label staying at owned proves that hiding ended the subscription.
  config.InstalledTireID = kCashTire;
  NSNotificationCenter::DefaultCenter().PostNotification(PartInstallationManager::PartInstallationFinishedNotification);
  EXPECT_EQ(main.Text("StatusRow/Label"), "GARAGE_CELL_OWNED");
}

TEST_F(ItemDisplaysTest, AKitPreviewTakesTheLowestStageOfLargerCategoriesOrThePartsFittedForTheOwnedKit) {
  const auto kit = StaticDataManager::SharedInstance().KitByKitID(kKit);
  ASSERT_TRUE(kit);
  // Works the preview out afresh at each call, so the same lambda serves for the car before and
  // after it owns the kit.
  auto ids = [&] {
    std::vector<int32_t> out;
    for (const auto& part : GarageKitDisplays::KitParts(*kit, *car)) out.push_back(part->PartID());
    return out;
  };
  BreadcrumbRecorder recorder;
  // Not owned: the pipe category has one part of this engine, the valves none.
  EXPECT_EQ(ids(), std::vector<int32_t>{kChargerOne});
  EXPECT_TRUE(recorder.crumbs.empty());
  // Owned: the parts fitted for the kit, a breadcrumb for each category without exactly one.
  auto owned = std::make_shared<UserKit>(kKit);
  owned->UserEngine = car->UserEngine;
  car->UserEngine->UserKits.push_back(owned);
  OwnEnginePart(*car, kChargerTwo)->InstalledForKit = true;
  OwnEnginePart(*car, kChargerOne);  // owned, not for the kit
  OwnEnginePart(*car, kPipe)->InstalledForKit = true;
  OwnEnginePart(*car, kPipe)->InstalledForKit = true;
  // The charger is now the stage 2 one, because what was fitted for the kit counts and not the
  // lowest stage. The pipe fitted twice is listed once.
  EXPECT_EQ(ids(), (std::vector<int32_t>{kChargerTwo, kPipe}));
  // Category 34 has exactly one part fitted for the kit and stays silent, since the second charger
  // is not marked; 35 has two and 36 has none.
  ASSERT_EQ(recorder.crumbs.size(), 2u);
  EXPECT_EQ(recorder.crumbs[0], "Garage kit preview: 2 parts fitted for the kit in category 35 on car 1");
  EXPECT_EQ(recorder.crumbs[1], "Garage kit preview: 0 parts fitted for the kit in category 36 on car 1");
  // A kit without categories previews no part.
  const auto bare = std::make_shared<Kit>(KitRow(7002, kCar, 33, 99));
  EXPECT_TRUE(GarageKitDisplays::KitParts(*bare, *car).empty());
}

TEST_F(ItemDisplaysTest, TheKitMainViewShowsStateNamesFiguresAndSlidesInOncePerShowing) {
  const auto kit = StaticDataManager::SharedInstance().KitByKitID(kKit);
  ASSERT_TRUE(kit);
  const auto node = KitNode(*this, kit);
  const auto display = MainViewOf(node);
  auto* main = dynamic_cast<VCGarageUpgradeKitMainViewDisplay*>(display.get());
  ASSERT_TRUE(main);
  MainViewReader view(display);
  ASSERT_TRUE(view.view);
  EXPECT_FALSE(view.Shown("StatusRow"));
  EXPECT_FALSE(view.Shown("FittedRow"));
  EXPECT_EQ(view.Text("PreviewedRow/BrandLabel"), kit->ListingName());
  EXPECT_EQ(view.Text("PreviewedRow/StageGroupLabel"), "");
  // The kit keeps the dyno graph and the bottom figures, which the tyre view hides.
  EXPECT_TRUE(view.DynoShown());
  EXPECT_TRUE(view.BottomStatsShown());
  // No fitted gearbox: the shift delay is 0 against itself.
  EXPECT_EQ(view.Text("ShiftDelay/CurrentLabel"), "0.0");
  EXPECT_NE(view.Text("ShiftDelay/NewLabel").find("(0.0)"), std::string::npos);

  // Owned, then fitted; the finished installation refreshes the view.
  auto owned = std::make_shared<UserKit>(kKit);
  owned->UserEngine = car->UserEngine;
  car->UserEngine->UserKits.push_back(owned);
  // Refreshed by hand after the kit becomes owned; the step to fitted below goes through the
  // notification instead, so both ways are covered.
  main->UpdateDisplay();
  EXPECT_EQ(view.Text("StatusRow/Label"), "GARAGE_CELL_OWNED");
  EXPECT_TRUE(view.Shown("FittedRow"));
  EXPECT_EQ(view.Text("FittedRow/BrandLabel"), kit->ListingName());
  owned->Installed = true;
  NSNotificationCenter::DefaultCenter().PostNotification(PartInstallationManager::PartInstallationFinishedNotification);
  EXPECT_EQ(view.Text("StatusRow/Label"), "GARAGE_CELL_INSTALLED");
  for (const char* row : {"Weight", "Horsepower", "Torque", "Stress"})
    EXPECT_NE(view.Text(std::string(row) + "/NewLabel").find("(0.0)"), std::string::npos) << row;

  // The columns slide in on the first layout only, and again after the next showing.
  // Placed on screen, as the upgrade screen's holder does.
  view.view->gameObject()->SetActive(true);
  Transform* column = view.view->splitter.Get()->childViews[0]->transform();
  main->UpdateSize(800, 300, false);
  EXPECT_TRUE(main->animatedIn());
  const float start = column->localPosition.y;
  EXPECT_LT(start, 0.0f);  // below the screen
  // Long enough for the column to have moved and short enough for it to be still on its way, which
  // the next checks need.
  engine->RunFor(0.2);
  const float moving = column->localPosition.y;
  EXPECT_GT(moving, start);
  // A second layout in the middle of the slide. No frame runs before the check, so any difference
  // in position would mean that the slide had started over or jumped to its end.
  main->UpdateSize(800, 300, false);
  EXPECT_EQ(column->localPosition.y, moving);
  engine->RunFor(1.0);
  EXPECT_EQ(column->localPosition.y, 0.0f);
  // Hiding resets the flag, which lets the first layout of the next showing slide the columns in
  // again.
  main->PrepareToBeHidden();
  EXPECT_FALSE(main->animatedIn());
}

// ---- Previews in the scene ----------------------------------------------------------------------

TEST_F(ItemDisplaysTest, ASelectedTyreIsPreviewedAndTheFittedTyreGoesBackWhenItsCellHides) {
  car->WheelAndTireConfiguration->InstalledTireID = kGemTire;
  // In place before the cell is made and selected, so that nothing the cell asks for is run before
  // it can be read.
  HeldSceneQueue queue;
  const auto node = TireNode(*this, kCashTire);
  const auto cell = node->TreeNodeDisplayFactory()->_createTreeNodeDisplayForTreeNode(node);
  ASSERT_TRUE(cell && cell->View());
  cell->SetSelected(true);
  EXPECT_EQ(queue.Swaps(), (Swaps{"tire 5002"}));
  cell->PrepareToBeHidden();
  // The restore is queued behind the preview and does not replace it, so the scene ends on tyre
  // 5001; the wheel's preview below is dropped instead.
  EXPECT_EQ(queue.Swaps(), (Swaps{"tire 5002", "tire 5001"})) << "the preview ends on the fitted tyre";
  EXPECT_EQ(cell->View(), nullptr);

  // A cell that was never selected previews nothing and restores nothing.
  const auto other = TireNode(*this, kGemTire);
  const auto idle = other->TreeNodeDisplayFactory()->_createTreeNodeDisplayForTreeNode(other);
  ASSERT_TRUE(idle && idle->View());
  idle->SetSelected(false);
  idle->PrepareToBeHidden();
  // Still the two requests from the first cell: the idle one added none.
  EXPECT_EQ(queue.Swaps().size(), 2u);
}

TEST_F(ItemDisplaysTest, ASelectedColourIsPreviewedAndLeavingThePaintCellsPutsTheCarsColourBack) {
  HeldSceneQueue queue;
  const auto chosen = ColorNode(*this, kCashColor);
  const auto other = ColorNode(*this, kGemColor);
  const auto chosenCell = chosen->TreeNodeDisplayFactory()->_createTreeNodeDisplayForTreeNode(chosen);
  const auto otherCell = other->TreeNodeDisplayFactory()->_createTreeNodeDisplayForTreeNode(other);
  ASSERT_TRUE(chosenCell && chosenCell->View() && otherCell && otherCell->View());
  chosenCell->SetSelected(true);
  // Deselecting a swatch that was not selected queues nothing, so the list still holds the one
  // preview.
  otherCell->SetSelected(false);
  EXPECT_EQ(queue.Swaps(), (Swaps{"color 2"}));
  // The paint category is left: each swatch puts the car's own colour back as it goes.
  chosenCell->PrepareToBeHidden();
  otherCell->PrepareToBeHidden();
  // Both swatches put colour 1 back, the one that was not selected too. A tyre cell differs: it
  // restores only after it was selected.
  EXPECT_EQ(queue.Swaps(), (Swaps{"color 2", "color 1", "color 1"}));
  EXPECT_EQ(chosenCell->View(), nullptr);
  EXPECT_EQ(car->BodyColorID, kPresentColor) << "a preview buys nothing";
}

TEST_F(ItemDisplaysTest, AWheelIsPreviewedInItsChosenDiameterAndTheFittedWheelGoesBackWhenHidden) {
  const auto node = WheelNode(*this, kWheel);
  car->WheelAndTireConfiguration->InstalledWheels = std::make_shared<UserWheel>(node->Wheel(), 17);
  HeldSceneQueue queue;
  // The node is marked selected before the main view is made, so that the first fill already
  // previews the wheel.
  node->UpdateSelected(true);
  auto* main = dynamic_cast<VCGarageUpgradeWheelMainViewDisplay*>(
      node->MainViewDisplayFactory->_createTreeNodeDisplayForTreeNode(node).get());
  ASSERT_TRUE(main);
  EXPECT_EQ(queue.Swaps(), (Swaps{"wheel 4002 16"})) << "the smallest diameter at the fill";
  // Another diameter replaces the waiting preview; the same one again changes nothing.
  main->OnWheelSizeSelected(18);
  // One entry and not two: the request for 16 was still waiting and has been replaced, so quick
  // changes of diameter do not pile up.
  EXPECT_EQ(queue.Swaps(), (Swaps{"wheel 4002 18"}));
  main->OnWheelSizeSelected(18);
  EXPECT_EQ(queue.Swaps(), (Swaps{"wheel 4002 18"}));
  // Hidden while selected: the waiting preview is dropped and the fitted wheel goes back on.
  main->PrepareToBeHidden();
  // Back to the fitted wheel in its own diameter, 17, and not in the 18 last chosen.
  EXPECT_EQ(queue.Swaps(), (Swaps{"wheel 4002 17"}));
  // Once hidden, a second hide restores nothing more.
  main->PrepareToBeHidden();
  EXPECT_EQ(queue.Swaps(), (Swaps{"wheel 4002 17"}));
}

TEST_F(ItemDisplaysTest, AnUnselectedWheelHidesWithoutTouchingTheScene) {
  const auto node = WheelNode(*this, kWheel);
  car->WheelAndTireConfiguration->InstalledWheels = std::make_shared<UserWheel>(node->Wheel(), 17);
  HeldSceneQueue queue;
  auto* main = dynamic_cast<VCGarageUpgradeWheelMainViewDisplay*>(
      node->MainViewDisplayFactory->_createTreeNodeDisplayForTreeNode(node).get());
  ASSERT_TRUE(main);
  // Taken after the fill and compared after the hide, so the test rests on the hide adding or
  // removing nothing, whatever the fill itself queued.
  const Swaps filled = queue.Swaps();
  main->PrepareToBeHidden();
  EXPECT_EQ(queue.Swaps(), filled);
}

}  // namespace
