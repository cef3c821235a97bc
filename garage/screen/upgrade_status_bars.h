// The status bars of the upgrade screen: the base slides its left views in from the left; the
// part status bar (shared by the part, kit, tyre, wheel and paint displays) also slides its right
// views in from the right, forwards its three action buttons to its delegate, and tells how wide
// its breadcrumbs may run. Each slide-in ends exactly at the home position remembered at Awake.
// Main thread only.
#pragma once

#include <functional>

#include "engine/game_object.h"
#include "engine/math.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/ui_event_button.h"

class UIWidget;

// The action callbacks of a part status bar, in the order of its buttons.
class IVCGarageUpgradePartStatusBarDelegate {
 public:
  virtual ~IVCGarageUpgradePartStatusBarDelegate() = default;
  virtual void ActionButtonClicked() = 0;
  virtual void ReduceTimeButtonClicked() = 0;
  virtual void UninstallButtonClicked() = 0;
};

class VCGarageUpgradeStatusBarBaseBehaviour : public UIView {
 public:
  COMPONENT_CLONE(VCGarageUpgradeStatusBarBaseBehaviour)
  // How far the views start off their home, and how long they take to come back (ease-out).
  static constexpr float kSlideDistance = 300.0f;
  static constexpr float kSlideSeconds = 0.4f;

  Handle<UIWidget> statusBarWidget;
  Handle<GameObject> leftViews;
  Vector3 leftViewsHome;
  Handle<GameObject> rightViews;

  virtual void DoAnimateViewsIn(std::function<void()> done);
  void Awake() override;
  void AnimateViewsIn() {}
  void RemapReferences(const ObjectMap& map) override;
};

class VCGarageUpgradePartCategoryStatusBarBehavior : public VCGarageUpgradeStatusBarBaseBehaviour {
 public:
  COMPONENT_CLONE(VCGarageUpgradePartCategoryStatusBarBehavior)
};

class VCGarageUpgradePartStatusBarBehavior : public VCGarageUpgradeStatusBarBaseBehaviour {
 public:
  COMPONENT_CLONE(VCGarageUpgradePartStatusBarBehavior)
  static constexpr float kFlareAlpha = 0.85f;
  static constexpr float kFlareInSeconds = 0.25f;
  static constexpr float kFlareOutSeconds = 0.2f;
  static constexpr float kFlareOutDelay = 0.1f;

  Handle<UIEventButton> actionButton;
  Handle<UIEventButton> reduceTimeButton;
  Handle<GameObject> rightExtraView;
  Handle<UIEventButton> uninstallButton;
  Handle<GameObject> turfWarLensFlare;
  Handle<GameObject> buyButtonLoadingView;
  // Not owned: the display that fills the bar.
  IVCGarageUpgradePartStatusBarDelegate* StatusBarDelegate = nullptr;
  Vector3 rightViewsHome;

  using UIView::Initialize;
  // Routes the three buttons to the delegate; a missing button is skipped, and a second call
  // leaves one route per button.
  void Initialize() override;
  void DoAnimateViewsIn(std::function<void()> done) override;
  void Awake() override;
  void RemapReferences(const ObjectMap& map) override;

  void OnActionButtonClicked(UIEventButton* sender);
  void OnReduceTimeButtonClicked(UIEventButton* sender);
  void OnUninstallButtonClicked(UIEventButton* sender);
  // The bar's width less what the right views take.
  float GetAvailableWidth() const;
  void HideRightViews();
  void ToggleBuyButtonLoadingView(bool on);
  void AnimateTurfWarLensFlare();

 private:
  UIEventButtonEvent::Token actionToken_ = 0;
  UIEventButtonEvent::Token reduceTimeToken_ = 0;
  UIEventButtonEvent::Token uninstallToken_ = 0;
};
