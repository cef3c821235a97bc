/*
 * Runs a garage screen whose four regions, the side bar, bottom bar, status bar and main view, are
 * lent to the displays of the selected tree node. Load takes a tree, sizes the regions and selects
 * a node from its root downwards; the tree answers through the TreeNode callbacks, which make the
 * node's display and offer it the regions. Refresh then asks the region owners for their content
 * and lays it out. Owners are held weakly and looked up again at each use, so a display that has
 * died simply stops being asked. The width the side bar is heading for is kept in sideBarWidth_,
 * from which the other regions are laid out while the bar is still moving. The last part builds
 * the screen's prefab and registers it by class name.
 */
#include "garage/screen/vc_garage_upgrade_behavior.h"

#include <algorithm>
#include <any>
#include <vector>

#include "engine/math.h"
#include "engine/physics.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_widget.h"
#include "foundation/juv_log.h"
#include "garage/displays/vc_garage_upgrade_base_displays.h"
#include "garage/screen/garage_screen_texts.h"
#include "garage/tree/garage_tree_texts.h"
#include "garage/tree/vc_garage_upgrade_base_tree_node.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// An empty handle measures as zero, so the layout sums below still work when a widget is absent.
int WidthOf(const Handle<UIWidget>& widget) { return widget ? widget->width() : 0; }
int HeightOf(const Handle<UIWidget>& widget) { return widget ? widget->height() : 0; }

// Casts across from the display to one of its region interfaces and shares ownership with it. The
// result is empty for a null display and for one that does not implement the interface, which
// callers read as not interested.
template <class I>
std::shared_ptr<I> As(const std::shared_ptr<ITreeNodeDisplay>& display) {
  return std::dynamic_pointer_cast<I>(display);
}

// The returned pointer keeps the display alive for the length of the call made through it, even if
// that call makes its node drop it.
template <class I>
std::shared_ptr<I> Owner(const std::weak_ptr<ITreeNodeDisplay>& owner) {
  return As<I>(owner.lock());
}

UIWidget* WidgetOf(const Handle<GameObject>& object) {
  GameObject* o = object.Get();
  return o ? o->GetComponent<UIWidget>() : nullptr;
}

// Reparents without keeping the world position, then resets position and scale, so the child sits
// at its parent's origin at natural size whatever its last parent left on it. Rotation is not
// touched.
void Place(Transform* child, Transform* parent) {
  child->SetParent(parent, false);
  child->localPosition = Vector3::zero();
  child->localScale = Vector3::one();
}

}  // namespace

// The owner is stored as a plain display and cast on each request, so null means that no display
// owns the region, that the owner has died, or that it lacks this interface.
std::shared_ptr<IGarageUpgradeSideBarDelegate> VCGarageUpgradeBehavior::sideBarDelegate() const {
  return Owner<IGarageUpgradeSideBarDelegate>(sideBarOwner_);
}
std::shared_ptr<IGarageUpgradeBottomBarDelegate> VCGarageUpgradeBehavior::bottomBarDelegate() const {
  return Owner<IGarageUpgradeBottomBarDelegate>(bottomBarOwner_);
}
std::shared_ptr<IGarageUpgradeStatusBarDelegate> VCGarageUpgradeBehavior::statusBarDelegate() const {
  return Owner<IGarageUpgradeStatusBarDelegate>(statusBarOwner_);
}
std::shared_ptr<IGarageUpgradeMainViewDelegate> VCGarageUpgradeBehavior::mainViewDelegate() const {
  return Owner<IGarageUpgradeMainViewDelegate>(mainViewOwner_);
}

// Negative dimensions are raised to zero before any layout is worked out from them.
Vector2 VCGarageUpgradeBehavior::ScreenSize() {
  const Vector2 size = NavigationCommander::SharedInstance().GetScreenDimensions();
  return {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
}

// Replaces each stored handle by the object the map holds for it. A handle field added to this
// class and filled by the prefab builder needs its own line here, or it keeps its unmapped target.
void VCGarageUpgradeBehavior::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  contentArea = map.Map(contentArea);
  bottomBarInsetWidget = map.Map(bottomBarInsetWidget);
  sideBarWidget = map.Map(sideBarWidget);
  sideBarScrollView = map.Map(sideBarScrollView);
  sideBarTable = map.Map(sideBarTable);
  bottomBarWidget = map.Map(bottomBarWidget);
  bottomBarCycler = map.Map(bottomBarCycler);
  rightSlidePanel = map.Map(rightSlidePanel);
  bottomSlidePanel = map.Map(bottomSlidePanel);
  statusBarParent = map.Map(statusBarParent);
  mainViewParent = map.Map(mainViewParent);
  frontViewContainer = map.Map(frontViewContainer);
  frontViewHolder = map.Map(frontViewHolder);
  dragButton = map.Map(dragButton);
  rootCategoryFlare = map.Map(rootCategoryFlare);
  bottomBarFlare = map.Map(bottomBarFlare);
}

// ---- Opening ------------------------------------------------------------------------------------

void VCGarageUpgradeBehavior::Load(std::shared_ptr<SingleSelectionTree> tree,
                                   const std::shared_ptr<ITreeNode>& node, const std::string& title) {
  // With an empty title the bar is left alone here; Show sets the same base state without a title.
  if (!title.empty()) {
    if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetNavBarBaseState(1, title);
  }
  // The tree holds a bare pointer to this screen, so a tree being replaced must let go of it
  // first, or its later selections would still arrive here. Loading the same tree again skips
  // this.
  if (tree_ && tree_ != tree) tree_->SelectedTreeNodeDelegate = nullptr;
  tree_ = std::move(tree);
  if (tree_) tree_->SelectedTreeNodeDelegate = this;

  if (UIScrollCycler* cycler = bottomBarCycler.Get()) cycler->Initialize();
  UIUtilities::SetActive(frontViewContainer, false);

  const Vector2 screen = ScreenSize();
  if (UIWidget* content = contentArea.Get()) {
    content->SetDimensions(static_cast<float>(Mathf::ToIntClamped(screen.x)),
                           static_cast<float>(Mathf::ToIntClamped(screen.y) - kTopBarAllowance));
  }
  if (UIScrollCycler* cycler = bottomBarCycler.Get()) {
    // The fourth value of the clip region is its height. It is passed back unchanged, so only the
    // width follows the screen.
    const UIPanel* panel = cycler->GetScrollView() ? cycler->GetScrollView()->panel() : nullptr;
    cycler->SetPanelDimensions({screen.x - kBottomBarAllowance, panel ? panel->baseClipRegion.w : 0.0f});
  }
  // The bottom bar stays hidden until RefreshBottomScrollCycler finds an owner with something to
  // show.
  UIUtilities::SetActive(bottomBarWidget, false);

  std::shared_ptr<ITreeNode> firstRoot;
  // The count is checked first because taking the front of an empty list is undefined. Without a
  // root the load logs an error and goes on; selecting a null node then does nothing.
  if (tree_ && tree_->GetNumberOfRootTreeNodes() > 0) firstRoot = tree_->GetRootTreeNodes().front();
  if (!firstRoot) JUVLog::Error(std::string(GarageScreenTexts::NoRootsError));
  // The first root gets its display ahead of the selection, so the side bar can have an owner
  // before GrowSideBar reports the new width. A root that already has a display keeps it at this
  // point.
  if (firstRoot && !firstRoot->CurrentTreeNodeDisplay()) {
    if (const auto factory = firstRoot->TreeNodeDisplayFactory()) {
      const auto display = factory->_createTreeNodeDisplayForTreeNode(firstRoot);
      firstRoot->SetCurrentTreeNodeDisplay(display);
      const auto sideBar = As<IGarageUpgradeSideBarDelegate>(display);
      if (sideBar && sideBar->WantsControlOfSideBar()) UpdateGarageUpgradeSideBarController(display);
    }
  }

  UIUtilities::SetActive(bottomBarWidget, false);
  GrowSideBar();

  // A missing node, or a garage node that is locked, gives way to the first root. A node of
  // another class has no lock to test and is selected as given.
  std::shared_ptr<ITreeNode> first = node;
  const auto* garage = dynamic_cast<const VCGarageUpgradeBaseTreeNode*>(first.get());
  if (!first || (garage && garage->IsLocked())) first = firstRoot;
  RecursivelyChangeSelectedTreeNode(first);

  if (UIEventButton* button = dragButton.Get()) {
    // The earlier callback is removed before a new one is added, so loading twice does not make
    // one tap toggle the side bar twice. The callback holds a handle, not this pointer, and does
    // nothing once the screen is gone.
    button->OnClickCallback.Remove(dragToken_);
    Handle<VCGarageUpgradeBehavior> self = ObjectMap::HandleOf(this);
    dragToken_ = button->OnClickCallback.Add([self](UIEventButton* sender) {
      if (VCGarageUpgradeBehavior* screen = self.Get()) screen->OnDragButtonClicked(sender);
    });
  }
  // Paired with RemoveObserver in StopObserving.
  NSNotificationCenter::DefaultCenter().AddObserver<&VCGarageUpgradeBehavior::DeepLink>(
      this, GarageDeepLinkNotification);

  // Called once by hand, since the callback registered below fires only on later changes; this
  // first call fits the side bar's clip to the present screen.
  OnScreenResize();
  Handle<VCGarageUpgradeBehavior> self = ObjectMap::HandleOf(this);
  resizeToken_ = NavigationCommander::SharedInstance().AddOnScreenResized([self] {
    if (VCGarageUpgradeBehavior* screen = self.Get()) screen->OnScreenResize();
  });
}

void VCGarageUpgradeBehavior::Show() {
  JUVBaseOverlayView::Show();
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetNavBarBaseState(1);
}

// Selects the whole path to the node, ancestors first. The walk upwards collects node to root and
// the loop runs backwards: for C under B under root A the chain is C, B, A and the selections are
// A, B, C. A null node or a missing tree leaves the selection as it was.
void VCGarageUpgradeBehavior::RecursivelyChangeSelectedTreeNode(const std::shared_ptr<ITreeNode>& node) {
  if (!node || !tree_) return;
  // Deep trees are a build fault; the walk stops rather than overflow.
  std::vector<std::shared_ptr<ITreeNode>> chain;
  for (auto at = node; at; at = at->ParentNode()) {
    chain.push_back(at);
    // A path of 64 nodes is accepted; the 65th ends the walk before anything has been selected.
    // The same limit ends a walk whose parent links form a loop.
    if (chain.size() > 64) {
      JUVLog::Error("VCGarageUpgradeBehavior: the node's ancestry is too deep to select");
      return;
    }
  }
  // Selecting calls back into this screen and its displays, which may replace or release tree_.
  // The local copy keeps the tree alive until the loop ends.
  const auto tree = tree_;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) tree->ChangeSelectedTreeNode(*it, true);
}

// ---- Selection ------------------------------------------------------------------------------------

void VCGarageUpgradeBehavior::TreeNodeWillChangeSelection(const std::shared_ptr<ITreeNode>& /*previous*/,
                                                          const std::shared_ptr<ITreeNode>& next) {
  // Runs before the change, so it judges by the display the next node already has. The owner of a
  // bar is warned only if that display wants the bar, because otherwise the bar stays with its
  // owner.
  const auto display = next ? next->CurrentTreeNodeDisplay() : nullptr;
  if (const auto d = As<IGarageUpgradeSideBarDelegate>(display); d && d->WantsControlOfSideBar()) {
    if (const auto owner = sideBarDelegate()) owner->WillLoseControlOfSideBar();
  }
  if (const auto d = As<IGarageUpgradeBottomBarDelegate>(display); d && d->WantsControlOfBottomBar()) {
    if (const auto owner = bottomBarDelegate()) owner->WillLoseControlOfBottomBar();
  }
  if (const auto d = As<IGarageUpgradeStatusBarDelegate>(display); d && d->WantsControlOfStatusBar()) {
    if (const auto owner = statusBarDelegate()) owner->WillLoseControlOfStatusBar();
  }
  // The main view's owner is warned without a test, because UpdateGarageUpgradeMainViewController
  // takes the view from it whether or not the next display wants it.
  if (const auto owner = mainViewDelegate()) owner->WillLoseControlOfMainView();
}

void VCGarageUpgradeBehavior::TreeNodeDidChangeSelection(const std::shared_ptr<ITreeNode>& /*previous*/,
                                                         const std::shared_ptr<ITreeNode>& next) {
  if (next) {
    std::shared_ptr<ITreeNodeDisplay> display = next->CurrentTreeNodeDisplay();
    // A node with a factory gets a fresh display at each selection; one without keeps the display
    // it has, which may be null.
    if (const auto factory = next->TreeNodeDisplayFactory()) {
      display = factory->_createTreeNodeDisplayForTreeNode(next);
      // The region owners are weak, so this screen does not keep the display alive once the local
      // pointer goes. It is stored on the node before any region is offered.
      next->SetCurrentTreeNodeDisplay(display);
    }
    // All four regions are offered before Refresh runs, so content is loaded with the owners
    // settled.
    UpdateGarageUpgradeSideBarController(display);
    UpdateGarageUpgradeBottomBarController(display);
    UpdateGarageUpgradeStatusBarController(display);
    UpdateGarageUpgradeMainViewController(display);
    // The flare plays when a root other than the last flared one is selected. Moving into a root's
    // children and back to the same root does not replay it.
    if (next->IsRoot() && next != lastFlaredRootNode_.lock()) {
      lastFlaredRootNode_ = next;
      AnimateRootPartCategoryFlare(display ? display->View() : nullptr);
    }
  }
  Refresh();
}

// Selecting the selected root again toggles the side bar, as the drag button does; for other nodes
// a reselection changes nothing.
void VCGarageUpgradeBehavior::TreeNodeDidReselectSelection(const std::shared_ptr<ITreeNode>& node) {
  if (!node || !node->IsRoot()) return;
  if (WidthOf(sideBarWidget) > kCollapsedSideBarWidth) ShrinkSideBar();
  else GrowSideBar();
}

void VCGarageUpgradeBehavior::OnDragButtonClicked(UIEventButton* /*sender*/) {
  if (WidthOf(sideBarWidget) <= kCollapsedSideBarWidth) GrowSideBar();
  else ShrinkSideBar();
}

void VCGarageUpgradeBehavior::DeepLink(const NSNotification& notification) {
  // The pointer form of any_cast gives null instead of throwing when the extra info is not a
  // std::string, and such a notification is ignored. A path that yields a null node is ignored
  // further on, by RecursivelyChangeSelectedTreeNode.
  const auto* path = std::any_cast<std::string>(&notification.ExtraInfo);
  if (!path || !tree_) return;
  RecursivelyChangeSelectedTreeNode(tree_->FindTreeNodeByPath(*path));
}

// ---- Offering regions -----------------------------------------------------------------------------

void VCGarageUpgradeBehavior::UpdateGarageUpgradeSideBarController(
    const std::shared_ptr<ITreeNodeDisplay>& display) {
  // The order is a contract with the displays: the new one hears WillGain while the old one still
  // owns the bar, then the owner is switched, and both Did calls come after that. A display that
  // does not want the bar leaves it with its owner. One that already owns it hears WillGain,
  // DidLose and DidGain in turn.
  const auto d = As<IGarageUpgradeSideBarDelegate>(display);
  if (!d || !d->WantsControlOfSideBar()) return;
  d->WillGainControlOfSideBar();
  const auto previous = sideBarDelegate();
  sideBarOwner_ = display;
  if (previous) previous->DidLoseControlOfSideBar();
  d->DidGainControlOfSideBar();
}

void VCGarageUpgradeBehavior::UpdateGarageUpgradeBottomBarController(
    const std::shared_ptr<ITreeNodeDisplay>& display) {
  // Same handover as the side bar. While deeper nodes do not want the bottom bar, the list of the
  // last display that took it stays in place, as long as that display lives.
  const auto d = As<IGarageUpgradeBottomBarDelegate>(display);
  if (!d || !d->WantsControlOfBottomBar()) return;
  d->WillGainControlOfBottomBar();
  const auto previous = bottomBarDelegate();
  bottomBarOwner_ = display;
  if (previous) previous->DidLoseControlOfBottomBar();
  d->DidGainControlOfBottomBar();
}

void VCGarageUpgradeBehavior::UpdateGarageUpgradeStatusBarController(
    const std::shared_ptr<ITreeNodeDisplay>& display) {
  // Same handover as the side bar. The owner set here is also the one whose animation
  // AnimateBottomBarIn runs.
  const auto d = As<IGarageUpgradeStatusBarDelegate>(display);
  if (!d || !d->WantsControlOfStatusBar()) return;
  d->WillGainControlOfStatusBar();
  const auto previous = statusBarDelegate();
  statusBarOwner_ = display;
  if (previous) previous->DidLoseControlOfStatusBar();
  d->DidGainControlOfStatusBar();
}

void VCGarageUpgradeBehavior::UpdateGarageUpgradeMainViewController(
    const std::shared_ptr<ITreeNodeDisplay>& display) {
  const auto d = As<IGarageUpgradeMainViewDelegate>(display);
  // Unlike the three bars, the main view does not stay with its old owner when the new display
  // declines it. The owner is told first and cleared after, since it is found through the field
  // being cleared.
  if (!d || !d->WantsControlOfMainView()) {
    if (const auto owner = mainViewDelegate()) owner->DidLoseControlOfMainView();
    mainViewOwner_.reset();
    return;
  }
  d->WillGainControlOfMainView();
  const auto previous = mainViewDelegate();
  mainViewOwner_ = display;
  if (previous) previous->DidLoseControlOfMainView();
  d->DidGainControlOfMainView();
}

// ---- Refreshing -------------------------------------------------------------------------------------

void VCGarageUpgradeBehavior::Refresh() {
  if (!tree_ || !tree_->SelectedTreeNode()) return;
  // A request made while the list is reloading is only noted. However many arrive,
  // RefreshBottomScrollCycler answers them with one refresh after the reload.
  if (reloadingBottomBar_) {
    refreshAfterReload_ = true;
    return;
  }
  // The bottom bar comes before the main view because it may collapse the side bar and so change
  // sideBarWidth_, which RefreshMainBar subtracts from the content width.
  RefreshSideBar();
  RefreshBottomScrollCycler();
  RefreshStatusBar();
  RefreshMainBar();
}

void VCGarageUpgradeBehavior::RefreshSideBar() {
  const auto owner = sideBarDelegate();
  if (owner && owner->SideBarNeedsUpdate()) owner->LoadDataIntoSideBarTable(sideBarTable.Get());
}

void VCGarageUpgradeBehavior::RefreshBottomScrollCycler() {
  JUVLog::Warning(std::string(GarageScreenTexts::BottomBarRefreshWarning));
  const auto owner = bottomBarDelegate();
  if (!owner || !owner->BottomBarNeedsUpdate()) return;
  UIUtilities::SetActive(bottomBarWidget, true);
  if (UIScrollCycler* cycler = bottomBarCycler.Get()) {
    // The data source is set before ReloadData, so the reload works with the present owner's data
    // and not that of the last one.
    cycler->DataSourceDelegate = owner->GetBottomBarCyclerDataSource();
    // A display may move the selection while its cells are filled: that change is refreshed
    // once the list is whole again, never inside its own reload.
    reloadingBottomBar_ = true;
    cycler->ReloadData();
    reloadingBottomBar_ = false;
  }
  if (GameObject* holder = frontViewHolder.Get()) {
    // The children are copied into a vector because unparenting changes the holder's own list
    // during the walk. Old front views are hidden and detached, not destroyed here.
    const std::vector<Transform*> children = holder->transform()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      UIUtilities::SetActive(*it, false);
      (*it)->SetParent(nullptr);
    }
    holder->transform()->DetachChildren();
  }
  // Must precede UpdateBottomBarFrontView, which takes the list's left edge from sideBarWidth_.
  ShrinkSideBar();
  UpdateBottomBarFrontView();
  // The flare starts one side bar width to the left and crosses to the screen width in 0.5 s. Its
  // fade waits 0.3 s and lasts 0.2 s, so both end together.
  if (UIWidget* flare = bottomBarFlare.Get()) {
    Transform* t = flare->transform();
    flare->SetAlpha(1.0f);
    t->localPosition = {-static_cast<float>(WidthOf(sideBarWidget)), t->localPosition.y, 0.0f};
    const AnimateTransformArg sweep(t, {ScreenSize().x, t->localPosition.y, 0.0f});
    UIView::AnimateWithDurationPosition(0.5f, 0.0f, UITweenMethod::Linear, sweep, nullptr, true);
    const AnimateAlphaArg fade(t, 0.0f);
    UIView::AnimateWithDurationAlpha(0.2f, 0.3f, UITweenMethod::Linear, fade, nullptr, true);
  }
  // The flag is cleared before the call, so a request noted during the nested refresh is not lost.
  // The outer Refresh then carries on with the status bar and the main view.
  if (refreshAfterReload_) {
    refreshAfterReload_ = false;
    Refresh();
  }
}

void VCGarageUpgradeBehavior::RefreshStatusBar() {
  const auto owner = statusBarDelegate();
  if (!owner || !owner->StatusBarNeedsUpdate()) return;
  Transform* bar = owner->GetStatusBar();
  // An owner may have no bar to give; nothing is then parented or shown.
  if (!bar) return;
  // The width is set on the named child if the bar has one, to the screen width less the side
  // bar's present width; a bar without that child keeps its own width.
  if (Transform* child = bar->Find(std::string(GarageScreenTexts::StatusBarWidgetChildName))) {
    if (auto* widget = child->gameObject()->GetComponent<UIWidget>())
      widget->SetWidth(static_cast<float>(Mathf::ToIntClamped(ScreenSize().x) - WidthOf(sideBarWidget)));
  }
  // The object alone: the toolkit's activation would switch on the parts its display hid.
  bar->gameObject()->SetActive(true);
  if (GameObject* parent = statusBarParent.Get()) Place(bar, parent->transform());
}

void VCGarageUpgradeBehavior::RefreshMainBar() {
  const auto owner = mainViewDelegate();
  if (!owner || !owner->MainViewNeedsUpdate()) return;
  Transform* view = owner->GetMainView();
  if (!view) return;
  view->gameObject()->SetActive(true);
  if (GameObject* parent = mainViewParent.Get()) Place(view, parent->transform());
  // Uses sideBarWidth_ and not the widget's width, since the widget may still be moving towards
  // it. The height leaves room for the bottom bar: a content area 700 high over a bar of 140 gives
  // 560.
  const int width = WidthOf(contentArea) - sideBarWidth_;
  const int height = HeightOf(contentArea) - HeightOf(bottomBarWidget);
  UpdateMainViewSize(width, height, false);
  UpdateStatusBarSize(width, height);
}

// The owner hears the old size before the change and the new size after it. The widget itself is
// resized at once in either case; the animated flag is only passed on for the display to act on.
// Without a parent widget the owner hears nothing.
void VCGarageUpgradeBehavior::UpdateMainViewSize(int width, int height, bool animated) {
  UIWidget* widget = WidgetOf(mainViewParent);
  if (!widget) return;
  const auto owner = mainViewDelegate();
  if (owner) owner->MainViewSizeWillChange(widget->width(), widget->height());
  widget->SetDimensions(static_cast<float>(width), static_cast<float>(height));
  if (owner) owner->MainViewSizeDidChange(width, height, animated);
}

// Nothing is resized here: both calls carry the new size, and fitting the bar to it is left to the
// display.
void VCGarageUpgradeBehavior::UpdateStatusBarSize(int width, int height) {
  if (!statusBarParent) return;
  if (const auto owner = statusBarDelegate()) {
    owner->StatusBarWillChangeDimensions(width, height);
    owner->StatusBarDidChangeDimensions(width, height);
  }
}

void VCGarageUpgradeBehavior::OnScreenResize() {
  const float height = ScreenSize().y - kTopBarAllowance;
  if (UIScrollView* view = sideBarScrollView.Get()) {
    if (UIPanel* panel = view->panel()) {
      // The clip is given by centre and size. Centring it half its height below the origin puts
      // its top edge at the origin: a height of 700 gives centre -350 and a span from 0 down to
      // -700. The horizontal values keep what the prefab set.
      const Vector4 clip = panel->baseClipRegion;
      panel->baseClipRegion = {clip.x, -height / 2.0f, clip.z, height};
    }
  }
  Refresh();
}

// ---- The side bar -----------------------------------------------------------------------------------

void VCGarageUpgradeBehavior::ShrinkSideBar() {
  // A bar already collapsed returns here, so the call made at each bottom bar refresh does not
  // restart the animation or repeat the size calls.
  if (WidthOf(sideBarWidget) <= kCollapsedSideBarWidth) return;
  ChangeSideBarWidth(kCollapsedSideBarWidth);
}

void VCGarageUpgradeBehavior::GrowSideBar() {
  if (WidthOf(sideBarWidget) > kCollapsedSideBarWidth) return;
  ChangeSideBarWidth(kExpandedSideBarWidth);
}

// The regions around the bar are laid out for the target width at once, and only the bar itself is
// animated. The owner is looked up again for the second call, because the calls in between run
// display code that may change it.
void VCGarageUpgradeBehavior::ChangeSideBarWidth(int target) {
  const int height = HeightOf(sideBarWidget);
  if (const auto owner = sideBarDelegate()) owner->SideBarWillChangeDimensions(target, height);
  UpdateMainViewSize(WidthOf(contentArea) - target, height - HeightOf(bottomBarWidget), true);
  UpdateStatusBarSize(WidthOf(contentArea) - target, height);
  if (const auto owner = sideBarDelegate()) owner->SideBarDidChangeDimensions(target, height);
  // Set even when the bar widget is missing, so later layout still agrees with the sizes just
  // handed out.
  sideBarWidth_ = target;
  UIWidget* bar = sideBarWidget.Get();
  if (!bar) return;
  const AnimateTransformArg size(bar->transform(), {static_cast<float>(target), static_cast<float>(height), 0.0f});
  // The completion runs after this method has returned, so it holds a handle and sets the exact
  // final width only if the bar still exists.
  Handle<UIWidget> handle = sideBarWidget;
  UIView::AnimateWithDurationScale(
      0.2f, 0.0f, UITweenMethod::Linear, size,
      [handle, target](bool) {
        if (UIWidget* widget = handle.Get()) widget->SetWidth(static_cast<float>(target));
      },
      true);
}

// ---- The bottom bar ---------------------------------------------------------------------------------

void VCGarageUpgradeBehavior::UpdateBottomBarFrontView() {
  UIScrollCycler* cycler = bottomBarCycler.Get();
  UIScrollView* scroll = cycler ? cycler->GetScrollView() : nullptr;
  const UIPanel* panel = scroll ? scroll->panel() : nullptr;
  const float panelHeight = panel ? panel->baseClipRegion.w : 0.0f;
  // The list's left edge on the screen: the width the side bar is heading for plus the inset.
  const float left = static_cast<float>(sideBarWidth_ + WidthOf(bottomBarInsetWidget));
  const float screenWidth = ScreenSize().x;
  const auto owner = bottomBarDelegate();
  Transform* front = owner ? owner->GetBottomBarFrontView() : nullptr;
  if (front) {
    if (GameObject* holder = frontViewHolder.Get()) Place(front, holder->transform());
    UIUtilities::SetActive(frontViewContainer, true);
    const float frontWidth = static_cast<float>(WidthOf(frontViewContainer));
    // What is left of the screen beside the front view. With a screen of 1024, a left edge of 100
    // and a box of 160 the clip is 764 wide; centred at 382 it spans 0 to 764 from the list's own
    // origin.
    const float clip = screenWidth - (frontWidth + left);
    if (cycler) {
      cycler->SetPanelBaseClipRegion({clip / 2.0f, 0.0f, clip, panelHeight});
      if (scroll) scroll->disableDragIfFits = false;
      Transform* t = cycler->transform();
      // The list rests with its origin at the right edge of the front view box.
      t->localPosition = {frontWidth, t->localPosition.y, 0.0f};
      // Hidden until AnimateBottomBarIn switches it on, so it is not seen at its resting place
      // before it slides in.
      UIUtilities::SetActive(cycler->gameObject(), false);
    }
    // The pop scales the box's parent. Without one there is nothing to scale, and the list slides
    // in straight away.
    Transform* enclosing = frontViewContainer ? frontViewContainer->transform()->parent() : nullptr;
    if (!enclosing) {
      AnimateBottomBarIn(frontWidth, false);
      return;
    }
    // Starts from natural size, so a pop cut short by a new refresh does not leave its partial
    // scale behind.
    enclosing->localScale = Vector3::one();
    Handle<VCGarageUpgradeBehavior> self = ObjectMap::HandleOf(this);
    Handle<GameObject> popped = enclosing->gameObject()->handle();
    const AnimateTransformArg grow(enclosing, {1.5f, 1.5f, enclosing->localScale.z});
    UIView::AnimateWithDurationScale(
        0.25f, 0.0f, UITweenMethod::EaseOut, grow,
        [self, popped, frontWidth](bool) {
          // Once the box has grown, it shrinks back while the list starts to slide in. The two are
          // guarded separately, as the box or the screen may have gone in the meantime.
          if (GameObject* o = popped.Get()) {
            const AnimateTransformArg back(o->transform(), {1.0f, 1.0f, o->transform()->localScale.z});
            UIView::AnimateWithDurationScale(0.25f, 0.01f, UITweenMethod::EaseInOut, back, nullptr, false);
          }
          if (VCGarageUpgradeBehavior* screen = self.Get()) screen->AnimateBottomBarIn(frontWidth, false);
        },
        true);
    return;
  }
  UIUtilities::SetActive(frontViewContainer, false);
  // Without a front view the list takes all the width right of its left edge: 1024 less 100 gives
  // a clip of 924 centred at 462.
  const float clip = screenWidth - left;
  if (cycler) {
    cycler->SetPanelBaseClipRegion({clip / 2.0f, 0.0f, clip, panelHeight});
    if (scroll) scroll->disableDragIfFits = true;
    Transform* t = cycler->transform();
    t->localPosition = {0.0f, t->localPosition.y, 0.0f};
    // Brings the cells back to the list's start, undoing a sideways offset of their container.
    if (Transform* items = cycler->itemContainer())
      items->localPosition = {0.0f, items->localPosition.y, 0.0f};
    UIUtilities::SetActive(cycler->gameObject(), false);
  }
  AnimateBottomBarIn(0.0f, true);
}

// Slides the list in to its resting position x: from x - 200 past it to x + 100, then back to x.
// For a box of 160 that is -40, 260, 160. With full set, the two slide panels come in as well.
void VCGarageUpgradeBehavior::AnimateBottomBarIn(float x, bool full) {
  if (UIScrollCycler* cycler = bottomBarCycler.Get()) {
    // Scrolling is off while the tweens move the list, so that a drag does not compete with them.
    // The last completion turns it on again.
    if (UIScrollView* scroll = cycler->GetScrollView()) scroll->SetEnabled(false);
    UIUtilities::SetActive(cycler->gameObject(), true);
    Transform* t = cycler->transform();
    t->localPosition = {x - 200.0f, t->localPosition.y, t->localPosition.z};
    Handle<UIScrollCycler> handle = bottomBarCycler;
    const AnimateTransformArg overshoot(t, {x + 100.0f, t->localPosition.y, t->localPosition.z});
    UIView::AnimateWithDurationPosition(
        0.3f, 0.01f, UITweenMethod::EaseOut, overshoot,
        [handle, x](bool) {
          UIScrollCycler* list = handle.Get();
          if (!list) return;
          Transform* at = list->transform();
          // Started from the first tween's completion, so the two moves do not both drive the
          // position. Only the horizontal target is fixed; the other two values are read at this
          // moment.
          const AnimateTransformArg settle(at, {x, at->localPosition.y, at->localPosition.z});
          UIView::AnimateWithDurationPosition(
              0.35f, 0.01f, UITweenMethod::EaseOut, settle,
              [handle, x](bool) {
                UIScrollCycler* done = handle.Get();
                if (!done) return;
                Transform* end = done->transform();
                end->localPosition = {x, end->localPosition.y, end->localPosition.z};
                if (UIScrollView* scroll = done->GetScrollView()) {
                  scroll->SetEnabled(true);
                  if (UIPanel* panel = scroll->panel()) {
                    // The panel is refreshed last, when the list holds its exact final position.
                    panel->Refresh();
                    panel->SetDirty();
                  }
                }
              },
              true);
        },
        true);
  }
  if (full) {
    const float screenWidth = ScreenSize().x;
    // Moves a panel from the given place to its parent's origin. Stretch and anchors are turned
    // off first, since either could put the panel back while the tween moves it. An empty handle
    // is skipped.
    auto slide = [](const Handle<GameObject>& panel, Vector3 from, float seconds) {
      GameObject* o = panel.Get();
      if (!o) return;
      UIUtilities::DisableStretch(o);
      UIUtilities::DisableAnchors(o);
      o->transform()->localPosition = from;
      Handle<GameObject> handle = panel;
      const AnimateTransformArg home(o->transform(), Vector3::zero());
      UIView::AnimateWithDurationPosition(
          seconds, 0.0f, UITweenMethod::EaseOut, home,
          [handle](bool) {
            if (GameObject* done = handle.Get()) done->transform()->localPosition = Vector3::zero();
          },
          true);
    };
    if (GameObject* right = rightSlidePanel.Get()) {
      const Vector3 at = right->transform()->localPosition;
      // Comes in from one screen width to the right.
      slide(rightSlidePanel, {screenWidth, at.y, at.z}, 0.5f);
    }
    if (GameObject* bottom = bottomSlidePanel.Get()) {
      const Vector3 at = bottom->transform()->localPosition;
      // Comes up from 300 units below, and lands 0.1 s before the right panel.
      slide(bottomSlidePanel, {at.x, -300.0f, at.z}, 0.4f);
    }
  }
  if (const auto owner = statusBarDelegate()) {
    owner->BeforeStatusBarAnimation();
    // The completion belongs to the display that started the animation, not to whichever owns the
    // status bar when it ends. One that lost the bar meanwhile still gets its After call; one that
    // has died gets none.
    const std::weak_ptr<ITreeNodeDisplay> weak = statusBarOwner_;
    owner->PerformStatusBarAnimation([weak] {
      if (const auto done = Owner<IGarageUpgradeStatusBarDelegate>(weak)) done->AfterStatusBarAnimation();
    });
  }
}

void VCGarageUpgradeBehavior::AnimateRootPartCategoryFlare(GameObject* view) {
  if (!view) return;
  UIWidget* flare = rootCategoryFlare.Get();
  if (!flare) return;
  flare->SetAlpha(0.9f);
  Transform* t = flare->transform();
  const Vector3 own = t->position();
  // Lines the root flare up with the bottom bar's flare in height and keeps its own x and z. World
  // positions are used because the two hang under different parents.
  const float y = bottomBarFlare ? bottomBarFlare->transform()->position().y : own.y;
  t->SetPosition({own.x, y, own.z});
  Handle<UIWidget> handle = rootCategoryFlare;
  const AnimateAlphaArg fade(t, 0.0f);
  UIView::AnimateWithDurationAlpha(
      0.45f, 0.15f, UITweenMethod::EaseInOut, fade,
      [handle](bool) {
        // Leaves the flare fully transparent, the state it has in the prefab.
        if (UIWidget* done = handle.Get()) done->SetAlpha(0.0f);
      },
      true);
}

// ---- Clean-up ---------------------------------------------------------------------------------------

void VCGarageUpgradeBehavior::StopObserving() {
  // Undoes the registrations made by Load: the notification, the resize callback and the drag
  // button's callback. Clearing the token afterwards keeps a later call from removing an old one
  // again.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  resizeToken_.Reset();
  if (UIEventButton* button = dragButton.Get()) button->OnClickCallback.Remove(dragToken_);
  dragToken_ = 0;
}

void VCGarageUpgradeBehavior::OnDestroy() {
  // Callbacks are stopped before the teardown, so no deep link or resize reaches a half-cleared
  // screen. The tree's pointer to this screen is cleared before Clear, so clearing cannot report
  // selection changes here. The base class goes last.
  StopObserving();
  if (tree_) {
    tree_->SelectedTreeNodeDelegate = nullptr;
    tree_->Clear();
    tree_.reset();
  }
  JUVBaseOverlayView::OnDestroy();
}

// ---- The screen's prefab and its registry row ---------------------------------------------------------

namespace {

GameObject* BehaviorChild(GameObject& parent, const char* name, Vector3 at = {}) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetParent(parent.transform(), false);
  o->transform()->localPosition = at;
  return o;
}

// The position is that of the pivot: a widget with a top-left pivot extends right and down from
// it, a centred one to all sides.
template <class W = UIWidget>
W* BehaviorWidget(GameObject& parent, const char* name, float w, float h, Vector3 at = {},
          UIPivot pivot = UIPivot::Center) {
  auto* widget = BehaviorChild(parent, name, at)->AddComponent<W>();
  widget->SetDimensions(w, h);
  widget->pivot = pivot;
  return widget;
}

// A clipped scroll view of the given size, its clip centred on its own origin.
UIScrollView* ScrollView(GameObject& object, UIScrollView::Movement movement, float w, float h) {
  // The panel does the clipping for the scroll view on the same object, so it is in place before
  // the view is added.
  auto* panel = object.AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  panel->baseClipRegion = {0.0f, 0.0f, w, h};
  auto* view = object.AddComponent<UIScrollView>();
  view->movement = movement;
  return view;
}

// Laid out for a 1024 by 768 screen; Load sizes the regions to the screen it finds.
void BuildVCGarageUpgradeBehavior(GameObject& root) {
  constexpr float kWidth = 1024.0f, kHeight = 768.0f, kBottom = 140.0f;
  auto* screen = root.AddComponent<VCGarageUpgradeBehavior>();
  // Must come first: the group looked up on the next line is used without a null check.
  AddOverlayGroups(root);
  GameObject& group = *root.transform()->Find(JUVBaseOverlayView::kAnimatedGroupName)->gameObject();

  UIWidget* content = BehaviorWidget(group, "ContentArea", kWidth, kHeight - VCGarageUpgradeBehavior::kTopBarAllowance,
                             {-kWidth / 2.0f, kHeight / 2.0f - VCGarageUpgradeBehavior::kTopBarAllowance, 0.0f},
                             UIPivot::TopLeft);
  GameObject& area = *content->gameObject();
  // The handles stored on the screen from here on are the ones RemapReferences maps.
  screen->contentArea = ObjectMap::HandleOf(content);

  // The side bar: a clipped vertical table of root categories and the handle at its edge.
  UIWidget* side = BehaviorWidget(area, "SideBar", VCGarageUpgradeBehavior::kCollapsedSideBarWidth, 600.0f, {}, UIPivot::TopLeft);
  // Built at the collapsed width, so GrowSideBar in Load passes its check and opens the bar.
  screen->sideBarWidget = ObjectMap::HandleOf(side);
  GameObject* sideScroll = BehaviorChild(*side->gameObject(), "SideBarScrollView", {0.0f, 0.0f, 0.0f});
  screen->sideBarScrollView = ObjectMap::HandleOf(
      ScrollView(*sideScroll, UIScrollView::Movement::Vertical, VCGarageUpgradeBehavior::kExpandedSideBarWidth, 600.0f));
  // The table lays its buttons out rightwards from the side bar's left edge: the clip spans the
  // expanded width from there, so taps on the buttons are not clipped out (and passed to what
  // lies below, the scene's orbit area).
  if (UIPanel* panel = sideScroll->GetComponent<UIPanel>())
    panel->baseClipRegion.x = VCGarageUpgradeBehavior::kExpandedSideBarWidth / 2.0f;
  auto* table = BehaviorChild(*sideScroll, "SideBarTable")->AddComponent<UITable>();
  // One column stacks the root categories from top to bottom.
  table->columns = 1;
  screen->sideBarTable = ObjectMap::HandleOf(table);
  UIWidget* handle = BehaviorWidget(area, "DragButton", 40.0f, 80.0f, {VCGarageUpgradeBehavior::kExpandedSideBarWidth + 30.0f, -300.0f, 0.0f});
  // The collider has the widget's size, so the whole handle takes taps.
  handle->gameObject()->AddComponent<BoxCollider>()->size = {40.0f, 80.0f, 0.0f};
  screen->dragButton = ObjectMap::HandleOf(handle->gameObject()->AddComponent<UIEventButton>());
  UIWidget* rootFlare = BehaviorWidget(area, "RootCategoryFlare", VCGarageUpgradeBehavior::kExpandedSideBarWidth, 100.0f);
  rootFlare->SetAlpha(0.0f);
  screen->rootCategoryFlare = ObjectMap::HandleOf(rootFlare);

  // The main view and the status bar, right of the side bar.
  GameObject* main = BehaviorWidget(area, "MainViewParent", kWidth - VCGarageUpgradeBehavior::kExpandedSideBarWidth,
                            400.0f, {VCGarageUpgradeBehavior::kExpandedSideBarWidth, 0.0f, 0.0f}, UIPivot::TopLeft)
                         ->gameObject();
  // Made as a widget because UpdateMainViewSize resizes it. The status bar's parent is a bare
  // object, as its display is told the size instead.
  screen->mainViewParent = main->handle();
  screen->statusBarParent = BehaviorChild(area, "StatusBarParent", {VCGarageUpgradeBehavior::kExpandedSideBarWidth, -420.0f, 0.0f})->handle();
  screen->rightSlidePanel = BehaviorChild(area, "RightSlidePanel")->handle();

  // The bottom bar: the inset, the popping front view box and the recycling list, with its flare.
  // The bar starts at its left edge (the collapsed side bar and the inset; a bottom bar always
  // collapses the side bar): the front view box and the list are placed from that edge, the box at
  // it and the list at it or beside the box.
  constexpr float kInset = 20.0f;
  GameObject* slide = BehaviorChild(area, "BottomSlidePanel");
  screen->bottomSlidePanel = slide->handle();
  UIWidget* bottom = BehaviorWidget(*slide, "BottomBar", kWidth, kBottom,
                            {VCGarageUpgradeBehavior::kCollapsedSideBarWidth + kInset,
                             -(kHeight - VCGarageUpgradeBehavior::kTopBarAllowance - kBottom), 0.0f},
                            UIPivot::TopLeft);
  // The bar's top edge lies one bar height, 140, above the bottom of the content area, and it
  // hangs down from there.
  screen->bottomBarWidget = ObjectMap::HandleOf(bottom);
  GameObject& bar = *bottom->gameObject();
  // Lies just left of the bar, from -20 to 0. UpdateBottomBarFrontView reads its width as the gap
  // after the side bar.
  screen->bottomBarInsetWidget = ObjectMap::HandleOf(BehaviorWidget(bar, "BottomBarInset", kInset, kBottom, {-kInset, 0.0f, 0.0f}, UIPivot::TopLeft));
  // The parent that is scaled in the pop. It sits at the bar's left edge at half its height, so
  // the box grows about that point.
  GameObject* pop = BehaviorChild(bar, "FrontViewPop", {0.0f, -kBottom / 2.0f, 0.0f});
  // The box is as wide as a cell, and the front view is centred in it.
  constexpr float kFrontBoxWidth = 160.0f;
  UIWidget* frontBox = BehaviorWidget(*pop, "FrontViewContainer", kFrontBoxWidth, kBottom - 20.0f, {}, UIPivot::Left);
  screen->frontViewContainer = ObjectMap::HandleOf(frontBox);
  // The box has its pivot at the left, so its middle is at 80 of 160, and a front view placed at
  // the holder's origin is centred.
  screen->frontViewHolder = BehaviorChild(*frontBox->gameObject(), "FrontViewHolder", {kFrontBoxWidth / 2.0f, 0.0f, 0.0f})->handle();
  GameObject* list = BehaviorChild(bar, "BottomBarCycler", {0.0f, -kBottom / 2.0f, 0.0f});
  ScrollView(*list, UIScrollView::Movement::Horizontal, kWidth - VCGarageUpgradeBehavior::kBottomBarAllowance, kBottom);
  auto* cycler = list->AddComponent<UIScrollCycler>();
  // The cells are centred on their items: the first one is moved in so that it starts at the list's
  // left edge, beside the front view box rather than under it.
  cycler->alignFirstView = true;
  screen->bottomBarCycler = ObjectMap::HandleOf(cycler);
  UIWidget* sweep = BehaviorWidget(bar, "BottomBarFlare", 200.0f, kBottom);
  sweep->SetAlpha(0.0f);
  screen->bottomBarFlare = ObjectMap::HandleOf(sweep);
}

}  // namespace

// The flag is set before the row is added, so a second call adds no second row.
void RegisterVCGarageUpgradeBehavior() {
  static bool done = false;
  if (done) return;
  done = true;
  // Opened by class name by the home screen and the upgrade links' step; no link names it.
  ScreenRegistry::SharedInstance().AddRow(VCGarageUpgradeBehavior::kClassName,
                                          std::string(GarageScreenTexts::ScreenPrefabPath),
                                          BuildVCGarageUpgradeBehavior);
}
