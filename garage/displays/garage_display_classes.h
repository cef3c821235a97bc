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

class VCGarageUpgradeBrandDisplay : public VCGarageUpgradeBottomBarCategoryDisplay {
 public:
  using VCGarageUpgradeBottomBarCategoryDisplay::VCGarageUpgradeBottomBarCategoryDisplay;
};

// ---- Item cells that also hand over the status bar and the main view ----

class VCGarageUpgradeItemCellDisplay : public VCGarageUpgradeMainViewDisplay {
 public:
  using VCGarageUpgradeMainViewDisplay::VCGarageUpgradeMainViewDisplay;
  void PrepareToBeShown() override {}
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
};

class VCGarageUpgradeKitDisplay : public VCGarageUpgradeItemCellDisplay {
 public:
  using VCGarageUpgradeItemCellDisplay::VCGarageUpgradeItemCellDisplay;
};

class VCGarageUpgradeTireDisplay : public VCGarageUpgradeItemCellDisplay {
 public:
  using VCGarageUpgradeItemCellDisplay::VCGarageUpgradeItemCellDisplay;
};

class VCGarageUpgradeWheelDisplay : public VCGarageUpgradeItemCellDisplay {
 public:
  using VCGarageUpgradeItemCellDisplay::VCGarageUpgradeItemCellDisplay;
};

// A paint swatch: hands over the status bar only.
class VCGarageUpgradeCarColorDisplay : public VCGarageUpgradeStatusBarDisplay {
 public:
  using VCGarageUpgradeStatusBarDisplay::VCGarageUpgradeStatusBarDisplay;
  void PrepareToBeShown() override {}
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
};

// ---- Status-bar displays ----

class VCGarageUpgradeCarColorStatusBarDisplay : public VCGarageUpgradeBaseStatusBarDisplay {
 public:
  using VCGarageUpgradeBaseStatusBarDisplay::VCGarageUpgradeBaseStatusBarDisplay;
};

class VCGarageUpgradeTireStatusBarDisplay : public VCGarageUpgradeBaseStatusBarDisplay {
 public:
  using VCGarageUpgradeBaseStatusBarDisplay::VCGarageUpgradeBaseStatusBarDisplay;
};

class VCGarageUpgradeWheelStatusBarDisplay : public VCGarageUpgradeBaseStatusBarDisplay {
 public:
  using VCGarageUpgradeBaseStatusBarDisplay::VCGarageUpgradeBaseStatusBarDisplay;
};

// Not a VCGarageUpgradeBaseStatusBarDisplay: the status-bar resize and animation calls pass it by.
class VCGarageUpgradeKitStatusBarDisplay : public GarageNodeViewDisplay {
 public:
  using GarageNodeViewDisplay::GarageNodeViewDisplay;
};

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

class VCGarageUpgradeKitMainViewDisplay : public VCGarageUpgradeNodeMainViewDisplay {
 public:
  using VCGarageUpgradeNodeMainViewDisplay::VCGarageUpgradeNodeMainViewDisplay;
};

class VCGarageUpgradeTireMainViewDisplay : public VCGarageUpgradeNodeMainViewDisplay {
 public:
  using VCGarageUpgradeNodeMainViewDisplay::VCGarageUpgradeNodeMainViewDisplay;
};

class VCGarageUpgradeWheelMainViewDisplay : public GarageNodeViewDisplay {
 public:
  using GarageNodeViewDisplay::GarageNodeViewDisplay;
};

// The part, body-part, category and part status-bar families.
#include "garage/displays/car_part_displays.h"  // IWYU pragma: export
#include "garage/displays/category_displays.h"  // IWYU pragma: export
#include "garage/displays/part_displays.h"  // IWYU pragma: export
#include "garage/displays/part_status_bar_display.h"  // IWYU pragma: export
