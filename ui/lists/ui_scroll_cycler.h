// UIScrollCycler: a list of any length in a toolkit scroll view, shown with a small fixed pool of
// item views (about twice the visible length plus one, at most 51). As the content is dragged,
// the item that has left the panel on one side moves to the other end and is configured for the
// next data index; views are made only when the pool is made. The list asks its data source for
// the number of items, for new empty item views and to fill a view for an index; it lays the
// pool out and pages in the engine's late update, and may show a header view in front of item 0.
// Vertical scroll views lay items out top to bottom, all others left to right. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_widget.h"

class UIPanel;

class IUIScrollCyclerDataSource {
 public:
  virtual ~IUIScrollCyclerDataSource() = default;
  virtual int NumberOfViews() = 0;
  // A new item view; the list parents it under its container.
  virtual Transform* CreateView() = 0;
  virtual void ConfigureViewAtIndex(int index, Transform* view) = 0;
};

class UIScrollCycler : public Component {
 public:
  // One view of the pool (or the header) and its widget bounds, measured relative to its own
  // transform.
  class UIScrollCyclerItem {
   public:
    explicit UIScrollCyclerItem(Transform* view);
    Transform* transform() const;
    GameObject* gameObject() const { return object_.Get(); }
    void UpdateBounds();
    const Bounds& GetBounds() const { return bounds_; }
    // Corners in the parent's space, optionally pushed out by a spacing.
    Vector3 GetCornerPosition(UIPivot pivot, Vector2 spacing = {}) const;
    Vector3 GetTopCornerPosition() const { return GetCornerPosition(UIPivot::Top); }
    Vector3 GetBottomCornerPosition() const { return GetCornerPosition(UIPivot::Bottom); }
    Vector3 GetLeftCornerPosition() const { return GetCornerPosition(UIPivot::Left); }
    Vector3 GetRightCornerPosition() const { return GetCornerPosition(UIPivot::Right); }
    Vector3 GetCenterPosition() const { return GetCornerPosition(UIPivot::Center); }
    Vector3 GetWorldCornerPosition(UIPivot pivot, Vector2 spacing = {}) const;

   private:
    Handle<GameObject> object_;
    Bounds bounds_;
  };
  using Item = UIScrollCyclerItem;

  // The item container's name (docs/protocol.md).
  static constexpr const char* kItemContainerName = "ItemContainer";
  // More items are never made.
  static constexpr int kMaxPoolSize = 51;

  COMPONENT_CLONE(UIScrollCycler)
  IUIScrollCyclerDataSource* DataSourceDelegate = nullptr;
  // Gap added between neighbouring items.
  Vector2 itemSpacing;
  // The container's x is set so that the first view's left edge is 1 unit in.
  bool alignFirstView = false;

  // ---- Virtual operations.
  virtual void ScrollToIndex(int index);
  virtual void CleanUp();
  virtual void MakeViewsFitOnRefresh(int poolIndex);
  virtual void RefreshCycler();
  virtual void CalculateScrollPositions();
  virtual void InitializeManagedViewAlignment();
  virtual void InitializeManagedViews();
  virtual void ResetScrollView();
  virtual void CreateManagedView();
  virtual void CreateManagedViews();
  virtual void ConfigureView(int index, Item& item);
  virtual Transform* CreateView();
  virtual int NumberOfViews();
  virtual void SetFrontAndBackMarkers();
  virtual void PositionRelativeTo(Item& item, const Item& anchor, UIPivot pivot);
  virtual void PageViewsToTheFront();
  virtual bool CanPageToTheFront();
  virtual void PageViewsToTheBack();
  virtual bool CanPageToTheBack();
  void LateUpdate() override;
  virtual void SetPanelBaseClipRegion(Vector4 region);
  virtual void SetPanelDimensions(Vector2 size, bool keepMinEdges);
  virtual void SetPanelDimensions(Vector2 size);
  virtual void Initialize();

  // ---- Non-virtual operations.
  void Start() override;
  void RemapReferences(const ObjectMap& map) override;
  void ReloadData();
  UIScrollView* GetScrollView() const { return scrollView_.Get(); }
  // Null forgets the header.
  void SetCustomFrontView(Transform* view);
  std::vector<Transform*> GetVisibleViews() const;
  bool IsIndexConfigured(int index) const;
  // Null outside the pool.
  Transform* GetViewForManagedIndex(int poolIndex) const;
  Transform* GetViewForConfiguredIndex(int index) const;
  void SetToIndex(int index);
  Vector3 GetScrollerFrontCorner() const { return frontCorner_; }
  Vector3 GetScrollerBackCorner() const { return backCorner_; }

  // ---- State, for screens and tests.
  int poolSize() const { return static_cast<int>(pool_.items.size()); }
  int firstConfiguredIndex() const { return firstConfiguredIndex_; }
  int numberOfViews() const { return numberOfViews_; }
  int frontMarkerIndex() const { return frontMarkerIndex_; }
  int backMarkerIndex() const { return backMarkerIndex_; }
  bool alignmentPending() const { return alignmentPending_; }
  Transform* itemContainer() const;
  std::string DumpState() const override;

 protected:
  // Pool items, markers and the header belong to one list: a copy of the component starts
  // without them.
  struct Pool {
    Pool() = default;
    Pool(const Pool&) {}
    Pool& operator=(const Pool&) {
      items.clear();
      front = back = nullptr;
      custom.reset();
      return *this;
    }
    std::vector<std::unique_ptr<Item>> items;
    Item* front = nullptr;
    Item* back = nullptr;
    std::unique_ptr<Item> custom;
  };

  bool Vertical() const;
  UIPanel* Panel() const;
  // The data source's count; a negative answer is an error and counts as none.
  int CountViews();
  // Wraps a new view as the last pool item under the container, named after its position; null
  // (with an error) when the view is missing.
  Item* AddPoolItem(Transform* view);
  // Item `index` of the pool, or the header, or null.
  Item* PoolItem(int index) const;
  // Destroys the pool made so far after a failure.
  void AbandonPool();
  void SetCustomFrontViewActive(bool active);
  void UpdateScrollBars();
  // One pass of paging, repeated while the list can page that way: the first item goes after
  // the last (or the last before the first), on the given pivot's side. Its view is configured
  // for its new index before or after it is placed, or never (the same views rotate); it is
  // then re-measured, the markers are chosen again and the scroll bars updated. With
  // `header`, the header view hides as item 0 leaves and shows as it returns.
  enum class Reconfigure { Never, BeforePlacing, AfterPlacing };
  void PageToTheBack(Reconfigure how, UIPivot after, bool header);
  void PageToTheFront(Reconfigure how, UIPivot before, bool header);
  bool MarkerVisible(const Item* marker) const;
  // Places the first n pool items one after the other on the pivot's side (Bottom: after),
  // item 0 beside the header or at zero; re-measuring each first when asked.
  void LayOutPool(int n, UIPivot pivot, bool remeasure);

  Handle<UIScrollView> scrollView_;
  Pool pool_;
  Handle<GameObject> container_;
  Vector3 initialScrollPosition_;
  bool positionCaptured_ = false;
  Vector4 initialClipRegion_;
  bool clipCaptured_ = false;
  Vector3 frontCorner_;
  Vector3 backCorner_;
  Item* frontMarker() const { return pool_.front; }
  Item* backMarker() const { return pool_.back; }
  int frontMarkerIndex_ = -1;
  int backMarkerIndex_ = -1;
  int firstConfiguredIndex_ = 0;
  int numberOfViews_ = 0;
  bool alignmentPending_ = false;
};
