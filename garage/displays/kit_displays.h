// A kit of the upgrade tree on the upgrade screen: its cell (owned, fitted and installing marks,
// its picture and name, the installation countdown each second), its main view (the car's figures
// with the kit's parts) and its status bar (buy after a confirmation in the kit's currency,
// install an owned kit at once, finish an installing one now for gems or cut its time with a
// rewarded video, nothing once fitted). Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "garage/displays/garage_display_classes.h"
#include "garage/screen/upgrade_status_bars.h"
#include "ui/widgets/ui_event_button.h"

class EnginePart;
class Kit;
class UserCar;
class UserKit;

class VCGarageUpgradeKitDisplay : public VCGarageUpgradeMainViewDisplay {
 public:
  using VCGarageUpgradeMainViewDisplay::VCGarageUpgradeMainViewDisplay;

  void PrepareToBeShown() override;
  void PrepareToBeHidden() override;
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool selected) override;
  void UpdateDisplay();
  void UpdatePartName() {}
  void OnButtonClicked(UIEventButton* sender);
  void UpdateTimer(const NSNotification& notification);
  void UpdateNotification(const NSNotification& notification);

 private:
  UIEventButtonEvent::Token tapToken_ = 0;
};

// The main view: the kit's state and name, five figures of the car as it stands against the car
// with the kit's parts (per kit category: those fitted for an owned kit, else the lowest stage of
// the catalogue), the dyno curves of both, and the columns' slide-in once per showing.
class VCGarageUpgradeKitMainViewDisplay : public VCGarageUpgradeSlidingMainViewDisplay {
 public:
  using VCGarageUpgradeSlidingMainViewDisplay::VCGarageUpgradeSlidingMainViewDisplay;

  // Keeps kit nodes only.
  void _displayTreeNode(const std::shared_ptr<ITreeNode>& node) override;
  void PrepareToBeShown() override;

  void UpdateDisplay();
  void UpdateNotification(const NSNotification& notification);
};

// Not a VCGarageUpgradeBaseStatusBarDisplay: the status-bar resize and animation calls pass it by.
class VCGarageUpgradeKitStatusBarDisplay : public GarageNodeViewDisplay,
                                           public IVCGarageUpgradePartStatusBarDelegate {
 public:
  using GarageNodeViewDisplay::GarageNodeViewDisplay;

  void PrepareToBeShown() override;
  void PrepareToBeHidden() override;
  void UpdateDisplay();
  void ActionButtonClicked() override;
  void ReduceTimeButtonClicked() override;
  void UninstallButtonClicked() override {}
  void KitPurchasingNotification(const NSNotification& notification) { (void)notification; }
  void UpdateNotification(const NSNotification& notification);

 private:
  std::shared_ptr<::Kit> KitOf() const;
};

namespace GarageKitDisplays {
// The engine's owned kit of the kit's id on the player's car, or null.
std::shared_ptr<UserKit> OwnedKit(const Kit& kit);
// The engine parts a preview of the kit fits: per category of the kit, with the kit owned, the
// first part fitted for it (a crash-report breadcrumb when there is not exactly one); without it,
// the lowest-stage catalogue part of the engine when the category has more than one.
std::vector<std::shared_ptr<EnginePart>> KitParts(const Kit& kit, const UserCar& car);
}  // namespace GarageKitDisplays
