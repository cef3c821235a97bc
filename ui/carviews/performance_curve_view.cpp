/*
 * Scales torque and horsepower tables to a 256 x 256 image and paints them as smooth curves over a
 * grid of ticks. SetBaseTorqueData comes first: it works out the scales, closes the reveal panel,
 * puts the bare grid into both textures and draws the base curves. AnimateGraph then starts the
 * reveal and draws the comparison curves with the same scales. The textures and the grid are
 * static, so they hold what the last view drew.
 */
#include "ui/carviews/performance_curve_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "ui/carviews/performance_curve_spline.h"
#include "ui/view/panel_tweens.h"
#include "ui/widgets/ui_utilities.h"

std::shared_ptr<Texture2D> PerformanceCurveView::BaseGraphTexture;
std::shared_ptr<Texture2D> PerformanceCurveView::CompareGraphTexture;
std::unique_ptr<std::vector<Color>> PerformanceCurveView::GraphPixels;

namespace {

int ToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

uint8_t Channel(float value) {
  return static_cast<uint8_t>(std::lround(Mathf::Clamp01(std::isnan(value) ? 0.0f : value) * 255.0f));
}

Color32 ToColor32(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Bad entries are zeroed and not removed, because an entry's index is its rpm: dropping entry 10
// would move the value for 1100 rpm to 1000.
std::vector<double> Finite(const std::vector<double>& values) {
  std::vector<double> out(values);
  for (double& v : out) {
    if (!std::isfinite(v)) v = 0.0;
  }
  return out;
}

// The grid as texture bytes, converted once each time the grid is built.
std::vector<Color32>& GridBytes() {
  static std::vector<Color32> bytes;
  return bytes;
}

void CopyPixels(Texture2D& texture, const std::vector<Color32>& pixels) {
  texture.SetPixels32(pixels);
  texture.Apply(false, false);
}

// Float to int cut toward zero for positions on the graph (NaN gives 0, far values the limits).
inline int Cut(float value) {
  // The negated comparison also catches NaN; value != value then tells it from a far negative
  // number.
  if (!(value > -1e9f)) return value != value ? 0 : std::numeric_limits<int>::min();
  if (value > 1e9f) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

void ShowTexture(UITexture* widget, const std::shared_ptr<Texture2D>& texture) {
  if (!widget) return;
  widget->mainTexture = texture;
  widget->MakePixelPerfect();
  // The fixed size is set last so that it holds whatever size MakePixelPerfect has given the
  // widget.
  widget->SetDimensions(PerformanceCurveView::kWidgetWidth, PerformanceCurveView::kWidgetHeight);
  widget->MarkAsChanged();
}

}  // namespace

std::vector<double> PerformanceCurveView::HorsepowerFromTorque(const std::vector<double>& torque) {
  std::vector<double> horsepower(torque);
  for (size_t i = 0; i < horsepower.size(); ++i) {
    // The index stands for the rpm: a torque of 300 at entry 40 gives 300 x 4000 / 5252, about
    // 228.5.
    horsepower[i] *= kRpmPerEntry * static_cast<double>(i) / kHorsepowerDivisor;
  }
  return horsepower;
}

void PerformanceCurveView::SetBaseTorqueData(const std::vector<double>& baseTorque,
                                             const std::vector<double>& compareTorque) {
  baseTorque_ = Finite(baseTorque);
  baseHorsepower_ = HorsepowerFromTorque(baseTorque_);
  CompareTorque = Finite(compareTorque);
  CompareHorsepower = HorsepowerFromTorque(CompareTorque);

  // The longer table sets the rpm range, so both graphs share one scale. 81 entries span 80 steps,
  // which makes MaxRpm 8000.
  PointCount = static_cast<int>(std::min<size_t>(std::max(baseTorque_.size(), CompareTorque.size()),
                                                 static_cast<size_t>(std::numeric_limits<int>::max())));
  MaxRpm = static_cast<float>(std::max(0, PointCount - 1)) * static_cast<float>(kRpmPerEntry);

  bool any = false;
  double largest = 0.0;
  for (const std::vector<double>* list : {&baseHorsepower_, &CompareHorsepower, &baseTorque_, &CompareTorque}) {
    for (double v : *list) {
      largest = any ? std::max(largest, v) : v;
      any = true;
    }
  }
  MaxValue = static_cast<float>(largest);
  const float valueTop = std::ceil(MaxValue / 10.0f) * 10.0f;

  // A table of one entry has no rpm range, and values of 0 no value range: nothing to scale by.
  if (MaxRpm > 0.0f && valueTop > 0.0f) {
    // For 8000 rpm XScale is 246 / 8000 = 0.03075, so entry 40 lands on column 123 + 5 = 128 and
    // the last entry on 251. A largest value of 412 is rounded up to 420, which puts the peak on
    // row 241 + 5 = 246.
    XScale = kPlotRange / MaxRpm;
    YScale = kPlotRange / valueTop;
  } else {
    JUVLog::Warning(kNoRangeWarning);
    XScale = 0.0f;
    YScale = 0.0f;
  }

  // Width 0 with the panel and the tween off closes a reveal that an earlier call may have left
  // open or running.
  if (UIPanel* panel = RevealPanel.Get()) {
    UIUtilities::SetPanelSize(panel, Vector2{0.0f, UIUtilities::GetPanelSize(panel).y});
    panel->SetEnabled(false);
  }
  if (TweenPanelClipping* tween = RevealTween.Get()) tween->SetEnabled(false);

  // The grid must go in first, since DrawBaseGraph overwrites the whole of both textures.
  // Horsepower then covers torque where the two cross.
  DrawBaseGraph();
  DrawCurveOnGraph(BaseGraphTexture.get(), baseTorque_, XScale, YScale, kBaseTorqueColor);
  DrawCurveOnGraph(BaseGraphTexture.get(), baseHorsepower_, XScale, YScale, kBaseHorsepowerColor);
}

void PerformanceCurveView::DrawTicks(std::vector<Color>& pixels, int pointCount, float xScale) {
  auto paint = [&pixels](int x, int y) {
    if (x < 0 || y < 0 || x >= kTextureSize || y >= kTextureSize) return false;
    pixels[static_cast<size_t>(x + kTextureSize * y)] = GridColor;
    return true;
  };
  // Rpm ticks along the bottom edge, a long one every fifth (every 1000 rpm).
  for (int k = 0; k <= pointCount / 2; ++k) {
    const int x = Mathf::ToIntClamped(static_cast<float>(k) * 200.0f * xScale) + kMargin;
    const int height = k % 5 == 0 ? 6 : 2;
    if (x >= kTextureSize) {
      // Every later tick lies further right still.
      JUVLog::Error(std::string(kOutsideWriteError) + "rpm tick " + std::to_string(k) + " at column " +
                    std::to_string(x));
      break;
    }
    for (int y = 0; y < height; ++y) paint(x, y);
  }
  // Value ticks along the left edge, spaced like the rpm ticks.
  for (int i = 0; i < 40; ++i) {
    // Counts down from the top edge: at a scale of 0.03075, i = 0 gives row 261 and is skipped,
    // and i = 5 gives row 230 as a long tick.
    const int y = Mathf::ToIntClamped(static_cast<float>(kTextureSize) - static_cast<float>(i) * 200.0f * xScale) +
                  kMargin;
    if (y <= 0 || y >= kTextureSize) continue;
    const int length = i % 5 == 0 ? 6 : 2;
    for (int x = 0; x < length; ++x) paint(x, y);
  }
}

void PerformanceCurveView::DrawBaseGraph() {
  // One missing piece rebuilds all three along with GridBytes, so the converted bytes are filled
  // whenever this test is false. The copies below also wipe the curves of the last draw.
  if (!BaseGraphTexture || !CompareGraphTexture || !GraphPixels) {
    BaseGraphTexture = std::make_shared<Texture2D>(kTextureSize, kTextureSize, TextureFormat::RGBA32, false);
    CompareGraphTexture = std::make_shared<Texture2D>(kTextureSize, kTextureSize, TextureFormat::RGBA32, false);
    GraphPixels = std::make_unique<std::vector<Color>>(static_cast<size_t>(kTextureSize * kTextureSize),
                                                       Color::clear());
    DrawTicks(*GraphPixels, PointCount, XScale);
    std::vector<Color32>& bytes = GridBytes();
    bytes.clear();
    bytes.reserve(GraphPixels->size());
    for (const Color& c : *GraphPixels) bytes.push_back(ToColor32(c));
  }
  CopyPixels(*BaseGraphTexture, GridBytes());
  CopyPixels(*CompareGraphTexture, GridBytes());
  ShowTexture(CompareGraphWidget.Get(), CompareGraphTexture);
  ShowTexture(BaseGraphWidget.Get(), BaseGraphTexture);
}

// Tries the handle kept from last time, then a component already on the object, then the installed
// maker. The spline must also be a Component, or no handle could refer to it.
PerformanceCurveSpline* PerformanceCurveView::CurveSpline() {
  if (Component* held = curveSpline_.Get()) {
    if (auto* spline = dynamic_cast<PerformanceCurveSpline*>(held)) return spline;
  }
  auto* spline = gameObject()->GetComponent<PerformanceCurveSpline>();
  if (!spline) {
    PerformanceCurveSplineMaker* maker = PerformanceCurveSplineMaker::Get();
    spline = maker ? maker->AddCurveSpline(*gameObject()) : nullptr;
  }
  auto* component = dynamic_cast<Component*>(spline);
  if (!component) {
    JUVLog::Error(kNoSplineError);
    return nullptr;
  }
  curveSpline_ = ObjectMap::HandleOf(component);
  return spline;
}

// Paints one curve over what the texture already holds: the pixels are read back, changed in
// memory and uploaded once at the end.
void PerformanceCurveView::DrawCurveOnGraph(Texture2D* texture, const std::vector<double>& values,
                                            float /*xScale*/, float /*yScale*/, Color colour) {
  if (!texture) return;
  PerformanceCurveSpline* spline = CurveSpline();
  if (!spline) return;
  // The view's own scales are used; callers pass the same values.
  spline->RemoveAllPoints();
  for (size_t i = 0; i < values.size(); ++i) {
    const int x = Mathf::ToIntClamped(static_cast<float>(kRpmPerEntry) * static_cast<float>(i) * XScale) + kMargin;
    const int y = ToInt(values[i] * static_cast<double>(YScale)) + kMargin;
    spline->AppendPoint(Vector3{static_cast<float>(x), static_cast<float>(y), 0.0f});
  }
  spline->Build();
  const float count = static_cast<float>(values.size());
  // 81 entries give a step of 81 / 256, about 0.32 pixels, and at most 81 x 256 = 20736 moves.
  const float step = count / SamplesPerPoint;
  const int iterations = Mathf::ToIntClamped(SamplesPerPoint * count);

  const int width = texture->width();
  const int height = texture->height();
  std::vector<Color32> pixels = texture->GetPixels32();
  const Color32 paint = ToColor32(colour);
  int skipped = 0;
  // A smooth curve can swing past its points, so each pixel is tested before the write. The colour
  // replaces the old pixel, alpha included, without blending.
  auto put = [&](int x, int row) {
    if (x < 0 || row < 0 || x >= width || row >= height) {
      ++skipped;
      return;
    }
    pixels[static_cast<size_t>(x + width * row)] = paint;
  };
  spline->WalkForward(step, iterations, walk_);
  for (const Vector3& position : walk_) {
    const int x = Cut(position.x);
    put(x, Cut(position.y));
    // The half-pixel offsets make the line two rows thick: y = 100.2 paints rows 100 and 99, y =
    // 100.7 rows 100 and 101.
    put(x, Cut(position.y + 0.5f));
    put(x, Cut(position.y - 0.5f));
  }
  if (skipped > 0) {
    JUVLog::Warning("PerformanceCurveView: " + std::to_string(skipped) +
                    " curve pixels fall outside the graph image and are skipped");
  }
  texture->SetPixels32(pixels);
  texture->Apply(false, false);
}

// Needs SetBaseTorqueData first, for the scales and the wiped comparison texture. On an inactive
// object the comparison curves are not drawn either.
void PerformanceCurveView::AnimateGraph() {
  if (!gameObject()->activeInHierarchy()) return;
  if (UIPanel* panel = RevealPanel.Get()) {
    panel->SetEnabled(true);
    auto* tween = panel->gameObject()->GetComponent<TweenPanelClipping>();
    if (!tween) tween = panel->gameObject()->AddComponent<TweenPanelClipping>();
    tween->method = UITweenMethod::Linear;
    tween->duration = kRevealSeconds;
    tween->delay = 0.0f;
    tween->from = Vector2{0.0f, static_cast<float>(kWidgetHeight)};
    tween->to = Vector2{static_cast<float>(kWidgetWidth), static_cast<float>(kWidgetHeight)};
    tween->panel = ObjectMap::HandleOf(panel);
    tween->ResetToBeginning();
    tween->Play(true);
    tween->SetEnabled(true);
    // Kept so that the next SetBaseTorqueData can stop the reveal.
    RevealTween = ObjectMap::HandleOf(tween);
  }
  DrawCurveOnGraph(CompareGraphTexture.get(), CompareTorque, XScale, YScale, kCompareTorqueColor);
  DrawCurveOnGraph(CompareGraphTexture.get(), CompareHorsepower, XScale, YScale, kCompareHorsepowerColor);
}

// The next DrawBaseGraph builds everything anew with the scale of its own view.
void PerformanceCurveView::ClearCachedTextures() {
  BaseGraphTexture.reset();
  CompareGraphTexture.reset();
  GraphPixels.reset();
}
