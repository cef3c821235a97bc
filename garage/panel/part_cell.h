// The part rows of the expandable upgrade panel (a body part or an engine part) and the three
// plain detail rows under them. A part row shows the part's name, image, price and state, and
// while its part installs the remaining time with rush and video actions; a locked row answers a
// tap with an alert. Main thread only.
#pragma once

#include <string>

#include "garage/panel/expander_view_cell.h"

class JUVActionPriceButton;
class UILabel;
class UISprite;
class UITexture;
class UIWidget;

class PartCell : public ExpanderViewCell {
 public:
  COMPONENT_CLONE(PartCell)
  // Names longer than this many code points are shortened when an installation shows.
  static constexpr size_t kNameLimit = 50;
  static constexpr size_t kNameKept = 47;
  // Where the hurry-up button goes with and without a rush cost.
  static constexpr float kRushButtonY = -27.0f;
  static constexpr float kFreeRushButtonY = -55.0f;

  Handle<UISprite> backgroundSprite;
  Handle<UIWidget> collapsedWidget;
  Handle<UILabel> nameLabel;
  Handle<UITexture> iconTexture;
  Handle<UIWidget> priceWidgets[2];
  Transform* clampSpacer = nullptr;
  Handle<UILabel> installCaption;
  Handle<UILabel> installTimeLabel;
  Handle<UILabel> videoRewardLabel;
  Handle<UIWidget> installWidget;
  Handle<UIWidget> openInstallWidget;
  Handle<UILabel> openInstallLabel;
  Handle<UIWidget> lockIcon;
  Handle<UIEventButton> lockedButton;
  Handle<UIEventButton> buyButton;
  Handle<UIEventButton> installButton;
  Handle<JUVActionPriceButton> hurryUpButton;
  Handle<JUVActionPriceButton> watchButton;
  Handle<UIWidget> openWidget;
  Handle<UIEventButton> cellButton;
  int clampPadding = 15;
  int Stage = 0;
  PartState CurrentPartState = PartState::Available;

  void GetUIComponents() override;
  void LayoutSubviews() override { LayoutChildren(); }
  void SetIconImage(const std::string& name, int id) override;
  void SetInstallTime(double seconds, const std::string& timeText, int rushCost) override;
  void AdjustForCollapse(bool animated) override;
  void AdjustForExpansion() override;
  void set_VideoAdRewardInst(std::shared_ptr<VideoAdReward> reward) override;
  void set_IsLocked(bool locked) override;
  virtual void InitWithFrame() {}

  void ConfigureCellButton() { SetupLayout(); }
  void SetupLayout();
  void UpdateVideoReward();
  void ClampSubHeaderLabel();
  void LockedTapped(Component* sender);
  // Enables the watch button, then forwards as every action button does.
  void HurryUpButtonTapped(Component* sender) override;
  // The alert text a locked tap shows for the stage.
  static std::string LockedMessage(int stage);

 private:
  void AddInstallingTargets(PanelCells::AlphaList& alphas);
  // What opening and closing share: the row's own widgets, the four buttons out, prices out.
  PanelCells::AlphaList RowTargets(bool open);
  UIEventButtonEvent::Token cellTapToken_ = 0;
  UIEventButtonEvent::Token lockedTapToken_ = 0;
};

// Tell body and engine parts apart for the expander view.
class CarPartCell : public PartCell {
 public:
  COMPONENT_CLONE(CarPartCell)
};
class EnginePartCell : public PartCell {
 public:
  COMPONENT_CLONE(EnginePartCell)
};

// Detail rows whose tap goes to the 3D preview.
class CarPartDetailCell : public ExpanderViewCell {
 public:
  COMPONENT_CLONE(CarPartDetailCell)
  using UIView::Initialize;
  void Initialize() override { AddUnityTap(); }
};
class PaintDetailCell : public ExpanderViewCell {
 public:
  COMPONENT_CLONE(PaintDetailCell)
  using UIView::Initialize;
  void Initialize() override { AddUnityTap(); }
};
class TirePreviewCell : public ExpanderViewCell {
 public:
  COMPONENT_CLONE(TirePreviewCell)
  using UIView::Initialize;
  void Initialize() override { AddUnityTap(); }
};
