// The tyre and wheel rows of the expandable upgrade panel, and the wheel preview row under a
// wheel. A tyre or wheel row shows the item's remote image (loaded while its parent row is open)
// and the action of its state; the preview row offers the wheel's sizes as buttons and keeps them
// locked from a size tap until the 3D car reports that its wheels were swapped. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/image_cache_manager.h"
#include "foundation/notification_center.h"
#include "garage/panel/performance_detail_cell.h"
#include "ui/display/image_views.h"

class UIPanel;
class UITexture;
class UIWidget;

class TireWheelCell : public ExpanderViewCell {
 public:
  COMPONENT_CLONE(TireWheelCell)
  // The image cache's mode for these images (kept in memory and on disk).
  static constexpr int32_t kImageCacheMode = ImageCacheManager::MemoryAndDisk;

  Handle<UITexture> iconTexture;
  Handle<UIWidget> shiftingWidgets[2];
  Handle<UIWidget> priceWidgets[2];
  Handle<UIEventButton> buyButton;
  Handle<UIEventButton> hurryUpButton;
  Handle<UIEventButton> installButton;
  Handle<UIWidget> openMarker;
  Handle<UIEventButton> cellButton;
  Handle<GameObject> loadingIndicator;
  // The image to load when the parent row opens; the owner's.
  std::string iconImageName;
  PartState CurrentPartState = PartState::Available;

  void GetUIComponents() override;
  void LayoutSubviews() override { LayoutChildren(); }
  void SetIconImage(const std::string& name, int version) override;
  void ParentExpanded() override;
  void ParentCollapsed() override;
  void AdjustForCollapse(bool animated) override;
  void AdjustForExpansion() override;
  virtual void InitWithFrame() {}
  void ChangeSubViewMode(Component* /*sender*/, bool /*flag*/) {}
  void ConfigureCellButton() {}

  void ImageLoaded(ImageCacheManager& manager, ImageCacheManager::ImageCacheData& data);
  // How far the image and the shifting widgets move when the row opens.
  float OpeningShift() const;

 private:
  void RequestImage(const std::string& name, int version);
  void Adjust(bool opening, bool animated);
  // Kept until the answer arrives: the cache holds it weakly.
  ImageCacheManager::GetImageDoneDelegate imageDone_;
};

// The row of a wheel brand: the brand's logo, and two views shown while its wheels are laid out.
class WheelBrandCell : public ExpanderViewCell {
 public:
  COMPONENT_CLONE(WheelBrandCell)
  Handle<WheelBrandImageView> brandImageView;
  Handle<UIView> openViews[2];
  Handle<UIEventButton> cellButton;

  // The base's, the logo view and the two open views by name, and the own button for taps.
  void GetUIComponents() override;
  void LayoutSubviews() override;
  void CellFinishedClosing() override;
  // Loads the logo unless one is already shown.
  void SetIconImage(const std::string& name, int version) override;

 private:
  void ShowOpenViews(bool shown);
};

class WheelPreviewCell : public PerformanceDetailCell, public NotificationObserver {
 public:
  COMPONENT_CLONE(WheelPreviewCell)
  static constexpr float kLockedAlpha = 0.5f;
  static constexpr Color kSizeTitleColor{0.2f, 0.2f, 0.2f, 1.0f};

  Handle<UITable> sizeTable;
  Handle<UIPanel> sizePanel;
  std::vector<int> CurrentWheelSizes;
  std::vector<Handle<UIEventButton>> CurrentWheelSizeButtons;
  int CurrentWheelSizeIndex = 0;

  WheelPreviewCell() = default;
  WheelPreviewCell(const WheelPreviewCell& other);
  ~WheelPreviewCell() override;

  using PerformanceDetailCell::Initialize;
  void Initialize() override;
  // The size table and panel, and the own tap button and installed widgets; not the columns.
  void GetUIComponents() override;
  void AdjustForCollapse(bool animated) override;
  void AdjustForExpansion() override;
  void OnDestroy() override;

  void SetWheelSizes(const std::vector<int>& sizes) { CurrentWheelSizes = sizes; }
  std::vector<UIEventButton*> WheelSizeButtons() const;
  int SelectedWheelSizeIndex() const { return CurrentWheelSizeIndex; }
  void SetSelectedWheelSizeIndex(int index) { CurrentWheelSizeIndex = index; }
  bool SizeButtonsLocked() const { return sizeButtonsLocked_; }

  void LayoutWheelSizeButtons();
  void ClearAllSizeButtons();
  void WheelSizeButtonSelected(Component* sender);
  void EnableSizeButtons();
  void OnTableRepositioned();
  UIView* InstalledIconImageView() const { return installedIcon.Get(); }
  UILabel* InstalledLabel();

 private:
  bool sizeButtonsLocked_ = false;
};
