/*
 * Turns two torque arrays into four curves and draws them with line renderers.
 * PopulateDynoGraphData must come first: it cleans the samples, derives power and adds the
 * splines. SetAvailableArea then computes one scale for all curves and draws the axes, the base
 * graphs and the updated graphs, the latter at once or through coroutines. Current and new curves
 * share one spline per quantity, which is rebuilt for each drawing, so the finished vertices live
 * in the line renderers and the order of drawing matters.
 */
#include "garage/screen/dyno_graph.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/juv_log.h"

namespace {

// Both growth animations run under this one name, and StopAnimCoroutines stops them by it.
constexpr const char* kAnimName = "DrawLineAnimated";

// The samples the graph uses: the first 101, with values that are not finite read as 0.
std::vector<double> Samples(const std::vector<double>& values, const char* which) {
  std::vector<double> kept(values.begin(),
                           values.begin() + static_cast<std::ptrdiff_t>(
                                                std::min(values.size(), DynoGraph::kMaxSamples)));
  if (values.size() > DynoGraph::kMaxSamples) {
    JUVLog::Warning(std::string("Dyno graph: the ") + which + " array has " +
                    std::to_string(values.size()) + " values; the graph keeps the first 101");
  }
  // One NaN or infinity would otherwise spread into the power curve, the common scale and the
  // points.
  for (double& value : kept) {
    if (!std::isfinite(value)) {
      JUVLog::Warning(std::string("Dyno graph: a value of the ") + which +
                      " array is not finite; it reads as 0");
      value = 0;
    }
  }
  return kept;
}

std::vector<double> Power(const std::vector<double>& torque) {
  std::vector<double> power = torque;
  float rpm = 0.0f;
  for (double& value : power) {
    // The index gives the speed, 100 rpm per sample, so the first power is 0. A torque of 300 at
    // index 50 (5000 rpm) gives 300 * 5000 * 0.00019040366, about 285.6.
    value *= rpm * DynoGraph::kPowerFactor;
    rpm += 100.0f;
  }
  return power;
}

float Highest(const std::vector<double>& values) {
  float highest = 0.0f;
  for (size_t i = 0; i < values.size(); ++i) {
    const float value = static_cast<float>(values[i]);
    // The first value is taken as it is, so an array of negative values yields a negative result;
    // an empty one yields 0.
    if (i == 0 || value > highest) highest = value;
  }
  return highest;
}

}  // namespace

void DynoGraph::Start() {
  // The width follows the world scale: at a scale of 0.5 the lines are 0.75 wide.
  const float width = 1.5f * transform()->lossyScale().y;
  for (LineRenderer* line :
       {currentTorqueLine.Get(), newTorqueLine.Get(), currentPowerLine.Get(), newPowerLine.Get()}) {
    if (!line) continue;
    line->useWorldSpace = false;
    line->SetWidth(width, width);
  }
}

void DynoGraph::RemapReferences(const ObjectMap& map) {
  xAxisWidget = map.Map(xAxisWidget);
  yAxisWidget = map.Map(yAxisWidget);
  currentTorqueLine = map.Map(currentTorqueLine);
  newTorqueLine = map.Map(newTorqueLine);
  currentPowerLine = map.Map(currentPowerLine);
  newPowerLine = map.Map(newPowerLine);
  torqueSpline = map.Map(torqueSpline);
  powerSpline = map.Map(powerSpline);
  // The copied entries stand for animations of the source graph, not of this one.
  animCoroutines.clear();
}

void DynoGraph::PopulateDynoGraphData(const std::vector<double>& current,
                                      const std::vector<double>& next) {
  currentTorque = Samples(current, "current");
  newTorque = Samples(next, "new");
  currentPower = Power(currentTorque);
  newPower = Power(newTorque);
  // The splines are added on the first call and reused later.
  if (!torqueSpline || !powerSpline) {
    torqueSpline = ObjectMap::HandleOf(gameObject()->AddComponent<UniSplineComponent>());
    powerSpline = ObjectMap::HandleOf(gameObject()->AddComponent<UniSplineComponent>());
  }
}

void DynoGraph::SetAvailableArea(Vector2 size, bool animated) {
  // Past this check the sample count is at least 1, so the division for xScale cannot be by zero.
  if (currentTorque.empty()) return;
  availableWidth = size.x;
  availableHeight = size.y;
  const size_t n = std::max(currentTorque.size(), newTorque.size());
  // The 10 leaves a margin of 5 on both sides. With a width of 510 and 20 samples the scale is 500
  // / 2000 = 0.25, and the last sample, at 1900 rpm, lands at 475 + 5 = 480.
  xScale = (availableWidth - 10.0f) / (static_cast<float>(n) * 100.0f);
  const float m = std::max(
      {Highest(currentTorque), Highest(newTorque), Highest(currentPower), Highest(newPower)});
  // Finite doubles can still become infinite when narrowed to float, hence the second test.
  if (m > 0.0f && std::isfinite(m)) {
    yScale = (availableHeight - 10.0f) / m;
  } else {
    JUVLog::Warning("Dyno graph: no value above 0; the curves lie on the margin");
    yScale = 0.0f;
  }
  DrawAxis(static_cast<int32_t>(n / 4 + 1), 20);
  // Must precede the updated graphs, since both use the same splines. Calling it alone during a
  // growth animation would rebuild the spline that animation is following.
  DrawBaseGraphs();
  DrawUpdatedGraphs(animated);
}

void DynoGraph::DrawAxis(int32_t xTicks, int32_t yTicks) {
  const float xLength = static_cast<float>(xTicks / 5.0 * 56.0);
  const float yLength = static_cast<float>(yTicks / 5.0 * 56.0);
  if (UIWidget* x = xAxisWidget.Get()) {
    x->SetWidth(xLength);
    Vector3& scale = x->transform()->localScale;
    // The scale cancels the chosen width, so the axis spans the available width for any tick
    // count: 26 ticks give 291.2 before scaling.
    scale.x = xLength > 0 ? availableWidth / xLength : 0.0f;
  }
  if (UIWidget* y = yAxisWidget.Get()) {
    y->SetWidth(yLength);
    Vector3& scale = y->transform()->localScale;
    // This axis also has its length along its local x, so the height goes into scale.x: 20 ticks
    // give 224, and a height of 336 gives 1.5.
    scale.x = yLength > 0 ? availableHeight / yLength : 0.0f;
  }
}

std::vector<Vector3> DynoGraph::GetAdjustedPositions(const std::vector<double>& values) const {
  std::vector<Vector3> points;
  points.reserve(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    const float x = static_cast<float>(i * 100) * xScale;
    const float y = static_cast<float>(values[i]) * yScale;
    // The 5 is the left and bottom margin, matching the 10 taken off in SetAvailableArea.
    points.push_back({static_cast<float>(Mathf::ToIntClamped(x)) + 5.0f,
                      static_cast<float>(Mathf::ToIntClamped(y)) + 5.0f, 1.25f});
  }
  return points;
}

BaseSpline::SplineIterator DynoGraph::GetSplineIterator(UniSpline& spline,
                                                        const std::vector<Vector3>& points) {
  // Old points must go first, or the new curve would continue the previous one.
  spline.RemoveAllPoints();
  for (const Vector3& point : points) spline.AppendPoint(point);
  spline.Build();
  return spline.GetIterator();
}

void DynoGraph::DrawLine(LineRenderer* line, UniSpline& spline,
                         const std::vector<Vector3>& points) {
  if (!line) return;
  BaseSpline::SplineIterator iterator = GetSplineIterator(spline, points);
  // Two vertices per sample, so 101 samples give 202. No samples give 0, which empties the line
  // and skips the division.
  const int32_t count = static_cast<int32_t>(points.size() * 2);
  const float step = count > 0 ? spline.Length() / static_cast<float>(count) : 0.0f;
  line->SetVertexCount(count);
  float offset = 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    line->SetPosition(i, iterator.GetPosition());
    iterator.SetOffset(offset);
    offset += step;
  }
}

void DynoGraph::DrawNow(LineRenderer* line, UniSplineComponent* spline,
                        const std::vector<double>& values) {
  if (!spline) return;
  DrawLine(line, spline->Spline(), GetAdjustedPositions(values));
}

void DynoGraph::DrawBaseGraphs() {
  DrawNow(currentTorqueLine.Get(), torqueSpline.Get(), currentTorque);
  DrawNow(currentPowerLine.Get(), powerSpline.Get(), currentPower);
}

void DynoGraph::DrawUpdatedGraphs(bool animated) {
  // A running animation would otherwise keep writing to the same lines and following a spline that
  // is about to be rebuilt.
  StopAnimCoroutines();
  // An inactive object cannot run coroutines, so its curves are drawn at once.
  if (animated && gameObject()->activeInHierarchy()) {
    animCoroutines.push_back(StartCoroutine(
        DrawLineAnimated({newTorqueLine, torqueSpline, GetAdjustedPositions(newTorque)}),
        kAnimName));
    animCoroutines.push_back(StartCoroutine(
        DrawLineAnimated({newPowerLine, powerSpline, GetAdjustedPositions(newPower)}), kAnimName));
    return;
  }
  DrawNow(newTorqueLine.Get(), torqueSpline.Get(), newTorque);
  DrawNow(newPowerLine.Get(), powerSpline.Get(), newPower);
}

// The parameters are taken by value because the coroutine outlives the call that starts it.
Coroutine DynoGraph::DrawLineAnimated(DynoGraphAnimParams params) {
  UniSplineComponent* spline = params.spline.Get();
  if (!spline || !params.line) co_return;
  BaseSpline::SplineIterator iterator = GetSplineIterator(spline->Spline(), params.points);
  const int32_t count = static_cast<int32_t>(params.points.size() * 2);
  if (count == 0) {
    params.line->SetVertexCount(0);
    co_return;
  }
  const float step = spline->Spline().Length() / static_cast<float>(count);
  // Spreads the growth over two seconds whatever the sample count: 202 vertices wait about 0.0099
  // s each.
  const double wait = kGrowthSeconds / static_cast<float>(count);
  params.line->SetVertexCount(0);
  float offset = 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    // Looked up again at each step, as the line can be destroyed during a wait.
    LineRenderer* line = params.line.Get();
    if (!line) co_return;
    // The count grows first so that index i exists when its position is set.
    line->SetVertexCount(i + 1);
    line->SetPosition(i, iterator.GetPosition());
    iterator.SetOffset(offset);
    offset += step;
    co_await WaitForSeconds(wait);
  }
}

void DynoGraph::StopAnimCoroutines() {
  // The entries serve only as a count, one stop by name for each animation started, finished ones
  // included.
  while (!animCoroutines.empty()) {
    animCoroutines.pop_front();
    StopCoroutine(kAnimName);
  }
}

void DynoGraph::ClearLines() {
  // Stopped first, or the next animation step would give the new torque line vertices again.
  StopAnimCoroutines();
  if (LineRenderer* line = currentTorqueLine.Get()) line->SetVertexCount(0);
  if (LineRenderer* line = newTorqueLine.Get()) line->SetVertexCount(0);
}
