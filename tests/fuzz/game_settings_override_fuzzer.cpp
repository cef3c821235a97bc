// The server's per-player game-settings override, laid over the settings at log-in. Whatever the
// text, the settings it leaves, written out as an override of every setting, give the same
// settings when laid over defaults.
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "staticdata/game_settings.h"
#include "staticdata/game_settings_override.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool SameSettings(const GameSettings& a, const GameSettings& b) {
  for (const GameSettingField& field : GameSettingFields()) {
    const GameSettingField::Value x = field.Get(a);
    const GameSettingField::Value y = field.Get(b);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  GameSettings settings;
  ApplyGameSettingsOverride(settings, fuzz::Text(data, size));
  nlohmann::ordered_json all = nlohmann::ordered_json::object();
  for (const GameSettingField& field : GameSettingFields()) {
    const GameSettingField::Value value = field.Get(settings);
    if (const auto* number = std::get_if<float>(&value)) {
      // A float setting takes integers only; one past the integers JSON holds is not written.
      if (std::fabs(*number) >= 9.2e18f) return 0;
      all[std::string(field.name)] = static_cast<int64_t>(*number);
    } else {
      std::visit([&](auto v) { all[std::string(field.name)] = v; }, value);
    }
  }
  GameSettings again;
  fuzz::Check(!ApplyGameSettingsOverride(again, all.dump()),
              "the settings written out are refused");
  fuzz::Check(SameSettings(again, settings), "the settings written out read otherwise");
  return 0;
}
