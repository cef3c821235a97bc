// What the game adds to the toolkit's scroll view: clearing its drag callbacks, telling whether
// the content sits at its beginning or end (within 5 units, or pulled past it), and hooks in its
// dragging and drag-finished lists that their owner can remove again. Main thread only.
#pragma once

#include <functional>

#include "engine/math.h"
#include "engine/ui/ui_scroll_view.h"

// How far from an edge the content still counts as at it (UI units).
inline constexpr float kScrollViewEdgeTolerance = 5.0f;

// Drops every drag-finished and dragging callback of the view.
void ClearDragEvents(UIScrollView* scrollView);
// Vertical views (movement 1) test y, the others x. False for a missing view or panel.
bool AtBeginningOfScrollView(const UIScrollView* scrollView);
bool AtEndOfScrollView(const UIScrollView* scrollView);

// Hooks known by (owner, slot): adding again first removes the earlier one, so a handler is never
// hooked twice; removing a hook that is not there does nothing.
void HookScrollViewDragging(UIScrollView* scrollView, const void* owner, int slot,
                            std::function<void(Vector2)> handler);
void HookScrollViewDragFinished(UIScrollView* scrollView, const void* owner, int slot,
                                std::function<void()> handler);
void UnhookScrollView(UIScrollView* scrollView, const void* owner, int slot);
