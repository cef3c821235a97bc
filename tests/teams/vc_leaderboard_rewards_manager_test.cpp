// Prize boards and won rewards as the double sends them, read into tier nodes, EventRewards and
// listed items through the model mapper; a malformed kind or a dictionary of another class fails
// the whole conversion with an error value.
#include "teams/turf_war/vc_leaderboard_rewards_manager.h"
#include "teams/turf_war/leaderboard_reward_list_item_node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/inventory_item.h"
#include "model/login_extras_model_classes.h"
#include "model/player_model_classes.h"
#include "model/team.h"
#include "teams/turf_war/turf_war_listable_maker.h"
#include "tests/support/log_capture.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = Item::AwardableEnum;

// Lists every kind but car parts as an inventory item of its kind, reference id and quantity,
// and keeps the reward cars it was given.
class RecordingMaker : public TurfWarListableMaker {
 public:
  // Holds one entry for each reward car listing asked for, in call order. A reward without a car
  // leaves a null entry, so indexes match the calls and not the cars.
  std::vector<std::shared_ptr<TurfWarEventRewardCar>> cars;
  std::shared_ptr<IInventoryItemListable> RewardCarListable(
      std::shared_ptr<TurfWarEventRewardCar> car, int32_t quantity) override {
    // Recorded before the null test below, so a test can tell "asked with no car" from "never
    // asked".
    cars.push_back(car);
    // The listed id is the car's own id and not the reference id of the reward: reward 10 of the
    // prize board has referenceID 0 and carID 1, and it lists as id 1. A null car lists as id 0.
    return Listed(Kind::RewardCar, car ? car->CarID() : 0, quantity);
  }
  // The city id goes in as the reference id with quantity 1, so a perk for city 31 is described as
  // {Perk, 31, 1}.
  std::shared_ptr<IInventoryItemListable> PerkListable(int32_t city) override {
    return Listed(Kind::Perk, city, 1);
  }
  std::shared_ptr<IInventoryItemListable> MysteryBoxListable(Kind kind, int32_t id,
                                                             int32_t quantity) override {
    // Null is how a maker says that it has nothing to list. The manager has to drop such a reward:
    // tier 2 of the prize board sends four rewards, and its car part, number 13, must not reach
    // the node.
    if (kind == Kind::CarPart) return nullptr;
    return Listed(kind, id, quantity);
  }

 private:
  // Inside this class the name means this function. The struct of the same name is declared
  // further down, at namespace scope.
  static std::shared_ptr<IInventoryItemListable> Listed(Kind kind, int32_t id, int32_t quantity) {
    auto item = std::make_shared<InventoryItem>();
    item->SetItemType(kind);
    item->SetReferenceID(id);
    item->Quantity = quantity;
    return item;
  }
};

// A listable reduced to three plain values, so a whole list can be compared with a literal in one
// expectation, order included.
struct Listed {
  Kind kind;
  int32_t id;
  int32_t quantity;
  // The defaulted operator compares all three members, and the vector comparison in the
  // expectations relies on it.
  bool operator==(const Listed&) const = default;
};

// Dereferences each entry without a test, so the list must hold no null. This also means that a
// conversion which kept a null for an unlisted reward would stop the test here.
std::vector<Listed> Describe(const VCLeaderboardRewardsManager::ListableList& list) {
  std::vector<Listed> out;
  for (const auto& item : list) out.push_back({item->EnumID(), item->ID(), item->ListedQuantity()});
  return out;
}

class LeaderboardRewardsTest : public testing::Test {
 protected:
  // Runs once for the suite and not before each test. The test at the end of the file has no
  // fixture and so registers what it needs for itself.
  static void SetUpTestSuite() {
    RegisterPlayerModelClasses();
    RegisterTeamModelClasses();
    RegisterLoginExtrasModelClasses();
  }
  // A fresh maker for each test, so its cars start empty. It is declared before its installation
  // because members are destroyed in reverse order: the installation goes first, while the maker
  // still exists.
  RecordingMaker maker;
  SlotInstallation<TurfWarListableMaker> installed = TurfWarListableMakers::InstallScoped(maker);
  // The leader-board screen installs its cell factory for the process; these nodes get none.
  LeaderboardRewardDisplayFactoryMaker noCells;
  // Declared after the factory maker it refers to, for the same reason of destruction order.
  SlotInstallation<LeaderboardRewardDisplayFactoryMaker> cellsInstalled =
      LeaderboardRewardDisplayFactoryMakers::InstallScoped(noCells);
};

// A prize board of one event and city as the double sends it.
const char* kPrizeBoard = R"([
  {"leaderboardTierID": 1, "leaderboardType": 2, "min": 1, "max": 1, "tierType": 5,
   "name": "First place", "rewards": [
     {"leaderboardTierRewardID": 10, "tierID": 1, "featured": true, "itemType": "RewardCar",
      "referenceID": 0, "quantity": 1,
      "turfWarEventRewardCar": {"__type": "TurfWarEventRewardCar", "rewardItemID": 77,
        "carID": 1, "carColorID": 4, "carWrapID": 6, "upgradeEnginePartsIDs": [201, 203],
        "feature1": "Twin turbo", "img1": "prize_77_1"}},
     {"leaderboardTierRewardID": 11, "tierID": 1, "itemType": "Gems", "quantity": 50}]},
  {"leaderboardTierID": "2", "min": "2", "max": " 10 ", "name": "Top ten", "rewards": [
     {"leaderboardTierRewardID": 12, "tierID": 2, "featured": "true", "itemType": "Cash",
      "quantity": 5000},
     {"leaderboardTierRewardID": 13, "tierID": 2, "itemType": "CarPart", "referenceID": 3,
      "quantity": 1},
     {"leaderboardTierRewardID": 14, "tierID": 2, "itemType": "RewardCar", "quantity": 1,
      "turfWarEventRewardCar": "car 77"},
     {"leaderboardTierRewardID": 15, "tierID": 2, "itemType": "MysteryBoxTokens",
      "referenceID": 3, "quantity": 2, "turfWarEventRewardCar": null}]},
  {"leaderboardTierID": 3, "min": 11, "max": 50},
  {"leaderboardTierID": 4, "min": 51, "max": 100, "rewards": {"itemType": "Cash"}}
])";

// Follows four tiers through the conversion: one that is complete, one with numbers as texts and a
// reward that lists as nothing, one without rewards, and one whose rewards are a dictionary. The
// last two still give nodes, so a tier is kept even when it has nothing to show.
TEST_F(LeaderboardRewardsTest, APrizeBoardGivesOneNodePerTierInServerOrder) {
  const auto result =
      VCLeaderboardRewardsManager::LeaderboardRewardsArrayFromLeaderboardTiersArray(
          Json::parse(kPrizeBoard));
  // Must be fatal, since the value is dereferenced on the next line.
  ASSERT_TRUE(result) << result.Failure.ToString();
  // A reference into the result, which stays alive until the end of the test.
  const auto& nodes = *result.Value;
  ASSERT_EQ(nodes.size(), 4u);

  const auto& first = *nodes[0]->LeaderboardTier();
  EXPECT_EQ(first.LeaderboardTierID, 1);
  EXPECT_EQ(first.LeaderboardType, 2);
  EXPECT_EQ(first.Min, 1);
  EXPECT_EQ(first.Max, 1);
  EXPECT_EQ(first.TierType, 5);
  EXPECT_EQ(first.Name, "First place");
  const auto& firstRewards = nodes[0]->LeaderboardTierRewards();
  ASSERT_EQ(firstRewards.size(), 2u);
  EXPECT_EQ(firstRewards[0]->LeaderboardTierRewardID, 10);
  EXPECT_EQ(firstRewards[0]->TierID, 1);
  EXPECT_TRUE(firstRewards[0]->Featured);
  // Reward 11 has no "featured" key, and a missing flag reads as false.
  EXPECT_FALSE(firstRewards[1]->Featured);
  // The car is listed under its carID 1, neither its rewardItemID 77 nor the reward's referenceID
  // 0. The gems have no referenceID, which reads as 0.
  EXPECT_EQ(Describe({firstRewards[0]->RewardItem, firstRewards[1]->RewardItem}),
            (std::vector<Listed>{{Kind::RewardCar, 1, 1}, {Kind::Gems, 0, 50}}));

  // The reward car came through the mapper with its ids, lists and texts.
  ASSERT_EQ(maker.cars.size(), 2u);
  // Rewards 10 and 14 are the two of kind RewardCar. They are listed in server order, so index 0
  // is the complete car of the first tier.
  const auto& car = maker.cars[0];
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->RewardItemID(), 77);
  EXPECT_EQ(car->CarColorID(), 4);
  EXPECT_EQ(car->CarWrapID(), 6);
  EXPECT_EQ(car->UpgradeEnginePartsIDs(), (std::vector<int32_t>{201, 203}));
  // The car has no kit list in its dictionary, and that reads as an optional without a value,
  // which differs from an empty list.
  EXPECT_FALSE(car->UpgradeKitIDs().has_value());
  EXPECT_EQ(car->Feature1, "Twin turbo");
  EXPECT_EQ(car->Img1, "prize_77_1");
  // A reward car that is not a dictionary gives a car reward without a car.
  EXPECT_EQ(maker.cars[1], nullptr);

  // Numbers as texts read as numbers; a car part lists as nothing and is left out.
  const auto& second = *nodes[1]->LeaderboardTier();
  // Sent as "2", and the upper bound below as " 10 ": the blanks around the digits don't matter.
  EXPECT_EQ(second.LeaderboardTierID, 2);
  EXPECT_EQ(second.Min, 2);
  EXPECT_EQ(second.Max, 10);
  const auto& secondRewards = nodes[1]->LeaderboardTierRewards();
  // Rewards 12, 13, 14 and 15 were sent. With 13 left out the later ones move up, so index 1 is
  // reward 14 and index 2 is reward 15.
  ASSERT_EQ(secondRewards.size(), 3u);
  // The flag came as the text "true" and reads like the boolean.
  EXPECT_TRUE(secondRewards[0]->Featured);
  EXPECT_EQ(secondRewards[1]->LeaderboardTierRewardID, 14);
  EXPECT_EQ(secondRewards[2]->LeaderboardTierRewardID, 15);
  // Reward 15 carries a null reward car. That counts as no car and not as malformed, and being of
  // another kind it never reached the car listing, so two cars remain recorded.
  EXPECT_EQ(Describe({secondRewards[2]->RewardItem}),
            (std::vector<Listed>{{Kind::MysteryBoxTokens, 3, 2}}));

  // Missing rewards, or rewards that are not a list: a tier without rewards, its name absent.
  EXPECT_TRUE(nodes[2]->LeaderboardTierRewards().empty());
  EXPECT_EQ(nodes[2]->LeaderboardTier()->Name, "");
  EXPECT_TRUE(nodes[3]->LeaderboardTierRewards().empty());
  // No cell factory is installed, and no cell is built yet.
  EXPECT_EQ(nodes[0]->DisplayFactory(), nullptr);
  // Building the node must not build its cell as well.
  EXPECT_FALSE(nodes[0]->DisplayView());
}

// An empty list is a valid reply. It succeeds with a value that holds no nodes, whereas a
// malformed board has no value at all.
TEST_F(LeaderboardRewardsTest, AnEmptyPrizeBoardGivesNoNodes) {
  const auto result =
      VCLeaderboardRewardsManager::LeaderboardRewardsArrayFromLeaderboardTiersArray(Json::array());
  ASSERT_TRUE(result);
  EXPECT_TRUE(result.Value->empty());
}

// One bad entry is enough to lose the whole board, so a caller never has to deal with half of the
// tiers.
TEST_F(LeaderboardRewardsTest, AMalformedPrizeBoardFailsWholeWithAnErrorValue) {
  // Puts the given reward into the second tier, behind a tier that is well formed. The failure
  // therefore has to discard a tier that could already have been read. The argument must be valid
  // JSON text, because the parser throws on anything else before the conversion is reached.
  const auto board = [](const char* reward) {
    return Json::parse(std::string(R"([{"leaderboardTierID": 1, "rewards": [
        {"itemType": "Gems", "quantity": 5}]},
        {"leaderboardTierID": 2, "rewards": [)") + reward + "]}]");
  };
  // The rows mark the border to what the good board tolerates. A reward car given as the text "car
  // 77" only loses its car, but a dictionary must name the right registered class and hold
  // readable values. Kinds are matched by exact spelling, so "gems" fails where "Gems" passes.
  const struct {
    const char* name;
    Json tiers;
  } cases[] = {
      {"not a list", Json::parse(R"({"leaderboardTierID": 1})")},
      {"a null tier", Json::parse(R"([{"leaderboardTierID": 1}, null])")},
      {"a tier that is a number", Json::parse("[3]")},
      {"a null reward", board("null")},
      {"a reward without a kind", board(R"({"quantity": 5})")},
      {"a kind that is a number", board(R"({"itemType": 12})")},
      {"a kind that names nothing", board(R"({"itemType": "Diamonds"})")},
      {"a kind in another case", board(R"({"itemType": "gems"})")},
      {"a reward car of another class",
       board(R"({"itemType": "RewardCar", "turfWarEventRewardCar":
                  {"__type": "TurfWarMemberPoints", "score": 3}})")},
      {"a reward car of an unknown class",
       board(R"({"itemType": "RewardCar", "turfWarEventRewardCar": {"__type": "Nope"}})")},
      {"a reward car without a class",
       board(R"({"itemType": "RewardCar", "turfWarEventRewardCar": {"carID": 1}})")},
      {"a reward car with a wrong value",
       board(R"({"itemType": "RewardCar", "turfWarEventRewardCar":
                  {"__type": "TurfWarEventRewardCar", "carID": "one"}})")},
  };
  for (const auto& c : cases) {
    const auto result =
        VCLeaderboardRewardsManager::LeaderboardRewardsArrayFromLeaderboardTiersArray(c.tiers);
    EXPECT_FALSE(result) << c.name;
    // Checks that no partly filled value is left beside the error.
    EXPECT_FALSE(result.Value.has_value()) << c.name;
    // The domain shows that the manager itself reported the failure, and the code below says which
    // kind it was.
    EXPECT_EQ(result.Failure.ErrorDomain(), VCLeaderboardRewardsManager::kErrorDomain) << c.name;
    EXPECT_EQ(result.Failure.IntValue(), ClientErrorCode::MalformedReply) << c.name;
  }
}

// The rewards of a claim reply as the double sends them.
const char* kWonRewards = R"([
  {"__type": "EventRewardPayload", "tierID": 1,
   "item": {"itemType": "RewardCar", "referenceID": 0, "quantity": 1},
   "turfWarEventRewardCar": {"__type": "TurfWarEventRewardCar", "rewardItemID": 77, "carID": 1}},
  {"__type": "EventRewardPayload", "tierID": 1, "coins": 5000, "balanceCoins": 9000,
   "item": {"itemType": "Cash", "quantity": 5000}},
  {"__type": "EventRewardPayload", "tierID": 1,
   "item": {"itemType": "MysteryBoxTokens", "referenceID": "3", "quantity": 2}}
])";

// Reads the three won rewards into payloads and then lists them, which shows that both steps keep
// the server's order.
TEST_F(LeaderboardRewardsTest, WonRewardsKeepTheirOrderKindsAndRewardCar) {
  const auto result = VCLeaderboardRewardsManager::EventRewardsFromDataArray(Json::parse(kWonRewards));
  ASSERT_TRUE(result) << result.Failure.ToString();
  // The result holds the rewards object by pointer, so this reference is good for as long as the
  // result lives.
  const auto& payloads = (*result.Value)->EventRewardPayloadList;
  ASSERT_EQ(payloads.size(), 3u);
  EXPECT_EQ(payloads[0]->Item->ItemType(), Kind::RewardCar);
  ASSERT_NE(payloads[0]->TurfWarEventRewardCar, nullptr);
  EXPECT_EQ(payloads[0]->TurfWarEventRewardCar->RewardItemID(), 77);
  EXPECT_EQ(payloads[1]->Item->ItemType(), Kind::Cash);
  EXPECT_EQ(payloads[1]->Item->Quantity, 5000);
  // The balance of 9000 is read apart from the 5000 coins won.
  EXPECT_EQ(payloads[1]->BalanceCoins, 9000);
  // A payload without the key has a null car, so code that uses payloads must test for it.
  EXPECT_EQ(payloads[1]->TurfWarEventRewardCar, nullptr);
  // The reference id was sent as the text "3".
  EXPECT_EQ(payloads[2]->Item->ReferenceID(), 3);

  // The car payload's item has referenceID 0. Id 1 can come only from the carID of the reward car
  // stored beside the item, so the listing must pass that car on to the maker.
  EXPECT_EQ(Describe(VCLeaderboardRewardsManager::GetListablesFromPayloadList(payloads)),
            (std::vector<Listed>{{Kind::RewardCar, 1, 1}, {Kind::Cash, 0, 5000},
                                 {Kind::MysteryBoxTokens, 3, 2}}));
  ASSERT_EQ(maker.cars.size(), 1u);
  // Compares pointers: the maker gets the very car that the payload holds and not a copy.
  EXPECT_EQ(maker.cars[0], payloads[0]->TurfWarEventRewardCar);

  // Nothing won still gives a rewards object, with an empty payload list, so the caller can
  // dereference it.
  const auto empty = VCLeaderboardRewardsManager::EventRewardsFromDataArray(Json::array());
  ASSERT_TRUE(empty);
  EXPECT_TRUE((*empty.Value)->EventRewardPayloadList.empty());
}

// The claim reply follows the same rule as the prize board: one bad payload fails all of them.
TEST_F(LeaderboardRewardsTest, AMalformedClaimReplyFailsWholeWithAnErrorValue) {
  // The first payload is well formed and the varied one comes second, so a failure also has to
  // give up a reward already read.
  const auto reply = [](const char* second) {
    return Json::parse(std::string(R"([{"__type": "EventRewardPayload",
        "item": {"itemType": "Gems", "quantity": 5}}, )") + second + "]");
  };
  // Each payload must name its class and carry an item of a known kind. A class that is registered
  // but wrong for its place fails too, as the last row shows with a payload where the reward car
  // belongs.
  const struct {
    const char* name;
    Json payloads;
  } cases[] = {
      {"not a list", Json::parse(R"({"__type": "EventRewardPayload"})")},
      {"a null payload", reply("null")},
      {"a payload that is text", reply(R"("Gems")")},
      {"a payload without a class", reply(R"({"item": {"itemType": "Gems"}})")},
      {"a payload of another class",
       reply(R"({"__type": "TurfWarEventRewardCar", "carID": 1})")},
      {"a payload without its item", reply(R"({"__type": "EventRewardPayload", "coins": 5})")},
      {"an item that is no dictionary",
       reply(R"({"__type": "EventRewardPayload", "item": "Gems"})")},
      {"an item without a kind",
       reply(R"({"__type": "EventRewardPayload", "item": {"quantity": 5}})")},
      {"a kind that names nothing",
       reply(R"({"__type": "EventRewardPayload", "item": {"itemType": "Gold"}})")},
      {"a kind that is not text",
       reply(R"({"__type": "EventRewardPayload", "item": {"itemType": true}})")},
      {"a reward car of another class",
       reply(R"({"__type": "EventRewardPayload", "item": {"itemType": "RewardCar"},
                 "turfWarEventRewardCar": {"__type": "EventRewardPayload"}})")},
  };
  for (const auto& c : cases) {
    const auto result = VCLeaderboardRewardsManager::EventRewardsFromDataArray(c.payloads);
    EXPECT_FALSE(result) << c.name;
    EXPECT_EQ(result.Failure.IntValue(), ClientErrorCode::MalformedReply) << c.name;
  }
}

// The perk needs a turf war and a rank of exactly 1. Rank 0 and negative ranks, and first place in
// a showdown, add nothing.
TEST_F(LeaderboardRewardsTest, OnlyAFirstPlaceTeamAlsoWinsTheCityPerk) {
  const auto won = VCLeaderboardRewardsManager::EventRewardsFromDataArray(Json::parse(kWonRewards));
  ASSERT_TRUE(won);
  const auto& payloads = (*won.Value)->EventRewardPayloadList;
  const struct {
    TurfWarEventType type;
    // Kept at 64 bits for the row with 2^32 + 1, which is 4294967297. Cut to 32 bits it would
    // become 1 and wrongly win the perk, so the rank has to be compared at its full width.
    int64_t rank;
    bool perk;
  } cases[] = {{TurfWarEventType::TurfWar, 1, true},
               {TurfWarEventType::TurfWar, 2, false},
               {TurfWarEventType::TurfWar, 0, false},
               {TurfWarEventType::TurfWar, -1, false},
               {TurfWarEventType::TurfWar, (int64_t{1} << 32) + 1, false},
               {TurfWarEventType::RacerShowdown, 1, false},
               {TurfWarEventType::RacerShowdown, 2, false}};
  for (const auto& c : cases) {
    const auto listed = Describe(VCLeaderboardRewardsManager::GetListablesFromPayloadListIncludePerks(
        payloads, c.type, 31, c.rank));
    // The three payloads are always listed, so the size is 4 with the perk and 3 without. It must
    // be fatal because back() below needs an entry.
    ASSERT_EQ(listed.size(), payloads.size() + (c.perk ? 1 : 0))
        << static_cast<int>(c.type) << " rank " << c.rank;
    if (c.perk) {
      // The perk comes after the payloads, with the city id passed in the call as its id.
      EXPECT_EQ(listed.back(), (Listed{Kind::Perk, 31, 1}));
    }
  }
}

// Uses no fixture, so no recording maker is installed and the conversions meet the default one.
// They must still succeed, only with nothing listed.
TEST(LeaderboardRewardsWithoutAMaker, TheDefaultMakerListsNothingAndWarnsOnce) {
  RegisterPlayerModelClasses();
  RegisterLoginExtrasModelClasses();
  // Must exist before the first listing, or the single warning would be missed.
  testsupport::LogCapture log;
  const auto won = VCLeaderboardRewardsManager::EventRewardsFromDataArray(Json::parse(kWonRewards));
  ASSERT_TRUE(won);
  const auto& payloads = (*won.Value)->EventRewardPayloadList;
  EXPECT_TRUE(VCLeaderboardRewardsManager::GetListablesFromPayloadList(payloads).empty());
  EXPECT_TRUE(VCLeaderboardRewardsManager::GetListablesFromPayloadListIncludePerks(
                  payloads, TurfWarEventType::TurfWar, 31, 1)
                  .empty());
  const auto board =
      VCLeaderboardRewardsManager::LeaderboardRewardsArrayFromLeaderboardTiersArray(
          Json::parse(kPrizeBoard));
  ASSERT_TRUE(board);
  // The tier itself is kept although both of its rewards were dropped.
  EXPECT_TRUE((*board.Value)[0]->LeaderboardTierRewards().empty());
  int warnings = 0;
  for (const auto& line : log.Warnings()) {
    // Counts only lines that name the maker, so unrelated warnings don't disturb the total.
    if (line.find("TurfWarListableMaker") != std::string::npos) ++warnings;
  }
  // The two payload listings and the prize board ask the maker for many items, yet together they
  // may warn just once.
  EXPECT_EQ(warnings, 1);
}

}  // namespace
