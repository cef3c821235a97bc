/*
 * Manages a row of cells in a table, an accordion variant whose cells toggle between a closed and
 * an open size, and a click area that pushes an overlay. A cell's object name is its index: the
 * accordion's TileViews writes it, and ChildNamed, ViewForIndex and ToggleView depend on it, so a
 * renamed cell is lost to them. ReloadData tiles first, then configures cells by name and hides
 * the surplus. A running toggle holds animating_, and further toggles are ignored until it is
 * cleared.
 */
#include "ui/lists/horizontal_scroll_view.h"

#include <charconv>
#include <cstdio>

#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/screens/unity_scene_bridge.h"
#include "ui/view/panel_tweens.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

// ---- HorizontalScrollView ----------------------------------------------------------------------

std::string HorizontalScrollView::NameForIndex(int32_t index) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, ViewIndexNameFormat, index);
  return buffer;
}

// The whole name has to be a number: "12" gives 12, while "12a" or an empty name gives -1.
int32_t HorizontalScrollView::IndexFromName(std::string_view name) {
  int32_t value = 0;
  const char* end = name.data() + name.size();
  const auto [last, error] = std::from_chars(name.data(), end, value);
  if (name.empty() || error != std::errc() || last != end) return -1;
  return value;
}

void HorizontalScrollView::Start() {
  VisibleViews.clear();
  RecycledViews.clear();
  ShouldResetScroll = true;
  Padding = 1;
  PrePadding = 0;
  DelayPadding = false;
  BufferViews = 0;
  TheDelegate = this;
  ShowsVerticalScrollIndicator = false;
  ShowsHorizontalScrollIndicator = true;
}

int32_t HorizontalScrollView::NumberOfViews() const {
  UITable* table = contentTable.Get();
  return table ? table->transform()->childCount() : 0;
}

// Whole-number division, so fewer children than columns gives 0: 3 children in 4 columns make 0
// rows. OriginForViewAtIndex guards against that before it divides. Without a table or a column
// count the answer is 1.
int32_t HorizontalScrollView::NumberOfRows() const {
  UITable* table = contentTable.Get();
  if (!table || table->columns <= 0) return 1;
  return table->transform()->childCount() / table->columns;
}

UIView* HorizontalScrollView::CreateNewViewAtIndex(int32_t /*index*/) {
  HorizontalScrollViewDelegate* source = get_DataSource();
  return source ? source->CreateNewView() : nullptr;
}

void HorizontalScrollView::ConfigureView(UIView* view, int32_t index) {
  if (HorizontalScrollViewDelegate* source = get_DataSource()) source->ConfigureView(view, index);
}

Vector2 HorizontalScrollView::SizeForViews() {
  HorizontalScrollViewDelegate* source = get_DataSource();
  return source ? source->SizeForViews() : Vector2();
}

Transform* HorizontalScrollView::ChildNamed(int32_t index) const {
  UITable* table = contentTable.Get();
  if (!table) return nullptr;
  const std::string name = NameForIndex(index);
  for (Transform* child : table->transform()->children()) {
    if (child->gameObject()->name() == name) return child;
  }
  return nullptr;
}

void HorizontalScrollView::ReloadData() {
  if (ShouldResetScroll) ResetPosition();
  // Tiling comes first because the loop below looks cells up by the index names that the
  // accordion's TileViews gives them.
  TileViews();
  UITable* table = contentTable.Get();
  HorizontalScrollViewDelegate* source = get_DataSource();
  if (!table || !source) return;
  for (int32_t i = 0; i < source->NumberOfViews(); ++i) {
    UIView* cell = nullptr;
    if (i < table->transform()->childCount()) {
      Transform* child = ChildNamed(i);
      cell = child ? child->gameObject()->GetComponent<UIView>() : nullptr;
    } else {
      cell = CreateNewViewAtIndex(i);
    }
    ConfigureView(cell, i);
  }
  // Cells beyond the source's count are hidden but stay in the table: with 3 views and 5 children,
  // those named for 3 and 4 are switched off.
  for (int32_t i = source->NumberOfViews(); i < table->transform()->childCount(); ++i) {
    if (Transform* child = ChildNamed(i)) child->gameObject()->SetActive(false);
  }
}

// The choice is kept, so later plain ReloadData calls follow it too until it is changed.
void HorizontalScrollView::ReloadDataWithScroll(bool reset) {
  ShouldResetScroll = reset;
  ReloadData();
}

// Compares parsed numbers where ChildNamed compares formatted text, so leading zeros in a name do
// not matter. The index should be 0 or more, as -1 is what a non-numeric name parses to.
UIView* HorizontalScrollView::ViewForIndex(int32_t index) const {
  UITable* table = contentTable.Get();
  if (!table) return nullptr;
  for (Transform* child : table->transform()->children()) {
    if (IndexFromName(child->gameObject()->name()) == index) {
      return child->gameObject()->GetComponent<UIView>();
    }
  }
  return nullptr;
}

// Goes by the Tag of the views in VisibleViews, not by the table's children. The accordion tiles
// again any cell that is not listed there.
bool HorizontalScrollView::IsDisplayingViewForIndex(int32_t index) const {
  for (const UIView* view : VisibleViews) {
    if (view && view->Tag == index) return true;
  }
  return false;
}

void HorizontalScrollView::CleanUp() {
  VisibleViews.clear();
  RecycledViews.clear();
}

// ---- HorizontalAccordianScrollView --------------------------------------------------------------

UIEventButton* HorizontalAccordianScrollView::ToggleButtonOf(UIView* cell) {
  if (!cell) return nullptr;
  // Direct children only, which matches ToggleView taking the button's parent as the cell.
  for (Transform* child : cell->transform()->children()) {
    if (child->gameObject()->name() == AccordionToggleButtonName) {
      return child->gameObject()->GetComponent<UIEventButton>();
    }
  }
  return nullptr;
}

void HorizontalAccordianScrollView::TileViews() {
  HorizontalScrollViewDelegate* source = get_DataSource();
  UITable* table = contentTable.Get();
  if (source && table) {
    for (int32_t i = 0; i < source->NumberOfViews(); ++i) {
      if (IsDisplayingViewForIndex(i)) continue;
      Transform* child = ChildNamed(i);
      UIView* cell = child ? child->gameObject()->GetComponent<UIView>() : nullptr;
      if (!cell) {
        cell = source->CreateNewView();
        if (!cell) continue;
        // Wired only when the cell is created: a cell found by name already has the callback, and
        // a second one would run ToggleView twice per click. The handle makes the click do nothing
        // once the list is gone.
        if (UIEventButton* button = ToggleButtonOf(cell)) {
          Handle<UIView> self = ObjectMap::HandleOf<UIView>(this);
          button->OnClickCallback.Add([self](UIEventButton* sender) {
            if (auto* list = dynamic_cast<HorizontalAccordianScrollView*>(self.Get())) {
              list->ToggleView(sender);
            }
          });
        }
      }
      cell->gameObject()->SetName(NameForIndex(i));
      cell->transform()->SetParent(table->transform(), false);
      source->ConfigureView(cell, i);
      UIUtilities::SetPanelSize(cell, FrameSizeForViewAtIndex(i));
      cell->transform()->localPosition = OriginForViewAtIndex(i);
      OnViewAdded(cell);
    }
  }
  // Sent even when there is no source or table and nothing was tiled.
  if (AccordionDelegate) AccordionDelegate->DidTileViews();
}

void HorizontalAccordianScrollView::ToggleOpenView(UIView* cell, bool animated) {
  UIEventButton* button = ToggleButtonOf(cell);
  if (!button) return;
  // The flag is read while ToggleView runs, not later, so it can be cleared right after the call
  // and the next click animates as usual.
  toggleWithoutAnimation_ = !animated;
  ToggleView(button);
  toggleWithoutAnimation_ = false;
}

void HorizontalAccordianScrollView::OnViewAdded(UIView* cell) {
  if (AccordionDelegate) AccordionDelegate->DidAddView(cell);
}

// Scrolling closes the open cell through the same path as a click. While a toggle is running,
// animating_ makes that call do nothing.
void HorizontalAccordianScrollView::OnScrollViewDidScroll(Vector2 /*delta*/) {
  if (UIView* open = openView_.Get()) {
    if (UIEventButton* button = ToggleButtonOf(open)) ToggleView(button);
  }
}

Vector2 HorizontalAccordianScrollView::FrameSizeForViewAtIndex(int32_t /*index*/) {
  return SizeForViews();
}

// The index is divided by the row count to get the column: with 2 rows and a width of 100, index 3
// gives column 1 and x = 100; with 1 row it gives x = 300.
Vector3 HorizontalAccordianScrollView::OriginForViewAtIndex(int32_t index) {
  const int32_t rows = NumberOfRows() > 0 ? NumberOfRows() : 1;
  return Vector3{static_cast<float>(index / rows) * SizeForViews().x, 0, 0};
}

void HorizontalAccordianScrollView::ToggleView(UIEventButton* sender) {
  if (animating_ || !get_DataSource() || !AccordionDelegate || !sender) return;
  Transform* parent = sender->transform()->parent();
  UIView* cell = parent ? parent->gameObject()->GetComponent<UIView>() : nullptr;
  UITable* table = contentTable.Get();
  if (!cell || !table) return;
  const float closedWidth = get_DataSource()->SizeForViews().x;
  // The state is read from the cell's width, not from openView_: with a closed width of 200, a
  // cell 200 wide is about to open and one 500 wide is about to close.
  const bool opening = closedWidth >= UIUtilities::GetPanelSize(cell).x;

  animating_ = true;
  GameObject* cellObject = cell->gameObject();
  // An opening cell gets the message before it starts to grow and again at the end. A closing cell
  // gets it at the end only, with false.
  if (opening) cellObject->SendMessage(AccordionToggledMessage, true);

  const Vector2 target =
      opening ? AccordionDelegate->OpenSizeForViews() : AccordionDelegate->SizeForViews();
  const Vector3 p = cell->transform()->localPosition;
  const int32_t t = IndexFromName(cellObject->name());
  AccordionDelegate->WillToggleView(opening, cell);

  const float tableWidth = UIUtilities::GetRelativeSize(table).x;
  UIPanel* clipPanel = panel.Get();
  const float clipWidth = clipPanel ? clipPanel->baseClipRegion.z : 0.0f;
  // How far the panel shifts left from its original position. It stays 0 when the cells, all at
  // the target width, would take less than the table's width; otherwise it is the cell's x, which
  // brings that cell to the start of the view. Closing caps it so the view does not run past the
  // table's end: with a table width of 1000 and a clip width of 300, a cell at 800 gives 700.
  float s = 0;
  if (!(target.x * static_cast<float>(NumberOfViews()) < tableWidth)) {
    s = p.x;
    if (!opening && p.x > tableWidth - clipWidth) s = tableWidth - clipWidth;
  }

  // Opening pushes later cells on by the open width and puts earlier ones at their closed places.
  // Closing returns later cells to their closed places and leaves earlier ones alone. The toggled
  // cell itself is not moved.
  std::vector<AnimateTransformArg> moves;
  for (Transform* child : table->transform()->children()) {
    const int32_t index = IndexFromName(child->gameObject()->name());
    if (index > t) {
      if (opening) {
        Vector3 moved = child->localPosition;
        moved.x += target.x;
        moves.emplace_back(child, moved);
      } else {
        moves.emplace_back(child, OriginForViewAtIndex(index));
      }
    } else if (index < t && opening) {
      moves.emplace_back(child, OriginForViewAtIndex(index));
    }
  }

  Handle<UIView> cellHandle = ObjectMap::HandleOf(cell);
  if (toggleWithoutAnimation_) {
    UIUtilities::SetPanelSize(cell, target);
    for (const AnimateTransformArg& move : moves) {
      if (GameObject* moved = move.target.Get()) moved->transform()->localPosition = move.vector;
    }
    // MoveRelative works from the current position, so the panel is reset first. animating_ is
    // still true here, so a scroll callback from these two calls cannot start another toggle.
    ResetPosition();
    if (UIScrollView* view = scrollView.Get()) view->MoveRelative(Vector3{-s, 0, 0});
    animating_ = false;
    openView_ = opening ? cellHandle : Handle<UIView>();
    if (UIScrollView* view = scrollView.Get()) view->UpdateScrollbars(true);
    cellObject->SendMessage(AccordionToggledMessage, opening);
    return;
  }

  UIScrollView* view = scrollView.Get();
  // Scrolling by hand would compete with the panel's tween, so it is off until the finish callback
  // turns it on again.
  if (view) view->SetEnabled(false);
  // The callbacks hold handles because the list or the cell can be destroyed before the tweens
  // end; each looks its object up again and returns if it is gone.
  Handle<UIView> self = ObjectMap::HandleOf<UIView>(this);
  UIView::AnimateWithDurationPositions(
      kToggleDuration, 0, UITweenMethod::EaseOut, moves, [self, cellHandle, opening](bool) {
        auto* list = dynamic_cast<HorizontalAccordianScrollView*>(self.Get());
        if (!list) return;
        list->animating_ = false;
        list->openView_ = opening ? cellHandle : Handle<UIView>();
        if (UIScrollView* scroll = list->scrollView.Get()) {
          scroll->SetEnabled(true);
          scroll->UpdateScrollbars(true);
        }
      });
  if (view) {
    // A spring still running would pull the panel towards its own target, against the tween below.
    // Disabling it stops it at once, whenever Destroy takes effect.
    if (SpringPanel* spring = view->gameObject()->GetComponent<SpringPanel>()) {
      spring->SetEnabled(false);
      GameObject::Destroy(spring);
    }
  }
  if (clipPanel) {
    GameObject* panelObject = clipPanel->gameObject();
    auto* move = panelObject->GetComponent<TweenPanelPosition>();
    if (!move) move = panelObject->AddComponent<TweenPanelPosition>();
    const Vector3 current = panelObject->transform()->localPosition;
    move->from = current;
    // Counted from the original position, not the current one, because s is an absolute offset: an
    // original x of 0 and s of 700 end at -700.
    move->to = Vector3{GetOriginalPanelPosition().x - s, current.y, current.z};
    move->method = UITweenMethod::EaseOut;
    move->duration = kToggleDuration;
    move->ResetToBeginning();
    move->PlayForward();
  }
  // The cell's size changes alongside the position tweens with the same duration and easing, so
  // the edges move together. On finishing, the exact size is set before the message goes out, so
  // receivers find the final width.
  auto* size = cellObject->GetComponent<TweenPanelClipping>();
  if (!size) size = cellObject->AddComponent<TweenPanelClipping>();
  size->from = UIUtilities::GetPanelSize(cell);
  size->to = target;
  size->method = UITweenMethod::EaseOut;
  size->duration = kToggleDuration;
  size->SetOnFinished([cellHandle, target, opening] {
    UIView* toggled = cellHandle.Get();
    if (!toggled) return;
    UIUtilities::SetPanelSize(toggled, target);
    toggled->gameObject()->SendMessage(AccordionToggledMessage, opening);
  });
  size->ResetToBeginning();
  size->PlayForward();
}

// ---- UnityTouchControlView ---------------------------------------------------------------------

int32_t UnityTouchControlView::add_OnUnityTouchControlViewCallback(
    UnityTouchControlViewCallback callback) {
  // 0 tells the caller that an empty callback was not registered; otherwise the returned token is
  // what removal needs.
  if (!callback) return 0;
  const int32_t token = nextToken_++;
  callbacks_.emplace_back(token, std::move(callback));
  return token;
}

void UnityTouchControlView::remove_OnUnityTouchControlViewCallback(int32_t token) {
  std::erase_if(callbacks_, [token](const auto& entry) { return entry.first == token; });
}

void UnityTouchControlView::OnClick() {
  // Blocks the callbacks as well as the overlay.
  if (DisablePassThrough) return;
  // Looping over a copy lets a callback add or remove entries without invalidating the loop. One
  // removed during the click is still called this time.
  const auto callbacks = callbacks_;
  for (const auto& [token, callback] : callbacks) callback(this);
  NavigationCommander& nav = NavigationCommander::SharedInstance();
  auto* overlay = nav.UIViewFromClassName<JUVBaseOverlayView>(UnityPassThroughViewClassName);
  // The factory has logged a missing class; without the overlay there is nothing to push.
  if (!overlay) return;
  overlay->Initialize();
  nav.PushUnityControllerWithSceneAction(UnitySceneBridge::Get().CurrentUnityScene(), false,
                                         overlay, nullptr, false);
}
