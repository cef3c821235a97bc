// The home screen over a signed-in player with three cars: the rows in garage order with the
// current car's row open; opening another row makes its car current at the player store and asks
// the bridge for it once; only the car-loaded notification of that request enables the row's
// buttons and dismisses the transition 500 ms later; two quick changes; a car in delivery shown
// but not made current; a row with a name that is no number changes nothing; the buttons
// under a modal; the organizer's menu ignoring a toggle while it slides, and an order that hides
// the current car undone when the organizer is put away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/unity/unity_comm_manager.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_loading_texts.h"
#include "dealership/home/garage_organizer_view.h"
#include "dealership/home/home_view.h"
#include "dealership/home/my_cars_cell_view.h"
#include "engine/player_prefs.h"
#include "foundation/notification_center.h"
#include "model/user_engine.h"
#include "tests/dealership/showroom_fixture.h"
#include "ui/carviews/car_transition_view.h"
#include "ui/widgets/juv_badge_buttons.h"

namespace {

using showroomtest::kNow;

class HomeViewTest : public showroomtest::ShowroomFixture {
 protected:
  void SetUp() override {
    ShowroomFixture::SetUp();
    RegisterHomeView();
    catalogue.Load();
    PlayerPrefs::DeleteKey(GarageOrganizerView::OrgTypePrefsKey);
    auto user = std::make_shared<User>();
    user->UserID = "home-player";
    for (const auto& [userCarId, carId] : std::vector<std::pair<int32_t, int32_t>>{{1, 104}, {2, 2}, {3, 112}}) {
      auto car = std::make_shared<UserCar>();
      car->UserCarID = userCarId;
      car->CarID = carId;
      car->UserEngine = std::make_shared<UserEngine>();
      user->Cars.push_back(car);
    }
    user->CurrentUserCarID = 2;
    UserDataManager::SharedInstance().SetUser(user);
  }
  void TearDown() override {
    if (home) GameObject::DestroyImmediate(home->gameObject());
    ShowroomFixture::TearDown();
  }
  // The screen made by class name, initialised and shown, its list laid out.
  void Open() {
    home = Make<HomeView>(HomeView::kClassName);
    ASSERT_NE(home, nullptr);
    home->Initialize();
    home->Show();
    home->ViewDidLoad();
    engine->RunFrames(5);
  }
  MyCarsCellView* Row(int index) const { return home->CellAtIndex(index); }
  std::string RowName(int index) const { return Row(index)->NameButton->titleLabel->text(); }
  static int32_t StoreCurrent() { return UserDataManager::SharedInstance().User()->CurrentUserCarID; }
  static void PostCarLoaded(int32_t requestId) {
    auto definition = std::make_shared<CarDefinition>(nullptr);
    definition->requestId = requestId;
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(CarLoadedNotification, definition);
  }
  // Closes the open row, then opens the row of the index.
  void Choose(int index) {
    UIAccordionScrollCycler* list = home->CarList.Get();
    const int open = home->SelectedIndex();
    if (open >= 0 && Row(open) && Row(open)->IsOpen()) list->ToggleOpenView(open, false);
    list->ToggleOpenView(index, false);
    engine->RunFrames(2);
  }

  HomeView* home = nullptr;
  GarageOrganizerService organizer;
  SlotInstallation<PlayerGarageOrganizerService> organizerSlot = PlayerGarageOrganizer::InstallScoped(organizer);
};

TEST_F(HomeViewTest, RowsFollowTheGarageOrderWithTheCurrentCarsRowOpen) {
  Open();
  ASSERT_EQ(home->MyData().size(), 3u);
  EXPECT_EQ(RowName(0), "Bravo Model 112");  // newest first
  EXPECT_EQ(RowName(1), "Alfa Model 2");
  EXPECT_EQ(RowName(2), "Alfa Model 104");
  EXPECT_EQ(home->SelectedIndex(), 1);
  EXPECT_TRUE(Row(1)->IsOpen());
  EXPECT_TRUE(Row(1)->IsSelected());
  EXPECT_FALSE(Row(0)->IsOpen());
}

TEST_F(HomeViewTest, OpeningARowMakesItsCarCurrentAndOnlyItsLoadEnablesTheButtons) {
  Open();
  const int32_t before = home->CarLoadRequestID();
  Choose(0);
  EXPECT_EQ(StoreCurrent(), 3);
  EXPECT_EQ(home->CurrentUserCar()->UserCarID, 3);
  const int32_t request = home->CarLoadRequestID();
  EXPECT_NE(request, before);
  EXPECT_EQ(UnityCommManager::SharedInstance().shownUserCar->UserCarID, 3);
  EXPECT_FALSE(Row(0)->SellButton->enabled()) << "disabled until the car has loaded";
  EXPECT_TRUE(home->TransitionView->gameObject()->activeSelf());

  PostCarLoaded(request + 100);  // another request's car (a showroom car, say)
  EXPECT_FALSE(Row(0)->SellButton->enabled());
  PostCarLoaded(request);
  EXPECT_TRUE(Row(0)->SellButton->enabled());
  EXPECT_TRUE(home->TransitionView->gameObject()->activeSelf()) << "dismissed 500 ms later";
  engine->RunFrames(40);  // 0.6 s of frames
  EXPECT_FALSE(home->TransitionView->gameObject()->activeSelf());
}

TEST_F(HomeViewTest, TwoQuickChangesKeepOnlyTheLastRequest) {
  Open();
  Choose(0);
  const int32_t first = home->CarLoadRequestID();
  Choose(2);
  const int32_t second = home->CarLoadRequestID();
  ASSERT_NE(first, second);
  EXPECT_EQ(StoreCurrent(), 1);
  PostCarLoaded(first);
  EXPECT_FALSE(Row(2)->SellButton->enabled());
  PostCarLoaded(second);
  EXPECT_TRUE(Row(2)->SellButton->enabled());
}

TEST_F(HomeViewTest, ACarInDeliveryIsShownButNeverMadeCurrent) {
  UserDataManager::SharedInstance().User()->Cars[2]->DeliveredDate = static_cast<double>(kNow + 3600);  // car 3
  Open();
  Choose(0);
  EXPECT_EQ(home->CurrentUserCar()->UserCarID, 3);
  EXPECT_EQ(StoreCurrent(), 2);
  PostCarLoaded(home->CarLoadRequestID());
  EXPECT_FALSE(Row(0)->SellButton->enabled()) << "a car in delivery keeps its buttons disabled";
}

TEST_F(HomeViewTest, ARowWhoseNameIsNoNumberChangesNothing) {
  Open();
  MyCarsCellView* row = Row(0);
  row->gameObject()->SetName("first");
  const int32_t request = home->CarLoadRequestID();
  home->ToggleOpen(true, row);
  EXPECT_EQ(home->SelectedIndex(), 1);
  EXPECT_EQ(home->CarLoadRequestID(), request);
  EXPECT_EQ(StoreCurrent(), 2);
}

TEST_F(HomeViewTest, TheOrganizerIgnoresAToggleWhileSlidingAndClosingRestoresAnOrderThatHidTheCurrentCar) {
  UserDataManager::SharedInstance().User()->Cars[2]->DeliveredDate = static_cast<double>(kNow + 3600);  // car 3
  Open();
  GarageOrganizerView* panel = home->Organizer();
  ASSERT_NE(panel, nullptr);
  home->CarList->ToggleOpenView(home->SelectedIndex(), false);  // a closed row shows the organizer
  ASSERT_TRUE(panel->OrganizerRoot->activeSelf());
  panel->ToggleMenu(nullptr);
  EXPECT_TRUE(panel->MenuOpen());
  EXPECT_TRUE(panel->MenuAnimating());
  panel->ToggleMenu(nullptr);
  EXPECT_TRUE(panel->MenuOpen()) << "ignored while the menu slides";
  ASSERT_TRUE(engine->RunUntil([&] { return !panel->MenuAnimating(); }, 100));
  // The chosen order keeps only car 3, not the current car 2: the list reloads, which puts the
  // organizer away, and that goes back to the order before.
  panel->OrgTypeSelected(panel->SortButtons[static_cast<size_t>(GarageOrgType::InTheShop)].Get());
  EXPECT_EQ(home->MyData().size(), 3u);
  EXPECT_EQ(PlayerPrefs::GetInt(GarageOrganizerView::OrgTypePrefsKey, -1), 0);
  EXPECT_EQ(GarageOrganizerView::CurrentOrgType, GarageOrgType::UserCarIdDescending);
  EXPECT_FALSE(panel->OrganizerRoot->activeSelf());
  EXPECT_FALSE(panel->MenuOpen());
  EXPECT_FALSE(panel->MenuAnimating()) << "a hidden organizer closes its menu at once";
}

TEST_F(HomeViewTest, ButtonsDoNothingWhileAModalAnimates) {
  Open();
  nav().IsModalAnimating = true;
  home->OnShowroom(nullptr);
  home->OnRace(nullptr);
  home->OnSell(nullptr);
  nav().IsModalAnimating = false;
  engine->RunFrames(2);
  EXPECT_EQ(OpenPopups(), 0u);
  EXPECT_EQ(nav().CurrentOverlayView(), nullptr);
}

}  // namespace
