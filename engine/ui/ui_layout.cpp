/*
 * Lays out the children of a table or grid by writing their local positions. Start and Reposition
 * lay out at once, while Update does so only when repositionNow is set. Both layouts take their
 * children from GetChildList, which filters before it sorts, place them row by row or line by
 * line, and end in Finished, which counts the pass and runs the callbacks.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/dump_format.h"
#include "engine/log.h"
#include "engine/ui/ui_widget.h"

std::vector<Transform*> UILayoutGroup::GetChildList() const {
  std::vector<Transform*> list;
  for (Transform* child : transform()->children()) {
    if (child->gameObject()->destroyed()) continue;
    if (hideInactive && !child->gameObject()->activeSelf()) continue;
    list.push_back(child);
  }
  switch (sorting) {
    case UISorting::None: break;
    case UISorting::Alphabetic:
      // Stable, so children with equal names keep their order under the parent; the other sorts do
      // the same.
      std::stable_sort(list.begin(), list.end(), [](const Transform* a, const Transform* b) {
        return a->gameObject()->name() < b->gameObject()->name();
      });
      break;
    case UISorting::Horizontal:
      std::stable_sort(list.begin(), list.end(), [](const Transform* a, const Transform* b) {
        return a->localPosition.x < b->localPosition.x;
      });
      break;
    case UISorting::Vertical:
      std::stable_sort(list.begin(), list.end(), [](const Transform* a, const Transform* b) {
        // Greater y comes first, so the list runs from top to bottom.
        return a->localPosition.y > b->localPosition.y;
      });
      break;
    case UISorting::Custom:
      // Without a callback the children stay in transform order.
      if (onCustomSort) std::stable_sort(list.begin(), list.end(), onCustomSort);
      break;
  }
  return list;
}

void UILayoutGroup::Update() {
  if (!repositionNow) return;
  // Cleared before the layout, so a callback that sets it again gets another pass in a later
  // update.
  repositionNow = false;
  Reposition();
}

void UILayoutGroup::Finished() {
  ++repositions;
  // Iterates over a copy, since a callback may add or remove entries in onReposition.
  const auto callbacks = onReposition;
  for (const auto& c : callbacks) {
    if (c) c();
  }
}

void UITable::Reposition() {
  const std::vector<Transform*> children = GetChildList();
  // At least 1, because the row count and cell indices divide by it even when there are no
  // children. With 7 children and 3 columns, (7 + 2) / 3 gives 3 rows.
  const size_t perRow = columns > 0 ? static_cast<size_t>(columns) : std::max<size_t>(1, children.size());
  const size_t rows = children.empty() ? 0 : (children.size() + perRow - 1) / perRow;
  std::vector<Bounds> bounds;
  bounds.reserve(children.size());
  std::vector<float> columnWidth(perRow, 0.0f), rowHeight(rows, 0.0f);
  for (size_t i = 0; i < children.size(); ++i) {
    // The child's bounds in the table's space, less its own position: its extent about its origin.
    Bounds b = NGUIMath::CalculateRelativeWidgetBounds(children[i], children[i]);
    const Vector3 s = children[i]->localScale;
    b.SetMinMax(Vector3::Scale(b.min(), s), Vector3::Scale(b.max(), s));
    bounds.push_back(b);
    columnWidth[i % perRow] = std::max(columnWidth[i % perRow], std::fabs(b.size().x));
    rowHeight[i / perRow] = std::max(rowHeight[i / perRow], std::fabs(b.size().y));
  }
  float y = 0.0f;
  for (size_t row = 0; row < rows; ++row) {
    float x = 0.0f;
    for (size_t column = 0; column < perRow; ++column) {
      const size_t i = row * perRow + column;
      if (i >= children.size()) break;
      const Bounds& b = bounds[i];
      Vector3 p = children[i]->localPosition;
      // Subtracting the minimum puts the child's left edge, not its origin, at the padding. A
      // child spanning -50 to 50 with padding 5 goes to x = 55 in the first column; if it is the
      // widest there, the next column starts at 110.
      p.x = x + padding.x - b.min().x;
      p.y = direction == Direction::Down ? -(y + padding.y) - b.max().y : y + padding.y - b.min().y;
      children[i]->localPosition = p;
      x += columnWidth[column] + padding.x * 2.0f;
    }
    y += rowHeight[row] + padding.y * 2.0f;
  }
  Finished();
}

std::string UITable::DumpState() const {
  return "columns=" + std::to_string(columns) + " padding=" + DumpFormat::Vec(padding) +
         " repositions=" + std::to_string(repositions);
}

void UIGrid::Reposition() {
  if (!(cellWidth > 0.0f) || !(cellHeight > 0.0f)) {
    Debug::LogWarning("UIGrid '" + gameObject()->name() + "' has a zero or invalid cell size");
  }
  // A NaN or infinite cell size counts as 0, which keeps the positions finite; zero and negative
  // sizes are used as they are.
  auto size = [](float v) { return std::isfinite(v) ? v : 0.0f; };
  const float w = size(cellWidth), h = size(cellHeight);
  int x = 0, y = 0;
  for (Transform* child : GetChildList()) {
    Vector3 p = child->localPosition;
    if (arrangement == Arrangement::Horizontal) {
      p.x = w * static_cast<float>(x);
      p.y = -h * static_cast<float>(y);
    } else {
      p.x = w * static_cast<float>(y);
      p.y = -h * static_cast<float>(x);
    }
    child->localPosition = p;
    // x counts cells along a line and y counts lines; the vertical arrangement swaps their axes.
    // With maxPerLine 3 the fourth child gets x = 0, y = 1.
    if (++x >= maxPerLine && maxPerLine > 0) {
      x = 0;
      ++y;
    }
  }
  Finished();
}

std::string UIGrid::DumpState() const {
  return "cell=" + DumpFormat::Number(cellWidth) + "x" + DumpFormat::Number(cellHeight) +
         " perLine=" + std::to_string(maxPerLine) + " repositions=" + std::to_string(repositions);
}
