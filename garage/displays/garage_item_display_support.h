// What the garage's brand, paint, wheel, tyre and kit displays share beyond the purchase flow and
// the display helpers: the purchase notifications' names, an item cell's picture and name, the
// cell background for the selection, routing a cell's taps to its node's display, and the common
// steps of their status bars' refresh. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/notification_center.h"
#include "foundation/tree_node.h"
#include "garage/displays/vc_garage_upgrade_base_displays.h"
#include "garage/displays/garage_purchase_flow.h"
#include "ui/widgets/ui_event_button.h"

class DownloadableImageView;
class GameObject;
class IVCGarageUpgradePartStatusBarDelegate;
class VCGarageUpgradeBaseTreeNode;
class VCGarageUpgradePartStatusBarBehavior;

namespace GarageItemDisplays {

// The notifications of the purchase and installation flow.
std::string_view PurchasingNotification();
std::string_view PurchasedNotification();
std::string_view StartedNotification();
std::string_view FinishedNotification();
std::string_view CancelledNotification();

// The downloadable picture on the named child of the cell (added on first use), or null.
DownloadableImageView* PictureOf(GameObject* cell, std::string_view childName);
// Starts a picture download from the asset base address followed by the file name.
void DownloadPicture(DownloadableImageView* picture, const std::string& fileName, int32_t version);
// The part base cell's name label shows the text (nothing when the view is not a base cell).
void SetBaseCellName(GameObject* view, const std::string& text);
// The background sprite of a cell's tap button shows the selected or the normal cell.
void SetCellBackground(GameObject* cell, bool selected);

// Whether the notification's installer is about an item of that id.
bool IsAboutItem(const NSNotification& notification, int32_t id);

// Asks the node's tree to select it.
void SelectNode(const std::shared_ptr<ITreeNode>& node);

// Observes the purchased, started and finished notifications with the display's handler.
template <auto Handler, class D>
void ObserveInstallUpdates(D* display) {
  auto& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<Handler>(display, PurchasedNotification());
  center.AddObserver<Handler>(display, StartedNotification());
  center.AddObserver<Handler>(display, FinishedNotification());
}
// Deactivates and destroys the view's object; the holder then has no view.
void DestroyView(GarageViewHolder& holder);
// A callback that turns the bar's buy loading view off, if the bar is still there.
std::function<void()> LoadingOff(VCGarageUpgradePartStatusBarBehavior* bar);

// The common start of an item bar's refresh: the delegate set, the reduce-time, uninstall and
// action buttons, the status label and the perk badge hidden, the breadcrumbs shown, the loading
// view off.
GarageStatusBarParts ResetStatusBar(VCGarageUpgradePartStatusBarBehavior* bar,
                                    IVCGarageUpgradePartStatusBarDelegate* delegate);
// Shows the action button titled with the localised key, with the price and its icon.
void ShowAction(VCGarageUpgradePartStatusBarBehavior* bar, const GarageStatusBarParts& parts,
                std::string_view titleKey, int64_t price, bool gems);
// The node's breadcrumbs, as wide as the bar leaves them.
void ConfigureBreadcrumbs(VCGarageUpgradePartStatusBarBehavior* bar, const GarageStatusBarParts& parts,
                          const std::shared_ptr<VCGarageUpgradeBaseTreeNode>& node);
// The price text now on the bar's action button.
std::string PriceOnButton(VCGarageUpgradePartStatusBarBehavior* bar);

// The currency confirmation of a spend with the localised confirm and cancel texts; when it
// cannot be shown the cancel runs at once.
void ConfirmSpend(const std::string& title, const std::string& amount, bool gems,
                  std::string_view confirmKey, std::function<void()> onConfirm,
                  std::function<void()> onCancel);

}  // namespace GarageItemDisplays
