/*
 * Lays out the bottom list beside its header and feeds it from the display of a tree node. Awake
 * fits the parts to the screen and stores the full list position and size, from which later
 * layouts are worked out. LoadManager supplies the manager whose tree the Back button uses,
 * Refresh connects a node's display to the list, and ConfigureBackAndMakeView gives the header its
 * share of the width. The list keeps a raw pointer to its source, so source_ has to hold the
 * display for as long as the list uses it.
 */
#include "dealership/showroom/dealership_make_car_scroller.h"

#include "dealership/showroom/showroom_cells.h"
#include "dealership/showroom/vc_dealership_manager.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "foundation/juv_log.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_drag_button.h"
#include "ui/widgets/ui_scroll_tabs.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// Moves the tab's parent, since the prefab wraps the button in a holder that carries its position.
// Height and depth stay as they were.
void MoveParentTo(const Handle<UIScrollButton>& tab, float x) {
  UIScrollButton* button = tab.Get();
  Transform* parent = button ? button->transform()->parent() : nullptr;
  if (!parent) return;
  Vector3 at = parent->localPosition;
  at.x = x;
  parent->localPosition = at;
}

}  // namespace

void DealershipMakeCarScroller::Awake() {
  if (!cycler.Get()) cycler = ObjectMap::HandleOf(gameObject()->GetComponent<UIScrollCycler>());
  UIScrollCycler* list = cycler.Get();
  if (list) list->Initialize();
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  const UIPanel* panel = list ? list->gameObject()->GetComponent<UIPanel>() : nullptr;
  listSize_ = {screen.x, panel ? panel->GetViewSize().y : 0.0f};
  // The prefab is laid out for one screen; the header and the list start at this screen's left
  // edge.
  const float left = -screen.x / 2.0f;
  if (GameObject* h = header.Get()) {
    Vector3 at = h->transform()->localPosition;
    at.x = left;
    h->transform()->localPosition = at;
  }
  if (list) {
    Vector3 at = list->transform()->localPosition;
    at.x = left;
    list->transform()->localPosition = at;
    list->SetPanelDimensions(listSize_);
    // Read after the move to the left edge, because it is the base for the header offsets. On a
    // 1024 wide screen its x is -512.
    listOrigin_ = list->transform()->localPosition;
  }
  PlaceTabs(listOrigin_.x, listSize_.x);
  if (UIEventButton* back = backButton.Get()) {
    // The handler captures this directly, so OnDestroy has to remove it by its token.
    backToken_ = back->OnClickCallback.Add([this](UIEventButton*) { OnBackButtonClicked(); });
  }
  // This agrees with the initial headerMode_, HeaderHidden. ConfigureBackAndMakeView skips a mode
  // that is already set, so the object and the field must start out the same.
  if (GameObject* h = header.Get()) h->SetActive(false);
  if (CarMakeCellView* cell = makeCell.Get()) {
    cell->DisableSaleFlag();
    cell->Disable();
  }
}

void DealershipMakeCarScroller::OnDestroy() {
  if (UIEventButton* back = backButton.Get()) back->OnClickCallback.Remove(backToken_);
  backToken_ = 0;
  // The list's raw pointer is cleared before source_ lets go of the display it points to.
  if (UIScrollCycler* list = cycler.Get()) list->DataSourceDelegate = nullptr;
  source_.reset();
  manager_ = nullptr;
}

void DealershipMakeCarScroller::RemapReferences(const ObjectMap& map) {
  header = map.Map(header);
  backButton = map.Map(backButton);
  makeCell = map.Map(makeCell);
  scrollTabs = map.Map(scrollTabs);
  cycler = map.Map(cycler);
}

ITree* DealershipMakeCarScroller::Tree() const { return manager_ && manager_->tree ? manager_->tree.get() : nullptr; }

void DealershipMakeCarScroller::PlaceTabs(float x, float width) {
  UIScrollTabs* tabs = scrollTabs.Get();
  if (!tabs) return;
  MoveParentTo(tabs->backButton, x);
  MoveParentTo(tabs->forwardButton, x + width);
}

void DealershipMakeCarScroller::LoadManager(VCDealershipManager* manager, const std::shared_ptr<ITreeNode>& node) {
  manager_ = manager;
  ITree* tree = node ? node->Tree() : nullptr;
  if (tree) {
    // Selection goes from the top down, covering at most two ancestors, so the node itself is
    // selected after them. An event section with children then passes the selection on to its
    // first child.
    if (const auto parent = node->ParentNode()) {
      if (const auto grandparent = parent->ParentNode()) tree->ChangeSelectedTreeNode(grandparent, true);
      tree->ChangeSelectedTreeNode(parent, true);
    }
    tree->ChangeSelectedTreeNode(node, true);
    if (dynamic_cast<VCDealershipEventTreeNode*>(node.get()) && !node->ChildrenNodes().empty()) {
      tree->ChangeSelectedTreeNode(node->ChildrenNodes().front(), true);
    }
  }
  if (UIScrollTabs* tabs = scrollTabs.Get()) tabs->CheckToShowScrollTabs();
}

void DealershipMakeCarScroller::Refresh(const std::shared_ptr<ITreeNode>& node) {
  ITree* tree = Tree();
  if (!tree || !tree->SelectedTreeNode()) JUVLog::Error("DealershipMakeCarScroller.Refresh: no node is selected");
  if (!node) return;
  const auto display = node->CurrentTreeNodeDisplay();
  auto* base = dynamic_cast<VCDealershipBaseDisplay*>(display.get());
  if (base && base->UpdateScrollCycler()) {
    if (UIScrollCycler* list = cycler.Get()) {
      // The list is pointed at the new display before source_ is replaced, because that assignment
      // may release the old one. PrepareToBeShown comes before ReloadData so that the display is
      // ready when the list asks it for cells.
      list->DataSourceDelegate = dynamic_cast<IUIScrollCyclerDataSource*>(base);
      source_ = display;
      base->PrepareToBeShown();
      list->ReloadData();
    }
  }
  // A display without this interface leaves no logo source, and the header keeps its present mode.
  MakeImageSource = dynamic_cast<IDealershipScrollDataSource*>(display.get());
  if (MakeImageSource) ConfigureBackAndMakeView(MakeImageSource->GetScrollCyclerState());
}

void DealershipMakeCarScroller::ConfigureBackAndMakeView(BackAndMakeConfigMode mode) {
  if (mode == headerMode_) return;
  UIScrollCycler* list = cycler.Get();
  // A spring still running would go on moving the list while it is being placed.
  if (UIScrollView* view = list ? list->GetScrollView() : nullptr) view->DisableSpring();
  GameObject* headerObject = header.Get();
  UIEventButton* back = backButton.Get();
  CarMakeCellView* cell = makeCell.Get();
  auto placeX = [](Component* component, float x) {
    if (!component) return;
    Vector3 at = component->transform()->localPosition;
    at.x = x;
    component->transform()->localPosition = at;
  };
  auto showLogo = [&] {
    if (!cell) return;
    cell->gameObject()->SetActive(true);
    if (MakeImageSource) {
      int32_t version = 0;
      const std::string name = MakeImageSource->GetMakeImageFileNameForImageVersion(version);
      cell->SetCarMakeImage(name, version);
    }
  };
  const float backWidth = back ? UIUtilities::GetRelativeSize(back).x : 0.0f;
  switch (mode) {
    case BackAndMakeConfigMode::BackOnly:
      if (headerObject) headerObject->SetActive(true);
      if (back) back->gameObject()->SetActive(true);
      placeX(back, 0.0f);
      if (cell) cell->gameObject()->SetActive(false);
      break;
    case BackAndMakeConfigMode::MakeOnly:
      if (headerObject) headerObject->SetActive(true);
      if (back) back->gameObject()->SetActive(false);
      placeX(cell, 0.0f);
      showLogo();
      break;
    case BackAndMakeConfigMode::BackAndMake:
      if (headerObject) headerObject->SetActive(true);
      if (back) back->gameObject()->SetActive(true);
      placeX(back, 0.0f);
      placeX(cell, backWidth);
      showLogo();
      break;
    default:
      if (headerObject) headerObject->SetActive(false);
      break;
  }
  // The header takes its width from the left of the list. With a 220 wide header on a 1024 screen
  // the list starts at -512 + 220 = -292 and is 1024 - 220 = 804 wide, so its right edge stays at
  // 512.
  const float width = headerObject && headerObject->activeSelf() ? UIUtilities::GetRelativeSize(headerObject).x : 0.0f;
  if (list) {
    list->transform()->localPosition = {listOrigin_.x + width, listOrigin_.y, listOrigin_.z};
    list->SetPanelDimensions({listSize_.x - width, listSize_.y});
  }
  PlaceTabs(listOrigin_.x + width, listSize_.x - width);
  headerMode_ = mode;
}

void DealershipMakeCarScroller::AdjustForShowClaimButton(Transform* claimButton) {
  UIScrollCycler* list = cycler.Get();
  if (!list) return;
  if (UIScrollView* view = list->GetScrollView()) view->DisableSpring();
  // Room for the claim button comes off the right end, as the list's x is not changed. With a 220
  // header and a 180 button on a 1024 screen the width is 624, and the forward tab lands at -292 +
  // 624 = 332.
  const float width = listSize_.x - (claimButton ? UIUtilities::GetRelativeSize(claimButton).x : 0.0f) -
                      (header.Get() ? UIUtilities::GetRelativeSize(header).x : 0.0f);
  list->SetPanelDimensions({width, listSize_.y});
  PlaceTabs(list->transform()->localPosition.x, width);
}

void DealershipMakeCarScroller::RestoreHeader() {
  const BackAndMakeConfigMode mode = headerMode_;
  if (mode == BackAndMakeConfigMode::HeaderHidden) {
    if (GameObject* h = header.Get()) h->SetActive(false);
  } else {
    // Resetting the stored mode gets past the early return for an unchanged mode, so the whole
    // header layout runs again. The hidden mode cannot use this trick and is handled directly
    // above.
    headerMode_ = BackAndMakeConfigMode::HeaderHidden;
    ConfigureBackAndMakeView(mode);
  }
  if (CarMakeCellView* cell = makeCell.Get(); cell && !cell->saleFlagState) cell->DisableSaleFlag();
}

void DealershipMakeCarScroller::EnableBackButton() {
  if (UIEventButton* back = backButton.Get()) back->SetEnabled(true);
}

void DealershipMakeCarScroller::DisableBackButton() {
  if (UIEventButton* back = backButton.Get()) back->SetEnabled(false);
}

void DealershipMakeCarScroller::OnBackButtonClicked() {
  ITree* tree = Tree();
  if (!tree || tree->GetRootTreeNodes().empty()) return;
  // The parent's display is the one listing the selected node and its siblings, so it is told to
  // hide before the selection jumps to the first root. A selected root has no parent and skips
  // this.
  if (const auto selected = tree->SelectedTreeNode()) {
    if (const auto parent = selected->ParentNode()) {
      if (const auto display = parent->CurrentTreeNodeDisplay()) display->PrepareToBeHidden();
    }
  }
  tree->ChangeSelectedTreeNode(tree->GetRootTreeNodes().front(), true);
}
