/*
 * Sizes and fills the central views of the upgrade screen for body parts, performance parts and
 * wheels. Sizes come in as floats, are cleaned by Extent and become whole numbers before they
 * reach a splitter or a widget. The wheel view keeps a pool of size cells: a setup reuses or adds
 * cells with the grid hidden, and the next Update shows and arranges the grid. A tap on a cell
 * goes out through the callback, and the marks change when OnWheelSizeSlected is called with the
 * chosen size.
 */
#include "garage/screen/upgrade_main_views.h"

#include <cmath>
#include <string>

#include "engine/resources.h"
#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/juv_log.h"
#include "garage/screen/dyno_graph.h"
#include "garage/screen/upgrade_view_texts.h"
#include "ui/view/index_names.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_splitter_view.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using UIUtilities::SetActive;

// A size given to a view: negative or not a number reads as 0, with a warning.
float Extent(float value, const char* view) {
  // NaN needs its own test: a comparison with it is false, so it would pass the sign check and
  // reach the integer conversion.
  if (std::isnan(value) || value < 0.0f) {
    JUVLog::Warning(std::string(view) + ": a size of " + std::to_string(value) + " reads as 0");
    return 0.0f;
  }
  return value;
}

}  // namespace

// ---- Body-part main view ----------------------------------------------------------------------

void VCGarageUpgradeCarPartMainViewBehavior::UpdateSize(float width, float /*height*/,
                                                        bool animated) {
  // The height passed in is ignored; this view is kHeight tall at any width.
  const int w = Mathf::ToIntClamped(Extent(width, "VCGarageUpgradeCarPartMainViewBehavior"));
  if (UISplitterView* s = splitter.Get()) s->UpdateSize(w, kHeight, animated);
}

void VCGarageUpgradeCarPartMainViewBehavior::RemapReferences(const ObjectMap& map) {
  splitter = map.Map(splitter);
}

// ---- Part main view ---------------------------------------------------------------------------

GameObject* VCGarageUpgradePartMainViewBehavior::SplitterChild(size_t index) const {
  // Null stands for a missing splitter, an index past its children or a child that has gone.
  const UISplitterView* s = splitter.Get();
  if (!s || index >= s->childViews.size()) return nullptr;
  const UISplitterChildView* child = s->childViews[index].Get();
  return child ? child->gameObject() : nullptr;
}

void VCGarageUpgradePartMainViewBehavior::UpdateSize(float width, float height, bool animated) {
  const char* view = "VCGarageUpgradePartMainViewBehavior";
  const int w = Mathf::ToIntClamped(Extent(width, view));
  const int h = Mathf::ToIntClamped(Extent(height, view));
  UISplitterView* s = splitter.Get();
  if (!s) {
    JUVLog::Warning("VCGarageUpgradePartMainViewBehavior: no splitter; the view keeps its size");
    return;
  }
  // The splitter goes first, because the graph's area is read from its second child below.
  s->UpdateSize(w, h, animated);
  const UISplitterChildView* second = s->childViews.size() > 1 ? s->childViews[1].Get() : nullptr;
  DynoGraph* graph = dynoGraph.Get();
  if (!second || !graph) return;
  // The inset is taken off each side length, and a child smaller than kDynoInset gives 0 and not a
  // negative area.
  const float areaWidth =
      std::max(0.0f, static_cast<float>(second->GetSplitterChildWidth()) - kDynoInset);
  const float areaHeight =
      std::max(0.0f, static_cast<float>(second->GetSplitterChildHeight()) - kDynoInset);
  graph->SetAvailableArea({areaWidth, areaHeight}, !animated);
}

// The stats are anchored to the second splitter child while the graph's container shows, and to
// the first when it does not. So active gives child 1, inactive with keepContainer child 1, and
// inactive without it child 0. With active set, keepContainer has no effect.
void VCGarageUpgradePartMainViewBehavior::ToggleDynoGraphActive(bool active, bool keepContainer) {
  DynoGraph* graph = dynoGraph.Get();
  Transform* parent = graph ? graph->transform()->parent() : nullptr;
  UIAnchor* anchor = statsAnchor.Get();
  auto pointAnchorAt = [anchor](GameObject* child) {
    // A child that could not be found sets an empty container; the anchor does not stay on the
    // former one.
    if (anchor) anchor->container = ObjectMap::HandleOf(child);
  };
  if (active) {
    SetActive(parent, true);
    SetActive(graph, true);
    pointAnchorAt(SplitterChild(1));
    return;
  }
  SetActive(graph, false);
  // The container alone: the toolkit's activation would show the graph again.
  if (parent) parent->gameObject()->SetActive(keepContainer);
  pointAnchorAt(SplitterChild(keepContainer ? 1 : 0));
}

void VCGarageUpgradePartMainViewBehavior::ToggleBottomThreeStats(bool on) {
  for (const Handle<GameObject>& stats : bottomStats) SetActive(stats, on);
}

void VCGarageUpgradePartMainViewBehavior::RemapReferences(const ObjectMap& map) {
  dynoGraph = map.Map(dynoGraph);
  dynoGraphTransform = map.Map(dynoGraphTransform);
  statsAnchor = map.Map(statsAnchor);
  splitter = map.Map(splitter);
  for (Handle<GameObject>& stats : bottomStats) stats = map.Map(stats);
}

// ---- Wheel main view --------------------------------------------------------------------------

GameObject* VCGarageWheelMainViewBehavior::SizeCellResource() {
  // The handle itself is tested, so a load that failed is tried again at the next call.
  if (!sizeCellResource_) {
    sizeCellResource_ =
        ObjectMap::HandleOf(Resources::Load(std::string(UpgradeViewTexts::WheelSizeCellPrefab)));
  }
  return sizeCellResource_.Get();
}

// Cells are reused by position. With three cells in the pool, two sizes fill cells 0 and 1 and
// hide cell 2; four sizes then show all three again and add one. The selected mark is not touched
// here, so OnWheelSizeSlected has to follow to mark the current size.
void VCGarageWheelMainViewBehavior::SetUpWithWheelSizes(const std::vector<int32_t>& sizes,
                                                        OnWheelSizeSelected onSelected) {
  UIGrid* grid = sizeGrid.Get();
  // Hidden while its cells change; Update shows it again when it arranges them.
  SetActive(grid, false);
  size_t count = sizes.size();
  if (count > kMaxSizes) {
    JUVLog::Warning("VCGarageWheelMainViewBehavior: " + std::to_string(count) +
                    " wheel sizes; the view shows the first " + std::to_string(kMaxSizes));
    count = kMaxSizes;
  }
  // Cells destroyed elsewhere are removed first, so the pool has no gaps and the unchecked Get
  // below finds a live cell.
  std::erase_if(sizeCells, [](const Handle<VCGarageUpgradeWheelSizeCell>& c) { return !c; });
  size_t shown = 0;
  for (; shown < count; ++shown) {
    if (sizeCells.size() < shown + 1) {
      GameObject* prefab = SizeCellResource();
      GameObject* object = prefab && grid ? NGUITools::AddChild(grid->gameObject(), prefab) : nullptr;
      auto* cell = object ? object->GetComponent<VCGarageUpgradeWheelSizeCell>() : nullptr;
      if (!cell) {
        JUVLog::Warning(grid ? "VCGarageWheelMainViewBehavior: no wheel-size cell prefab; the "
                               "view shows fewer sizes"
                             : "VCGarageWheelMainViewBehavior: no size grid; the view shows "
                               "no sizes");
        if (object) GameObject::Destroy(object);
        // shown now counts the cells that were filled, and the loop after this one hides whatever
        // lies beyond it.
        break;
      }
      sizeCells.push_back(ObjectMap::HandleOf(cell));
    }
    VCGarageUpgradeWheelSizeCell* cell = sizeCells[shown].Get();
    cell->gameObject()->SetName(IndexObjectName(static_cast<int>(shown)));
    // A reused cell may have been hidden as surplus by an earlier, shorter list.
    SetActive(cell, true);
    cell->Setup(sizes[shown], onSelected);
  }
  for (size_t i = shown; i < sizeCells.size(); ++i) SetActive(sizeCells[i], false);
  // Set for an empty list too, so the grid becomes active again without visible cells.
  needsReposition = true;
}

void VCGarageWheelMainViewBehavior::Update() {
  if (!needsReposition) return;
  // Cleared before the grid is looked up: without a grid the request is dropped and not repeated
  // every frame.
  needsReposition = false;
  UIGrid* grid = sizeGrid.Get();
  if (!grid) return;
  // The grid alone: the toolkit's activation would show the hidden surplus cells again.
  grid->gameObject()->SetActive(true);
  grid->Reposition();
}

// Each live cell is compared, hidden ones included, so the former choice loses its mark in the
// same pass. A size that no cell has clears every mark.
void VCGarageWheelMainViewBehavior::OnWheelSizeSlected(int32_t size) {
  for (const Handle<VCGarageUpgradeWheelSizeCell>& handle : sizeCells) {
    if (VCGarageUpgradeWheelSizeCell* cell = handle.Get())
      cell->SetCellSelected(cell->GetCellSize() == size);
  }
}

void VCGarageWheelMainViewBehavior::UpdateSize(float width, float height, bool animated) {
  const char* view = "VCGarageWheelMainViewBehavior";
  const int w = Mathf::ToIntClamped(Extent(width, view));
  const int h = Mathf::ToIntClamped(Extent(height, view));
  UIWidget* widget = mainViewWidget.Get();
  if (!widget) return;
  // Without animation the widget has its new size on return; otherwise the tween below brings it
  // to the same whole-number width and height over kResizeSeconds.
  if (!animated) {
    UIUtilities::SetWidgetDimensions(widget, w, h);
    return;
  }
  UIView::AnimateWithDurationScale(
      kResizeSeconds, 0.0f, UITweenMethod::Linear,
      AnimateTransformArg(widget->transform(),
                          {static_cast<float>(w), static_cast<float>(h), 0.0f}),
      nullptr);
}

void VCGarageWheelMainViewBehavior::RemapReferences(const ObjectMap& map) {
  mainViewWidget = map.Map(mainViewWidget);
  sizeGrid = map.Map(sizeGrid);
  // The pool is emptied and not mapped, so a copy adds cells of its own at its first setup.
  sizeCells.clear();
  sizeCellResource_ = {};
}

// ---- Wheel-size cell --------------------------------------------------------------------------

void VCGarageUpgradeWheelSizeCell::Start() {
  UIEventButton* button = sizeButton.Get();
  if (!button) {
    JUVLog::Warning("VCGarageUpgradeWheelSizeCell: the cell has no button; it cannot be tapped");
    return;
  }
  // Removing the old token keeps a second Start from reporting one tap twice.
  button->OnClickCallback.Remove(clickToken_);
  // A handle in place of this lets a late click find null once the cell is gone.
  const Handle<Component> self = handle();
  clickToken_ = button->OnClickCallback.Add([self](UIEventButton* sender) {
    if (auto* cell = dynamic_cast<VCGarageUpgradeWheelSizeCell*>(self.Get()))
      cell->OnCellClicked(sender);
  });
}

// Serves new and reused cells alike, replacing the size, the callback and the label; a size of 18
// reads "18" followed by the suffix.
void VCGarageUpgradeWheelSizeCell::Setup(
    int32_t wheelSize, VCGarageWheelMainViewBehavior::OnWheelSizeSelected callback) {
  size = wheelSize;
  onSelected = std::move(callback);
  if (UILabel* label = sizeLabel.Get())
    label->SetText(std::to_string(size) + std::string(UpgradeViewTexts::WheelSizeSuffix));
}

void VCGarageUpgradeWheelSizeCell::SetCellSelected(bool selected) {
  UIUtilities::ChangeSpriteName(
      background.Get(), std::string(selected ? UpgradeViewTexts::SelectedCellSprite : UpgradeViewTexts::UnselectedCellSprite));
}

// Reports the size and leaves the cell's own look alone; without a callback the tap does nothing.
void VCGarageUpgradeWheelSizeCell::OnCellClicked(UIEventButton* /*sender*/) {
  if (onSelected) onSelected(size);
}

void VCGarageUpgradeWheelSizeCell::RemapReferences(const ObjectMap& map) {
  sizeLabel = map.Map(sizeLabel);
  background = map.Map(background);
  sizeButton = map.Map(sizeButton);
  // The callback and the token were given to the source cell; a copy waits for its own Setup and
  // Start.
  onSelected = nullptr;
  clickToken_ = 0;
}
