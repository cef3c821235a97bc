// RaceResultsCampaignProgressView: where the player stands in the current campaign tournament
// after a round: five round markers, a bar of completed rounds whose newest segment shrinks into
// place, the tournament's number, title and class colour, the coins of the round just raced, the
// dialog line, and after the last round the prize car's class. A won round is collected here.
// Next (or the back key) opens the prize car's claim in the showroom, or moves the lobby to the
// campaign interstitial check. The preview mode shows a fixed completed tournament. Main thread
// only.
#pragma once

#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/results/race_results_data.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/widgets/ui_event_button.h"

class CarClass;
class Mission;

class RaceResultsCampaignProgressView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(RaceResultsCampaignProgressView)
  static constexpr float kSegmentSeconds = 0.35f;
  static constexpr float kSegmentStartFactor = 5.0f;
  static constexpr int32_t kLastRound = 5;
  static constexpr int32_t kWinnerFinishedState = 3;

  Handle<UISprite> LastCompletedDot;
  Handle<UISprite> LastCompletedSegment;
  std::vector<Handle<UISprite>> RoundDots;
  std::vector<Handle<UISprite>> BarSegments;
  Handle<UILabel> HeaderLabel;
  Handle<UIWidget> ClassColorWidget;
  Handle<UILabel> TournamentNumberLabel;
  Handle<UILabel> TournamentTitleLabel;
  Handle<UILabel> RoundCoinsLabel;
  Handle<UILabel> PrizeTextLabel;
  Handle<GameObject> DialogBox;
  Handle<UILabel> DialogLabel;
  Handle<UIEventButton> NextButton;
  // The two widgets the preview hides.
  Handle<GameObject> PreviewHiddenA;
  Handle<GameObject> PreviewHiddenB;

  void Show() override;
  void GetUIComponents() override;
  void LoadWithData(const NavigationData& data) override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void OnNext();

  const std::shared_ptr<RaceResults>& Results() const { return results_; }
  const std::vector<int32_t>& PrizeCarIDs() const { return prizeCarIDs_; }
  bool LastRound() const { return lastRound_; }
  bool HasPrizeCar() const { return hasPrizeCar_; }
  bool Preview() const { return preview_; }
  Vector3 SegmentTargetSize() const { return segmentTargetSize_; }

 private:
  void ShowNormal();
  void ShowPreview();
  void DoAnimation();
  void OpenPrizeClaim();

  std::shared_ptr<RaceResults> results_;
  std::shared_ptr<Mission> tournamentMission_;
  std::vector<int32_t> prizeCarIDs_;
  bool lastRound_ = false;
  bool hasPrizeCar_ = false;
  bool preview_ = false;
  bool nextDone_ = false;
  Vector3 segmentTargetSize_{};
  ResultsLife life_;
};
