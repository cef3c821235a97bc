// The bounded JSON reader, which every reply, payload and file of JSON from outside passes. What
// it reads is what the JSON library reads, written and read back unchanged; what it refuses
// within its depth the library refuses too.
#include <nlohmann/json.hpp>

#include <string>

#include "engine/bounded_json.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  const std::string_view text = fuzz::Text(data, size);
  std::string error;
  const std::optional<nlohmann::ordered_json> value = BoundedJson::Parse(text, "fuzz", &error);
  const bool deep = BoundedJson::DepthError(text, "fuzz").has_value();
  const auto library = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
  if (!value) {
    fuzz::Check(!error.empty(), "a refusal names no reason");
    fuzz::Check(deep || library.is_discarded(), "refused text the library reads, within the depth");
    return 0;
  }
  fuzz::Check(!deep, "read text nested deeper than the bound");
  fuzz::Check(!library.is_discarded() && library.dump() == value->dump(),
              "read a value the library reads otherwise");
  const std::string written = value->dump();
  const std::optional<nlohmann::ordered_json> again = BoundedJson::Parse(written, "fuzz");
  fuzz::Check(again && again->dump() == written, "a value written does not read back the same");
  return 0;
}
