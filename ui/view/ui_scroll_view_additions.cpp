/*
 * Answers where a scroll view's content sits and attaches callbacks that can be taken off again.
 * Both edge tests go through Measure, which puts the panel's clip rectangle and the content's
 * corners into one space, and then compare the axis chosen by the view's movement. The hooks are
 * function objects carrying an owner and slot beside the handler, which is how Remove recognises
 * them inside the view's std::function lists.
 */
#include "ui/view/ui_scroll_view_additions.h"

#include <algorithm>
#include <vector>

#include "engine/ui/ui_panel.h"

namespace {

// The owner is only compared by address and never dereferenced.
struct DraggingHook {
  const void* owner;
  int slot;
  std::function<void(Vector2)> handler;
  void operator()(Vector2 delta) const { handler(delta); }
};

struct DragFinishedHook {
  const void* owner;
  int slot;
  std::function<void()> handler;
  void operator()() const { handler(); }
};

template <class Hook, class List>
void Remove(List& list, const void* owner, int slot) {
  std::erase_if(list, [&](const auto& fn) {
    // target() gives null for a callable of another type, so callbacks that others put in the list
    // are kept.
    const Hook* hook = fn.template target<Hook>();
    return hook && hook->owner == owner && hook->slot == slot;
  });
}

struct Edges {
  float left, right, top, bottom;
  Vector3 contentMin, contentMax;  // in the panel parent's space
  Vector3 constrain;
};

// The panel's visible edges and the content's corners, both in the space of the panel's parent,
// and the offset that would bring the content back inside.
bool Measure(const UIScrollView* view, Edges& out) {
  const UIPanel* panel = view ? view->panel() : nullptr;
  if (!panel) return false;
  const Bounds b = view->bounds();
  out.constrain = panel->CalculateConstrainOffset({b.min().x, b.min().y}, {b.max().x, b.max().y});
  const Transform* pt = panel->transform();
  const Vector3 p = pt->localPosition;
  const Vector2 o = panel->clipOffset;
  const Vector4 r = panel->baseClipRegion;
  // The region holds its centre in x and y and its size in z and w: at position and offset 0, a
  // centre x of 10 and width of 200 give edges -90 and 110.
  out.left = p.x + o.x + r.x - r.z / 2.0f;
  out.right = p.x + o.x + r.x + r.z / 2.0f;
  out.top = p.y + o.y + r.y + r.w / 2.0f;
  out.bottom = p.y + o.y + r.y - r.w / 2.0f;
  const Transform* parent = pt->parent();
  const Transform* content = view->transform();
  auto toParent = [&](Vector3 local) {
    const Vector3 world = content->TransformPoint(local);
    // A panel without a parent has its local position in world space already.
    return parent ? parent->InverseTransformPoint(world) : world;
  };
  out.contentMin = toParent(b.min());
  out.contentMax = toParent(b.max());
  return true;
}

bool Vertical(const UIScrollView* view) { return view->movement == UIScrollView::Movement::Vertical; }

}  // namespace

void ClearDragEvents(UIScrollView* scrollView) {
  if (!scrollView) return;
  scrollView->onDragFinished.clear();
  scrollView->onDragging.clear();
}

bool AtBeginningOfScrollView(const UIScrollView* scrollView) {
  Edges e{};
  if (!Measure(scrollView, e)) return false;
  if (Vertical(scrollView)) {
    // With the top edge at 300, content reaching up to 304 counts as at the beginning (299 <=
    // 300), while 306 does not (301 > 300).
    return e.constrain.y > 0.0f || e.contentMax.y - kScrollViewEdgeTolerance <= e.top;
  }
  return e.constrain.x < 0.0f || e.contentMin.x + kScrollViewEdgeTolerance >= e.left;
}

bool AtEndOfScrollView(const UIScrollView* scrollView) {
  Edges e{};
  if (!Measure(scrollView, e)) return false;
  if (Vertical(scrollView)) {
    return e.constrain.y < 0.0f || e.contentMin.y + kScrollViewEdgeTolerance >= e.bottom;
  }
  return e.constrain.x > 0.0f || e.contentMax.x - kScrollViewEdgeTolerance <= e.right;
}

void HookScrollViewDragging(UIScrollView* scrollView, const void* owner, int slot,
                            std::function<void(Vector2)> handler) {
  // An empty handler returns before the removal, so an earlier hook under the same owner and slot
  // stays in place.
  if (!scrollView || !handler) return;
  Remove<DraggingHook>(scrollView->onDragging, owner, slot);
  scrollView->onDragging.push_back(DraggingHook{owner, slot, std::move(handler)});
}

void HookScrollViewDragFinished(UIScrollView* scrollView, const void* owner, int slot,
                                std::function<void()> handler) {
  if (!scrollView || !handler) return;
  Remove<DragFinishedHook>(scrollView->onDragFinished, owner, slot);
  scrollView->onDragFinished.push_back(DragFinishedHook{owner, slot, std::move(handler)});
}

void UnhookScrollView(UIScrollView* scrollView, const void* owner, int slot) {
  if (!scrollView) return;
  Remove<DraggingHook>(scrollView->onDragging, owner, slot);
  Remove<DragFinishedHook>(scrollView->onDragFinished, owner, slot);
}
