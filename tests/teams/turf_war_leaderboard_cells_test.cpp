// The leader-board list cells in the toolkit: a prize tier's cell as its parts read (rank, medal,
// title, perk lines, one small cell per reward in order), built once per node, and the ranking
// cell's medal, label positions, score column and own-team highlight.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dealership/inventory/inventory_cells.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_dump.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "model/leaderboard.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "teams/turf_war/leaderboard_reward_list_item_node.h"
#include "teams/turf_war/turf_war_leaderboard_texts.h"
#include "teams/turf_war/turf_war_text_helpers.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_leaderboard_cells.h"
#include "teams/turf_war/vc_turf_war_leaderboard_view_controller.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "tests/support/log_capture.h"
#include "tests/teams/leaderboard_listables.h"
#include "tests/ui/alerts_fixture.h"
#include "ui/display/image_views.h"

namespace {

namespace T = TurfWarLeaderboardTexts;
using leaderboardtest::Listed;
using leaderboardtest::PrizeCar;
using Kind = Item::AwardableEnum;

// Makes a tier for ranks min to max and wraps the items, in the order given, in one reward apiece.
// An empty list is allowed and gives a tier whose cell has no reward parts. Nothing is built on
// screen yet; the cell comes later, through the node's factory in Build.
std::shared_ptr<LeaderboardRewardListItemNode> Node(int32_t min, int32_t max,
                                                    std::vector<std::shared_ptr<IInventoryItemListable>> items) {
  auto tier = std::make_shared<LeaderboardTier>();
  tier->Min = min;
  tier->Max = max;
  ILeaderboardRewardListItemNode::RewardList rewards;
  for (auto& item : items) {
    auto reward = std::make_shared<LeaderboardTierReward>();
    reward->RewardItem = std::move(item);
    rewards.push_back(reward);
  }
  return std::make_shared<LeaderboardRewardListItemNode>(tier, rewards);
}

// A null component counts as hidden, so the raw pointer of an unset handle can be passed without a
// check. It reads the object's own active flag, so a hidden parent does not change the answer.
bool Shown(const Component* c) { return c && c->gameObject()->activeSelf(); }
std::string TextOf(const Handle<UILabel>& label) { return label ? label->text() : "<none>"; }

// One line per part of a tier cell: the trophy, then the left container's text cells, then the
// right container's reward cells, in order.
std::vector<std::string> Describe(VCTurfWarLeaderboardTableCellView& cell) {
  std::vector<std::string> out;
  // Lines follow the child order of the container, so a comparison of two descriptions also checks
  // the order of the parts. A child with neither of the two components looked for adds no line.
  for (Transform* part : cell.LeftContainer->transform()->children()) {
    if (auto* trophy = part->gameObject()->GetComponent<VCTurfWarLeaderboardTrophyCellView>()) {
      out.push_back("trophy " + TextOf(trophy->RankLabel) + " medal=" +
                    (Shown(trophy->Medal.Get()) ? trophy->Medal->spriteName() : "none") + " " +
                    TextOf(trophy->TitleLabel));
    } else if (auto* text = part->gameObject()->GetComponent<VCTurfWarLeaderboardTextCellView>()) {
      out.push_back("text " + TextOf(text->Label));
    }
  }
  for (Transform* part : cell.RightContainer->transform()->children()) {
    if (auto* feature = part->gameObject()->GetComponent<VCTurfWarLeaderboardFeatureCellView>()) {
      std::string picture = "none";
      // The three checks run from weakest to strongest: with more than one picture showing, the
      // last match is the one reported, so item wins over downloaded and downloaded wins over
      // named.
      if (Shown(feature->NamedImage.Get())) picture = "named";
      if (Shown(feature->DownloadedImage.Get())) picture = "downloaded";
      if (Shown(feature->ItemImage.Get())) picture = "item";
      out.push_back("feature " + TextOf(feature->Label) + " [" + picture + "]");
    } else if (auto* gems = part->gameObject()->GetComponent<VCTurfWarLeaderboardGemPointsCellView>()) {
      // The sprite name and the numeric type are both written out because they are set together:
      // the expected lines pair type 1 with icon_gems and type 0 with icon_cash.
      out.push_back("amount " + TextOf(gems->AmountLabel) + " " + gems->CurrencySprite->spriteName() + " type=" +
                    std::to_string(gems->currencyType()));
    }
  }
  return out;
}

class LeaderboardCellsTest : public AlertsFixture {
 protected:
  // The titles get four different words, so a cell's text tells which key it picked: "Place" and
  // "Places" for a showdown, "Team place" and "Team places" for a team war.
  void SetUp() override {
    AlertsFixture::SetUp();
    RegisterTurfWarLeaderboardScreen();
    Localization::Set(T::SingleShowdownTitleKey, "Place");
    Localization::Set(T::RangeShowdownTitleKey, "Places");
    Localization::Set(T::SingleTeamTitleKey, "Team place");
    Localization::Set(T::RangeTeamTitleKey, "Team places");
    // The {0} is filled from the city given to the factory: with the values below the two lines
    // become "Perk: +5% cash" and "Hold Harbor".
    Localization::Set(T::PerkLineKey, "Perk: {0}");
    Localization::Set(T::CityLineKey, "Hold {0}");
    city.TurfWarCityID = 31;
    city.Name = "Harbor";
    city.PerkDescription = "+5% cash";
    user = std::make_shared<User>();
    user->UserID = "player-1";
    // The ranking test highlights the row whose team id equals this one, so "team-7" here and in
    // that test's first row must stay the same.
    user->SetTeamID(std::string("team-7"));
    UserDataManager::SharedInstance().SetUser(user);
  }
  void TearDown() override {
    // Runs before the base class tears down, the reverse of the order in SetUp.
    UserDataManager::OnApplicationQuit();
    AlertsFixture::TearDown();
  }
  static VCTurfWarManager* manager(TurfWarEventType type) {
    return VCTurfWarEventStore::SharedInstance().GetTurfWarManager(type);
  }
  // Asks the node's own factory for the cell, the path on which a node keeps the cell it was
  // given. The result is null when the node has no factory or the cell is of another type, so the
  // tests assert on it before reading. The returned pointer owns nothing.
  VCTurfWarLeaderboardTableCellView* Build(LeaderboardRewardListItemNode& node, TurfWarEventType type) {
    const auto& factory = node.DisplayFactory();
    if (!factory) return nullptr;
    return dynamic_cast<VCTurfWarLeaderboardTableCellView*>(
        factory->CreateTableCellWithNodeForCity(node, manager(type), city).Get());
  }
  // Makes a new copy of the prefab under the root at each call and leaves it unfilled, so a test
  // can read the prefab's own label positions before SetUpRankingCell moves them.
  VCTurfWarLeaderboardTableRankingViewCell* RankingCell() {
    GameObject* made = GameObject::Instantiate(Resources::Load(T::kRankingCellPrefab), root->transform());
    return made->GetComponent<VCTurfWarLeaderboardTableRankingViewCell>();
  }

  TurfWarCity city;
  // The same object is held by the UserDataManager, so a test can change the player's team through
  // this pointer without setting the user again.
  std::shared_ptr<User> user;
};

TEST_F(LeaderboardCellsTest, ATierCellShowsRankMedalTitlePerkLinesAndEachRewardKindInOrder) {
  auto tokens = Listed(Kind::MysteryBoxTokens, 3, "Gold box");
  // With an image path the tokens are expected as "[downloaded]", while the Boosts row, listed
  // without one here, expects "[item]". The count of 3 given above ends up in the text as "Gold
  // box x3".
  tokens->image = "boxes/gold.png";
  const struct {
    const char* name;
    int32_t min, max;
    TurfWarEventType type;
    std::vector<std::shared_ptr<IInventoryItemListable>> items;
    // One string per part, as Describe writes them. The medal needs a single rank from 1 to 3, so
    // the range 1 to 3 expects none; the perk lines need a team war and a tier that starts at rank
    // 1, so that same range does have them.
    std::vector<std::string> expected;
  } rows[] = {
      {"first place of a team war: gold medal, perk lines, a car with three features and gems",
       1, 1, TurfWarEventType::TurfWar,
       {PrizeCar(1, 4, 6, "Twin turbo", "Wide body", "Slicks"), Listed(Kind::Gems, 50)},
       {"trophy 1 medal=turf_war_medal_gold Team place", "text Perk: +5% cash", "text Hold Harbor",
        "feature Twin turbo [named]", "feature Wide body [named]", "feature Slicks [named]",
        "amount 50 icon_gems type=1"}},
      {"first place of a showdown: no perk lines", 1, 1, TurfWarEventType::RacerShowdown,
       {Listed(Kind::Cash, 5000)}, {"trophy 1 medal=turf_war_medal_gold Place", "amount 5000 icon_cash type=0"}},
      {"second place: the silver medal; a car without its second feature keeps the first and third",
       2, 2, TurfWarEventType::TurfWar, {PrizeCar(2, 1, 0, "V8", "", "Nitrous")},
       {"trophy 2 medal=turf_war_medal_silver Team place", "feature V8 [named]", "feature Nitrous [named]"}},
      {"third place of a showdown", 3, 3, TurfWarEventType::RacerShowdown, {},
       {"trophy 3 medal=turf_war_medal_bronze Place"}},
      {"a single rank past third has no medal", 4, 4, TurfWarEventType::TurfWar, {Listed(Kind::Boosts, 2, "Boosts")},
       {"trophy 4 medal=none Team place", "feature Boosts [item]"}},
      {"a range shows both ranks and no medal; tokens with their count", 4, 10, TurfWarEventType::TurfWar,
       {tokens, Listed(Kind::Cash, 100)},
       {"trophy 4 - 10 medal=none Team places", "feature Gold box x3 [downloaded]", "amount 100 icon_cash type=0"}},
      {"a range in a showdown; a car with its first feature only", 11, 50, TurfWarEventType::RacerShowdown,
       {PrizeCar(3, 1, 0, "")}, {"trophy 11 - 50 medal=none Places", "feature  [named]"}},
      {"a range that starts at first place of a team war still has the perk lines", 1, 3,
       TurfWarEventType::TurfWar, {},
       {"trophy 1 - 3 medal=none Team places", "text Perk: +5% cash", "text Hold Harbor"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A new node per row is needed because a node hands out the cell it already has.
    auto node = Node(row.min, row.max, row.items);
    VCTurfWarLeaderboardTableCellView* cell = Build(*node, row.type);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(Describe(*cell), row.expected) << UIDump::Tree(cell->gameObject());
  }
}

TEST_F(LeaderboardCellsTest, ANodeAskedTwiceGivesOneCellUntilItsCellIsCleared) {
  auto node = Node(1, 1, {Listed(Kind::Gems, 5)});
  VCTurfWarLeaderboardTableCellView* first = Build(*node, TurfWarEventType::TurfWar);
  ASSERT_NE(first, nullptr);
  // The second request returns the same address, and the single reward cell checked below shows
  // that it did not add the rewards again.
  EXPECT_EQ(Build(*node, TurfWarEventType::TurfWar), first);
  EXPECT_EQ(node->DisplayView().Get(), first);
  EXPECT_EQ(first->RightContainer->transform()->childCount(), 1);
  // Each node has a factory of its own.
  auto other = Node(1, 1, {});
  EXPECT_NE(other->DisplayFactory(), node->DisplayFactory());
  // Emptying the node's view is what permits a new build. The old pointer is compared by address
  // afterwards and not read through.
  node->SetDisplayView({});
  EXPECT_NE(Build(*node, TurfWarEventType::TurfWar), first);
}

TEST_F(LeaderboardCellsTest, TheCurrencyCellChangesItsSpriteOnlyForANewType) {
  auto node = Node(5, 5, {Listed(Kind::Gems, 1)});
  VCTurfWarLeaderboardTableCellView* cell = Build(*node, TurfWarEventType::TurfWar);
  ASSERT_NE(cell, nullptr);
  // The tier has one reward, so the first child on the right is the gems cell.
  auto* gems = cell->RightContainer->transform()->GetChild(0)->gameObject()->GetComponent<VCTurfWarLeaderboardGemPointsCellView>();
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(gems->CurrencySprite->spriteName(), T::kGemSprite);
  // A name that the cell itself would not choose marks the sprite, so a rewrite by the setter
  // would show.
  gems->CurrencySprite->SetSpriteName("painted");
  // Type 1 is already current from the gems reward, so the setter leaves the painted sprite alone.
  gems->set_currencyType(1);
  EXPECT_EQ(gems->CurrencySprite->spriteName(), "painted");
  // A changed type does rewrite the sprite, and 7, which is not the gems type, falls to the cash
  // sprite.
  gems->set_currencyType(7);
  EXPECT_EQ(gems->CurrencySprite->spriteName(), T::kCashSprite);
}

TEST_F(LeaderboardCellsTest, ARankingCellPlacesItsMedalLabelsScoreColumnAndOwnTeamHighlight) {
  const struct {
    const char* team;
    int32_t rank;
    // Scores are 64 bits wide: 9000000000 in the fourth row does not fit in 32. The last row uses
    // the largest 32-bit rank, and rank 0 with a negative score checks the low end.
    int64_t score;
    const char* medal;  // null: hidden
    bool highlighted;
  } rows[] = {
      {"team-7", 1, 125000, T::kFirstMedalSprite, true},
      {"team-2", 2, 99, T::kSecondMedalSprite, false},
      {"team-3", 3, 0, T::kThirdMedalSprite, false},
      {"team-4", 7, 9000000000, nullptr, false},
      {"team-5", 0, -5, nullptr, false},
      {"", 2147483647, 1, nullptr, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rank);
    VCTurfWarLeaderboardTableRankingViewCell* cell = RankingCell();
    ASSERT_NE(cell, nullptr);
    // The positions must be read before SetUpRankingCell, since a row without a medal moves both
    // labels; a row with one has to leave them where the prefab put them.
    const float nameX = cell->TeamNameLabel->transform()->localPosition.x;
    const Vector3 rankAt = cell->RankLabel->transform()->localPosition;
    cell->SetUpRankingCell(row.team, "Crew of " + std::string(row.team), row.rank, row.score, 689.0f);
    EXPECT_EQ(cell->TeamNameLabel->text(), "Crew of " + std::string(row.team));
    EXPECT_EQ(cell->ScoreLabel->text(), TurfWarTextHelpers::Grouped(row.score));
    EXPECT_EQ(Shown(cell->Medal.Get()), row.medal != nullptr);
    if (row.medal) {
      EXPECT_EQ(cell->Medal->spriteName(), row.medal);
      EXPECT_FLOAT_EQ(cell->TeamNameLabel->transform()->localPosition.x, nameX);
      EXPECT_FLOAT_EQ(cell->RankLabel->transform()->localPosition.x, rankAt.x);
    } else {
      EXPECT_FLOAT_EQ(cell->TeamNameLabel->transform()->localPosition.x, T::kNoMedalLabelX);
      EXPECT_FLOAT_EQ(cell->RankLabel->transform()->localPosition.x, T::kNoMedalLabelX);
      // Without a medal the rank label shifts sideways and keeps its height.
      EXPECT_FLOAT_EQ(cell->RankLabel->transform()->localPosition.y, rankAt.y);
    }
    const Vector3 column = cell->ScoreColumn->transform()->localPosition;
    // The column sits at 93.5 percent of the width passed in: 689 gives about 644.2.
    EXPECT_FLOAT_EQ(column.x, 689.0f * 0.935f);
    EXPECT_EQ(cell->Highlight->activeSelf(), row.highlighted);
    // The cell's frame is fixed at 714 by 40 and does not follow the 689 passed as width.
    EXPECT_EQ(cell->get_Frame(), CGRect(0, 0, 714, 40));
  }
}

TEST_F(LeaderboardCellsTest, NoTeamMeansNoHighlightEvenForAnEmptyTeamID) {
  // Covers a player with no team id and one whose id is an empty string.
  for (const std::optional<std::string>& team : {std::optional<std::string>(), std::optional<std::string>("")}) {
    user->SetTeamID(team);
    VCTurfWarLeaderboardTableRankingViewCell* cell = RankingCell();
    // The cell's team id is empty as well, so in the second pass both ids are equal strings.
    // Equality alone would light the row; an empty id has to count as no team.
    cell->SetUpRankingCell("", "Nobody", 9, 1, 100.0f);
    EXPECT_FALSE(cell->Highlight->activeSelf());
  }
}

}  // namespace
