// The dyno graph from a small array worked out by hand: power copies, scales, points, axes, two
// vertices per sample and the line widths; the growth over two seconds of virtual time, its
// restart, an inactive graph drawing at once, and bad arrays (none, all zero, not finite, longer).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/line_renderer.h"
#include "engine/ui/ui_widget.h"
#include "garage/screen/dyno_graph.h"

namespace {

struct DynoFixture {
  Engine engine;
  GameObject* object = GameObject::Create("DynoGraph");
  DynoGraph* graph = nullptr;
  LineRenderer* lines[4] = {};

  DynoFixture() {
    object->transform()->localScale = {2, 3, 1};
    graph = object->AddComponent<DynoGraph>();
    const char* names[4] = {"CurrentTorque", "NewTorque", "CurrentPower", "NewPower"};
    for (int i = 0; i < 4; ++i) {
      GameObject* child = GameObject::Create(names[i]);
      child->transform()->SetParent(object->transform(), false);
      lines[i] = child->AddComponent<LineRenderer>();
    }
    graph->currentTorqueLine = ObjectMap::HandleOf(lines[0]);
    graph->newTorqueLine = ObjectMap::HandleOf(lines[1]);
    graph->currentPowerLine = ObjectMap::HandleOf(lines[2]);
    graph->newPowerLine = ObjectMap::HandleOf(lines[3]);
    for (Handle<UIWidget>* axis : {&graph->xAxisWidget, &graph->yAxisWidget}) {
      GameObject* child = GameObject::Create("Axis");
      child->transform()->SetParent(object->transform(), false);
      *axis = ObjectMap::HandleOf(child->AddComponent<UIWidget>());
    }
    engine.RunFrame();  // Start
  }
  LineRenderer* currentTorque() { return lines[0]; }
  LineRenderer* newTorque() { return lines[1]; }
  LineRenderer* currentPower() { return lines[2]; }
  LineRenderer* newPower() { return lines[3]; }
};

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

bool AllFinite(const LineRenderer& line) {
  for (const Vector3& v : line.positions()) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
  }
  return true;
}

TEST(DynoGraphTest, DrawsASmallArrayAsWorkedOutByHand) {
  DynoFixture f;
  for (LineRenderer* line : f.lines) {
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_FLOAT_EQ(line->startWidth, 4.5f);  // 1.5 x the lossy y scale
    EXPECT_FLOAT_EQ(line->endWidth, 4.5f);
  }
  const std::vector<double> torque = {0, 100, 200, 100};
  f.graph->PopulateDynoGraphData(torque, torque);
  ASSERT_EQ(f.graph->currentPower.size(), 4u);
  EXPECT_EQ(f.graph->currentPower[0], 0.0);
  EXPECT_NEAR(f.graph->currentPower[1], 100 * 100 * 0.00019040366, 1e-6);
  EXPECT_NEAR(f.graph->currentPower[2], 200 * 200 * 0.00019040366, 1e-5);
  EXPECT_EQ(f.graph->currentTorque, torque);
  ASSERT_TRUE(f.graph->torqueSpline);
  EXPECT_EQ(f.currentTorque()->vertexCount(), 0);  // populating draws nothing

  f.graph->SetAvailableArea({410, 210}, false);
  EXPECT_FLOAT_EQ(f.graph->xScale, 1.0f);  // (410 - 10) / (4 x 100)
  EXPECT_FLOAT_EQ(f.graph->yScale, 1.0f);  // (210 - 10) / 200
  const std::vector<Vector3> points = f.graph->GetAdjustedPositions(f.graph->currentPower);
  ASSERT_EQ(points.size(), 4u);
  ExpectNear(points[0], {5, 5, 1.25f});
  ExpectNear(points[1], {105, 6, 1.25f});  // 1.904 hp snaps to 1
  ExpectNear(points[2], {205, 12, 1.25f});
  ExpectNear(points[3], {305, 10, 1.25f});
  // Two x ticks (4 / 4 + 1) of 11.2 units, 20 y ticks.
  EXPECT_EQ(f.graph->xAxisWidget->width(), 22);
  EXPECT_NEAR(f.graph->xAxisWidget->transform()->localScale.x, 410 / 22.4f, 1e-3f);
  EXPECT_EQ(f.graph->yAxisWidget->width(), 224);
  EXPECT_NEAR(f.graph->yAxisWidget->transform()->localScale.x, 210 / 224.0f, 1e-4f);
  for (LineRenderer* line : f.lines) {
    EXPECT_EQ(line->vertexCount(), 8);
    EXPECT_TRUE(AllFinite(*line));
  }
  ExpectNear(f.currentTorque()->GetPosition(0), {5, 5, 1.25f});
  ExpectNear(f.currentTorque()->GetPosition(1), {5, 5, 1.25f});  // offset 0 again
  EXPECT_EQ(f.newTorque()->positions(), f.currentTorque()->positions());

  f.graph->ClearLines();
  EXPECT_EQ(f.currentTorque()->vertexCount(), 0);
  EXPECT_EQ(f.newTorque()->vertexCount(), 0);
  EXPECT_EQ(f.currentPower()->vertexCount(), 8);  // the power lines stay
}

TEST(DynoGraphTest, UpdatedGraphsGrowOverTwoSecondsAndRestart) {
  DynoFixture f;
  f.graph->PopulateDynoGraphData({0, 100, 200, 100}, {0, 120, 220, 150});
  f.graph->SetAvailableArea({410, 230}, false);
  const std::vector<Vector3> finalTorque = f.newTorque()->positions();

  f.graph->SetAvailableArea({410, 230}, true);
  EXPECT_EQ(f.currentTorque()->vertexCount(), 8);  // the base graphs draw at once
  EXPECT_EQ(f.newTorque()->vertexCount(), 1);
  EXPECT_EQ(f.newPower()->vertexCount(), 1);
  f.engine.RunFrame(0.25);  // one vertex per 2 / 8 s
  EXPECT_EQ(f.newTorque()->vertexCount(), 2);
  f.engine.RunFrame(0.25);
  EXPECT_EQ(f.newTorque()->vertexCount(), 3);

  f.graph->SetAvailableArea({410, 230}, true);  // restarts from the first vertex
  EXPECT_EQ(f.newTorque()->vertexCount(), 1);
  for (int i = 0; i < 7; ++i) f.engine.RunFrame(0.25);
  EXPECT_EQ(f.newTorque()->vertexCount(), 8);
  EXPECT_EQ(f.newTorque()->positions(), finalTorque);
  f.engine.RunFrame(0.25);
  EXPECT_EQ(f.newTorque()->vertexCount(), 8);
}

TEST(DynoGraphTest, AnInactiveGraphDrawsAtOnce) {
  DynoFixture f;
  f.graph->PopulateDynoGraphData({0, 100, 200}, {0, 100, 250});
  f.object->SetActive(false);
  f.graph->SetAvailableArea({310, 260}, true);
  EXPECT_EQ(f.newTorque()->vertexCount(), 6);
  EXPECT_EQ(f.newPower()->vertexCount(), 6);
}

TEST(DynoGraphTest, BadArraysGiveANeutralGraph) {
  DynoFixture f;
  // Nothing to draw: the area stays.
  f.graph->SetAvailableArea({500, 500}, false);
  EXPECT_EQ(f.graph->availableWidth, 100.0f);
  f.graph->PopulateDynoGraphData({}, {0, 10});
  f.graph->SetAvailableArea({500, 500}, false);
  EXPECT_EQ(f.graph->availableWidth, 100.0f);
  EXPECT_EQ(f.currentTorque()->vertexCount(), 0);

  // All zero: the curves lie on the margin, no vertex is NaN.
  f.graph->PopulateDynoGraphData({0, 0, 0}, {0, 0, 0});
  f.graph->SetAvailableArea({310, 210}, false);
  EXPECT_EQ(f.graph->yScale, 0.0f);
  for (LineRenderer* line : f.lines) {
    EXPECT_EQ(line->vertexCount(), 6);
    EXPECT_TRUE(AllFinite(*line));
  }

  // A longer new array widens the range of both curves; values that are not finite read as 0.
  const double inf = std::numeric_limits<double>::infinity();
  f.graph->PopulateDynoGraphData({0, std::nan(""), 100}, {0, 50, 100, inf, 100});
  f.graph->SetAvailableArea({510, 110}, false);
  EXPECT_FLOAT_EQ(f.graph->xScale, 1.0f);  // (510 - 10) / (5 x 100)
  EXPECT_EQ(f.currentTorque()->vertexCount(), 6);
  EXPECT_EQ(f.newTorque()->vertexCount(), 10);
  for (LineRenderer* line : f.lines) EXPECT_TRUE(AllFinite(*line));

  // Over 101 values: the first 101 are kept.
  f.graph->PopulateDynoGraphData(std::vector<double>(150, 80.0), {});
  EXPECT_EQ(f.graph->currentTorque.size(), 101u);
  f.graph->SetAvailableArea({1020, 300}, false);
  EXPECT_EQ(f.currentTorque()->vertexCount(), 202);
  EXPECT_EQ(f.newTorque()->vertexCount(), 0);
}

}  // namespace
