/*
 * Opens, closes and lays out the rows of a tree whose counts and cells come from
 * expanderViewDataSource. Layout stores the cells it gets in cells_ by index path, and the code
 * that slides neighbours finds them only there, so a row that was not stored is not moved. A tap
 * passes through Toggle to ExpandChildrenForCell or CollapseChildrenForCell, which collect the
 * rows to shift, close what must close, and only then compute target positions. While an animation
 * runs, IsAnimating makes ExpanderViewCellTapped ignore taps and lets every LayoutSubviews call do
 * its work. Completion callbacks hold handles and end in ExpansionFinished or CollapseFinished,
 * which settle scrolling.
 */
#include "garage/panel/expander_view.h"

#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "garage/panel/kit_cell.h"
#include "garage/panel/panel_texts.h"
#include "garage/panel/part_cell.h"
#include "garage/panel/performance_detail_cell.h"
#include "garage/panel/tire_wheel_cell.h"
#include "ui/carviews/performance_curve_view.h"
#include "ui/interface_sounds.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// True when the cell is one of the kinds or derives from one. A null cell matches none, so a true
// result also proves that the cell may be dereferenced.
template <class... Kinds>
bool IsAny(const ExpanderViewCell* cell) {
  return ((dynamic_cast<const Kinds*>(cell) != nullptr) || ...);
}

IndexPath ChildPath(const IndexPath& parent, int i) {
  IndexPath path = parent;
  path.push_back(i);
  return path;
}

// The first length entries of the path, so [2, 1] with length 1 gives the parent [2] and length 0
// gives the empty root path. The length must not exceed the path's size.
IndexPath Prefix(const IndexPath& index, size_t length) {
  return IndexPath(index.begin(), index.begin() + static_cast<std::ptrdiff_t>(length));
}

// The child container's height in its parent's space.
float ChildHeight(const ExpanderViewCell* cell) {
  return UIUtilities::GetRelativeSize(cell->childContainer).y;
}

// Records an absolute target taken from the receiver's position at the time of the call, not an
// offset. It must therefore run after anything that moves the receiver at once. A receiver without
// a transform is skipped.
void AddMove(std::vector<AnimateTransformArg>& moves, UIReceiver receiver, float dy) {
  if (Transform* t = receiver.transform()) {
    const Vector3 p = t->localPosition;
    moves.emplace_back(t, Vector3{p.x, p.y + dy, p.z});
  }
}

template <class T>
bool ContainsItem(const std::vector<T*>& list, const T* item) {
  for (const T* x : list) {
    if (x == item) return true;
  }
  return false;
}

}  // namespace

void ExpanderView::Awake() {
  cells_.clear();
  GameObject* table = nullptr;
  if (Transform* t = transform()->Find(std::string(PanelTexts::kCellTable)))
    table = t->gameObject();
  // The start position and clip region saved below are what LayoutSubviews restores when
  // ShouldResetTable is set, so they have to be read before anything scrolls the panel.
  cellTable = ObjectMap::HandleOf(table ? table->GetComponent<UITable>() : nullptr);
  if (const UIPanel* clip = panel.Get()) {
    panelStartPosition = clip->transform()->localPosition;
    panelStartClipRegion = clip->baseClipRegion;
  }
}

void ExpanderView::RemapReferences(const ObjectMap& map) {
  UIJUVScrollView::RemapReferences(map);
  cellTable = map.Map(cellTable);
  CurrentHeaderView = map.Map(CurrentHeaderView);
  CurrentFooterView = map.Map(CurrentFooterView);
  // The stored rows belong to the view this one was copied from. They are dropped rather than
  // mapped, and the copy fills its own map when it is laid out.
  CellShowingDetail = {};
  cells_.clear();
}

// ---- Cells by index path -----------------------------------------------------------------------

ExpanderViewCell* ExpanderView::CellForIndex(const IndexPath& index) const {
  if (index.empty()) return nullptr;
  const auto it = cells_.find(index);
  // The result can be null for a stored path too, when the cell behind the handle is gone or a
  // null cell was stored.
  return it == cells_.end() ? nullptr : it->second.Get();
}

void ExpanderView::AddCellForIndex(const IndexPath& index, ExpanderViewCell* cell) {
  if (index.empty()) return;
  cells_[index] = ObjectMap::HandleOf(cell);
}

int ExpanderView::CountFor(const IndexPath& index) {
  if (!expanderViewDataSource) return 0;
  // A negative count is no rows.
  const int n = expanderViewDataSource->NumberOfCellsForIndex(index, this);
  return n > 0 ? n : 0;
}

// Only asks and does not store the answer. Callers that need the cell to be found by CellForIndex
// later must pass it to AddCellForIndex themselves.
ExpanderViewCell* ExpanderView::AskCell(const IndexPath& index) {
  return expanderViewDataSource ? expanderViewDataSource->CellForExpanderView(this, index)
                                : nullptr;
}

int ExpanderView::NumberOfChildrenForIndex(const std::vector<int>& index) {
  return CountFor(index);
}

// Stores the answer as a side effect. When a row lays out its children through this call, they
// become known to the sibling loops of opening and closing.
ExpanderViewCell* ExpanderView::ChildCellForIndex(const std::vector<int>& index) {
  ExpanderViewCell* cell = AskCell(index);
  AddCellForIndex(index, cell);
  return cell;
}

// ---- Layout ------------------------------------------------------------------------------------

void ExpanderView::LayoutSubviews() {
  // Allows one layout pass per RaiseNeedsLayout outside an animation. The first call finds the
  // count at 0, keeps the flag and lays out; the second finds 1, clears the flag and returns
  // below. During an animation the count stands still and each call lays out, so one more pass
  // follows once the animation has ended.
  if (needsLayout && !IsAnimating) {
    needsLayout = layoutPassCount < 1;
    ++layoutPassCount;
  }
  if (!IsAnimating && !needsLayout) return;
  UITable* table = cellTable.Get();
  if (IsOpen) {
    const int n = CountFor({});
    for (int i = 0; i < n; ++i) {
      const IndexPath index{i};
      ExpanderViewCell* cell = AskCell(index);
      AddCellForIndex(index, cell);
      if (cell && table) cell->transform()->SetParent(table->transform());
    }
    if (ShouldResetTable) {
      // Cleared at once so that the reset happens a single time per request; otherwise each later
      // pass would throw the list back to its start.
      ShouldResetTable = false;
      if (UIPanel* clip = panel.Get()) {
        clip->transform()->localPosition = panelStartPosition;
        clip->baseClipRegion = panelStartClipRegion;
        clip->SetDirty();
      }
      if (UIScrollView* view = scrollView.Get()) {
        view->DisableSpring();
        view->UpdateScrollbars(true);
      }
      if (table) table->Reposition();
    }
  }
  UIView* footer = CurrentFooterView.Get();
  if (footer && IsOpen && table) {
    const Vector2 size = UIUtilities::GetRelativeSize(table);
    Transform* f = footer->transform();
    const Vector3 p = f->localPosition;
    // The y axis points up, so the table's lower edge is its y minus its height: a table at -20
    // with height 300 puts the footer at -320.
    f->localPosition = {p.x, table->transform()->localPosition.y - size.y, p.z};
  }
}

void ExpanderView::RaiseNeedsLayout() {
  needsLayout = true;
  layoutPassCount = 0;
}

void ExpanderView::EnableScrolling(bool enabled) {
  if (UIScrollView* view = scrollView.Get()) view->SetEnabled(enabled);
}

// ---- Taps --------------------------------------------------------------------------------------

bool ExpanderView::Toggle(ExpanderViewCell* cell, bool playSound) {
  if (CountFor(cell->Index) <= 0) return false;
  if (cell->ChildrenAreExpanded) {
    if (playSound) InterfaceSounds::Get().PlayInterfaceSoundBackwards();
    CollapseChildrenForCell(cell, true);
  } else {
    if (playSound) InterfaceSounds::Get().PlayInterfaceSoundForwards();
    ExpandChildrenForCell(cell);
  }
  return true;
}

void ExpanderView::ExpanderViewCellTapped(ExpanderViewCell* cell) {
  if (IsAnimating || !cell) return;
  RaiseNeedsLayout();
  // The delegate hears of the tap whether or not the row had children to toggle. The layout pass
  // comes last, so it already sees the new expanded state and the running animation.
  Toggle(cell, true);
  if (expanderViewDelegate) expanderViewDelegate->ExpanderViewDidSelectCell(this, cell);
  LayoutSubviews();
}

void ExpanderView::HeaderViewTappedForCell(ExpanderViewCell* cell) {
  if (!cell) return;
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  RaiseNeedsLayout();
  // Toggle stays silent because the sound was already played above. Unlike a tap on the row
  // itself, the delegate is told only when there was nothing to open or close.
  if (!Toggle(cell, false) && expanderViewDelegate) {
    expanderViewDelegate->ExpanderViewDidSelectCell(this, cell);
  }
}

void ExpanderView::ButtonTappedOnExpanderViewCell(UIEventButton* button, ExpanderViewCell* cell) {
  InterfaceSounds::Get().PlayInterfaceSound();
  if (expanderViewDelegate) expanderViewDelegate->ExpanderViewButtonTapped(this, button, cell);
}

void ExpanderView::OnUnity(Component* sender) {
  InterfaceSounds::Get().PlayInterfaceSound();
  if (expanderViewDelegate) expanderViewDelegate->ExpanderViewUnityTapped(sender);
}

// ---- Opening -----------------------------------------------------------------------------------

void ExpanderView::ExpandChildrenForCell(ExpanderViewCell* cell) {
  if (!cell) return;
  if (IsAny<PartCell, TireWheelCell, PaintCell, KitCell>(cell)) {
    CellShowingDetail = ObjectMap::HandleOf(cell);
  }
  // The flag has to be set before the layout, since LayoutChildren does nothing for a row that is
  // not expanded, and the container's height is measured from that layout further down.
  cell->ChildrenAreExpanded = true;
  cell->LayoutSubviews();
  // The returned cell is not needed; the call gives the owner the chance to configure the row
  // again now that it counts as expanded.
  AskCell(cell->Index);

  std::vector<UIReceiver> toMove;
  if (UIView* footer = CurrentFooterView.Get()) toMove.emplace_back(footer);
  std::vector<ExpanderViewCell*> closed;
  const IndexPath& index = cell->Index;
  // Walks from the row's own level up to the root. For [2, 1] it first visits the children of [2]
  // around position 1, then the root rows around position 2. At each level the open siblings close
  // at once, and those after the path are collected to slide down. The countdown is written this
  // way because level is unsigned.
  for (size_t level = index.size(); level-- > 0;) {
    const IndexPath parent = Prefix(index, level);
    const int n = CountFor(parent);
    const int p = index[level];
    for (int j = 0; j < n; ++j) {
      if (j == p) continue;
      ExpanderViewCell* sibling = CellForIndex(ChildPath(parent, j));
      if (!sibling) continue;
      if (sibling->ChildrenAreExpanded && !ContainsItem(closed, sibling)) {
        closed.push_back(sibling);
        CollapseChildrenForCell(sibling, false);
      }
      if (j > p) toMove.emplace_back(sibling);
    }
  }
  const float h = ChildHeight(cell);
  std::vector<AnimateTransformArg> moves;
  // Targets are computed only after the loop, because closing a sibling without animation has
  // already shifted rows and the footer. Positions read earlier would be stale. A row now at y
  // -100 with h 60 gets the target -160.
  for (UIReceiver r : toMove) AddMove(moves, r, -h);
  cell->AdjustForExpansion();

  if (Transform* parent = transform()->parent()) {
    const Vector3 own = transform()->position();
    const Vector3 at = cell->transform()->position();
    // Shifts the whole list by the distance the row still has to travel. With the list at y 0.2
    // and the row at 0.5, the shift is 0.25, the list goes to 0.45 and the row ends at 0.75. The
    // spring works in the parent's space, hence the conversion.
    const Vector3 world{own.x, own.y + (kOpenedRowWorldY - at.y), at.z};
    SpringPanel::Begin(gameObject(), parent->InverseTransformPoint(world), kSpringStrength);
  }
  IsAnimating = true;
  const Handle<ExpanderViewCell> opened = ObjectMap::HandleOf(cell);
  const Handle<ExpanderView> self = ObjectMap::HandleOf(this);
  UIView::AnimateWithDurationPositions(PanelTiming::kOpenCloseSeconds, 0.0f, UITweenMethod::Linear,
                                       moves, [self, opened](bool) {
                                         if (ExpanderView* view = self.Get()) {
                                           view->ExpansionFinished(opened);
                                         }
                                       });
}

void ExpanderView::ExpansionFinished(const Handle<ExpanderViewCell>& opened) {
  ExpanderViewCell* cell = opened.Get();
  // Scrolling stays locked while a row of one of these kinds is open and is released again by
  // CollapseFinished. A cell that is gone by now matches no kind and takes the other branch, which
  // leaves scrolling enabled.
  if (IsAny<EnginePartCell, TireWheelCell, KitCell, CarPartCell, PaintCell>(cell)) {
    EnableScrolling(false);
    if (IsAny<EnginePartCell, KitCell>(cell)) {
      // The performance curve sits in the first child row. It is animated only now, when the row
      // has finished opening.
      auto* detail = dynamic_cast<PerformanceDetailCell*>(CellForIndex(ChildPath(cell->Index, 0)));
      if (PerformanceCurveView* curve = detail ? detail->curveView.Get() : nullptr) {
        curve->AnimateGraph();
      }
    }
  } else {
    EnableScrolling(true);
  }
  IsAnimating = false;
}

// ---- Closing -----------------------------------------------------------------------------------

void ExpanderView::AddExpandedChildrenOfCell(ExpanderViewCell* cell,
                                             std::vector<ExpanderViewCell*>& into) {
  if (!cell) return;
  const int n = CountFor(cell->Index);
  for (int i = 0; i < n; ++i) {
    const IndexPath index = ChildPath(cell->Index, i);
    ExpanderViewCell* child = CellForIndex(index);
    if (!child) child = AskCell(index);
    // A row never holds itself; a cycle in the owner's answers would not end.
    if (!child || !child->ChildrenAreExpanded || ContainsItem(into, child) || child == cell) continue;
    // Added before the recursion, so the list also serves as the record of visited rows, and each
    // parent stands ahead of its descendants.
    into.push_back(child);
    AddExpandedChildrenOfCell(child, into);
  }
}

// Closes the row and every expanded row below it, then moves what follows up by the height that
// becomes free. Without animation everything, including the finishing work, is done before the
// call returns; ExpandChildrenForCell relies on that for siblings.
void ExpanderView::CollapseChildrenForCell(ExpanderViewCell* cell, bool animated) {
  if (!cell) return;
  if (CellShowingDetail.Get() == cell) CellShowingDetail = {};
  std::vector<ExpanderViewCell*> descendants;
  // Gathered while the flags are still set, because the walk descends only through expanded rows.
  AddExpandedChildrenOfCell(cell, descendants);

  std::vector<UIReceiver> toMove;
  if (UIView* footer = CurrentFooterView.Get()) toMove.emplace_back(footer);
  const IndexPath& index = cell->Index;
  // Only rows after the path can move, at each level up to the root. Closing [1, 0] with two
  // children under [1] and three root rows collects [1, 1] and [2].
  for (size_t level = index.size(); level-- > 0;) {
    const IndexPath parent = Prefix(index, level);
    const int n = CountFor(parent);
    for (int j = index[level] + 1; j < n; ++j) {
      if (ExpanderViewCell* sibling = CellForIndex(ChildPath(parent, j))) toMove.emplace_back(sibling);
    }
  }
  // Measured before the descendants close below, since their closing deactivates child tables
  // inside this container.
  const float h = ChildHeight(cell);
  std::vector<Handle<ExpanderViewCell>> finish{ObjectMap::HandleOf(cell)};
  // Adds the ancestors, nearest first: closing [2, 1, 0] adds [2, 1] and [2]. The size check keeps
  // the unsigned subtraction from wrapping on an empty path.
  for (size_t length = index.size() > 1 ? index.size() - 1 : 0; length > 0; --length) {
    if (ExpanderViewCell* ancestor = CellForIndex(Prefix(index, length))) {
      finish.push_back(ObjectMap::HandleOf(ancestor));
    }
  }
  if (!descendants.empty()) {
    // Descendants are finished at once even in an animated close; only the tapped row's own table
    // slides. The table is then repositioned to close the gaps they leave.
    for (ExpanderViewCell* d : descendants) {
      d->ChildrenAreExpanded = false;
      d->AdjustForCollapse(animated);
      d->CellFinishedClosing();
    }
    if (UITable* table = cell->childTable.Get()) table->Reposition();
  }
  std::vector<AnimateTransformArg> moves;
  for (UIReceiver r : toMove) AddMove(moves, r, h);
  cell->ChildrenAreExpanded = false;
  cell->AdjustForCollapse(animated);
  // The child rows travel up together with the rows below them. CellFinishedClosing later returns
  // the table to its start position, ready for the next opening.
  AddMove(moves, cell->childTable, h);

  const Handle<ExpanderViewCell> closed = ObjectMap::HandleOf(cell);
  if (animated) {
    IsAnimating = true;
    const Handle<ExpanderView> self = ObjectMap::HandleOf(this);
    UIView::AnimateWithDurationPositions(PanelTiming::kOpenCloseSeconds, 0.0f,
                                         UITweenMethod::Linear, moves,
                                         [self, closed, finish](bool) {
                                           if (ExpanderView* view = self.Get()) {
                                             view->CollapseFinished(closed, finish);
                                             view->IsAnimating = false;
                                           }
                                         });
    return;
  }
  // Applies the same targets directly, before CollapseFinished, which puts the child table back at
  // its start and would otherwise be overridden.
  for (const AnimateTransformArg& m : moves) {
    if (GameObject* o = m.target.Get()) o->transform()->localPosition = m.vector;
  }
  CollapseFinished(closed, finish);
}

void ExpanderView::CollapseFinished(const Handle<ExpanderViewCell>& closed,
                                    const std::vector<Handle<ExpanderViewCell>>& finish) {
  for (const Handle<ExpanderViewCell>& c : finish) RemoveInstallUpdateForExpanderViewCell(c.Get());
  // Hides the child table, so it has to wait until the slide has ended or the rows would vanish at
  // its beginning.
  if (ExpanderViewCell* cell = closed.Get()) cell->CellFinishedClosing();
  EnableScrolling(true);
}

void ExpanderView::CollapseAllAnimated(bool animated) {
  IsAnimating = true;
  RaiseNeedsLayout();
  // Collected first: closing a row asks the owner, who may store more cells.
  std::vector<Handle<ExpanderViewCell>> roots;
  for (const auto& [index, cell] : cells_) {
    // Root rows are enough, because closing one also closes each expanded row beneath it.
    if (index.size() == 1) roots.push_back(cell);
  }
  for (const Handle<ExpanderViewCell>& handle : roots) {
    ExpanderViewCell* cell = handle.Get();
    if (cell && cell->ChildrenAreExpanded) CollapseChildrenForCell(cell, animated);
  }
}

// Reports each child of the row to the delegate, stored or not. The number of children comes from
// the data source, so nothing is reported without one.
void ExpanderView::RemoveInstallUpdateForExpanderViewCell(ExpanderViewCell* cell) {
  if (!expanderViewDataSource || !cell) return;
  const int n = CountFor(cell->Index);
  for (int i = 0; i < n; ++i) {
    if (expanderViewDelegate) {
      expanderViewDelegate->ExpanderViewRemoveInstallUpdate(this,
                                                            CellForIndex(ChildPath(cell->Index, i)));
    }
  }
}

void ExpanderView::RefreshPartCells() {
  // Copied first so that cells the owner may store while answering do not extend the walk.
  std::vector<Handle<ExpanderViewCell>> stored;
  for (const auto& [index, cell] : cells_) stored.push_back(cell);
  for (const Handle<ExpanderViewCell>& handle : stored) {
    ExpanderViewCell* cell = handle.Get();
    if (IsAny<TireWheelCell, EnginePartCell, PaintCell, CarPartCell, KitCell>(cell)) {
      AskCell(cell->Index);
    }
  }
}

// ---- Header and footer -------------------------------------------------------------------------

void ExpanderView::SetHeaderView(UIView* view) {
  // The old view leaves its super view before its handle is replaced. The new one is only
  // remembered here, not attached; null leaves the expander without a header.
  if (UIView* old = CurrentHeaderView.Get()) old->RemoveFromSuperView();
  CurrentHeaderView = ObjectMap::HandleOf(view);
}

void ExpanderView::SetFooterView(UIView* view) {
  if (UIView* old = CurrentFooterView.Get()) old->RemoveFromSuperView();
  CurrentFooterView = ObjectMap::HandleOf(view);
}
