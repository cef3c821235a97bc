// RaceResultsView: the results screen of one race record, in one of two modes chosen by the
// record. Spectator mode (a race of two others watched in the room): the spectator title, both
// racers' values, and after 10 s the flow's next block; nothing is counted for the player.
// Player mode: the won or lost title with the share buttons, both racers' total, reaction, speed
// and 60-foot values, the post-race update 50 ms after Show (once) with the achievement and
// leaderboard reports, and Next (or the back key) leading on by where the race was run: the
// winnings overlay, the drivers'-challenge stage results or its interstitial check, or the
// sponsor bonus. RaceResultsWinningsOverlay: the bet of a race-room race, half of the pot on
// each side, the car at stake, and a short flashing that turns the loser's side red; Next leads
// to the sponsor bonus. Main thread only.
#pragma once

#include <memory>

#include "engine/ui/ui_label.h"
#include "foundation/unity_timer.h"
#include "lobby/results/race_results_data.h"
#include "lobby/results/results_flash_sequence.h"
#include "lobby/results/results_share.h"
#include "ui/display/image_views.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/widgets/ui_event_button.h"

class RaceManager;
class SSUser;

class RaceResultsView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(RaceResultsView)
  static constexpr int kPostRaceDelayMs = 50;
  static constexpr int kSpectatorDelayMs = 10000;
  static constexpr int32_t kSpectatorRaceType = 3;
  // A total time at or above this many seconds means the racer did not finish.
  static constexpr double kNoFinishSeconds = 8999.0;
  // Speeds and 60-foot times below this are not shown.
  static constexpr double kMinShownValue = 0.0001;
  // The racers' avatar display settings: this size with a white tint, the style and on.
  static constexpr int32_t kAvatarDisplaySize = 16;
  static constexpr int32_t kAvatarDisplayStyle = 2;

  struct RacerValues {
    Handle<AvatarImageView> Avatar;
    Handle<UILabel> NameLabel;
    Handle<UILabel> TotalLabel;
    Handle<UILabel> ReactionLabel;
    Handle<UILabel> SpeedLabel;
    Handle<UILabel> SixtyFeetLabel;
  };

  Handle<GameObject> SummaryPanel;
  Handle<GameObject> DetailsPanel;
  Handle<UILabel> TitleLabel;
  RacerValues Winner;
  RacerValues Loser;
  // Each button sits in a group of its own.
  Handle<UIEventButton> NextButton;
  Handle<UIEventButton> DetailsButton;
  Handle<UIEventButton> SummaryButton;
  Handle<UIEventButton> FacebookButton;
  Handle<UIEventButton> GoogleButton;
  // Switched off in spectator mode.
  Handle<GameObject> ExtraControlA;
  Handle<GameObject> ExtraControlB;
  Handle<GameObject> CampaignDialogBox;
  Handle<UILabel> CampaignDialogLabel;

  // Stores the four values and shows the summary panel; draws nothing.
  void InitWithResults(std::shared_ptr<RaceResults> results, std::shared_ptr<RaceManager> raceManager,
                       UnityScene scene, std::shared_ptr<NextBlock> next);

  void GetUIComponents() override;
  void Show() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;
  // Observers, share listeners and both timers go; the base's clean-up is not run.
  void CleanUp() override;
  void OnApplicationReloaded() { CleanUp(); }

  void BtnNextClicked();
  void BtnShowRaceDetailsClick();
  void BtnShowRaceResultsClick();
  void BtnBragFacebookClick();
  void BtnBragGoogleClick();

  // What the screen reads (tests).
  const std::shared_ptr<RaceResults>& Results() const { return results_; }
  bool IsSpectator() const { return spectator_; }
  bool PlayerWon() const { return playerWon_; }
  bool PostRaceDataUpdated() const { return postRaceUpdated_; }
  bool EndOfRaceTimerRunning() const { return static_cast<bool>(endOfRaceTimer_.Token); }
  bool DisplayTimerRunning() const { return static_cast<bool>(displayTimer_.Token); }

 private:
  void ShowPanels();
  void DrawRacer(RacerValues& side, const std::shared_ptr<SSUser>& racer);
  void DrawTotals(const RaceResults& results);
  void DrawValues(const RaceResults& results);
  void DoEndOfRaceStuff();
  void RaceResultsDisplayTimerExpired();
  void PushNext(JUVBaseOverlayView* view, bool timerAsTransform);

  std::shared_ptr<RaceResults> results_;
  std::shared_ptr<RaceManager> raceManager_;
  std::shared_ptr<NextBlock> nextBlock_;
  ResultsTimer endOfRaceTimer_;
  ResultsTimer displayTimer_;
  UnityScene scene_ = UnityScenes::kNone;
  bool spectator_ = false;
  bool detailsShown_ = false;
  bool playerWon_ = false;
  bool postRaceUpdated_ = false;
  bool nextDone_ = false;
  ResultsFacebookBrag brag_;
};

class RaceResultsWinningsOverlay : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(RaceResultsWinningsOverlay)
  // The racers' avatars take the results view's display settings with this size.
  static constexpr int32_t kAvatarDisplaySize = 4;

  struct Side {
    Handle<UILabel> NameLabel;
    Handle<AvatarImageView> Avatar;
    Handle<UILabel> AmountLabel;
    Handle<UILabel> CarMakeLabel;
    Handle<UILabel> CarModelLabel;
    Handle<UIWidget> CarWidget;
    // The winner's is not touched by code; the loser's turns red with the rest of its side.
    Handle<UIWidget> FifthWidget;
  };

  Handle<UIWidget> HighlightA;
  Handle<UIWidget> HighlightB;
  Side Winner;
  Side Loser;
  Handle<UIEventButton> NextButton;

  void InitializeWithResults(std::shared_ptr<RaceResults> results, UnityScene scene, std::shared_ptr<NextBlock> next);

  void GetUIComponents() override;
  void Show() override;
  void Update() override;
  void RemapReferences(const ObjectMap& map) override;

  void PlayResultsAnimation();
  void BtnNextClicked();

  const std::shared_ptr<RaceResults>& Results() const { return results_; }
  // The animation's step running (0-based), 8 once it is done.
  size_t AnimationStep() const { return flash_.CurrentStep(); }

 private:
  void DrawSide(Side& side, const std::shared_ptr<SSUser>& racer);
  void TurnLoserSideRed();

  std::shared_ptr<RaceResults> results_;
  std::shared_ptr<NextBlock> nextBlock_;
  UnityScene scene_ = UnityScenes::kNone;
  bool nextDone_ = false;
  ResultsFlashSequence flash_;
};
