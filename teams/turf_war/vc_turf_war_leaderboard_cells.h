// The rows of the turf-war prize and rank lists: the prize-tier cell a tier node's factory builds
// (the tier's rank and title with perk lines on the left, its rewards on the right, each a small
// cell of its own) and the ranking cell of one team's score. Cells are instances of prefabs
// (RegisterTurfWarLeaderboardCells); every tier node gets its own factory through the installed
// maker. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "teams/turf_war/leaderboard_reward_list_item_node.h"
#include "ui/view/ui_view.h"

class AvatarImageView;
class IInventoryItemMysteryBoxListable;
class InventoryItemImageView;
class MysteryBoxImageView;
class UILabel;
class UISprite;
class UITable;
class UIWidget;

// One prize tier: a left container (rank, title, perk lines) and a right one (the rewards), each
// laying its children out in a row.
class VCTurfWarLeaderboardTableCellView : public UIView {
 public:
  COMPONENT_CLONE(VCTurfWarLeaderboardTableCellView)
  Handle<UIWidget> Widget;
  Handle<UITable> LeftContainer;
  Handle<UITable> RightContainer;
  void RemapReferences(const ObjectMap& map) override;
};

class VCTurfWarLeaderboardTrophyCellView : public UIView {
 public:
  COMPONENT_CLONE(VCTurfWarLeaderboardTrophyCellView)
  Handle<UISprite> Medal;
  Handle<UILabel> RankLabel;
  Handle<UILabel> TitleLabel;
  void RemapReferences(const ObjectMap& map) override;
};

class VCTurfWarLeaderboardTextCellView : public UIView {
 public:
  COMPONENT_CLONE(VCTurfWarLeaderboardTextCellView)
  Handle<UILabel> Label;
  void RemapReferences(const ObjectMap& map) override;
};

// A reward's text with one of three pictures: a named picture, a downloaded one or an item's.
class VCTurfWarLeaderboardFeatureCellView : public UIView {
 public:
  COMPONENT_CLONE(VCTurfWarLeaderboardFeatureCellView)
  Handle<UILabel> Label;
  Handle<AvatarImageView> NamedImage;
  Handle<MysteryBoxImageView> DownloadedImage;
  Handle<InventoryItemImageView> ItemImage;
  void RemapReferences(const ObjectMap& map) override;
  // Shows only the named picture (a stock car picture by name), the downloaded one or the item's.
  void ShowNamedImage(const std::string& name);
  void ShowDownloadedImage(const std::string& path, int32_t version);
  void ShowItemImage(std::shared_ptr<const IInventoryItemMysteryBoxListable> item);

 private:
  void ShowOnly(const Component* shown);
};

// An amount of cash or gems with its currency's sprite.
class VCTurfWarLeaderboardGemPointsCellView : public UIView {
 public:
  COMPONENT_CLONE(VCTurfWarLeaderboardGemPointsCellView)
  Handle<UILabel> AmountLabel;
  Handle<UISprite> CurrencySprite;
  void RemapReferences(const ObjectMap& map) override;
  int32_t currencyType() const { return currencyType_; }
  // 1 shows the gem sprite, any other value the cash sprite (low-memory variants on such
  // devices); the same value again changes nothing.
  void set_currencyType(int32_t type);

 private:
  int32_t currencyType_ = -1;
};

// One team's (or, in a racer showdown, one player's) line of a city's leader board.
class VCTurfWarLeaderboardTableRankingViewCell : public UIView {
 public:
  COMPONENT_CLONE(VCTurfWarLeaderboardTableRankingViewCell)
  Handle<UIWidget> Widget;
  Handle<UILabel> TeamNameLabel;
  Handle<UILabel> RankLabel;
  Handle<UISprite> Medal;
  Handle<UILabel> ScoreLabel;
  Handle<GameObject> ScoreColumn;
  Handle<GameObject> Highlight;
  void RemapReferences(const ObjectMap& map) override;
  CGRect get_Frame() const override;
  void SetUpRankingCell(const std::string& teamID, const std::string& teamName, int32_t rank, int64_t score,
                        float width);
};

// Builds the prize-tier cell of one node, once: a node keeps its cell until its list is cleared.
class VCTurfWarLeaderboardTableItemDisplayFactory : public ILeaderboardRewardListItemDisplayFactory {
 public:
  // Loads the five cell prefabs; a missing one is warned about and its cells are not made.
  VCTurfWarLeaderboardTableItemDisplayFactory();
  Handle<UIView> CreateTableCellWithNodeForCity(ILeaderboardRewardListItemNode& node, VCTurfWarManager* manager,
                                                const TurfWarCity& city) override;

 private:
  template <class View>
  View* Make(GameObject* prefab, UITable* into) const;
  void AddReward(const std::shared_ptr<IInventoryItemMysteryBoxListable>& reward, UITable& right) const;

  GameObject* tableCell_ = nullptr;
  GameObject* trophyCell_ = nullptr;
  GameObject* textCell_ = nullptr;
  GameObject* featureCell_ = nullptr;
  GameObject* gemPointsCell_ = nullptr;
};

// Gives every new tier node a factory of its own.
class TurfWarLeaderboardDisplayFactoryMaker : public LeaderboardRewardDisplayFactoryMaker {
 public:
  std::shared_ptr<ILeaderboardRewardListItemDisplayFactory> MakeDisplayFactory() override;
};

// The cell prefabs (once).
void RegisterTurfWarLeaderboardCells();
// The medal sprite of ranks 2 and 3; none for any other rank (first place keeps the prefab's).
const char* TurfWarMedalSpriteForRank(int64_t rank);
