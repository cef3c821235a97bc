// The displays of part categories: the root category tab in the side bar (lock, tint, icon and a
// badge counting installing parts or marking new ones; a locked highlighted root gives up the
// regions), a category's cell (its icon, installing badge and new mark, and the front view of the
// open category, whose tap goes one level up), the category's status bar (breadcrumbs only) and a
// pro-parts group of joined part cells named "A", "B", ... Main thread only.
#pragma once

#include <memory>

#include "garage/displays/garage_display_classes.h"
#include "ui/widgets/ui_event_button.h"

class VCGarageUpgradePartCategoryCellBehavior;
class VCGarageUpgradeRootPartCategoryButton;

class VCGarageUpgradeRootPartCategoryDisplay : public VCGarageUpgradeBottomBarCategoryDisplay {
 public:
  using VCGarageUpgradeBottomBarCategoryDisplay::VCGarageUpgradeBottomBarCategoryDisplay;

  void PrepareToBeShown() override;
  void SetSelected(bool selected) override;
  void ConfigureViewAtIndex(int index, Transform* cell) override;

  void UpdateDisplay();
  void OnButtonClicked(UIEventButton* sender);
  void InstalledNotification(const NSNotification& notification);

  static Color LockedTint() { return Color{64.0f / 255.0f, 64.0f / 255.0f, 64.0f / 255.0f, 250.0f / 255.0f}; }

 private:
  UIEventButtonEvent::Token tapToken_ = 0;
};

class VCGarageUpgradePartCategoryDisplay : public VCGarageUpgradeBottomBarCategoryDisplay {
 public:
  using VCGarageUpgradeBottomBarCategoryDisplay::VCGarageUpgradeBottomBarCategoryDisplay;

  Transform* GetBottomBarFrontView() override;
  void PrepareToBeShown() override;
  void PrepareToBeHidden() override;
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool selected) override;
  void ConfigureViewAtIndex(int index, Transform* cell) override;

  void UpdateDisplay();
  void OnButtonClicked(UIEventButton* sender);
  void InstalledNotification(const NSNotification& notification);

  bool selected() const { return selected_; }

 private:
  bool selected_ = false;
  UIEventButtonEvent::Token tapToken_ = 0;
};

class VCGarageUpgradePartCategoryStatusBarDisplay : public VCGarageUpgradeBaseStatusBarDisplay {
 public:
  using VCGarageUpgradeBaseStatusBarDisplay::VCGarageUpgradeBaseStatusBarDisplay;
  void PrepareToBeShown() override;
  void UpdateSize(int width, int height) override;
};

// One cell holding its parts' cells; it wants no region.
class VCGarageUpgradeProPartForPartCategoryDisplay : public VCGarageUpgradeBaseDisplay {
 public:
  using VCGarageUpgradeBaseDisplay::VCGarageUpgradeBaseDisplay;
  void PrepareToBeShown() override;
  void PrepareToBeHidden() override;
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool /*selected*/) override {}
};
