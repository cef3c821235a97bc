// Costs of the UI utility library: cutting a long label down to a narrow width with an ellipsis.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/system_info.h"
#include "engine/ui/ui_label.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// A 500-code-point label (two-byte code points mixed in) cut to 120 units: the printed text is
// 2,500 units wide, so nearly all of it goes.
void BM_TruncateStringWithEllipsis500(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  Engine engine;
  Screen::SetResolution(1024, 768);
  UIFontMetrics metrics;
  metrics.size = 10;
  metrics.lineHeight = 12;
  metrics.defaultAdvance = 5;
  UIFont::SetMetrics("Bench", metrics);
  std::string text;
  for (int i = 0; i < 500; ++i) text += (i % 5 == 0) ? "\xc3\xa9" : "a";
  auto* label = GameObject::Create("Label")->AddComponent<UILabel>();
  label->SetFont("Bench");
  label->SetFontSize(10);
  label->SetOverflow(UILabelOverflow::ClampContent);
  label->SetDimensions(120, 20);
  for (auto _ : state) {
    state.PauseTiming();
    label->SetText(text);
    state.ResumeTiming();
    UIUtilities::TruncateStringWithEllipsis(label);
    benchmark::DoNotOptimize(label->text());
  }
}
BENCHMARK(BM_TruncateStringWithEllipsis500)->Unit(benchmark::kMicrosecond);

}  // namespace
