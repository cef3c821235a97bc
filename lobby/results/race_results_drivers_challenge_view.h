// RaceResultsDriversChallengeView: the results of a drivers' challenge stage, after the race
// results view: the stage just completed out of the challenge's stages, the prize and, when the
// player's team owns a turf-war city with the drivers'-challenge prize perk, the prize before the
// perk and its multiplier. A badge plays a stamp-like shrink. Next (or the back key) plays the
// interface sound and moves the lobby to its drivers'-challenge interstitial check. Main thread
// only.
#pragma once

#include <memory>

#include "engine/ui/ui_label.h"
#include "lobby/results/race_results_data.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/widgets/ui_event_button.h"

class RaceResultsDriversChallengeView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(RaceResultsDriversChallengeView)
  static constexpr float kStampSeconds = 0.35f;
  // The stamp starts at five times its size.
  static constexpr float kStampStartScale = 5.0f;

  Handle<UILabel> PrizeLabel;
  Handle<UILabel> StageLabel;
  Handle<UIWidget> StampWidget;
  Handle<UIEventButton> NextButton;
  Handle<UILabel> PerkLabel;
  Handle<UILabel> PerkBonusLabel;
  Handle<UIWidget> PerkIcon;

  // Keeps the view's own transform.
  void Initialize() override;
  using JUVBaseOverlayView::Initialize;
  void LoadWithData(const NavigationData& data) override;
  void GetUIComponents() override;
  void Show() override;
  void Update() override;
  void RemapReferences(const ObjectMap& map) override;

  void OnNext();

  const std::shared_ptr<RaceResults>& Results() const { return results_; }
  Transform* CachedTransform() const { return cachedTransform_; }

 private:
  void ShowPerk();

  std::shared_ptr<RaceResults> results_;
  Transform* cachedTransform_ = nullptr;
  bool nextDone_ = false;
};
