// RaceResultsRacerProgressView: the second results screen of a race-room or campaign race: the
// player's avatar and name, the experience the race earned, the street credit, the level and an
// experience bar that fills from before the race to after it, stopping at each level gained for
// a level-up alert (LevelUpView, the level and its reward). Skip completes everything at once.
// Next (wired once the bar is done; the back key at any time) runs once and chooses by where the
// race was run: the lost-car popup, the turf-war results, the campaign progress or prize claim,
// or the flow's next block. Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/unity_timer.h"
#include "lobby/results/race_results_data.h"
#include "ui/display/image_views.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_sliced_filled_wrapper.h"

class JUVAlertView;

class LevelUpView : public UIView {
 public:
  COMPONENT_CLONE(LevelUpView)
  static constexpr Color kGemsColor{0.4f, 0.8f, 1.0f, 1.0f};
  static constexpr Color kCashColor{0.898f, 0.467f, 0.0f, 1.0f};
  static constexpr int kCurrencyGems = 1;

  Handle<UILabel> LevelLabel;
  Handle<UILabel> AmountLabel;
  Handle<UISprite> CurrencySprite;

  void Initialize(int level, int amount, int currency);
  void RemapReferences(const ObjectMap& map) override;
};

class RaceResultsRacerProgressView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(RaceResultsRacerProgressView)
  static constexpr float kLevelPopScale = 1.2f;
  static constexpr float kLevelPopSeconds = 0.1f;
  static constexpr Vector2 kAlertPaddingChange{0.0f, -30.0f};
  static constexpr int kLastTournamentRound = 5;
  static constexpr int32_t kWinnerFinishedState = 3;
  static constexpr UnityScene kShowroomScene = 7;

  Handle<AvatarImageView> Avatar;
  Handle<UILabel> NameLabel;
  Handle<UILabel> XpCounterLabel;
  Handle<UILabel> XpEarnedLabel;
  Handle<UILabel> StreetCreditLabel;
  Handle<UILabel> LevelLabel;
  Handle<UISlicedFilledWrapper> XpBar;
  Handle<GameObject> CampaignDialogBox;
  Handle<UILabel> CampaignDialogLabel;
  Handle<UIEventButton> SkipButton;
  Handle<UIEventButton> NextButton;

  void GetUIComponents() override;
  void LoadWithData(const NavigationData& data) override;
  void Show() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  // Skip.
  void OnTotal();
  void OnNext();
  void LevelUpAlertClosed();

  // What the screen computed (tests).
  int LevelBefore() const { return levelBefore_; }
  int DisplayedLevel() const { return displayedLevel_; }
  int XpGained() const { return xpGained_; }
  float StageDuration() const { return stageDuration_; }
  float StartFill() const { return startFill_; }
  float EndFill() const { return endFill_; }
  bool NextWired() const { return nextWired_; }
  JUVAlertView* LevelUpAlert() const;
  const std::shared_ptr<RaceResults>& Results() const { return results_; }

 private:
  void DoSameStageAnimation();
  void DoTwoStageAnimation();
  void ShowLevelUp();
  void AnimationStageOneFinished(bool finished);
  void SetUpNextButton();
  void SetBarFill(float fill);
  void AnimateBarTo(float fill, AnimationCompleteDelegate done);
  int CurrentLevel() const;
  void DoCampaignProgress();
  void ToCampaignInterstitialCheck();
  void OnLostCar();
  void PushTurfWarResults();
  void ShowResultsScreen();
  void ReturnEventTimerView();

  std::shared_ptr<RaceResults> results_;
  std::shared_ptr<NextBlock> nextBlock_;
  std::optional<UnityScene> scene_;
  ResultsTimer countdown_;
  Handle<JUVAlertView> levelUpAlert_;
  int levelBefore_ = 1;
  int displayedLevel_ = 1;
  int xpGained_ = 0;
  bool twoStage_ = false;
  float stageDuration_ = 1.0f;
  float startFill_ = 0.0f;
  float endFill_ = 0.0f;
  bool nextWired_ = false;
  bool nextDone_ = false;
  ResultsLife life_;
};
