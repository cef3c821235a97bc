/*
 * Fills the views of part category nodes from the tree, the player's car and its parts being
 * delivered, and turns taps into selection changes in the tree. Showing a tab or cell wires its
 * tap, draws its marks and registers for the start and finish of part installations, which run the
 * same redraw again. An installation takes precedence over the mark for new parts wherever both
 * could apply. Child cells are filled on demand by index through each child's own factory, and the
 * display made there is stored on the child, where the pro-parts group looks for it.
 */
#include "garage/displays/category_displays.h"

#include <string>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/single_selection_tree.h"
#include "garage/displays/garage_display_factories.h"
#include "garage/displays/garage_display_helpers.h"
#include "garage/displays/garage_display_texts.h"
#include "garage/displays/garage_purchase_flow.h"
#include "garage/displays/part_display_texts.h"
#include "garage/displays/part_displays.h"
#include "garage/garage_screen_parts.h"
#include "garage/screen/garage_text_link.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/screen/upgrade_status_bars.h"
#include "garage/tree/vc_garage_upgrade_tree_nodes.h"
#include "model/part.h"
#include "model/part_category.h"
#include "model/part_category_helper.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_car_kit_and_engine_wrapper.h"
#include "model/user_engine.h"
#include "model/user_part.h"
#include "player/part_installation_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/display/image_views.h"
#include "ui/widgets/ui_utilities.h"

namespace H = GarageDisplayHelpers;
using H::Named;
using H::NamedObject;
namespace CarX = BusinessExtension::UserCarBusinessExtension;
using PIM = PartInstallationManager;

namespace {

using GarageScreenParts::SetShown;

// The listing ID is the variable part of the name: ID 12 gives the prefix, then "12", then the
// suffix.
std::string CategoryIconFile(const IListable& listing) {
  return std::string(GarageDisplayTexts::RootCategoryIconPrefix) + std::to_string(listing.ListingID()) +
         std::string(GarageDisplayTexts::RootCategoryIconSuffix);
}

// A missing image or listing leaves the current picture alone. The file name serves both as the
// image's name and as the source of its address, and the listing's image version goes along with
// the request.
void DownloadIcon(DownloadableImageView* image, const IListable* listing) {
  if (!image || !listing) return;
  const std::string file = CategoryIconFile(*listing);
  image->DownloadImage(file, H::AssetAddress(file), listing->ListingImageVersion());
}

// The bottom scroll cycler's fill of a recycled cell with the child's view.
// A display without a view leaves the cell empty.
void FillCell(ITreeNode& node, int index, Transform* cell) {
  const TreeNodeList children = node.ChildrenNodes();
  // The sign is tested before the cast, because -1 cast to size_t would become a huge number. A
  // bad index returns before anything is hidden, so the cell keeps its former content.
  if (index < 0 || static_cast<size_t>(index) >= children.size() || !cell) return;
  // A recycled cell still holds the views of the child it showed before; without this they would
  // show through the new one.
  for (int i = 0; i < cell->childCount(); ++i) cell->GetChild(i)->gameObject()->SetActive(false);
  const auto& child = children[static_cast<size_t>(index)];
  if (!child) return;
  // Each fill asks the factory for a display again and does not look at one the child may already
  // have.
  const auto factory = child->TreeNodeDisplayFactory();
  const auto display = factory ? factory->_createTreeNodeDisplayForTreeNode(child) : nullptr;
  GameObject* view = display ? display->View() : nullptr;
  if (display && view) {
    // Parented without keeping the world placement, then set to zero offset and unit scale, so the
    // view sits at the cell's origin whatever transform it came with.
    view->transform()->SetParent(cell, false);
    view->transform()->localPosition = Vector3::zero();
    view->transform()->localScale = Vector3::one();
    view->SetActive(true);
  }
  // Runs for a null display too, so after a fill the child never keeps a display from an earlier
  // one.
  child->SetCurrentTreeNodeDisplay(display);
}

}  // namespace

// ---- Root category ---------------------------------------------------------------------------------

void VCGarageUpgradeRootPartCategoryDisplay::PrepareToBeShown() {
  UpdateDisplay();
  auto* button = ViewAs<VCGarageUpgradeRootPartCategoryButton>();
  if (button) {
    // The token member is handed over with the button so that the tap registration is remembered
    // between showings.
    H::WireTap<VCGarageUpgradeRootPartCategoryDisplay>(button->gameObject()->GetComponent<UIEventButton>(), tapToken_,
                                                    Node());
    const auto node = Node();
    // Takes the highlight from the node, since the selection may have been made before this tab
    // had a view.
    button->SetHighlighted(node && node->Selected());
  }
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // Start and finish both change what is being delivered, so both lead to a full redraw and not to
  // a step up or down of the count.
  center.AddObserver<&VCGarageUpgradeRootPartCategoryDisplay::InstalledNotification>(
      this, PIM::PartInstallationFinishedNotification);
  center.AddObserver<&VCGarageUpgradeRootPartCategoryDisplay::InstalledNotification>(
      this, PIM::PartInstallationStartedNotification);
}

void VCGarageUpgradeRootPartCategoryDisplay::InstalledNotification(const NSNotification& /*notification*/) {
  UpdateDisplay();
}

// Redraws the whole tab from current state, so it can run at any time and in any number. The badge
// has three outcomes, tried in order: a count while parts install, the marker for new parts, or
// nothing. Each outcome sets both the badge and the marker, because the previous redraw may have
// left either one on.
void VCGarageUpgradeRootPartCategoryDisplay::UpdateDisplay() {
  const auto node = GarageNode();
  auto* button = ViewAs<VCGarageUpgradeRootPartCategoryButton>();
  if (!node || !button) return;
  Transform* root = button->transform();
  GameObject* lock = NamedObject(root, PartDisplayTexts::LockIconName);
  UISprite* frame = button->highlight ? button->highlight->GetComponent<UISprite>() : nullptr;
  UITexture* iconTexture = Named<UITexture>(root, PartDisplayTexts::CategoryIconName);
  if (node->IsLocked()) {
    // A locked tab that is highlighted must not keep the shared regions, so it releases the bottom
    // bar and the status bar and asks open popups to close. This is repeated on each redraw while
    // both conditions hold.
    if (node->Highlighted()) {
      WillLoseControlOfBottomBar();
      WillLoseControlOfStatusBar();
      NSNotificationCenter::DefaultCenter().PostNotification(JUVAlertView::kHidePopupsNotification);
    }
    SetShown(lock, true);
    if (frame) frame->color = LockedTint();
    if (iconTexture) iconTexture->color = LockedTint();
  } else {
    // The unlocked look is written out in full because the same view may have been tinted by an
    // earlier locked redraw.
    SetShown(lock, false);
    if (frame) frame->color = Color::white();
    if (iconTexture) iconTexture->color = Color::white();
  }
  DownloadIcon(button->image.Get(), node->ListableItem().Listing);
  GameObject* badge = NamedObject(root, PartDisplayTexts::BadgeName);
  Transform* badgeT = badge ? badge->transform() : nullptr;
  UILabel* count = Named<UILabel>(badgeT, PartDisplayTexts::CountLabelName);
  GameObject* marker = NamedObject(badgeT, PartDisplayTexts::NewPartsMarkerName);
  // The cast yields null for a node that is not a part category; such a node keeps its icon and
  // lock but gets no badge.
  const auto categoryNode = std::dynamic_pointer_cast<VCGarageUpgradePartCategoryTreeNode>(node);
  const auto category = categoryNode ? categoryNode->PartCategory() : nullptr;
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  if (!category || !car) {
    SetShown(marker, false);
    SetShown(badge, false);
    return;
  }
  const int32_t parent = category->ParentPartCategoryID();
  // Deliveries are looked up by parent category. A category with no parent (ID 0 or below) asks
  // with its own ID, and any part in the wrapper counts. A category 12 under parent 3 asks for 3,
  // then counts as installing only if some row's part has category 12.
  const auto wrapper =
      CarX::DeliveringPartsForParentCategoryID(*car, parent > 0 ? parent : category->PartCategoryID());
  bool installing = false;
  if (wrapper) {
    if (parent > 0) {
      for (const auto& row : wrapper->UserParts()) {
        const auto part = row ? row->Part() : nullptr;
        if (part && part->PartCategoryID() == category->PartCategoryID()) installing = true;
      }
    } else {
      installing = wrapper->TotalPartsInWrapper() > 0;
    }
  }
  // The flag can be true only when the wrapper exists, so the wrapper is used below without
  // another test.
  if (installing) {
    SetShown(marker, false);
    SetShown(badge, true);
    if (count) {
      // The branch for new parts switches this label off, so it has to be switched on again here.
      count->gameObject()->SetActive(true);
      count->SetText(std::to_string(wrapper->TotalPartsInWrapper()));
    }
    return;
  }
  // Engine ID 0 stands for a car without an engine in the query below.
  const int32_t engineId = car->UserEngine ? car->UserEngine->EngineID : 0;
  if (PartCategoryHelper::DoesPartCategoryContainAPartWhichIsNew(*category, car->CarID, engineId, car.get())) {
    // The badge is shared by count and marker; the label is hidden so that an old number does not
    // appear beside the marker.
    if (count) count->gameObject()->SetActive(false);
    SetShown(badge, true);
    SetShown(marker, true);
    return;
  }
  SetShown(marker, false);
  SetShown(badge, false);
}

void VCGarageUpgradeRootPartCategoryDisplay::OnButtonClicked(UIEventButton* /*sender*/) {
  const auto node = GarageNode();
  if (!node) return;
  // A locked tab explains itself and leaves the tree's selection as it was.
  if (node->IsLocked()) {
    node->ShowLockedMessage();
    return;
  }
  if (node->Tree()) node->Tree()->ChangeSelectedTreeNode(node, true);
}

void VCGarageUpgradeRootPartCategoryDisplay::SetSelected(bool selected) {
  VCGarageUpgradeBottomBarCategoryDisplay::SetSelected(selected);
  if (auto* button = ViewAs<VCGarageUpgradeRootPartCategoryButton>()) button->SetHighlighted(selected);
}

void VCGarageUpgradeRootPartCategoryDisplay::ConfigureViewAtIndex(int index, Transform* cell) {
  if (const auto node = Node()) FillCell(*node, index, cell);
}

// ---- Category cell ---------------------------------------------------------------------------------

void VCGarageUpgradePartCategoryDisplay::PrepareToBeShown() {
  const auto node = GarageNode();
  if (!node) return;
  // Hiding destroys the view, so a display shown again has to build a new one here. If the factory
  // is of another type, no view is made and the method ends at the cell test below.
  if (!ViewBehaviour()) {
    if (auto* factory = dynamic_cast<VCGarageUpgradePartCategoryDisplayFactory*>(node->TreeNodeDisplayFactory().get()))
      SetView(factory->createViewForDisplay(node));
  }
  auto* cell = ViewAs<VCGarageUpgradePartCategoryCellBehavior>();
  if (!cell) return;
  H::WireTap<VCGarageUpgradePartCategoryDisplay>(cell->gameObject()->GetComponent<UIEventButton>(), tapToken_, node);
  if (const IListable* listing = node->ListableItem().Listing)
    DownloadIcon(Named<DownloadableImageView>(cell->transform(), PartDisplayTexts::CategoryIconName), listing);
  // The same cell also serves as the front view of the open category, so it is put back to its
  // ordinary look on each showing.
  cell->DisplayAsFrontView(false);
  cell->gameObject()->SetActive(true);
  UpdateDisplay();
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&VCGarageUpgradePartCategoryDisplay::InstalledNotification>(
      this, PIM::PartInstallationStartedNotification);
  center.AddObserver<&VCGarageUpgradePartCategoryDisplay::InstalledNotification>(
      this, PIM::PartInstallationFinishedNotification);
}

void VCGarageUpgradePartCategoryDisplay::InstalledNotification(const NSNotification& /*notification*/) {
  UpdateDisplay();
}

void VCGarageUpgradePartCategoryDisplay::UpdateDisplay() {
  auto* cell = ViewAs<VCGarageUpgradePartCategoryCellBehavior>();
  const auto node = std::dynamic_pointer_cast<VCGarageUpgradePartCategoryTreeNode>(Node());
  const auto category = node ? node->PartCategory() : nullptr;
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  if (!cell || !category || !car) return;
  const auto wrapper = CarX::DeliveringPartForPartCategoryID(*car, category->PartCategoryID());
  // A wrapper settles the matter even with zero parts in it: the installing badge then goes off,
  // the new mark is cleared, and the question of new parts is not asked.
  if (wrapper) {
    SetShown(NamedObject(cell->transform(), PartDisplayTexts::InstallingBadgeName), wrapper->TotalPartsInWrapper() > 0);
    cell->SetHasNewParts(false);
    return;
  }
  const int32_t engineId = car->UserEngine ? car->UserEngine->EngineID : 0;
  cell->SetHasNewParts(
      PartCategoryHelper::DoesPartCategoryContainAPartWhichIsNew(*category, car->CarID, engineId, car.get()));
}

// Switches this display's own cell to its front look and returns that cell's transform, not a
// copy. The look lasts until the next showing resets it.
Transform* VCGarageUpgradePartCategoryDisplay::GetBottomBarFrontView() {
  auto* cell = ViewAs<VCGarageUpgradePartCategoryCellBehavior>();
  if (!cell) return nullptr;
  cell->DisplayAsFrontView(true);
  return cell->transform();
}

// Only records the state; the tap handler reads it to choose between opening the category and
// going back up.
void VCGarageUpgradePartCategoryDisplay::SetSelected(bool selected) { selected_ = selected; }

void VCGarageUpgradePartCategoryDisplay::OnButtonClicked(UIEventButton* /*sender*/) {
  const auto node = Node();
  if (!node || !node->Tree()) return;
  // A tap on the open category goes one level up: its highlight is cleared, then the parent is
  // selected. Without a parent the tap does nothing.
  if (selected_) {
    const auto parent = node->ParentNode();
    if (!parent) return;
    node->SetHighlighted(false);
    node->Tree()->ChangeSelectedTreeNode(parent, true);
    return;
  }
  node->Tree()->ChangeSelectedTreeNode(node, true);
}

void VCGarageUpgradePartCategoryDisplay::PrepareToBeHidden() {
  VCGarageUpgradeBottomBarCategoryDisplay::PrepareToBeHidden();
  if (GameObject* view = View()) {
    NSNotificationCenter::DefaultCenter().RemoveObserver(this);
    view->SetActive(false);
    GameObject::Destroy(view);
    // Clearing the view is what makes the next showing build a fresh one; the cast gives the null
    // its GameObject type for the call.
    SetView(static_cast<GameObject*>(nullptr));
  }
}

void VCGarageUpgradePartCategoryDisplay::ConfigureViewAtIndex(int index, Transform* cell) {
  if (const auto node = Node()) FillCell(*node, index, cell);
}

// ---- Category status bar ------------------------------------------------------------------------------

void VCGarageUpgradePartCategoryStatusBarDisplay::PrepareToBeShown() {
  auto* bar = ViewAs<VCGarageUpgradePartStatusBarBehavior>();
  if (!bar) return;
  const GarageStatusBarParts parts = GarageStatusBarParts::Of(bar);
  const UIWidget* widget = bar->statusBarWidget.Get();
  // The width is set before the breadcrumbs are configured, so they are laid out against the bar's
  // present size; without a widget it is 0.
  if (parts.breadcrumbs) parts.breadcrumbs->SetAvailableWidth(widget ? static_cast<float>(widget->width()) : 0.0f);
  bar->HideRightViews();
  if (parts.breadcrumbs)
    parts.breadcrumbs->ConfigureBreadCrumbsForTreeNode(std::dynamic_pointer_cast<VCGarageUpgradeBaseTreeNode>(Node()));
  if (parts.statusLabel) parts.statusLabel->gameObject()->SetActive(false);
}

void VCGarageUpgradePartCategoryStatusBarDisplay::UpdateSize(int width, int height) {
  // Asks for the base behaviour, where showing asks for the part status bar, as only the bar's
  // widget is needed to resize it.
  auto* bar = ViewAs<VCGarageUpgradeStatusBarBaseBehaviour>();
  if (UIWidget* widget = bar ? bar->statusBarWidget.Get() : nullptr)
    widget->SetDimensions(static_cast<float>(width), static_cast<float>(height));
}

// ---- Pro-parts group ---------------------------------------------------------------------------------

void VCGarageUpgradeProPartForPartCategoryDisplay::PrepareToBeShown() {
  const auto node = Node();
  if (!node) return;
  const TreeNodeList children = node->ChildrenNodes();
  const size_t n = children.size();
  for (size_t i = 0; i < n; ++i) {
    // Children without a display are skipped but still count towards position and letter, so a gap
    // does not rename or reshape the others.
    const auto display = children[i] ? children[i]->CurrentTreeNodeDisplay() : nullptr;
    if (!display) continue;
    // The child prepares itself first, and its view is read only afterwards, so that the shape and
    // name set below are applied on top of its own drawing.
    display->PrepareToBeShown();
    GameObject* view = display->View();
    if (auto* cell = view ? view->GetComponent<VCGarageUpgradePartCellButton>() : nullptr) {
      PartCellLockType type = PartCellLockType::Center;
      std::string_view sprite = PartDisplayTexts::SelectedCellSprite;
      bool flipped = false;
      // With three children, index 0 is the left end, 1 the centre and 2 the right end, which uses
      // the left end's sprite mirrored. With two there is no centre, and a single child counts as
      // centre with the plain sprite.
      if (i == 0 && n > 1) {
        type = PartCellLockType::Left;
        sprite = PartDisplayTexts::JoinedEndSprite;
      } else if (i == n - 1 && i > 0) {
        type = PartCellLockType::Right;
        sprite = PartDisplayTexts::JoinedEndSprite;
        flipped = true;
      }
      cell->SetLockType(type);
      if (UISprite* highlight = cell->highlight.Get()) {
        highlight->SetSpriteName(std::string(sprite));
        highlight->flip = flipped ? UISpriteFlip::Horizontally : UISpriteFlip::Nothing;
      }
    }
    // Letters follow the index: 0 is "A", 25 is "Z", and 26 starts again at "A".
    if (auto* part = dynamic_cast<VCGarageUpgradePartDisplay*>(display.get()))
      part->SetPartName(std::string(1, static_cast<char>('A' + static_cast<int>(i % 26))));
  }
}

void VCGarageUpgradeProPartForPartCategoryDisplay::PrepareToBeHidden() {
  if (const auto node = Node()) {
    const TreeNodeList children = node->ChildrenNodes();
    // The children's displays are hidden before the group's own view is destroyed, while the cells
    // inside it still exist. Without a node this step is skipped and the view is still released.
    for (const auto& child : children)
      if (const auto display = child ? child->CurrentTreeNodeDisplay() : nullptr) display->PrepareToBeHidden();
  }
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  if (GameObject* view = View()) {
    GameObject::Destroy(view);
    SetView(static_cast<GameObject*>(nullptr));
  }
}
