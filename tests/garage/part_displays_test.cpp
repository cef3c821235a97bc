// The part, body-part, category and part status-bar displays over a fixture catalogue and a
// signed-in car: what the cells mark by the part's state (an engine part of a category where
// another part installs is locked, a body part only in the locked state), the stage name and its
// font, the automatic selection, the countdown on the one-second tick, the status bar's action by
// state with its price and icon, the tap guard while a request's loading view is on, the alert's
// cancel, reduce-time opening the video screen with its five entries, the category badge and the
// pro-parts letters, and the main views' figures (no transmission: a shift delay of 0).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "garage/displays/garage_display_factories.h"
#include "garage/displays/garage_display_helpers.h"
#include "garage/displays/garage_purchase_flow.h"
#include "garage/displays/part_display_texts.h"
#include "garage/screen/garage_text_link.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/screen/upgrade_main_views.h"
#include "garage/screen/upgrade_status_bars.h"
#include "garage/screen/upgrade_view_prefabs.h"
#include "garage/tree/vc_garage_part_upgrade_tree_builder.h"
#include "model/engine_part.h"
#include "player/part_installation_manager.h"
#include "tests/garage/garage_tree_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/ui/recording_video_screen.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/video_ads_screen_keys.h"
#include "ui/view/currency_confirmation_view.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using namespace garagetest;
namespace T = PartDisplayTexts;
using PIM = PartInstallationManager;

constexpr int32_t kCar = 1;
constexpr int32_t kEngine = 1;
// Engine parts of category 39 (below 96), a transmission of 64, body parts of 94.
constexpr int32_t kStageOne = 2001, kStageTwo = 2002, kStock = 2003, kGearbox = 2101;
constexpr int32_t kBodyA = 6001, kBodyB = 6002;

// Works on a copy of the row and returns it. With an install time of 3600, a part started 60
// seconds ago, as in the tests below, is still installing. The price that is not 0 settles the
// currency: stage one at 0 coins and 30 points is a gem part, the stock part at 100 coins a cash
// part.
MiniDataTypes::MiniEnginePart Priced(MiniDataTypes::MiniEnginePart row, int32_t coins, int32_t points) {
  row.set_coin_price(coins);
  row.set_point_price(points);
  row.set_install_time(3600);
  row.set_name("Part " + std::to_string(row.get_part_id()));
  return row;
}

// The tests own parts on the car first, then call Build(), then show cells or bars through the
// factories of a node. One test owns a part after Build() to get a cell that is out of date on
// purpose.
class PartDisplaysTest : public GarageTreeFixture {
 public:
  void SetUp() override {
    GarageTreeFixture::SetUp();
    RegisterUpgradeViewPrefabs();
    Catalogue c;
    // Pairs of category and parent, with 0 for a root: 39 and 64 sit under 96, while 94 stands by
    // itself. The test of the open category relies on 39 having a parent to go up to.
    for (const auto& [id, parent] : std::vector<std::pair<int32_t, int32_t>>{{96, 0}, {39, 96}, {64, 96}, {94, 0}})
      c.categories.push_back(CategoryRow(id, parent, "Category " + std::to_string(id)));
    c.cars = {CarRecord(kCar, kEngine)};
    c.engineParts.push_back(Priced(EnginePartRow(kStageOne, kEngine, 39, 1), 0, 30));
    c.engineParts.push_back(Priced(EnginePartRow(kStageTwo, kEngine, 39, 2), 0, 30));
    auto stock = Priced(EnginePartRow(kStock, kEngine, 39, 0), 100, 0);
    stock.set_is_new_until_date(kNow + 100);
    c.engineParts.push_back(stock);
    auto gearbox = Priced(EnginePartRow(kGearbox, kEngine, 64, 1), 100, 0);
    gearbox.set_shift_delay(0.25);
    c.engineParts.push_back(gearbox);
    for (int32_t id : {kBodyA, kBodyB}) {
      auto row = CarPartRow(id, kCar, 94, id == kBodyA ? 1 : 2);
      row.set_coin_price(300);
      row.set_install_time(600);
      c.carParts.push_back(row);
    }
    c.colors = {ColorRow(10, kCar, 1)};
    c.Load();
    car = NewCar(kCar, kEngine);
    SignIn(car);
    // Stage 0 takes its name from this key, so the stock part shows the long text and, with it,
    // the font size for long names.
    Localization::Set(std::string(T::StageZeroNameKey), std::string(T::LongNameText));
  }
  void TearDown() override {
    if (tree) tree->Clear();
    GarageTreeFixture::TearDown();
  }

  void Build() {
    tree = VCGaragePartUpgradeTreeBuilder(car).BuildTree();
    ASSERT_TRUE(tree);
  }
  // The node listing that part id, or null.
  std::shared_ptr<VCGarageUpgradePartTreeNode> PartNode(int32_t partId) const {
    TreeNodeList nodes;
    for (const auto& root : tree->GetRootTreeNodes()) CollectNodes(root, nodes);
    for (const auto& node : nodes) {
      // The collected list mixes category and part nodes. The cast drops the categories, a part
      // node without a part is passed over as well, and the first match is returned.
      auto part = std::dynamic_pointer_cast<VCGarageUpgradePartTreeNode>(node);
      if (part && part->Part() && part->Part()->PartID() == partId) return part;
    }
    return nullptr;
  }
  std::shared_ptr<VCGarageUpgradePartCategoryTreeNode> CategoryNode(int32_t id) const {
    TreeNodeList nodes;
    for (const auto& root : tree->GetRootTreeNodes()) CollectNodes(root, nodes);
    for (const auto& node : nodes) {
      auto category = std::dynamic_pointer_cast<VCGarageUpgradePartCategoryTreeNode>(node);
      if (category && category->PartCategory()->PartCategoryID() == id) return category;
    }
    return nullptr;
  }
  // Shows the node's cell as the bottom bar would.
  static std::shared_ptr<ITreeNodeDisplay> Show(const std::shared_ptr<ITreeNode>& node) {
    return node->TreeNodeDisplayFactory()->_createTreeNodeDisplayForTreeNode(node);
  }
  // Goes through the status-bar factory of the node, not the one Show() uses for cells. It serves
  // engine and body parts alike and gives null when the display is of another type.
  static VCGarageUpgradePartStatusBarDisplay* Bar(const std::shared_ptr<VCGarageUpgradePartTreeNode>& node) {
    return dynamic_cast<VCGarageUpgradePartStatusBarDisplay*>(
        node->StatusBarDisplayFactory->_createTreeNodeDisplayForTreeNode(node).get());
  }
  // An owned row; installing rows started `ago` seconds before now.
  std::shared_ptr<UserEnginePart> OwnEngine(int32_t id, bool installed, int64_t startedAgo = 0) {
    // The flag and the start date are read together: installed without a date means fitted,
    // installed with a date 60 seconds back means still installing. A startedAgo of 0 sets no
    // date, so it cannot stand for "started just now".
    auto row = OwnEnginePart(*car, id);
    row->Installed = installed;
    if (startedAgo > 0) row->SetInstallStartDate(kNow - startedAgo);
    return row;
  }
  // Four fixed places for owned, installed, installing and locked, with a dash where the mark is
  // off: an owned part being installed gives "O-N-", a fitted one "OI--".
  static std::string Marks(VCGarageUpgradePartCellButton* c) {
    return std::string(c->Owned() ? "O" : "-") + (c->Installed() ? "I" : "-") + (c->Installing() ? "N" : "-") +
           (c->Locked() ? "L" : "-");
  }
  static std::string Marks(VCGarageUpgradeKitCellButton* c) {
    return std::string(c->Owned() ? "O" : "-") + (c->Installed() ? "I" : "-") + (c->Installing() ? "N" : "-") +
           (c->Locked() ? "L" : "-");
  }
  static void Post(const char* name, std::any extra) {
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(name, std::move(extra));
  }
  std::shared_ptr<IInstaller> AnyInstaller() const {
    return car->UserEngine->UserEngineParts.empty() ? OwnEnginePart(*car, kStageOne)->CreateInstallerForUserCar(car)
                                                    : car->UserEngine->UserEngineParts.front()->CreateInstallerForUserCar(car);
  }

  std::shared_ptr<UserCar> car;
  std::shared_ptr<SingleSelectionTree> tree;
};

TEST_F(PartDisplaysTest, EnginePartCellsMarkByStateAndLockTheCategoryWhileOnePartInstalls) {
  struct Case {
    const char* name;
    std::function<void(PartDisplaysTest&)> own;
    int32_t shown;
    const char* marks;
  };
  const Case cases[] = {
      {"not owned", [](PartDisplaysTest&) {}, kStageOne, "----"},
      {"owned, not fitted", [](PartDisplaysTest& t) { t.OwnEngine(kStageOne, false); }, kStageOne, "O---"},
      {"fitted", [](PartDisplaysTest& t) { t.OwnEngine(kStageOne, true); }, kStageOne, "OI--"},
      {"installing", [](PartDisplaysTest& t) { t.OwnEngine(kStageOne, true, 60); }, kStageOne, "O-N-"},
      {"another part installing, owned", [](PartDisplaysTest& t) {
         // Stage two is owned, yet its cell shows the lock alone: while stage one installs in the
         // same category, the lock takes the place of the owned mark.
         t.OwnEngine(kStageTwo, false);
         t.OwnEngine(kStageOne, true, 60);
       }, kStageTwo, "---L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one car, so the parts of the case before are cleared. Parts are owned before
    // Build(), and at the end the display is hidden before its tree is cleared.
    car->UserEngine->UserEngineParts.clear();
    c.own(*this);
    Build();
    const auto node = PartNode(c.shown);
    ASSERT_TRUE(node);
    auto display = std::dynamic_pointer_cast<VCGarageUpgradePartDisplay>(Show(node));
    ASSERT_TRUE(display);
    ASSERT_NE(display->CellButton(), nullptr);
    EXPECT_EQ(Marks(display->CellButton()), c.marks);
    display->PrepareToBeHidden();
    tree->Clear();
  }
}

TEST_F(PartDisplaysTest, EnginePartCellNamesTheStageSelectsTheInstallingPartAndCountsDown) {
  OwnEngine(kStageTwo, true, 60);
  Build();
  const auto stock = std::dynamic_pointer_cast<VCGarageUpgradePartDisplay>(Show(PartNode(kStock)));
  ASSERT_TRUE(stock);
  EXPECT_EQ(stock->PartName(), T::LongNameText);
  auto* title = stock->CellButton()->gameObject()->GetComponent<UIEventButton>()->titleLabel.Get();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->fontSize(), T::LongNameFontSize);
  const auto second = std::dynamic_pointer_cast<VCGarageUpgradePartDisplay>(Show(PartNode(kStageTwo)));
  EXPECT_EQ(second->PartName(), "2");
  EXPECT_EQ(second->CellButton()->gameObject()->GetComponent<UIEventButton>()->titleLabel->fontSize(),
            T::NameFontSize);
  // The part being installed is selected when its cell is shown.
  EXPECT_EQ(tree->SelectedTreeNode(), PartNode(kStageTwo));
  // The countdown follows the tick.
  UILabel* timer = second->CellButton()->statusLabel.Get();
  NSNotificationCenter::DefaultCenter().PostNotification(VCGameOneSecondNotifier::OneSecondTickNotification);
  const std::string first = timer->text();
  EXPECT_FALSE(first.empty());
  // The clock moves 5 seconds on before the second tick, since two ticks at the same time would
  // give the same text and prove nothing about the countdown.
  engine->SetUtcNowOverride([] { return static_cast<double>(kNow + 5); });
  NSNotificationCenter::DefaultCenter().PostNotification(VCGameOneSecondNotifier::OneSecondTickNotification);
  EXPECT_NE(timer->text(), first);
  second->PrepareToBeHidden();
  stock->PrepareToBeHidden();
}

TEST_F(PartDisplaysTest, ForeignNotificationsLeaveACellAsItWasAndTheCancelRefreshesIt) {
  Build();
  const auto node = PartNode(kStageOne);
  const auto display = std::dynamic_pointer_cast<VCGarageUpgradePartDisplay>(Show(node));
  ASSERT_TRUE(display);
  EXPECT_EQ(Marks(display->CellButton()), "----");
  // The part is owned after the cell was drawn, so "----" is now out of date. That makes a refresh
  // visible: as long as the marks stay, the cell has not redrawn itself.
  OwnEngine(kStageOne, false);
  // One payload of the wrong type and, next, an empty one: the cell has to test what the std::any
  // holds before using it, and ignore both.
  Post(PIM::PartInstallationPurchasedNotification, std::string("not an installer"));
  Post(PIM::PartInstallationStartedNotification, std::any());
  EXPECT_EQ(Marks(display->CellButton()), "----");
  // The cancel carries the job id, not the installer.
  Post(PIM::PartInstallationCancelledNotification, std::string("1" "2001"));
  // The id is two literals joined into "12001", which ends in the part id of stage one. That is
  // enough for the cell to read the state of its part anew.
  EXPECT_EQ(Marks(display->CellButton()), "O---");
  display->PrepareToBeHidden();
}

TEST_F(PartDisplaysTest, BodyPartCellsLockOnlyInTheLockedStateAndPreviewWhileSelected) {
  OwnEngine(kStageOne, true, 60);
  // Owned as installed without a start date, so this body part is fitted while the engine part
  // above is still installing. The engine job must not lock the other body cell.
  OwnBodyPart(*car, kBodyA, true);
  Build();
  const auto node = PartNode(kBodyB);
  ASSERT_TRUE(node);
  auto display = std::dynamic_pointer_cast<VCGarageUpgradeCarPartDisplay>(Show(node));
  ASSERT_TRUE(display);
  EXPECT_EQ(Marks(display->CellButton()), "----");
  const auto fitted = std::dynamic_pointer_cast<VCGarageUpgradeCarPartDisplay>(Show(PartNode(kBodyA)));
  EXPECT_EQ(Marks(fitted->CellButton()), "OI--");
  // The fitted part's cell selects itself when shown.
  EXPECT_EQ(tree->SelectedTreeNode(), PartNode(kBodyA));
  // There are two naming schemes. Category 94 builds the name from category and stage, so kBodyB
  // plays no part in it; category 26 uses the car and the part id, here 1 and 7, and leaves the
  // stage out.
  EXPECT_EQ(VCGarageUpgradeCarPartDisplay::PictureFileName(94, 2, kCar, kBodyB),
            std::string(T::StagePicturePrefix) + "94" + std::string(T::StageSeparator) + "2.png");
  EXPECT_EQ(VCGarageUpgradeCarPartDisplay::PictureFileName(26, 2, kCar, 7),
            std::string(T::CarPicturePrefix) + "1" + std::string(T::PartSeparator) + "7.png");
  display->PrepareToBeHidden();
  fitted->PrepareToBeHidden();
}

TEST_F(PartDisplaysTest, BodyPartStageTextsStopAtStageFive) {
  using V = VCGarageUpgradeCarPartMainViewDisplay;
  // Stages 0 and 6 lie outside the range and give empty strings, while 2 gives "S2". The functions
  // are static and need neither a tree nor a view.
  EXPECT_EQ(V::PartStageToGroupString(0), "");
  EXPECT_EQ(V::PartStageToGroupString(2), "S2");
  EXPECT_FALSE(V::PartStageToGroupNameString(5).empty());
  EXPECT_EQ(V::PartStageToGroupString(6), "");
  EXPECT_EQ(V::PartStageToGroupNameString(6), "");
}

// One row of the status bar table. The title and the icon are compared just when action is true,
// and a null price skips the amount. reduceTime also stands for the status text, which replaces
// the breadcrumbs while the shown part installs.
struct BarCase {
  const char* name;
  std::function<void(PartDisplaysTest&)> own;
  int32_t shown;
  bool action;
  const char* titleKey;
  const char* price;
  std::string_view icon;
  bool reduceTime;
};

TEST_F(PartDisplaysTest, StatusBarOffersBuyInstallOrRushByState) {
  // An owned part costs nothing more to install, so its price reads "0" beside the gem icon. The
  // rush amount is left open with nullptr. The last row expects no button, because stage one is
  // installing in the same category.
  const BarCase cases[] = {
      {"cash part", [](PartDisplaysTest&) {}, kStock, true, "GARAGE_BUY", "100", GaragePurchaseTexts::CashIconSprite, false},
      {"gem part", [](PartDisplaysTest&) {}, kStageOne, true, "GARAGE_BUY", "30", GaragePurchaseTexts::GemIconSprite, false},
      {"owned", [](PartDisplaysTest& t) { t.OwnEngine(kStageOne, false); }, kStageOne, true, "GARAGE_INSTALL", "0",
       GaragePurchaseTexts::GemIconSprite, false},
      {"installing", [](PartDisplaysTest& t) { t.OwnEngine(kStageOne, true, 60); }, kStageOne, true, "GARAGE_RUSH",
       nullptr, GaragePurchaseTexts::GemIconSprite, true},
      {"fitted", [](PartDisplaysTest& t) { t.OwnEngine(kStageOne, true); }, kStageOne, false, nullptr, nullptr, {}, false},
      {"another installing", [](PartDisplaysTest& t) { t.OwnEngine(kStageOne, true, 60); }, kStageTwo, false, nullptr,
       nullptr, {}, false},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    car->UserEngine->UserEngineParts.clear();
    c.own(*this);
    Build();
    const auto node = PartNode(c.shown);
    auto* bar = Bar(node);
    ASSERT_NE(bar, nullptr);
    auto* view = bar->ViewAs<VCGarageUpgradePartStatusBarBehavior>();
    ASSERT_NE(view, nullptr);
    const GarageStatusBarParts parts = GarageStatusBarParts::Of(view);
    EXPECT_EQ(view->actionButton->gameObject()->activeSelf(), c.action);
    EXPECT_EQ(view->reduceTimeButton->gameObject()->activeSelf(), c.reduceTime);
    if (c.action) {
      EXPECT_EQ(view->actionButton->TitleForState(UIControlState::Normal), c.titleKey);
      if (c.price) {
        EXPECT_EQ(parts.priceLabel->text(), c.price);
      }
      EXPECT_EQ(parts.currencyIcon->spriteName(), c.icon);
    }
    EXPECT_EQ(parts.statusLabel->gameObject()->activeSelf(), c.reduceTime);
    EXPECT_EQ(parts.breadcrumbs->gameObject()->activeSelf(), !c.reduceTime);
    bar->PrepareToBeHidden();
    tree->Clear();
  }
}

TEST_F(PartDisplaysTest, BuyAsksOnceInTheRightCurrencyAndCancelTurnsTheLoadingViewOff) {
  Build();
  auto* bar = Bar(PartNode(kStageOne));
  auto* view = bar->ViewAs<VCGarageUpgradePartStatusBarBehavior>();
  // The loading flag goes up within the click and is what stops the second one; here it stays up
  // until the alert is cancelled.
  bar->ActionButtonClicked();
  EXPECT_TRUE(GaragePurchaseFlow::IsLoading(view));
  // A second tap while the loading view is on makes no second alert.
  bar->ActionButtonClicked();
  EXPECT_EQ(OpenPopups(), 1u);
  const auto bodies = GameObject::Find("UI Root")->GetComponentsInChildren<CurrencyConfirmationView>(true);
  ASSERT_EQ(bodies.size(), 1u);
  CurrencyConfirmationView* body = bodies.front();
  EXPECT_EQ(body->AmountLabel->text(), "30");
  EXPECT_EQ(body->CurrencyIconView->spriteName(), CurrencyConfirmationView::kGemSpriteName);
  EXPECT_EQ(body->ConfirmationLabel.Get(), nullptr);
  // Cancel must lower the flag, or the guard would go on swallowing later taps on the bar.
  ASSERT_TRUE(Tap("JUVALERTVIEW/ButtonsView/TwoButtonRow/CancelGroup/Button"));
  EXPECT_FALSE(GaragePurchaseFlow::IsLoading(view));
  bar->PrepareToBeHidden();
}

TEST_F(PartDisplaysTest, ReduceTimeOpensTheVideoScreenWithItsFiveEntries) {
  // The list of loaded screens and the registry are both shared between tests. The list is emptied
  // first, and the row added here is removed at the end so that later tests do not get the
  // recording screen.
  RecordingVideoScreen::Loaded().clear();
  ScreenRegistry::SharedInstance().AddRow(VideoAdsScreenKeys::ClassName, "Test/RecordingVideoScreen",
                                          [](GameObject& root) { root.AddComponent<RecordingVideoScreen>(); });
  OwnEngine(kStageOne, true, 60);
  OwnBodyPart(*car, kBodyA, true)->SetInstallStartDate(kNow - 10);
  Build();
  for (const auto& [part, payout] : std::vector<std::pair<int32_t, VideoPayoutType>>{
           {kStageOne, VideoPayoutType::EnginePartTime}, {kBodyA, VideoPayoutType::PartTime}}) {
    SCOPED_TRACE(part);
    auto* bar = Bar(PartNode(part));
    // The list grows over the loop, so the check is for one more than before. The frames after the
    // click give the screen time to load.
    const size_t before = RecordingVideoScreen::Loaded().size();
    bar->ReduceTimeButtonClicked();
    engine->RunFrames(3);
    ASSERT_EQ(RecordingVideoScreen::Loaded().size(), before + 1);
    const NavigationData& data = RecordingVideoScreen::Loaded().back();
    // The five keys are checked one by one below, so the size shows that no further entry is
    // passed along.
    EXPECT_EQ(data.size(), 5u);
    EXPECT_EQ(data["userCarID"], car->UserCarID);
    EXPECT_EQ(data["partID"], part);
    EXPECT_EQ(data["payoutType"], static_cast<int>(payout));
    EXPECT_EQ(data["popAfterVideo"], true);
    EXPECT_EQ(data["checkAgainAfterVideo"], false);
    bar->PrepareToBeHidden();
  }
  ScreenRegistry::SharedInstance().RemoveRow(VideoAdsScreenKeys::ClassName);
}

TEST_F(PartDisplaysTest, MainViewShowsNoShiftDelayWithoutATransmissionAndTheGearboxAgainstItself) {
  // The capture has to exist before the display is made, or the warning could be logged unseen.
  testsupport::LogCapture logs;
  Build();
  const auto node = PartNode(kGearbox);
  ASSERT_TRUE(node);
  auto display = node->MainViewDisplayFactory->_createTreeNodeDisplayForTreeNode(node);
  auto* main = dynamic_cast<VCGarageUpgradePartMainViewDisplay*>(display.get());
  ASSERT_NE(main, nullptr);
  // The car has no fitted transmission to compare the gearbox with, so the current delay counts as
  // 0 and reads "0.0", not the 0.25 of the gearbox itself. The gap is also logged as a warning.
  main->PrepareToBeShown();
  auto* view = main->ViewAs<VCGarageUpgradePartMainViewBehavior>();
  ASSERT_NE(view, nullptr);
  Transform* shift = view->transform()->Find("Splitter/Figures/ShiftDelay");
  ASSERT_NE(shift, nullptr);
  EXPECT_EQ(shift->Find("CurrentLabel")->gameObject()->GetComponent<UILabel>()->text(), "0.0");
  const auto warnings = logs.Warnings();
  EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                          [](const std::string& w) { return w.find("no fitted transmission") != std::string::npos; }));
  // The slide-in runs once per showing.
  main->UpdateSize(800, 300, false);
  EXPECT_TRUE(main->animatedIn());
  main->PrepareToBeHidden();
  // Hiding clears the mark again, so the next showing can slide in anew.
  EXPECT_FALSE(main->animatedIn());
}

TEST_F(PartDisplaysTest, ACategoryCellShowsItsInstallingBadgeAndTheOpenCategoryGoesUp) {
  OwnEngine(kStageOne, true, 60);
  Build();
  const auto category = CategoryNode(39);
  ASSERT_TRUE(category);
  auto display = std::dynamic_pointer_cast<VCGarageUpgradePartCategoryDisplay>(Show(category));
  ASSERT_TRUE(display);
  GameObject* view = display->View();
  ASSERT_NE(view, nullptr);
  // What installs is a part inside the category, so the badge has to come from the state of its
  // parts.
  EXPECT_TRUE(view->transform()->Find(std::string(T::InstallingBadgeName))->gameObject()->activeSelf());
  // Both the tree and the cell are told that the category is open. The tap then selects the
  // parent, category 96, and not the category itself.
  tree->ChangeSelectedTreeNode(category, true);
  display->SetSelected(true);
  ASSERT_TRUE(Tap(display->View()->GetComponent<UIEventButton>()));
  EXPECT_EQ(tree->SelectedTreeNode(), category->ParentNode());
  display->PrepareToBeHidden();
  // View() is null once the display is hidden, so the view pointer taken above must not be used
  // past this point.
  EXPECT_EQ(display->View(), nullptr);
}

}  // namespace
