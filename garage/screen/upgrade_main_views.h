// The main views of the upgrade screen: the body-part view (a splitter of fixed height), the part
// view of parts, kits and tyres (a splitter whose second child holds the dyno graph and the
// stats), and the wheel view with its pooled wheel-size cells laid out in a grid at the next
// update after a change. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/game_object.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/ui_event_button.h"

class DynoGraph;
class UIAnchor;
class UIGrid;
class UILabel;
class UISplitterView;
class UISprite;
class UIWidget;
class VCGarageUpgradeWheelSizeCell;

class VCGarageUpgradeCarPartMainViewBehavior : public UIView {
 public:
  COMPONENT_CLONE(VCGarageUpgradeCarPartMainViewBehavior)
  // The body-part view is this high whatever height it is given.
  static constexpr int kHeight = 80;

  Handle<UISplitterView> splitter;

  // A width that is negative or not a number reads as 0 (with a warning).
  void UpdateSize(float width, float height, bool animated);
  void RemapReferences(const ObjectMap& map) override;
};

class VCGarageUpgradePartMainViewBehavior : public UIView {
 public:
  COMPONENT_CLONE(VCGarageUpgradePartMainViewBehavior)
  // The dyno graph fills the splitter's second child less this much in each direction.
  static constexpr float kDynoInset = 15.0f;

  Handle<DynoGraph> dynoGraph;
  Handle<GameObject> dynoGraphTransform;
  Handle<UIAnchor> statsAnchor;
  Handle<UISplitterView> splitter;
  Handle<GameObject> bottomStats[2];

  // Resizes the splitter, then the graph: its new curves grow when the resize is immediate and
  // are drawn at once when it is animated.
  void UpdateSize(float width, float height, bool animated);
  void ToggleDynoGraphActive(bool active) { ToggleDynoGraphActive(active, false); }
  void ToggleDynoGraphActive(bool active, bool keepContainer);
  void ToggleBottomThreeStats(bool on);
  void RemapReferences(const ObjectMap& map) override;

 private:
  // The game object of the splitter's child, or null.
  GameObject* SplitterChild(size_t index) const;
};

class VCGarageWheelMainViewBehavior : public UIView {
 public:
  COMPONENT_CLONE(VCGarageWheelMainViewBehavior)
  using OnWheelSizeSelected = std::function<void(int32_t size)>;
  static constexpr float kResizeSeconds = 0.2f;
  // A list longer than this is cut (with a warning).
  static constexpr size_t kMaxSizes = 64;

  Handle<UIWidget> mainViewWidget;
  Handle<UIGrid> sizeGrid;
  std::vector<Handle<VCGarageUpgradeWheelSizeCell>> sizeCells;
  bool needsReposition = false;

  // The size-cell prefab, loaded on first use and kept; null (with a warning) when there is none.
  GameObject* SizeCellResource();

  // One shown cell per size, in order, made only when the pool has too few; the rest hidden.
  void SetUpWithWheelSizes(const std::vector<int32_t>& sizes, OnWheelSizeSelected onSelected);
  void Update() override;
  // Selects the cells of that size and unselects the others.
  void OnWheelSizeSlected(int32_t size);
  void UpdateSize(float width, float height, bool animated);
  void RemapReferences(const ObjectMap& map) override;

 private:
  Handle<GameObject> sizeCellResource_;
};

class VCGarageUpgradeWheelSizeCell : public Component {
 public:
  COMPONENT_CLONE(VCGarageUpgradeWheelSizeCell)
  Handle<UILabel> sizeLabel;
  Handle<UISprite> background;
  Handle<UIEventButton> sizeButton;
  VCGarageWheelMainViewBehavior::OnWheelSizeSelected onSelected;
  int32_t size = 0;

  void Start() override;
  void Setup(int32_t size, VCGarageWheelMainViewBehavior::OnWheelSizeSelected onSelected);
  int32_t GetCellSize() const { return size; }
  void SetCellSelected(bool selected);
  void OnCellClicked(UIEventButton* sender);
  void RemapReferences(const ObjectMap& map) override;
  std::string DumpState() const override { return "size=" + std::to_string(size); }

 private:
  UIEventButtonEvent::Token clickToken_ = 0;
};
