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
#include "app/unity/unity_comm_manager.h"
#include "campaign/missions/mission_services.h"
#include "dealership/showroom/showroom_mission_service.h"
#include "dealership/showroom/vc_dealership_tree_builders.h"
#include "model/extra_login_info.h"
#include "staticdata/static_data_manager.h"
#include "ui/navbar/navigation_bar_services.h"
#include "ui/screens/screen_queries.h"
#include "model/car_business_extension.h"
#include "model/car_class.h"
#include "model/engine.h"
#include "model/car_part.h"
#include "ui/carviews/car_class_views.h"
#include "ui/carviews/car_view_texts.h"
#include "engine/ui/ui_sprite.h"
#include "engine/localization.h"
#include "dealership/showroom/dealership_transition_view.h"
#include "foundation/asset_download_status.h"
#include "ui/display/image_views.h"
#include "ui/widgets/ui_sliced_filled_wrapper.h"
#include "ui/widgets/juv_message_bubble_view.h"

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
    OpenOnSpecials(2);
    EXPECT_EQ(State(), "ShowroomBuyBack");
    return userCarId;
  }
  // The showroom opened on the first car of the specials section (the first cell), shown once its
  // load is announced.
  void OpenOnSpecials(int32_t carId) {
    tree = VCDealershipTreeBuilder(0).BuildTree();
    view = Make<DealershipView>(DealershipView::kClassName);
    view->Initialize();
    NavigationData data = NavigationData::object();
    data.SetObject<VCDealershipTree>(T::DealershipTreeKey, tree);
    view->LoadWithData(data);
    engine->RunFrames(2);
    NSNotificationCenter::DefaultCenter().PostNotification(SceneAssetLoadedNotification);
    engine->RunFrames(3);
    std::vector<CarMakeCellView*> cells;
    for (CarMakeCellView* cell : view->gameObject()->GetComponentsInChildren<CarMakeCellView>()) {
      if (cell->gameObject()->activeInHierarchy() && cell != view->makeCarScroller.Get()->makeCell.Get()) {
        cells.push_back(cell);
      }
    }
    EXPECT_FALSE(cells.empty());
    if (cells.empty() || !TapObject(cells.front()->gameObject())) return;
    CarLoaded(carId);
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

TEST_F(ShowroomPurchaseTest, TheHUDShowsTheCarsFiguresFromTheCatalogue) {
  Player(20000, 50, true);
  OpenOn(1, kCashCar);
  ASSERT_EQ(State(), "Showroom");
  const auto car = StaticDataManager::SharedInstance().CarByCarID(kCashCar);
  const auto engine = BusinessExtension::CarBusinessExtension::Engine(*car);
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(view->horsepowerLabel.Get()->text(), std::to_string(engine->Hp()));
  EXPECT_EQ(view->weightLabel.Get()->text(), std::to_string(static_cast<int64_t>(car->StockWeight())));
  EXPECT_EQ(view->driveTypeLabel.Get()->text(), CarViewTexts::UpperCase(car->DriveType()));
  EXPECT_EQ(view->driveTypeSprite.Get()->spriteName(), std::string(T::DriveTypeSpritePrefix) + CarViewTexts::UpperCase(car->DriveType()));
  if (const auto tires = StaticDataManager::SharedInstance().CarPartByCarPartID(car->TiresID())) {
    EXPECT_EQ(view->gripLabel.Get()->text(), std::to_string(static_cast<int64_t>(tires->GripIncrease())));
  }
  EXPECT_EQ(view->shiftLabel.Get()->text(), T::ShiftTimeKey) << "no text: the key itself";
  const auto carClass = BusinessExtension::CarBusinessExtension::CarClass(*car);
  ASSERT_NE(carClass, nullptr);
  EXPECT_EQ(view->classView.Get()->CarClassLabel.Get()->text(), carClass->Name());
  EXPECT_FALSE(view->CustomCarTimerRunning()) << "no offer on a catalogue car";

  // The model label keeps its text while more than 70 pixels are left right of it, else it is emptied.
  UILabel* model = view->modelLabel.Get();
  UIWidget* neighbour = view->modelNeighbour.Get()->GetComponent<UIWidget>();
  const float screen = nav().GetScreenDimensions().x;
  EXPECT_EQ(model->text(), CarViewTexts::UpperCase(car->Model()));
  for (const auto& [left, kept] : {std::pair{71.0f, true}, std::pair{70.0f, false}}) {
    SCOPED_TRACE(left);
    model->SetText(CarViewTexts::UpperCase(car->Model()));
    neighbour->SetWidth(screen - model->transform()->localPosition.x - 10.0f - left);
    DealershipView::TruncateCarModelString(model, view->modelNeighbour.Get());
    EXPECT_EQ(model->text().empty(), !kept);
  }
}

TEST_F(ShowroomPurchaseTest, TheLoadingOverlayFadesInThenFollowsThePriorityDownload) {
  Player(0, 0, false);
  view = Make<DealershipView>(DealershipView::kClassName);
  ASSERT_NE(view, nullptr);
  view->Initialize();
  DealershipTransitionView* overlay = view->transitionView.Get();
  ASSERT_NE(overlay, nullptr);
  Localization::Set(T::CarDownloadKey, "{0} {1} {2}");
  const auto car = StaticDataManager::SharedInstance().CarByCarID(kCashCar);
  const std::string name = BusinessExtension::CarBusinessExtension::MakeAndModel(*car);
  const auto post = [](bool priority, double progress) {
    AssetDownloadStatus status;
    status.assetType = "car";
    status.assetId = kCashCar;
    status.priority = priority;
    status.progress = progress;
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(UnityAssetDownloadProgressNotification, status);
  };
  Localization::Set(T::LoadingPrefixKey, "Loading {0}");
  view->PerformTransitionView(car);
  EXPECT_EQ(overlay->captionLabel.Get()->text(), name);
  EXPECT_EQ(overlay->progressLabel.Get()->text(), "Loading " + name);
  post(true, 0.5);
  EXPECT_FALSE(overlay->progressRow.Get()->activeSelf()) << "no progress before the fades have ended";
  engine->RunFor(1.0);
  post(false, 0.5);
  EXPECT_FALSE(overlay->progressRow.Get()->activeSelf()) << "only a priority download shows";
  post(true, 0.25);
  EXPECT_TRUE(overlay->progressRow.Get()->activeSelf());
  EXPECT_EQ(overlay->progressLabel.Get()->text(),
            BusinessExtension::CarBusinessExtension::MakeName(*car) + " " + car->Model() + " " + std::to_string(car->Year()));
  EXPECT_FLOAT_EQ(overlay->progressBar.Get()->GetFillAmount(), 0.25f);

  const float own = overlay->gameObject()->GetComponent<UIWidget>()->alpha();
  view->DismissTransitionView(false);
  EXPECT_EQ(overlay->captionLabel.Get()->alpha(), 0.0f);
  EXPECT_EQ(overlay->makeLogo.Get()->texture.Get()->alpha(), 0.0f);
  EXPECT_EQ(overlay->gameObject()->GetComponent<UIWidget>()->alpha(), own) << "the overlay's own alpha is left";
  post(true, 0.75);
  EXPECT_FLOAT_EQ(overlay->progressBar.Get()->GetFillAmount(), 0.25f) << "dismissed: no longer following";
}

// The touch area over the car fills the screen less the HUD around it; its taps are off while the
// loading overlay shows and on again once it goes; the clipping panel takes the screen's width.
TEST_F(ShowroomPurchaseTest, TheTouchAreaFillsTheScreenLessTheHudAndRestsWhileTheLoadingOverlayShows) {
  Player(0, 0, false);
  view = Make<DealershipView>(DealershipView::kClassName);
  ASSERT_NE(view, nullptr);
  view->Initialize();
  UnityTouchControlView* area = view->touchArea.Get();
  ASSERT_NE(area, nullptr);
  const Vector2 screen = nav().GetScreenDimensions();
  const UIWidget* widget = area->gameObject()->GetComponent<UIWidget>();
  ASSERT_NE(widget, nullptr);
  EXPECT_FLOAT_EQ(static_cast<float>(widget->width()), screen.x - DealershipView::kTouchAreaWidthMargin);
  EXPECT_FLOAT_EQ(static_cast<float>(widget->height()), screen.y - DealershipView::kTouchAreaHeightMargin);
  EXPECT_FLOAT_EQ(view->clippingPanel.Get()->baseClipRegion.z, screen.x);
  EXPECT_FALSE(view->claimButton.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(area->DisablePassThrough);
  view->PerformTransitionView(StaticDataManager::SharedInstance().CarByCarID(kCashCar));
  EXPECT_TRUE(area->DisablePassThrough);
  view->DismissTransitionView(true);
  EXPECT_FALSE(area->DisablePassThrough);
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

// ---- Starter pack and claims -------------------------------------------------------------------

constexpr int32_t kPackId = 9;
constexpr int32_t kPrizeMission = 60;

nlohmann::ordered_json PackEntry(int32_t discount, int32_t original) {
  using Json = nlohmann::ordered_json;
  const auto item = [](int32_t id, int32_t itemId, const char* type, int32_t quantity) {
    return Json{{"starterPackItemID", id}, {"starterPackID", kPackId}, {"itemID", itemId}, {"itemType", type}, {"quantity", quantity}};
  };
  return Json{{"starterPackID", kPackId},
              {"name", "Street Pack"},
              {"originalPrice", original},
              {"discountPrice", discount},
              {"image", ""},
              {"items", Json::array({item(1, kCashCar, "Car", 1), item(2, 0, "Boosts", 3), item(3, 0, "Boosts", 5)})}};
}

struct BoostSwitch : NavigationBarServices {
  std::vector<bool> toggles;
  void ToggleBoost(bool on, std::function<void()>, std::function<void()>) override { toggles.push_back(on); }
};

class ShowroomPackAndClaimTest : public ShowroomPurchaseTest {
 protected:
  void ConfigureDouble(devserver::DevServerOptions& options) override { options.starterPack = PackEntry(150, 300); }
  void SetUp() override {
    ShowroomPurchaseTest::SetUp();
    InstallMissionServices();
    StaticDataLibraryManager& libraries = StaticDataLibraryManager::SharedInstance();
    missionfixture::Load(libraries.MissionTaskLibrary(),
                         std::vector<MiniDataTypes::MiniMissionTask>{
                             missionfixture::TaskRow(70, T::TutorialCarClaimedMissionNotification, {})});
    missionfixture::Load(libraries.MissionLibrary(),
                         std::vector<MiniDataTypes::MiniMission>{
                             missionfixture::MissionRow({.id = kStreetTournament, .type = 2, .orderBy = 1, .classes = {1}}),
                             missionfixture::MissionRow({.id = kSportTournament, .type = 2, .orderBy = 2, .classes = {2}}),
                             missionfixture::MissionRow({.id = kPrizeMission, .type = 1, .orderBy = 3}),
                             missionfixture::MissionRow({.id = kTutorialMission, .type = 1, .orderBy = 4, .tasks = {70}})});
    StaticDataManager::SharedInstance().CreateMissions();
  }
  void TearDown() override {
    ScreenQueries::Get().IsTutorialActive = nullptr;
    ScreenQueries::Get().TrackTutorialStep = nullptr;
    ShowroomMissions::Install(nullptr);
    ShowroomPurchaseTest::TearDown();
  }
  // The client's copy of the offered pack, its offer running for an hour.
  static std::shared_ptr<StarterPack> OfferPack(int32_t discount, int32_t original) {
    const nlohmann::ordered_json reply{{"starterPack", PackEntry(discount, original)}};
    std::optional<Error> error;
    auto pack = StarterPack::DictionaryToObject(&reply, error);
    EXPECT_FALSE(error.has_value());
    pack->EndDate = static_cast<int64_t>(GameTimer::SharedInstance().GetTime()) + 3600;
    auto& info = UserDataManager::SharedInstance().ExtraLoginInfo;
    if (!info) info = std::make_shared<ExtraLoginInfo>();
    info->StarterPack = pack;
    return pack;
  }
  // The player, whose last car id is the double's, with an awarded and uncollected record of the
  // mission on both sides (the double's only when it should hold); the showroom opened on the
  // mission's prize car.
  std::shared_ptr<User> OpenOnPrize(int32_t missionId, bool doubleAwarded) {
    auto user = Player(0, 0, true);
    server->WithState([&](devserver::StateStore& state) {
      user->LastUserCarID = static_cast<int32_t>(state.LastUserCarId());
      if (doubleAwarded) state.SetMission(userId, missionId, true, false);
    });
    auto row = std::make_shared<UserMission>();
    row->MissionID = missionId;
    row->WasAwarded = true;
    user->Missions.push_back(row);
    auto current = std::make_shared<UserCar>();
    current->UserCarID = user->LastUserCarID;
    current->CarID = 1;
    current->User = user;
    user->Cars.push_back(current);
    user->CurrentUserCarID = current->UserCarID;
    view = Make<DealershipView>(DealershipView::kClassName);
    view->Initialize();
    NavigationData data = NavigationData::object();
    AddDealershipClaimTree(data, {kCashCar});
    data[T::DealershipMissionIDKey] = missionId;
    data[T::DealershipEntryModeKey] = T::DealershipEntryModeClaim;
    tree = data.Object<VCDealershipTree>(T::DealershipTreeKey);
    data.SetObject<ITreeNode>(T::DealershipDeepLinkNodeKey, tree->GetRootTreeNodes().front()->ChildrenNodes().front());
    view->LoadWithData(data);
    engine->RunFrames(2);
    NSNotificationCenter::DefaultCenter().PostNotification(SceneAssetLoadedNotification);
    engine->RunFrames(3);
    CarLoaded(kCashCar);
    EXPECT_EQ(State(), "ShowroomClaim");
    return user;
  }
  // The claim confirmed on the claim HUD's button.
  void ConfirmClaim() {
    ASSERT_TRUE(view->claimButton.Get()->gameObject()->activeInHierarchy());
    ASSERT_TRUE(TapObject(view->claimButton.Get()->gameObject()));
    JUVAlertView* alert = TopAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->Message, T::ClaimConfirmKey);
    ASSERT_TRUE(TapObject(alert->SubmitButton.Get()->gameObject()));
  }
  // The entries of that action in the sync requests the double received.
  std::vector<nlohmann::ordered_json> SyncEntries(const std::string& action) const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& request : Record("sync")) {
      for (const auto& entry : request.payload.value("syncActions", nlohmann::ordered_json::array())) {
        if (entry.is_object() && entry.value("action", "") == action) out.push_back(entry);
      }
    }
    return out;
  }
  int64_t DoubleCarsOf(int32_t carId) {
    int64_t count = 0;
    server->WithState([&](devserver::StateStore& state) {
      for (const auto& car : state.Cars(userId, 0, 100)) count += car.carId == carId;
    });
    return count;
  }

  static std::shared_ptr<UserCar> CurrentCar() {
    UserDataManager& store = UserDataManager::SharedInstance();
    return store.User() ? store.GetUserCarForUserCarID(store.User()->CurrentUserCarID) : nullptr;
  }

  static constexpr int32_t kTutorialMission = 61;
  BoostSwitch boosts;
  SlotInstallation<NavigationBarServices> boostSlot = NavigationBarServices::InstallScoped(boosts);
};

TEST_F(ShowroomPackAndClaimTest, AStarterPackIsBoughtItsBoostsAddUpAndSwitchOnAndHomeOpens) {
  auto user = Player(0, 200, false);
  user->SetBoostLeft(2);
  user->SetBoostToggleOn(false);
  const auto pack = OfferPack(150, 300);
  OpenOnSpecials(kCashCar);
  ASSERT_EQ(State(), "Showroom");
  EXPECT_EQ(PriceOn(view->purchaseButton), "150");
  EXPECT_FALSE(view->cashPurchaseButton.Get()->gameObject()->activeSelf()) << "a pack is sold for gems only";
  EXPECT_TRUE(view->purchaseButton.Get()->discountLabel.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(view->starterPackPanel.Get()->activeSelf());
  EXPECT_TRUE(view->CustomCarTimerRunning());
  const std::string left = view->offerCountdownLabel.Get()->text();
  EXPECT_TRUE(left == GameTimer::ConvertTimeToString(3600, true) || left == GameTimer::ConvertTimeToString(3599, true)) << left;

  garagetest::HeardNotifications heard{T::BoostCountChangedNotification.data()};
  ASSERT_TRUE(TapObject(view->purchaseButton.Get()->gameObject()));
  EXPECT_EQ(State(), "StarterPackPurchase");
  JUVAlertView* confirm = TopAlert();
  ASSERT_NE(confirm, nullptr);
  ASSERT_NE(Body(*confirm), nullptr);
  EXPECT_EQ(Body(*confirm)->AmountLabel.Get()->text(), "150");
  ASSERT_TRUE(TapObject(confirm->SubmitButton.Get()->gameObject()));
  EXPECT_TRUE(SpinnerOpen());
  // A second tap while the spinner shows sends nothing more.
  ASSERT_TRUE(RunUntil([&] { return nav().CurrentScene() == UnityScenes::kGarage; }));
  EXPECT_EQ(Record("store/starter_pack").size(), 1u);
  EXPECT_EQ(user->Points(), 50);
  EXPECT_EQ(user->BoostLeft(), 2 + 3 + 5);
  EXPECT_EQ(boosts.toggles, std::vector<bool>{true});
  EXPECT_EQ(heard.heard.size(), 1u);
  EXPECT_EQ(pack->State, StarterPackState::Bought);
  ASSERT_NE(CurrentCar(), nullptr);
  EXPECT_EQ(CurrentCar()->CarID, kCashCar);
  EXPECT_EQ(user->LastUserCarID, CurrentCar()->UserCarID);
  server->WithState([&](devserver::StateStore& state) {
    EXPECT_EQ(state.Player(userId)->points, 50) << "the double charged the discounted price";
    EXPECT_EQ(state.Player(userId)->boosts, 8);
  });
  EXPECT_EQ(DoubleCarsOf(kCashCar), 1);
  EXPECT_FALSE(SpinnerOpen());
}

TEST_F(ShowroomPackAndClaimTest, AStarterPackTheDoubleRefusesReturnsToTheShowroomWithNothingChanged) {
  // The double offers the pack at 150 gems; the client believes it has them, the double does not.
  auto user = Player(0, 100, false);
  user->SetPoints(200);
  OfferPack(150, 150);
  OpenOnSpecials(kCashCar);
  EXPECT_FALSE(view->purchaseButton.Get()->discountLabel.Get()->gameObject()->activeSelf()) << "equal prices: no discount";
  ASSERT_TRUE(TapObject(view->purchaseButton.Get()->gameObject()));
  ASSERT_TRUE(TapObject(TopAlert()->SubmitButton.Get()->gameObject()));
  ASSERT_TRUE(RunUntil([&] { return State() == "Showroom"; }));
  EXPECT_EQ(user->Points(), 200);
  EXPECT_EQ(user->BoostLeft(), 0);
  EXPECT_TRUE(boosts.toggles.empty());
  EXPECT_EQ(DoubleCarsOf(kCashCar), 0);
  EXPECT_FALSE(SpinnerOpen());
  EXPECT_NE(nav().CurrentScene(), UnityScenes::kGarage);
}

TEST_F(ShowroomPackAndClaimTest, AnExpiredOfferHidesThePurchaseButton) {
  Player(0, 200, false);
  OfferPack(150, 300)->EndDate = static_cast<int64_t>(GameTimer::SharedInstance().GetTime()) - 1;
  OpenOnSpecials(kCashCar);
  UILabel* countdown = view->offerCountdownLabel.Get();
  EXPECT_EQ(countdown->text(), T::OfferExpiredKey);
  EXPECT_EQ(countdown->color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_FALSE(view->purchaseButton.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(view->CustomCarTimerRunning());
}

TEST_F(ShowroomPackAndClaimTest, APrizeIsClaimedInTheNodesColourAsOneCollectWithTheCar) {
  auto user = OpenOnPrize(kPrizeMission, true);
  const int32_t last = user->LastUserCarID;
  EXPECT_EQ(view->claimBubble.Get()->get_Message(), T::ClaimBubbleTutorialKey) << "the claim showroom's own text";
  ASSERT_TRUE(TapObject(view->claimButton.Get()->gameObject()));
  EXPECT_EQ(State(), "ClaimPrize");
  // In the prize claim the bubble names the class of the running tournament (Sport, class 2).
  view->ShowClaimHUD(Shown()->Car());
  EXPECT_EQ(view->claimBubble.Get()->get_Message(), T::ClaimBubbleKey(2));
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  ASSERT_TRUE(TapObject(alert->SubmitButton.Get()->gameObject()));
  ASSERT_TRUE(RunUntil([&] { return nav().CurrentScene() == UnityScenes::kGarage; }));
  // One sync entry carried the collected record and the car.
  const auto collects = SyncEntries("UpdateUserMission");
  ASSERT_EQ(collects.size(), 1u);
  const nlohmann::ordered_json& data = collects[0]["data"];
  ASSERT_TRUE(data.contains("UserMission") && data.contains("UserCar")) << data.dump();
  EXPECT_EQ(data["UserMission"].value("missionID", 0), kPrizeMission);
  EXPECT_EQ(data["UserCar"].value("carID", 0), kCashCar);
  EXPECT_EQ(data["UserCar"].value("userCarID", 0), last + 1);
  EXPECT_EQ(data["UserCar"].value("bodyColorID", 0), 36) << "the node's colour";
  const auto current = CurrentCar();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->UserCarID, last + 1);
  EXPECT_EQ(current->PurchaseStartDate, 0) << "no delivery";
  EXPECT_EQ(user->LastUserCarID, last + 1);
  EXPECT_EQ(UnityCommManager::SharedInstance().shownUserCar, current);
  server->WithState([&](devserver::StateStore& state) {
    ASSERT_TRUE(state.Car(last + 1).has_value());
    EXPECT_EQ(state.Car(last + 1)->userId, userId);
    EXPECT_TRUE(state.Mission(userId, kPrizeMission)->collected);
  });
}

TEST_F(ShowroomPackAndClaimTest, ACollectTheDoubleRefusesLeavesThePlayerAsBefore) {
  auto user = OpenOnPrize(kPrizeMission, false);
  const int32_t last = user->LastUserCarID;
  const size_t cars = user->Cars.size();
  ConfirmClaim();
  ASSERT_TRUE(RunUntil([&] { return !SyncEntries("UpdateUserMission").empty(); }));
  engine->RunFor(1.0);
  EXPECT_EQ(State(), "ClaimPrize") << "the claim stays where it is";
  EXPECT_EQ(user->Cars.size(), cars);
  EXPECT_EQ(user->LastUserCarID, last);
  EXPECT_EQ(user->CurrentUserCarID, last);
  EXPECT_EQ(network.alerts.size(), 1u) << "the sync layer's retry-or-restart alert is the way on";
  EXPECT_NE(nav().CurrentScene(), UnityScenes::kGarage);
  server->WithState([&](devserver::StateStore& state) { EXPECT_FALSE(state.Car(last + 1).has_value()); });
}

TEST_F(ShowroomPackAndClaimTest, TheTutorialClaimCollectsSendsCheckpointOneTakesTheCheckedPackAndGoesHome) {
  std::vector<std::pair<std::string, bool>> steps;
  ScreenQueries::Get().IsTutorialActive = [] { return true; };
  ScreenQueries::Get().TrackTutorialStep = [&](const std::string& step, bool checkpoint) {
    steps.emplace_back(step, checkpoint);
  };
  auto user = OpenOnPrize(kTutorialMission, true);
  ConfirmClaim();
  EXPECT_EQ(State(), "Tutorial");
  ASSERT_TRUE(RunUntil([&] { return nav().CurrentScene() == UnityScenes::kGarage; }));
  EXPECT_EQ(steps, (std::vector<std::pair<std::string, bool>>{{T::TutorialStepClaimOffered, false},
                                                              {T::TutorialStepCarClaimed, true}}));
  const auto checkpoints = SyncEntries("TutorialCheckpoint");
  ASSERT_EQ(checkpoints.size(), 1u);
  EXPECT_EQ(checkpoints[0]["data"].value("checkpoint", 0), 1);
  EXPECT_EQ(SyncEntries("UpdateUserMission").size(), 1u);
  EXPECT_EQ(Record("store/starter_pack_check").size(), 1u);
  const auto& info = UserDataManager::SharedInstance().ExtraLoginInfo;
  ASSERT_TRUE(info && info->StarterPack);
  EXPECT_EQ(info->StarterPack->StarterPackID, kPackId) << "the pack the check answered";
  ASSERT_NE(CurrentCar(), nullptr);
  EXPECT_EQ(CurrentCar()->CarID, kCashCar);
}

TEST_F(ShowroomPackAndClaimTest, ATutorialClaimNoMissionListensForStaysInTheShowroom) {
  ScreenQueries::Get().IsTutorialActive = [] { return true; };
  missionfixture::Load(StaticDataLibraryManager::SharedInstance().MissionTaskLibrary(),
                       std::vector<MiniDataTypes::MiniMissionTask>{missionfixture::TaskRow(70, "SomethingElse", {})});
  StaticDataManager::SharedInstance().CreateMissions();
  auto user = OpenOnPrize(kTutorialMission, true);
  const size_t cars = user->Cars.size();
  ConfirmClaim();
  engine->RunFor(0.5);
  EXPECT_EQ(State(), "Tutorial");
  EXPECT_EQ(user->Cars.size(), cars);
  EXPECT_NE(nav().CurrentScene(), UnityScenes::kGarage);
}

TEST_F(ShowroomPackAndClaimTest, CancellingAClaimReturnsToTheClaimShowroom) {
  OpenOnPrize(kPrizeMission, true);
  ASSERT_TRUE(TapObject(view->claimButton.Get()->gameObject()));
  ASSERT_TRUE(TapObject(TopAlert()->CancelButton.Get()->gameObject()));
  EXPECT_EQ(State(), "ShowroomClaim");
  engine->RunFor(0.5);
  EXPECT_TRUE(SyncEntries("UpdateUserMission").empty());
}

}  // namespace
}  // namespace showroomtest
