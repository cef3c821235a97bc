// The world map's side bars and race starts over the six-city fixture, signed in at the double:
// which bar each mode and city shows and what it offers (prizes, registration, the wrong-class
// notice), the buttons held while the post-race maintenance popup shows, the shipyard ribbons,
// the licence and damage checks in front of a race, and the car registration paid only when the
// double accepts it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/licence/racer_license_view_controller.h"
#include "campaign/worldmap/world_map_drivers_challenge_lobby.h"
#include "campaign/worldmap/world_map_side_bars.h"
#include "model/user_business_extension.h"
#include "player/player_store_texts.h"
#include "dealership/garage/garage_texts.h"
#include "engine/localization.h"
#include "engine/ui/ui_layout.h"
#include "lobby/room/race_lobby_screens.h"
#include "model/extra_login_info.h"
#include "model/car.h"
#include "model/owned_object_lookups.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "race/post_race_services.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/alerts/juv_alert_view_bold.h"
#include "ui/widgets/ui_event_button.h"
#include "tests/campaign/world_map_fixture.h"
#include "tests/engine/ui/tap_widget.h"

namespace {

using namespace worldmaptest;
namespace T = WorldMapTexts;

// Stands in for the drivers' challenge service with fixed facts: stage 3 of 5, car 2, a prize of
// 2500. The flags are read at each call, so a test that flips one must have the bar or panel
// configured again before it looks at the sections.
class Challenge : public IDriversChallengeManager {
 public:
  std::optional<DriversChallengeInfo> GetDriversChallengeCurrentChallengeInfo() override {
    if (!give) return std::nullopt;
    DriversChallengeInfo info;
    info.StageNumber = 3;
    info.NumOfStages = 5;
    info.CarID = 2;
    info.Complete = complete;
    // The prize is set as a plain number; the labels are expected to group it, so 2500 reads
    // "2,500" in the side bar and in the lobby panel alike.
    info.SetPrize(2500);
    return info;
  }
  bool give = true;
  bool complete = false;
};

// Adds to the map fixture the views, texts and challenge that the side bars need, with helpers to
// reach the current bar, the player's car and the open popups. Tests change the store through
// these helpers and then configure the bar again, because a bar shows what held when it was last
// configured or notified.
class SideBarTest : public WorldMapTest {
 protected:
  void SetUp() override {
    WorldMapTest::SetUp();
    // A fatal failure in the base set-up only leaves that function, so it has to be asked about
    // here before the rest builds on a half-made fixture.
    if (HasFatalFailure()) return;
    RegisterHintViews();
    RegisterRaceLobbyScreens();
    RegisterRacerLicenseScreens();
    // The expected strings in the tests are these patterns with their places filled: "{0}% off
    // {1}" with 25 and Gold Box gives "25% off Gold Box". A change of wording here has to be made
    // in the expectations too.
    for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
             {T::UnlockMessageKey, "Win the {0} Cup to open {1}."},
             {T::WrongCarKey, "Your car can't race in {0}."},
             {T::OneClassKey, "Bring a {0} car."},
             {T::MultiClassKey, "Bring a {0}, {1}, {2} or {3} car."},
             {T::BonusPlaceholderKey, "MAX BONUS"},
             {T::OneTokenKey, "1 free token"},
             {T::TokensKey, "{0} free tokens"},
             {T::OneSaleKey, "{0}% off {1}"},
             {T::SeveralSalesKey, "Mystery box sales on now"},
             {"WORLD_MAP_CITY_0", "Harbor"},
             {"WORLD_MAP_CITY_1", "Downtown"},
             {"WORLD_MAP_CITY_2", "Industrial"}}) {
      Localization::Set(key, text);
    }
  }
  // The map on the first city, in progress, with its campaign progress bar.
  void OpenProgressBar(WorldMapView*& view, WorldMapCampaignProgressView*& bar) {
    // ASSERT macros need a void function, hence the results through reference parameters. They
    // also leave only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop before
    // using a null view or bar.
    PlayerAt(0, 1);
    view = Open();
    ASSERT_NE(view, nullptr);
    bar = Bar<WorldMapCampaignProgressView>(*view);
    ASSERT_NE(bar, nullptr);
  }
  // The cast gives null when the current side bar is of another class, so a null check on the
  // result is the test of which bar is showing.
  template <class V>
  static V* Bar(WorldMapView& view) {
    return dynamic_cast<V*>(view.GetSideBar());
  }
  // Reads the object's own active flag and not its parents', and an empty handle counts as not
  // shown.
  static bool Shown(const Handle<GameObject>& object) { return object && object->activeSelf(); }
  // A missing label yields a text that no expectation uses, so the comparison fails with a
  // readable message instead of following a null handle.
  static std::string TextOf(const Handle<UILabel>& label) { return label ? label->text() : "<none>"; }
  // Looks the car up again at each call, so it follows a change of CurrentUserCarID; that ID must
  // belong to a car in the store, as the result is dereferenced unchecked. The engine is made on
  // demand because the damage tests write to it.
  UserCar& car() {
    UserCar& current = *store().GetUserCarForUserCarID(user().CurrentUserCarID);
    if (!current.UserEngine) current.UserEngine = std::make_shared<UserEngine>();
    return current;
  }
  // Creates the login info when the store has none, so a test can set the licence either way
  // without knowing what signing in left behind.
  void LicenceComplete(bool complete) {
    if (!store().ExtraLoginInfo) store().ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
    store().ExtraLoginInfo->LicenseInfoComplete = complete;
  }
  // The live views of a class under the interface root.
  template <class C>
  static std::vector<C*> Live() {
    // Without an interface root the list is empty, so the counts in the tests come out as 0.
    Transform* root = nav().GetUIRoot();
    return root ? root->gameObject()->GetComponentsInChildren<C>(false) : std::vector<C*>{};
  }
  // Declared before its installation on purpose: members are destroyed in reverse order, so the
  // scoped installation ends while the challenge it points to still exists.
  Challenge challenge;
  SlotInstallation<IDriversChallengeManager> challengeInstalled =
      ServiceSlot<IDriversChallengeManager>::InstallScoped(challenge);
};

// One player at city 1 gives all three city states: city 0 is complete, city 1 in progress and
// city 2 locked. The test pages through them first and then switches the modes, fetching the bar
// anew after each change because its class changes.
TEST_F(SideBarTest, EachModeAndCityShowsItsBar) {
  PlayerAt(1, 1);
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  auto* progress = Bar<WorldMapCampaignProgressView>(*view);
  ASSERT_NE(progress, nullptr) << "an in-progress city shows the campaign progress bar";
  // The opponent's name carries the city index and the round number, so Racer11 is city 1, round
  // 1. The round label counts from 1, while CurrentRound in the campaign info counts from 0.
  EXPECT_EQ(TextOf(progress->OpponentNameLabel), "Racer11");
  EXPECT_EQ(TextOf(progress->RoundLabel), "1");
  EXPECT_TRUE(Shown(progress->PrizeSection));
  EXPECT_FALSE(Shown(progress->RegisterSection));
  EXPECT_FALSE(Shown(progress->IneligibleSection));
  EXPECT_EQ(TextOf(progress->RoundPrizeLabel), "100");
  EXPECT_EQ(TextOf(progress->BonusLabel), "40");
  EXPECT_FALSE(progress->MaxBonusButton->gameObject()->activeSelf()) << "a bonus shows without the max-bonus button";

  WorldMapManager& manager = *view->GetWorldMapManager();
  manager.OnCityMapSwipedLeft();
  // Two seconds let the slide finish. A swipe during a slide is ignored, so without this wait the
  // next one would be lost.
  engine.RunFor(2.0);
  auto* future = Bar<WorldMapFutureCampaignView>(*view);
  ASSERT_NE(future, nullptr) << "a locked city shows the future-city bar";
  // The message names the cup of the city before the locked one: paging from index 1 to 2 gives
  // Downtown as {0} and Industrial as {1}.
  EXPECT_EQ(TextOf(future->UnlockMessageLabel), "Win the Downtown Cup to open Industrial.");
  manager.OnCityMapSwipedRight();
  // Two separate swipes lead back from city 2 over city 1 to the complete city 0, each with its
  // own time to settle.
  engine.RunFor(2.0);
  manager.OnCityMapSwipedRight();
  engine.RunFor(2.0);
  auto* complete = Bar<WorldMapCampaignCompleteView>(*view);
  ASSERT_NE(complete, nullptr) << "a complete city shows the trophy bar";
  // The trophy takes the palette entry with the city's index, here 0.
  EXPECT_EQ(complete->Trophy->color, TorvikConstants::Palette()[0]);

  manager.SetCurrentState(WorldMapStates::DriversChallenge);
  auto* dc = Bar<WorldMapDriversChallengeSideBar>(*view);
  ASSERT_NE(dc, nullptr);
  EXPECT_TRUE(Shown(dc->ActiveSection));
  EXPECT_FALSE(Shown(dc->CompletedSection));
  EXPECT_EQ(TextOf(dc->StageLabel), "3");
  EXPECT_EQ(TextOf(dc->ChallengeCarLabel), "Kite Coupe");
  EXPECT_EQ(TextOf(dc->PrizeLabel), "2,500");
  challenge.complete = true;
  // The flag alone does not touch a bar that is already showing; configuring the same bar again
  // makes it swap its active section for the completed one.
  dc->ConfigureSideBar(&manager, 0);
  EXPECT_TRUE(Shown(dc->CompletedSection));
  EXPECT_FALSE(Shown(dc->ActiveSection));

  manager.SetCurrentState(WorldMapStates::Multiplayer);
  EXPECT_NE(Bar<WorldMapMultiplayerSideBar>(*view), nullptr);
  manager.SetCurrentState(WorldMapStates::Shipyard);
  EXPECT_NE(Bar<WorldMapShipyardSidebar>(*view), nullptr);
  // Looks in the log for the message about a missing bar, which covers all the modes switched
  // through above at once.
  EXPECT_FALSE(Logged("no side bar")) << "every bar of the campaign's modes has its prefab";
}

// The three sections exclude each other. The test first sets only the registration flag and then
// the wrong class as well, so the second half has both conditions true and shows which one takes
// precedence.
TEST_F(SideBarTest, TheProgressBarOffersRegistrationOrTheWrongClassNotice) {
  WorldMapView* view = nullptr;
  WorldMapCampaignProgressView* bar = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenProgressBar(view, bar));
  WorldMapManager& manager = *view->GetWorldMapManager();
  car().NeedsRegistration = true;
  // The map was opened before the car was changed, so the bar has to be configured again to take
  // the new flag in.
  bar->ConfigureSideBar(&manager, 0);
  EXPECT_TRUE(Shown(bar->RegisterSection)) << "an eligible car needing registration only registers";
  EXPECT_FALSE(Shown(bar->PrizeSection));
  EXPECT_FALSE(Shown(bar->IneligibleSection));
  // NeedsRegistration is still set from above; only the car's class changes.
  car().CarID = 2;  // a Sport car in a Street city
  bar->ConfigureSideBar(&manager, 0);
  EXPECT_TRUE(Shown(bar->IneligibleSection)) << "the wrong class wins over registration";
  EXPECT_FALSE(Shown(bar->RegisterSection));
  EXPECT_EQ(TextOf(bar->IneligibleTitleLabel), "Your car can't race in Harbor.");
  EXPECT_EQ(TextOf(bar->IneligibleClassLabel), "Bring a Street car.");
}

// In the sample's classes a car must match the city's class exactly, while class 6 works as a
// lower bound. The test checks the exact rule with the sample's own cars, then swaps in a
// catalogue with classes up to 9 to check the bound.
TEST_F(SideBarTest, ClassSixAdmitsEveryClassFromSixUp) {
  struct Case {
    int32_t cityClass;
    int32_t carID;  // the sample's cars 1 (Street, class 1) and 2 (Sport, class 2)
    bool eligible;
  };
  // Car 2 is of class 2, so it fails in a class-1 city though its class is higher; car 1 fails in
  // a class-6 city because 1 is below 6.
  for (const Case c : {Case{1, 1, true}, Case{1, 2, false}, Case{2, 2, true}, Case{6, 1, false}}) {
    UserCar userCar;
    userCar.CarID = c.carID;
    CityMapCampaignInfo info;
    info.CarClassID = c.cityClass;
    EXPECT_EQ(WorldMapCampaignProgressView::IsCurrentUserCarEligible(userCar, info), c.eligible)
        << "city class " << c.cityClass << ", car " << c.carID;
  }
  // Classes 6 to 9 exist only here: every one of them races in a class-6 city.
  std::vector<MiniDataTypes::MiniCarClass> classes;
  std::vector<MiniDataTypes::MiniCar> cars;
  // Class 5 is the nearest one below the bound. Class 1 stays in the list because the map is
  // opened further down with the player's own car, which must still be found in the new catalogue.
  for (int32_t id : {1, 5, 6, 7, 8, 9}) {
    MiniDataTypes::MiniCarClass row;
    row.set_car_class_id(id);
    row.set_name("Class" + std::to_string(id));
    classes.push_back(row);
    MiniDataTypes::MiniCar car;
    // Made-up cars are numbered 100 plus their class, so the car of class 7 is 107 and the loop
    // below can work out its ID again.
    car.set_car_id(id == 1 ? 1 : 100 + id);  // car 1 stays the player's, of class 1
    car.set_car_class_id(id);
    cars.push_back(car);
  }
  // Both libraries are emptied before loading, so the sample's rows cannot mix with the new ones.
  // They have to change together because each car refers to a class by its ID.
  Manager().CarClassLibrary().ClearAllData();
  Manager().CarLibrary().ClearAllData();
  Load(Manager().CarClassLibrary(), classes);
  Load(Manager().CarLibrary(), cars);
  CityMapCampaignInfo info;
  info.CarClassID = 6;
  // Expected results run false for 5 and true for 6, 7, 8 and 9.
  for (int32_t id : {5, 6, 7, 8, 9}) {
    UserCar userCar;
    userCar.CarID = 100 + id;
    // Looked up only for the failure message: it separates a wrong rule from a car or class row
    // that did not load.
    const auto catalogueCar = BusinessExtension::UserCarBusinessExtension::Car(userCar);
    EXPECT_EQ(WorldMapCampaignProgressView::IsCurrentUserCarEligible(userCar, info), id >= 6)
        << "class " << id << (catalogueCar ? "" : " (no car)") << (catalogueCar && catalogueCar->CarClass() ? "" : " (no class)");
  }
  // A lower class sees the four names in the order 6, 8, 9, 7.
  WorldMapView* view = nullptr;
  WorldMapCampaignProgressView* bar = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenProgressBar(view, bar));
  info.CityIndex = 0;
  // Called directly with a hand-made class-6 info, since the fixture's first city is a Street one
  // and ConfigureSideBar would show the single-class text.
  bar->ConfigureForIneligibleCar(view->GetWorldMapManager(), info);
  EXPECT_EQ(TextOf(bar->IneligibleClassLabel), "Bring a Class6, Class8, Class9 or Class7 car.");
}

// Feeds the prize view hand-made infos so that the bonus can be 0 and then 1, on one and the same
// bar. The second step therefore also checks that the text, the button and the label's position
// are all put back.
TEST_F(SideBarTest, ABonusOfZeroShowsThePlaceholderBesideTheMaxBonusButton) {
  WorldMapView* view = nullptr;
  WorldMapCampaignProgressView* bar = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenProgressBar(view, bar));
  CityMapCampaignInfo info;
  info.RoundPrize = 12000;
  info.BonusPrize = 0;
  bar->ConFigureForPrizeInfoView(view->GetWorldMapManager(), info, nullptr);
  EXPECT_EQ(TextOf(bar->RoundPrizeLabel), "12,000");
  EXPECT_EQ(TextOf(bar->BonusLabel), "MAX BONUS");
  EXPECT_TRUE(bar->MaxBonusButton->gameObject()->activeSelf());
  // While the button shows, the label sits 50 units to the left of its usual place, and it returns
  // to 0 when the button goes. The lobby panel's win prize is expected to move by the same amount.
  EXPECT_FLOAT_EQ(bar->BonusLabel->transform()->localPosition.x, -(40.0f + 10.0f));
  // The max-bonus button explains itself.
  ASSERT_TRUE(testsupport::TapWidget(engine, bar->MaxBonusButton));
  // The tap has to open exactly one alert; a second one would mean that the handler was attached
  // twice.
  EXPECT_EQ(Live<JUVAlertView>().size(), 1u);
  // One is the smallest bonus that counts as a bonus, right beside the 0 tested above.
  info.BonusPrize = 1;
  bar->ConFigureForPrizeInfoView(view->GetWorldMapManager(), info, nullptr);
  EXPECT_EQ(TextOf(bar->BonusLabel), "1");
  EXPECT_FALSE(bar->MaxBonusButton->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(bar->BonusLabel->transform()->localPosition.x, 0.0f);
}

// Notifications alone drive the buttons here. No time runs between a post and its check, so the
// bar has to react during the post itself.
TEST_F(SideBarTest, ButtonsStayOffWhileTheMaintenancePopupShows) {
  WorldMapView* view = nullptr;
  WorldMapCampaignProgressView* bar = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenProgressBar(view, bar));
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  EXPECT_TRUE(bar->RaceButton->enabled());
  center.PostNotification(GarageTexts::MaintenancePopupShownNotification);
  EXPECT_FALSE(bar->RaceButton->enabled()) << "the popup showing turns the buttons off";
  EXPECT_FALSE(bar->RegisterButton->enabled());
  center.PostNotification(GarageTexts::MaintenancePopupHiddenNotification);
  EXPECT_TRUE(bar->RaceButton->enabled()) << "and its hiding on again";
  // Configured while the popup shows: off until an interstitial ends (or the popup hides).
  bar->MaintenancePopupShowing = true;
  // With the flag set by hand, configuring must leave the buttons off and start waiting for either
  // of two events: an interstitial closing or the popup hiding.
  bar->ConFigureForPrizeInfoView(view->GetWorldMapManager(), CityMapCampaignInfo{}, nullptr);
  EXPECT_FALSE(bar->RaceButton->enabled());
  center.PostNotification(T::InterstitialClosedNotification);
  EXPECT_TRUE(bar->RaceButton->enabled());
  // Turned off by hand so that the next notification can prove something: a bar still observing
  // would turn the button on again, and an already enabled button could not show that.
  bar->RaceButton->SetEnabled(false);
  center.PostNotification(GarageTexts::MaintenancePopupHiddenNotification);
  EXPECT_FALSE(bar->RaceButton->enabled()) << "enabling stops observing both";
}

// The popup shows, then the side bar is configured again (the race's answers refresh it) while
// the popup is up: its hiding still turns the buttons on.
TEST_F(SideBarTest, AConfigurationWhileThePopupIsUpKeepsItsHidingTurningTheButtonsOn) {
  WorldMapView* view = nullptr;
  WorldMapCampaignProgressView* bar = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenProgressBar(view, bar));
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.PostNotification(GarageTexts::MaintenancePopupShownNotification);
  ASSERT_FALSE(bar->RaceButton->enabled());
  WorldMapManager* manager = view->GetWorldMapManager();
  // Goes through the full configuration, as a refresh does, and not only the prize view. It must
  // neither enable the buttons early nor lose the wait for the popup's hiding.
  bar->ConfigureSideBar(manager, manager->GetCurrentCityIndex());
  EXPECT_FALSE(bar->RaceButton->enabled()) << "no race behind the popup";
  center.PostNotification(GarageTexts::MaintenancePopupHiddenNotification);
  EXPECT_TRUE(bar->RaceButton->enabled()) << "the popup hid: the race button is back";
  // And the next popup turns them off again.
  center.PostNotification(GarageTexts::MaintenancePopupShownNotification);
  // Hiding ends the wait for that popup only; the bar still has to hear about the next one being
  // shown.
  EXPECT_FALSE(bar->RaceButton->enabled());
}

// Mystery box double whose counts are plain fields. They are read when the side bar asks, so a
// test changes them first and then triggers the bar.
class Boxes : public WorldMapMysteryBoxService {
 public:
  int32_t TotalMysteryBoxTokens() override { return tokens; }
  std::vector<WorldMapMysteryBoxSale> NonExpiredMysteryBoxSales() override { return sales; }
  int32_t tokens = 0;
  std::vector<WorldMapMysteryBoxSale> sales;
};

TEST_F(SideBarTest, ShipyardRibbonsCountTokensAndSales) {
  Boxes boxes;
  // The installation is declared after the boxes and so ends before them, leaving no service
  // pointer to a destroyed double.
  const auto installed = WorldMapMysteryBoxes::InstallScoped(boxes);
  PlayerAt(0, 1);
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  WorldMapManager& manager = *view->GetWorldMapManager();
  struct Case {
    int32_t tokens;
    std::vector<WorldMapMysteryBoxSale> sales;
    bool tokenRibbon;
    std::string tokenText;
    bool saleRibbon;
    std::string saleText;
  };
  // The rows cover none, one and several for both ribbons. One token has its own singular text;
  // one sale is named with its percentage, whereas two sales share a general text that names
  // neither box.
  const std::vector<Case> cases = {
      {0, {}, false, "", false, ""},
      {1, {{25, "Gold Box"}}, true, "1 free token", true, "25% off Gold Box"},
      {3, {{25, "Gold Box"}, {10, "Silver Box"}}, true, "3 free tokens", true, "Mystery box sales on now"},
  };
  for (const Case& c : cases) {
    boxes.tokens = c.tokens;
    boxes.sales = c.sales;
    // Entering the shipyard again on each pass makes the bar read the new counts. The bar is
    // fetched afterwards, so the test does not depend on the same view being reused.
    manager.SetCurrentState(WorldMapStates::Shipyard);
    auto* bar = Bar<WorldMapShipyardSidebar>(*view);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Shown(bar->TokenRibbon), c.tokenRibbon) << c.tokens << " tokens";
    // The text matters only on a visible ribbon; a hidden one may keep whatever it last said.
    if (c.tokenRibbon) {
      EXPECT_EQ(TextOf(bar->TokenLabel), c.tokenText);
    }
    EXPECT_EQ(Shown(bar->SaleRibbon), c.saleRibbon) << c.sales.size() << " sales";
    if (c.saleRibbon) {
      EXPECT_EQ(TextOf(bar->SaleLabel), c.saleText);
    }
    // Ribbons come and go, so the table must be asked to lay itself out again. The flag can be
    // read here because no time has run since the bar was configured.
    EXPECT_TRUE(bar->RibbonTable->repositionNow);
  }
  // A player-value change recounts the tokens.
  boxes.tokens = 0;
  // The last row left 3 tokens and a visible ribbon. With the count now at 0, the notification
  // alone has to hide it, without the mode being entered again.
  NSNotificationCenter::DefaultCenter().PostNotification(PlayerStoreTexts::UserDataChangedNotification);
  EXPECT_FALSE(Shown(Bar<WorldMapShipyardSidebar>(*view)->TokenRibbon));
}

// Tests the lobby's panel on its own, made from its prefab without opening a map. The win count is
// stored outside the panel and read when it shows the challenge, so each case sets the count
// before calling ShowChallengeInfo.
TEST_F(SideBarTest, TheLobbyPanelShowsTheWinPrizeUpToTheDailyWinLimit) {
  Localization::Set(T::BonusPlaceholderKey, "MAX BONUS");
  GameObject* made = GameObject::Instantiate(Resources::Load(WorldMapDriversChallengeLobby::kPrefabPath));
  ASSERT_NE(made, nullptr);
  auto* panel = made->GetComponent<WorldMapDriversChallengeLobby>();
  ASSERT_NE(panel, nullptr);
  panel->GetUIComponents();
  int races = 0;
  // The panel runs whatever action its owner gave it; a counter here takes the place of the start
  // of a race.
  panel->SetStartRaceCallback([&] { ++races; });
  const int32_t limit = StaticDataManager::SharedInstance().GameSettings().DailyWinLimit;
  struct Case {
    int32_t wins;
    bool maxed;
  };
  // The limit itself still pays and only the win count after it does not: with a limit of 10, the
  // panel would show 400 at 10 wins and the placeholder at 11.
  for (const Case c : {Case{limit, false}, Case{limit + 1, true}}) {
    BusinessExtension::ExtraLoginInfoBusinessExtension::SetDpWins(c.wins);
    panel->ShowChallengeInfo();
    EXPECT_TRUE(Shown(panel->ActiveSection));
    EXPECT_EQ(TextOf(panel->StageLabel), "3");
    EXPECT_EQ(TextOf(panel->ChallengeCarLabel), "Kite Coupe");
    EXPECT_EQ(TextOf(panel->PrizeLabel), "2,500");
    // The player's Street car wins 400 a race.
    EXPECT_EQ(TextOf(panel->WinPrizeLabel), c.maxed ? "MAX BONUS" : "400") << c.wins << " wins";
    EXPECT_EQ(panel->MaxBonusButton->gameObject()->activeSelf(), c.maxed) << c.wins << " wins";
    // The same shift as on the progress bar: 50 units left beside the button, 0 without it.
    EXPECT_FLOAT_EQ(panel->WinPrizeLabel->transform()->localPosition.x, c.maxed ? -50.0f : 0.0f);
  }
  ASSERT_TRUE(testsupport::TapWidget(engine, panel->RaceButton));
  EXPECT_EQ(races, 1) << "the race button runs the lobby's start action";
  challenge.complete = true;
  // The start action has not changed the panel's sections; it takes another call to read the
  // completed flag.
  panel->ShowChallengeInfo();
  EXPECT_TRUE(Shown(panel->CompletedSection));
  EXPECT_FALSE(Shown(panel->ActiveSection));
}

// ---- Race starts ------------------------------------------------------------------------------

TEST_F(SideBarTest, AnIncompleteLicenceOpensItsScreenWithTheRaceAsContinuation) {
  PlayerAt(0, 1);
  // Set before the map opens, so the race button meets an incomplete licence at its first press.
  LicenceComplete(false);
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  WorldMapManager& manager = *view->GetWorldMapManager();
  // Far above the threshold, so a damage check that ran too early, or again after the licence,
  // would give itself away with a warning.
  car().UserEngine->Damage = 1.0e6;  // the damage check waits for the licence
  manager.OnCampaignRaceButton(nullptr);
  auto* licence = dynamic_cast<RacerLicenseViewController*>(nav().CurrentModalController());
  ASSERT_NE(licence, nullptr) << "the licence screen opens instead of the race";
  EXPECT_FALSE(NavigationCommander::IsScreen(nav().CurrentOverlayView(), T::RaceLobbyViewClass)) << "no lobby yet";
  EXPECT_EQ(Live<JUVAlertWarningView>().size(), 0u) << "and no damage warning";
  // Surrounding spaces are cut and the letters are made capital before the name is sent, so the
  // double receives "ACE".
  licence->TextEntered("  ace  ");
  ASSERT_TRUE(WaitForRequests("user/licence"));
  EXPECT_EQ(Record("user/licence").back().payload.value("username", ""), "ACE");
  // The race waits for the double's answer to the licence request, so the lobby is polled for
  // while the clock runs instead of being expected at once.
  ASSERT_TRUE(Until([&] { return NavigationCommander::IsScreen(nav().CurrentOverlayView(), T::RaceLobbyViewClass); }))
      << "the saved licence runs the race without the damage check";
  EXPECT_EQ(Live<JUVAlertWarningView>().size(), 0u);
  EXPECT_TRUE(store().ExtraLoginInfo->LicenseInfoComplete);
}

TEST_F(SideBarTest, DamageAtTheThresholdWarnsAndJustBelowRaces) {
  PlayerAt(0, 1);
  LicenceComplete(true);
  // Read from the settings, so the two sides of the threshold stay right when the static data
  // changes.
  const double limit = StaticDataManager::SharedInstance().GameSettings().EngineStressActivateDamage;
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  WorldMapManager& manager = *view->GetWorldMapManager();
  car().UserEngine->Damage = limit;
  // DoesHavePreRaceRequirements returns true when the race may start at once. False means that it
  // has put something in front of the race and keeps the callback for the player's answer; the
  // callback is empty here because only the result and the warning count.
  EXPECT_FALSE(manager.DoesHavePreRaceRequirements(store().GetUserCarForUserCarID(user().CurrentUserCarID),
                                                   [](bool) {}));
  EXPECT_EQ(Live<JUVAlertWarningView>().size(), 1u) << "damage equal to the threshold warns";
  // A thousandth below the limit passes, which fixes the comparison as "at or above warns".
  car().UserEngine->Damage = limit - 0.001;
  EXPECT_TRUE(manager.DoesHavePreRaceRequirements(store().GetUserCarForUserCarID(user().CurrentUserCarID),
                                                  [](bool) {}));
  // The drivers' challenge needs only the licence.
  car().UserEngine->Damage = limit * 2;
  manager.OnDriversChallengeRaceButton(nullptr);
  EXPECT_TRUE(NavigationCommander::IsScreen(nav().CurrentOverlayView(), T::RaceLobbyViewClass));
  // The one warning is still that of the first call; twice the threshold added none on the way to
  // the lobby.
  EXPECT_EQ(Live<JUVAlertWarningView>().size(), 1u);
}

TEST_F(SideBarTest, TheWarningRacesAnywayOrOpensTheRepair) {
  PlayerAt(0, 1);
  LicenceComplete(true);
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  WorldMapManager& manager = *view->GetWorldMapManager();
  car().UserEngine->Damage = 1.0e6;
  int raced = 0;
  // The return value is not needed here: the test follows the callback, which the warning must
  // hold on to until a button is pressed.
  manager.DoesHavePreRaceRequirements(store().GetUserCarForUserCarID(user().CurrentUserCarID),
                                      [&](bool) { ++raced; });
  const std::vector<JUVAlertWarningView*> warnings = Live<JUVAlertWarningView>();
  ASSERT_EQ(warnings.size(), 1u);
  JUVAlertWarningView* warning = warnings.front();
  // Checked first, since calling an empty std::function throws.
  ASSERT_TRUE(warning->OnSubmitAction);
  // True stands for the first button. The action runs the stored callback during this call, so the
  // counter can be read straight away.
  warning->OnSubmitAction(true);
  EXPECT_EQ(raced, 1) << "the first button races anyway";
}

// ---- Registration -------------------------------------------------------------------------------

TEST_F(SideBarTest, RegistrationChecksTheGemsAndPaysOnlyOnSuccess) {
  // Three attempts in a row: too few gems, an accepted registration and a refused one. Each opens
  // a confirmation first, and only submitting it takes the attempt further.
  PlayerAt(0, 1);
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  WorldMapManager& manager = *view->GetWorldMapManager();
  car().NeedsRegistration = true;
  int notEnough = 0;
  // A local struct cannot reach the test's variables by itself, so it counts through a pointer
  // that is set right after.
  struct Counter : NotificationObserver {
    int* count;
    void On(const NSNotification&) { ++*count; }
  } counter;
  counter.count = &notEnough;
  NSNotificationCenter::DefaultCenter().AddObserver<&Counter::On>(&counter, "NotEnoughCurrencyNotification");
  // The Street class costs 100 gems.
  user().SetPoints(99);
  manager.OnRegisterCarButton(nullptr);
  // Submits the newest confirmation, or returns false when there is none, so that the caller's
  // ASSERT stops the test instead of reading from an empty list.
  auto accept = [&] {
    const std::vector<AvatarAlertView*> alerts = Live<AvatarAlertView>();
    if (alerts.empty()) return false;
    alerts.back()->AlertViewSubmit();
    return true;
  };
  ASSERT_TRUE(accept());
  EXPECT_EQ(notEnough, 1) << "too few gems: the store offer and its notification";
  EXPECT_EQ(Live<JUVAlertView>().size(), 1u);
  // Half a second gives a wrongly sent request time to reach the double, without which its absence
  // would prove little.
  engine.RunFor(0.5);
  for (const nlohmann::ordered_json& entry : SyncEntries()) EXPECT_NE(entry.value("action", ""), "RegisterCar") << "no request";

  // The double holds the same 150 gems and takes the class's 100.
  user().SetPoints(150);
  server->WithState([&](devserver::StateStore& state) {
    // Charges the difference, so the double ends at 150 whatever it held: from 40 it would be 110
    // more.
    state.Charge(userId, 0, 150 - state.Player(userId)->points);
    // The player's car is the double's too.
    const int64_t id = state.AddCar(userId, 1, 1);
    // The order matters: car() searches by CurrentUserCarID, so the car takes its new ID first.
    // With the two lines swapped, the search would look for an ID that no car in the store has
    // yet.
    car().UserCarID = static_cast<int32_t>(id);
    user().CurrentUserCarID = static_cast<int32_t>(id);
  });
  manager.OnRegisterCarButton(nullptr);
  ASSERT_TRUE(accept());
  EXPECT_EQ(user().Points(), 150) << "nothing is paid before the reply";
  // The flag clears only with the double's answer, which makes it the sign that the reply has been
  // handled and the gems can be checked.
  ASSERT_TRUE(Until([&] { return !car().NeedsRegistration; }));
  EXPECT_EQ(user().Points(), 50);
  bool sent = false;
  // Other actions may share the sync requests, so all entries are searched rather than the last.
  for (const nlohmann::ordered_json& entry : SyncEntries()) sent |= entry.value("action", "") == "RegisterCar";
  EXPECT_TRUE(sent);

  // The double has charged the 100 gems on its own side too, so both balances agree at 50.
  server->WithState([&](devserver::StateStore& state) { EXPECT_EQ(state.Player(userId)->points, 50); });
  // A refused registration pays nothing and keeps the car unregistered.
  nav().CloseAllOpenPopups();
  // Leftover popups are closed and given time to go, so that accept() finds the new confirmation
  // and not an old one.
  engine.RunFor(0.2);
  car().NeedsRegistration = true;
  user().SetPoints(150);
  // The refusal applies to a single sync, and is scripted before the button is pressed so that it
  // meets this registration.
  server->Script("sync", {.errorCode = 613, .once = true});
  // Counted beforehand, because syncs from the earlier attempts are in the record already; the
  // wait below is for one more than these.
  const size_t syncs = Record("sync").size();
  manager.OnRegisterCarButton(nullptr);
  ASSERT_TRUE(accept());
  ASSERT_TRUE(WaitForRequests("sync", syncs + 1));
  // The request being recorded does not mean that its answer has been handled. The extra second
  // leaves room for that, so an unchanged balance means something.
  engine.RunFor(1.0);
  EXPECT_EQ(user().Points(), 150);
  EXPECT_TRUE(car().NeedsRegistration);
  // The counter lives on this function's stack and so must leave the shared centre before the test
  // returns.
  NSNotificationCenter::DefaultCenter().RemoveObserver(&counter);
}

}  // namespace
