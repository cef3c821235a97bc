// RaceResultsSponsorBonusView: the coins a race earned, row by row: the reaction-time bonus of a
// perfect launch, the perfect-shift bonus, the win or loss prize of the car class (or of the
// campaign round) and the total, each row sliding or zooming in and counting up from 0 with the
// count-up sound. Skip shows every row at once with its final value; Next (or the back key) runs
// once and leads to the racer progress screen. The screen only shows the amounts; it grants
// nothing. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/ui/ui_label.h"
#include "lobby/results/race_results_data.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/widgets/ui_event_button.h"

class RaceResultsSponsorBonusView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(RaceResultsSponsorBonusView)
  enum Row { kReaction = 0, kShift = 1, kPrize = 2, kTotal = 3 };
  static constexpr float kRowSeconds = 0.35f;
  static constexpr float kSlideOffset = 10.0f;
  static constexpr float kStampZoom = 4.0f;
  // More race-room wins than this today show the daily-win notice.
  static constexpr int32_t kDailyWinNoticeCount = 20;
  // The count-up's period for a target of 1, in 100-nanosecond ticks.
  static constexpr double kCountUpTicks = 99999.99776482582;

  // The count-up's repeat for a target, in 100-nanosecond ticks (0: a one-shot), and the value
  // it shows next.
  static int64_t CountUpRepeatTicks(int target);
  static int NextCountUpValue(int shown, int target);

  // Row 1.
  Handle<UILabel> ReactionFractionLabel;
  Handle<UILabel> ReactionSecondsLabel;
  Handle<UIWidget> ReactionCaption;
  Handle<UILabel> ReactionBonusLabel;
  // Row 2.
  Handle<UIWidget> ShiftStamp;
  Handle<UILabel> ShiftCountLabel;
  Handle<UIWidget> ShiftCaption;
  Handle<UILabel> ShiftBonusLabel;
  // Row 3.
  Handle<UILabel> PrizeCaptionLabel;
  Handle<UIWidget> PrizeFourthWidget;
  Handle<UIWidget> PrizeStamp;
  Handle<UIWidget> PrizeCaptionWidget;
  Handle<UILabel> PrizeBonusLabel;
  // Row 4.
  Handle<UIWidget> TotalCaption;
  Handle<UILabel> TotalLabel;
  Handle<GameObject> DialogBox;
  Handle<UILabel> DialogLabel;
  Handle<UIEventButton> NextButton;
  Handle<UIEventButton> SkipControl;
  Handle<GameObject> DailyWinNotice;
  Handle<UILabel> NoticeLabel;
  Handle<GameObject> WidthReference;

  void Initialize() override;
  using JUVBaseOverlayView::Initialize;
  void LoadWithData(const NavigationData& data) override;
  void GetUIComponents() override;
  void Show() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  // Skip.
  void OnTotal();
  void OnNext();
  void AdjustDialogLabelWidth();

  // What the screen computed (tests).
  const std::shared_ptr<RaceResults>& Results() const { return results_; }
  int Displayed(Row row) const { return displayed_[row]; }
  int Target(Row row) const { return targets_[row]; }
  bool CountingUp(Row row) const { return static_cast<bool>(timers_[row].Token); }
  double TickInterval() const { return tickInterval_; }

 private:
  void SetupLayout();
  void DoAnimation() { DoReactionTimAnimation(); }
  void DoReactionTimAnimation();
  void DoPerfectShiftAnimation();
  void DoBonusAnimation();
  void DoTotalBonusAnimation();
  void StartCountUp(Row row);
  void CountUpTick(Row row);
  void StopCountUps();
  UILabel* RowLabel(Row row) const;
  std::vector<UIWidget*> RowWidgets() const;

  std::shared_ptr<RaceResults> results_;
  std::shared_ptr<NextBlock> nextBlock_;
  std::optional<UnityScene> scene_;
  bool playerWon_ = false;
  std::array<int, 4> displayed_{};
  std::array<int, 4> targets_{};
  double tickInterval_ = 0;
  std::array<ResultsTimer, 4> timers_;
  Vector3 reactionSecondsPosition_;
  Vector3 reactionFractionPosition_;
  Vector3 shiftCountPosition_;
  Vector3 shiftStampSize_;
  Vector3 prizeStampSize_;
  NavigationCommander::ResizeToken resized_;
  bool nextDone_ = false;
  ResultsLife life_;
};
