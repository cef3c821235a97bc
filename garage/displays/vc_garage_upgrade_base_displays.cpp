/*
 * Connects a tree node's display to the garage screen's regions. A region is first asked for
 * through a Wants call, which runs the node's factory and fills the node's status-bar or main-view
 * slot; the later calls for showing, sizing, animating, selecting and hiding read that slot afresh
 * and do nothing when the node or its display is gone. The bottom bar instead draws on the node's
 * children as a list, and the root display fills the side bar with its children's views. Two
 * flags, one for each of those bars, tell the screen whether the contents have to be loaded again.
 */
#include "garage/displays/vc_garage_upgrade_base_displays.h"

#include <string>

#include "engine/layer_mask.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_widget.h"
#include "garage/displays/garage_display_texts.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/screen/upgrade_main_views.h"
#include "garage/tree/vc_garage_upgrade_base_tree_node.h"
#include "ui/view/index_names.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_utilities.h"

// ---- The view handle ---------------------------------------------------------------------------

GameObject* GarageDisplayView::Object() const {
  // Resolved on each call, so callers should fetch the object again rather than keep the pointer
  // across frames.
  UIView* view = view_.Get();
  return view ? view->gameObject() : nullptr;
}

void GarageDisplayView::SetObject(GameObject* object) {
  // Null, or an object without a view behaviour, leaves the handle empty, and the display then
  // reports no view at all, even if an object was passed in.
  view_ = ObjectMap::HandleOf(object ? object->GetComponent<UIView>() : nullptr);
}

void GarageDisplayView::SetBehaviour(UIView* view) { view_ = ObjectMap::HandleOf(view); }

Transform* GarageDisplayView::transform() const {
  GameObject* object = Object();
  return object ? object->transform() : nullptr;
}

namespace {

// Shared by the status-bar and main-view getters. A missing display and a destroyed view both end
// as null, so the caller cannot tell them apart.
Transform* TransformOf(const std::shared_ptr<ITreeNodeDisplay>& display) {
  GameObject* view = display ? display->View() : nullptr;
  return view ? view->transform() : nullptr;
}

}  // namespace

// ---- Node displays -----------------------------------------------------------------------------

void VCGarageUpgradeBaseDisplay::Destroy() {
  // Observation ends before the hiding code runs, so a notification posted while hiding no longer
  // reaches this display. The hiding call is virtual and runs the subclass's version, which is why
  // this work sits here and not in a destructor.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  PrepareToBeHidden();
}

std::shared_ptr<VCGarageUpgradeBaseTreeNode> VCGarageUpgradeBaseDisplay::GarageNode() const {
  // Null both when the node has expired, since only a weak link is held, and when it is some other
  // kind of tree node.
  return std::dynamic_pointer_cast<VCGarageUpgradeBaseTreeNode>(Node());
}

// ---- Status bar through the node's status-bar display --------------------------------------------

std::shared_ptr<ITreeNodeDisplay> VCGarageUpgradeStatusBarDisplay::StatusBarDisplay() const {
  const auto node = GarageNode();
  return node ? node->StatusBarDisplay : nullptr;
}

bool VCGarageUpgradeStatusBarDisplay::WantsControlOfStatusBar() {
  const auto node = GarageNode();
  if (!node) return false;
  // The factory's result replaces the slot on every call, so a null result also drops the display
  // kept from before. A node without a factory keeps whatever its slot already holds, and that
  // alone decides the answer.
  if (const auto factory = node->StatusBarDisplayFactory)
    node->StatusBarDisplay = factory->_createTreeNodeDisplayForTreeNode(node);
  return node->StatusBarDisplay != nullptr;
}

void VCGarageUpgradeStatusBarDisplay::WillLoseControlOfStatusBar() {
  if (const auto display = StatusBarDisplay()) UIUtilities::SetActive(display->View(), false);
}

void VCGarageUpgradeStatusBarDisplay::DidGainControlOfStatusBar() {
  // The object alone, so that the parts the status-bar display hid stay hidden.
  if (const auto display = StatusBarDisplay())
    if (GameObject* view = display->View()) view->SetActive(true);
}

Transform* VCGarageUpgradeStatusBarDisplay::GetStatusBar() { return TransformOf(StatusBarDisplay()); }

void VCGarageUpgradeStatusBarDisplay::StatusBarDidChangeDimensions(int width, int height) {
  // The temporary shared_ptr ends with this condition; the node's slot is what keeps the display
  // alive during the call, so the slot must not be emptied from inside it. A display of another
  // type is left alone.
  if (auto* bar = dynamic_cast<VCGarageUpgradeBaseStatusBarDisplay*>(StatusBarDisplay().get()))
    bar->UpdateSize(width, height);
}

void VCGarageUpgradeStatusBarDisplay::BeforeStatusBarAnimation() {
  if (auto* bar = dynamic_cast<VCGarageUpgradeBaseStatusBarDisplay*>(StatusBarDisplay().get()))
    bar->BeforeAnimation();
}

void VCGarageUpgradeStatusBarDisplay::PerformStatusBarAnimation(std::function<void()> completion) {
  // Without a status-bar display of this type the completion is dropped without being run, so a
  // caller cannot count on it being called.
  if (auto* bar = dynamic_cast<VCGarageUpgradeBaseStatusBarDisplay*>(StatusBarDisplay().get()))
    bar->PerformAnimation(std::move(completion));
}

void VCGarageUpgradeStatusBarDisplay::AfterStatusBarAnimation() {
  if (auto* bar = dynamic_cast<VCGarageUpgradeBaseStatusBarDisplay*>(StatusBarDisplay().get()))
    bar->AfterAnimation();
}

void VCGarageUpgradeStatusBarDisplay::SetSelected(bool selected) {
  if (const auto display = StatusBarDisplay()) display->SetSelected(selected);
}

void VCGarageUpgradeStatusBarDisplay::PrepareToBeHidden() {
  if (const auto display = StatusBarDisplay()) display->PrepareToBeHidden();
}

// ---- Main view through the node's main-view display ----------------------------------------------

std::shared_ptr<ITreeNodeDisplay> VCGarageUpgradeMainViewDisplay::MainViewDisplay() const {
  const auto node = GarageNode();
  return node ? node->MainViewDisplay : nullptr;
}

bool VCGarageUpgradeMainViewDisplay::WantsControlOfMainView() {
  const auto node = GarageNode();
  if (!node) return false;
  // Same rule as for the status bar: the slot is refilled before it is tested, so the views
  // fetched afterwards belong to the display made here.
  if (const auto factory = node->MainViewDisplayFactory)
    node->MainViewDisplay = factory->_createTreeNodeDisplayForTreeNode(node);
  return node->MainViewDisplay != nullptr;
}

void VCGarageUpgradeMainViewDisplay::WillLoseControlOfMainView() {
  // Only the view is switched off; the display stays in the node's slot and still receives
  // selection and hiding calls.
  if (const auto display = MainViewDisplay()) UIUtilities::SetActive(display->View(), false);
}

Transform* VCGarageUpgradeMainViewDisplay::GetMainView() { return TransformOf(MainViewDisplay()); }

void VCGarageUpgradeMainViewDisplay::MainViewSizeDidChange(int width, int height, bool animated) {
  if (auto* view = dynamic_cast<VCGarageUpgradePartMainViewBaseDisplay*>(MainViewDisplay().get()))
    view->UpdateSize(width, height, animated);
}

void VCGarageUpgradeMainViewDisplay::SetSelected(bool selected) {
  // The status bar hears of the selection before the main view. A subclass that overrides this has
  // to call it, or neither region display learns of the change.
  VCGarageUpgradeStatusBarDisplay::SetSelected(selected);
  if (const auto display = MainViewDisplay()) display->SetSelected(selected);
}

void VCGarageUpgradeMainViewDisplay::PrepareToBeHidden() {
  VCGarageUpgradeStatusBarDisplay::PrepareToBeHidden();
  if (const auto display = MainViewDisplay()) display->PrepareToBeHidden();
}

// ---- Bottom bar -----------------------------------------------------------------------------------

int VCGarageUpgradeBaseBottomScrollCyclerDisplay::NumberOfViews() {
  // Cleared even when the node is gone and the count is 0, so an empty list is not asked for again
  // until the bar is next gained.
  bottomBarNeedsUpdate_ = false;
  const auto node = Node();
  return node ? static_cast<int>(node->ChildrenNodes().size()) : 0;
}

Transform* VCGarageUpgradeBaseBottomScrollCyclerDisplay::CreateView() {
  GameObject* cell = GameObject::Create(std::string(GarageDisplayTexts::BottomBarCellName));
  auto* widget = cell->AddComponent<UIWidget>();
  Transform* transform = cell->transform();
  transform->localScale = Vector3::one();
  transform->localPosition = Vector3::zero();
  // A negative result means the project has no such layer; the cell then stays on the layer it was
  // created with.
  if (const int32_t layer = LayerMask::NameToLayer(std::string(GarageDisplayTexts::UILayerName)); layer >= 0)
    cell->SetLayer(layer);
  widget->SetDimensions(100.0f, 100.0f);
  widget->pivot = UIPivot::Left;
  return transform;
}

void VCGarageUpgradeBaseBottomScrollCyclerDisplay::DidGainControlOfBottomBar() {
  // An earlier count has cleared the flag, so it is raised here to have the list rebuilt each time
  // the bar is regained.
  bottomBarNeedsUpdate_ = true;
  PrepareToBeShown();
}

void VCGarageUpgradeBaseBottomScrollCyclerDisplay::PrepareToBeHidden() {
  const auto node = Node();
  if (!node) return;
  // A copy: hiding a cell may change the node's children.
  const TreeNodeList children = node->ChildrenNodes();
  for (const auto& child : children) {
    if (const auto display = child ? child->CurrentTreeNodeDisplay() : nullptr)
      display->PrepareToBeHidden();
  }
}

// ---- Root ---------------------------------------------------------------------------------------

void VCGarageUpgradeRootDisplay::LoadDataIntoSideBarTable(UITable* table) {
  const auto node = Node();
  if (node && table) {
    const TreeNodeList children = node->ChildrenNodes();
    int row = 0;
    for (const auto& child : children) {
      const auto factory = child ? child->TreeNodeDisplayFactory() : nullptr;
      // Skipped children use up no row number: with three children of which the second has no
      // factory, the first is named for row 0 and the third for row 1.
      if (!factory) continue;
      const auto display = factory->_createTreeNodeDisplayForTreeNode(child);
      GameObject* view = display ? display->View() : nullptr;
      if (!view) continue;
      // Named by their place, as list rows are, so that each root category has a path of its own.
      view->SetName(IndexObjectName(row++));
      view->transform()->SetParent(table->gameObject()->transform(), false);
      // Parenting with false keeps the view's old local values, so position and scale are reset
      // explicitly.
      view->transform()->localPosition = Vector3::zero();
      view->transform()->localScale = Vector3::one();
      UIUtilities::SetActive(view, true);
    }
  }
  // Cleared even if there was no node or table, and nothing in this class raises it again. The
  // method does not test the flag itself; that is left to the caller.
  sideBarNeedsUpdate_ = false;
}

void VCGarageUpgradeRootDisplay::SideBarWillChangeDimensions(int width, int /*height*/) {
  const auto node = Node();
  if (!node) return;
  // Strictly greater: at exactly the collapsed width the names are hidden.
  const bool named = width > GarageDisplayTexts::CollapsedSideBarWidth;
  for (const auto& child : node->ChildrenNodes()) {
    const auto display = child ? child->CurrentTreeNodeDisplay() : nullptr;
    GameObject* view = display ? display->View() : nullptr;
    auto* button = view ? view->GetComponent<VCGarageUpgradeRootPartCategoryButton>() : nullptr;
    if (!button) continue;
    if (UIWidget* widget = button->resizableWidget.Get()) {
      // The target takes the bar's new width and the widget's present height, so a widget 60 high
      // in a bar going to 300 aims at (300, 60, 0).
      const AnimateTransformArg size(widget->transform(),
                                     Vector3{static_cast<float>(width),
                                             static_cast<float>(widget->height()), 0.0f});
      UIView::AnimateWithDurationScale(0.2f, 0.0f, UITweenMethod::Linear, size, nullptr);
    }
    UILabel* label = button->nameLabel.Get();
    // Checked after the resize, so a button without a name label still follows the width.
    if (!label) continue;
    if (named) {
      const AnimateAlphaArg shown(label->transform(), 1.0f);
      UIView::AnimateWithDurationAlpha(0.1f, 0.1f, UITweenMethod::Linear, shown, nullptr);
      label->MarkAsChanged();
    } else {
      const AnimateAlphaArg hidden(label->transform(), 0.0f);
      UIView::AnimateWithDurationAlpha(0.1f, 0.0f, UITweenMethod::Linear, hidden, nullptr);
    }
  }
}

// ---- Status-bar and main-view bases ---------------------------------------------------------------

void VCGarageUpgradePartMainViewBaseDisplay::PrepareToBeHidden() {
  // The inherited Destroy does nothing but call this method, so it is also what ends observation
  // there. An override must call it or remove the observer itself, otherwise the hidden display
  // keeps receiving notifications.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

void VCGarageUpgradePartMainViewBaseDisplay::UpdateSize(int width, int height, bool animated) {
  if (auto* view = ViewAs<VCGarageUpgradePartMainViewBehavior>())
    view->UpdateSize(static_cast<float>(width), static_cast<float>(height), animated);
}
