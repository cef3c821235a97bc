// The prizes: the listable factory over every award kind, the common listing values, the perk
// without an image, a token listable of a box the catalogue lacks, the turf-war makers and the
// preview's car classes installed; the preview tree (bonus first, heroes by order, empty, views
// destroyed, type-and-id matching, a row that cannot be made); the helper's image names, token
// test and turf-war checks; and the payout of a purchase reply.
#include "app/unity/unity_step_classes.h"
#include "campaign/worldmap/world_map_neighbours.h"
#include "engine/resources.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_color.h"
#include "model/car_make.h"
#include "model/inventory_item_kinds.h"
#include "model/turf_war.h"
#include "model/user_car.h"
#include "player/inventory_manager.h"
#include "player/player_store_texts.h"
#include "store/mystery/mystery_box_helper.h"
#include "store/mystery/mystery_box_listables.h"
#include "store/mystery/mystery_box_texts.h"
#include "store/mystery/mystery_box_tree.h"
#include "teams/turf_war/event_rewards.h"
#include "teams/turf_war/turf_war_listable_factory.h"
#include "tests/store/mystery_box_fixture.h"
#include "tests/support/device_flags_override.h"

namespace storetest {
namespace {

using K = Item::AwardableEnum;

// Every row of the table goes through the factory and is read back through the shared listable
// interface, so covering another adapter takes one more row.
TEST_F(MysteryBoxTest, TheFactoryMakesTheAdapterOfEachKindAndAnInventoryItemForTheOthers) {
  // The token case expects the name "Box 9", which BoxJson builds from the id, so box 9 has to be
  // in the catalogue before the listables are asked for their names.
  Install(BoxJson(9));
  const auto car2 = StaticDataManager::SharedInstance().CarByCarID(2);
  ASSERT_TRUE(car2);
  // The first numbers are what the factory is given and the listed ones what the listable must
  // answer. They are kept apart because some kinds ignore one of their inputs.
  struct Case {
    K kind;
    int id, quantity;
    int listedId, listedQuantity;
    bool car, highlight;
    std::string name;
  };
  // Cars drop the quantity: 4 goes in and 0 is listed. Cash and gems drop the id: 7 goes in and 0
  // is listed. Boosts carry their amount in the id, so id 5 with quantity 0 lists 5 for both. Only
  // tokens keep both numbers as given.
  const std::vector<Case> cases = {
      {K::Car, 2, 4, 2, 0, true, false, car2->Model()},
      {K::Cash, 7, 500, 0, 500, false, false, "MYSTERY_BOX_CASH"},
      {K::Gems, 7, 30, 0, 30, false, false, "MYSTERY_BOX_GEMS"},
      {K::Boosts, 5, 0, 5, 5, false, false, ""},
      {K::MysteryBoxTokens, 9, 3, 9, 3, false, false, "Box 9"},
      {K::TurfWarCar, 2, 1, 2, 0, true, true, car2->Model()},
  };
  for (const Case& c : cases) {
    const auto listable = MysteryBoxListableFactory::CreateIInventoryItemMysteryBoxListable(c.kind, c.id, c.quantity);
    // A null listable ends the test here, because the checks below dereference it.
    ASSERT_TRUE(listable) << Item::AwardableName(c.kind);
    EXPECT_EQ(listable->EnumID(), c.kind);
    EXPECT_EQ(listable->ID(), c.listedId) << Item::AwardableName(c.kind);
    EXPECT_EQ(listable->ListedQuantity(), c.listedQuantity) << Item::AwardableName(c.kind);
    EXPECT_EQ(listable->ListedIsCarOfSomeSort(), c.car) << Item::AwardableName(c.kind);
    EXPECT_EQ(listable->HighlightTurfWarEligible(), c.highlight) << Item::AwardableName(c.kind);
    EXPECT_EQ(listable->ListingName(), c.name) << Item::AwardableName(c.kind);
    // The values every listable shares.
    EXPECT_EQ(listable->ObjectID(), "");
    EXPECT_EQ(listable->Type(), "");
    EXPECT_EQ(listable->ListingID(), 0);
    EXPECT_EQ(listable->OverlayListingImageFileName(), "");
    EXPECT_EQ(listable->BackgroundSpriteName(), "");
  }
  // A car part (and every other kind) is an inventory item.
  const auto part = MysteryBoxListableFactory::CreateIInventoryItemMysteryBoxListable(K::CarPart, 1, 0);
  // The cast looks at the concrete class, since through the interface alone an adapter and an
  // inventory item could not be told apart.
  EXPECT_TRUE(std::dynamic_pointer_cast<InventoryItemCarPart>(part));
  // A car's description is its year, the separator and its make.
  const auto car = MysteryBoxListableFactory::CreateIInventoryItemMysteryBoxListable(K::Car, 2, 0);
  EXPECT_EQ(car->ListingDescription(), std::to_string(car2->Year()) + " " + car2->Make()->Name());
  EXPECT_EQ(car->ListingImageVersion(), car2->ImgVersion());
  const auto boosts = MysteryBoxListableFactory::CreateIInventoryItemMysteryBoxListable(K::Boosts, 5, 0);
  EXPECT_EQ(boosts->ListingImageFileName(), "inventory_boost");
}

// These listables are constructed directly, so the results do not depend on which class the
// factory picks.
TEST_F(MysteryBoxTest, APerkHasNoImageAndATokenListableOfAMissingBoxListsEmptyWithItsIdAndQuantity) {
  const PerkListable perk(201);
  EXPECT_EQ(perk.EnumID(), K::Perk);
  EXPECT_EQ(perk.ID(), 201);
  EXPECT_EQ(perk.ListedQuantity(), 1);
  EXPECT_EQ(perk.ListingImageFileName(), "");
  EXPECT_FALSE(perk.ListedIsCarOfSomeSort());
  EXPECT_EQ(perk.ListingName(), "TURF_WAR_PERK_TITLE");

  // The fixture empties the catalogue and this test installs nothing, so box 77 cannot be found.
  // The id and quantity come from the constructor and survive, while the texts would come from the
  // box and stay empty.
  const MysteryBoxTokensListable tokens(77, 4);
  EXPECT_EQ(tokens.ID(), 77);
  EXPECT_EQ(tokens.ListedQuantity(), 4);
  EXPECT_EQ(tokens.ListingName(), "");
  EXPECT_EQ(tokens.ListingDescription(), "");
  EXPECT_EQ(tokens.ListingImageFileName(), "");
  // A car the catalogue lacks lists empty with a warning, not a crash.
  const MysteryBoxCarListable missing(999);
  EXPECT_EQ(missing.ListingName(), "");
  EXPECT_EQ(missing.ID(), 999);
  // Looked for last, once the constructor and the getters have all had their chance to log it.
  EXPECT_TRUE(Logged("no car 999"));
}

TEST_F(MysteryBoxTest, TheTurfWarMakersAndThePreviewsCarClassesAreInstalled) {
  auto reward = std::make_shared<TurfWarEventRewardCar>();
  // The car id and the reward item id differ on purpose: ID() must answer 2 from the car, while
  // the image name must carry 41 from the reward item.
  reward->SetCarID(2);
  reward->SetRewardItemID(41);
  reward->Feature1 = "Turbo";
  // The id argument is 0, so the 2 expected of ID() cannot have come from it and must be read from
  // the reward.
  const auto car = TurfWarListableFactory::CreateIInventoryItemMysteryBoxListable(K::RewardCar, 0, 2, reward);
  // A plain pointer into the object that car owns; it is used until the end of the test, so car
  // has to stay in scope.
  const auto* prize = dynamic_cast<const TurfWarRewardCarListable*>(car.get());
  ASSERT_TRUE(prize);
  EXPECT_EQ(prize->Type(), "TurfWarRewardCar");
  EXPECT_EQ(prize->ID(), 2);
  EXPECT_EQ(prize->ListingID(), 2);
  EXPECT_EQ(prize->ListedQuantity(), 2);
  EXPECT_EQ(prize->ListingImageFileName(), "rewardcar_41_prize");
  EXPECT_EQ(prize->Feature1(), "Turbo");
  // Feature2 was not set on the reward and reads as empty text.
  EXPECT_EQ(prize->Feature2(), "");
  EXPECT_TRUE(prize->ListedIsCarOfSomeSort());
  // A listable without a reward must answer with empty texts instead of reaching through the null
  // pointer.
  const TurfWarRewardCarListable empty(nullptr, 1);
  EXPECT_EQ(empty.Feature1(), "");
  EXPECT_EQ(empty.ListingImageFileName(), "");

  // Perks and gems need no reward, so null is a valid last argument for them.
  EXPECT_TRUE(dynamic_cast<PerkListable*>(
      TurfWarListableFactory::CreateIInventoryItemMysteryBoxListable(K::Perk, 202, 1, nullptr).get()));
  EXPECT_TRUE(dynamic_cast<MysteryBoxGemsListable*>(
      TurfWarListableFactory::CreateIInventoryItemMysteryBoxListable(K::Gems, 0, 9, nullptr).get()));

  auto& classes = MysteryBoxListableClasses::SharedInstance();
  EXPECT_EQ(classes.CarIDOf(MysteryBoxTurfWarCarListable(2)), 2);
  // The cash listable is built with the same 2 as the car above, and that number must not be
  // mistaken for a car id.
  EXPECT_FALSE(classes.CarIDOf(MysteryBoxCashListable(2)));
  EXPECT_TRUE(classes.IsRewardCarListable(*prize));
  // Pointer equality: the very reward handed to the factory comes back, not a copy of it.
  EXPECT_EQ(classes.RewardCarOf(*prize), reward);
  EXPECT_TRUE(classes.IsRewardCarListable(MysteryBoxTurfWarMysteryBoxRewardCarListable(5)));
}

TEST_F(MysteryBoxTest, TheWorldMapsSideBarGetsEachRunningSaleOfACatalogueBox) {
  // Two boxes are installed but only box 2 goes on sale, so a count of 1 also shows that box 1 is
  // left out.
  Boxes().SetMysteryBoxData(Json::array({BoxJson(1), BoxJson(2)}));
  SaleOfBox(2, 25);
  WorldMapMysteryBoxService& map = WorldMapMysteryBoxes::Get();
  EXPECT_TRUE(map.AreThereMysteryBoxSales());
  EXPECT_EQ(map.NonExpiredMysteryBoxSaleCount(), 1);
  const auto sales = map.NonExpiredMysteryBoxSales();
  ASSERT_EQ(sales.size(), 1u);
  EXPECT_EQ(sales[0].Value, 25);
  // The name is the box's own from the catalogue, not the sale's id, which SaleOfBox sets to
  // "box-sale-2".
  EXPECT_EQ(sales[0].Name, "Box 2");
  const auto infos = NonExpiredMysteryBoxSaleInfos();
  ASSERT_EQ(infos.size(), 1u);
  // The entry shares the catalogue's box object, so the comparison is by identity.
  EXPECT_EQ(infos[0].Box, Boxes().GetMysteryBoxByID(2));
}

// ---- Preview tree ---------------------------------------------------------------------------------

TEST_F(MysteryBoxTest, ThePreviewTreeIsTheNextBonusThenTheHeroesByTheirOrder) {
  Json box = BoxJson(12);
  // Thresholds are 2 and 6. With the 3 boxes opened below, the first is already passed and the
  // second, Bonuses[1], is the next one.
  box["bonuses"] = Json::array({BonusJson("Gems", 0, 2), BonusJson("Cash", 0, 6)});
  // The sort orders are 2, 0, 1 and 3, and the one with order 0 is not featured. Sorting the rest
  // gives Prizes[2], Prizes[0], Prizes[3], which with the bonus makes four nodes.
  box["prizes"] = Json::array({PrizeJson("Car", 3, 2), PrizeJson("Cash", 0, 0, false), PrizeJson("Car", 2, 1),
                               PrizeJson("Boosts", 4, 3)});
  const auto installed = Install(box);
  ASSERT_TRUE(installed);
  // Set before the builder runs, because the choice of bonus depends on this count.
  store().User()->MysteryBoxesOpened[12] = 3;
  const auto tree = MysteryBoxTreeBuilder(installed).BuildTree();
  ASSERT_EQ(tree->GetNumberOfRootTreeNodes(), 4);
  // The cast is to a reference, so a node of another class throws instead of giving null. The raw
  // pointer is compared with the box's own records, which installed keeps alive.
  auto listableAt = [&](size_t i) {
    return dynamic_cast<MysteryBoxItemTreeNode&>(*tree->RootTreeNodes[i]).ListableItem().get();
  };
  EXPECT_EQ(listableAt(0), installed->Bonuses[1].get());
  EXPECT_EQ(listableAt(1), installed->Prizes[2].get());
  EXPECT_EQ(listableAt(2), installed->Prizes[0].get());
  EXPECT_EQ(listableAt(3), installed->Prizes[3].get());
  for (const auto& node : tree->RootTreeNodes) {
    EXPECT_EQ(node->Tree(), tree.get());
    EXPECT_TRUE(node->TreeNodeDisplayFactory());
  }
  // Nodes match by the listable's type text and id together.
  const auto& car = *tree->RootTreeNodes[1];
  // Node 1 is Prizes[2], the car with reference id 2, whose type text is empty.
  EXPECT_TRUE(car.IsTreeNodeByTypeAndID("", 2));
  EXPECT_FALSE(car.IsTreeNodeByTypeAndID("MysteryBox", 2));
  EXPECT_FALSE(car.IsTreeNodeByTypeAndID("", 3));
  const MysteryBoxItemParentTreeNode parent(installed);
  EXPECT_TRUE(parent.IsTreeNodeByTypeAndID("MysteryBox", 12));
  EXPECT_FALSE(parent.IsTreeNodeByTypeAndID("", 12));
  // The selection is stored and nothing else happens.
  tree->ChangeSelectedTreeNode(tree->RootTreeNodes[2], true);
  // Passing false for the same node does not clear the selection, as the check below shows.
  tree->ChangeSelectedTreeNode(tree->RootTreeNodes[2], false);
  EXPECT_EQ(tree->SelectedTreeNode(), tree->RootTreeNodes[2]);

  // Every bonus reached and no hero running: no nodes.
  store().User()->MysteryBoxesOpened[12] = 6;
  // Six opened boxes equal the last threshold, and equality already counts as reached, so no bonus
  // row remains. The flags are cleared on the installed records themselves, which the builder
  // reads again.
  for (auto& prize : installed->Prizes) prize->Featured = false;
  EXPECT_EQ(MysteryBoxTreeBuilder(installed).BuildTree()->GetNumberOfRootTreeNodes(), 0);
  // Without a box the builder still returns a tree, only an empty one, so callers can dereference
  // the result.
  EXPECT_EQ(MysteryBoxTreeBuilder(nullptr).BuildTree()->GetNumberOfRootTreeNodes(), 0);
}

TEST_F(MysteryBoxTest, RowsAreMadeFromTheRowPrefabAndDestroyedWhileTheNodesStay) {
  Json box = BoxJson(13);
  box["prizes"] = Json::array({PrizeJson("Car", 2, 0), PrizeJson("Gems", 0, 1)});
  const auto installed = Install(box);
  const std::string path(MysteryBoxTexts::ItemViewPrefab);
  // Without the prefab the displays are made without a row.
  {
    // This tree is separate from the one below, so its displays without rows do not affect the
    // later checks.
    const auto tree = MysteryBoxTreeBuilder(installed).BuildTree();
    const auto& node = tree->RootTreeNodes[0];
    MysteryBoxItemTreeNodeDisplayFactory missing("MysteryBox/NoSuchRow");
    const auto display = missing._createTreeNodeDisplayForTreeNode(node);
    ASSERT_TRUE(display);
    // The factory returns the display and also stores it on the node, which is how DestroyAllViews
    // can find it later.
    EXPECT_EQ(node->CurrentTreeNodeDisplay(), display);
    EXPECT_FALSE(display->View());
    // Must get past a display that has no row.
    tree->DestroyAllViews();
    EXPECT_TRUE(Logged("the preview row cannot be made"));
  }
  ASSERT_TRUE(Resources::HasPrefab(path)) << "registered at start-up";
  const auto tree = MysteryBoxTreeBuilder(installed).BuildTree();
  std::vector<GameObject*> rows;
  for (const auto& node : tree->RootTreeNodes) {
    rows.push_back(node->TreeNodeDisplayFactory()->_createTreeNodeDisplayForTreeNode(node)->View());
    ASSERT_TRUE(rows.back());
    EXPECT_TRUE(rows.back()->activeSelf());
  }
  EXPECT_NE(rows[0], rows[1]);
  tree->DestroyAllViews();
  // The raw row pointers are read here, before the frame runs; after it the test asks the displays
  // instead, since the rows may be gone.
  for (GameObject* row : rows) EXPECT_FALSE(row->activeSelf());
  engine.RunFrame(0.0);
  EXPECT_EQ(tree->GetNumberOfRootTreeNodes(), 2);
  // The display object stays on its node and only its row is gone, so View() gives null.
  for (const auto& node : tree->RootTreeNodes) EXPECT_FALSE(node->CurrentTreeNodeDisplay()->View());
}

// ---- Helper ----------------------------------------------------------------------------------------

TEST_F(MysteryBoxTest, BoxImageNamesTakeTheDevicesResolutionFolderAndRefuseWhatTheImageCacheRefuses) {
  testsupport::DeviceFlagsOverride device;
  struct Case {
    const char* path;
    bool lowMemory;
    const char* name;
  };
  // The resolution folder goes between the first folder and the file, "hd" normally and "sd" on
  // low memory. Anything after the second part is dropped, a bare file name passes unchanged, and
  // a ".." part or an empty path gives an empty name.
  for (const Case& c : {Case{"crates/gold.png", false, "crates/hd/gold.png"}, Case{"crates/gold.png", true, "crates/sd/gold.png"},
                        Case{"crates/gold.png/extra", false, "crates/hd/gold.png"}, Case{"gold.png", false, "gold.png"},
                        Case{"../gold.png", false, ""}, Case{"crates/..", false, ""}, Case{"", false, ""}}) {
    // Set for each case, or the low-memory value of one case would carry over into the next.
    device.SetLowMemory(c.lowMemory);
    EXPECT_EQ(MysteryBoxHelper::ParseMysteryBoxImageName(c.path), c.name) << c.path;
  }
  EXPECT_TRUE(Logged("has no folder"));
  EXPECT_TRUE(Logged("not a name the image cache takes"));
}

TEST_F(MysteryBoxTest, APrizeCarsImageNameCarriesItsColourAndItsWrapOnlyWhenItHasOne) {
  const auto sample = StaticDataManager::SharedInstance().CarByCarID(2);
  ASSERT_TRUE(sample);
  const auto color = BusinessExtension::CarBusinessExtension::DefaultMysteryBoxCarColor(*sample);
  ASSERT_TRUE(color);
  // A copy of the record, so changing the wrap does not touch the catalogue's car. Wrap 0 means
  // none and is set explicitly in case the sample car has one.
  MiniDataTypes::MiniCar record = sample->Record();
  record.set_wrap_id(0);
  // The colour is read from the catalogue rather than written out. With a colour id of 7, for
  // example, the names would be "stockcar_2_c7_prize" and "stockcar_2_c7_w12_prize".
  const std::string plain = "stockcar_2_c" + std::to_string(color->CarColorID());
  EXPECT_EQ(MysteryBoxHelper::GetMysteryBoxCarListingImageFileName(Car(record)), plain + "_prize");
  record.set_wrap_id(12);
  EXPECT_EQ(MysteryBoxHelper::GetMysteryBoxCarListingImageFileName(Car(record)), plain + "_w12_prize");
  EXPECT_EQ(MysteryBoxHelper::GetMysteryBoxCarListingImageFileVersion(*sample), sample->ImgVersion());
}

TEST_F(MysteryBoxTest, TheTokenTestReadsTheChangedKeyOfAPlayerValueChange) {
  struct Case {
    Json info;
    bool tokens;
  };
  const std::string key(PlayerStoreTexts::ChangedKeyEntry);
  // A number under the key, a missing key and a null info must each give false rather than fail.
  for (const Case& c : {Case{Json{{key, "MysteryBoxTokens"}, {"oldValue", 1}, {"newValue", 2}}, true},
                        Case{Json{{key, "Coins"}}, false}, Case{Json{{key, 14}}, false}, Case{Json::object(), false},
                        Case{nullptr, false}}) {
    NSNotification note{std::string(PlayerStoreTexts::UserDataChangedNotification), c.info, {}};
    EXPECT_EQ(MysteryBoxHelper::WereTokensUpdatedBasedOnNotification(note), c.tokens) << c.info.dump();
  }
  // A real change of the balances is recognised.
  bool seen = false;
  struct Watch : NotificationObserver {
    bool* seen;
    // Or-ing keeps an earlier match when a later change concerns another key.
    void Changed(const NSNotification& n) { *seen |= MysteryBoxHelper::WereTokensUpdatedBasedOnNotification(n); }
  } watch;
  // Has to be set before the observer is added, because Changed writes through this pointer.
  watch.seen = &seen;
  NSNotificationCenter::DefaultCenter().AddObserver<&Watch::Changed>(&watch, PlayerStoreTexts::UserDataChangedNotification);
  Install(BoxJson(1));
  store().User()->SetMysteryBoxTokensCountWithList({{1, 3}});
  EXPECT_TRUE(seen);
}

TEST_F(MysteryBoxTest, TheTurfWarRewardChecksFindRowsAndTokensAcrossEveryReward) {
  // No kind leaves Item null, and no row leaves UserInventoryItem null, so the checks also meet
  // half-filled payloads.
  auto payload = [](std::optional<K> kind, bool row) {
    auto p = std::make_shared<EventRewardPayload>();
    if (kind) {
      p->Item = std::make_shared<Item>();
      p->Item->SetItemType(*kind);
    }
    if (row) p->UserInventoryItem = std::make_shared<UserInventoryItem>();
    return p;
  };
  auto rewards = [](std::vector<std::shared_ptr<EventRewardPayload>> payloads) {
    auto r = std::make_shared<EventRewards>();
    r->EventRewardPayloadList = std::move(payloads);
    return r;
  };
  const std::vector<std::shared_ptr<EventRewards>> none;
  // A null list pointer and an empty list are both accepted and contain nothing.
  EXPECT_FALSE(MysteryBoxHelper::DoesPayloadListContainInventoryItems(nullptr));
  EXPECT_FALSE(MysteryBoxHelper::DoesPayloadListContainMysteryBoxTokens(nullptr));
  EXPECT_FALSE(MysteryBoxHelper::DoesPayloadListContainInventoryItems(&none));
  EXPECT_FALSE(MysteryBoxHelper::DoesPayloadListContainMysteryBoxTokens(&none));
  // The tokens sit behind a null reward and a payload without an item, so the search has to step
  // over both to find them.
  const std::vector<std::shared_ptr<EventRewards>> list = {
      rewards({payload(K::Cash, false), payload(std::nullopt, false)}), nullptr,
      rewards({payload(K::MysteryBoxTokens, false)})};
  EXPECT_TRUE(MysteryBoxHelper::DoesPayloadListContainMysteryBoxTokens(&list));
  // The cash and token payloads have an Item but no UserInventoryItem; only the latter counts as
  // an inventory item.
  EXPECT_FALSE(MysteryBoxHelper::DoesPayloadListContainInventoryItems(&list));
  // The flattened list has 2 + 0 + 1 payloads, the null reward adding none.
  EXPECT_EQ(MysteryBoxHelper::CreateEventRewardPayloadList(&list).size(), 3u);
  const std::vector<std::shared_ptr<EventRewards>> rows = {rewards({payload(std::nullopt, true)})};
  EXPECT_TRUE(MysteryBoxHelper::DoesPayloadListContainInventoryItems(&rows));
  EXPECT_FALSE(MysteryBoxHelper::DoesPayloadListContainMysteryBoxTokens(&rows));
}

// ---- Payout ----------------------------------------------------------------------------------------

std::shared_ptr<UserCar> NewCar(int userCarId, int carId) {
  auto car = std::make_shared<UserCar>();
  car->UserCarID = userCarId;
  car->CarID = carId;
  return car;
}

std::shared_ptr<UserInventoryItem> NewRow(const std::string& id, K kind, int referenceId) {
  auto row = std::make_shared<UserInventoryItem>();
  row->Id = id;
  Item item;
  item.SetItemType(kind);
  item.SetReferenceID(referenceId);
  row->SetInventoryItem(item);
  return row;
}

TEST_F(MysteryBoxTest, ThePayoutAddsCarsAndItemsInOrderAndTakesTheLastPayloadsBalancesAndCount) {
  Install(BoxJson(3));
  const auto user = store().User();
  // The signed-in player may already own cars and items, so the test compares against these
  // starting counts.
  const size_t carsBefore = user->Cars.size();
  const int itemsBefore = InventoryManager::SharedInstance().GetInventoryCount();
  std::vector<std::shared_ptr<MysteryBoxPayload>> payloads;
  // Coins run 100, 90, 80, so points run 10, 9, 8, boxes opened 0, 1, 2 and tokens 5, 4, 4 by
  // whole-number division. The last payload has the lowest balances, so taking the highest or the
  // sum would show.
  for (int coins : {100, 90, 80}) {
    auto p = std::make_shared<MysteryBoxPayload>();
    p->BalanceCoins = coins;
    p->BalancePoints = coins / 10;
    p->BalanceBoosts = 2;
    p->BoxesOpened = 10 - coins / 10;
    p->BonusCoins = 1000;  // arrives in the balances, not added
    p->BalanceMysteryBoxTokens = {std::make_shared<MysteryBoxTokens>(3, coins / 20)};
    payloads.push_back(p);
  }
  // Only the middle payload carries prizes, so cars and items must be gathered from every payload
  // although the balances come from the last.
  payloads[1]->UserCar = NewCar(901, 2);
  payloads[1]->BonusUserCars = {NewCar(902, 3), NewCar(903, 4)};
  payloads[1]->BonusItems = {NewRow("row-1", K::CarPart, 1)};
  // Inserted after the prizes are filled in, since it moves the middle payload to index 2. The
  // payloads behind the null must still be paid.
  payloads.insert(payloads.begin() + 1, nullptr);
  MysteryBoxDisbursementHelper::DisburseMysteryBoxPayloads(payloads, 3);
  EXPECT_EQ(user->Coins(), 80);
  EXPECT_EQ(user->Points(), 8);
  EXPECT_EQ(user->GetMysteryBoxOpenedCount(3), 2);
  EXPECT_EQ(user->GetMysteryBoxTokensCount(3), 4);
  // An assert, because the loop below relies on the new cars standing at the end of the list.
  ASSERT_EQ(user->Cars.size(), carsBefore + 3);
  std::vector<int> added;
  for (size_t i = carsBefore; i < user->Cars.size(); ++i) added.push_back(user->Cars[i]->UserCarID);
  // The payload's own car comes first, then its bonus cars in their given order.
  EXPECT_EQ(added, (std::vector<int>{901, 902, 903}));
  EXPECT_EQ(InventoryManager::SharedInstance().GetInventoryCount(), itemsBefore + 1);
  EXPECT_TRUE(Logged("a null payload of box 3"));

  // An empty reply pays nothing and changes no balance or count.
  MysteryBoxDisbursementHelper::DisburseMysteryBoxPayloads({}, 3);
  EXPECT_EQ(user->Coins(), 80);
  EXPECT_EQ(user->GetMysteryBoxOpenedCount(3), 2);
  EXPECT_TRUE(Logged("was paid without a payload"));
}

}  // namespace
}  // namespace storetest
