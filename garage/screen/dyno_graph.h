// DynoGraph: the engine-dyno chart of the upgrade screen's main view. It draws the torque and the
// power of the car now (the base graphs) and with the selected item (the updated graphs) as
// smooth lines through the samples, in the graph's local space; the updated graphs can grow from
// left to right over two seconds. Main thread only.
#pragma once

#include <deque>
#include <vector>

#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/line_renderer.h"
#include "engine/math.h"
#include "engine/ui/ui_widget.h"
#include "scene/splines/base_spline.h"
#include "scene/splines/spline_components.h"

class DynoGraph : public Component {
 public:
  COMPONENT_CLONE(DynoGraph)

  // One growth animation: the spline the line follows, its points and the line.
  struct DynoGraphAnimParams {
    DynoGraphAnimParams(Handle<LineRenderer> line, Handle<UniSplineComponent> spline,
                        std::vector<Vector3> points)
        : spline(std::move(spline)), points(std::move(points)), line(std::move(line)) {}
    Handle<UniSplineComponent> spline;
    std::vector<Vector3> points;
    Handle<LineRenderer> line;
  };

  // Torque in lb-ft times rpm gives horsepower through this factor (1 / 5252 in single precision).
  static constexpr float kPowerFactor = 0.00019040366f;
  // Samples above this count are ignored (one per 100 rpm up to 10000 rpm).
  static constexpr size_t kMaxSamples = 101;
  static constexpr float kGrowthSeconds = 2.0f;

  void Start() override;
  void RemapReferences(const ObjectMap& map) override;

  // Keeps both dyno arrays and derives their power curves; draws nothing.
  void PopulateDynoGraphData(const std::vector<double>& current, const std::vector<double>& next);
  // Sets the drawing area and draws everything; nothing while there is no current array.
  void SetAvailableArea(Vector2 size, bool animated);
  void DrawAxis(int32_t xTicks, int32_t yTicks);
  std::vector<Vector3> GetAdjustedPositions(const std::vector<double>& values) const;
  void DrawBaseGraphs();
  void DrawUpdatedGraphs() { DrawUpdatedGraphs(true); }
  void DrawUpdatedGraphs(bool animated);
  static BaseSpline::SplineIterator GetSplineIterator(UniSpline& spline,
                                                      const std::vector<Vector3>& points);
  static void DrawLine(LineRenderer* line, UniSpline& spline, const std::vector<Vector3>& points);
  Coroutine DrawLineAnimated(DynoGraphAnimParams params);
  void ClearLines();
  void StopAnimCoroutines();

  Handle<UIWidget> xAxisWidget;
  Handle<UIWidget> yAxisWidget;
  Handle<LineRenderer> currentTorqueLine;
  Handle<LineRenderer> newTorqueLine;
  Handle<LineRenderer> currentPowerLine;
  Handle<LineRenderer> newPowerLine;
  std::vector<double> currentTorque;
  std::vector<double> newTorque;
  std::vector<double> currentPower;
  std::vector<double> newPower;
  Handle<UniSplineComponent> torqueSpline;
  Handle<UniSplineComponent> powerSpline;
  std::deque<CoroutineRef> animCoroutines;
  float xScale = 0.0f;
  float yScale = 0.0f;
  float availableWidth = 100.0f;
  float availableHeight = 100.0f;

 private:
  void DrawNow(LineRenderer* line, UniSplineComponent* spline, const std::vector<double>& values);
};
