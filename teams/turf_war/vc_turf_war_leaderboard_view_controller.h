// VCTurfWarLeaderboardViewController: the modal screen of one turf-war city in one event. Two
// tabs over one list (Prizes: the city's prize tiers; Ranking: its leader board, both as the event
// store cached them when the screen opened), the city's name, perk and owner, the grand-prize car
// and one action by the player's team and the event state (join a team, race, car not eligible,
// results being calculated, claim, or nothing), refreshed on the turf-war notifications. Opened
// by class name with objects in its data (the manager, the event) and the city id; the world
// map's prize and rank views use its two data sources for their own lists. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "model/leaderboard.h"
#include "model/team.h"
#include "teams/turf_war/leaderboard_reward_list_item_node.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_controller.h"

class AvatarImageView;
class CarImageView;
class TurfWarCity;
class TurfWarEvent;
class UIEventButton;
class UILabel;
class UIPanel;
class UIScrollView;
class UITable;
class VCTurfWarClaimHandler;
class VCTurfWarManager;

// The rows both data sources make: containers named by index and their separators.
class VCTurfWarLeaderboardRows {
 public:
  // Resizes every row to the width in place: separators and containers to the width less the
  // margin (their heights kept), a container's first child to that width and its height.
  void UpdateItemsDimensions(int width);
  const std::vector<Handle<GameObject>>& RowObjects() const { return rows_; }

 protected:
  explicit VCTurfWarLeaderboardRows(VCTurfWarManager* manager);
  // A container for row i, with a widget pivoted at its top left.
  GameObject* MakeContainer(int index);
  // Sizes the container to the cell's frame and puts it, then a separator, into the table.
  void AddRow(UITable& table, GameObject& container, const CGRect& frame, int index, int width);
  // Detaches the table's children and destroys the rows.
  void DestroyRows(UITable& table);

  VCTurfWarManager* manager_;
  GameObject* separatorPrefab_ = nullptr;
  std::vector<Handle<GameObject>> rows_;
};

// The city's prize tiers, one prize-tier cell each.
class VCTurfWarLeaderboardPrizesDataSource : public VCTurfWarLeaderboardRows {
 public:
  using NodeList = std::vector<std::shared_ptr<LeaderboardRewardListItemNode>>;
  explicit VCTurfWarLeaderboardPrizesDataSource(VCTurfWarManager* manager);
  // The store's prize board of the event and city; none when it has none cached.
  void LoadRewardsForTurfWarCity(const TurfWarEvent& event, std::shared_ptr<TurfWarCity> city);
  void LoadTable(UITable& table, int width);
  // Also forgets the nodes' cells, so the next load builds them again.
  void ClearTable(UITable& table);
  const std::shared_ptr<const NodeList>& Nodes() const { return nodes_; }

 private:
  std::shared_ptr<TurfWarCity> city_;
  std::shared_ptr<const NodeList> nodes_;
};

// The city's leader board in the server's order, one ranking cell each.
class VCTurfWarLeaderboardRankingDataSource : public VCTurfWarLeaderboardRows {
 public:
  using ScoreList = std::vector<std::shared_ptr<TeamLeaderboardScore>>;
  explicit VCTurfWarLeaderboardRankingDataSource(VCTurfWarManager* manager);
  void LoadRankingsForTurfWarCity(const TurfWarEvent& event, const TurfWarCity& city);
  void LoadTable(UITable& table, int width);
  void ClearTable(UITable& table);
  const std::shared_ptr<const ScoreList>& Scores() const { return scores_; }

 private:
  GameObject* rankingCellPrefab_ = nullptr;
  std::shared_ptr<const ScoreList> scores_;
};

class VCTurfWarLeaderboardViewController : public JUVBaseModalController, public NotificationObserver {
 public:
  COMPONENT_CLONE(VCTurfWarLeaderboardViewController)
  VCTurfWarLeaderboardViewController() = default;
  VCTurfWarLeaderboardViewController(const VCTurfWarLeaderboardViewController& other)
      : JUVBaseModalController(other), NotificationObserver(other) {}
  ~VCTurfWarLeaderboardViewController() override;

  // The screen's parts, found by name (turf_war_leaderboard_texts.h).
  void GetUIComponents() override;
  using JUVBaseModalController::Initialize;
  void Initialize() override;
  void LoadWithData(const NavigationData& data) override;
  void ViewDidLoad() override;
  void OnDestroy() override;

  void OnClose() override;
  void OnPrizes();
  void OnRanking();
  void SeePrizeCarClicked();
  void OnJoinTeam();
  void OnInelgibleCar(UIEventButton* sender);
  void OnRace();
  void OnClaim();

  void TurfWarUpdate(const NSNotification& notification);
  void RefreshView();
  void ConfigureView();
  void CheckCarEligibility(const NSNotification& notification);
  void ResizePanel();
  void TimedDismiss();
  static std::string TurfWarEventDateSpan(const TurfWarEvent& event);

  VCTurfWarManager* Manager() const { return manager_.get(); }
  const std::shared_ptr<TurfWarEvent>& Event() const { return event_; }
  const std::shared_ptr<TurfWarCity>& City() const { return city_; }
  bool PreviousResults() const { return previousResults_; }
  int ListWidth() const { return listWidth_; }
  bool DismissPending() const { return static_cast<bool>(dismissTimer_); }
  bool Dismissing() const { return dismissing_; }
  VCTurfWarLeaderboardPrizesDataSource* PrizesDataSource() const { return prizes_.get(); }
  VCTurfWarLeaderboardRankingDataSource* RankingDataSource() const { return ranking_.get(); }

  Handle<UIEventButton> CloseButton;
  Handle<UIEventButton> PrizesTab;
  Handle<UIEventButton> RankingTab;
  Handle<GameObject> PrizesHeader;
  Handle<GameObject> RankingHeader;
  Handle<GameObject> NormalHeader;
  Handle<GameObject> PreviousResultsElement;
  Handle<UILabel> DateLabel;
  Handle<UIPanel> ListPanel;
  Handle<UIScrollView> ScrollView;
  Handle<UITable> Table;
  Handle<UILabel> TitleLabel;
  Handle<UILabel> PerkLabel;
  Handle<UILabel> OwnerLabel;
  Handle<AvatarImageView> OwnerAvatar;
  Handle<CarImageView> GrandPrizeImage;
  Handle<UIEventButton> SeePrizeCarButton;
  Handle<UIEventButton> JoinTeamButton;
  Handle<UIEventButton> IneligibleButton;
  Handle<UIEventButton> RaceButton;
  Handle<UIEventButton> ClaimButton;
  Handle<GameObject> CheckingIndicator;
  Handle<GameObject> CalculatingIndicator;
  Handle<GameObject> NoActionElement;
  Handle<GameObject> ResultsHeader;

 private:
  // The screen can act: a manager, an event and a city the catalogue knows.
  bool CanAct() const { return manager_ && event_ && city_; }
  // False once a dismissal was started: the screen is going and its actions do nothing.
  bool Acting() const { return CanAct() && !dismissing_; }
  void DisableButtons();
  void ConfigureLiveActionButton();
  void ConfigureClaimButton();
  void StartDismissTimer();
  void ShowAction(const Handle<UIEventButton>& button);
  void ShowTab(bool prizes);
  void ResetScroll();
  std::shared_ptr<IInventoryItemMysteryBoxListable> GrandPrize() const;

  // The list on show (the tab buttons' looks change with every press).
  enum ShownTab { kNoTabShown, kPrizesShown, kRankingShown };
  ShownTab shownTab_ = kNoTabShown;
  std::shared_ptr<VCTurfWarManager> manager_;
  std::shared_ptr<TurfWarEvent> event_;
  std::shared_ptr<TurfWarCity> city_;
  bool previousResults_ = false;
  bool warned_ = false;
  bool dismissing_ = false;
  bool observing_ = false;
  int listWidth_ = 0;
  Vector3 scrollOrigin_;
  std::unique_ptr<VCTurfWarLeaderboardPrizesDataSource> prizes_;
  std::unique_ptr<VCTurfWarLeaderboardRankingDataSource> ranking_;
  std::shared_ptr<VCTurfWarClaimHandler> claimHandler_;
  UnityTimerToken dismissTimer_;
  NavigationCommander::ResizeToken resizeToken_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The screen's registry row with its prefab builder, the results header and the cell prefabs
// (once).
void RegisterTurfWarLeaderboardScreen();
