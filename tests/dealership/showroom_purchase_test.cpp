// The showroom's purchases against the game-server double, by taps: the price buttons, the
// colour picked on the picker carried by the request, the confirmation with the sale-adjusted
// price, the spinner and home over the garage scene once the delivery starts; the refusals that
// send nothing (campaign, balance) with their alerts; a refusal of the double itself; a gem car
// waiting for its delivery; and the buy-back of a car lost in a pink slip, or its refusal for
// too few gems.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "car/assets/asset_manager.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_loading_texts.h"
#include "dealership/showroom/car_color_select_view.h"
#include "dealership/showroom/showroom_cells.h"
#include "dealership/showroom/dealership_buy_car_button.h"
#include "dealership/showroom/showroom_texts.h"
#include "dealership/showroom/vc_dealership_manager.h"
#include "dealership/showroom/vc_dealership_purchase_states.h"
#include "engine/ui/ui_label.h"
#include "model/user_mission.h"
#include "staticdata/owned_catalogue_services.h"
#include "tests/dealership/showroom_double_fixture.h"
#include "tests/garage/garage_job_doubles.h"
#include "tests/player/player_cars_double_support.h"
#include "tests/staticdata/mission_records_fixture.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/view/currency_confirmation_view.h"

namespace showroomtest {
namespace {

namespace T = ShowroomTexts;

// Sample catalogue: car 9 "Sprint 1.8" of make 1, class 1, 11000 cash, stock colour 36; car 5
// "Tempest SC" of make 5, 180 gems only.
constexpr int32_t kCashCar = 9;
constexpr int32_t kCashPrice = 11000;
constexpr int32_t kStreetTournament = 50;
constexpr int32_t kSportTournament = 51;

class ShowroomPurchaseTest : public ShowroomDoubleFixture {
 protected:
  void SetUp() override {
    ShowroomDoubleFixture::SetUp();
    StaticDataLibraryManager& libraries = StaticDataLibraryManager::SharedInstance();
    // A campaign of two tournaments (Street, then Sport): the player's running one says which
    // classes are done.
    missionfixture::Load(libraries.MissionLibrary(),
                         std::vector<MiniDataTypes::MiniMission>{
                             missionfixture::MissionRow({.id = kStreetTournament, .type = 2, .orderBy = 1, .classes = {1}}),
                             missionfixture::MissionRow({.id = kSportTournament, .type = 2, .orderBy = 2, .classes = {2}})});
  }

  // The player on both sides with these balances, running the Sport tournament when the Street
  // campaign (class 1) is done, else the Street one.
  std::shared_ptr<User> Player(int32_t coins, int32_t points, bool streetCampaignDone) {
    server->WithState([&](devserver::StateStore& state) { state.Charge(userId, coins, points); });
    auto user = std::make_shared<User>();
    user->UserID = userId;
    network.userID = userId;
    user->SetCoins(coins);
    user->SetPoints(points);
    auto street = std::make_shared<UserMission>();
    street->MissionID = kStreetTournament;
    street->WasCollected = streetCampaignDone;
    auto sport = std::make_shared<UserMission>();
    sport->MissionID = kSportTournament;
    user->Missions = {street, sport};
    UserDataManager::SharedInstance().SetUser(user);
    return user;
  }

  // The showroom opened on the car (deep link) and shown once its load is announced.
  void OpenOn(int32_t makeId, int32_t carId) {
    tree = VCDealershipTreeBuilder(0).BuildTree();
    view = Make<DealershipView>(DealershipView::kClassName);
    ASSERT_NE(view, nullptr);
    view->Initialize();
    NavigationData data = NavigationData::object();
    data.SetObject<VCDealershipTree>(T::DealershipTreeKey, tree);
    const std::string path = "showroom/1/make/" + std::to_string(makeId) + "/car/" + std::to_string(carId);
    data.SetObject<ITreeNode>(T::DealershipDeepLinkNodeKey, tree->FindTreeNodeByPath(path));
    view->LoadWithData(data);
    engine->RunFrames(2);
    NSNotificationCenter::DefaultCenter().PostNotification(SceneAssetLoadedNotification);
    engine->RunFrames(3);
    CarLoaded(carId);
  }
  // The player with a car lost in a pink slip ten seconds ago (a Kite Coupe the double holds as
  // lost), and the showroom shown on it; the lost car's user-car id.
  int64_t OpenOnLostCar(int32_t gems, int32_t buyBackCost) {
    auto user = Player(5000, gems, false);
    int64_t userCarId = 0;
    server->WithState([&](devserver::StateStore& state) {
      userCarId = state.AddCar(userId, 2, 31);
      state.SetCarLost(userCarId, true, buyBackCost);
    });
    auto lost = std::make_shared<UserCar>();
    lost->UserCarID = static_cast<int32_t>(userCarId);
    lost->CarID = 2;
    lost->BuyBackCost = buyBackCost;
    lost->LostPinkSlipDate = GameTimer::GetDateTimeFromEpoch(static_cast<double>(kNow - 10));
    lost->User = user;
    user->Cars.push_back(lost);
    tree = VCDealershipTreeBuilder(0).BuildTree();
    view = Make<DealershipView>(DealershipView::kClassName);
    view->Initialize();
    NavigationData data = NavigationData::object();
    data.SetObject<VCDealershipTree>(T::DealershipTreeKey, tree);
    view->LoadWithData(data);
    engine->RunFrames(2);
    NSNotificationCenter::DefaultCenter().PostNotification(SceneAssetLoadedNotification);
    engine->RunFrames(3);
    // The specials section (the first cell) holds the lost car.
    std::vector<CarMakeCellView*> cells;
    for (CarMakeCellView* cell : view->gameObject()->GetComponentsInChildren<CarMakeCellView>()) {
      if (cell->gameObject()->activeInHierarchy() && cell != view->makeCarScroller.Get()->makeCell.Get()) {
        cells.push_back(cell);
      }
    }
    EXPECT_FALSE(cells.empty());
    if (cells.empty() || !TapObject(cells.front()->gameObject())) return userCarId;
    CarLoaded(2);
    EXPECT_EQ(State(), "ShowroomBuyBack");
    return userCarId;
  }
  // Announces the car's load and waits for the transition to end.
  void CarLoaded(int32_t carId) {
    auto definition = std::make_shared<CarDefinition>(StaticDataManager::SharedInstance().CarByCarID(carId));
    definition->requestId = 5;
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(CarLoadedNotification, definition);
    engine->RunFor(0.6);
  }
  std::string State() const {
    VCDealershipManager* manager = view ? view->Manager() : nullptr;
    return manager && manager->state() ? manager->state()->stateName : "none";
  }
  IMakeCarTreeNode* Shown() const { return view->Manager()->DisplayTreeNode; }
  std::shared_ptr<VCDealershipTree> tree;
  DealershipView* view = nullptr;
};

TEST_F(ShowroomPurchaseTest, ACashCarIsBoughtInThePickedColourAndHomeOpensOverTheGarage) {
  Player(20000, 50, true);
  OpenOn(1, kCashCar);
  ASSERT_EQ(State(), "Showroom");
  EXPECT_EQ(PriceOn(view->cashPurchaseButton), std::to_string(kCashPrice));
  ASSERT_TRUE(view->cashPurchaseButton.Get()->gameObject()->activeInHierarchy());
  EXPECT_FALSE(view->cashPurchaseButton.Get()->Locked());
  EXPECT_FALSE(view->cashLockLabel.Get()->gameObject()->activeSelf());

  // The picker lists the car's stock colour; its swatch sets the shown node's colour.
  CarColorSelectView* picker = view->colorPicker.Get();
  ASSERT_TRUE(picker->gameObject()->activeInHierarchy());
  ASSERT_EQ(picker->NumberOfViews(), 1);
  Shown()->SetCurrentCarColor(nullptr);
  Transform* swatch = picker->transform()->Find(std::string(CarColorSelectView::kTableName) + "/0");
  ASSERT_NE(swatch, nullptr);
  ASSERT_TRUE(TapObject(swatch->gameObject()));
  ASSERT_NE(Shown()->CurrentCarColor(), nullptr);
  EXPECT_EQ(Shown()->CurrentCarColor()->CarColorID(), 36);

  ASSERT_TRUE(TapObject(view->cashPurchaseButton.Get()->gameObject()));
  EXPECT_EQ(State(), "CashPurchase");
  JUVAlertView* confirm = TopAlert();
  ASSERT_NE(confirm, nullptr);
  auto* body = Body(*confirm);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->AmountLabel.Get()->text(), std::to_string(kCashPrice));
  EXPECT_TRUE(Record("car/buy").empty()) << "nothing is sent before the confirmation";
  ASSERT_TRUE(TapObject(confirm->SubmitButton.Get()->gameObject()));
  auto* state = dynamic_cast<VCDealershipStatePurchase*>(view->Manager()->state());
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->SpinnerShown());
  EXPECT_TRUE(SpinnerOpen());

  ASSERT_TRUE(RunUntil([&] { return nav().CurrentScene() == UnityScenes::kGarage; }));
  const auto requests = Record("car/buy");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].payload["carID"], kCashCar);
  EXPECT_EQ(requests[0].payload["bodyColorID"], 36);
  EXPECT_EQ(DoubleCoins(), 20000 - kCashPrice) << "the double charged the price";
  EXPECT_EQ(UserDataManager::SharedInstance().User()->Coins(), 20000 - kCashPrice);
  EXPECT_FALSE(SpinnerOpen());
}

TEST_F(ShowroomPurchaseTest, TheBalanceCheckComesBeforeAnyRequest) {
  struct Case {
    int32_t coins;
    bool confirmation;
  };
  for (const Case c : {Case{kCashPrice, true}, Case{kCashPrice - 1, false}}) {
    SCOPED_TRACE(c.coins);
    Player(c.coins, 0, true);
    OpenOn(1, kCashCar);
    garagetest::HeardNotifications heard{T::NotEnoughCurrencyNotification.data()};
    ASSERT_TRUE(TapObject(view->cashPurchaseButton.Get()->gameObject()));
    JUVAlertView* alert = TopAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->ContentView != nullptr || alert->CustomView != nullptr, c.confirmation);
    EXPECT_EQ(heard.heard.size(), c.confirmation ? 0u : 1u);
    if (!c.confirmation) {
      EXPECT_NE(alert->Message.find(T::NotEnoughCurrencyKey), std::string::npos);
    }
    // The second button returns to the showroom without the HUD.
    ASSERT_TRUE(TapObject(alert->CancelButton.Get()->gameObject()));
    EXPECT_EQ(State(), "Showroom");
    EXPECT_TRUE(Record("car/buy").empty());
    GameObject::DestroyImmediate(view->gameObject());
    nav().ResetStacks();
    view = nullptr;
  }
}

TEST_F(ShowroomPurchaseTest, ACashCarOfAnUnfinishedCampaignIsLockedAndRefusedByName) {
  Player(50000, 0, false);
  OpenOn(1, kCashCar);
  ASSERT_EQ(State(), "Showroom");
  EXPECT_TRUE(view->cashPurchaseButton.Get()->Locked());
  ASSERT_TRUE(view->cashLockLabel.Get()->gameObject()->activeSelf());
  EXPECT_EQ(view->cashLockLabel.Get()->text(), T::CashLockKey) << "no text: the key itself";
  ASSERT_TRUE(TapObject(view->cashPurchaseButton.Get()->gameObject()));
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Message, T::CampaignRequiredKey);
  ASSERT_TRUE(TapObject(alert->SubmitButton.Get()->gameObject()));
  EXPECT_EQ(State(), "Showroom");
  EXPECT_TRUE(Record("car/buy").empty());
}

TEST_F(ShowroomPurchaseTest, ARefusalOfTheDoubleHidesTheSpinnerAndReturnsToTheShowroom) {
  // The client believes in a balance the double does not hold.
  Player(0, 0, true);
  UserDataManager::SharedInstance().User()->SetCoins(20000);
  OpenOn(1, kCashCar);
  ASSERT_TRUE(TapObject(view->cashPurchaseButton.Get()->gameObject()));
  ASSERT_TRUE(TapObject(TopAlert()->SubmitButton.Get()->gameObject()));
  ASSERT_TRUE(RunUntil([&] { return State() == "Showroom"; }));
  EXPECT_EQ(Record("car/buy").size(), 1u);
  EXPECT_NE(nav().CurrentScene(), UnityScenes::kGarage);
  EXPECT_EQ(DoubleCoins(), 0);
}

TEST_F(ShowroomPurchaseTest, AGemOnlyCarShowsNoCashButtonAndIsBoughtForGems) {
  Player(0, 200, false);
  OpenOn(5, 5);
  ASSERT_EQ(State(), "Showroom");
  EXPECT_FALSE(view->cashPurchaseButton.Get()->gameObject()->activeSelf());
  EXPECT_EQ(PriceOn(view->purchaseButton), "180");
  ASSERT_TRUE(TapObject(view->purchaseButton.Get()->gameObject()));
  EXPECT_EQ(State(), "IAPGemPurchase");
  ASSERT_TRUE(TapObject(TopAlert()->SubmitButton.Get()->gameObject()));
  ASSERT_TRUE(RunUntil([&] { return Record("car/buy").size() == 1 && UserDataManager::SharedInstance().User()->Points() == 20; }));
  EXPECT_EQ(Record("car/buy")[0].payload["currency"], 1);
  EXPECT_EQ(State(), "IAPGemPurchase") << "a gem car waits for its delivery";
  ASSERT_TRUE(RunUntil([&] { return nav().CurrentScene() == UnityScenes::kGarage; }));
}

TEST_F(ShowroomPurchaseTest, ALostCarIsBoughtBackAfterTheConfirmation) {
  const int64_t userCarId = OpenOnLostCar(100, 60);
  ASSERT_TRUE(view->buyBackButton.Get()->gameObject()->activeInHierarchy());
  ASSERT_TRUE(TapObject(view->buyBackButton.Get()->gameObject()));
  EXPECT_EQ(State(), "BuyBack");
  JUVAlertView* confirm = TopAlert();
  ASSERT_NE(confirm, nullptr);
  ASSERT_NE(Body(*confirm), nullptr);
  EXPECT_EQ(Body(*confirm)->AmountLabel.Get()->text(), "60");
  ASSERT_TRUE(TapObject(confirm->SubmitButton.Get()->gameObject()));
  ASSERT_TRUE(RunUntil([&] { return nav().CurrentScene() == UnityScenes::kGarage; }));
  EXPECT_EQ(Record("car/buy_back").size(), 1u);
  EXPECT_EQ(UserDataManager::SharedInstance().User()->CurrentUserCarID, userCarId);
}

TEST_F(ShowroomPurchaseTest, ABuyBackWithTooFewGemsShowsOnlyItsAlertAndItsCancelReturns) {
  OpenOnLostCar(59, 60);
  ASSERT_TRUE(TapObject(view->buyBackButton.Get()->gameObject()));
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(Body(*alert), nullptr) << "no confirmation";
  EXPECT_EQ(alert->Message, T::BuyBackNotEnoughGemsKey);
  ASSERT_TRUE(TapObject(alert->CancelButton.Get()->gameObject()));
  EXPECT_EQ(State(), "ShowroomBuyBack");
  EXPECT_TRUE(Record("car/buy_back").empty());
}

TEST_F(ShowroomPurchaseTest, TheBuyBackCountdownRunsOutAnHourAfterTheLossOrAtOnceWithoutALossDate) {
  // The sample settings give an hour (60 minutes) to buy a lost car back.
  Player(0, 0, false);
  view = Make<DealershipView>(DealershipView::kClassName);
  ASSERT_NE(view, nullptr);
  view->Initialize();
  struct Case {
    std::optional<int64_t> lostAgo;
    bool expired;
  };
  for (const Case c : {Case{10, false}, Case{3599, false}, Case{3601, true}, Case{std::nullopt, true}}) {
    SCOPED_TRACE(c.lostAgo.value_or(-1));
    auto lost = std::make_shared<UserCar>();
    lost->CarID = 2;
    lost->BuyBackCost = 45;
    if (c.lostAgo) lost->LostPinkSlipDate = GameTimer::GetDateTimeFromEpoch(GameTimer::SharedInstance().GetTime() - static_cast<double>(*c.lostAgo));
    view->HideHUD();
    view->ShowPinkSlipHUD(lost);
    UILabel* countdown = view->buyBackCountdownLabel.Get();
    EXPECT_EQ(view->buyBackButton.Get()->gameObject()->activeSelf(), !c.expired);
    EXPECT_EQ(countdown->text() == T::BuyBackExpiredKey, c.expired) << countdown->text();
    EXPECT_EQ(countdown->color, c.expired ? (Color{1.0f, 0.0f, 0.0f, 1.0f}) : Color::black());
    EXPECT_EQ(view->buyBackCostLabel.Get()->text(), "45");
    EXPECT_FALSE(view->cashPurchaseButton.Get()->gameObject()->activeSelf());
  }
  EXPECT_EQ(view->buyBackTitleLabel.Get()->text(), "DEALERSHIP_BUY_BACK_TITLE");
}

}  // namespace
}  // namespace showroomtest
