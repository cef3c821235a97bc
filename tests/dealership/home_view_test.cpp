// The home screen over a signed-in player with three cars: the rows in garage order with the
// current car's row open; opening another row makes its car current at the player store and asks
// the bridge for it once; only the car-loaded notification of that request enables the row's
// buttons and dismisses the transition 500 ms later; two quick changes; a car in delivery shown
// but not made current; a row with a name that is no number changes nothing; the buttons
// under a modal; the organizer's menu ignoring a toggle while it slides, and an order that hides
// the current car undone when the organizer is put away. The organizer's layout: its menu and
// sort-button view sized from the screen at start and on every resize (clip, drag area, the
// slide's open place, the open menu's cap), a screen without a size keeping the last layout with
// one warning, no resize heard once the panel is gone; the drag area and sort buttons live only
// while the menu stands open, the cap's drag collider is off while the menu moves; the marked
// button shows the check at its own size and gets its icon back when another order is marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/unity/unity_comm_manager.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_loading_texts.h"
#include "dealership/home/garage_organizer_view.h"
#include "dealership/home/home_texts.h"
#include "dealership/home/home_view.h"
#include "dealership/home/my_cars_cell_view.h"
#include "engine/physics.h"
#include "engine/player_prefs.h"
#include "foundation/game_timer.h"
#include "model/turf_war.h"
#include "model/user_part.h"
#include "engine/system_info.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_tweener.h"
#include "foundation/notification_center.h"
#include "model/user_engine.h"
#include "staticdata/static_data_libraries.h"
#include "staticdata/static_data_library_manager.h"
#include "teams/turf_war/turf_war_services.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_states.h"
#include "tests/dealership/showroom_fixture.h"
#include "tests/staticdata/library_loading.h"
#include "tests/support/log_capture.h"
#include "ui/carviews/car_transition_view.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "ui/widgets/ui_event_button.h"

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

// The organizer's panel of the opened home screen.
class OrganizerLayoutTest : public HomeViewTest {
 protected:
  void SetUp() override {
    HomeViewTest::SetUp();
    Open();
    panel = home->Organizer();
    ASSERT_NE(panel, nullptr);
  }
  // The organizer shown (a closed row) and its menu slid open.
  void OpenMenu() {
    home->CarList->ToggleOpenView(home->SelectedIndex(), false);
    ASSERT_TRUE(panel->OrganizerRoot->activeSelf());
    panel->ToggleMenu(nullptr);
    ASSERT_TRUE(engine->RunUntil([&] { return !panel->MenuAnimating(); }, 100));
    ASSERT_TRUE(panel->MenuOpen());
  }
  void Resize(int width, int height) {
    Screen::SetResolution(width, height);
    engine->RunFrames(2);
  }
  UIPanel* Clip() const { return panel->ScrollPanel->GetComponent<UIPanel>(); }
  Transform* Menu() const { return panel->MenuObject->transform(); }
  UISprite* Icon(GarageOrgType type) const {
    return panel->SortButtons[static_cast<size_t>(type)]->imageSprite.Get();
  }
  // What a layout consists of, to see that a bad resize changes none of it.
  struct Layout {
    Vector2 menu;
    Vector4 clip;
    Vector3 dragCentre, dragSize, from, menuAt, capParentAt;
  };
  Layout Now() const {
    return {panel->MenuSize,
            Clip()->baseClipRegion,
            panel->ScrollCollider->center,
            panel->ScrollCollider->size,
            panel->MenuObject->GetComponent<TweenPosition>()->from,
            Menu()->localPosition,
            panel->OpenMenuWidget->transform()->localPosition};
  }
  static void ExpectSame(const Layout& a, const Layout& b) {
    EXPECT_EQ(a.menu, b.menu);
    EXPECT_EQ(a.clip, b.clip);
    EXPECT_EQ(a.dragCentre, b.dragCentre);
    EXPECT_EQ(a.dragSize, b.dragSize);
    EXPECT_EQ(a.from, b.from);
    EXPECT_EQ(a.menuAt, b.menuAt);
    EXPECT_EQ(a.capParentAt, b.capParentAt);
  }

  GarageOrganizerView* panel = nullptr;
};

TEST_F(OrganizerLayoutTest, TheMenuFollowsTheScreenAndAScreenWithoutSizeKeepsTheLastLayout) {
  OpenMenu();
  float lastWidth = 0.0f;
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1136, 640}, {1024, 768}}) {
    SCOPED_TRACE(width);
    Resize(width, height);
    const Vector2 screen = nav().GetScreenDimensions();
    ASSERT_NE(screen.x, lastWidth) << "each size gives the UI another width";
    lastWidth = screen.x;
    const float w = screen.x - 240.0f, h = screen.y - 350.0f;
    EXPECT_EQ(panel->MenuSize, (Vector2{w, h}));
    EXPECT_EQ(Clip()->baseClipRegion, (Vector4{w / 2.0f, h / 2.0f, w, h}));
    EXPECT_EQ(panel->ScrollCollider->center, (Vector3{w / 2.0f, h / 2.0f, 0.0f}));
    EXPECT_EQ(panel->ScrollCollider->size, (Vector3{w, h, 0.0f}));
    const Vector3 open{Menu()->localPosition.x, screen.y - 350.0f, 0.0f};
    EXPECT_EQ(panel->MenuObject->GetComponent<TweenPosition>()->from, open);
    EXPECT_EQ(Menu()->localPosition, open) << "the open menu stands at its new place";
    EXPECT_EQ(panel->OpenMenuWidget->transform()->localPosition, (Vector3{0.0f, h, 0.0f}));
  }
  const Layout last = Now();
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{0, 0}, {-1136, 640}, {1136, -1}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    testsupport::LogCapture log;
    Resize(width, height);
    const auto warnings = log.Warnings();
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.starts_with("GarageOrganizerView:"); }),
              1);
    ExpectSame(Now(), last);
  }
  // Gone, the panel hears no more resizes.
  Resize(1136, 640);
  GameObject::DestroyImmediate(panel->gameObject());
  testsupport::LogCapture log;
  Resize(0, 0);
  for (const std::string& warning : log.Warnings()) EXPECT_FALSE(warning.starts_with("GarageOrganizerView:")) << warning;
  Resize(1136, 640);
}

TEST_F(OrganizerLayoutTest, TheDragAreaAndSortButtonsLiveOnlyWhileTheMenuStandsOpen) {
  BoxCollider* drag = panel->ScrollCollider.Get();
  ASSERT_NE(drag, nullptr);
  ASSERT_EQ(panel->DragColliders.size(), 1u);
  BoxCollider* cap = panel->DragColliders[0].Get();
  UIEventButton* sort = panel->SortButtons[3].Get();
  EXPECT_FALSE(drag->enabled()) << "off from the start";
  home->CarList->ToggleOpenView(home->SelectedIndex(), false);
  panel->ToggleMenu(nullptr);
  ASSERT_TRUE(panel->MenuAnimating());
  EXPECT_FALSE(drag->enabled());
  EXPECT_FALSE(sort->enabled());
  EXPECT_FALSE(cap->enabled()) << "off while the menu moves";
  ASSERT_TRUE(engine->RunUntil([&] { return !panel->MenuAnimating(); }, 100));
  EXPECT_TRUE(drag->enabled());
  EXPECT_TRUE(sort->enabled());
  EXPECT_TRUE(cap->enabled());
  panel->ToggleMenu(nullptr);
  EXPECT_FALSE(drag->enabled());
  EXPECT_FALSE(cap->enabled());
  ASSERT_TRUE(engine->RunUntil([&] { return !panel->MenuAnimating(); }, 100));
  EXPECT_FALSE(panel->MenuOpen());
  EXPECT_FALSE(drag->enabled());
  EXPECT_FALSE(sort->enabled());
  EXPECT_TRUE(cap->enabled());
}

TEST_F(OrganizerLayoutTest, TheMarkedButtonShowsTheCheckAtItsSizeAndGetsItsIconBackWhenUnmarked) {
  const Vector2 own = panel->SortButtonIconSizes[1];
  ASSERT_GT(own.x, GarageOrganizerView::SelectedIconSize.x) << "the prefab's icons are larger than the check";
  UISprite* first = Icon(GarageOrgType::UserCarIdDescending);
  EXPECT_EQ(first->spriteName(), HomeTexts::SortCheckSprite);
  EXPECT_EQ(first->width(), 36);
  EXPECT_EQ(first->height(), 36);
  OpenMenu();
  panel->OrgTypeSelected(panel->SortButtons[static_cast<size_t>(GarageOrgType::UserCarIdAscending)].Get());
  EXPECT_EQ(GarageOrganizerView::CurrentOrgType, GarageOrgType::UserCarIdAscending);
  EXPECT_EQ(first->spriteName(), std::string(HomeTexts::SortIconSpritePrefix) + "0");
  EXPECT_EQ(first->width(), static_cast<int>(panel->SortButtonIconSizes[0].x));
  EXPECT_EQ(first->height(), static_cast<int>(panel->SortButtonIconSizes[0].y));
  EXPECT_EQ(panel->SortButtons[0]->BackgroundImageForState(UIControlState::Normal), HomeTexts::SortButtonSprite);
  UISprite* second = Icon(GarageOrgType::UserCarIdAscending);
  EXPECT_EQ(second->spriteName(), HomeTexts::SortCheckSprite);
  EXPECT_EQ(second->width(), 36);
  EXPECT_EQ(panel->SortButtons[1]->BackgroundImageForState(UIControlState::Normal), HomeTexts::SortButtonSelectedSprite);
}


// The rows' turf-war marks with the real turf-war store behind the player store's slot, over
// engine parts of the catalogue: part 401 a nitrous part of stage 1 (category 135 under 35), 402
// a stage-0 part. Car 1 has 401 fitted, car 2 owns it unfitted, car 3 has 402 fitted. The marks
// follow the owned cars' parts (no catalogue engine has nitrous), refresh when the next leg begins
// and go when the event's racing ends.
class HomeTurfWarTest : public HomeViewTest {
 protected:
  void SetUp() override {
    HomeViewTest::SetUp();
    auto& libraries = StaticDataLibraryManager::SharedInstance();
    storefixture::Load(libraries.PartCategoryLibrary(),
                       std::vector{storefixture::PartCategoryRow(20, 0), storefixture::PartCategoryRow(35, 0),
                                   storefixture::PartCategoryRow(135, 35)});
    storefixture::Load(libraries.EnginePartLibrary(),
                       std::vector{storefixture::EnginePartRow(401, 135, 1), storefixture::EnginePartRow(402, 20, 0)});
    const auto fit = [](int index, int32_t partId, bool installed) {
      auto row = std::make_shared<UserEnginePart>();
      row->PartID = partId;
      row->Installed = installed;
      UserDataManager::SharedInstance().User()->Cars[static_cast<size_t>(index)]->UserEngine->UserEngineParts.push_back(row);
    };
    fit(0, 401, true);
    fit(1, 401, false);
    fit(2, 402, true);
    TurfWarServices::Install();
    const double now = GameTimer::SharedInstance().GetTime();
    const auto leg = [&](int32_t id, double start, double end) {
      auto made = std::make_shared<TurfWarEventLeg>();
      made->TurfWarEventLegID = id;
      made->StartDate = start;
      made->EndDate = end;
      return made;
    };
    auto nitrous = leg(11, now - 100, now + 5);
    nitrous->nosInstalled = 1;
    auto stock = leg(12, now + 5, now + 20);
    stock->stockOnly = 1;
    auto event = std::make_shared<TurfWarEvent>();
    event->TurfWarEventID = 1;
    event->StartDate = now - 100;
    event->EndDate = now + 20;
    event->ValidationDurationInMinutes = 10;
    event->TurfWarEventLegs = TurfWarEvent::LegList{nitrous, stock};
    manager().UpdateEventList(nullptr, event, nullptr);
    manager().SetState(std::make_unique<VCTurfWarStateRace>());
  }
  static VCTurfWarManager& manager() {
    return *VCTurfWarEventStore::SharedInstance().GetTurfWarManager(TurfWarEventType::TurfWar);
  }
  // The user car ids whose rows carry the mark, in ascending order; every row is checked for
  // its mark object following its flag.
  std::vector<int32_t> Marked() const {
    std::vector<int32_t> ids;
    for (int i = 0; i < static_cast<int>(home->MyData().size()); ++i) {
      MyCarsCellView* row = Row(i);
      if (!row) continue;
      EXPECT_EQ(row->EligibilityMark->activeSelf(), row->IsEligibleForCurrentTurfWarLeg());
      if (row->IsEligibleForCurrentTurfWarLeg()) ids.push_back(row->userCar()->UserCarID);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  std::vector<int32_t> Loaded() const { return *home->vcTurfWarQualifyingUserCarsHelper()->EligibleUserCarIDs(); }
  // Runs the game clock past the seconds and gives the manager its tick.
  void Pass(double seconds) {
    engine->RunFor(seconds);
    manager().HandleTimerLoop();
    engine->RunFrames(2);
  }
};

TEST_F(HomeTurfWarTest, TheMarksFollowTheOwnedCarsPartsRefreshWhenALegBeginsAndGoWhenRacingEnds) {
  Open();
  ASSERT_NE(home->vcTurfWarQualifyingUserCarsHelper(), nullptr);
  ASSERT_NE(home->vcTurfWarEventLegHelper(), nullptr);
  ASSERT_EQ(home->MyData().size(), 3u);
  // Nitrous required: only the car with the part fitted, although no catalogue engine has any.
  EXPECT_EQ(Loaded(), (std::vector<int32_t>{1}));
  EXPECT_EQ(Marked(), (std::vector<int32_t>{1}));
  // The stock-only leg begins while home stays up: the stage-1 part now keeps car 1 out; an
  // unfitted part and a stage-0 part do not count.
  Pass(6.0);
  EXPECT_EQ(Loaded(), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(Marked(), (std::vector<int32_t>{2, 3}));
  // The event ends: the list is emptied and no row is marked.
  const auto before = home->vcTurfWarQualifyingUserCarsHelper()->EligibleUserCarIDs();
  Pass(16.0);
  EXPECT_TRUE(Loaded().empty());
  EXPECT_EQ(*before, (std::vector<int32_t>{2, 3})) << "a holder of the old list keeps it";
  EXPECT_TRUE(Marked().empty());
}

// The organizer's turf-war order keeps the cars the leg takes as they are fitted, as the marks do.
TEST_F(HomeTurfWarTest, TheTurfWarOrderKeepsTheOwnedCarsTheLegTakesWithTheirParts) {
  Open();
  std::vector<std::shared_ptr<UserCar>> cars = home->MyData();
  ASSERT_TRUE(GarageOrganizerView::OrganizeCars(static_cast<int32_t>(GarageOrgType::TurfWarEligible), cars, true));
  ASSERT_EQ(cars.size(), 1u);
  EXPECT_EQ(cars[0]->UserCarID, 1);
}

TEST_F(HomeTurfWarTest, AHomeScreenGoneHearsNoMoreLegs) {
  Open();
  EXPECT_EQ(Marked(), (std::vector<int32_t>{1}));
  GameObject::DestroyImmediate(home->gameObject());
  home = nullptr;
  Pass(6.0);
  Pass(16.0);
  EXPECT_EQ(manager().State()->Name(), VCTurfWarStateCalcResult::kName);
}

}  // namespace
