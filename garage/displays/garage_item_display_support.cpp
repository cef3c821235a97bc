/*
 * Supplies the steps the garage's item displays have in common for their cells, status bars and
 * spend confirmations. A bar refresh begins with ResetStatusBar, which hides the optional widgets
 * and returns the bar's parts; ShowAction and ConfigureBreadcrumbs then take those parts and fill
 * in what the item needs. Spending goes through ConfirmSpend, which relies on GaragePurchaseFlow
 * for the alert and makes sure a cancel is reported if no alert appears. Callbacks that may
 * outlive a widget hold a handle to it instead of a pointer.
 */
#include "garage/displays/garage_item_display_support.h"

#include "engine/game_object.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/single_selection_tree.h"
#include "garage/displays/garage_display_helpers.h"
#include "garage/displays/garage_item_display_texts.h"
#include "garage/screen/garage_text_link.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/screen/upgrade_status_bars.h"
#include "garage/screen/upgrade_view_texts.h"
#include "garage/tree/vc_garage_upgrade_base_tree_node.h"
#include "model/catalogue_interfaces.h"
#include "model/installer_interfaces.h"
#include "player/part_installation_manager.h"
#include "ui/display/image_views.h"
#include "ui/widgets/ui_utilities.h"

namespace GarageItemDisplays {

// These accessors let the header's ObserveInstallUpdates template name the notifications while the
// installation manager's own header is included only here.
std::string_view PurchasingNotification() {
  return PartInstallationManager::PartInstallationPurchasingNotification;
}
std::string_view PurchasedNotification() {
  return PartInstallationManager::PartInstallationPurchasedNotification;
}
std::string_view StartedNotification() {
  return PartInstallationManager::PartInstallationStartedNotification;
}
std::string_view FinishedNotification() {
  return PartInstallationManager::PartInstallationFinishedNotification;
}
std::string_view CancelledNotification() {
  return PartInstallationManager::PartInstallationCancelledNotification;
}

DownloadableImageView* PictureOf(GameObject* cell, std::string_view childName) {
  Transform* child = cell ? cell->transform()->Find(std::string(childName)) : nullptr;
  if (!child) return nullptr;
  GameObject* object = child->gameObject();
  // An existing component is returned first, so repeated refreshes of a pooled cell don't stack up
  // a new one each time.
  if (auto* picture = object->GetComponent<DownloadableImageView>()) return picture;
  auto* picture = object->AddComponent<DownloadableImageView>();
  // A newly added picture is tied to the texture widget on the same child. This happens only on
  // adding; a component found above keeps the texture it already has.
  picture->texture = ObjectMap::HandleOf(object->GetComponent<UITexture>());
  return picture;
}

// The file name is used twice: alone as the image's name and again as the end of its address.
void DownloadPicture(DownloadableImageView* picture, const std::string& fileName, int32_t version) {
  if (picture) picture->DownloadImage(fileName, GarageDisplayHelpers::AssetAddress(fileName), version);
}

void SetBaseCellName(GameObject* view, const std::string& text) {
  auto* base = view ? view->GetComponent<VCGarageUpgradePartBaseCellButton>() : nullptr;
  if (UILabel* label = base ? base->nameLabel.Get() : nullptr) label->SetText(text);
}

void SetCellBackground(GameObject* cell, bool selected) {
  auto* button = cell ? cell->GetComponent<UIEventButton>() : nullptr;
  if (UISprite* sprite = button ? button->backgroundSprite.Get() : nullptr)
    sprite->SetSpriteName(std::string(selected ? UpgradeViewTexts::SelectedCellSprite
                                               : UpgradeViewTexts::UnselectedCellSprite));
}

// A notification without an installer, an installer without an object and an object that has no
// identity all give false. Only the id is compared, not the kind of item.
bool IsAboutItem(const NSNotification& notification, int32_t id) {
  const auto job = GarageDisplayHelpers::InstallerOf(notification);
  const auto object = job ? job->UserInstallableObject() : nullptr;
  const auto* identity = dynamic_cast<const IIdentifiableObject*>(object.get());
  return identity && identity->ID() == id;
}

void SelectNode(const std::shared_ptr<ITreeNode>& node) {
  if (ITree* tree = node ? node->Tree() : nullptr) tree->ChangeSelectedTreeNode(node, true);
}

void DestroyView(GarageViewHolder& holder) {
  GameObject* view = holder.View();
  if (!view) return;
  // Deactivating first takes the view off screen at once, whenever the destruction itself is
  // carried out.
  view->SetActive(false);
  GameObject::Destroy(view);
  // Clearing the holder makes a second call stop at the check above, and keeps later refreshes
  // from reaching the destroyed view.
  holder.SetView(static_cast<GameObject*>(nullptr));
}

// The returned callback may be run long after this call, for instance when a confirmation is
// cancelled, so it looks the bar up again through its handle and does nothing if it has gone.
std::function<void()> LoadingOff(VCGarageUpgradePartStatusBarBehavior* bar) {
  return [held = ObjectMap::HandleOf(bar)] {
    if (auto* shown = held.Get()) shown->ToggleBuyButtonLoadingView(false);
  };
}

namespace {
GameObject* ObjectOf(Component* component) { return component ? component->gameObject() : nullptr; }
}  // namespace

// Call this before ShowAction: it hides the action button that ShowAction shows again, so the
// reverse order would leave the bar without one. Starting each refresh from the same hidden state
// also keeps widgets of the previous item or state from lingering. Without a bar the returned
// parts are unfilled.
GarageStatusBarParts ResetStatusBar(VCGarageUpgradePartStatusBarBehavior* bar,
                                    IVCGarageUpgradePartStatusBarDelegate* delegate) {
  GarageStatusBarParts parts = GarageStatusBarParts::Of(bar);
  if (!bar) return parts;
  bar->StatusBarDelegate = delegate;
  UIUtilities::SetActive(ObjectOf(bar->reduceTimeButton.Get()), false);
  UIUtilities::SetActive(ObjectOf(bar->uninstallButton.Get()), false);
  UIUtilities::SetActive(ObjectOf(bar->actionButton.Get()), false);
  UIUtilities::SetActive(ObjectOf(parts.statusLabel), false);
  UIUtilities::SetActive(parts.perkBadge, false);
  UIUtilities::SetActive(ObjectOf(parts.breadcrumbs), true);
  bar->ToggleBuyButtonLoadingView(false);
  return parts;
}

// `parts` should come from the same bar, since the price is written through them and not through
// `bar`. If the bar has no action button, the price is left untouched as well.
void ShowAction(VCGarageUpgradePartStatusBarBehavior* bar, const GarageStatusBarParts& parts,
                std::string_view titleKey, int64_t price, bool gems) {
  UIEventButton* action = bar ? bar->actionButton.Get() : nullptr;
  if (!action) return;
  UIUtilities::SetActive(action->gameObject(), true);
  action->SetTitle(Localization::Get(std::string(titleKey)), UIControlState::Normal);
  GaragePurchaseFlow::ShowPrice(parts, price, gems);
}

void ConfigureBreadcrumbs(VCGarageUpgradePartStatusBarBehavior* bar, const GarageStatusBarParts& parts,
                          const std::shared_ptr<VCGarageUpgradeBaseTreeNode>& node) {
  if (!bar || !parts.breadcrumbs) return;
  parts.breadcrumbs->ConfigureBreadCrumbsForTreeNode(node);
  parts.breadcrumbs->SetAvailableWidth(bar->GetAvailableWidth());
}

// Looks the parts up afresh and returns the text as formatted for display, not a number, which is
// the form ConfirmSpend takes for its amount. Without a price label the result is empty.
std::string PriceOnButton(VCGarageUpgradePartStatusBarBehavior* bar) {
  const GarageStatusBarParts parts = GarageStatusBarParts::Of(bar);
  return parts.priceLabel ? parts.priceLabel->text() : std::string();
}

void ConfirmSpend(const std::string& title, const std::string& amount, bool gems,
                  std::string_view confirmKey, std::function<void()> onConfirm,
                  std::function<void()> onCancel) {
  // The copy is needed because onCancel is moved into the call below; afterwards the original
  // can't be relied on to hold the callback.
  const std::function<void()> cancel = onCancel;
  if (!GaragePurchaseFlow::ShowCurrencyConfirmation(title, amount, gems,
                                                    Localization::Get(std::string(confirmKey)),
                                                    Localization::Get(std::string(GarageItemDisplayTexts::CancelKey)),
                                                    std::move(onConfirm), std::move(onCancel))) {
    // Reached only when no alert was made, so this can't double a cancel from the alert's own
    // button. It lets the caller undo what it set up before asking, such as a loading view.
    if (cancel) cancel();
  }
}

}  // namespace GarageItemDisplays
