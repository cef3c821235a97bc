// The kit, part-category and paint rows of the expandable upgrade panel. A kit row slides its
// image and texts right when it opens and shows the action of the kit's state; a category row
// heads a part category and shows its running installation with rush and video actions; a paint
// row shows a colour with its buy action. Main thread only.
#pragma once

#include <string>

#include "garage/panel/expander_view_cell.h"

class JUVActionPriceButton;
class UILabel;
class UISprite;
class UITexture;
class UIWidget;

class KitCell : public ExpanderViewCell {
 public:
  COMPONENT_CLONE(KitCell)
  Handle<UISprite> backgroundSprite;
  Handle<UIWidget> nameLabel;
  Handle<UITexture> iconTexture;
  Handle<UIWidget> priceWidgets[2];
  Handle<UIWidget> detailLabel;
  Handle<UILabel> installCaption;
  Handle<UILabel> installTimeLabel;
  Handle<UIWidget> installExtra;
  Handle<UIWidget> installWidget;
  Handle<UIEventButton> buyButton;
  Handle<UIEventButton> installButton;
  Handle<JUVActionPriceButton> hurryUpButton;
  Handle<UIEventButton> watchButton;
  Handle<UILabel> videoRewardLabel;
  Handle<UIWidget> openMarker;
  Handle<UIEventButton> cellButton;
  Vector3 iconStartPosition;
  Vector3 nameStartPosition;
  Vector3 detailStartPosition;
  PartState CurrentPartState = PartState::Available;

  void GetUIComponents() override;
  void LayoutSubviews() override { LayoutChildren(); }
  using UIView::Initialize;
  void Initialize() override {}
  void SetIconImage(const std::string& name, int id) override;
  void SetInstallTime(double seconds, const std::string& timeText, int rushCost) override;
  void AdjustForCollapse(bool animated) override;
  void AdjustForExpansion() override;
  void set_VideoAdRewardInst(std::shared_ptr<VideoAdReward> reward) override;
  std::shared_ptr<VideoAdReward> get_VideoAdRewardInst() const override {
    return ExpanderViewCell::get_VideoAdRewardInst();
  }

  void ConfigureCellButton() {}
  void UpdateVideoReward();
  // How far the image and texts move right when the row opens.
  float OpeningShift() const;

 private:
  void AddCommonTargets(PanelCells::AlphaList& alphas);
};

class PartCategoryCell : public ExpanderViewCell {
 public:
  COMPONENT_CLONE(PartCategoryCell)
  // Where the hurry-up button goes with and without a rush cost.
  static constexpr float kRushButtonY = -84.0f;
  static constexpr float kFreeRushButtonY = -113.0f;

  Handle<UISprite> backgroundSprite;
  Handle<UITexture> iconTexture;
  Handle<UISprite> installSprite;
  Handle<UISprite> installBadge;
  Handle<UILabel> titleLabel;
  Handle<UILabel> subtitleLabel;
  Handle<UILabel> installCaption;
  Handle<UILabel> installTimeLabel;
  Handle<UILabel> videoRewardLabel;
  Handle<JUVActionPriceButton> hurryUpButton;
  Handle<JUVActionPriceButton> watchVideoButton;
  Handle<UISprite> openSprites[2];
  Handle<UIEventButton> cellButton;
  int PartCategoryID = 0;

  void GetUIComponents() override;
  void LayoutSubviews() override;
  using UIView::Initialize;
  void Initialize() override {}
  void CellFinishedClosing() override;
  void SetIconImage(const std::string& name, int id) override;
  void SetInstallTime(double seconds, const std::string& timeText, int rushCost) override;
  void AdjustForCollapse(bool animated) override;
  void AdjustForExpansion() override;
  void set_VideoAdRewardInst(std::shared_ptr<VideoAdReward> reward) override;
  std::shared_ptr<VideoAdReward> get_VideoAdRewardInst() const override {
    return ExpanderViewCell::get_VideoAdRewardInst();
  }
  void UpdateVideoReward();
  // Any sender is accepted: one that is not a button goes on as null.
  void HurryUpButtonTapped(Component* sender) override;
  void WatchVideoButtonTapped(Component* sender);

 private:
  void AddInstallGroup(PanelCells::AlphaList& alphas, float alpha, bool enabled);
};

class PaintCell : public ExpanderViewCell {
 public:
  COMPONENT_CLONE(PaintCell)
  Handle<UIWidget> collapsedWidget;
  Handle<UIWidget> openWidgets[2];
  Handle<UIEventButton> buyButton;
  Handle<UIWidget> fadedWidgets[2];
  Handle<UIEventButton> cellButton;
  PartState CurrentPartState = PartState::Available;

  void GetUIComponents() override;
  void LayoutSubviews() override { LayoutChildren(); }
  void AdjustForCollapse(bool animated) override;
  void AdjustForExpansion() override;
  void ConfigureCellButton() {}
  void HurryUpButtonTaped(Component* sender) {
    ForwardButton(sender, "PaintCell.HurryUpButtonTaped");
  }
};
