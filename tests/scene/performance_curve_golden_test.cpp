// The performance graph drawn through the scene's uniform spline: the base and comparison
// textures of a small torque table, side by side in one image, against a reviewed golden PNG
// (pixels compared, alpha included). VELOCARE_UPDATE_GOLDEN=1 rewrites the golden image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/texture.h"
#include "engine/ui/ui_sprite.h"
#include "scene/splines/performance_curve_splines.h"
#include "ui/carviews/performance_curve_view.h"

namespace {

// The path is built from the VELOCARE_SOURCE_DIR macro, so the golden image is read and rewritten
// in the source tree, whatever directory the test runs from.
const std::string kGolden = std::string(VELOCARE_SOURCE_DIR) + "/tests/scene/golden/performance_curve.png";

// A rising and falling torque curve to 7000 rpm (71 entries) and a stronger comparison car.
std::vector<double> Torque(double peak, double peakRpm) {
  std::vector<double> t;
  for (int i = 0; i <= 70; ++i) {
    // Entry i is the torque at i * 100 rpm. Torque(180, 4200) reaches 180 at entry 42; at entry 0,
    // d is -0.7, which gives 180 * 0.51 = 91.8.
    const double rpm = i * 100.0;
    const double d = (rpm - peakRpm) / 6000.0;
    t.push_back(peak * (1.0 - d * d));
  }
  return t;
}

Texture2D SideBySide(const Texture2D& left, const Texture2D& right) {
  // The height is taken from the left texture, so both textures need the same height.
  Texture2D out(left.width() + right.width(), left.height());
  for (int y = 0; y < left.height(); ++y) {
    for (int x = 0; x < left.width(); ++x) out.SetPixel(x, y, left.GetPixel(x, y));
    for (int x = 0; x < right.width(); ++x) out.SetPixel(left.width() + x, y, right.GetPixel(x, y));
  }
  return out;
}

TEST(PerformanceCurveGolden, BaseAndComparisonCurvesMatchTheReviewedImage) {
  Engine engine;
  auto installation = PerformanceCurveSplineMaker::InstallScoped(UniSplineCurveMaker::SharedInstance());
  // The two textures are static members of the view, so they are cleared first and the image can
  // come only from this test's drawing.
  PerformanceCurveView::ClearCachedTextures();
  GameObject* o = GameObject::Create("Graph");
  auto* view = o->AddComponent<PerformanceCurveView>();
  view->BaseGraphWidget = ObjectMap::HandleOf(o->AddComponent<UITexture>());
  view->SetBaseTorqueData(Torque(180.0, 4200.0), Torque(240.0, 5000.0));
  view->AnimateGraph();
  // Without the spline component the graph would not have been drawn through the installed maker,
  // and the comparison would prove nothing about it.
  ASSERT_NE(o->GetComponent<PerformanceCurveSplineComponent>(), nullptr);

  const Texture2D image = SideBySide(*PerformanceCurveView::BaseGraphTexture,
                                     *PerformanceCurveView::CompareGraphTexture);
  const std::vector<uint8_t> png = image.EncodeToPNG();
  ASSERT_FALSE(png.empty());
  // Only the variable's presence counts, so even the value 0 rewrites the image and skips the
  // comparison.
  if (std::getenv("VELOCARE_UPDATE_GOLDEN")) {
    std::ofstream(kGolden, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                   static_cast<std::streamsize>(png.size()));
    return;
  }
  std::ifstream in(kGolden, std::ios::binary);
  ASSERT_TRUE(in) << "no golden image " << kGolden << " (run with VELOCARE_UPDATE_GOLDEN=1)";
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Texture2D golden(1, 1);
  ASSERT_TRUE(golden.LoadImage(bytes)) << golden.lastError();
  // Equal sizes are asserted first because the loop below indexes both pixel lists with one
  // counter.
  ASSERT_EQ(golden.width(), image.width());
  ASSERT_EQ(golden.height(), image.height());
  const std::vector<Color32> want = golden.GetPixels32();
  const std::vector<Color32> got = image.GetPixels32();
  int differing = 0;
  // Counting gives one failure with a total, instead of one message per pixel.
  for (size_t i = 0; i < want.size(); ++i) differing += want[i] == got[i] ? 0 : 1;
  EXPECT_EQ(differing, 0) << "pixels differ from " << kGolden;
}

}  // namespace
