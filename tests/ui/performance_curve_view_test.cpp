// The performance graph's scales, grid ticks, curve points and reveal, with a straight-line
// stand-in for the scene's spline (the drawn curve through the real spline is compared with its
// golden image in the scene tests).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/ui/ui_handles.h"
#include "ui/carviews/performance_curve_spline.h"
#include "ui/carviews/performance_curve_view.h"
#include "ui/view/panel_tweens.h"

namespace {

// Straight segments between the points, walked by distance; remembers every point list built.
class PolylineSpline : public Component, public PerformanceCurveSpline {
 public:
  void RemoveAllPoints() override { points.clear(); }
  void AppendPoint(Vector3 point) override { points.push_back(point); }
  void Build() override { built.push_back(points); }
  void WalkForward(float step, int iterations, std::vector<Vector3>& positions) const override {
    positions.clear();
    float offset = 0.0f;
    for (int i = 0; i < iterations; ++i) {
      positions.push_back(At(offset));
      offset += step;
    }
  }
  Vector3 At(float distance) const {
    if (points.empty()) return {};
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      const Vector3 d = points[i + 1] - points[i];
      const float length = d.magnitude();
      if (distance <= length && length > 0) return points[i] + d * (distance / length);
      distance -= length;
    }
    return points.back();
  }
  std::vector<Vector3> points;
  std::vector<std::vector<Vector3>> built;
};

class PolylineMaker : public PerformanceCurveSplineMaker {
 public:
  PerformanceCurveSpline* AddCurveSpline(GameObject& object) override {
    ++made;
    return object.AddComponent<PolylineSpline>();
  }
  int made = 0;
};

class PerformanceCurveTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    PerformanceCurveView::ClearCachedTextures();
    GameObject* o = Child(root, "Graph");
    view = o->AddComponent<PerformanceCurveView>();
    base = Child(o, "Base")->AddComponent<UITexture>();
    GameObject* reveal = Child(o, "Reveal");
    panel = reveal->AddComponent<UIPanel>();
    panel->clipping = UIClipping::SoftClip;
    panel->baseClipRegion = {193, 156, 386, 312};
    compare = Child(reveal, "Compare")->AddComponent<UITexture>();
    view->BaseGraphWidget = H(base);
    view->CompareGraphWidget = H(compare);
    view->RevealPanel = H(panel);
  }
  PolylineSpline* spline() const { return view->gameObject()->GetComponent<PolylineSpline>(); }
  static Color32 Pixel(const Texture2D& t, int x, int y) { return t.GetPixel(x, y); }
  static std::vector<double> Flat(size_t n, double v) { return std::vector<double>(n, v); }

  PolylineMaker maker;
  SlotInstallation<PerformanceCurveSplineMaker> installation = PerformanceCurveSplineMaker::InstallScoped(maker);
  PerformanceCurveView* view = nullptr;
  UITexture* base = nullptr;
  UITexture* compare = nullptr;
  UIPanel* panel = nullptr;
};

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kClear{0, 0, 0, 0};

TEST_F(PerformanceCurveTest, SeventyOneEntriesGiveSevenThousandRpmAndTicksEveryTwoHundred) {
  // Torque 100 flat: horsepower peaks at 100 x 7000 / 5252 = 133.3, so the value axis ends at 140.
  view->SetBaseTorqueData(Flat(71, 100.0), {});
  EXPECT_EQ(view->PointCount, 71);
  EXPECT_FLOAT_EQ(view->MaxRpm, 7000.0f);
  EXPECT_FLOAT_EQ(view->XScale, 246.0f / 7000.0f);
  EXPECT_FLOAT_EQ(view->YScale, 246.0f / 140.0f);
  EXPECT_NEAR(view->MaxValue, 100.0 * 7000.0 / 5252.0, 1e-3);

  const Texture2D& grid = *PerformanceCurveView::CompareGraphTexture;  // the grid, no curves yet
  for (int k = 0; k <= 35; ++k) {
    SCOPED_TRACE("rpm tick " + std::to_string(k));
    const int x = static_cast<int>(static_cast<float>(k) * 200.0f * view->XScale) + 5;
    const int height = k % 5 == 0 ? 6 : 2;
    for (int y = 0; y < 8; ++y) EXPECT_EQ(Pixel(grid, x, y), y < height ? kWhite : kClear) << "row " << y;
  }
  EXPECT_EQ(Pixel(grid, 251, 5), kWhite) << "tick 35 (7000 rpm) is a long one at the end of the plot range";
  EXPECT_EQ(Pixel(grid, 252, 0), kClear);
  // Value ticks from the top edge down, with the rpm spacing (7.03 rows); i = 0 lies above the image.
  for (int i = 1; i < 40; ++i) {
    const int y = static_cast<int>(256.0f - static_cast<float>(i) * 200.0f * view->XScale) + 5;
    if (y <= 0 || y >= 256) continue;
    const int length = i % 5 == 0 ? 6 : 2;
    for (int x = 0; x < 8; ++x) {
      if (x == 5 && y < 6) continue;  // the first rpm tick
      EXPECT_EQ(Pixel(grid, x, y), x < length ? kWhite : kClear) << "i " << i << " x " << x;
    }
  }
}

TEST_F(PerformanceCurveTest, ValueAxisTopAndTheLongerListSetTheScales) {
  struct Case {
    const char* name;
    std::vector<double> base, compare;
    int points;
    float maxValue, top;
  } cases[] = {
      {"maximum 347 gives 350", {10, 347, 20}, {}, 3, 347.0f, 350.0f},
      {"a round maximum stays", {340, 0}, {}, 2, 340.0f, 340.0f},
      {"compare longer", {50, 60}, {50, 60, 70, 80, 90}, 5, 90.0f, 90.0f},
      // Compare horsepower at entry 60: 300 x 6000 / 5252 = 342.7.
      {"horsepower above torque", Flat(2, 10), Flat(61, 300), 61, 300.0f * 6000.0f / 5252.0f, 350.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->SetBaseTorqueData(c.base, c.compare);
    EXPECT_EQ(view->PointCount, c.points);
    EXPECT_FLOAT_EQ(view->MaxRpm, static_cast<float>((c.points - 1) * 100));
    EXPECT_NEAR(view->MaxValue, c.maxValue, 1e-3);
    EXPECT_FLOAT_EQ(view->YScale, 246.0f / c.top);
    EXPECT_FLOAT_EQ(view->XScale, 246.0f / view->MaxRpm);
  }
}

TEST_F(PerformanceCurveTest, CurvePointsSitOnTheGridAndHorsepowerFollowsRpm) {
  const std::vector<double> torque = {100, 200, 300, 250, 150};
  view->SetBaseTorqueData(torque, {});
  ASSERT_EQ(maker.made, 1) << "one spline, reused for both curves";
  ASSERT_EQ(spline()->built.size(), 2u);
  // x = (int)(100 i x 246 / 400) + 5; y = (int)(v x 246 / 300) + 5, where the single-precision
  // scale 246 / 300 lies just below 0.82, so 300 lands on 245 + 5, not 246 + 5.
  const std::vector<Vector3> torquePoints = {{5, 86, 0}, {66, 168, 0}, {128, 250, 0}, {189, 209, 0}, {251, 127, 0}};
  EXPECT_EQ(spline()->built[0], torquePoints);
  const std::vector<double> hp = view->baseHorsepower();
  ASSERT_EQ(hp.size(), 5u);
  EXPECT_DOUBLE_EQ(hp[0], 0.0);
  EXPECT_DOUBLE_EQ(hp[2], 300.0 * 200.0 / 5252.0);
  EXPECT_DOUBLE_EQ(hp[4], 150.0 * 400.0 / 5252.0);
  EXPECT_EQ(spline()->built[1][2].y, static_cast<float>(static_cast<int>(hp[2] * (246.0f / 300.0f)) + 5));

  // The torque line is painted at half alpha in its colour. The walk covers 5 x 5 = 25 units of
  // distance (count / 256 per step, 256 x count steps), so a table this short is drawn only
  // near its start; real tables (70 entries and more) walk far beyond their curve's length.
  const Texture2D& drawn = *PerformanceCurveView::BaseGraphTexture;
  EXPECT_EQ(Pixel(drawn, 5, 86), (Color32{77, 77, 255, 128}));
  EXPECT_EQ(Pixel(drawn, 10, 86 + 6), (Color32{77, 77, 255, 128}));
  EXPECT_EQ(Pixel(drawn, 128, 250), kClear);
  // The comparison texture holds only the grid until the graph is animated.
  EXPECT_EQ(Pixel(*PerformanceCurveView::CompareGraphTexture, 5, 86), kClear);
  EXPECT_EQ(base->mainTexture, PerformanceCurveView::BaseGraphTexture);
  EXPECT_EQ(compare->mainTexture, PerformanceCurveView::CompareGraphTexture);
  EXPECT_EQ(base->width(), 386);
  EXPECT_EQ(base->height(), 312);
  EXPECT_EQ(compare->width(), 386);
}

TEST_F(PerformanceCurveTest, NewDataRedrawsTheBaseOverTheGridOfTheFirstCall) {
  view->SetBaseTorqueData({100, 200, 300, 250, 150}, {});
  const std::vector<Color32> gridOfFirst = [] {
    std::vector<Color32> p = PerformanceCurveView::CompareGraphTexture->GetPixels32();
    return p;
  }();
  view->SetBaseTorqueData(Flat(71, 100.0), {});
  const Texture2D& drawn = *PerformanceCurveView::BaseGraphTexture;
  EXPECT_EQ(Pixel(drawn, 128, 250), kClear) << "the first curve is gone";
  EXPECT_EQ(PerformanceCurveView::CompareGraphTexture->GetPixels32(), gridOfFirst)
      << "the grid is built once per run";
  PerformanceCurveView::ClearCachedTextures();
  view->SetBaseTorqueData(Flat(71, 100.0), {});
  EXPECT_NE(PerformanceCurveView::CompareGraphTexture->GetPixels32(), gridOfFirst) << "rebuilt after clearing";
}

TEST_F(PerformanceCurveTest, TablesWithoutARangeGiveScalesOfZeroWithAWarning) {
  struct Case {
    const char* name;
    std::vector<double> base, compare;
    float xScale, yScale;
  } cases[] = {
      {"one entry", {120}, {}, 0.0f, 0.0f},
      {"empty", {}, {}, 0.0f, 0.0f},
      {"all zero", Flat(11, 0), {}, 0.0f, 0.0f},
      {"NaN counts as 0", {NAN, NAN, NAN}, {}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::LogCapture log;
    view->SetBaseTorqueData(c.base, c.compare);
    EXPECT_FLOAT_EQ(view->XScale, c.xScale);
    EXPECT_FLOAT_EQ(view->YScale, c.yScale);
    EXPECT_FALSE(std::isnan(view->MaxValue));
    ASSERT_FALSE(log.Warnings().empty());
    EXPECT_EQ(log.Warnings()[0], PerformanceCurveView::kNoRangeWarning);
    view->AnimateGraph();
  }
}

TEST_F(PerformanceCurveTest, TicksOutsideTheImageAreLoggedAndSkipped) {
  testsupport::LogCapture log;
  // Two entries: 100 rpm over 246 pixels, so the second rpm tick would be at column 497.
  view->SetBaseTorqueData({10, 20}, {});
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.Errors()[0].starts_with(PerformanceCurveView::kOutsideWriteError)) << log.Errors()[0];
  EXPECT_EQ(Pixel(*PerformanceCurveView::CompareGraphTexture, 5, 5), kWhite);
}

TEST_F(PerformanceCurveTest, AnimateRevealsTheComparisonOverTwoSecondsOnTopOfTheBase) {
  // Compare horsepower peaks at 200 x 7000 / 5252 = 266.6: the value axis ends at 270.
  view->SetBaseTorqueData(Flat(71, 100.0), Flat(71, 200.0));
  EXPECT_FALSE(panel->enabled());
  EXPECT_FLOAT_EQ(panel->baseClipRegion.z, 0.0f);
  EXPECT_FLOAT_EQ(panel->baseClipRegion.w, 312.0f) << "height kept";

  view->AnimateGraph();
  EXPECT_TRUE(panel->enabled());
  auto* tween = panel->gameObject()->GetComponent<TweenPanelClipping>();
  ASSERT_NE(tween, nullptr);
  EXPECT_EQ(view->RevealTween.Get(), tween);
  EXPECT_FLOAT_EQ(tween->duration, 2.0f);
  // Compare torque at full alpha along (int)(200 x 246 / 270) + 5 = 187, over the half-alpha
  // base torque at (int)(100 x 246 / 270) + 5 = 96 of the other texture.
  for (int x : {5, 128, 251}) {
    EXPECT_EQ(Pixel(*PerformanceCurveView::CompareGraphTexture, x, 187), (Color32{77, 77, 255, 255})) << x;
    EXPECT_EQ(Pixel(*PerformanceCurveView::BaseGraphTexture, x, 96), (Color32{77, 77, 255, 128})) << x;
  }
  // Horsepower rises from 0 to 266.6, ending at the top of the plot (row 247).
  EXPECT_EQ(Pixel(*PerformanceCurveView::CompareGraphTexture, 251, 247), (Color32{255, 255, 0, 255}));

  std::vector<float> widths;
  for (int i = 0; i < 9; ++i) {
    engine->RunFrame(0.25);
    widths.push_back(panel->baseClipRegion.z);
  }
  EXPECT_NEAR(widths[3], 193.0f, 0.5f) << "half way after 1 s";
  EXPECT_FLOAT_EQ(widths[7], 386.0f);
  EXPECT_FLOAT_EQ(widths[8], 386.0f);
  EXPECT_LT(widths[0], widths[1]);

  // New data hides the comparison again.
  view->SetBaseTorqueData({1, 2, 3}, {});
  EXPECT_FALSE(panel->enabled());
  EXPECT_FALSE(tween->enabled());
  EXPECT_FLOAT_EQ(panel->baseClipRegion.z, 0.0f);
}

TEST_F(PerformanceCurveTest, AnInactiveGraphIsNotAnimated) {
  view->SetBaseTorqueData({100, 200, 300}, {300, 200, 100});
  view->gameObject()->SetActive(false);
  view->AnimateGraph();
  EXPECT_FALSE(panel->enabled());
  EXPECT_EQ(panel->gameObject()->GetComponent<TweenPanelClipping>(), nullptr);
}

TEST(PerformanceCurveNoSpline, WithoutAMakerTheGridIsShownAndTheCurvesAreLogged) {
  Engine engine;
  PerformanceCurveView::ClearCachedTextures();
  GameObject* o = GameObject::Create("Graph");
  auto* view = o->AddComponent<PerformanceCurveView>();
  testsupport::LogCapture log;
  view->SetBaseTorqueData({100, 200, 300}, {});
  ASSERT_NE(PerformanceCurveView::BaseGraphTexture, nullptr);
  EXPECT_EQ(PerformanceCurveView::BaseGraphTexture->GetPixel(5, 0), kWhite);
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_EQ(log.Errors()[0], PerformanceCurveView::kNoSplineError);
}

}  // namespace
