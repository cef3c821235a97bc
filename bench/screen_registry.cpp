// Looking a screen up by class name in a mixed case, in a registry of 160 rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"

namespace {

void BM_MixedCaseLookUp(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  RegisterUserInterfaceScreens();
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // Tops the registry up to 160 rows, however many the real screens took; when the library calls
  // this function again, the size is already reached and nothing is added.
  for (int i = 0; registry.size() < 160; ++i) {
    registry.AddRow("BenchScreenController" + std::to_string(i), "Bench/Screen" + std::to_string(i));
  }
  std::vector<std::string> names;
  // Numbers 0, 13, up to 156 give 13 names, cased unlike the rows added above; with homeview the
  // loop cycles through 14.
  for (int i = 0; i < 157; i += 13) names.push_back("benchSCREENcontroller" + std::to_string(i));
  names.push_back("homeview");
  size_t n = 0;
  for (auto _ : state) {
    const std::string& path = registry.GetPrefabPathFromClassName(names[n++ % names.size()]);
    benchmark::DoNotOptimize(path.data());
  }
  state.counters["rows"] = static_cast<double>(registry.size());
}
BENCHMARK(BM_MixedCaseLookUp);

}  // namespace
