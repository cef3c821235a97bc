#include "garage/displays/garage_item_display_support.h"

#include "foundation/single_selection_tree.h"

#include "engine/game_object.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/juv_log.h"
#include "garage/displays/garage_display_texts.h"
#include "garage/displays/garage_item_display_texts.h"
#include "garage/screen/garage_text_link.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/screen/upgrade_status_bars.h"
#include "garage/screen/upgrade_view_texts.h"
#include "garage/tree/vc_garage_upgrade_base_tree_node.h"
#include "model/catalogue_interfaces.h"
#include "model/installer_interfaces.h"
#include "player/part_installation_manager.h"
#include "player/session_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/display/image_views.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace GarageItemDisplays {

namespace T = GarageItemDisplayTexts;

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

VCGarageUpgradeKitCellButton* KitCellOf(GameObject* view) {
  if (!view) return nullptr;
  Transform* container = view->transform()->Find(std::string(GarageDisplayTexts::CellContainerName));
  if (container && container->childCount() > 0)
    return container->GetChild(0)->gameObject()->GetComponent<VCGarageUpgradeKitCellButton>();
  return view->GetComponent<VCGarageUpgradeKitCellButton>();
}

DownloadableImageView* PictureOf(GameObject* cell, std::string_view childName) {
  if (!cell) return nullptr;
  Transform* child = cell->transform()->Find(std::string(childName));
  if (!child) return nullptr;
  GameObject* object = child->gameObject();
  if (auto* picture = object->GetComponent<DownloadableImageView>()) return picture;
  auto* picture = object->AddComponent<DownloadableImageView>();
  picture->texture = ObjectMap::HandleOf(object->GetComponent<UITexture>());
  return picture;
}

void DownloadPicture(DownloadableImageView* picture, const std::string& fileName, int32_t version) {
  if (!picture) return;
  picture->DownloadImage(fileName, SessionDataManager::SharedInstance().assetBaseURLString + fileName,
                         version);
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

std::shared_ptr<IInstaller> InstallerOf(const NSNotification& notification) {
  if (const auto* job = std::any_cast<std::shared_ptr<IInstaller>>(&notification.ExtraInfo))
    return *job;
  return nullptr;
}

bool IsAboutItem(const NSNotification& notification, int32_t id) {
  const auto job = InstallerOf(notification);
  const auto object = job ? job->UserInstallableObject() : nullptr;
  const auto* identity = dynamic_cast<const IIdentifiableObject*>(object.get());
  return identity && identity->ID() == id;
}

namespace {

template <class C>
C* Named(GameObject* parent, std::string_view name) {
  Transform* child = parent ? parent->transform()->Find(std::string(name)) : nullptr;
  return child ? child->gameObject()->GetComponent<C>() : nullptr;
}

GameObject* NamedObject(GameObject* parent, std::string_view name) {
  Transform* child = parent ? parent->transform()->Find(std::string(name)) : nullptr;
  return child ? child->gameObject() : nullptr;
}

GameObject* ObjectOf(Component* component) { return component ? component->gameObject() : nullptr; }

}  // namespace

StatusBarParts PartsOf(VCGarageUpgradePartStatusBarBehavior* bar) {
  StatusBarParts parts;
  parts.bar = bar;
  if (!bar) return parts;
  GameObject* left = bar->leftViews.Get();
  parts.breadcrumbs = Named<GarageTextLinkTable>(left, T::BreadcrumbsChildName);
  parts.statusLabel = Named<UILabel>(left, T::StatusLabelChildName);
  parts.perkBadge = NamedObject(left, T::PerkBadgeChildName);
  GameObject* action = ObjectOf(bar->actionButton.Get());
  parts.priceLabel = Named<UILabel>(action, T::PriceLabelChildName);
  parts.currencyIcon = Named<UISprite>(action, T::CurrencyIconChildName);
  return parts;
}

StatusBarParts ResetStatusBar(VCGarageUpgradePartStatusBarBehavior* bar,
                              IVCGarageUpgradePartStatusBarDelegate* delegate) {
  StatusBarParts parts = PartsOf(bar);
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

void ShowAction(const StatusBarParts& parts, std::string_view titleKey, const std::string& price,
                bool gems) {
  UIEventButton* action = parts.bar ? parts.bar->actionButton.Get() : nullptr;
  if (!action) return;
  UIUtilities::SetActive(action->gameObject(), true);
  action->SetTitle(Localization::Get(std::string(titleKey)), UIControlState::Normal);
  if (parts.priceLabel) parts.priceLabel->SetText(price);
  if (parts.currencyIcon) parts.currencyIcon->SetSpriteName(std::string(gems ? T::GemSprite : T::CashSprite));
}

void ConfigureBreadcrumbs(const StatusBarParts& parts,
                          const std::shared_ptr<VCGarageUpgradeBaseTreeNode>& node) {
  if (!parts.breadcrumbs || !parts.bar) return;
  parts.breadcrumbs->ConfigureBreadCrumbsForTreeNode(node);
  parts.breadcrumbs->SetAvailableWidth(parts.bar->GetAvailableWidth());
}

std::string PriceText(const StatusBarParts& parts) {
  return parts.priceLabel ? parts.priceLabel->text() : std::string();
}

bool IsLoading(const VCGarageUpgradePartStatusBarBehavior* bar) {
  const GameObject* loading = bar ? bar->buyButtonLoadingView.Get() : nullptr;
  return loading && loading->activeSelf();
}

std::string Price(int32_t amount) { return std::to_string(amount); }

void ConfirmPurchase(const std::string& title, const std::string& priceText, bool gems,
                     std::string_view confirmKey, std::function<void()> onConfirm,
                     std::function<void()> onCancel) {
  NavigationCommander& commander = NavigationCommander::SharedInstance();
  auto* alert = commander.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) {
    JUVLog::Error("Garage purchase: the confirmation alert could not be made");
    if (onCancel) onCancel();
    return;
  }
  const std::string confirm = Localization::Get(std::string(confirmKey));
  const std::string cancel = Localization::Get(std::string(T::CancelKey));
  auto submit = [onConfirm = std::move(onConfirm)](bool) {
    if (onConfirm) onConfirm();
  };
  auto dismiss = [onCancel = std::move(onCancel)](bool) {
    if (onCancel) onCancel();
  };
  // The amount with its currency's icon as the body.
  (void)gems;
  alert->InitWithTitle(title, priceText, confirm, cancel, submit, dismiss);
  alert->ShowWithAnimation(true);
}

}  // namespace GarageItemDisplays

namespace GarageItemDisplays {

void SelectNode(const std::shared_ptr<ITreeNode>& node) {
  if (ITree* tree = node ? node->Tree() : nullptr) tree->ChangeSelectedTreeNode(node, true);
}

}  // namespace GarageItemDisplays
