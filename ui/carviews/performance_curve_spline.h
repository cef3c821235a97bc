// The smooth curve the performance graph draws through, as the view layer needs it: points in,
// then a walk along the built curve by distance. The scene layer owns the spline kinds and
// installs the maker at start-up; until then no curve can be made and the graph shows its grid
// and no curves. Main thread only.
#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "foundation/slot_installation.h"

// Implemented by a component on the graph's object.
class PerformanceCurveSpline {
 public:
  virtual ~PerformanceCurveSpline() = default;
  virtual void RemoveAllPoints() = 0;
  virtual void AppendPoint(Vector3 point) = 0;
  virtual void Build() = 0;
  // The positions of a forward walk from the start of the built curve: the position, then a move
  // by step, `iterations` times. A walk that reaches the end of the curve reports the end once
  // and stops there, since every later position would be the same.
  virtual void WalkForward(float step, int iterations, std::vector<Vector3>& positions) const = 0;
};

class PerformanceCurveSplineMaker {
 public:
  virtual ~PerformanceCurveSplineMaker() = default;
  // Adds the curve's component to the object and returns it; null when none can be made.
  virtual PerformanceCurveSpline* AddCurveSpline(GameObject& object) = 0;

  // The installed maker, or null.
  static PerformanceCurveSplineMaker* Get() { return Installed(); }
  [[nodiscard]] static SlotInstallation<PerformanceCurveSplineMaker> InstallScoped(
      PerformanceCurveSplineMaker& maker) {
    return SlotInstallation<PerformanceCurveSplineMaker>(Installed(), maker);
  }

 private:
  static PerformanceCurveSplineMaker*& Installed() {
    static PerformanceCurveSplineMaker* maker = nullptr;
    return maker;
  }
};
