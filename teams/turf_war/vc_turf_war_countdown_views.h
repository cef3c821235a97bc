// The turf-war countdown views. The title-and-icon family: a small panel with a top title, a
// title and an icon sprite (its kinds: time left in a leg, calculating results, prize, rank); the
// time-left kind counts down to the end of a leg in its title. VCTurfWarEventTimerView counts down
// to the start of a manager's next event, hidden while an event runs. Each countdown has at most
// one repeating timer, replaced on re-initialisation and deleted on destroy. Server-clock
// seconds (GameTimer). Main thread only.
#pragma once

#include <string>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/unity_timer.h"
#include "model/turf_war.h"
#include "ui/view/ui_view.h"

class VCTurfWarManager;

// A timer a view holds; a copy of the view (its prefab instantiated) starts without one.
class TurfWarViewTimer {
 public:
  TurfWarViewTimer() = default;
  TurfWarViewTimer(const TurfWarViewTimer& /*other*/) {}
  TurfWarViewTimer& operator=(const TurfWarViewTimer& /*other*/) { return *this; }
  // Deletes a running timer and starts a repeating one (first run at the next timer pass).
  void Restart(std::function<void()> callback);
  void Delete() { token_.Delete(); }
  bool Running() const { return token_.Get() && !token_->IsDeleted(); }

 private:
  UnityTimerToken token_;
};

class VCTurfWarTitleIconView : public UIView {
 public:
  COMPONENT_CLONE(VCTurfWarTitleIconView)
  static constexpr const char* kTopTitleLabelName = "TopTitleLabel";
  static constexpr const char* kTitleLabelName = "TitleLabel";
  static constexpr const char* kIconSpriteName = "IconSprite";

  void GetUIComponents() override;
  void InitWithTopTitle(const std::string& topTitle, const std::string& title, const std::string& iconSpriteName);
  void OnDestroy() override;

  UILabel* TopTitleLabel() const { return topTitle_.Get(); }
  UILabel* TitleLabel() const { return title_.Get(); }
  UISprite* IconSprite() const { return icon_.Get(); }

 protected:
  Handle<UILabel> topTitle_;
  Handle<UILabel> title_;
  Handle<UISprite> icon_;
};

class VCTurfWarTimeLeftView : public VCTurfWarTitleIconView {
 public:
  COMPONENT_CLONE(VCTurfWarTimeLeftView)
  static constexpr const char* kClassName = "VCTurfWarTimeLeftView";

  void InitWithTurfWarEventLeg(const TurfWarEventLeg& leg);
  void UpdateLabel();
  // Empty once the leg's end has passed, else the time left.
  std::string FormattedTimeValue() const;
  // Hours, minutes and seconds of the interval, as texts into the time format.
  static std::string StringFromTimeInterval(double seconds);
  void OnDestroy() override;
  bool TimerRunning() const { return timer_.Running(); }

 private:
  double legEndDate_ = 0;
  TurfWarViewTimer timer_;
};

class VCTurfWarCalculateResultsIconView : public VCTurfWarTitleIconView {
 public:
  COMPONENT_CLONE(VCTurfWarCalculateResultsIconView)
  static constexpr const char* kClassName = "VCTurfWarCalculateResultsIconView";
  // Keeps its labels.
  void OnDestroy() override {}
};

class VCTurfWarPrizeIconView : public VCTurfWarTitleIconView {
 public:
  COMPONENT_CLONE(VCTurfWarPrizeIconView)
  static constexpr const char* kClassName = "VCTurfWarPrizeIconView";
};

class VCTurfWarRankIconView : public VCTurfWarTitleIconView {
 public:
  COMPONENT_CLONE(VCTurfWarRankIconView)
  static constexpr const char* kClassName = "VCTurfWarRankIconView";
};

class VCTurfWarEventTimerView : public UIView {
 public:
  COMPONENT_CLONE(VCTurfWarEventTimerView)
  static constexpr const char* kClassName = "VCTurfWarEventTimerView";
  static constexpr const char* kTitleLabelName = "TitleLabel";
  static constexpr const char* kValueLabelName = "ValueLabel";

  using UIView::Initialize;
  void GetUIComponents() override;
  // Follows the manager's next event (read now, and again while none is cached).
  void Initialize(VCTurfWarManager* manager);
  void TurfWarTimerFired();
  void OnDestroy() override;

  UILabel* TitleLabel() const { return title_.Get(); }
  UILabel* ValueLabel() const { return value_.Get(); }
  bool TimerRunning() const { return timer_.Running(); }

 private:
  Handle<UILabel> title_;
  Handle<UILabel> value_;
  VCTurfWarManager* manager_ = nullptr;
  std::shared_ptr<TurfWarEvent> nextEvent_;
  TurfWarViewTimer timer_;
};

// The prefabs of the family and the next-event countdown, by their class names (once per
// process).
void RegisterTurfWarCountdownViews();
