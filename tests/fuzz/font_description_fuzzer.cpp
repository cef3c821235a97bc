// Font descriptions (metrics) from bundles. Metrics that read, written out as a description
// again, read as the same metrics; text that does not read leaves the font as it was.
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "engine/ui/ui_label.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool Same(const UIFontMetrics& a, const UIFontMetrics& b) {
  return a.size == b.size && a.lineHeight == b.lineHeight && a.defaultAdvance == b.defaultAdvance &&
         a.advances == b.advances;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  UIFontMetrics before;
  before.size = 3;
  UIFont::SetMetrics("Fuzz", before);
  if (!UIFont::SetMetricsFromDescription("Fuzz", fuzz::Text(data, size))) {
    fuzz::Check(Same(UIFont::Metrics("Fuzz"), before), "a refused description changed the font");
    return 0;
  }
  const UIFontMetrics read = UIFont::Metrics("Fuzz");
  nlohmann::json written = {{"size", read.size},
                            {"lineHeight", read.lineHeight},
                            {"defaultAdvance", read.defaultAdvance}};
  bool finite = std::isfinite(read.size) && std::isfinite(read.lineHeight) &&
                std::isfinite(read.defaultAdvance);
  written["advances"] = nlohmann::json::object();
  for (const auto& [character, advance] : read.advances) {
    written["advances"][EncodeUtf8(std::u32string(1, character))] = advance;
    finite = finite && std::isfinite(advance);
  }
  // A number past the floats' range reads as infinite, which JSON cannot hold.
  if (!finite) return 0;
  fuzz::Check(UIFont::SetMetricsFromDescription("Again", written.dump()),
              "the metrics written out are refused");
  fuzz::Check(Same(UIFont::Metrics("Again"), read), "the metrics written out read otherwise");
  return 0;
}
