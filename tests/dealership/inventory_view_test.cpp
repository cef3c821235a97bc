// The inventory screen over the sample catalogue, its items on both sides of the game-server
// double: the rows with the slot entry (and none at the largest size), the choice of car for an
// item (the current car kept, the aero lock, a catalogue car previewed with apply disabled), the
// cover fading only for its own load and the car detail inert meanwhile; applying a part,
// claiming a car from its pieces and using it now, selling from the overflow, buying slots with
// exact gems up to the last size and without enough; a car purchase the double refuses; the
// overflow vanishing on the virtual clock; the cells and the item picture; the automatic claim's
// popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "api/vc_web_constants.h"
#include "app/unity/unity_comm_manager.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_loading_texts.h"
#include "dealership/inventory/inventory_cells.h"
#include "dealership/inventory/inventory_neighbours.h"
#include "dealership/inventory/inventory_texts.h"
#include "dealership/inventory/inventory_view.h"
#include "engine/system_info.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "model/inventory_item.h"
#include "model/inventory_item_kinds.h"
#include "model/user_engine.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/inventory_manager.h"
#include "tests/dealership/showroom_double_fixture.h"
#include "tests/engine/ui/tap_widget.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_event_button.h"

namespace showroomtest {
namespace {

namespace T = InventoryScreenTexts;
using Kind = Item::AwardableEnum;

// Sample catalogue: part 1008 "Sport Bumper" fits car 1, 1001 "Carbon Hood" car 2, the 11xx
// brakes one car each; car 7 is built from 20 pieces; inventory sizes 10, 15 (20 gems), 20 (40)
// and 30 (80).
constexpr int32_t kBumperForCar1 = 1008;
constexpr int32_t kHoodForCar2 = 1001;
constexpr int32_t kPieceCar = 7;
constexpr int32_t kPiecesNeeded = 20;

// Stands in for the automatic claim: a test sets claiming before it opens the screen, and shown
// keeps the states of the requested popups in order, so a test can tell both how many popups were
// asked for and which ones.
struct AutoClaimDouble : InventoryAutoClaimService {
  bool claiming = false;
  std::vector<TorvikConstants::TurfWarClaimHandledState> shown;
  bool IsClaiming() override { return claiming; }
  UIView* ShowAutoClaimPopup(TorvikConstants::TurfWarClaimHandledState state, const std::any* /*rewards*/) override {
    shown.push_back(state);
    // A real view comes back, built from a registered class name, so the caller gets an object it
    // can go on to present.
    return NavigationCommander::SharedInstance().UIViewFromClassName(NavigationCommander::kActivityViewClassName);
  }
};

// The test decides through rewardsHoldItems whether finished rewards count as holding tokens or
// items, so the rewards value itself is ignored and can be anything.
struct StoreDouble : InventoryStoreService {
  bool rewardsHoldItems = false;
  int boxesOpened = 0;
  void LoadMysteryBoxController(int32_t /*boxId*/) override { ++boxesOpened; }
  bool RewardsHoldTokensOrItems(const std::any& /*rewards*/) override { return rewardsHoldItems; }
};

// Each test builds the same world twice, once in the double's state store and once in the client's
// User, and then drives the screen. The helpers below keep the two sides equal; a test that wants
// them to disagree changes only one side afterwards.
class InventoryViewTest : public ShowroomDoubleFixture {
 protected:
  InventoryViewTest() : ShowroomDoubleFixture("inventory-device") {}
  void SetUp() override {
    ShowroomDoubleFixture::SetUp();
    RegisterInventoryView();
    // The piece count is set in the double before any test runs, so that the 20 rows the claim
    // test seeds are exactly enough to build the car.
    server->WithState([&](devserver::StateStore& state) { state.SetCarPiecesRequired(kPieceCar, kPiecesNeeded); });
    user = std::make_shared<User>();
    user->UserID = userId;
    network.userID = userId;
    // The manager gets the same shared object that the fixture keeps, so a later change through
    // user is seen by the screen, and a purchase or sale made by the screen can be read back from
    // user.
    UserDataManager::SharedInstance().SetUser(user);
  }
  void TearDown() override {
    // The screen goes first, while the managers and the server it uses still exist. A test that
    // destroys the screen itself must set view to nullptr, or this line would follow a dangling
    // pointer.
    if (view) GameObject::DestroyImmediate(view->gameObject());
    InventoryManager::OnApplicationQuit();
    ShowroomDoubleFixture::TearDown();
  }

  // An owned car on both sides; the first one made is current.
  std::shared_ptr<UserCar> OwnCar(int32_t carId) {
    int64_t id = 0;
    // The double hands out the id and the client car takes it over, so a request that names the
    // car means the same car on both sides.
    server->WithState([&](devserver::StateStore& state) { id = state.AddCar(userId, carId, 1); });
    auto car = std::make_shared<UserCar>();
    car->UserCarID = static_cast<int32_t>(id);
    car->CarID = carId;
    car->BodyColorID = 1;
    car->UserEngine = std::make_shared<UserEngine>();
    car->User = user;
    user->Cars.push_back(car);
    // Zero stands for no current car. With OwnCar(2) followed by OwnCar(1), car 2 is current; a
    // test that sets the id back to 0 makes the next owned car the current one.
    if (user->CurrentUserCarID == 0) user->CurrentUserCarID = car->UserCarID;
    return car;
  }
  void Balances(int32_t coins, int32_t gems) {
    server->WithState([&](devserver::StateStore& state) { state.Charge(userId, coins, gems); });
    user->SetCoins(coins);
    user->SetPoints(gems);
  }
  // Inventory rows on both sides (same ids), each aged so many seconds; the slots on both sides.
  void Inventory(const std::vector<std::pair<Kind, int32_t>>& rows, int32_t slots = 20,
                 const std::vector<int64_t>& ages = {}) {
    // The client gets a whole new inventory at each call, while the double has the rows added to
    // those it already holds. After a second call for the same user the double can therefore hold
    // more rows than the screen shows.
    auto inventory = std::make_shared<UserInventory>();
    inventory->Limit = slots;
    inventory->Inventory.emplace();
    // One reading of the clock serves all rows, so their ages differ by exactly the seconds asked
    // for and not by the time the loop takes.
    const auto now = GameTimer::SharedInstance().GetDateTime();
    for (size_t i = 0; i < rows.size(); ++i) {
      // Rows past the end of ages count as just added: with three rows and ages {0, 10}, the third
      // row gets age 0.
      const auto added = now - std::chrono::seconds(i < ages.size() ? ages[i] : 0);
      auto row = std::make_shared<UserInventoryItem>();
      server->WithState([&](devserver::StateStore& state) {
        // The double's item id becomes the client row's id, which lets a sale or an apply sent by
        // the screen find the matching row. The double takes the date as seconds since the epoch,
        // computed from the same instant the client row stores.
        row->Id = state
                      .AddInventoryItem(userId, static_cast<int64_t>(rows[i].first), rows[i].second,
                                        std::chrono::duration<double>(added.time_since_epoch()).count())
                      .itemId;
        state.SetInventoryLimit(userId, slots);
      });
      row->DateAdded = added;
      Item item;
      item.SetItemType(rows[i].first);
      item.SetReferenceID(rows[i].second);
      row->SetInventoryItem(item);
      inventory->Inventory->push_back(row);
    }
    user->SetInventory(inventory);
    // The manager is shut down after the new inventory is in place and before the screen opens, so
    // that nothing it worked out from an earlier inventory is carried into the next screen.
    InventoryManager::OnApplicationQuit();
  }
  // A failed ASSERT leaves only this helper, not the test that called it. The three frames at the
  // end let the screen lay out its rows before a test reads them.
  void Open() {
    view = Make<InventoryView>(InventoryView::kClassName);
    ASSERT_NE(view, nullptr);
    view->Initialize();
    view->Show();
    engine->RunFrames(3);
  }
  // The index counts displayed entries, not inventory rows: equal items share one entry, and the
  // slot entry is counted too. The first match wins, and -1 means the item is not shown.
  int IndexOf(Kind kind, int32_t referenceId) const {
    const auto& items = view->DisplayedItems();
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i]->ItemType() == kind && items[i]->ReferenceID() == referenceId) return static_cast<int>(i);
    }
    return -1;
  }
  // Goes through the screen's own selection handler, as a tap on a cell would, and then runs two
  // frames so that panels and the car strip have settled.
  void Select(Kind kind, int32_t referenceId) {
    const int index = IndexOf(kind, referenceId);
    ASSERT_GE(index, 0);
    view->OnInventoryItemSelected(index);
    engine->RunFrames(2);
  }
  // Plays the part of the scene reporting a finished car load. The definition carries no object,
  // only the request id, which the screen compares with the load it is waiting for.
  static void PostCarLoaded(int32_t requestId) {
    auto definition = std::make_shared<CarDefinition>(nullptr);
    definition->requestId = requestId;
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(CarLoadedNotification, definition);
  }
  // Asks for activity in the whole hierarchy, so a group that is itself switched on but sits under
  // a hidden parent counts as not shown. An empty handle counts as not shown as well.
  bool Shown(const Handle<GameObject>& object) const { return object.Get() && object.Get()->activeInHierarchy(); }
  template <class C>
  bool Shown(const Handle<C>& component) const {
    return component.Get() && component.Get()->gameObject()->activeInHierarchy();
  }
  // Counts single rows in the double, where two equal bumpers are two, unlike the screen's list,
  // where they are one entry.
  size_t DoubleRows() {
    size_t rows = 0;
    server->WithState([&](devserver::StateStore& state) { rows = state.InventoryItems(userId).size(); });
    return rows;
  }
  int64_t DoubleCoins() {
    // Starts at -1, which no expected balance equals, so a player the double does not know makes
    // the comparison fail instead of passing as 0 coins.
    int64_t coins = -1;
    server->WithState([&](devserver::StateStore& state) {
      if (const auto player = state.Player(userId)) coins = player->coins;
    });
    return coins;
  }
  // Confirms the top alert and waits until no spinner is open.
  void ConfirmAndWait() {
    JUVAlertView* alert = TopAlert();
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(TapObject(alert->SubmitButton.Get()->gameObject()));
    // Waiting for the spinner to close covers the whole exchange with the double; the frames after
    // it let the screen refresh before the test looks at it.
    ASSERT_TRUE(RunUntil([] { return !SpinnerOpen(); }));
    engine->RunFrames(3);
  }

  std::shared_ptr<User> user;
  InventoryView* view = nullptr;
  StoreDouble store;
  AutoClaimDouble autoClaim;
  // Members are destroyed in reverse order of declaration, so the two installations must stay
  // below the doubles they refer to: each is taken out of its slot before the double behind it is
  // gone.
  SlotInstallation<InventoryStoreService> storeSlot = InventoryStore::InstallScoped(store);
  SlotInstallation<InventoryAutoClaimService> autoClaimSlot = InventoryAutoClaim::InstallScoped(autoClaim);
};

TEST_F(InventoryViewTest, NineEntriesMakeThreeRowsWithTheSlotEntryLastAndNoneAtTheLargestSize) {
  OwnCar(1);
  // Nine rows give eight item entries, because the two bumpers merge, and the slot entry makes
  // nine. At four cells a row that is 4 + 4 + 1, so three rows with one used cell in the last.
  Inventory({{Kind::CarPart, 1101}, {Kind::CarPart, 1102}, {Kind::CarPart, 1103}, {Kind::CarPart, 1105},
             {Kind::CarPart, kBumperForCar1}, {Kind::CarPart, kBumperForCar1}, {Kind::CarPart, kHoodForCar2},
             {Kind::Paint, 3}, {Kind::CarPiece, kPieceCar}},
            10);
  Open();
  ASSERT_EQ(view->DisplayedItems().size(), 9u) << "the two bumpers are one entry";
  EXPECT_EQ(view->DisplayedItems().back()->ItemType(), Kind::InventorySlot);
  EXPECT_EQ(view->NumberOfViews(), 3);
  InventoryRowView* last = view->RowAt(2);
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->Cells[0]->gameObject()->activeSelf());
  EXPECT_TRUE(last->Cells[0]->BuySlotGroup->activeSelf());
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(last->Cells[static_cast<size_t>(i)]->gameObject()->activeSelf()) << i;
  // The bumpers were seeded after four brakes yet stand in the third cell, so the list has an
  // order of its own and a test must not take a row's position in the seed for its index on
  // screen. The 2 is the number of merged rows.
  EXPECT_EQ(view->RowAt(0)->Cells[2]->NameLabel->text(), "Sport Bumper (2)");
  EXPECT_FALSE(view->SelectedItem());
  EXPECT_TRUE(Shown(view->EmptyPanel)) << "nothing chosen and no overflow";

  view->OnDestroy();
  GameObject::DestroyImmediate(view->gameObject());
  Inventory({{Kind::CarPart, 1101}}, 30);
  Open();
  ASSERT_EQ(view->DisplayedItems().size(), 1u) << "30 slots is the largest size: nothing more to buy";
}

TEST_F(InventoryViewTest, APartLoadsOnTheCarItFitsTheCoverFadesOnlyForThatLoadAndTheSameItemTwiceDoesNothing) {
  auto first = OwnCar(2);  // current
  // The order of the two calls matters: car 2 is made first and is therefore current, and the
  // bumper does not fit it, so the screen has to move to car 1.
  auto fits = OwnCar(1);
  Inventory({{Kind::CarPart, kBumperForCar1}, {Kind::CarPart, 1101}});
  Open();
  ASSERT_EQ(view->SelectedCar()->UserCarID, first->UserCarID);
  Select(Kind::CarPart, kBumperForCar1);
  ASSERT_TRUE(view->SelectedCar());
  EXPECT_EQ(view->SelectedCar()->UserCarID, fits->UserCarID) << "the current car cannot take it: the one that can";
  EXPECT_FALSE(view->PreviewedCar());
  // -1 means that no load is pending. The id is kept here because the screen forgets it once the
  // matching car has arrived.
  const int32_t request = view->CarLoadRequest();
  ASSERT_NE(request, -1);
  EXPECT_FLOAT_EQ(view->CarCover->alpha(), 1.0f);
  EXPECT_TRUE(Shown(view->ApplyButton));
  EXPECT_TRUE(view->ApplyButton->enabled());
  EXPECT_EQ(view->CarStrip->Cars().size(), 1u);

  ASSERT_TRUE(testsupport::TapWidget(*engine, view->CarDetailButton));
  engine->RunFrames(2);
  EXPECT_EQ(nav().CurrentOverlayView(), nullptr) << "car detail does nothing while the car loads";
  // An id that was never asked for stands for a late answer to some other load. The wait of 1.2
  // seconds after it is as long as the one that completes the fade further down, so a fade started
  // by mistake would show.
  PostCarLoaded(request + 50);
  engine->RunFor(1.2);
  EXPECT_EQ(view->CarLoadRequest(), request);
  EXPECT_FLOAT_EQ(view->CarCover->alpha(), 1.0f) << "another request's car leaves the cover";
  PostCarLoaded(request);
  // The request is cleared as soon as the notification is handled, before the fade has run, so the
  // end of loading and the end of the fade are two separate moments.
  EXPECT_EQ(view->CarLoadRequest(), -1);
  engine->RunFor(1.2);
  EXPECT_NEAR(view->CarCover->alpha(), 0.0f, 1e-3);

  // The handler is called directly and no frames are run: a new load would have replaced the -1 at
  // once.
  view->OnInventoryItemSelected(IndexOf(Kind::CarPart, kBumperForCar1));
  EXPECT_EQ(view->CarLoadRequest(), -1) << "the same item again changes nothing";
}

TEST_F(InventoryViewTest, AnItemNoOwnedCarTakesPreviewsItsCatalogueCarWithApplyDisabledAndTheAeroLockSkipsParts) {
  auto car = OwnCar(1);
  // Car 1 is owned and is the car the bumper fits, so only the lock can keep it from being chosen.
  // Without this line the first pass of the loop would select the owned car and preview nothing.
  car->IsAeroLocked = true;
  Inventory({{Kind::CarPart, kBumperForCar1}, {Kind::CarPart, kHoodForCar2}});
  Open();
  for (const int32_t part : {kBumperForCar1, kHoodForCar2}) {
    Select(Kind::CarPart, part);
    ASSERT_TRUE(view->PreviewedCar()) << part;
    // The bumper previews car 1 from the catalogue even though the player owns a car 1, and the
    // hood previews car 2, which the player does not own. A previewed car and a selected car
    // exclude each other in both passes.
    EXPECT_EQ(view->PreviewedCar()->CarID(), part == kBumperForCar1 ? 1 : 2);
    EXPECT_FALSE(view->SelectedCar());
    EXPECT_TRUE(Shown(view->BuyCarPanel));
    EXPECT_FALSE(view->ApplyButton->enabled()) << "nothing to apply to a car not owned";
    ASSERT_TRUE(view->CarStrip->NotOwned());
    // The strip draws its cell for the catalogue car in the following frames, so the label can be
    // read only after they have run.
    engine->RunFrames(2);
    auto* cell = view->CarStrip->List->itemContainer()->GetChild(0)->gameObject()->GetComponent<InventoryCarCell>();
    EXPECT_EQ(cell->StatusLabel->text(), T::NotOwnedKey);
  }
}

TEST_F(InventoryViewTest, AnAppliedPartLeavesTheInventoryOnBothSidesAndIsOnTheCar) {
  auto car = OwnCar(1);
  Inventory({{Kind::CarPart, kBumperForCar1}, {Kind::CarPart, 1101}});
  Open();
  Select(Kind::CarPart, kBumperForCar1);
  ASSERT_TRUE(TapObject(view->ApplyButton->gameObject()));
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  // The question is a view placed inside the alert, so it is looked up by type; passing true also
  // finds it while it is inactive.
  auto contents = alert->gameObject()->GetComponentsInChildren<ApplyInventoryItemConfirmationView>(true);
  ASSERT_EQ(contents.size(), 1u);
  EXPECT_EQ(contents.front()->TextLabel->text(), T::ApplyQuestionKey);
  ConfirmAndWait();
  EXPECT_EQ(DoubleRows(), 1u);
  bool onCar = false;
  server->WithState([&](devserver::StateStore& state) {
    // The double keeps a fitted part as an item under the car's id, which is why the lookup uses
    // the id shared by both sides and not the catalogue id.
    onCar = state.Item(car->UserCarID, "CarUpgradePart", kBumperForCar1).has_value();
  });
  EXPECT_TRUE(onCar);
  EXPECT_EQ(IndexOf(Kind::CarPart, kBumperForCar1), -1);
  // One brake is left, and the slot entry follows it because 20 slots are below the largest size
  // of 30.
  EXPECT_EQ(view->DisplayedItems().size(), 2u);
  EXPECT_FALSE(view->SelectedItem()) << "the refresh chooses nothing";
}

TEST_F(InventoryViewTest, EnoughPiecesAreClaimedAsACarAndUseItNowMakesItCurrent) {
  auto car = OwnCar(1);
  // The parentheses choose the constructor that repeats one value: 20 rows, each a single piece of
  // car 7. On screen they are one entry, so one selection stands for all of them.
  Inventory(std::vector<std::pair<Kind, int32_t>>(kPiecesNeeded, {Kind::CarPiece, kPieceCar}));
  Open();
  Select(Kind::CarPiece, kPieceCar);
  EXPECT_TRUE(Shown(view->CarPiecePanel));
  EXPECT_FALSE(Shown(view->NeedMoreGroup));
  EXPECT_TRUE(view->ApplyButton->enabled());
  ASSERT_TRUE(TapObject(view->ApplyButton->gameObject()));
  ConfirmAndWait();
  // The claim uses up all 20 rows, so the double has none left while the client has gained one
  // car.
  EXPECT_EQ(DoubleRows(), 0u);
  ASSERT_EQ(user->Cars.size(), 2u);
  const int32_t built = user->Cars.back()->UserCarID;
  EXPECT_EQ(user->Cars.back()->CarID, kPieceCar);
  JUVAlertView* result = TopAlert();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->gameObject()->GetComponentsInChildren<CarClaimedResultView>(true).size(), 1u);
  // Building the car does not make it current; that happens only when the result alert is
  // confirmed below. The check sits between the two steps to keep them apart.
  EXPECT_EQ(user->CurrentUserCarID, car->UserCarID);
  ASSERT_TRUE(TapObject(result->SubmitButton.Get()->gameObject()));
  EXPECT_EQ(user->CurrentUserCarID, built);
}

TEST_F(InventoryViewTest, SellingFromTheOverflowSellsTheOverflowRow) {
  OwnCar(1);
  Balances(100, 0);
  // With two slots the first two rows stay in the inventory, and the last two, 1103 and 1105, are
  // the overflow.
  Inventory({{Kind::CarPart, 1101}, {Kind::CarPart, 1102}, {Kind::CarPart, 1103}, {Kind::CarPart, 1105}}, 2);
  Open();
  ASSERT_TRUE(testsupport::TapWidget(*engine, view->OverflowNoticeButton));
  engine->RunFrames(2);
  ASSERT_EQ(view->mode(), InventoryView::kOverflowMode);
  ASSERT_EQ(view->DisplayedItems().size(), 2u);
  // Entering the overflow chooses its first entry, unlike the inventory, which opens with nothing
  // chosen.
  EXPECT_EQ(view->SelectedIndex(), 0);
  EXPECT_TRUE(Shown(view->OverflowPanel));
  // Index 1 in this mode is part 1105, the fourth row. Were the index applied to the whole
  // inventory, it would sell 1102 instead, which the list of remaining rows below would reveal.
  view->OnInventoryItemSelected(1);
  // The price is read before the sale, because the sold item leaves the list and the selection
  // changes with it.
  const int32_t price = view->SelectedItem()->ItemPrice();
  ASSERT_TRUE(TapObject(view->SellButton->gameObject()));
  ASSERT_TRUE(TapObject(TopAlert()->SubmitButton.Get()->gameObject()));
  // Checked without running a frame: the client has already credited the price while the request
  // is still on its way. The double's coins are compared only after its row has gone.
  EXPECT_EQ(user->Coins(), 100 + price);
  ASSERT_TRUE(RunUntil([&] { return DoubleRows() == 3; }));
  std::vector<int64_t> left;
  server->WithState([&](devserver::StateStore& state) {
    for (const auto& row : state.InventoryItems(userId)) left.push_back(row.referenceId);
  });
  EXPECT_EQ(left, (std::vector<int64_t>{1101, 1102, 1103})) << "the second overflow row, not the second entry";
  EXPECT_EQ(DoubleCoins(), 100 + price) << "the server credits the sale too";
  EXPECT_EQ(view->mode(), InventoryView::kOverflowMode);
  EXPECT_EQ(view->DisplayedItems().size(), 1u);
}

// The client credits a sale before the answer; the server credits the same price, so the two
// balances stay equal for every kind the inventory holds.
TEST_F(InventoryViewTest, EachKindSellsForTheSameCashOnBothSides) {
  OwnCar(1);
  Balances(100, 0);
  const std::vector<std::pair<Kind, int32_t>> rows = {
      {Kind::CarPart, 1007}, {Kind::EnginePart, 2001}, {Kind::Paint, 2},
      {Kind::Wheel, 1},      {Kind::PartPackage, 1},   {Kind::CarPiece, kPieceCar}};
  Inventory(rows);
  Open();
  for (size_t sold = 1; sold <= rows.size(); ++sold) {
    // Index 0 is chosen each time because the list closes up after a sale. The order of the kinds
    // does not matter: after six passes each of the six rows has been sold once.
    view->OnInventoryItemSelected(0);
    const auto item = view->SelectedItem();
    ASSERT_NE(item, nullptr);
    const int kind = static_cast<int>(item->ItemType());
    const int32_t before = user->Coins();
    const int32_t price = item->ItemPrice();
    EXPECT_GT(price, 0) << "kind " << kind;
    ASSERT_TRUE(TapObject(view->SellButton->gameObject())) << "kind " << kind;
    ASSERT_TRUE(TapObject(TopAlert()->SubmitButton.Get()->gameObject())) << "kind " << kind;
    // Six rows less the number sold so far: after the second sale the double must hold four. Only
    // then are the two balances comparable, since the client is credited earlier than the double.
    ASSERT_TRUE(RunUntil([&] { return DoubleRows() == rows.size() - sold; })) << "kind " << kind;
    EXPECT_EQ(user->Coins(), before + price) << "kind " << kind;
    EXPECT_EQ(DoubleCoins(), user->Coins()) << "kind " << kind;
  }
}

TEST_F(InventoryViewTest, SlotsAreBoughtWithExactGemsTheLastSizeLeavesNoSlotEntryAndTooFewGemsSendNothing) {
  OwnCar(1);
  // One gem short of the price of 80, the closest case that must still be turned down.
  Balances(0, 79);
  Inventory({{Kind::CarPart, 1101}}, 25);  // five more make 30, the largest size, for 80 gems
  Open();
  // The slot entry is the last one displayed; with a single part in the list its index is 1.
  const int slot = static_cast<int>(view->DisplayedItems().size()) - 1;
  view->OnInventoryItemSelected(slot);
  EXPECT_TRUE(Shown(view->BuySlotPanel));
  EXPECT_EQ(view->BuySlotPriceLabel->text(), "80");
  ASSERT_TRUE(testsupport::TapWidget(*engine, view->UpgradeInventoryButton));
  engine->RunFrames(2);
  ASSERT_NE(TopAlert(), nullptr);
  EXPECT_EQ(TopAlert()->MessageLabelNoTitle->text(), T::NotEnoughGemsKey);
  ASSERT_TRUE(TapObject(TopAlert()->CancelButton.Get()->gameObject()));
  // A few frames give a request sent by mistake the time to reach the double's record before that
  // record is expected to be empty.
  engine->RunFrames(5);
  EXPECT_TRUE(Record(std::string(VCWebPaths::InventorySlot)).empty()) << "too few gems never reach the server";

  Balances(0, 80);
  ASSERT_TRUE(testsupport::TapWidget(*engine, view->UpgradeInventoryButton));
  engine->RunFrames(2);
  ASSERT_NE(TopAlert(), nullptr);
  EXPECT_EQ(Body(*TopAlert())->AmountLabel->text(), "80");
  ASSERT_TRUE(TapObject(TopAlert()->SubmitButton.Get()->gameObject()));
  // The gems are gone and the capacity is 30 before any frame runs, so the client books the
  // purchase first; the wait below is for the double to reach the same size.
  EXPECT_EQ(user->Points(), 0);
  EXPECT_EQ(InventoryManager::SharedInstance().GetInventoryCapacity(), 30);
  ASSERT_TRUE(RunUntil([&] {
    int64_t slots = 0;
    server->WithState([&](devserver::StateStore& state) { slots = state.InventoryLimit(userId); });
    return slots == 30;
  }));
  // Exactly one request over both attempts, so the refused one did not slip through late.
  EXPECT_EQ(Record(std::string(VCWebPaths::InventorySlot)).size(), 1u);
  EXPECT_EQ(view->DisplayedItems().size(), 1u) << "no slot entry at the largest size";
  EXPECT_FALSE(view->SelectedItem()) << "the index past the list chooses nothing";
}

TEST_F(InventoryViewTest, OverflowItemsVanishAtTheCountdownTickAndAtTheExpiryTimer) {
  OwnCar(1);
  const int64_t day = 24 * 3600;
  // An overflow item lasts one day, so with one slot the second row has 3 seconds left and the
  // third has 6. The first row fills the slot and is not subject to the countdown.
  Inventory({{Kind::CarPart, 1101}, {Kind::CarPart, 1102}, {Kind::CarPart, 1103}}, 1, {0, day - 3, day - 6});
  Open();
  EXPECT_TRUE(view->OverflowTimerRunning());
  ASSERT_TRUE(testsupport::TapWidget(*engine, view->OverflowNoticeButton));
  engine->RunFrames(2);
  ASSERT_EQ(view->DisplayedItems().size(), 2u);
  EXPECT_TRUE(view->PanelTimerRunning());
  // 4.5 seconds lies between the two expiry times, so part 1102 must be gone and part 1103 must
  // remain.
  engine->RunFor(4.5);
  EXPECT_EQ(view->mode(), InventoryView::kOverflowMode);
  ASSERT_EQ(view->DisplayedItems().size(), 1u) << "the first to expire is gone at the tick";
  EXPECT_EQ(view->DisplayedItems().front()->ReferenceID(), 1103);
  ASSERT_TRUE(testsupport::TapWidget(*engine, view->BackButton));
  engine->RunFrames(2);
  EXPECT_EQ(view->mode(), InventoryView::kInventoryMode);
  EXPECT_TRUE(Shown(view->OverflowNotice));
  // Together with the 4.5 seconds before, this passes the 6 seconds of part 1103. The screen is
  // back in the inventory by now, so the removal cannot come from the overflow panel's own
  // countdown.
  engine->RunFor(3.0);
  EXPECT_FALSE(InventoryManager::SharedInstance().HasOverflowItems()) << "the expiry timer removed the last one";
  EXPECT_FALSE(view->OverflowTimerRunning());
  EXPECT_TRUE(Shown(view->EmptyPanel));
}

TEST_F(InventoryViewTest, ACarPurchaseTheDoubleRefusesShowsTheMappedError) {
  OwnCar(1);
  Inventory({{Kind::CarPart, kHoodForCar2}});
  Open();
  Select(Kind::CarPart, kHoodForCar2);
  ASSERT_TRUE(view->PreviewedCar());
  // The client believes in cash and gems the double does not hold (car 2's class is not yet
  // won, so it sells for gems).
  user->SetCoins(1'000'000);
  // Only the client's balances are raised. Its own check for enough money therefore passes and the
  // request is sent, which is what brings out the double's refusal.
  user->SetPoints(1'000'000);
  ASSERT_TRUE(testsupport::TapWidget(*engine, view->BuyCarButton));
  engine->RunFrames(2);
  ASSERT_NE(TopAlert(), nullptr);
  ASSERT_TRUE(TapObject(TopAlert()->SubmitButton.Get()->gameObject()));
  EXPECT_TRUE(view->PurchaseSpinner());
  // The spinner must close after a refusal too; the frames that follow let the error alert appear
  // on top.
  ASSERT_TRUE(RunUntil([&] { return !view->PurchaseSpinner(); }));
  engine->RunFrames(3);
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_NE(alert->TitleLabel->text(), "");
}

// A wheel offers the sizes its catalogue rows spread for the selected car; the car strip redraws
// when a delivery ends; the list and strip panels follow a screen change while the screen lives.
TEST_F(InventoryViewTest, AWheelOffersItsRowsSizesTheStripFollowsADeliveryAndThePanelsTheScreen) {
  // Cars with unlocked wheels on (the strip lists the cars a wheel can go on).
  const auto wheels = [](UserCar& car, std::vector<std::shared_ptr<UserWheel>> owned) {
    car.WheelAndTireConfiguration = std::make_shared<WheelAndTireConfiguration>();
    car.WheelAndTireConfiguration->InstalledWheels = std::make_shared<UserWheel>();
    car.WheelAndTireConfiguration->InstalledWheels->Locked = false;
    car.WheelAndTireConfiguration->OwnedWheelsList = std::move(owned);
  };
  auto owned = std::make_shared<UserWheel>();
  owned->WheelID = 4002;
  owned->Diameter = 17;
  wheels(*OwnCar(1), {owned});
  const std::shared_ptr<UserCar> delivering = OwnCar(2);
  wheels(*delivering, {});
  // The delivery ends ten minutes after the client's present time, far beyond the few frames run
  // here, so it can end only when the test ends it.
  delivering->DeliveredDate = GameTimer::SharedInstance().GetTime() + 600.0;
  Inventory({{Kind::Wheel, 1}});  // wheel reward 1 is wheel 4002
  Open();
  // The row was seeded with reward 1, but the displayed item gives the wheel's own id as its
  // reference, so the lookup has to use 4002.
  Select(Kind::Wheel, 4002);
  ASSERT_TRUE(view->SelectedCar());
  EXPECT_EQ(view->SelectedCar()->CarID, 1);
  // Wheel 4002's row for car 1 spreads four steps from 16 to 19 inches; 17 is owned already.
  EXPECT_EQ(view->WheelSizes(), (std::vector<int32_t>{16, 18, 19}));

  InventoryCarCycler* strip = view->CarStrip.Get();
  ASSERT_NE(strip, nullptr);
  const auto statusOf = [&](int32_t userCarId) -> std::string {
    // Only active cells are searched, and a cell is matched to its car through its index. An index
    // outside the list of cars belongs to no car and is skipped.
    for (auto* cell : strip->List->itemContainer()->gameObject()->GetComponentsInChildren<InventoryCarCell>(false)) {
      const int index = cell->GetCellIndex();
      if (index >= 0 && static_cast<size_t>(index) < strip->Cars().size() &&
          strip->Cars()[static_cast<size_t>(index)].UserCarID() == userCarId) {
        return cell->StatusLabel->text();
      }
    }
    return "<no cell>";
  };
  engine->RunFrames(2);
  EXPECT_EQ(statusOf(delivering->UserCarID), T::InDeliveryKey);
  delivering->DeliveredDate = 0;
  // Changing the date alone tells the strip nothing; the notification is what makes it draw its
  // cells again.
  NSNotificationCenter::DefaultCenter().PostNotification(std::string(T::CarDeliveredNotification));
  engine->RunFrames(2);
  EXPECT_NE(statusOf(delivering->UserCarID), T::InDeliveryKey);

  UIPanel* listPanel = view->ItemList->gameObject()->GetComponent<UIPanel>();
  UIPanel* stripPanel = strip->List->gameObject()->GetComponent<UIPanel>();
  ASSERT_TRUE(listPanel && stripPanel);
  // In the clip region z is the width and w the height. Both are kept from before the change,
  // because the list must keep its height while the strip must grow.
  const float listHeight = listPanel->baseClipRegion.w, stripWidth = stripPanel->baseClipRegion.z;
  // A wider screen (the UI keeps its height and grows in width), as the UI camera reports it.
  ::Screen::SetResolution(::Screen::width() + 600, ::Screen::height());
  NavigationCommander::SharedInstance().InvalidateScreenDimensions();
  engine->RunFrames(2);
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  EXPECT_FLOAT_EQ(listPanel->baseClipRegion.w, screen.y - InventoryView::kListHeightMargin);
  EXPECT_FLOAT_EQ(stripPanel->baseClipRegion.z, screen.x - InventoryView::kStripWidthMargin);
  EXPECT_FLOAT_EQ(listPanel->baseClipRegion.w, listHeight);
  EXPECT_GT(stripPanel->baseClipRegion.z, stripWidth);
  // The screen is destroyed before the size is changed back, so that the second change happens
  // with its handlers gone. The panel and strip pointers taken above are invalid from here on.
  GameObject::DestroyImmediate(view->gameObject());
  view = nullptr;
  ::Screen::SetResolution(::Screen::width() - 600, ::Screen::height());
  NavigationCommander::SharedInstance().InvalidateScreenDimensions();  // no handler of the gone screen runs
  engine->RunFrames(2);
}

// The mission reports of a bought car (it becomes the current car): the purchase always; then
// the queue is started while the car is in delivery, else the class report is queued too.
TEST_F(InventoryViewTest, ABoughtPreviewedCarQueuesItsReportsAndStartsTheQueueOnlyForACarInDelivery) {
  // Writes each call as one line of text in the order it arrives, so a single comparison checks
  // event, class, award value and sequence together. The arguments left out of the line are not
  // checked.
  struct Reports : PlayerMissionQueueService {
    std::vector<std::string> calls;
    void QueueMissionNotification(const std::string& eventName, int32_t carClassID, const std::string&, float,
                                  int32_t, int32_t awardBaseValue) override {
      calls.push_back(eventName + " " + std::to_string(carClassID) + " " + std::to_string(awardBaseValue));
    }
    void StartMissionQueue() override { calls.push_back("start"); }
  };
  // The double's clock only moves forward: first two hours behind the client's, then aligned.
  for (const bool inDelivery : {false, true}) {
    SCOPED_TRACE(inDelivery ? "in delivery" : "already delivered");
    // The double dates the delivery on its clock, the client counts it down on its own: aligned,
    // the hour's delivery runs; with the double two hours behind, the date has already passed.
    server->AdvanceClock(GameTimer::SharedInstance().GetTime() - (inDelivery ? 0.0 : 7200.0) -
                         server->ServerTime());
    Reports reports;
    const SlotInstallation<PlayerMissionQueueService> installed = PlayerMissionQueue::InstallScoped(reports);
    // The car's class campaign is done, so the car goes for its cash price: it has no gem price,
    // and the double sells a car only at its price in the currency asked for.
    struct CampaignDone : PlayerService {
      PlayerService* inner = nullptr;
      int32_t Coins() override { return inner->Coins(); }
      int32_t Points() override { return inner->Points(); }
      bool HasCompletedCampaignClass(const CarClass& /*carClass*/) override { return true; }
    } done;
    done.inner = &ServiceSlot<PlayerService>::Get();
    const SlotInstallation<PlayerService> campaignDone = ServiceSlot<PlayerService>::InstallScoped(done);
    // The second pass starts from an empty garage: the car bought in the first is dropped, and
    // with the current id at 0 the new car 1 becomes current again. Otherwise car 2 would be owned
    // and there would be nothing to preview.
    user->Cars.clear();
    user->CurrentUserCarID = 0;
    OwnCar(1);
    Balances(30'000, 1'000);  // car 2's class is not yet won: it sells for gems
    Inventory({{Kind::CarPart, kHoodForCar2}});
    Open();
    Select(Kind::CarPart, kHoodForCar2);
    ASSERT_TRUE(view->PreviewedCar());
    // Holding the catalogue car here keeps its price and class readable after the purchase, when
    // the screen no longer previews it.
    const std::shared_ptr<Car> car = view->PreviewedCar();
    ASSERT_TRUE(testsupport::TapWidget(*engine, view->BuyCarButton));
    engine->RunFrames(2);
    ASSERT_NE(TopAlert(), nullptr);
    ASSERT_TRUE(TapObject(TopAlert()->SubmitButton.Get()->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return !view->PurchaseSpinner(); }));
    // What the delivery itself reports (a car delivered at once) comes first; the screen's own
    // reports follow.
    const std::string bought = std::string(T::CarBoughtReport) + " 0 " + std::to_string(car->CoinPrice());
    const auto first = std::find(reports.calls.begin(), reports.calls.end(), bought);
    ASSERT_NE(first, reports.calls.end());
    // Everything from the purchase report to the end is compared as a whole, so an extra report
    // after it fails the test, while reports made before it are left out.
    const std::vector<std::string> own(first, reports.calls.end());
    if (inDelivery) {
      EXPECT_EQ(own, (std::vector<std::string>{bought, "start"}));
    } else {
      // The purchase report carries class 0 and the cash price; the class report carries the car's
      // class and -1 as its award value.
      EXPECT_EQ(own, (std::vector<std::string>{bought, std::string(T::CarClassBoughtReport) + " " +
                                                           std::to_string(car->CarClassID()) + " -1"}));
    }
    // Destroyed inside the pass, while the two services installed above are still in place; they
    // are taken out again when the pass ends.
    GameObject::DestroyImmediate(view->gameObject());
    view = nullptr;
  }
}

TEST_F(InventoryViewTest, TheAutoClaimPopupShowsWhileClaimingAndItsResultRefreshesForItems) {
  OwnCar(1);
  Inventory({{Kind::CarPart, 1101}});
  // Must be set before the screen opens, because the popup for a claim already under way is shown
  // during opening.
  autoClaim.claiming = true;
  Open();
  EXPECT_EQ(view->TurfWarClaimState(), TorvikConstants::TurfWarClaimHandledState::Claiming);
  ASSERT_EQ(autoClaim.shown.size(), 1u);
  store.rewardsHoldItems = true;
  NSNotificationCenter::DefaultCenter().PostNotification(T::TurfWarAutoClaimFinishedNotification);
  EXPECT_EQ(view->TurfWarClaimState(), TorvikConstants::TurfWarClaimHandledState::ClaimFinished);
  ASSERT_EQ(autoClaim.shown.size(), 2u);
  EXPECT_EQ(autoClaim.shown[1], TorvikConstants::TurfWarClaimHandledState::ClaimFinished);
  store.rewardsHoldItems = false;
  // The count goes from 2 to 3 with the started popup, and the finished notification after it adds
  // none, because the rewards now hold nothing to show.
  NSNotificationCenter::DefaultCenter().PostNotification(T::TurfWarAutoClaimStartedNotification);
  NSNotificationCenter::DefaultCenter().PostNotification(T::TurfWarAutoClaimFinishedNotification);
  EXPECT_EQ(autoClaim.shown.size(), 3u) << "no result popup for rewards without tokens or items";
}

TEST_F(InventoryViewTest, ARushOfACarInDeliveryAsksFirstAndWithoutItsDeliveryTimerSendsNothing) {
  OwnCar(1);
  auto delivering = OwnCar(2);
  // The car has a delivery date but no delivery timer was set up for it, and this difference is
  // what the end of the test depends on: the panel counts down, yet confirming the rush has
  // nothing to act on.
  delivering->DeliveredDate = static_cast<double>(kNow + 600);
  Balances(0, 100);
  Inventory({{Kind::CarPart, kHoodForCar2}});
  Open();
  Select(Kind::CarPart, kHoodForCar2);
  ASSERT_TRUE(view->SelectedCar());
  ASSERT_EQ(view->SelectedCar()->UserCarID, delivering->UserCarID);
  EXPECT_TRUE(Shown(view->DeliverCarPanel));
  EXPECT_TRUE(view->PanelTimerRunning()) << "the delivery countdown";
  // The label is kept as text and compared with the amount in the alert, so the test needs no
  // fixed price and holds for a free rush too.
  const std::string rush = view->DeliverCarRushLabel->text();
  ASSERT_TRUE(testsupport::TapWidget(*engine, view->SpeedUpDeliveryButton));
  engine->RunFrames(2);
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr) << "even a free rush asks first";
  EXPECT_EQ(Body(*alert)->AmountLabel->text(), rush);
  // Counted after the alert has opened, so only requests caused by the confirmation would make a
  // difference.
  const size_t requests = server->Requests().size();
  ASSERT_TRUE(TapObject(alert->SubmitButton.Get()->gameObject()));
  engine->RunFrames(5);
  EXPECT_FALSE(view->RushSpinner()) << "no delivery timer: no rush to wait for";
  EXPECT_EQ(server->Requests().size(), requests);
}

TEST_F(InventoryViewTest, LeavingTakesThePreviewedPartOffTheCurrentCar) {
  OwnCar(1);
  Inventory({{Kind::CarPart, kBumperForCar1}});
  Open();
  Select(Kind::CarPart, kBumperForCar1);
  ASSERT_TRUE(view->SelectedItem());
  UnityCommManager& bridge = UnityCommManager::SharedInstance();
  // The selection has already queued requests of its own, so the test compares with the count just
  // before leaving instead of expecting a fixed number.
  const size_t queued = bridge.requestQueue().size();
  view->ViewWillPerformPop();
  EXPECT_GT(bridge.requestQueue().size(), queued) << "the part swap back is asked of the scene";
}

}  // namespace
}  // namespace showroomtest
