// RaceResultsTurfWarView: the turf-war screen after a won race in a turf-war room: the event
// points the race earned, the event's city, and after a won pink slip the car won with two
// choices, keep it (TurfWarKeepCarView) or trade it in for more event points
// (TurfWarTradeInCarView, offered until the event's end plus the grace period, through the
// server). Without a current event, a city or a race to name, the trade is switched off and only
// Keep remains. Next (the back key while Next shows) runs once. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/ui/ui_label.h"
#include "lobby/results/race_results_data.h"
#include "ui/display/image_views.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/widgets/ui_event_button.h"

class JUVActivityView;
class ScreenRegistry;
class TurfWarEvent;

// The two car popups; each destroys itself after either of its buttons.
class TurfWarKeepCarView : public UIView {
 public:
  COMPONENT_CLONE(TurfWarKeepCarView)
  using Choice = std::function<void(bool)>;
  static constexpr const char* kCarImageName = "CarImage";
  static constexpr const char* kCancelButtonName = "CancelButton";
  static constexpr const char* kKeepButtonName = "KeepButton";

  void GetUIComponents() override;
  void Initialize(int32_t carId, int32_t bodyColorId, Choice keep, Choice cancel);
  void OnKeepClicked();
  void OnCancelClicked();

 private:
  Handle<CarImageView> carImage_;
  Choice keep_;
  Choice cancel_;
};

class TurfWarTradeInCarView : public UIView {
 public:
  COMPONENT_CLONE(TurfWarTradeInCarView)
  using Choice = std::function<void(bool)>;
  static constexpr const char* kCarImageName = "CarImage";
  static constexpr const char* kCancelButtonName = "CancelButton";
  static constexpr const char* kTradeInButtonName = "TradeInButton";
  static constexpr const char* kEventPointsLabelName = "EventPointsLabel";

  void GetUIComponents() override;
  void Initialize(int32_t carId, int32_t bodyColorId, int32_t imageValue, int32_t eventPoints, Choice tradeIn,
                  Choice cancel);
  void OnTradeInClicked();
  void OnCancelClicked();
  UILabel* EventPointsLabel() const { return eventPoints_.Get(); }

 private:
  Handle<CarImageView> carImage_;
  Handle<UILabel> eventPoints_;
  Choice tradeIn_;
  Choice cancel_;
};

class RaceResultsTurfWarView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(RaceResultsTurfWarView)
  static constexpr Vector3 kTitleWithoutCity{-341.0f, 7.0f, 0.0f};
  static constexpr Vector3 kTitleWithCity{-291.0f, 7.0f, 0.0f};
  static constexpr int kLabelWidthMargin = 35;

  Handle<UILabel> TitleLabel;
  Handle<GameObject> CityIcon;
  Handle<UILabel> EventPointsLabel;
  Handle<UILabel> PinkSlipValueLabel;
  Handle<UIWidget> ChoiceGroup;
  Handle<GameObject> ChoiceCompanionGroup;
  Handle<UILabel> TotalLabel;
  Handle<GameObject> PinkSlipGroup;
  Handle<UILabel> WonCarLabel;
  Handle<GameObject> WidthReference;
  Handle<GameObject> WonCarLineGroup;
  Handle<UIEventButton> KeepButton;
  Handle<UIEventButton> TradeButton;
  Handle<UIEventButton> NextButton;

  void GetUIComponents() override;
  void LoadWithData(const NavigationData& data) override;
  void Show() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void OnKeep();
  void OnTrade();
  void OnNext();
  void CalculateTotalValue(bool withPinkSlip);
  void AdjustCampaignLabelWidth();

  const std::shared_ptr<RaceResults>& Results() const { return results_; }
  JUVActivityView* ActivityView() const;

 private:
  void TradeIn(const std::shared_ptr<TurfWarEvent>& event);
  void DisableTrade();

  std::shared_ptr<RaceResults> results_;
  std::shared_ptr<NextBlock> nextBlock_;
  Handle<JUVActivityView> activity_;
  bool nextDone_ = false;
  ResultsLife life_;
};

// The three rows (the results view and its two popups), with their prefabs.
void RegisterTurfWarResultsScreens(ScreenRegistry& registry);
