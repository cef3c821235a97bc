// Browsing the showroom by taps: the root list of sections, a make's cars, the transition to a
// chosen car and the showroom states it leads to, Back, deep links, the turf-war alert, and the
// claim of prize cars. The car loads are answered with the car-loaded notification.
#include <gtest/gtest.h>

#include <algorithm>

#include "car/assets/asset_manager.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_loading_texts.h"
#include "dealership/showroom/dealership_make_car_scroller.h"
#include "dealership/showroom/showroom_cells.h"
#include "dealership/showroom/showroom_openers.h"
#include "dealership/showroom/showroom_texts.h"
#include "dealership/showroom/vc_dealership_manager.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "model/mission.h"
#include "ui/alerts/juv_alert_view.h"
#include "tests/dealership/showroom_fixture.h"

namespace showroomtest {
namespace {

namespace T = ShowroomTexts;

// The tests drive a real screen over a tree they keep hold of. A tap changes the tree's selection,
// the selection moves the manager to a new state, and a car-loaded notification lets the
// transition finish. The expectations therefore read three places: the selected node, the state's
// name and the cells in the list.
class ShowroomBrowseTest : public ShowroomFixture {
 protected:
  void SetUp() override {
    ShowroomFixture::SetUp();
    SignIn();
  }

  // Opens the screen on the tree (at the node, when given) and starts it as the scene's asset
  // arrives.
  void Open(std::shared_ptr<VCDealershipTree> built, const std::string& deepLink = "") {
    // The tree is kept in the fixture as well as handed to the view, so that a test can still look
    // at it after the screen is destroyed.
    tree = std::move(built);
    view = Make<DealershipView>(DealershipView::kClassName);
    ASSERT_NE(view, nullptr);
    view->Initialize();
    NavigationData data = NavigationData::object();
    data.SetObject<VCDealershipTree>(T::DealershipTreeKey, tree);
    // The link is looked up in the same tree that the view receives, since the node has to belong
    // to it. Without a link the key is left out altogether.
    if (!deepLink.empty()) data.SetObject<ITreeNode>(T::DealershipDeepLinkNodeKey, tree->FindTreeNodeByPath(deepLink));
    view->LoadWithData(data);
    engine->RunFrames(2);
    NSNotificationCenter::DefaultCenter().PostNotification(SceneAssetLoadedNotification);
    engine->RunFrames(3);
  }
  // The catalogue is loaded before the tree is built from it. Tests that need sales or a claim
  // tree do these two steps themselves and call Open directly.
  void OpenOrdinary(const std::string& deepLink = "") {
    catalogue.Load();
    Open(VCDealershipTreeBuilder(0).BuildTree(), deepLink);
  }
  VCDealershipManager& Manager() const { return *view->Manager(); }
  // A manager without a state reads "none", which keeps it apart from one resting in its "Init"
  // state.
  std::string State() const { return Manager().state() ? Manager().state()->stateName : "none"; }
  DealershipMakeCarScroller& Scroller() const { return *view->makeCarScroller.Get(); }

  // The cells of the list now, in list order.
  template <class Cell>
  std::vector<Cell*> Cells() const {
    std::vector<Cell*> cells;
    for (Cell* cell : view->gameObject()->GetComponentsInChildren<Cell>()) {
      // Inactive cells are left out, and so is the scroller's own make cell, which sits under the
      // same view and would otherwise be counted as an entry of the list.
      if (cell->gameObject()->activeInHierarchy() && cell->gameObject() != Scroller().makeCell.Get()->gameObject()) {
        cells.push_back(cell);
      }
    }
    return cells;
  }
  std::vector<std::string> CarNames() const {
    std::vector<std::string> names;
    for (CarCellView* cell : Cells<CarCellView>()) names.push_back(cell->nameLabel.Get()->text());
    return names;
  }
  // The tap goes through the object's UI path, as a player's would, and one frame more than the
  // tap takes is run so that its effects are in place. A tap that isn't delivered records a
  // failure with the reason, so callers that ignore the result still fail.
  bool TapObject(GameObject* object) {
    const UIDriveResult result = UIDriver::Tap(UIDriver::PathOf(object));
    engine->RunFrames(UIDriver::kTapFrames + 1);
    if (!result.delivered) ADD_FAILURE() << UIDriver::PathOf(object) << ": " << result.reason;
    return result.delivered;
  }
  // Announces that the car finished loading.
  void CarLoaded(int32_t carId, int32_t requestId = 5) {
    // The definition is made from the catalogue's car and then given a request id. The default of
    // 5 stands for an ordinary load; a test passes -1 for a load without one.
    auto definition = std::make_shared<CarDefinition>(StaticDataManager::SharedInstance().CarByCarID(carId));
    definition->requestId = requestId;
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(CarLoadedNotification, definition);
  }
  void Wait(double seconds) { engine->RunFor(seconds); }
  int32_t SelectedCarID() const {
    // The cast gives null both for no selection and for a node of another kind. These cases, and a
    // node without a car, read as 0.
    auto* node = dynamic_cast<IMakeCarTreeNode*>(tree->SelectedTreeNode().get());
    return node && node->Car() ? node->Car()->CarID() : 0;
  }

  std::shared_ptr<VCDealershipTree> tree;
  DealershipView* view = nullptr;
};

TEST_F(ShowroomBrowseTest, TheRootListsTheVisibleSectionsAndLoadsTheDefaultCar) {
  // The sale is set before the tree is built for car 112, which belongs to the second make. That
  // is why only the second make's flag is expected below.
  sales.sales[112] = 30;
  catalogue.Load();
  Open(VCDealershipTreeBuilder(112).BuildTree());
  // Sale (an empty holder), specials (hidden: nothing offered), event (hidden), two makes.
  auto* root = dynamic_cast<VCDealershipRootDisplay*>(tree->GetRootTreeNodes().front()->CurrentTreeNodeDisplay().get());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->VisibleSections().size(), 3u);
  // The sale holder counts among the 3 visible sections but adds no make cell while it is empty,
  // so the list has 2.
  EXPECT_EQ(Cells<CarMakeCellView>().size(), 2u);
  EXPECT_TRUE(Cells<CarCellView>().empty());
  EXPECT_EQ(Scroller().HeaderMode(), BackAndMakeConfigMode::HeaderHidden);
  // The root holds a default car, so the showroom goes on loading it.
  EXPECT_EQ(State(), "Transition");
  const auto makeCells = Cells<CarMakeCellView>();
  EXPECT_TRUE(makeCells[0]->saleFlagState == false);
  EXPECT_TRUE(makeCells[1]->saleFlagState);
}

TEST_F(ShowroomBrowseTest, AMakeCellSelectsTheMakeAndItsFirstCarAndTheMatchingLoadShowsIt) {
  OpenOrdinary();
  ASSERT_TRUE(TapObject(Cells<CarMakeCellView>()[0]->gameObject()));
  // The list keeps the make's own order and isn't sorted by id: 104 comes before 2 and 7, and so
  // 104 is the car selected first.
  EXPECT_EQ(CarNames(), (std::vector<std::string>{"2004 Model 104", "2002 Model 2", "2007 Model 7"}));
  EXPECT_EQ(SelectedCarID(), 104);
  EXPECT_EQ(Scroller().HeaderMode(), BackAndMakeConfigMode::BackAndMake);
  EXPECT_EQ(State(), "Transition");
  // Back is disabled while a car is loading and comes back once the showroom state is reached.
  EXPECT_FALSE(Scroller().backButton.Get()->enabled());

  // Another car's load only marks the car loaded.
  view->SetCarLoaded(false);
  CarLoaded(2);
  EXPECT_TRUE(view->CarLoaded());
  // A full second is well beyond the delay that a matching load needs, so a transition still in
  // place was not dismissed at all.
  Wait(1.0);
  EXPECT_EQ(State(), "Transition");
  // So does one without a request id.
  CarLoaded(104, -1);
  Wait(1.0);
  EXPECT_EQ(State(), "Transition");

  CarLoaded(104);
  auto* transition = dynamic_cast<VCDealershipStateTransition*>(Manager().state());
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->LoadingCarID(), 104);
  // A matching load doesn't end the transition at once; it marks the dismissal as pending. The
  // transition is still there after 0.4 s and gone after 0.6 s, so both waits have to stay on
  // their sides of the delay.
  EXPECT_TRUE(transition->DismissPending());
  Wait(0.4);
  EXPECT_EQ(State(), "Transition");
  Wait(0.2);
  EXPECT_EQ(State(), "Showroom");
  EXPECT_TRUE(Scroller().backButton.Get()->enabled());
  EXPECT_EQ(Manager().DisplayTreeNode->Car()->CarID(), 104);
}

TEST_F(ShowroomBrowseTest, TappingAnotherCarStartsANewTransitionAndTheSelectedFrameMoves) {
  OpenOrdinary();
  TapObject(Cells<CarMakeCellView>()[0]->gameObject());
  CarLoaded(104);
  Wait(0.6);
  ASSERT_EQ(State(), "Showroom");
  // These cell pointers are used again after the tap. That works because choosing another car of
  // the same make moves the frames and doesn't rebuild the list.
  auto cells = Cells<CarCellView>();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_TRUE(cells[0]->selectedFrame.Get()->activeSelf());
  ASSERT_TRUE(TapObject(cells[1]->gameObject()));
  EXPECT_EQ(SelectedCarID(), 2);
  EXPECT_EQ(State(), "Transition");
  EXPECT_FALSE(cells[0]->selectedFrame.Get()->activeSelf());
  EXPECT_TRUE(cells[0]->normalFrame.Get()->activeSelf());
  EXPECT_TRUE(cells[1]->selectedFrame.Get()->activeSelf());
  // Tapping the selected car again does nothing.
  TapObject(cells[1]->gameObject());
  EXPECT_EQ(State(), "Transition");
}

TEST_F(ShowroomBrowseTest, BackFromACarReturnsToTheRootAndDestroysTheMakesDisplays) {
  OpenOrdinary();
  TapObject(Cells<CarMakeCellView>()[0]->gameObject());
  CarLoaded(104);
  Wait(0.6);
  // In a tree built with 0, child 1 is the event section and child 2 the first make. Adding a
  // section in front would shift this index.
  const auto make = tree->GetRootTreeNodes().front()->ChildrenNodes()[2];
  // A weak pointer watches the display without keeping it alive; a shared one would make the check
  // after Back fail.
  const std::weak_ptr<ITreeNodeDisplay> open = make->CurrentTreeNodeDisplay();
  ASSERT_NE(open.lock(), nullptr);
  ASSERT_TRUE(TapObject(Scroller().backButton.Get()->gameObject()));
  EXPECT_EQ(tree->SelectedTreeNode(), tree->GetRootTreeNodes().front());
  // The make's display and its cars' are gone; the root list gave the make a new cell display.
  EXPECT_EQ(open.lock(), nullptr);
  EXPECT_NE(make->CurrentTreeNodeDisplay(), nullptr);
  for (const auto& car : make->ChildrenNodes()) EXPECT_EQ(car->CurrentTreeNodeDisplay(), nullptr);
  EXPECT_TRUE(Cells<CarCellView>().empty());
  EXPECT_EQ(Cells<CarMakeCellView>().size(), 2u);
  EXPECT_EQ(Scroller().HeaderMode(), BackAndMakeConfigMode::HeaderHidden);
}

TEST_F(ShowroomBrowseTest, BackFromTheSaleClearsTheTemporarySales) {
  sales.sales[7] = 15;
  catalogue.Load();
  // The link goes through the sale section, so car 7 is selected under the sale and not under its
  // make. The header therefore offers Back without a make.
  Open(VCDealershipTreeBuilder(7).BuildTree(), "showroom/1/sale/1/car/7");
  EXPECT_EQ(SelectedCarID(), 7);
  EXPECT_EQ(Scroller().HeaderMode(), BackAndMakeConfigMode::BackOnly);
  CarLoaded(7);
  Wait(0.6);
  ASSERT_TRUE(TapObject(Scroller().backButton.Get()->gameObject()));
  // Leaving the sale clears the temporary sales exactly once, although the same tap also changes
  // the selection and rebuilds the list.
  EXPECT_EQ(sales.cleared, 1);
  EXPECT_EQ(tree->SelectedTreeNode(), tree->GetRootTreeNodes().front());
}

TEST_F(ShowroomBrowseTest, ADeepLinkTwoLevelsDownSelectsTheMakeAndTheCar) {
  OpenOrdinary("showroom/1/make/2/car/112");
  // The link names the car as well as the make, and both levels must be open: the car is selected
  // and the list shows that make's cars.
  EXPECT_EQ(SelectedCarID(), 112);
  EXPECT_EQ(CarNames(), std::vector<std::string>{"2012 Model 112"});
  EXPECT_EQ(State(), "Transition");
}

TEST_F(ShowroomBrowseTest, ADeepLinkThatResolvesToNothingStartsAtTheRoot) {
  // The tree has two makes, so make 9 matches no node and the screen has to fall back to the root
  // instead of failing.
  OpenOrdinary("showroom/1/make/9");
  EXPECT_EQ(tree->SelectedTreeNode(), tree->GetRootTreeNodes().front());
}

TEST_F(ShowroomBrowseTest, ALostCarReachesTheBuyBackStateWhoseLabelTicksEvery500Ms) {
  // This second sign-in replaces the plain one from SetUp. It has to come before the tree is
  // built, so that the lost car gives the specials section something to offer.
  SignIn({{112, 20}});
  OpenOrdinary();
  // The specials section shows: tap its cell (the first of the list).
  const auto makeCells = Cells<CarMakeCellView>();
  // The specials cell is of the same type as the make cells and stands first, so here the makes
  // are at indexes 1 and 2.
  ASSERT_EQ(makeCells.size(), 3u);
  ASSERT_TRUE(TapObject(makeCells[0]->gameObject()));
  EXPECT_EQ(SelectedCarID(), 112);
  CarLoaded(112);
  Wait(0.55);
  ASSERT_EQ(State(), "ShowroomBuyBack");
  const int before = view->PinkSlipLabelUpdates();
  Wait(2.0);
  // Two seconds at 500 ms give 4 ticks. One more or one fewer is accepted, since the window
  // needn't start on a tick.
  EXPECT_GE(view->PinkSlipLabelUpdates() - before, 3);
  EXPECT_LE(view->PinkSlipLabelUpdates() - before, 5);
  // Back keeps the state (the root has no default car any more); the next car chosen leaves it
  // and stops the label.
  TapObject(Scroller().backButton.Get()->gameObject());
  EXPECT_EQ(State(), "ShowroomBuyBack");
  TapObject(Cells<CarMakeCellView>()[1]->gameObject());
  EXPECT_EQ(State(), "Transition");
  // The count is taken after the state was left and must not move for two seconds; a timer still
  // running would add about 4.
  const int left = view->PinkSlipLabelUpdates();
  Wait(2.0);
  EXPECT_EQ(view->PinkSlipLabelUpdates(), left);
}

TEST_F(ShowroomBrowseTest, AClaimTreeSelectsItsFirstCarAndReachesTheClaimState) {
  catalogue.Load();
  Open(VCDealershipClaimTreeBuilder({112, 2}, false).BuildTree());
  // No tap is needed here: a claim tree selects the first of its cars by itself, in the order they
  // were given.
  EXPECT_EQ(SelectedCarID(), 112);
  CarLoaded(112);
  Wait(0.6);
  EXPECT_EQ(State(), "ShowroomClaim");
  EXPECT_EQ(Scroller().HeaderMode(), BackAndMakeConfigMode::MakeOnly);
  // The state itself supplies the make image. It is cast to the source's interface because two
  // pointers to unrelated base classes can't be compared directly.
  EXPECT_EQ(Scroller().MakeImageSource, dynamic_cast<IDealershipScrollDataSource*>(Manager().state()));
}

TEST_F(ShowroomBrowseTest, AClaimWithoutCarsSelectsNothing) {
  catalogue.Load();
  Open(VCDealershipClaimTreeBuilder({}, false).BuildTree());
  // With no car to load, no transition starts and the manager stays in its first state.
  EXPECT_EQ(State(), "Init");
  EXPECT_EQ(tree->SelectedTreeNode(), tree->GetRootTreeNodes().front());
}

TEST_F(ShowroomBrowseTest, ALegChangeWhileAnEventCarIsShownRaisesTheAlertAndConfirmReloads) {
  turfWar.live = true;
  // The leg is set before the tree is built, so that the event section has cars and the link into
  // it can resolve.
  turfWar.SetLeg({112, 2});
  OpenOrdinary("showroom/1/event/1");
  EXPECT_EQ(SelectedCarID(), 112);
  // The new leg drops car 112, which is on show, and keeps car 2. The selection may not change
  // silently, so the player is asked first.
  turfWar.SetLeg({2});
  NSNotificationCenter::DefaultCenter().PostNotification(T::TurfWarLegChangedNotification);
  engine->RunFrames(3);
  auto* event = dynamic_cast<VCDealershipEventDisplay*>(
      tree->GetRootTreeNodes().front()->ChildrenNodes()[1]->CurrentTreeNodeDisplay().get());
  ASSERT_NE(event, nullptr);
  ASSERT_NE(event->Alert(), nullptr);
  // The same display pointer is read again after confirming, so the test also relies on the reload
  // keeping the event's display alive.
  event->OnConfirm();
  engine->RunFrames(3);
  EXPECT_EQ(event->Alert(), nullptr);
  EXPECT_EQ(SelectedCarID(), 2);
}

TEST_F(ShowroomBrowseTest, ATurfWarStartLeavingNoEventCarReturnsTheSelectionToTheRoot) {
  turfWar.live = true;
  turfWar.SetLeg({112});
  OpenOrdinary("showroom/1/event/1");
  ASSERT_EQ(SelectedCarID(), 112);
  // The leg is left without cars, so there is no other event car to move to and the selection goes
  // up to the root.
  turfWar.SetLeg({}, true);
  NSNotificationCenter::DefaultCenter().PostNotification(T::TurfWarStartedNotification);
  engine->RunFrames(2);
  EXPECT_EQ(tree->SelectedTreeNode(), tree->GetRootTreeNodes().front());
}

TEST_F(ShowroomBrowseTest, ALaterSceneAssetKeepsTheBrowsingState) {
  OpenOrdinary();
  TapObject(Cells<CarMakeCellView>()[1]->gameObject());
  ASSERT_EQ(SelectedCarID(), 112);
  NSNotificationCenter::DefaultCenter().PostNotification(SceneAssetLoadedNotification);
  // Checked with no frame in between: a repeated asset notification must not start the screen over
  // and lose car 112.
  EXPECT_EQ(State(), "Transition");
  EXPECT_EQ(SelectedCarID(), 112);
}

TEST_F(ShowroomBrowseTest, ClosingTheScreenLeavesTheStateAndEmptiesTheTree) {
  OpenOrdinary();
  TapObject(Cells<CarMakeCellView>()[0]->gameObject());
  // The view pointer is dead once these frames have run. The tree is still owned by the fixture,
  // so finding it empty shows that the closing cleared it, not that it was freed.
  GameObject::Destroy(view->gameObject());
  engine->RunFrames(2);
  EXPECT_TRUE(tree->GetRootTreeNodes().empty());
  // A late load reaches nobody.
  CarLoaded(104);
  Wait(1.0);
}

}  // namespace
}  // namespace showroomtest
