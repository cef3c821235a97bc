// ExpanderView: the scrolling tree table of the expandable upgrade panel. Its rows are expander
// cells that its owner makes for each index path; tapping a row with children opens it in place
// (the rows below slide down, any open branch beside it closes at once, and the list springs the
// row to a fixed height), tapping it again closes it. The expander answers the cells' questions
// and taps and passes them on to its owner. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "garage/panel/expander_view_cell.h"
#include "ui/view/ui_juv_scroll_view.h"

class ExpanderView;

// An index path from the root: [i] is root row i, [i, j] its j-th child. The empty path is the
// root itself, which is no cell.
using IndexPath = std::vector<int>;

// The panel's owner: how many children an index path has (the empty path asks for the root
// rows) and the configured cell for an index path, made once and reused.
class ExpanderViewDataSource {
 public:
  virtual ~ExpanderViewDataSource() = default;
  virtual int NumberOfCellsForIndex(const IndexPath& index, ExpanderView* expander) = 0;
  virtual ExpanderViewCell* CellForExpanderView(ExpanderView* expander, const IndexPath& index) = 0;
};

// The panel's owner: what was tapped, and the rows that stop showing install times.
class ExpanderViewDelegate {
 public:
  virtual ~ExpanderViewDelegate() = default;
  virtual void ExpanderViewDidSelectCell(ExpanderView* expander, ExpanderViewCell* cell) = 0;
  virtual void ExpanderViewButtonTapped(ExpanderView* expander, UIEventButton* button,
                                        ExpanderViewCell* cell) = 0;
  virtual void ExpanderViewUnityTapped(Component* sender) = 0;
  // The cell may be null when none is stored for a child of a closed row.
  virtual void ExpanderViewRemoveInstallUpdate(ExpanderView* expander, ExpanderViewCell* cell) = 0;
};

class ExpanderView : public UIJUVScrollView,
                     public ExpanderViewCellDelegate,
                     public ExpanderViewCellDataSource {
 public:
  COMPONENT_CLONE(ExpanderView)
  // The opened row's height in world space once the spring has settled, and the spring.
  static constexpr float kOpenedRowWorldY = 0.75f;
  static constexpr float kSpringStrength = 8.0f;

  Handle<UITable> cellTable;
  // Non-owning; the panel's owner outlives the panel.
  ExpanderViewDelegate* expanderViewDelegate = nullptr;
  ExpanderViewDataSource* expanderViewDataSource = nullptr;
  Handle<UIView> CurrentHeaderView;
  Handle<UIView> CurrentFooterView;
  Handle<ExpanderViewCell> CellShowingDetail;
  bool IsAnimating = false;
  Vector3 panelStartPosition;
  Vector4 panelStartClipRegion;
  bool needsLayout = false;
  int layoutPassCount = 0;
  bool IsOpen = false;
  bool ShouldResetTable = false;

  // Replaces the scroll view's start-up: no drag hook, the cell table and the panel's start.
  void Awake() override;
  void LayoutSubviews() override;
  using UIJUVScrollView::Initialize;
  void Initialize() override {}
  void Dealloc() {}
  void RemapReferences(const ObjectMap& map) override;

  // Cells by index path, compared by value; the empty path names no cell and stores nothing.
  ExpanderViewCell* CellForIndex(const IndexPath& index) const;
  void AddCellForIndex(const IndexPath& index, ExpanderViewCell* cell);
  size_t StoredCellCount() const { return cells_.size(); }

  // ---- The cells' interfaces ----
  void ExpanderViewCellTapped(ExpanderViewCell* cell) override;
  void ButtonTappedOnExpanderViewCell(UIEventButton* button, ExpanderViewCell* cell) override;
  void OnUnity(Component* sender) override;
  int NumberOfChildrenForIndex(const std::vector<int>& index) override;
  ExpanderViewCell* ChildCellForIndex(const std::vector<int>& index) override;

  void ExpandChildrenForCell(ExpanderViewCell* cell);
  void CollapseChildrenForCell(ExpanderViewCell* cell, bool animated);
  void CollapseAllAnimated(bool animated);
  // Depth first, every descendant of the cell whose children are expanded.
  void AddExpandedChildrenOfCell(ExpanderViewCell* cell, std::vector<ExpanderViewCell*>& into);
  void HeaderViewTappedForCell(ExpanderViewCell* cell);
  void RemoveInstallUpdateForExpanderViewCell(ExpanderViewCell* cell);
  // Asks the owner to reconfigure every stored part, kit, paint and tyre-and-wheel row.
  void RefreshPartCells();

  void SetHeaderView(UIView* view);
  void SetFooterView(UIView* view);
  UIView* HeaderView() const { return CurrentHeaderView.Get(); }
  UIView* FooterView() const { return CurrentFooterView.Get(); }

 private:
  int CountFor(const IndexPath& index);
  ExpanderViewCell* AskCell(const IndexPath& index);
  void RaiseNeedsLayout();
  // Opens or closes a row with children (animated close); false for a row without any.
  bool Toggle(ExpanderViewCell* cell, bool playSound);
  void ExpansionFinished(const Handle<ExpanderViewCell>& opened);
  void CollapseFinished(const Handle<ExpanderViewCell>& closed,
                        const std::vector<Handle<ExpanderViewCell>>& finish);
  void EnableScrolling(bool enabled);

  std::map<IndexPath, Handle<ExpanderViewCell>> cells_;
};
