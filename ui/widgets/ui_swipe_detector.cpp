/*
 * Turns one drag movement into at most one callback: the horizontal branch returns even when its
 * callback is unset, so a movement passing both thresholds never reaches the vertical test.
 */
#include "ui/widgets/ui_swipe_detector.h"

#include <cmath>

namespace {
void Raise(const std::function<void()>& callback) {
  if (callback) callback();
}
}  // namespace

void UISwipeDetector::OnDrag(Vector2 delta) {
  if (horizontalThreshold > 0.0f && std::abs(delta.x) >= horizontalThreshold) {
    Raise(delta.x >= 0.0f ? onSwipeRight : onSwipeLeft);
    return;
  }
  if (verticalThreshold > 0.0f && std::abs(delta.y) >= verticalThreshold) {
    Raise(delta.y >= 0.0f ? onSwipeUp : onSwipeDown);
  }
}
