/*
 * Draws the held spline as joined gizmo lines.
 */
#include "scene/splines/spline_components.h"

#include "engine/gizmos.h"

void SplineComponent::DrawGizmos(Color colour) {
  const BaseSpline& spline = HeldSpline();
  // Building a UniSpline with under two points clears its segments without a new build number;
  // this check keeps old cached points undrawn.
  if (spline.GetSegmentCount() < 1) return;
  if (spline.BuildNum() != drawnBuildNum_) {
    drawPoints_ = spline.GenerateDrawPoints(16);
    drawnBuildNum_ = spline.BuildNum();
  }
  if (drawPoints_.empty()) return;
  Gizmos::SetMatrix(transform()->localToWorldMatrix());
  Gizmos::SetColor(colour);
  for (size_t i = 0; i + 1 < drawPoints_.size(); ++i)
    Gizmos::DrawLine(drawPoints_[i], drawPoints_[i + 1]);
}
