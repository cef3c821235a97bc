// RaceResultsConsolidatedView: the first results screen after a lobby race (race room, campaign
// round, drivers' challenge stage, or a spectated race): who won, both racers side by side, four
// statistics head to head, the race-type header, the rewards with their total, the lost-bet and
// pink-slip banners and a bottom bar with the campaign line, the share buttons and Next. Shortly
// after it is shown it runs the race's post-race update (once) and reports achievements and
// leaderboard scores; a spectated race instead ends the flow after 10 s. Next (or the back key)
// runs once and leads to the racer progress screen, or for a drivers' challenge back into the
// lobby state machine. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/unity_timer.h"
#include "lobby/results/race_result_slots.h"
#include "lobby/results/race_results_data.h"
#include "lobby/results/results_share.h"
#include "ui/carviews/car_class_views.h"
#include "ui/display/image_views.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/widgets/ui_event_button.h"

class RaceManager;
class SSUser;

class RaceResultsConsolidatedView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(RaceResultsConsolidatedView)
  static constexpr int kPostRaceDelayMs = 50;
  static constexpr int kSpectatorDelayMs = 10000;
  static constexpr int32_t kSpectatorRaceType = 3;
  // A total time at or above this many seconds means the racer did not finish.
  static constexpr double kNoFinishSeconds = 8999.0;
  // Reaction times below this are not shown.
  static constexpr double kMinReactionSeconds = 0.0001;
  static constexpr double kSubEightSeconds = 8.0;
  static constexpr int kWinTitleWidth = 200;
  static constexpr int kLossTitleWidth = 275;

  struct RacerColumn {
    Handle<UILabel> NameLabel;
    Handle<AvatarImageView> Avatar;
    Handle<CarImageView> CarImage;
    Handle<CarClassView> CarClass;
    Handle<GameObject> TeamGroup;
    Handle<UILabel> TeamNameLabel;
    Handle<AvatarImageView> TeamAvatar;
  };

  // Header.
  Handle<UITexture> HeaderTexture;
  Handle<UILabel> HeaderTitleLabel;
  Handle<GameObject> WinnerDecoration;
  RacerColumn Winner;
  RacerColumn Loser;
  // Statistics: total time, reaction time, nitrous, traction.
  Handle<RaceResultConsolidateSlot> TotalTimeSlot;
  Handle<RaceResultConsolidateSlot> ReactionTimeSlot;
  Handle<RaceResultConsolidateSlot> NitrousSlot;
  Handle<RaceResultConsolidateSlot> TractionSlot;
  Handle<UITable> StatsTable;
  // Race-type header.
  Handle<GameObject> RaceTypeHeaderGroup;
  Handle<UILabel> RaceTypeHeaderLabel;
  Handle<GameObject> CampaignHeaderGroup;
  Handle<UISprite> CampaignHeaderSprite;
  Handle<GameObject> DriversChallengeHeaderGroup;
  // Rewards.
  Handle<UITable> RewardsTable;
  Handle<UILabel> RewardsTotalLabel;
  Handle<UIStretch> RewardsStretch;
  // Banners.
  Handle<GameObject> LostBetBanner;
  Handle<UILabel> LostBetLabel;
  Handle<GameObject> PinkSlipBanner;
  Handle<UILabel> PinkSlipLabel;
  Handle<CarImageView> PinkSlipCarImage;
  // Bottom bar.
  Handle<GameObject> BottomBar;
  Handle<UIEventButton> NextButton;
  Handle<GameObject> CampaignDialogBox;
  Handle<UILabel> CampaignDialogLabel;
  Handle<UIEventButton> FacebookButton;
  Handle<UIEventButton> GoogleButton;
  Handle<GameObject> DailyWinLimitNotice;

  void InitWithResults(std::shared_ptr<RaceResults> results, std::shared_ptr<RaceManager> raceManager,
                       UnityScene scene, std::shared_ptr<NextBlock> nextBlock);

  void GetUIComponents() override;
  void Show() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;
  // Observers, share listeners and the timer go; the base's clean-up is not run.
  void CleanUp();

  void OnNextButtonClicked();
  void OnFacebookBragButton();
  void OnGoogleBragButton();
  void OnRewardsTableRepositioned();

  // The prize slot prefab, loaded on first use and kept.
  GameObject* PrizeSlotResourceObj();

  // What the screen reads (tests and the following screens).
  const std::shared_ptr<RaceResults>& Results() const { return results_; }
  bool PlayerWon() const;
  bool PostRaceDataUpdated() const { return postRaceUpdated_; }
  bool TimerRunning() const { return static_cast<bool>(timer_.Token); }

 private:
  void DrawRaceResultHeader(const RaceResults& results);
  void DrawPlayerInfo(const RaceResults& results);
  void DrawRacer(RacerColumn& column, const std::shared_ptr<SSUser>& racer);
  void DrawPlayerStats(const RaceResults& results);
  void DrawRaceTypeHeaders(const RaceResults& results);
  void DrawRewardsTable(const RaceResults& results);
  void DrawExtrasBanner(const RaceResults& results);
  void DrawBottomBar(const RaceResults& results);
  void ResolveEndOfRaceResults();
  void RaceResultsTimerExpired();

  std::shared_ptr<RaceResults> results_;
  std::shared_ptr<RaceManager> raceManager_;
  std::shared_ptr<NextBlock> nextBlock_;
  ResultsTimer timer_;
  Handle<GameObject> prizeSlotPrefab_;
  UnityScene scene_ = UnityScenes::kNone;
  bool postRaceUpdated_ = false;
  bool nextDone_ = false;
  ResultsFacebookBrag brag_;
};
