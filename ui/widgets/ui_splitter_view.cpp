/*
 * Hands a width out to the live, active children one after another; UpdateSize rebuilds its
 * working list from the handles on each call, so a hidden or destroyed child drops out at the next
 * one.
 */
#include "ui/widgets/ui_splitter_view.h"

#include <algorithm>

#include "engine/ui/ui_widget.h"
#include "ui/view/ui_animation.h"

int UISplitterChildView::GetSplitterChildWidth() const {
  const UIWidget* w = widget.Get();
  return w ? w->width() : 0;
}

int UISplitterChildView::GetSplitterChildHeight() const {
  const UIWidget* w = widget.Get();
  return w ? w->height() : 0;
}

void UISplitterChildView::SetSplitterChildWidth(int w) {
  if (UIWidget* x = widget.Get()) x->SetDimensions(static_cast<float>(w), static_cast<float>(x->height()));
}

void UISplitterView::UpdateSize(int width, int height, bool animated) {
  std::vector<UISplitterChildView*> children;
  for (const auto& h : childViews) {
    if (UISplitterChildView* c = h.Get()) children.push_back(c);
  }
  // The sort is stable, so children with equal minimums keep their childViews order; childViews
  // itself is not reordered.
  std::stable_sort(children.begin(), children.end(), [](const UISplitterChildView* a, const UISplitterChildView* b) {
    return a->minimumWidth > b->minimumWidth;
  });
  std::erase_if(children, [](const UISplitterChildView* c) { return !c->gameObject()->activeInHierarchy(); });
  int remaining = width;
  const int count = static_cast<int>(children.size());
  for (int i = 0; i < count; ++i) {
    UISplitterChildView* child = children[static_cast<size_t>(i)];
    // Width 300 with minimums 200, 50 and 50: the first takes max(200, 100) = 200, then 100 / 2 =
    // 50 and 50 / 1 = 50. The last child divides by 1 and so takes up the rounding; with no
    // children the loop body never divides.
    const int w = std::max(child->minimumWidth, remaining / (count - i));
    child->SetSplitterChildWidth(w);
    UIWidget* widget = child->widget.Get();
    if (widget) widget->SetHeight(static_cast<float>(height));
    if (animated && widget) {
      UIView::AnimateWithDurationScale(kAnimationSeconds, 0.0f, UITweenMethod::Linear,
                                       AnimateTransformArg(widget->transform(),
                                                           {static_cast<float>(w), static_cast<float>(height), 0}),
                                       nullptr);
    } else if (widget) {
      widget->SetWidth(static_cast<float>(w));
    }
    remaining -= w;
  }
}

void UISplitterView::RemapReferences(const ObjectMap& map) {
  for (auto& c : childViews) c = map.Map(c);
}
