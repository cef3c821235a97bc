// What sits around prize claims on screen: the popup of the automatic claim (a spinner while it
// runs, an alert when it has finished), the turf-war error texts, and the claim result panels,
// which show a claimed city with an amount and offer to go to the garage. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"
#include "foundation/notification_center.h"
#include "foundation/torvik_constants.h"
#include "ui/view/ui_view.h"

class EventRewards;
class TurfWarCity;
class UILabel;
class UITexture;
class UIEventButton;

class VCTurfWarAutoClaimHelper {
 public:
  // Claiming: the spinner; finished: the result alert; any other state: none, nothing shown. The
  // callers keep what is returned and hide it themselves; the action is never called.
  static UIView* ShowAutoClaimPopup(TorvikConstants::TurfWarClaimHandledState state,
                                    const std::function<void()>& onDone = nullptr);
};

class VCTurfWarErrorHelper {
 public:
  // Upper case.
  static std::string ConvertErrorCodeToString(int32_t code);
  // Codes 400 to 419, 431 and 432 have their own text, every other code the generic one; upper
  // case through ICU's root locale, so that every device gives the same text.
  static std::string ConvertErrorCodeToStringWithUpperCase(int32_t code, bool upperCase);
  static bool HasOwnText(int32_t code);
};

// The panel of a claimed city: the layout resource under the view with the city's picture and
// name and an amount.
class VCTurfWarBaseClaimView : public UIView, public NotificationObserver {
 public:
  COMPONENT_CLONE(VCTurfWarBaseClaimView)
  VCTurfWarBaseClaimView() = default;
  VCTurfWarBaseClaimView(const VCTurfWarBaseClaimView& other)
      : UIView(other), NotificationObserver(other) {}

  static constexpr const char* kClassName = "VCTurfWarBaseClaimView";

  void GetUIComponents() override;
  void InitWithTurfWarCity(std::shared_ptr<TurfWarCity> city, int64_t amount,
                           std::shared_ptr<EventRewards> rewards);
  void Hide() override;

  // The picture of a city id (1 to 6); "" for any other.
  static std::string CityPictureName(int32_t cityID);

  std::shared_ptr<TurfWarCity> City;
  std::shared_ptr<EventRewards> Rewards;
  // The layout's instance and its content container.
  Handle<GameObject> Root;
  Handle<GameObject> Content;
  Handle<UITexture> CityPicture;
  Handle<UILabel> CityNameLabel;
  Handle<UILabel> AmountLabel;
  int64_t Amount = 0;
};

class VCTurfWarClaimToGarageView : public VCTurfWarBaseClaimView {
 public:
  COMPONENT_CLONE(VCTurfWarClaimToGarageView)
  static constexpr const char* kClassName = "VCTurfWarClaimToGarageView";

  void GetUIComponents() override;
  // The garage group (later and go-to-garage) exactly when true, the close group (later) when
  // false.
  void SetToGarage(bool toGarage);
  void OnLaterClicked(const std::any& sender);
  void OnGoToGarageClicked(const std::any& sender);

  Handle<GameObject> GarageGroup;
  Handle<GameObject> CloseGroup;
  Handle<UIEventButton> GarageLaterButton;
  Handle<UIEventButton> GoToGarageButton;
  Handle<UIEventButton> CloseLaterButton;
};

class VCTurfWarClaimCustomCarView : public VCTurfWarClaimToGarageView {
 public:
  COMPONENT_CLONE(VCTurfWarClaimCustomCarView)
  static constexpr const char* kClassName = "VCTurfWarClaimCustomCarView";
};
class VCTurfWarClaimCustomCarWithTurfBonus : public VCTurfWarClaimToGarageView {
 public:
  COMPONENT_CLONE(VCTurfWarClaimCustomCarWithTurfBonus)
  static constexpr const char* kClassName = "VCTurfWarClaimCustomCarWithTurfBonus";
};
class VCTurfWarClaimRewardView : public VCTurfWarClaimToGarageView {
 public:
  COMPONENT_CLONE(VCTurfWarClaimRewardView)
  static constexpr const char* kClassName = "VCTurfWarClaimRewardView";
};

class VCTurfWarViewHelper {
 public:
  // Not built: logs that the feature is not implemented and gives none.
  static UIView* ClaimCompletedViewWithFrame(Rect frame);
  static UIView* ClaimCompletedViewWithFrameFontSize(Rect frame, float fontSize);
};

// The claim panel's layout resource, the city pictures and the registry rows of the panels
// (once).
void RegisterTurfWarClaimViews();
