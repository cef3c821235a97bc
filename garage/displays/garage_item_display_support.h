// What the garage's item displays (brands, paint, wheels, tyres, kits) share: finding a cell's
// inner cell and its picture, the parts of the part status bar they fill, the purchase
// confirmation alert, the installer a purchase notification carries, and the catalogue lookups
// they make. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/notification_center.h"

class DownloadableImageView;
class GameObject;
class GarageTextLinkTable;
class IInstaller;
class IVCGarageUpgradePartStatusBarDelegate;
class UILabel;
class UISprite;
class VCGarageUpgradeBaseTreeNode;
class VCGarageUpgradeKitCellButton;
class VCGarageUpgradePartStatusBarBehavior;

namespace GarageItemDisplays {

// The notifications of the purchase and installation flow.
std::string_view PurchasingNotification();
std::string_view PurchasedNotification();
std::string_view StartedNotification();
std::string_view FinishedNotification();
std::string_view CancelledNotification();

// A cell view's kit cell: the first child of its cell container, else the view itself.
VCGarageUpgradeKitCellButton* KitCellOf(GameObject* view);
// The downloadable picture on the named child of the cell (made on first use), or null.
DownloadableImageView* PictureOf(GameObject* cell, std::string_view childName);
// Starts a picture download: the asset base address followed by the file name.
void DownloadPicture(DownloadableImageView* picture, const std::string& fileName, int32_t version);
// The part base cell's name label shows the text (nothing when the view is not a base cell).
void SetBaseCellName(GameObject* view, const std::string& text);
// The background sprite of a cell's tap button shows the selected or the normal cell.
void SetCellBackground(GameObject* cell, bool selected);

// The installer a purchase or installation notification carries, or null.
std::shared_ptr<IInstaller> InstallerOf(const NSNotification& notification);
// Whether the notification's installer is about an item of that id.
bool IsAboutItem(const NSNotification& notification, int32_t id);

// The part status bar's parts.
struct StatusBarParts {
  VCGarageUpgradePartStatusBarBehavior* bar = nullptr;
  GarageTextLinkTable* breadcrumbs = nullptr;
  UILabel* statusLabel = nullptr;
  GameObject* perkBadge = nullptr;
  UILabel* priceLabel = nullptr;
  UISprite* currencyIcon = nullptr;
};
StatusBarParts PartsOf(VCGarageUpgradePartStatusBarBehavior* bar);
// The common start of every item bar's refresh: the delegate set, the buttons, status label and
// perk badge hidden, the breadcrumbs shown, the loading view off.
StatusBarParts ResetStatusBar(VCGarageUpgradePartStatusBarBehavior* bar,
                              IVCGarageUpgradePartStatusBarDelegate* delegate);
// Shows the action button titled with the localised key, the price and the currency's icon.
void ShowAction(const StatusBarParts& parts, std::string_view titleKey, const std::string& price,
                bool gems);
// The breadcrumbs of the node, as wide as the bar leaves them.
void ConfigureBreadcrumbs(const StatusBarParts& parts,
                          const std::shared_ptr<VCGarageUpgradeBaseTreeNode>& node);
// The action button's price text now.
std::string PriceText(const StatusBarParts& parts);
// Whether the bar's buy loading view is on: the action button ignores taps meanwhile.
bool IsLoading(const VCGarageUpgradePartStatusBarBehavior* bar);
std::string Price(int32_t amount);

// The confirmation alert of a purchase or rush: the amount and its currency icon as the body,
// the localised title and buttons; confirm and cancel run the callbacks.
void ConfirmPurchase(const std::string& title, const std::string& priceText, bool gems,
                     std::string_view confirmKey, std::function<void()> onConfirm,
                     std::function<void()> onCancel);

}  // namespace GarageItemDisplays

#include "foundation/tree_node.h"
#include "ui/widgets/ui_event_button.h"

namespace GarageItemDisplays {

// Routes the button's taps to the OnButtonClicked of the node's current display of type D, once:
// the route added before (by its token) is removed first. The route holds the node weakly, so a
// tap after the node or display went does nothing.
template <class D>
void RouteTap(UIEventButton* button, UIEventButtonEvent::Token& token,
              const std::shared_ptr<ITreeNode>& node) {
  if (!button) return;
  button->OnClickCallback.Remove(token);
  std::weak_ptr<ITreeNode> weak = node;
  token = button->OnClickCallback.Add([weak](UIEventButton* sender) {
    const auto held = weak.lock();
    if (auto* display = dynamic_cast<D*>(held ? held->CurrentTreeNodeDisplay().get() : nullptr))
      display->OnButtonClicked(sender);
  });
}

// Asks the node's tree to select it.
void SelectNode(const std::shared_ptr<ITreeNode>& node);

}  // namespace GarageItemDisplays
