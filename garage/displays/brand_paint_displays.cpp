/*
 * Fills the views for brand and paint nodes, and turns taps on them into changes of the tree's
 * selection. A selected swatch sends its colour to the car scene as a preview only; a purchase
 * starts in the status bar, passes a confirmation and ends in PartInstallationManager. What the
 * car wears now is read from the user's car each time it is needed, not stored in the displays.
 * The status bar display registers itself as an observer when shown, so it has to be hidden before
 * it goes away.
 */
#include "garage/displays/brand_paint_displays.h"

#include "app/unity/unity_comm_manager.h"
#include "engine/localization.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/single_selection_tree.h"
#include "foundation/text_format.h"
#include "garage/displays/garage_display_factories.h"
#include "garage/displays/garage_display_helpers.h"
#include "garage/displays/garage_item_display_support.h"
#include "garage/displays/garage_item_display_texts.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/tree/vc_garage_upgrade_tree_nodes.h"
#include "model/brand.h"
#include "model/car_business_extension.h"
#include "model/car_color.h"
#include "model/car_color_business_extension.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "player/part_installation_manager.h"
#include "player/session_data_manager.h"
#include "ui/display/image_views.h"
#include "ui/widgets/ui_utilities.h"

namespace D = GarageItemDisplays;
namespace UC = BusinessExtension::UserCarBusinessExtension;

// ---- Brand --------------------------------------------------------------------------------------

std::shared_ptr<VCGarageUpgradeBrandTreeNode> VCGarageUpgradeBrandDisplay::BrandNode() const {
  // Null when there is no node or the node is not a brand; callers return early on that.
  return std::dynamic_pointer_cast<VCGarageUpgradeBrandTreeNode>(Node());
}

Transform* VCGarageUpgradeBrandDisplay::GetBottomBarFrontView() {
  GameObject* view = View();
  return view ? view->transform() : nullptr;
}

void VCGarageUpgradeBrandDisplay::PrepareToBeShown() {
  const auto node = BrandNode();
  if (!node) return;
  // A cell that is still there is refilled, not made again. PrepareToBeHidden destroys it, so the
  // next showing starts with a new one.
  if (!ViewBehaviour()) {
    if (auto* factory = dynamic_cast<VCGarageUpgradeBrandDisplayFactory*>(node->TreeNodeDisplayFactory().get()))
      SetView(factory->createViewForDisplay(node));
  }
  auto* cell = ViewAs<VCGarageUpgradeBrandCellButton>();
  if (!cell) return;
  if (auto* button = cell->gameObject()->GetComponent<UIEventButton>()) {
    // The token below is local and forgotten on return, so clearing the list is what removes the
    // handler of an earlier showing. With two handlers left, one tap could select the brand and at
    // once go back to its parent.
    button->OnClickCallback.Clear();
    UIEventButtonEvent::Token token = 0;
    GarageDisplayHelpers::WireTap<VCGarageUpgradeBrandDisplay>(button, token, node);
  }
  cell->SetSelected(node->Selected());
  if (const GarageListable listable = node->ListableItem()) {
    const IListable& listing = *listable.Listing;
    const std::string address = SessionDataManager::SharedInstance().assetBaseURLString +
                                std::string(GarageItemDisplayTexts::BrandLogoPath) + listing.ListingImageFileName() +
                                std::string(GarageItemDisplayTexts::ImageSuffix);
    if (DownloadableImageView* logo = D::PictureOf(cell->gameObject(), GarageItemDisplayTexts::BrandLogoChildName))
      logo->DownloadImage(listing.ListingName(), address, listing.ListingImageVersion());
  }
  UIUtilities::SetActive(cell->gameObject(), true);
  // Set on each showing, also to false, so a mark from an earlier showing does not stay. A node
  // without a brand has no new parts.
  cell->HasNewPart(node->Brand() && BusinessExtension::BrandBusinessExtension::HasNewParts(*node->Brand()));
}

void VCGarageUpgradeBrandDisplay::ConfigureViewAtIndex(int index, Transform* cell) {
  const auto node = Node();
  // Checked before the cell is touched: an index outside the children leaves the cell's present
  // content alone.
  if (!node || !cell || index < 0 || index >= static_cast<int>(node->ChildrenNodes().size())) return;
  // Views an earlier use of the recycled cell left there go; their displays make new ones.
  while (cell->childCount() > 0) {
    GameObject* old = cell->GetChild(0)->gameObject();
    old->SetActive(false);
    // The loop runs until childCount is 0, so each old view is detached here and the count does
    // not depend on when Destroy takes effect.
    old->transform()->SetParent(nullptr, false);
    GameObject::Destroy(old);
  }
  const auto child = node->ChildrenNodes()[static_cast<size_t>(index)];
  const auto factory = child ? child->TreeNodeDisplayFactory() : nullptr;
  if (!factory) return;
  const auto display = factory->_createTreeNodeDisplayForTreeNode(child);
  if (GameObject* view = display ? display->View() : nullptr) {
    view->transform()->SetParent(cell, false);
    // Position and scale are reset after the parent is set, because they are relative to it: the
    // view then sits at the cell's origin in its normal size, whatever its transform held before.
    view->transform()->localPosition = Vector3::zero();
    view->transform()->localScale = Vector3::one();
    UIUtilities::SetActive(view, true);
  }
  // Replaces the display the child had for its previous cell, so that the child points to the one
  // whose view was just placed.
  child->SetCurrentTreeNodeDisplay(display);
}

void VCGarageUpgradeBrandDisplay::PrepareToBeHidden() {
  VCGarageUpgradeBaseBottomScrollCyclerDisplay::PrepareToBeHidden();
  D::DestroyView(*this);
}

void VCGarageUpgradeBrandDisplay::SetSelected(bool selected) {
  // Kept even when there is no cell yet. A cell made later does not read this field:
  // PrepareToBeShown takes the state from the node.
  selected_ = selected;
  if (auto* cell = ViewAs<VCGarageUpgradeBrandCellButton>()) cell->SetSelected(selected);
}

void VCGarageUpgradeBrandDisplay::OnButtonClicked(UIEventButton* /*sender*/) {
  const auto node = GarageNode();
  if (!node) return;
  ITree* tree = node->Tree();
  if (!tree) return;
  if (node->Selected()) {
    const auto parent = node->ParentNode();
    // A brand without a parent has nowhere to go back to, so it stays selected and keeps its
    // highlight.
    if (!parent) return;
    node->SetHighlighted(false);
    tree->ChangeSelectedTreeNode(parent, true);
  } else {
    tree->ChangeSelectedTreeNode(node, true);
  }
}

// ---- Paint swatch ---------------------------------------------------------------------------------

std::shared_ptr<CarColor> VCGarageUpgradeCarColorDisplay::Color() const {
  const auto node = std::dynamic_pointer_cast<VCGarageUpgradeCarColorTreeNode>(Node());
  return node ? node->CarColor() : nullptr;
}

void VCGarageUpgradeCarColorDisplay::UpdateDisplay() {
  const auto color = Color();
  GameObject* view = View();
  if (!color || !view) return;
  Transform* swatch = view->transform()->Find(std::string(GarageItemDisplayTexts::PaintSwatchChildName));
  if (auto* widget = swatch ? swatch->gameObject()->GetComponent<UIWidget>() : nullptr) {
    // The assigned colour can carry an alpha of its own, so the widget's alpha is saved and put
    // back: a swatch faded to 0.5 stays at 0.5 when its colour is refreshed.
    const float alpha = widget->alpha();
    widget->color = BusinessExtension::CarColorBusinessExtension::Color(*color);
    widget->SetAlpha(alpha);
  }
}

void VCGarageUpgradeCarColorDisplay::PrepareToBeShown() {
  UpdateDisplay();
  if (GameObject* view = View())
    GarageDisplayHelpers::WireTap<VCGarageUpgradeCarColorDisplay>(view->GetComponent<UIEventButton>(), tapToken_, Node());
  const auto node = Node();
  // Goes through SetSelected and not just the background, so a swatch whose node is already
  // selected also previews its colour as soon as it is shown.
  SetSelected(node && node->Selected());
}

void VCGarageUpgradeCarColorDisplay::SetSelected(bool selected) {
  GameObject* view = View();
  if (!view) return;
  if (selected) {
    // Only selecting sends a colour. Deselecting leaves the car as it is, since the next swatch
    // sends its own colour and PrepareToBeHidden restores the car's.
    if (const auto color = Color()) UnityCommManager::SharedInstance().ChangeCarColor(color, 0, true);
  }
  auto* button = view->GetComponent<UIEventButton>();
  if (UISprite* background = button ? button->backgroundSprite.Get() : nullptr)
    UIUtilities::SetActive(background->gameObject(), selected);
}

void VCGarageUpgradeCarColorDisplay::OnButtonClicked(UIEventButton* /*sender*/) { D::SelectNode(Node()); }

void VCGarageUpgradeCarColorDisplay::PrepareToBeHidden() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  GameObject* view = View();
  // A display without a view has nothing to restore or destroy, so a second hide stops here and
  // does not send the car's colour again.
  if (!view) return;
  if (const auto car = VCGarageUpgradeBaseTreeNode::UserCar()) {
    // Done for a swatch whether or not it was the selected one, so the outcome does not depend on
    // the order in which swatches are hidden. Nothing is sent when the car's own colour cannot be
    // found.
    if (const auto own = UC::BodyColor(*car)) UnityCommManager::SharedInstance().ChangeCarColor(own, 0, true, true);
  }
  D::DestroyView(*this);
  // The token belonged to the button that went with the view; the next button must start without
  // one.
  tapToken_ = 0;
}

// ---- Paint status bar --------------------------------------------------------------------------

std::shared_ptr<VCGarageUpgradeCarColorTreeNode> VCGarageUpgradeCarColorStatusBarDisplay::ColorNode() const {
  return std::dynamic_pointer_cast<VCGarageUpgradeCarColorTreeNode>(Node());
}

void VCGarageUpgradeCarColorStatusBarDisplay::PrepareToBeShown() {
  NSNotificationCenter::DefaultCenter().AddObserver<&VCGarageUpgradeCarColorStatusBarDisplay::PartPurchasingNotification>(
      this, D::PurchasingNotification());
  D::ObserveInstallUpdates<&VCGarageUpgradeCarColorStatusBarDisplay::UpdateNotification>(this);
  UpdateDisplay();
}

void VCGarageUpgradeCarColorStatusBarDisplay::PrepareToBeHidden() {
  // One call ends both the purchasing and the install registrations made in PrepareToBeShown.
  // Without it the centre would keep calling a display that is no longer shown.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

namespace {

// The ID of the colour the car has now: from the colour object if it is found, else the raw
// BodyColorID, and 0 without a car. The price button and the purchase callback both compare with
// it, so they agree on when there is nothing to buy.
int32_t PresentColorID() {
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  const auto own = car ? UC::BodyColor(*car) : nullptr;
  return own ? own->CarColorID() : (car ? car->BodyColorID : 0);
}

}  // namespace

void VCGarageUpgradeCarColorStatusBarDisplay::UpdateDisplay() {
  auto* bar = ViewAs<VCGarageUpgradePartStatusBarBehavior>();
  if (!bar) return;
  // Comes before the colour check, so a refresh after the car has taken this colour starts from a
  // reset bar and simply adds no action.
  const GarageStatusBarParts parts = D::ResetStatusBar(bar, this);
  const auto node = ColorNode();
  const auto color = node ? node->CarColor() : nullptr;
  if (color && color->CarColorID() != PresentColorID()) {
    // A positive point price wins over the coin price: 5 points and 1000 coins are offered as 5
    // gems, 0 points and 1000 coins as 1000 coins. ActionButtonClicked repeats this rule to choose
    // the currency, so change the two together.
    const bool gems = color->PointPrice() > 0;
    D::ShowAction(bar, parts, GarageItemDisplayTexts::PaintActionKey, gems ? color->PointPrice() : color->CoinPrice(), gems);
  }
  D::ConfigureBreadcrumbs(bar, parts, node);
}

void VCGarageUpgradeCarColorStatusBarDisplay::ActionButtonClicked() {
  auto* bar = ViewAs<VCGarageUpgradePartStatusBarBehavior>();
  const auto node = ColorNode();
  const auto color = node ? node->CarColor() : nullptr;
  if (!bar || !color || !color->IsPurchasable() || GaragePurchaseFlow::IsLoading(bar)) return;
  // Switched on before the question is asked; LoadingOff goes to ConfirmSpend along with the
  // purchase callback, to undo it.
  bar->ToggleBuyButtonLoadingView(true);
  const bool gems = color->PointPrice() > 0;
  const int32_t currency = gems ? 1 : 0;
  const std::string title =
      FormatPlaceholders(Localization::Get(std::string(GarageItemDisplayTexts::PaintConfirmTitleKey)), {color->ListingName()});
  D::ConfirmSpend(
      title, D::PriceOnButton(bar), gems, GarageItemDisplayTexts::PaintConfirmKey,
      [color, currency] {
        // The car is fetched again and compared again, because this runs only after the player's
        // answer: if the car is gone or has the colour by then, nothing is bought. The lambda
        // holds the colour itself and not the display, so it does not depend on the display still
        // being there.
        const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
        if (!car || PresentColorID() == color->CarColorID()) return;
        PartInstallationManager::SharedInstance().Purchase(currency, color->CreateInstallerForUserCar(car));
      },
      D::LoadingOff(bar));
}

void VCGarageUpgradeCarColorStatusBarDisplay::UpdateNotification(const NSNotification& notification) {
  const auto node = ColorNode();
  const auto color = node ? node->CarColor() : nullptr;
  // Install notices concern other items as well; only one that carries this colour's ID causes a
  // refresh.
  if (color && D::IsAboutItem(notification, color->CarColorID())) UpdateDisplay();
}

void VCGarageUpgradeCarColorStatusBarDisplay::PartPurchasingNotification(const NSNotification& notification) {
  const auto node = ColorNode();
  const auto color = node ? node->CarColor() : nullptr;
  // Recognised, and nothing changes: the loading view stays on until the next refresh.
  (void)(color && D::IsAboutItem(notification, color->CarColorID()));
}
