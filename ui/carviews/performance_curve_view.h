// PerformanceCurveView: the torque and horsepower graph of the garage and dealership screens.
// The curves are drawn into two 256 x 256 textures shared by every graph of the run: the base
// graph (half-transparent curves over a grid of ticks) and the comparison graph, which a clipping
// panel reveals from left to right over 2 s. Torque tables hold one value per 100 rpm from 0 rpm;
// horsepower = torque x rpm / 5252. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/color.h"
#include "engine/math.h"
#include "engine/texture.h"
#include "ui/view/ui_view.h"

class PerformanceCurveSpline;
class TweenPanelClipping;
class UIPanel;
class UITexture;

class PerformanceCurveView : public UIView {
 public:
  COMPONENT_CLONE(PerformanceCurveView)

  static constexpr int kTextureSize = 256;
  static constexpr int kMargin = 5;
  static constexpr float kPlotRange = 246.0f;
  static constexpr int kWidgetWidth = 386;
  static constexpr int kWidgetHeight = 312;
  static constexpr float kRevealSeconds = 2.0f;
  static constexpr double kRpmPerEntry = 100.0;
  static constexpr double kHorsepowerDivisor = 5252.0;
  static constexpr Color kBaseTorqueColor{0.3f, 0.3f, 1.0f, 0.5f};
  static constexpr Color kBaseHorsepowerColor{1.0f, 1.0f, 0.0f, 0.5f};
  static constexpr Color kCompareTorqueColor{0.3f, 0.3f, 1.0f, 1.0f};
  static constexpr Color kCompareHorsepowerColor{1.0f, 1.0f, 0.0f, 1.0f};
  // Logged texts (docs/protocol.md).
  static constexpr const char* kNoRangeWarning =
      "PerformanceCurveView: the torque tables give no rpm or value range; the scales are 0";
  static constexpr const char* kOutsideWriteError =
      "PerformanceCurveView: a grid tick lies outside the graph image and is skipped: ";
  static constexpr const char* kNoSplineError =
      "PerformanceCurveView: no curve spline can be made; the curve is not drawn";

  Handle<UITexture> BaseGraphWidget;
  Handle<UITexture> CompareGraphWidget;
  Handle<UIPanel> RevealPanel;
  Handle<TweenPanelClipping> RevealTween;
  std::vector<double> CompareTorque;
  std::vector<double> CompareHorsepower;
  int PointCount = 0;
  float MaxRpm = 0.0f;
  float MaxValue = 0.0f;
  float XScale = 0.0f;
  float YScale = 0.0f;
  float SamplesPerPoint = 256.0f;

  // Shared by every graph of the run.
  static std::shared_ptr<Texture2D> BaseGraphTexture;
  static std::shared_ptr<Texture2D> CompareGraphTexture;
  static std::unique_ptr<std::vector<Color>> GraphPixels;
  static constexpr Color GridColor = Color::white();

  // Non-finite torque values count as 0.
  void SetBaseTorqueData(const std::vector<double>& baseTorque, const std::vector<double>& compareTorque);
  void AnimateGraph();
  void DrawBaseGraph();
  void DrawCurveOnGraph(Texture2D* texture, const std::vector<double>& values, float xScale, float yScale,
                        Color colour);
  static void ClearCachedTextures();
  void Awake() override {}

  // The base horsepower of the last SetBaseTorqueData, for tests.
  const std::vector<double>& baseHorsepower() const { return baseHorsepower_; }
  const std::vector<double>& baseTorque() const { return baseTorque_; }

  // Torque to horsepower, entry by entry.
  static std::vector<double> HorsepowerFromTorque(const std::vector<double>& torque);

 private:
  PerformanceCurveSpline* CurveSpline();
  static void DrawTicks(std::vector<Color>& pixels, int pointCount, float xScale);

  std::vector<double> baseTorque_;
  std::vector<double> baseHorsepower_;
  Handle<Component> curveSpline_;
  std::vector<Vector3> walk_;
};
