// The display classes the garage factories make, on their bases. Each family (brands and paint,
// body parts, categories, tyres, parts, wheels, the part status bar, kits) gives them their
// content; here they show what their base shows and nothing more. Main thread only.
#pragma once

#include <memory>

#include "garage/displays/vc_garage_upgrade_base_displays.h"

// ---- Node displays whose node's children fill the bottom bar ----

class VCGarageUpgradeBottomBarCategoryDisplay : public VCGarageUpgradeBaseBottomScrollCyclerDisplay {
 public:
  using VCGarageUpgradeBaseBottomScrollCyclerDisplay::VCGarageUpgradeBaseBottomScrollCyclerDisplay;
  void ConfigureViewAtIndex(int /*index*/, Transform* /*cell*/) override {}
  void PrepareToBeShown() override {}
};

// ---- Item cells that also hand over the status bar and the main view ----

class VCGarageUpgradeItemCellDisplay : public VCGarageUpgradeMainViewDisplay {
 public:
  using VCGarageUpgradeMainViewDisplay::VCGarageUpgradeMainViewDisplay;
  void PrepareToBeShown() override {}
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
};

// ---- Status-bar displays ----

// ---- Main-view displays ----

// The part and kit main views keep a node of their own (the base keeps none).
class VCGarageUpgradeNodeMainViewDisplay : public VCGarageUpgradePartMainViewBaseDisplay {
 public:
  explicit VCGarageUpgradeNodeMainViewDisplay(const std::shared_ptr<ITreeNode>& node)
      : node_(node) {}
  void _displayTreeNode(const std::shared_ptr<ITreeNode>& node) override { node_ = node; }
  std::shared_ptr<ITreeNode> Node() const { return node_.lock(); }

 private:
  std::weak_ptr<ITreeNode> node_;
};

// A node main view of the shared part main view whose three columns slide in at the first
// layout of each showing (a later layout only resizes; hiding re-arms it).
class VCGarageUpgradeSlidingMainViewDisplay : public VCGarageUpgradeNodeMainViewDisplay {
 public:
  using VCGarageUpgradeNodeMainViewDisplay::VCGarageUpgradeNodeMainViewDisplay;
  void PrepareToBeHidden() override;
  void UpdateSize(int width, int height, bool animated) override;
  void AnimateInViews();
  bool animatedIn() const { return animatedIn_; }

 private:
  bool animatedIn_ = false;
};

// The families: brands and paint, body parts, categories, kits, parts, the part status bar,
// tyres, wheels.
#include "garage/displays/brand_paint_displays.h"  // IWYU pragma: export
#include "garage/displays/car_part_displays.h"  // IWYU pragma: export
#include "garage/displays/category_displays.h"  // IWYU pragma: export
#include "garage/displays/kit_displays.h"  // IWYU pragma: export
#include "garage/displays/part_displays.h"  // IWYU pragma: export
#include "garage/displays/part_status_bar_display.h"  // IWYU pragma: export
#include "garage/displays/tire_displays.h"  // IWYU pragma: export
#include "garage/displays/wheel_displays.h"  // IWYU pragma: export
