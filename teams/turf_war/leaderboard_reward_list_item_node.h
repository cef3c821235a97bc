// One prize tier of a turf-war prize board with its rewards, as the prize lists show it: the
// tier, its rewards in the server's order, the factory that builds the tier's list cell and the
// cell once built (kept until the list is cleared). Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "model/leaderboard.h"
#include "model/model_services.h"
#include "ui/view/ui_view.h"

class ILeaderboardRewardListItemNode;
class TurfWarCity;
class VCTurfWarManager;

// Builds the list cell of a tier node for a city (the leader-board cells).
class ILeaderboardRewardListItemDisplayFactory {
 public:
  virtual ~ILeaderboardRewardListItemDisplayFactory() = default;
  // The cell, also stored as the node's DisplayView.
  virtual Handle<UIView> CreateTableCellWithNodeForCity(ILeaderboardRewardListItemNode& node,
                                                        VCTurfWarManager* manager,
                                                        const TurfWarCity& city) = 0;
};

// Gives each new tier node its own cell factory; the leader-board cells install theirs, the
// default gives none.
class LeaderboardRewardDisplayFactoryMaker {
 public:
  virtual ~LeaderboardRewardDisplayFactoryMaker() = default;
  virtual std::shared_ptr<ILeaderboardRewardListItemDisplayFactory> MakeDisplayFactory() {
    return nullptr;
  }
};
using LeaderboardRewardDisplayFactoryMakers = ServiceSlot<LeaderboardRewardDisplayFactoryMaker>;

class ILeaderboardRewardListItemNode {
 public:
  using RewardList = std::vector<std::shared_ptr<::LeaderboardTierReward>>;
  virtual ~ILeaderboardRewardListItemNode() = default;
  virtual const std::shared_ptr<::LeaderboardTier>& LeaderboardTier() const = 0;
  virtual const RewardList& LeaderboardTierRewards() const = 0;
  virtual const std::shared_ptr<ILeaderboardRewardListItemDisplayFactory>& DisplayFactory()
      const = 0;
  virtual void SetDisplayFactory(std::shared_ptr<ILeaderboardRewardListItemDisplayFactory> f) = 0;
  virtual const Handle<UIView>& DisplayView() const = 0;
  virtual void SetDisplayView(Handle<UIView> view) = 0;
};

class LeaderboardRewardListItemNode : public ILeaderboardRewardListItemNode {
 public:
  // The node's factory comes from the installed LeaderboardRewardDisplayFactoryMaker.
  LeaderboardRewardListItemNode(std::shared_ptr<::LeaderboardTier> tier, RewardList rewards);

  const std::shared_ptr<::LeaderboardTier>& LeaderboardTier() const override { return tier_; }
  const RewardList& LeaderboardTierRewards() const override { return rewards_; }
  const std::shared_ptr<ILeaderboardRewardListItemDisplayFactory>& DisplayFactory()
      const override {
    return factory_;
  }
  void SetDisplayFactory(std::shared_ptr<ILeaderboardRewardListItemDisplayFactory> f) override {
    factory_ = std::move(f);
  }
  const Handle<UIView>& DisplayView() const override { return view_; }
  void SetDisplayView(Handle<UIView> view) override { view_ = std::move(view); }

 private:
  std::shared_ptr<::LeaderboardTier> tier_;
  RewardList rewards_;
  std::shared_ptr<ILeaderboardRewardListItemDisplayFactory> factory_;
  Handle<UIView> view_;
};
