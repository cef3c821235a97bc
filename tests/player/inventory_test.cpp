// The inventory manager over the sample catalogue and against the game-server double: the grouped
// slots with the car-piece cap, the overflow and its expiry, slot sizes and prices, claims by
// kind with the double's replies (and bad ones), a claim whose row moved, sales, and the item
// payouts with their absolute balances.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "foundation/game_timer.h"
#include "model/inventory_item.h"
#include "model/inventory_item_kinds.h"
#include "model/item.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_part.h"
#include "player/inventory_manager.h"
#include "player/item_payload_disbursement_helper.h"
#include "records/car_records.h"
#include "tests/player/player_double_fixture.h"
#include "tests/staticdata/mission_records_fixture.h"

namespace {

using Kind = Item::AwardableEnum;
using playertest::Json;

// The tests rely on this id being in the sample part catalogue: the last test fits it straight
// onto the player's car, and claims of it are answered by the double.
constexpr int32_t kPartForCar1 = 1008;
constexpr int32_t kPaint = 3;
// This differs from the car id 1 that the fixture gives the player, so a car put together from
// pieces can be told from the car already owned.
constexpr int32_t kPieceCar = 2;

// A grouped item reduced to plain values, so that a whole list can be compared with == by content
// and order. Comparing the item pointers instead would test identity.
struct Entry {
  Kind kind;
  int32_t referenceID;
  int32_t count;
  bool operator==(const Entry&) const = default;
};

std::vector<Entry> Entries(const InventoryManager::ItemList& items) {
  std::vector<Entry> entries;
  for (const auto& item : items) entries.push_back({item->ItemType(), item->ReferenceID(), item->Count});
  return entries;
}

// Before log-in there is no player to read: the manager starts empty and makes none.
TEST(InventoryBeforeLogInTest, AManagerMadeBeforeLogInIsEmptyAndMakesNoPlayer) {
  UserDataManager& store = UserDataManager::SharedInstance();
  // The store is shared by all tests of the process, so a player left by an earlier one has to be
  // cleared first.
  store.SetUser(nullptr);
  // A local manager, not the shared instance, so that its constructor is sure to run now, while
  // there is no player.
  InventoryManager manager;
  EXPECT_EQ(manager.GetInventoryCount(), 0);
  EXPECT_EQ(manager.GetInventoryCapacity(), 0);
  EXPECT_TRUE(manager.GetInventory().empty());
  // Read last, after the constructor and the three getters, so that a player made by one of them
  // would show here.
  EXPECT_EQ(store.SignedInUser(), nullptr);
}

class InventoryTest : public playertest::PlayerDoubleTest {
 protected:
  InventoryTest() {
    LoadSamplePackage();
    MiniDataTypes::MiniCarPiece piece;
    piece.set_car_id(kPieceCar);
    // Five pieces make one car. The same number caps a grouped entry, so seven pieces show as 5
    // and 2, and it is what a piece claim uses up.
    piece.set_number_of_pieces(5);
    missionfixture::Load(missionfixture::Manager().CarPieceLibrary(),
                         std::vector<MiniDataTypes::MiniCarPiece>{piece});
    // Has to be set before Manager() is called, because a manager reads the life once, when it is
    // made.
    StaticDataManager::SharedInstance().GameSettings().InventoryItemExpirationInMinutes = 60;
    // The player's car is the double's.
    server->WithState([&](devserver::StateStore& state) { carId = state.AddCar(userId, 1, 1); });
    // The local car takes the id the double gave its own car, so that a claim sent for it names a
    // car the double knows and the car in the reply matches this one.
    car = user().Cars.front();
    car->UserCarID = static_cast<int32_t>(carId);
    user().CurrentUserCarID = car->UserCarID;
    // Known starting balances: a sale is checked against 1000 coins, and the slot purchase of 80
    // takes the 100 points down to 20.
    user().SetCoins(1000);
    user().SetPoints(100);
  }
  User& user() { return *store().User(); }

  // A row the double holds too (same id), dated now unless an age is given.
  std::shared_ptr<UserInventoryItem> Row(Kind kind, int32_t referenceID,
                                         std::chrono::seconds age = std::chrono::seconds(0)) {
    // The time is read once and used for both rows, so the double's row and the local one carry
    // the same date.
    const auto now = GameTimer::SharedInstance().GetDateTime();
    // The double chooses the id and the local row copies it. Claims and sales are sent by row id,
    // so a row built without this step is unknown to the double, which the refused-claim test
    // makes use of.
    std::string id;
    server->WithState([&](devserver::StateStore& state) {
      id = state
               .AddInventoryItem(userId, static_cast<int64_t>(kind), referenceID,
                                 std::chrono::duration<double>((now - age).time_since_epoch()).count())
               .itemId;
    });
    // This row is only returned, not added to the player. It enters the local inventory through
    // Manager() or a payout, while the double holds it from the moment of the call.
    auto row = std::make_shared<UserInventoryItem>();
    row->Id = id;
    row->DateAdded = now - age;
    Item item;
    item.SetItemType(kind);
    item.SetReferenceID(referenceID);
    row->SetInventoryItem(item);
    return row;
  }
  // The player's inventory of these rows and slots, and a manager made from it.
  InventoryManager& Manager(const std::vector<std::shared_ptr<UserInventoryItem>>& rows,
                            int32_t slots = 20) {
    auto inventory = std::make_shared<UserInventory>();
    inventory->Limit = slots;
    inventory->Inventory = rows;
    user().SetInventory(inventory);
    // The double gets the same limit, so that both sides price and count the slots from one size.
    server->WithState([&](devserver::StateStore& state) { state.SetInventoryLimit(userId, slots); });
    // Drops the shared manager so that the next call makes a new one from the inventory just
    // installed. Install the rows and settings first, and don't use a manager reference from an
    // earlier call of this helper.
    InventoryManager::OnApplicationQuit();
    return InventoryManager::SharedInstance();
  }
  // Lists the raw rows in their stored order, slots and overflow together and without grouping, so
  // a test can tell which of several equal items has gone.
  std::vector<std::string> Ids(const InventoryManager& manager) const {
    std::vector<std::string> ids;
    for (const auto& row : manager.Items()) ids.push_back(row->Id);
    return ids;
  }
  // Counts what the double still holds for the player, to show that a claim or sale reached the
  // server's side as well as the local list.
  size_t DoubleRows() {
    size_t rows = 0;
    server->WithState([&](devserver::StateStore& state) { rows = state.InventoryItems(userId).size(); });
    return rows;
  }
  // Claims the grouped entry and pumps until a callback ran.
  struct Outcome {
    bool succeeded = false;
    std::optional<Error> error;
  };
  // The entry is an index into the grouped list, not a raw row. Both callbacks set done, so the
  // wait ends on success and on failure, and a claim that fails within the call has set it before
  // the wait starts.
  Outcome Claim(InventoryManager& manager, int32_t entry, std::shared_ptr<UserCar> onto,
                int32_t diameter = 0) {
    Outcome outcome;
    bool done = false;
    manager.ClaimItem(
        entry, std::move(onto), diameter,
        [&](const Json&) {
          outcome.succeeded = true;
          done = true;
        },
        [&](const Error& error) {
          outcome.error = error;
          done = true;
        });
    // The callbacks write to locals of this function by reference, so the wait has to come before
    // the return.
    EXPECT_TRUE(Until([&] { return done; }));
    return outcome;
  }

  int64_t carId = 0;
  std::shared_ptr<UserCar> car;
};

TEST_F(InventoryTest, SlotRowsAreGroupedWithCarPiecesCappedAtOneCarAndTheRestIsOverflow) {
  std::vector<std::shared_ptr<UserInventoryItem>> rows;
  // The raw rows become: 0 paint 3, 1-7 car pieces, 8 part 1008, 9 paint 3, 10 paint 1, and 11-22
  // part 1001. With 20 slots, rows 11-19 give the nine 1001 parts of the grouped list, and rows
  // 20-22 are the overflow.
  rows.push_back(Row(Kind::Paint, kPaint));
  for (int i = 0; i < 7; ++i) rows.push_back(Row(Kind::CarPiece, kPieceCar));
  rows.push_back(Row(Kind::CarPart, kPartForCar1));
  rows.push_back(Row(Kind::Paint, kPaint));
  rows.push_back(Row(Kind::Paint, 1));
  while (rows.size() < 23) rows.push_back(Row(Kind::CarPart, 1001));
  InventoryManager& manager = Manager(rows);

  EXPECT_TRUE(manager.HasOverflowItems());
  EXPECT_EQ(manager.GetInventoryCount(), 23);
  EXPECT_EQ(Entries(manager.GetInventory()),
            (std::vector<Entry>{{Kind::CarPiece, kPieceCar, 5},
                                {Kind::CarPiece, kPieceCar, 2},
                                {Kind::CarPart, 1001, 9},
                                {Kind::CarPart, kPartForCar1, 1},
                                {Kind::Paint, 1, 1},
                                {Kind::Paint, kPaint, 2}}))
      << "rows 0-19 only, by kind and then reference id";
  const auto overflow = manager.GetInventoryOverflow();
  ASSERT_EQ(overflow.size(), 3u);
  EXPECT_EQ(overflow[0], rows[20]->InventoryItem()) << "the overflow rows themselves, in order";
  // The total joins what the cap split: 5 + 2 = 7.
  EXPECT_EQ(manager.GetTotalInventoryCountForItem(Kind::CarPiece, kPieceCar), 7);

  // The grouped entry's raw row is its first row of that kind and id.
  EXPECT_EQ(manager.ConvertToInternalInventoryIndex(5), 0);
  // Entry 1 holds the two pieces beyond the cap, yet it leads to raw row 1, the first piece of
  // all, because the look-up goes by kind and id and not by the entry's share of the rows.
  EXPECT_EQ(manager.ConvertToInternalInventoryIndex(1), 1);
  // The grouped list has six entries, 0 to 5, so 6 is the first index past its end.
  EXPECT_EQ(manager.ConvertToInternalInventoryIndex(6), std::nullopt);
  EXPECT_EQ(manager.ConvertToInternalInventoryIndex(-1), std::nullopt);
}

TEST_F(InventoryTest, AnOverflowRowExpiresItsLifeAfterItCameAndASlotRowNever) {
  using std::chrono::minutes;
  std::vector<std::shared_ptr<UserInventoryItem>> rows;
  // With one slot, this row is the slot row and the other three are overflow. Against a life of 60
  // minutes, those aged 60 and 61 have run out, while the one aged 59 has about a minute left,
  // enough for the test to run in.
  rows.push_back(Row(Kind::Paint, kPaint, minutes(600)));
  rows.push_back(Row(Kind::Paint, 1, minutes(60)));
  rows.push_back(Row(Kind::CarPart, 1001, minutes(59)));
  rows.push_back(Row(Kind::CarPart, 1002, minutes(61)));
  InventoryManager& manager = Manager(rows, 1);
  EXPECT_EQ(manager.OverflowItemLifeInMinutes(), 60);
  EXPECT_EQ(manager.GetInventoryOverflow().size(), 1u);
  EXPECT_EQ(Ids(manager), (std::vector<std::string>{rows[0]->Id, rows[2]->Id}))
      << "the slot row stays however old it is";
  // The life is read once, when the manager is made.
  StaticDataManager::SharedInstance().GameSettings().InventoryItemExpirationInMinutes = 1;
  EXPECT_EQ(manager.GetInventoryOverflow().size(), 1u);
  // Under the new setting of 1 minute a row 59 minutes old would have run out long ago, so time
  // left shows that the manager still counts with 60.
  EXPECT_GT(rows[2]->InventoryItem()->SecondsToExpiration(), 0.0);
}

TEST_F(InventoryTest, SlotLevelsArePricedByTheNextSizeAndAPurchaseIsSentBeforeTheLocalCheck) {
  // A limit of 25 counts as one upgrade already taken, so the price asked is that of the next
  // size, 30.
  InventoryManager& manager = Manager({}, 25);
  EXPECT_EQ(manager.NumberOfUpgrades(), 1);
  EXPECT_EQ(manager.CapacityUpgradeCost(), 80) << "the price listed for 30 slots";
  EXPECT_FALSE(manager.IsAtMaxInventoryCapacityUpgrade());

  EXPECT_TRUE(manager.IncreaseCapacity());
  // The new size and the charge, 100 - 80 = 20, are in place locally as soon as the call returns,
  // before the double has been waited for.
  EXPECT_EQ(manager.GetInventoryCapacity(), 30);
  EXPECT_EQ(user().Points(), 20);
  EXPECT_TRUE(manager.IsAtMaxInventoryCapacityUpgrade());
  ASSERT_TRUE(WaitForRequests("inventory/slot"));
  ASSERT_TRUE(Until([&] {
    // Starts at a value no charge can leave, so the condition holds only once the double's own
    // balance has been read as 20.
    int64_t points = -1;
    server->WithState([&](devserver::StateStore& state) { points = state.Player(userId)->points; });
    return points == 20;
  })) << "the double charged the same";

  // Too dear: nothing changes here, but the request has gone.
  EXPECT_FALSE(manager.IncreaseCapacity());
  EXPECT_EQ(manager.GetInventoryCapacity(), 30);
  EXPECT_EQ(user().Points(), 20);
  ASSERT_TRUE(WaitForRequests("inventory/slot", 2));
  // The manager is also at its largest size by now, so the log line is what shows that the refusal
  // came from the balance.
  EXPECT_TRUE(Logged("do not cover"));
}

TEST_F(InventoryTest, AClaimedPartReplacesTheCarWithTheServersAndTheRowGoes) {
  // Car parts are grouped ahead of paints, so entry 0 is the part.
  InventoryManager& manager = Manager({Row(Kind::CarPart, kPartForCar1), Row(Kind::Paint, kPaint)});
  const Outcome outcome = Claim(manager, 0, car);
  ASSERT_TRUE(outcome.succeeded);
  ASSERT_EQ(user().Cars.size(), 1u);
  const auto replaced = user().Cars.front();
  EXPECT_NE(replaced, car) << "the server's car took its place";
  // The fixture's pointer still holds the old car, which the player no longer has. Only the id
  // links the two, so what the claim changed has to be read from the replaced car.
  EXPECT_EQ(replaced->UserCarID, car->UserCarID);
  ASSERT_EQ(replaced->UserCarParts.size(), 1u);
  EXPECT_EQ(replaced->UserCarParts[0]->PartID, kPartForCar1);
  EXPECT_EQ(manager.GetInventoryCount(), 1);
  EXPECT_EQ(DoubleRows(), 1u);
  EXPECT_EQ(Record("inventory/claim_car_part").at(0).payload["userCarID"], carId);
}

TEST_F(InventoryTest, EnoughPiecesMakeANewCarAndTheUsedPiecesGo) {
  std::vector<std::shared_ptr<UserInventoryItem>> rows;
  for (int i = 0; i < 6; ++i) rows.push_back(Row(Kind::CarPiece, kPieceCar));
  InventoryManager& manager = Manager(rows);
  // Six pieces group as 5 and 1, and entry 0 is the full set. No car is passed, since the claim
  // makes one instead of fitting something onto one.
  ASSERT_TRUE(Claim(manager, 0, nullptr).succeeded);
  ASSERT_EQ(user().Cars.size(), 2u);
  const auto assembled = user().Cars.back();
  EXPECT_EQ(assembled->CarID, kPieceCar);
  EXPECT_EQ(user().LastUserCarID, assembled->UserCarID);
  // The first five rows are used up, in list order, and the double is left with one row as well.
  EXPECT_EQ(Ids(manager), (std::vector<std::string>{rows[5]->Id})) << "the sixth piece is left";
  EXPECT_EQ(DoubleRows(), 1u);
}

TEST_F(InventoryTest, APaintClaimPaintsThePlayersOwnCarAndReportsThePaintJob) {
  InventoryManager& manager = Manager({Row(Kind::Paint, kPaint)});
  // The screen hands over a copy of the car; the player's own car of that id is painted.
  auto copy = std::make_shared<UserCar>();
  copy->UserCarID = car->UserCarID;
  copy->CarID = 1;
  ASSERT_TRUE(Claim(manager, 0, copy).succeeded);
  EXPECT_EQ(car->BodyColorID, kPaint);
  // The copy stays unpainted, which shows that the car was looked up by its id among the player's
  // cars and that the pointer handed in was not the one painted.
  EXPECT_EQ(copy->BodyColorID, 0);
  EXPECT_EQ(manager.GetInventoryCount(), 0);
  // The claim's callback does not wait for the paint report, so the sync entries are polled until
  // it turns up.
  ASSERT_TRUE(Until([&] {
    for (const Json& entry : SyncEntries()) {
      if (entry.value("action", "") == "PaintCar") return true;
    }
    return false;
  }));
}

TEST_F(InventoryTest, TheClaimedRowGoesByItsIdEvenWhenRowsMovedMeanwhile) {
  const auto part = Row(Kind::CarPart, kPartForCar1);
  const auto paint = Row(Kind::Paint, kPaint);
  const auto other = Row(Kind::Paint, 1);
  InventoryManager& manager = Manager({part, other, paint});
  // Entries: part, paint 1, paint 3. The paint-3 claim starts at raw index 2, then the part
  // (raw 0) is sold before the answer comes.
  bool done = false;
  // No failure callback is given: a refused claim would leave done false, and the wait below would
  // then fail the test.
  manager.ClaimItem(2, car, 0, [&](const Json&) { done = true; }, nullptr);
  // No frame is run between the two calls. The sale moves the paint from raw index 2 to 1, so
  // removing by the index noted at the start would miss it; the row id still finds it.
  manager.SellItem(0, false);
  ASSERT_TRUE(Until([&] { return done; }));
  EXPECT_EQ(Ids(manager), (std::vector<std::string>{other->Id}))
      << "the paint went, not the row now at index 2";
  EXPECT_EQ(car->BodyColorID, kPaint);
}

TEST_F(InventoryTest, ARefusedClaimKeepsTheRowAndHandsTheErrorOn) {
  network.presenter = false;  // no retry alert to wait on
  // Built by hand and not with Row(), so the double has no row of this id and refuses the claim.
  auto unknown = std::make_shared<UserInventoryItem>();
  unknown->Id = "inv-999";
  Item item;
  item.SetItemType(Kind::CarPart);
  item.SetReferenceID(kPartForCar1);
  unknown->SetInventoryItem(item);
  InventoryManager& manager = Manager({unknown});
  const Outcome outcome = Claim(manager, 0, car);
  EXPECT_FALSE(outcome.succeeded);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(manager.GetInventoryCount(), 1);
  // Compares pointers: the player still has the very same car object, not an equal one from a
  // reply.
  EXPECT_EQ(user().Cars.front(), car);

  // A claim onto no car fails at once and sends nothing; so does an entry that is not there.
  const size_t sent = Record("inventory/claim_car_part").size();
  // The count is compared with the one taken just before, not with zero, because the refused claim
  // above was itself sent. The inventory has a single entry, so index 3 is outside it.
  EXPECT_TRUE(Claim(manager, 0, nullptr).error);
  EXPECT_TRUE(Claim(manager, 3, car).error);
  EXPECT_EQ(Record("inventory/claim_car_part").size(), sent);
}

TEST_F(InventoryTest, ClaimAnswersWithoutTheCarOrTheUsedIdsChangeNoCarAndLoseNoPiece) {
  std::vector<std::shared_ptr<UserInventoryItem>> rows;
  for (int i = 0; i < 5; ++i) rows.push_back(Row(Kind::CarPiece, kPieceCar));
  rows.push_back(Row(Kind::CarPart, kPartForCar1));
  InventoryManager& manager = Manager(rows);
  // The reply counts as a success but holds neither a car nor the ids of the used pieces. The
  // client removes only the pieces a reply names, so all six rows stay.
  server->Script("inventory/claim_car_piece", {.payload = Json::object(), .once = true});
  ASSERT_TRUE(Claim(manager, 0, nullptr).succeeded);
  EXPECT_EQ(user().Cars.size(), 1u);
  EXPECT_EQ(manager.GetInventoryCount(), 6);
  EXPECT_TRUE(Logged("holds no car"));
  EXPECT_TRUE(Logged("lists no used pieces"));

  server->Script("inventory/claim_car_part", {.payload = Json{{"__type", "Team"}}, .once = true});
  // Entry 1 is the part, after the five pieces in entry 0. Unlike a piece claim, a part claim
  // already knows its one row, so the row goes even though the reply holds a Team instead of a
  // car.
  ASSERT_TRUE(Claim(manager, 1, car).succeeded);
  EXPECT_EQ(user().Cars.front(), car) << "the car stays as it was";
  EXPECT_EQ(manager.GetInventoryCount(), 5) << "the server took the part";
}

TEST_F(InventoryTest, ASaleCreditsTheFirstRowOfTheEntryAtOnceAndTellsTheServer) {
  const auto first = Row(Kind::Paint, kPaint);
  const auto second = Row(Kind::Paint, kPaint);
  const auto spare = Row(Kind::CarPart, 1001);
  const auto last = Row(Kind::CarPart, 1002);
  // With two slots, spare and the first paint are the slot rows, and the second paint and last are
  // the overflow. The grouped entries are part 1001 at 0 and paint 3 at 1.
  InventoryManager& manager = Manager({spare, first, second, last}, 2);
  // Read before the sale, while the row is certain to be in the inventory.
  const int32_t price = first->InventoryItem()->ItemPrice();
  EXPECT_GT(price, 0);
  manager.SellItem(1, false);
  EXPECT_EQ(user().Coins(), 1000 + price);
  EXPECT_EQ(Ids(manager).size(), 3u);
  // The second paint moves up into the freed slot, which leaves last as the only overflow row.
  EXPECT_EQ(Ids(manager)[1], second->Id) << "the first paint row was sold";
  ASSERT_TRUE(WaitForRequests("inventory/sell"));
  EXPECT_EQ(Record("inventory/sell").at(0).payload["itemID"], first->Id);

  // From the overflow: the row at capacity + index.
  manager.SellItem(0, true);
  // Capacity 2 plus index 0 is raw row 2, which is last after the first sale.
  EXPECT_EQ(Ids(manager), (std::vector<std::string>{spare->Id, second->Id}));
  manager.SellItem(5, true);
  manager.SellItem(9, false);
  EXPECT_EQ(Ids(manager).size(), 2u) << "indexes outside the lists sell nothing";
  ASSERT_TRUE(WaitForRequests("inventory/sell", 2));
  // The double started with four rows and drops each sold one when it handles the request, so its
  // count is polled and not read once.
  ASSERT_TRUE(Until([&] { return DoubleRows() == 2; }));
}

TEST_F(InventoryTest, PayoutsAddTheirCarsAndRowsAndTheLastBalancesReplaceThePlayers) {
  InventoryManager& manager = Manager({});
  user().SetBoostLeft(4);
  auto prizeCar = std::make_shared<UserCar>();
  prizeCar->UserCarID = 77;
  auto first = std::make_shared<ItemPayload>();
  first->UserCar = prizeCar;
  // Differs from the second payload's coins, so the final balance tells which one won. Adding them
  // up would give 1000 + 5 + 4321 = 5326 instead of 4321.
  first->BalanceCoins = 5;
  auto second = std::make_shared<ItemPayload>();
  second->UserInventoryItem = Row(Kind::Paint, kPaint);
  second->BalanceCoins = 4321;
  second->BalancePoints = 12;
  second->BalanceBoosts = 2;
  second->BalanceMysteryBoxTokens = {std::make_shared<MysteryBoxTokens>(MysteryBoxTokens{3, 9})};
  // The null entry in the middle has to be passed over without stopping the payout, since the
  // paint row and the final balances come from the payload after it.
  ItemPayloadDisbursementHelper::DisburseItemPayloads({first, nullptr, second});
  EXPECT_EQ(user().Cars.back(), prizeCar);
  EXPECT_EQ(user().LastUserCarID, 77);
  EXPECT_EQ(manager.GetInventoryCount(), 1);
  EXPECT_EQ(user().Coins(), 4321) << "absolute, not added";
  EXPECT_EQ(user().Points(), 12);
  EXPECT_EQ(user().BoostLeft(), 2);
  EXPECT_EQ(user().GetMysteryBoxTokensCount(3), 9);

  // No payload, no balances.
  ItemPayloadDisbursementHelper::DisburseItemPayloads({});
  EXPECT_EQ(user().Coins(), 4321);
}

TEST_F(InventoryTest, ItemsOfUnknownPartsOrWheelsFitNothing) {
  InventoryManager& manager = Manager({});
  struct Case {
    std::shared_ptr<InventoryItem> item;
    const char* warning;
  };
  // One id, absent from the sample tables, is tried as each of three item types, since each type
  // has its own look-up and its own warning.
  const Case cases[] = {
      {std::make_shared<InventoryItemCarPart>(999999), "unknown car part"},
      {std::make_shared<InventoryItemEnginePart>(999999), "unknown engine part"},
      {std::make_shared<InventoryItemWheel>(999999), "unknown wheel"},
  };
  for (const Case& c : cases) {
    manager.ApplyCarPart(car, c.item, 17);
    EXPECT_TRUE(Logged(c.warning)) << c.warning;
  }
  // Checked before the known part is fitted to the same car, so that the single part found
  // afterwards can only be that one.
  EXPECT_TRUE(car->UserCarParts.empty());
  // A known part is fitted.
  manager.ApplyCarPart(car, std::make_shared<InventoryItemCarPart>(kPartForCar1), 0);
  ASSERT_EQ(car->UserCarParts.size(), 1u);
  EXPECT_EQ(car->UserCarParts[0]->PartID, kPartForCar1);
}

}  // namespace
