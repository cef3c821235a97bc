// The token badge: made from its prefab on a parent, hidden at 0 and shown with its count, a
// missing or destroyed badge left alone; the world map's shipyard badge following the player's
// tokens of live boxes through the installed slot; and the inventory's sale badge and the
// automatic claim's rewards answered by the store.
#include "dealership/inventory/inventory_neighbours.h"
#include "engine/ui/ui_label.h"
#include "model/inventory_item_kinds.h"
#include "store/mystery/mystery_box_helper.h"
#include "store/mystery/mystery_box_token_count_view.h"
#include "teams/turf_war/event_rewards.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "tests/campaign/world_map_fixture.h"
#include "tests/store/mystery_box_fixture.h"

namespace storetest {
namespace {

// The text is written only for a count above 0. That is why 0 and -2 hide the badge but leave the
// "3" of the first step in place, until 12 shows it again with a new text.
TEST_F(MysteryBoxTest, TheTokenBadgeIsHiddenAtZeroAndShowsItsCountOtherwise) {
  GameObject* button = GameObject::Create("Button");
  MysteryBoxTokenCountView* badge = MysteryBoxHelper::AddTokenViewToParent(*button);
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->transform()->parent(), button->transform());
  EXPECT_TRUE(badge->CountLabel->transform()->IsChildOf(badge->transform())) << "the instance's own label";
  for (const auto& [count, shown, text] : {std::tuple{3, true, "3"}, std::tuple{0, false, "3"},
                                           std::tuple{-2, false, "3"}, std::tuple{12, true, "12"}}) {
    MysteryBoxHelper::UpdateMysteryBoxTokenCountView(badge, count);
    EXPECT_EQ(badge->gameObject()->activeSelf(), shown) << count;
    EXPECT_EQ(badge->CountLabel->text(), text) << count;
  }
  // The player's tokens of the boxes on offer only.
  Boxes().SetMysteryBoxData(Json::array({BoxJson(1), BoxJson(2, 0, Now() - 5)}));
  // Box 2 ended five seconds ago, so its 9 tokens are left out and the badge reads 4, not 13.
  store().User()->SetMysteryBoxTokensCountWithList({{1, 4}, {2, 9}});
  MysteryBoxHelper::ShowTotalTokensCount(badge);
  EXPECT_EQ(badge->CountLabel->text(), "4");
  // No badge, or one already gone (its handle reads none): nothing happens.
  MysteryBoxHelper::UpdateMysteryBoxTokenCountView(nullptr, 5);
  // The handle is taken while the badge lives. A raw pointer would dangle after the destruction,
  // whereas the handle then reads as null.
  const Handle<MysteryBoxTokenCountView> kept = ObjectMap::HandleOf(badge);
  // The badge is a child of the button and goes with it; the frame that follows lets the
  // destruction finish.
  GameObject::Destroy(button);
  engine.RunFrame(0.0);
  EXPECT_FALSE(kept);
  MysteryBoxHelper::UpdateMysteryBoxTokenCountView(kept.Get(), 5);
}

TEST_F(MysteryBoxTest, TheInventoryAsksTheStoreForBoxSalesAndForTheClaimsTokensAndItems) {
  InventoryStoreService& inventory = InventoryStore::Get();
  Boxes().SetMysteryBoxData(Json::array({BoxJson(1)}));
  // A box on offer is not enough: the answer turns true only once a sale stands on it.
  EXPECT_FALSE(inventory.AreThereMysteryBoxSales());
  SaleOfBox(1, 10);
  EXPECT_TRUE(inventory.AreThereMysteryBoxSales());

  // Builds a claim with a single payload, holding an item of the given kind, an inventory row or
  // neither, and wraps it in std::any, the form in which the inventory hands it over.
  auto rewardsOf = [](std::optional<Item::AwardableEnum> kind, bool row) {
    auto payload = std::make_shared<EventRewardPayload>();
    if (kind) {
      payload->Item = std::make_shared<Item>();
      payload->Item->SetItemType(*kind);
    }
    if (row) payload->UserInventoryItem = std::make_shared<UserInventoryItem>();
    auto rewards = std::make_shared<EventRewards>();
    rewards->EventRewardPayloadList = {payload};
    return std::any(TurfWarNotifications::ClaimedRewards{rewards});
  };
  EXPECT_TRUE(inventory.RewardsHoldTokensOrItems(rewardsOf(Item::AwardableEnum::MysteryBoxTokens, false)));
  // A row counts even when the payload has no item, so the check must not follow the item pointer
  // first.
  EXPECT_TRUE(inventory.RewardsHoldTokensOrItems(rewardsOf(std::nullopt, true)));
  EXPECT_FALSE(inventory.RewardsHoldTokensOrItems(rewardsOf(Item::AwardableEnum::Cash, false)));
  EXPECT_FALSE(inventory.RewardsHoldTokensOrItems(std::any()));
  // An empty value or one of another type must give false; an unchecked any_cast by value would
  // throw here.
  EXPECT_FALSE(inventory.RewardsHoldTokensOrItems(std::any(7)));
}

// Takes the world map's fixture instead of the mystery box one, so the test installs the box
// services itself and borrows only the static BoxJson.
class ShipyardBadgeTest : public worldmaptest::WorldMapTest {};

TEST_F(ShipyardBadgeTest, TheShipyardBadgeFollowsThePlayersTokensOfLiveBoxes) {
  // Done before the map opens, because the shipyard button gets its badge through the installed
  // slot.
  InstallMysteryBoxServices();
  MysteryBoxDataManager::SharedInstance().SetMysteryBoxData(
      Json::array({MysteryBoxTest::BoxJson(1), MysteryBoxTest::BoxJson(2)}));
  PlayerAt(0, 1);
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  CityMapView* page = Page(*view);
  ASSERT_NE(page, nullptr);
  CityMapButton* shipyard = page->Button(CityMapView::kShipyard);
  ASSERT_NE(shipyard, nullptr);
  // The badge starts hidden, so the search has to include inactive objects to find it.
  auto badges = shipyard->gameObject()->GetComponentsInChildren<MysteryBoxTokenCountView>(true);
  ASSERT_EQ(badges.size(), 1u);
  EXPECT_FALSE(badges[0]->gameObject()->activeSelf()) << "no tokens: hidden";
  store().User()->SetMysteryBoxTokensCountWithList({{1, 2}, {2, 3}});
  // No frame runs after the tokens change, so the badge is updated within the setter call. Both
  // boxes are live, which makes the total 2 + 3 = 5.
  EXPECT_TRUE(badges[0]->gameObject()->activeSelf());
  EXPECT_EQ(badges[0]->CountLabel->text(), "5");
  // An empty list takes the total back to 0, which hides the badge again while the map stays open.
  store().User()->SetMysteryBoxTokensCountWithList({});
  EXPECT_FALSE(badges[0]->gameObject()->activeSelf());
}

}  // namespace
}  // namespace storetest
