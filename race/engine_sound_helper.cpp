/*
 * Maps engine sound ids to resource names through one table shared by all helpers, which a
 * constructor fills only when it is empty, so the first helper after a reset fills it again.
 */
#include "race/engine_sound_helper.h"

std::map<int32_t, std::string>& EngineSoundHelper::Table() {
  static std::map<int32_t, std::string> table;
  return table;
}

EngineSoundHelper::EngineSoundHelper() {
  std::map<int32_t, std::string>& table = Table();
  if (!table.empty()) return;
  table = {
      {0, "EngineSounds/inline4_stock"},  {34, "EngineSounds/flat6_boxer"},
      {33, "EngineSounds/v12_exotic"},    {12, "EngineSounds/v8_muscle"},
      {32, "EngineSounds/v10_supercar"},  {24, "EngineSounds/inline6_turbo"},
      {22, "EngineSounds/v6_sport"},      {20, "EngineSounds/rotary"},
      {29, "EngineSounds/v8_modern"},     {30, "EngineSounds/w16_hyper"},
      {18, "EngineSounds/inline4_tuner"},
  };
}

std::string EngineSoundHelper::GetEngineSoundNameForEngineSoundID(int32_t id) const {
  const std::map<int32_t, std::string>& table = Table();
  auto it = table.find(id);
  // Id 12 gives "EngineSounds/v8_muscle_model", and the unlisted id 99 gives
  // "EngineSounds/inline4_stock_model". With an emptied table the fallback is missing too, and
  // only the suffix is returned.
  if (it == table.end()) it = table.find(kFallbackID);
  return std::string() + (it == table.end() ? std::string() : it->second) +
         std::string(kModelSuffix);
}
