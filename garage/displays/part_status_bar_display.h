// The status bar of a part node: one action button whose title, price and currency icon follow
// the part's state on the car (buy, install, rush), the reduce-time button while it installs, the
// breadcrumbs, and the turf-war parts perk. Buying and rushing ask for confirmation in the right
// currency, installing does not; the requests go to PartInstallationManager and the bar follows
// the outcome through its notifications. While a request's loading view is on the action button
// ignores taps. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "garage/displays/garage_display_classes.h"
#include "garage/screen/upgrade_status_bars.h"

class VCGarageUpgradePartTreeNode;

class VCGarageUpgradePartStatusBarDisplay : public VCGarageUpgradeBaseStatusBarDisplay,
                                            public IVCGarageUpgradePartStatusBarDelegate {
 public:
  using VCGarageUpgradeBaseStatusBarDisplay::VCGarageUpgradeBaseStatusBarDisplay;

  void PrepareToBeShown() override;
  void PrepareToBeHidden() override;
  void UpdateSize(int width, int height) override;
  void BeforeAnimation() override;
  void PerformAnimation(std::function<void()> completion) override;
  void AfterAnimation() override;

  void ActionButtonClicked() override;
  void ReduceTimeButtonClicked() override;
  void UninstallButtonClicked() override {}

  void UpdateDisplay();
  void UpdateNotification(const NSNotification& notification);
  void UpdateInstallingNotification(const NSNotification& notification);
  void UpdateInstalledNotification(const NSNotification& notification);
  void UpdateInstallingTimer(const NSNotification& notification);

  bool lensFlareShown() const { return lensFlareShown_; }

 private:
  std::shared_ptr<VCGarageUpgradePartTreeNode> PartNode() const;
  VCGarageUpgradePartStatusBarBehavior* Bar() const { return ViewAs<VCGarageUpgradePartStatusBarBehavior>(); }
  void LayOutBreadcrumbs();
  bool lensFlareShown_ = false;
};
